#ifndef DEDEDERUDCTL_GENERALSETTINGS_H
#define DEDEDERUDCTL_GENERALSETTINGS_H

#include <QString>
#include <QStringList>
#include <QVariant>

// The general settings ("SETUPMENU") and the settings directory as the
// tool sees them through the library. DataSaveControl::initQSettingPath()
// must have run.
namespace GeneralSettings
{
// The stored value of @p key in @p group, through the library's accessor.
// Returns false when nothing is stored under the key.
bool read(const QString &key, const QString &group, QVariant *value);

// The keys stored in @p group of the current general settings file.
QStringList storedKeys(const QString &group);

// The settings directory, where the settings objects put their files.
QString directory();

// The files of the settings directory, in the directory's own order (the
// order in which the library searches it).
QStringList directoryFiles();

// The file that the library uses for the stamped domain @p prefix, such as
// "SETUPMENU_1A2B3C4D.ini": the first file of the directory whose name
// starts with the prefix and ends with ".ini". Empty when there is none.
QString currentFile(const QString &prefix);

// The domains whose files carry a CRC stamp in their names.
QStringList stampedDomains();
}

#endif
