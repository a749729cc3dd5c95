#ifndef DEDEDERUD_TESTSEAM_P_H
#define DEDEDERUD_TESTSEAM_P_H

#include "seampath_p.h"

#include <QString>

// The library's path seam (dedederud_test_path, defined in testseam.cpp).
// Every executable that links it reaches the device's directories never:
// while a base is set the library's roots lie below it; otherwise they lie
// below the base named by the environment (a child process of a test), or
// in a directory that cannot exist.
namespace TestSeam
{
// The environment variable that hands a base to a child process.
constexpr const char environmentName[] = "DEDEDERUD_TEST_BASE";

// The path `which` below `base`: <base>/nvm, <base>/tmp or <base>/fb_mon.
QString pathBelow(const QString &base, SeamPath which);

// Moves the paths below `base`.
void setBase(const QString &base);
void clearBase();
}

#endif
