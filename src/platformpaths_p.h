#ifndef DEDEDERUD_PLATFORMPATHS_P_H
#define DEDEDERUD_PLATFORMPATHS_P_H

#include "seampath_p.h"

#include <QString>

// The platform paths of this build. They are fixed at configure time; the
// library reads no configuration at run time.
namespace PlatformPaths
{
// Root of the user-scope (persistent) INI files, "/media/flash/nvm".
QString persistentRoot();
// Root of the system-scope (volatile) INI files, "/tmp".
QString volatileRoot();
// The settings directory: the persistent root plus the organisation name.
QString settingsDirectory();
// The volatile directory: the volatile root plus the organisation name.
QString volatileDirectory();
// The display driver's monitor file, "/proc/fb_mon".
QString frameMonitorFile();
}

// Test seam. A test executable may define this function to move the paths
// into directories of its own; the shipped library neither defines nor
// exports it, and without a definition the configured paths apply.
// `which` is one of SeamPath; a null result keeps the configured path.
extern "C" const char *dedederud_test_path(int which) __attribute__((weak));

#endif
