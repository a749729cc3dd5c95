#include "domainfile_p.h"

#include "directorylock_p.h"
#include "inifile_p.h"
#include "platformpaths_p.h"
#include "searchcache_p.h"
#include "verifiedwrite_p.h"

#include <QFile>
#include <QSettings>

namespace
{
using namespace Store;

// A settings object of no file, for a domain file that is not a regular
// file: a link is never followed.
void readNothing(const std::function<void(QSettings &)> &read)
{
    QSettings settings(QStringLiteral("/dev/null/no-file.ini"), QSettings::IniFormat);
    read(settings);
}

bool isForeignEntry(const QString &path)
{
    struct stat state;
    return ::lstat(QFile::encodeName(path).constData(), &state) == 0 && !S_ISREG(state.st_mode);
}
} // namespace

QString Store::directoryOf(const Domain &domain)
{
    return domain.scope == Scope::Volatile ? PlatformPaths::volatileDirectory() : PlatformPaths::settingsDirectory();
}

namespace
{
// The read under the shared lock, if it is had within `timeoutMs` (or there
// is no directory to lock).
bool readLocked(const QString &directory, const QString &prefix, const std::function<void(const QString &)> &read,
                int timeoutMs)
{
    const DirectoryLock lock(directory, DirectoryLock::Shared, timeoutMs);
    if (!lock.isLocked() && lock.fd() >= 0)
        return false;
    read(SearchCache::instance().currentFileName(lock, prefix));
    return true;
}
} // namespace

void Store::readCurrentFile(const QString &directory, const QString &prefix,
                            const std::function<void(const QString &)> &read, int lockTimeoutMs)
{
    if (SearchCache::instance().readSettled(directory, prefix, read))
        return;
    if (readLocked(directory, prefix, read, lockTimeoutMs))
        return;
    // A writer holds the lock (or the file system has none): every write
    // replaces whole files, so a read that saw no change stands.
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (SearchCache::readUnlocked(directory, prefix, read))
            return;
    }
    // The directory keeps changing under the read: wait for the lock as long
    // as a write would, so that no half-done change is taken for the state.
    if (!readLocked(directory, prefix, read, writeLockTimeoutMs))
        SearchCache::readUnlocked(directory, prefix, read);
}

QList<QByteArray> Store::readDomain(const Domain &domain, const std::function<void(QSettings &)> &read)
{
    QList<QByteArray> unreadable;
    const QString directory = directoryOf(domain);
    const auto readFile = [&](const QString &fileName) {
        // A name found by the search is a regular file, but the file the
        // settings object opens may be another one: a link there is never
        // followed.
        const QString applicationName = applicationNameOf(fileName, domain.name);
        const QString opened = applicationName + QLatin1String(".ini");
        if (opened != fileName && isForeignEntry(directory + QLatin1Char('/') + opened)) {
            unreadable.clear();
            readNothing(read);
            return;
        }
        QSettings settings = openSettings(domain.scope, applicationName);
        unreadable = readSafely(settings, read);
    };
    if (domain.foundByPrefix)
        readCurrentFile(directory, domain.name, readFile, readLockTimeoutMs);
    else
        readFile(QString());
    return unreadable;
}

bool Store::writeDomain(const Domain &domain, bool restamp, const std::function<void(QSettings &)> &change)
{
    return writeVerified(domain, directoryOf(domain), restamp && domain.stamped, change);
}

bool Store::saveEntry(const Domain &domain, const QString &group, const QString &key, const QVariant &value,
                      bool restamp)
{
    return writeDomain(domain, restamp, [&](QSettings &settings) { writeEntry(settings, group, key, value); });
}

QVariant Store::loadEntry(const Domain &domain, const QString &group, const QString &key,
                          const QVariant &defaultValue)
{
    QVariant value = defaultValue;
    readDomain(domain, [&](QSettings &settings) { value = readEntry(settings, group, key, defaultValue); });
    return value;
}

Store::RecordRead Store::readRecordsOf(const Domain &domain, const QString &group)
{
    RecordRead read;
    read.unreadableKeys = readDomain(domain, [&](QSettings &settings) {
        read.records.clear(); // only the last run counts
        readRecords(settings, group, read.records);
    });
    return read;
}
