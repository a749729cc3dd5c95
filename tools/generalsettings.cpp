#include "generalsettings.h"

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
    const QString file = currentFile(QStringLiteral("SETUPMENU"));
    if (file.isEmpty())
        return {};
    QSettings settings(QDir(directory()).absoluteFilePath(file), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.childKeys();
}

QString GeneralSettings::directory()
{
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                          QStringLiteral("dedederudctl"));
    return QFileInfo(probe.fileName()).absolutePath();
}

QStringList GeneralSettings::directoryFiles()
{
    return QDir(directory()).entryList(QDir::Files, QDir::NoSort);
}

QString GeneralSettings::currentFile(const QString &prefix)
{
    const QStringList files = directoryFiles();
    for (const QString &name : files) {
        if (name.startsWith(prefix) && name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

QStringList GeneralSettings::stampedDomains()
{
    return {QStringLiteral("SETUPMENU"), QStringLiteral("DVRINFO"), QStringLiteral("PluginsInfo")};
}
