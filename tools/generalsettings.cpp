#include "generalsettings.h"

#include "store/directorylisting_p.h"
#include "store/domains_p.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace
{
// Default value that no settings file can produce: tells "not stored"
// apart from every stored value, an invalid one included.
struct NotStored {
};
}

Q_DECLARE_METATYPE(NotStored)

bool GeneralSettings::read(const QString &key, const QString &group, QVariant *value)
{
    const QVariant marker = QVariant::fromValue(NotStored());
    const QVariant result = DataSaveControl::readSettingData(key, marker, group);
    if (result.userType() == marker.userType())
        return false;
    *value = result;
    return true;
}

QStringList GeneralSettings::storedKeys(const QString &group)
{
    const QString file = currentFile(Store::setupMenu.name);
    if (file.isEmpty())
        return {};
    QSettings settings(QDir(directory()).absoluteFilePath(file), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.childKeys();
}

QString GeneralSettings::directory()
{
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, Store::organisation,
                          QStringLiteral("dedederudctl"));
    return QFileInfo(probe.fileName()).absolutePath();
}

QStringList GeneralSettings::directoryFiles()
{
    return QDir(directory()).entryList(QDir::Files, QDir::NoSort);
}

QString GeneralSettings::currentFile(const QString &prefix)
{
    return Store::firstMatchingFileName(directory(), prefix);
}

QStringList GeneralSettings::stampedDomains()
{
    QStringList names;
    for (const Store::Domain *domain : Store::allDomains) {
        if (domain->stamped)
            names.append(domain->name);
    }
    return names;
}
