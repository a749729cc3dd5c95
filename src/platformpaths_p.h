#ifndef DEDEDERUD_PLATFORMPATHS_P_H
#define DEDEDERUD_PLATFORMPATHS_P_H

#include "seampath_p.h"
#include "toolexport_p.h"

#include <QLatin1String>
#include <QString>

// The platform paths of this build. They are fixed at configure time; the
// library reads no configuration at run time. dedederudctl asks the
// library's own for them (toolexport_p.h).
namespace PlatformPaths
{
// The organisation name of every settings object: the name of the
// settings directory under the persistent root and of the volatile
// directory under the volatile root.
constexpr char organisationName[] = "Korvane";
constexpr QLatin1String organisation(organisationName, sizeof(organisationName) - 1);

// Root of the user-scope (persistent) INI files, "/media/flash/nvm".
DEDEDERUD_TOOL_EXPORT QString persistentRoot();
// Root of the system-scope (volatile) INI files, "/tmp".
DEDEDERUD_TOOL_EXPORT QString volatileRoot();
// The settings directory: the persistent root plus the organisation name.
DEDEDERUD_TOOL_EXPORT QString settingsDirectory();
// The volatile directory: the volatile root plus the organisation name.
DEDEDERUD_TOOL_EXPORT QString volatileDirectory();
// The organisation's directory under any root (as for a copy of the store).
DEDEDERUD_TOOL_EXPORT QString organisationDirectory(const QString &root);
// The display driver's monitor file, "/proc/fb_mon".
DEDEDERUD_TOOL_EXPORT QString frameMonitorFile();

// The paths fixed at configure time, which the three above give unless a
// hook of seampath_p.h moves them.
DEDEDERUD_TOOL_EXPORT QString configuredPersistentRoot();
DEDEDERUD_TOOL_EXPORT QString configuredVolatileRoot();
DEDEDERUD_TOOL_EXPORT QString configuredFrameMonitorFile();
}

#endif
