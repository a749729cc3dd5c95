/*
 * Gives out the platform paths for test runs. A base set in this process wins over one inherited
 * through the environment; with neither, the answer is a fixed fallback path. Paths are encoded
 * ahead and kept, because callers receive raw pointers into them.
 */
#include "testseam_p.h"

#include <QByteArray>
#include <QFile>

#include <array>

namespace
{
using Paths = std::array<QByteArray, SeamPathCount>;

Paths pathsBelow(const QString &base)
{
    Paths paths;
    for (int which = 0; which < SeamPathCount; ++which)
        paths[size_t(which)] = QFile::encodeName(TestSeam::pathBelow(base, SeamPath(which)));
    return paths;
}

Paths g_paths;
bool g_active = false;

// The roots of a child process, empty when the environment names none.
const Paths &environmentPaths()
{
    // Read once, on first use; later changes to the variable have no effect here.
    static const Paths paths = [] {
        const QByteArray base = qgetenv(TestSeam::environmentName);
        return base.isEmpty() ? Paths() : pathsBelow(QFile::decodeName(base));
    }();
    return paths;
}
} // namespace

namespace TestSeam
{
QString pathBelow(const QString &base, SeamPath which)
{
    switch (which) {
    case SeamPersistentRoot:
        return base + QLatin1String("/nvm");
    case SeamVolatileRoot:
        return base + QLatin1String("/tmp");
    case SeamFrameMonitorFile:
    case SeamPathCount:
        break;
    }
    return base + QLatin1String("/fb_mon");
}

void setBase(const QString &base)
{
    // Replaces the stored arrays, so pointers given out for an earlier base must no longer be
    // used.
    g_paths = pathsBelow(base);
    g_active = true;
}

void clearBase()
{
    // Only the flag drops; g_paths keeps its bytes until the next setBase().
    g_active = false;
}
} // namespace TestSeam

// `which`: a SeamPath.
extern "C" const char *dedederud_test_path(int which)
{
    if (which < 0 || which >= SeamPathCount)
        return nullptr;
    if (g_active)
        return g_paths[size_t(which)].constData();
    const Paths &inherited = environmentPaths();
    // One entry speaks for all: pathsBelow() fills every one, and without a base all are empty.
    if (!inherited[SeamPersistentRoot].isEmpty())
        return inherited[size_t(which)].constData();
    // Point at a directory that cannot exist rather than at the device.
    return "/nonexistent-dedederud-test-root";
}
