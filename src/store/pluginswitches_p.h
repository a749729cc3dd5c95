#ifndef DEDEDERUD_STORE_PLUGINSWITCHES_P_H
#define DEDEDERUD_STORE_PLUGINSWITCHES_P_H

#include <QString>

// The on/off switches of the plug-in records ("ModuleOnOff",
// "ActivityOnOff"), which hold the text "true" or "false" and nothing else.
namespace Store
{
class SettingsSnapshot;

// Whether every on/off switch of the records of `group` (fallbacks
// included) holds "true" or "false", and none of the current file's values
// that could not be parsed is one of them.
bool pluginSwitchesAreValid(const SettingsSnapshot &snapshot, const QString &group);
} // namespace Store

#endif
