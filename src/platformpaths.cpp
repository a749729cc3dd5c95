#include "platformpaths_p.h"

#include "dedederud_config_p.h"
#include "store/domains_p.h"

#include <QByteArray>

#include <cstring>

namespace
{
// The text of a path as a QString, decoded once for as long as the text
// stays the same (every store call asks for its directory).
QString cachedPath(int which, const char *text)
{
    struct Cached {
        QByteArray text;
        QString path;
    };
    thread_local Cached cache[SeamPathCount];
    Cached &cached = cache[which];
    if (cached.path.isNull() || std::strcmp(cached.text.constData(), text) != 0) {
        cached.text = QByteArray(text);
        cached.path = QString::fromUtf8(text);
    }
    return cached.path;
}

QString pathOrOverride(int which, const char *configured)
{
    if (dedederud_test_path) {
        if (const char *overridden = dedederud_test_path(which))
            return cachedPath(which, overridden);
    }
    return cachedPath(which, configured);
}

// The organisation's directory under `root`, built once per root.
QString directoryUnder(const QString &root, QString &lastRoot, QString &lastDirectory)
{
    if (lastDirectory.isNull() || root != lastRoot) {
        lastRoot = root;
        lastDirectory = root + QLatin1Char('/') + Store::organisation;
    }
    return lastDirectory;
}
}

QString PlatformPaths::persistentRoot()
{
    return pathOrOverride(SeamPersistentRoot, DEDEDERUD_PERSISTENT_ROOT);
}

QString PlatformPaths::volatileRoot()
{
    return pathOrOverride(SeamVolatileRoot, DEDEDERUD_VOLATILE_ROOT);
}

QString PlatformPaths::settingsDirectory()
{
    thread_local QString root;
    thread_local QString directory;
    return directoryUnder(persistentRoot(), root, directory);
}

QString PlatformPaths::volatileDirectory()
{
    thread_local QString root;
    thread_local QString directory;
    return directoryUnder(volatileRoot(), root, directory);
}

QString PlatformPaths::frameMonitorFile()
{
    return pathOrOverride(SeamFrameMonitorFile, DEDEDERUD_FRAME_MONITOR_FILE);
}
