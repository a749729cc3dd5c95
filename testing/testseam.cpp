#include "testseam_p.h"

#include "seampath_p.h"

#include <QByteArray>
#include <QFile>

#include <array>

namespace
{
using Paths = std::array<QByteArray, SeamPathCount>;

Paths pathsBelow(const QString &base)
{
    Paths paths;
    paths[SeamPersistentRoot] = QFile::encodeName(base + QLatin1String("/nvm"));
    paths[SeamVolatileRoot] = QFile::encodeName(base + QLatin1String("/tmp"));
    paths[SeamFrameMonitorFile] = QFile::encodeName(base + QLatin1String("/fb_mon"));
    return paths;
}

Paths g_paths;
bool g_active = false;

// The roots of a child process, empty when the environment names none.
const Paths &environmentPaths()
{
    static const Paths paths = [] {
        const QByteArray base = qgetenv(TestSeam::environmentName);
        return base.isEmpty() ? Paths() : pathsBelow(QFile::decodeName(base));
    }();
    return paths;
}
} // namespace

void TestSeam::setBase(const QString &base)
{
    g_paths = pathsBelow(base);
    g_active = true;
}

void TestSeam::clearBase()
{
    g_active = false;
}

// `which`: a SeamPath.
extern "C" const char *dedederud_test_path(int which)
{
    if (which < 0 || which >= SeamPathCount)
        return nullptr;
    if (g_active)
        return g_paths[size_t(which)].constData();
    const Paths &inherited = environmentPaths();
    if (!inherited[SeamPersistentRoot].isEmpty())
        return inherited[size_t(which)].constData();
    // Point at a directory that cannot exist rather than at the device.
    return "/nonexistent-dedederud-test-root";
}
