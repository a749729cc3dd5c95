#include "platformpaths_p.h"

#include "dedederud_config_p.h"
#include "store/domains_p.h"

namespace
{
QString pathOrOverride(int which, const char *configured)
{
    if (dedederud_test_path) {
        if (const char *overridden = dedederud_test_path(which))
            return QString::fromUtf8(overridden);
    }
    return QString::fromUtf8(configured);
}
}

QString PlatformPaths::persistentRoot()
{
    return pathOrOverride(0, DEDEDERUD_PERSISTENT_ROOT);
}

QString PlatformPaths::volatileRoot()
{
    return pathOrOverride(1, DEDEDERUD_VOLATILE_ROOT);
}

QString PlatformPaths::settingsDirectory()
{
    return persistentRoot() + QLatin1Char('/') + Store::organisation;
}

QString PlatformPaths::volatileDirectory()
{
    return volatileRoot() + QLatin1Char('/') + Store::organisation;
}

QString PlatformPaths::frameMonitorFile()
{
    return pathOrOverride(2, DEDEDERUD_FRAME_MONITOR_FILE);
}
