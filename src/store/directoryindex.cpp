#include "directoryindex_p.h"

#include "directorylisting_p.h"
#include "fileidentity_p.h"
#include "fileio_p.h"

#include <QFile>
#include <QPair>
#include <QSet>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Every change of an entry, and of a file's content or times in place.
constexpr uint32_t watchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB
                                 | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Only these change the set of names; the other watched events merely raise the directory's count.
constexpr uint32_t entryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// After these the watch is dead, or the directory may no longer be the one at its path.
constexpr uint32_t lostEvents = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;
// A process reads few settings directories; tests make a fresh one each.
constexpr int mostDirectories = 16;

bool sameInode(int fd, const struct stat &other)
{
    struct stat state;
    return ::fstat(fd, &state) == 0 && Store::FileIdentity::sameInode(state, other);
}

// A hidden entry of the prefix: "." and the prefix, as the writers'
// temporary files are named.
bool isHiddenNameOf(const QString &name, const QString &prefix)
{
    return name.size() > prefix.size() && name.at(0) == QLatin1Char('.') && QStringView(name).mid(1).startsWith(prefix);
}

bool isFileOrLinkAt(int dirFd, const QString &name)
{
    struct stat state;
    return ::fstatat(dirFd, QFile::encodeName(name).constData(), &state, AT_SYMLINK_NOFOLLOW) == 0
        && (S_ISREG(state.st_mode) || S_ISLNK(state.st_mode));
}
} // namespace

namespace Store
{
DirectoryIndex::DirectoryIndex() = default;

DirectoryIndex::~DirectoryIndex()
{
    for (const Watched &watched : qAsConst(m_watched))
        ::close(watched.dirFd);
}

DirectoryIndex::Watched *DirectoryIndex::find(const QString &directory)
{
    for (Watched &watched : m_watched) {
        if (watched.directory == directory)
            return &watched;
    }
    return nullptr;
}

DirectoryIndex::Watched *DirectoryIndex::findWatch(int watch)
{
    for (Watched &watched : m_watched) {
        if (watched.watch == watch)
            return &watched;
    }
    return nullptr;
}

DirectoryIndex::Prefix *DirectoryIndex::findPrefix(Watched &watched, const QString &prefix)
{
    for (Prefix &known : watched.prefixes) {
        if (known.prefix == prefix)
            return &known;
    }
    return nullptr;
}

void DirectoryIndex::forget(int index)
{
    m_notifications->remove(m_watched.at(index).watch);
    ::close(m_watched.at(index).dirFd);
    m_watched.remove(index);
}

// The name's present state: a notification tells which name changed.
void DirectoryIndex::apply(Watched &watched, const QString &name)
{
    for (Prefix &prefix : watched.prefixes) {
        if (isHiddenNameOf(name, prefix.prefix)) {
            if (isFileOrLinkAt(watched.dirFd, name))
                prefix.hidden.insert(name);
            else
                prefix.hidden.remove(name);
            continue;
        }
        if (!isDomainFileName(name, prefix.prefix))
            continue;
        struct stat state;
        if (fileStateAt(watched.dirFd, QFile::encodeName(name).constData(), state))
            prefix.names.insert(name);
        else
            prefix.names.remove(name);
        prefix.changes = ++m_events;
    }
}

void DirectoryIndex::drain()
{
    if (!m_notifications)
        return;
    const QVector<KernelNotifications::Event> events = m_notifications->take();
    // Between two reads of a busy directory every save notifies each of its
    // names several times (created, renamed, removed): the counts follow
    // every notification, and each name's present state is looked at once,
    // after them all, which is what its last look would have found.
    QSet<QPair<int, QByteArray>> changedNames;
    for (const KernelNotifications::Event &event : events) {
        if (event.watch == -1) { // the kernel's queue overflowed
            while (!m_watched.isEmpty())
                forget(0);
            changedNames.clear();
            continue;
        }
        for (int i = 0; i < m_watched.size(); ++i) {
            if (m_watched.at(i).watch != event.watch)
                continue;
            m_watched[i].changes = ++m_events;
            if (event.mask & lostEvents)
                forget(i);
            else if (!event.name.isEmpty() && (event.mask & entryEvents))
                changedNames.insert(qMakePair(event.watch, event.name));
            break;
        }
    }
    for (const auto &changed : qAsConst(changedNames)) {
        if (Watched *watched = findWatch(changed.first)) // not if forgotten meanwhile
            apply(*watched, QFile::decodeName(changed.second));
    }
}

std::optional<DirectoryIndex::Answer> DirectoryIndex::first(const QString &directory, const QString &prefix)
{
    if (!m_notifications)
        return std::nullopt;
    drain();
    Watched *watched = find(directory);
    Prefix *known = watched ? findPrefix(*watched, prefix) : nullptr;
    if (!known)
        return std::nullopt;
    Answer answer;
    answer.changes = known->changes;
    answer.device = watched->device;
    answer.directoryChanges = watched->changes;
    FirstInNameOrder candidates;
    for (const QString &name : qAsConst(known->names))
        candidates.offer(name);
    if (candidates.isTied())
        return std::nullopt;
    answer.name = candidates.first();
    if (answer.name.isEmpty()) {
        // No file: confirmed only while the path leads to the directory (no
        // file system mounted over it tells).
        struct stat state;
        if (::stat(QFile::encodeName(directory).constData(), &state) != 0 || !sameInode(watched->dirFd, state))
            return std::nullopt;
    }
    return answer;
}

bool DirectoryIndex::isIndexed(const QString &directory, const QString &prefix)
{
    // Reads no events, so a directory whose loss is still queued counts as indexed.
    Watched *watched = find(directory);
    return watched && findPrefix(*watched, prefix);
}

bool DirectoryIndex::unchangedSince(const QString &directory, const QString &prefix, const Answer &answer)
{
    drain();
    Watched *watched = find(directory);
    const Prefix *known = watched ? findPrefix(*watched, prefix) : nullptr;
    return known && known->changes == answer.changes;
}

void DirectoryIndex::index(int dirFd, const QString &directory, const QString &prefix)
{
    if (!m_notifications) {
        if (!KernelNotifications::isAvailable())
            return; // asked again at the next listing
        m_notifications = std::make_unique<KernelNotifications::Listener>();
    }
    drain();
    struct stat state;
    if (::fstat(dirFd, &state) != 0)
        return;
    Watched *watched = find(directory);
    if (watched && !sameInode(watched->dirFd, state)) {
        forget(int(watched - m_watched.data())); // another directory at the path now
        watched = nullptr;
    }
    if (watched && findPrefix(*watched, prefix))
        return;
    if (!watched) {
        const int ownFd = reopenDirectory(dirFd);
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(ownFd);
        const int watch = ownFd < 0 ? -1 : m_notifications->add(path, watchedEvents);
        if (watch < 0) {
            if (ownFd >= 0)
                ::close(ownFd);
            return;
        }
        for (int i = 0; i < m_watched.size(); ++i) {
            if (m_watched.at(i).watch == watch) { // the same directory under another path
                ::close(m_watched.at(i).dirFd);
                m_watched.remove(i);
                break;
            }
        }
        if (m_watched.size() >= mostDirectories)
            forget(0);
        m_watched.append(Watched{directory, watch, ownFd, state.st_dev, ++m_events, {}});
        watched = &m_watched.last();
    }
    // Listed after the watch is set: a change in between is both listed and
    // notified, and applying it again gives the same state.
    Prefix known{prefix, {}, ++m_events, {}};
    const bool listed = forEachEntry(dirFd, [&](const char *name, EntryType type) {
        const QString decoded = QFile::decodeName(name);
        if (type == EntryType::RegularFile && isDomainFileName(decoded, prefix))
            known.names.insert(decoded);
        else if (type != EntryType::Other && isHiddenNameOf(decoded, prefix))
            known.hidden.insert(decoded);
    });
    if (listed)
        watched->prefixes.append(known);
}

std::optional<DirectoryIndex::Current> DirectoryIndex::currentUnderLock(int lockedFd, const QString &directory,
                                                                        const QString &prefix)
{
    index(lockedFd, directory, prefix);
    const std::optional<Answer> answer = first(directory, prefix);
    Watched *watched = answer ? find(directory) : nullptr;
    struct stat locked;
    if (!watched || ::fstat(lockedFd, &locked) != 0 || !sameInode(watched->dirFd, locked))
        return std::nullopt;
    const Prefix *known = findPrefix(*watched, prefix);
    return Current{answer->name, known->hidden.values()};
}
} // namespace Store
