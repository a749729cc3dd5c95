/*
 * Tells where the platform's roots and the monitor file lie: a hook in the running executable may
 * supply a path, and otherwise the text fixed at build time applies. The hooks are asked anew at
 * every request, so a path may move while the process runs. Cached strings and directories are
 * therefore compared with the current text or root before they are reused. The caches are
 * thread-local and need no lock.
 */
#include "platformpaths_p.h"

#include "dedederud_config_p.h"

#include <QByteArray>

#include <cstring>

// The hooks of seampath_p.h; weak, so that without a definition they are null.
extern "C" const char *dedederud_scratch_path(int which) __attribute__((weak));
extern "C" const char *dedederud_test_path(int which) __attribute__((weak));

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
    // One slot for each path: the values of SeamPath are 0, 1 and 2, so SeamPathCount is 3 and
    // must stay last in the enum.
    thread_local Cached cache[SeamPathCount];
    Cached &cached = cache[which];
    if (cached.path.isNull() || std::strcmp(cached.text.constData(), text) != 0) {
        // A copy of the bytes, not the pointer: a hook that reuses its buffer would otherwise seem
        // unchanged.
        cached.text = QByteArray(text);
        cached.path = QString::fromUtf8(text);
    }
    return cached.path;
}

const char *overriddenPath(int which)
{
    for (auto hook : {dedederud_scratch_path, dedederud_test_path}) {
        if (hook) {
            if (const char *path = hook(which))
                return path;
        }
    }
    return nullptr;
}

QString pathOrOverride(int which, QString (*configured)())
{
    const char *overridden = overriddenPath(which);
    return overridden ? cachedPath(which, overridden) : configured();
}

// The organisation's directory under `root`, built once per root.
QString directoryUnder(const QString &root, QString &lastRoot, QString &lastDirectory)
{
    if (lastDirectory.isNull() || root != lastRoot) {
        lastRoot = root;
        lastDirectory = PlatformPaths::organisationDirectory(root);
    }
    return lastDirectory;
}
}

namespace PlatformPaths
{
QString persistentRoot()
{
    return pathOrOverride(SeamPersistentRoot, configuredPersistentRoot);
}

QString volatileRoot()
{
    return pathOrOverride(SeamVolatileRoot, configuredVolatileRoot);
}

QString settingsDirectory()
{
    // Apart from the pair in volatileDirectory(), so that alternating calls do not rebuild each
    // other's directory.
    thread_local QString root;
    thread_local QString directory;
    return directoryUnder(persistentRoot(), root, directory);
}

QString volatileDirectory()
{
    thread_local QString root;
    thread_local QString directory;
    return directoryUnder(volatileRoot(), root, directory);
}

QString organisationDirectory(const QString &root)
{
    return root + QLatin1Char('/') + organisation;
}

QString frameMonitorFile()
{
    return pathOrOverride(SeamFrameMonitorFile, configuredFrameMonitorFile);
}

QString configuredPersistentRoot()
{
    // Made at the first call, so that initialisers of other files may ask for it too.
    static const QString path = QString::fromUtf8(DEDEDERUD_PERSISTENT_ROOT);
    return path;
}

QString configuredVolatileRoot()
{
    static const QString path = QString::fromUtf8(DEDEDERUD_VOLATILE_ROOT);
    return path;
}

QString configuredFrameMonitorFile()
{
    static const QString path = QString::fromUtf8(DEDEDERUD_FRAME_MONITOR_FILE);
    return path;
}
} // namespace PlatformPaths
