#include "factoryreset_p.h"

#include "directorylisting_p.h"
#include "domains_p.h"
#include "inifile_p.h"
#include "platformpaths_p.h"

#include <QDir>
#include <QFile>


namespace
{
using namespace Store;

// The domains whose files the reset deletes, in this order.
constexpr const Domain *deletedDomains[] = {
    &setupMenu, &resumeInfo, &srcResume, &homeInfo,   &mediaData,       &dabData,
    &gyroscope, &siriusXm,   &bleTpmsInfo, &resetStore, &unableResetData,
};

// The domains that the full reset empties before it deletes.
constexpr const Domain *clearedDomains[] = {
    &setupMenu, &resumeInfo, &srcResume, &homeInfo, &mediaData, &siriusXm,
};

// Files of the device that no function of the library writes but the
// reset deletes, with the general settings.
constexpr QLatin1String deviceFiles[] = {
    latin1("KRMA7702Info"),
    latin1("KRMA7702Backup"),
    latin1("KRMA7702BackupInfo"),
};

template <typename Container>
QStringList namesOf(const Container &domains)
{
    QStringList names;
    for (const Domain *domain : domains)
        names.append(domain->name);
    return names;
}

QStringList plainFileNames(const QStringList &names)
{
    QStringList plain;
    for (const QString &name : names) {
        if (isPlainFileName(name))
            plain.append(name);
    }
    return plain;
}

// Deletes every file of the directory whose name starts with one of the
// names, compared without regard to case. The names are matched literally.
void removeFilesStartingWith(const QDir &directory, const QStringList &names)
{
    const QStringList files = directory.entryList(QDir::Files, QDir::NoSort);
    for (const QString &file : files) {
        for (const QString &name : names) {
            if (file.startsWith(name, Qt::CaseInsensitive)) {
                QFile::remove(directory.absoluteFilePath(file));
                break;
            }
        }
    }
}

void removeOrganisationFiles(const QDir &directory)
{
    const QStringList iniFiles = directory.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::NoSort);
    for (const QString &file : iniFiles) {
        if (file.contains(organisation, Qt::CaseInsensitive))
            QFile::remove(directory.absoluteFilePath(file));
    }
}

// Settings objects on the unstamped files of the given names, emptied and
// flushed at construction. Having nothing pending, they write nothing when
// they are destroyed, so files deleted meanwhile are not brought back.
class ClearedSettings
{
public:
    explicit ClearedSettings(const QStringList &names)
    {
        for (const QString &name : names)
            m_objects.append(new QSettings(openSettings(Scope::Settings, name)));
        for (QSettings *settings : qAsConst(m_objects)) {
            prepareForWrite(*settings);
            settings->clear();
        }
        for (QSettings *settings : qAsConst(m_objects))
            settings->sync();
    }
    ~ClearedSettings() { qDeleteAll(m_objects); }

    ClearedSettings(const ClearedSettings &) = delete;
    ClearedSettings &operator=(const ClearedSettings &) = delete;

private:
    QList<QSettings *> m_objects;
};
} // namespace

void Store::clearFiles(const QStringList &names)
{
    const QStringList plain = plainFileNames(names);
    const ClearedSettings cleared(plain);
    removeFilesStartingWith(QDir(PlatformPaths::settingsDirectory()), plain);
}

void Store::deleteAllConfigFiles()
{
    const QDir directory(PlatformPaths::settingsDirectory());
    if (!directory.exists())
        return;
    removeFilesStartingWith(directory, namesOf(deletedDomains));
    removeOrganisationFiles(directory);
    QStringList generalAndDevice{setupMenu.name};
    for (const QLatin1String &name : deviceFiles)
        generalAndDevice.append(name);
    clearFiles(generalAndDevice);
}

void Store::resetSettings()
{
    const ClearedSettings cleared(namesOf(clearedDomains));
    deleteAllConfigFiles();
}
