#include "searchcache_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"

#include <QFile>
#include <QMutexLocker>

#include <ctime>


namespace
{
bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The directory was last changed long enough ago (by this process's clock)
// that no change within the same file time tick can still come.
bool isSettled(const struct stat &directory, long settledSeconds)
{
    struct timespec now;
    return ::clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec - directory.st_mtim.tv_sec >= settledSeconds;
}

QString pathOf(const QString &directory, const QString &name)
{
    return directory + QLatin1Char('/') + name;
}

// The read of `name` stands if the directory and the file are as before.
bool unchangedSince(const QByteArray &directory, const struct stat &directoryBefore, const QString &path,
                    const struct stat *fileBefore)
{
    struct stat directoryAfter;
    if (::stat(directory.constData(), &directoryAfter) != 0
        || !Store::SearchCache::sameDirectory(directoryBefore, directoryAfter))
        return false;
    struct stat fileAfter;
    return !fileBefore || (Store::fileState(path, fileAfter) && Store::SearchCache::sameFile(*fileBefore, fileAfter));
}
} // namespace

bool Store::fileState(const QString &path, struct stat &state)
{
    return ::lstat(QFile::encodeName(path).constData(), &state) == 0 && S_ISREG(state.st_mode);
}

Store::SearchCache &Store::SearchCache::instance()
{
    static SearchCache cache;
    return cache;
}

QString Store::SearchCache::keyOf(const QString &directory, const QString &prefix)
{
    return directory + QLatin1Char('\0') + prefix;
}

bool Store::SearchCache::sameDirectory(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && sameTime(a.st_mtim, b.st_mtim);
}

bool Store::SearchCache::sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && sameTime(a.st_ctim, b.st_ctim)
        && sameTime(a.st_mtim, b.st_mtim);
}

bool Store::SearchCache::find(const QString &key, const struct stat &directory, Entry &entry)
{
    const QMutexLocker locker(&m_lock);
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend() || !sameDirectory(found->directory, directory))
        return false;
    entry = *found;
    return true;
}

void Store::SearchCache::remember(const QString &key, const Entry &entry)
{
    if (entry.name.isEmpty() || !isSettled(entry.directory, settledSeconds))
        return;
    const QMutexLocker locker(&m_lock);
    m_entries.insert(key, entry);
}

QString Store::SearchCache::currentFileName(const DirectoryLock &lock, const QString &prefix)
{
    if (lock.fd() < 0)
        return firstMatchingFileName(lock.path(), prefix);
    Entry entry;
    const bool known = ::fstat(lock.fd(), &entry.directory) == 0;
    const QString key = keyOf(lock.path(), prefix);
    struct stat file;
    if (known && find(key, entry.directory, entry) && fileState(pathOf(lock.path(), entry.name), file)
        && sameFile(file, entry.file))
        return entry.name;
    entry.name = firstMatchingFileName(lock.fd(), lock.path(), prefix);
    if (known && fileState(pathOf(lock.path(), entry.name), entry.file))
        remember(key, entry);
    return entry.name;
}

bool Store::SearchCache::readSettled(const QString &directory, const QString &prefix,
                                     const std::function<void(const QString &)> &read)
{
    const QByteArray encoded = QFile::encodeName(directory);
    Entry entry;
    struct stat before;
    if (::stat(encoded.constData(), &before) != 0 || !find(keyOf(directory, prefix), before, entry))
        return false;
    // Every write of the store replaces the file, so the same file after the
    // read means that the read saw what was remembered.
    read(entry.name);
    struct stat file;
    return fileState(pathOf(directory, entry.name), file) && sameFile(file, entry.file);
}

bool Store::SearchCache::readUnlocked(const QString &directory, const QString &prefix,
                                      const std::function<void(const QString &)> &read)
{
    const QByteArray encoded = QFile::encodeName(directory);
    struct stat before;
    if (::stat(encoded.constData(), &before) != 0) {
        read(QString());
        return true; // no directory, nothing to read
    }
    const QString name = firstMatchingFileName(directory, prefix);
    const QString path = pathOf(directory, name);
    struct stat file;
    const bool hasFile = !name.isEmpty() && fileState(path, file);
    read(hasFile ? name : QString());
    return unchangedSince(encoded, before, path, hasFile ? &file : nullptr);
}
