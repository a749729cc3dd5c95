#include "domainfile_p.h"

#include "directorylock_p.h"
#include "inifile_p.h"
#include "platformpaths_p.h"
#include "searchcache_p.h"
#include "stampedfile_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace
{
using namespace Store;

// The settings object's write takes a lock file "<file>.lock" (QLockFile),
// which holds the writer's process id. A writer killed after creating that
// file but before filling it leaves it empty, and with no owner to ask,
// QLockFile waits until the file is 30 s old before taking it over: the next
// write would stall that long. Under the exclusive directory lock no other
// writer of the stamped domains is at work, so an empty lock file there is
// such a leftover and is removed.
void removeAbandonedLockFile(const DirectoryLock &lock, const QSettings &settings)
{
    if (!lock.holdsExclusive())
        return;
    const QString lockFile = settings.fileName() + QLatin1String(".lock");
    const QFileInfo info(lockFile);
    if (info.isFile() && info.size() == 0)
        QFile::remove(lockFile);
}

void writePlainDomain(const Domain &domain, const std::function<void(QSettings &)> &change)
{
    QSettings settings = openSettings(domain.scope, domain.name);
    prepareForWrite(settings);
    change(settings);
} // destroying the settings object writes the file

void writeStampedDomain(const Domain &domain, bool restamp, const std::function<void(QSettings &)> &change)
{
    const DirectoryLock lock(PlatformPaths::settingsDirectory(), DirectoryLock::Exclusive);
    QString path;
    {
        const QString fileName = SearchCache::instance().currentFileName(lock, domain.name);
        QSettings settings = openSettings(domain.scope, applicationNameOf(fileName, domain.name));
        removeAbandonedLockFile(lock, settings);
        CheckedWrite write(lock, domain.name, settings);
        prepareForWrite(settings);
        change(settings);
        if (!write.commit())
            return; // the previous file and its stamp stay
        path = settings.fileName();
    }
    // The settings object is gone before the file is read back for its stamp.
    if (restamp)
        renameWithCrc(path);
}
} // namespace

QString Store::applicationNameOf(const QString &fileName, const QString &prefix)
{
    return fileName.isEmpty() ? prefix : fileName.section(QLatin1Char('.'), 0, 0);
}

void Store::readDomain(const Domain &domain, const std::function<void(QSettings &)> &read)
{
    if (!domain.foundByPrefix) {
        QSettings settings = openSettings(domain.scope, domain.name);
        read(settings);
        return;
    }
    const auto readFile = [&](const QString &fileName) {
        QSettings settings = openSettings(domain.scope, applicationNameOf(fileName, domain.name));
        read(settings);
    };
    const QString directory = PlatformPaths::settingsDirectory();
    if (SearchCache::instance().readSettled(directory, domain.name, readFile))
        return;
    const DirectoryLock lock(directory, DirectoryLock::Shared);
    readFile(SearchCache::instance().currentFileName(lock, domain.name));
}

void Store::writeDomain(const Domain &domain, bool restamp, const std::function<void(QSettings &)> &change)
{
    if (domain.stamped)
        writeStampedDomain(domain, restamp, change);
    else
        writePlainDomain(domain, change);
}

void Store::saveEntry(const Domain &domain, const QString &group, const QString &key, const QVariant &value,
                      bool restamp)
{
    writeDomain(domain, restamp, [&](QSettings &settings) { writeEntry(settings, group, key, value); });
}

QVariant Store::loadEntry(const Domain &domain, const QString &group, const QString &key,
                          const QVariant &defaultValue)
{
    QVariant value;
    readDomain(domain, [&](QSettings &settings) { value = readEntry(settings, group, key, defaultValue); });
    return value;
}
