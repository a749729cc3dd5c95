#include "searchcache_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "fileio_p.h"

#include <QFile>

#include <ctime>

#include <fcntl.h>
#include <unistd.h>


namespace
{
constexpr qint64 nanosecondsPerSecond = 1000000000;
// A change dated by a file system that keeps whole seconds only (two on
// FAT) can carry the time of the listing for up to that long, and more.
constexpr qint64 coarseWindowNs = 3 * nanosecondsPerSecond;
// File systems that keep a finer time keep it to 10 ms at the coarsest.
constexpr qint64 fineTickNs = 10000000;

// The kernel dates changes by its coarse clock, which lags the clock of a
// reading by up to one tick.
qint64 kernelTickNs()
{
    static const qint64 tick = [] {
        struct timespec resolution;
        return ::clock_getres(CLOCK_REALTIME_COARSE, &resolution) == 0 ? Store::nanosecondsOf(resolution)
                                                                        : fineTickNs;
    }();
    return tick;
}

} // namespace

namespace Store
{
SearchCache &SearchCache::instance()
{
    static SearchCache cache;
    return cache;
}

bool SearchCache::sameDirectory(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && sameTime(a.st_mtim, b.st_mtim);
}

bool SearchCache::sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && sameTime(a.st_ctim, b.st_ctim)
        && sameTime(a.st_mtim, b.st_mtim);
}

qint64 SearchCache::settledWindowNs(const struct stat &directory)
{
    if (directory.st_mtim.tv_nsec == 0)
        return coarseWindowNs;
    return fineTickNs + 2 * kernelTickNs();
}

bool SearchCache::find(const QString &directory, const QString &prefix, Entry &entry)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    for (const Entry &known : qAsConst(m_entries)) {
        if (known.prefix == prefix && known.directory == directory) {
            entry = known;
            return true;
        }
    }
    return false;
}

SearchCache::~SearchCache()
{
    for (const Entry &entry : qAsConst(m_entries))
        ::close(entry.directoryFd);
}

// `listedAt`: the clock read before the directory's state was taken. A
// change after that is dated no earlier than one kernel tick before it.
// `lockedFd` is the listed directory; the entry gets a descriptor of its
// own, as a duplicate would share the lock.
void SearchCache::remember(Entry entry, const struct timespec &listedAt, int lockedFd)
{
    if (entry.name.isEmpty()
        || nanosecondsOf(listedAt) - nanosecondsOf(entry.directoryState.st_mtim) < settledWindowNs(entry.directoryState))
        return;
    entry.directoryFd = reopenDirectory(lockedFd);
    struct stat opened;
    if (entry.directoryFd < 0 || ::fstat(entry.directoryFd, &opened) != 0
        || !sameDirectory(opened, entry.directoryState)) {
        if (entry.directoryFd >= 0)
            ::close(entry.directoryFd);
        return;
    }
    // A process sees few settings directories; tests see a fresh one each.
    constexpr int mostEntries = 16;
    const std::lock_guard<std::mutex> locker(m_lock);
    for (Entry &known : m_entries) {
        if (known.prefix == entry.prefix && known.directory == entry.directory) {
            // A reader that copied the entry may still use the old
            // descriptor: on a closed or reused one its state differs, and
            // the read is done again under the lock.
            ::close(known.directoryFd);
            known = entry;
            return;
        }
    }
    if (m_entries.size() >= mostEntries) {
        ::close(m_entries.first().directoryFd);
        m_entries.removeFirst();
    }
    m_entries.append(entry);
}

QString SearchCache::currentFileName(const DirectoryLock &lock, const QString &prefix)
{
    if (lock.fd() < 0)
        return firstMatchingFileName(lock.path(), prefix);
    {
        // A directory listed again follows changes: from then on the
        // kernel's notifications keep its names.
        const std::lock_guard<std::mutex> locker(m_lock);
        if (m_listings.size() > 64)
            m_listings.clear(); // tests make a fresh directory each
        if (++m_listings[lock.path()] >= 2)
            m_index.index(lock.fd(), lock.path(), prefix);
        if (const auto answer = m_index.first(lock.path(), prefix))
            return answer->name;
    }
    Entry entry;
    struct timespec listedAt;
    const bool known = ::clock_gettime(CLOCK_REALTIME, &listedAt) == 0 && ::fstat(lock.fd(), &entry.directoryState) == 0;
    const struct stat directoryState = entry.directoryState;
    struct stat file;
    if (known && find(lock.path(), prefix, entry) && sameDirectory(entry.directoryState, directoryState)
        && encodedFileState(entry.encodedFile, file) && sameFile(file, entry.file))
        return entry.name;
    entry.directoryState = directoryState;
    entry.name = firstMatchingFileName(lock.fd(), lock.path(), prefix);
    if (!known || entry.name.isEmpty())
        return entry.name;
    entry.directory = lock.path();
    entry.prefix = prefix;
    entry.encodedFile = QFile::encodeName(pathOf(lock.path(), entry.name));
    if (encodedFileState(entry.encodedFile, entry.file))
        remember(entry, listedAt, lock.fd());
    return entry.name;
}

std::optional<SearchCache::Remembered> SearchCache::settledFile(const QString &directory,
                                                                const QString &prefix)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (const auto answer = m_index.first(directory, prefix)) {
            Remembered notified{answer->name, {}, true, *answer};
            return notified;
        }
    }
    Entry entry;
    struct stat before;
    if (!find(directory, prefix, entry) || ::fstat(entry.directoryFd, &before) != 0
        || !sameDirectory(before, entry.directoryState))
        return std::nullopt;
    return Remembered{entry.name, entry.file, false, {}};
}

bool SearchCache::unchangedSince(const QString &directory, const QString &prefix, const Remembered &remembered)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_index.unchangedSince(directory, prefix, remembered.answer);
}

bool SearchCache::isIndexed(const QString &directory, const QString &prefix)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_index.isIndexed(directory, prefix);
}
} // namespace Store
