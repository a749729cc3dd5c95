#ifndef DEDEDERUDCTL_SETTINGRULES_H
#define DEDEDERUDCTL_SETTINGRULES_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the tool knows about a general setting beyond its type: the values
// it may take and whether it is a secret.
namespace SettingRules
{
// The factory defaults of the general settings, by key.
QHash<QString, QVariant> allDefaults();

// The values a string setting takes, or an empty list when any text does.
// system.language takes the codes of the catalogues compiled into the
// library; a setting whose factory default is a constant that extends the
// key itself (disc.diParental = "disc.diParental.8") takes the constants
// that extend it and are not keys with defaults of their own.
QStringList knownValues(const QString &key);

// Every value of a closed set, so that completion does not take them for keys.
QStringList allKnownValues();

// An empty string when @p value fits the known values of @p key, else
// the reason, with close matches and the list of values.
QString checkKnownValue(const QString &key, const QVariant &value);

// The credentials among the settings: the Wi-Fi password, the parental
// password and the factory-reset code.
bool isSecret(const QString &key);
QStringList secretKeys();

// What is shown in place of a secret's value.
QString maskedText();

// @p value, or the masked text in its place when @p key is a secret and
// @p show is false. An invalid value (nothing stored) stays as it is.
QVariant shown(const QString &key, const QVariant &value, bool show);
}

#endif
