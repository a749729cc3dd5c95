#include "searchcache_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"

#include <QFile>
#include <QMutexLocker>

#include <ctime>

Store::SearchCache &Store::SearchCache::instance()
{
    static SearchCache cache;
    return cache;
}

QString Store::SearchCache::keyOf(const QString &directory, const QString &prefix)
{
    return directory + QLatin1Char('\0') + prefix;
}

// The same directory, not changed in between.
bool Store::SearchCache::sameState(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec
        && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool Store::SearchCache::find(const QString &key, const struct stat &directory, QString &name)
{
    const QMutexLocker locker(&m_lock);
    const auto entry = m_entries.constFind(key);
    if (entry == m_entries.cend() || !sameState(entry->directory, directory))
        return false;
    name = entry->name;
    return true;
}

void Store::SearchCache::remember(const QString &key, const struct stat &directory, const QString &name)
{
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec - directory.st_mtim.tv_sec < settledSeconds)
        return;
    const QMutexLocker locker(&m_lock);
    m_entries.insert(key, {directory, name});
}

QString Store::SearchCache::currentFileName(const DirectoryLock &lock, const QString &prefix)
{
    if (lock.fd() < 0)
        return firstMatchingFileName(lock.path(), prefix);
    struct stat directory;
    const bool known = ::fstat(lock.fd(), &directory) == 0;
    const QString key = keyOf(lock.path(), prefix);
    QString name;
    if (known && find(key, directory, name))
        return name;
    name = firstMatchingFileName(lock.fd(), lock.path(), prefix);
    if (known)
        remember(key, directory, name);
    return name;
}

bool Store::SearchCache::readSettled(const QString &directory, const QString &prefix,
                                     const std::function<void(const QString &)> &read)
{
    const QByteArray path = QFile::encodeName(directory);
    struct stat before;
    QString fileName;
    if (::stat(path.constData(), &before) != 0 || !find(keyOf(directory, prefix), before, fileName))
        return false;
    read(fileName);
    struct stat after;
    return ::stat(path.constData(), &after) == 0 && sameState(before, after);
}
