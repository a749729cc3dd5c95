#include "readcache_p.h"

#include "directorylisting_p.h"
#include "readstate_p.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace Store;

FileRead missingOrUnreadable(int error)
{
    FileRead read;
    read.state = isMissingError(error) ? FileRead::Missing : FileRead::Unreadable;
    return read;
}

// A copy taken under one count of notified changes ends with the next.
bool sameChanges(const DirectoryChanges &then, const DirectoryChanges &now)
{
    return !then.known || !now.known || then.count == now.count;
}

// The key with the smallest lastUsed.
template <typename Hash>
typename Hash::iterator leastRecentlyUsed(Hash &hash)
{
    return std::min_element(hash.begin(), hash.end(),
                            [](const auto &a, const auto &b) { return a.lastUsed < b.lastUsed; });
}

} // namespace

namespace Store
{
ReadCache &ReadCache::instance()
{
    static ReadCache cache;
    return cache;
}

FileRead ReadCache::load(const QByteArray &path, const DirectoryChanges &changes)
{
    struct stat state;
    // Not fileState(): that says false alike for a missing, an unreadable and a foreign file.
    if (::lstat(path.constData(), &state) != 0) {
        const int error = errno;
        if (isMissingError(error)) {
            const std::lock_guard<std::mutex> locker(m_lock);
            m_files.remove(path);
        }
        return missingOrUnreadable(error);
    }
    return loadStated(path, state, changes);
}

FileRead ReadCache::loadStated(const QByteArray &path, const struct stat &state, const DirectoryChanges &changes)
{
    FileRead read;
    read.identity = state;
    if (!S_ISREG(state.st_mode)) {
        read.state = FileRead::Foreign;
        return read;
    }
    QSharedPointer<const ParsedFile> earlier;
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        const auto known = m_files.find(path);
        if (known != m_files.end()) {
            known->lastUsed = ++m_uses;
            if (known->taken.provesFile(state) && sameChanges(known->changes, changes)) {
                read.state = FileRead::Read;
                read.remembered = true;
                read.parsed = known->parsed;
                return read;
            }
            earlier = known->parsed;
        }
    }
    // Taken before the bytes: a change after this moment is dated later.
    const Moment takenAt = Moment::now();
    bool timesProveIt = true;
    read = readAfresh(path, earlier, timesProveIt);
    if (read.state != FileRead::Read)
        return read;
    const std::lock_guard<std::mutex> locker(m_lock);
    if (!m_files.contains(path))
        makeRoomForFile();
    m_files.insert(path, CachedFile{TakenState(read.identity, takenAt, timesProveIt), changes, read.parsed, ++m_uses});
    return read;
}

// Copies of names that no longer exist go first (a re-stamping writer
// leaves one behind with every save); where none, the least recently used.
void ReadCache::makeRoomForFile()
{
    if (m_files.size() < mostFiles)
        return;
    for (auto file = m_files.begin(); file != m_files.end();) {
        struct stat state;
        if (::lstat(file.key().constData(), &state) != 0 && isMissingError(errno))
            file = m_files.erase(file);
        else
            ++file;
    }
    if (m_files.size() >= mostFiles)
        m_files.erase(leastRecentlyUsed(m_files));
}

// The bytes of the file, with the identity they had while read; parsed
// again only where they differ from what was parsed before.
FileRead ReadCache::readAfresh(const QByteArray &path, const QSharedPointer<const ParsedFile> &earlier,
                               bool &timesProveIt)
{
    FileRead read;
    QByteArray content;
    for (int attempt = 0;; ++attempt) {
        const FileDescriptor file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!file.isValid()) {
            const int error = errno;
            if (error == ELOOP) {
                read.state = FileRead::Foreign;
                return read;
            }
            if (!isMissingError(error))
                logReadFail();
            return missingOrUnreadable(error);
        }
        struct stat before;
        struct stat after;
        content.clear();
        if (::fstat(file.get(), &before) != 0 || !readToEnd(file.get(), content) || ::fstat(file.get(), &after) != 0) {
            logReadFail();
            return missingOrUnreadable(EIO);
        }
        read.identity = after;
        timesProveIt = timesProve(file.get(), after.st_dev);
        // Changed in place while read: read again, or take the last state.
        if (FileIdentity::sameFile(before, after) || attempt == 2)
            break;
    }
    read.parsed = earlier && earlier->content == content ? earlier : parseSettingsFile(content, path);
    if (!read.parsed) {
        logReadFail();
        return missingOrUnreadable(EIO);
    }
    read.state = FileRead::Read;
    return read;
}

bool ReadCache::timesProve(int fd, dev_t device)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        const auto known = m_fileSystems.constFind(device);
        if (known != m_fileSystems.cend())
            return *known;
    }
    const bool proves = timesProveIdentity(fd);
    const std::lock_guard<std::mutex> locker(m_lock);
    if (m_fileSystems.size() >= mostDirectories)
        m_fileSystems.clear(); // tests mount a file system each
    m_fileSystems.insert(device, proves);
    return proves;
}

// --- Files that are not there ------------------------------------------------------

// A walk to a missing name is not cached on every file system (tmpfs
// allocates and drops a directory entry each time): one fstat() of a
// directory's descriptor confirms every missing name below it. Where the
// file's own directory is missing too, the nearest directory above that
// exists confirms it: no entry was added to it since.
bool ReadCache::isStillMissing(const QByteArray &path)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    for (int slash = path.lastIndexOf('/'); slash > 0; slash = path.lastIndexOf('/', slash - 1)) {
        // Looked up without a copy of either part.
        const auto known = m_directories.find(QByteArray::fromRawData(path.constData(), slash));
        if (known == m_directories.end())
            continue;
        const auto missing =
            known->missing.find(QByteArray::fromRawData(path.constData() + slash + 1, path.size() - slash - 1));
        if (missing == known->missing.end())
            return false;
        struct stat now;
        if (::fstat(known->descriptor->get(), &now) != 0 || !known->taken.provesDirectory(now))
            return false;
        known->lastUsed = *missing = ++m_uses;
        return true;
    }
    return false;
}

FileRead ReadCache::loadFallback(const QByteArray &path)
{
    if (isStillMissing(path))
        return FileRead();
    // A missing file is looked at again once the directory's state is
    // taken, so that the state comes before the file was found missing.
    for (bool confirming : {false, true}) {
        const Moment takenAt = Moment::now();
        const Anchor anchor = confirming ? anchorOf(path) : Anchor();
        // Where a fallback file's state is taken: the one look at it
        // before its bytes are read.
        struct stat state;
        if (::lstat(path.constData(), &state) == 0)
            return loadStated(path, state, DirectoryChanges());
        const int error = errno;
        if (!isMissingError(error))
            return missingOrUnreadable(error);
        if (anchor.descriptor) {
            const TakenState taken(anchor.state, takenAt, timesProve(anchor.descriptor->get(), anchor.state.st_dev));
            if (taken.isSettled())
                rememberMissing(anchor, taken);
        }
    }
    return FileRead();
}

ReadCache::Anchor ReadCache::anchorOf(const QByteArray &path)
{
    for (int slash = path.lastIndexOf('/'); slash > 0; slash = path.lastIndexOf('/', slash - 1)) {
        Anchor anchor;
        anchor.directory = path.left(slash);
        anchor.descriptor.reset(new FileDescriptor(openEncodedDirectory(anchor.directory)));
        if (anchor.descriptor->isValid()) {
            if (::fstat(anchor.descriptor->get(), &anchor.state) != 0)
                return Anchor();
            anchor.rest = path.mid(slash + 1);
            return anchor;
        }
        if (!isMissingError(errno))
            return Anchor();
    }
    return Anchor();
}

void ReadCache::rememberMissing(const Anchor &anchor, const TakenState &taken)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    auto known = m_directories.find(anchor.directory);
    if (known != m_directories.end() && !known->taken.provesDirectory(taken.state())) {
        m_directories.erase(known); // changed since: its names are taken again
        known = m_directories.end();
    }
    if (known == m_directories.end()) {
        if (m_directories.size() >= mostDirectories)
            m_directories.erase(leastRecentlyUsed(m_directories));
        known = m_directories.insert(anchor.directory, Directory{anchor.descriptor, taken, {}, 0});
    }
    if (known->missing.size() >= mostMissingNames && !known->missing.contains(anchor.rest))
        known->missing.erase(std::min_element(known->missing.begin(), known->missing.end()));
    known->lastUsed = ++m_uses;
    known->missing.insert(anchor.rest, m_uses);
}
} // namespace Store
