#include "domains_p.h"

QSettings Store::openSettings(Scope scope, const QString &applicationName)
{
    Q_ASSERT(scope != Scope::ByCaller);
    const auto settingsScope = scope == Scope::Volatile ? QSettings::SystemScope : QSettings::UserScope;
    return QSettings(QSettings::IniFormat, settingsScope, organisation, applicationName);
}
