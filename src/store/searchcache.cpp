/*
 * Answers which file is current for a prefix in a directory, from the change notifications of the
 * index where it can and otherwise from a small table of earlier listings. A lookup under the
 * directory lock fills that table; a read without the lock takes a name from it and has to confirm
 * afterwards that the name still stood. One mutex guards the table, the listing counts and the
 * index, and it is not held while a directory is listed for the table.
 */
#include "searchcache_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "fileio_p.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace Store
{
SearchCache &SearchCache::instance()
{
    static SearchCache cache;
    return cache;
}

// Takes the mutex itself, so a caller must not hold it. The entry is copied out, and its
// descriptor still belongs to the table, so the caller must not close it.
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

// `lockedFd` is the listed directory; the entry gets a descriptor of its
// own, as a duplicate would share the lock.
void SearchCache::remember(Entry entry, int lockedFd)
{
    if (entry.name.isEmpty() || !entry.directoryState.isSettled())
        return;
    entry.directoryFd = reopenDirectory(lockedFd);
    struct stat opened;
    // Proves that the new descriptor leads to the directory that was listed; otherwise later
    // checks through it would vouch for the wrong one.
    if (entry.directoryFd < 0 || ::fstat(entry.directoryFd, &opened) != 0
        || !FileIdentity::sameDirectory(opened, entry.directoryState.state())) {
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
    // The entry added first goes, whether or not it was used lately: a 17th pair of directory and
    // prefix drops the first. Replacing an entry above keeps its place in this order.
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
        // A new count starts at 0, so the first call makes it 1 and only lists; the second makes
        // it 2 and sets up the index.
        if (++m_listings[lock.path()] >= 2)
            m_index.index(lock.fd(), lock.path(), prefix);
        if (const auto answer = m_index.first(lock.path(), prefix))
            return answer->name;
    }
    Entry entry;
    // Taken before the directory's state and the listing, so that a change made while listing is
    // not judged older than it is.
    const Moment listedAt = Moment::now();
    struct stat directoryState;
    const bool known = ::fstat(lock.fd(), &directoryState) == 0;
    struct stat file;
    // The cheap tests come first, and `known` guards the use of `directoryState`. The file's state
    // is read through its path, so a name whose file was removed or replaced falls through to a
    // new listing.
    if (known && find(lock.path(), prefix, entry) && entry.directoryState.provesDirectory(directoryState)
        && encodedFileState(entry.encodedFile, file) && FileIdentity::sameFile(file, entry.file))
        return entry.name;
    entry.directoryState = TakenState(directoryState, listedAt);
    entry.name = firstMatchingFileName(lock.fd(), lock.path(), prefix);
    if (!known || entry.name.isEmpty())
        return entry.name;
    entry.directory = lock.path();
    entry.prefix = prefix;
    entry.encodedFile = QFile::encodeName(pathOf(lock.path(), entry.name));
    // When the file's state cannot be read, the name is still returned but not remembered, since
    // there would be nothing to compare with later.
    if (encodedFileState(entry.encodedFile, entry.file))
        remember(entry, lock.fd());
    return entry.name;
}

std::optional<SearchCache::Remembered> SearchCache::settledFile(const QString &directory, const QString &prefix)
{
    {
        // The block ends the lock before find(), which takes the same non-recursive mutex and
        // would otherwise deadlock.
        const std::lock_guard<std::mutex> locker(m_lock);
        if (const auto answer = m_index.first(directory, prefix)) {
            // The file state stays zeroed here; the answer kept with it is what unchangedSince()
            // is later given.
            Remembered notified{answer->name, {}, true, *answer};
            return notified;
        }
    }
    Entry entry;
    // Only the directory is checked, through the entry's own descriptor. Whether the file is still
    // the same is left to the caller, who compares it with the returned state after reading.
    struct stat before;
    if (!find(directory, prefix, entry) || ::fstat(entry.directoryFd, &before) != 0
        || !entry.directoryState.provesDirectory(before))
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

std::optional<DirectoryIndex::Current> SearchCache::currentUnderExclusiveLock(const DirectoryLock &lock,
                                                                              const QString &prefix)
{
    // Without a descriptor there is nothing to ask the index about, and the caller gets no answer
    // rather than "no file".
    if (lock.fd() < 0)
        return std::nullopt;
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_index.currentUnderLock(lock.fd(), lock.path(), prefix);
}
} // namespace Store
