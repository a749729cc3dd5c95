/*
 * Maps a domain's scope to its directory or settings object, and converts between file names and
 * application names.
 */
#include "domains_p.h"

#include "directorylisting_p.h"
#include "platformpaths_p.h"

namespace Store
{
QSettings openSettings(Scope scope, const QString &applicationName)
{
    Q_ASSERT(scope != Scope::ByCaller);
    const auto settingsScope = scope == Scope::Volatile ? QSettings::SystemScope : QSettings::UserScope;
    return QSettings(QSettings::IniFormat, settingsScope, PlatformPaths::organisation, applicationName);
}

// "SETUPMENU_1A2B3C4D.ini" gives "SETUPMENU_1A2B3C4D". Without a "." indexOf() returns -1, and
// left(-1) keeps the whole name.
QString applicationNameOf(const QString &fileName, const QString &prefix)
{
    // The name up to its first ".", as QString::section() would cut it.
    return fileName.isEmpty() ? prefix : fileName.left(fileName.indexOf(QLatin1Char('.')));
}

QString settingsFileName(const QString &applicationName)
{
    return applicationName + iniSuffix;
}

QString directoryOf(const Domain &domain)
{
    return domain.scope == Scope::Volatile ? PlatformPaths::volatileDirectory() : PlatformPaths::settingsDirectory();
}
} // namespace Store
