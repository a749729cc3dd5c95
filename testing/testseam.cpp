#include "testseam_p.h"

#include <QByteArray>
#include <QFile>

#include <array>

namespace
{
using Paths = std::array<QByteArray, 3>;

Paths pathsBelow(const QString &base)
{
    return {QFile::encodeName(base + QLatin1String("/nvm")), QFile::encodeName(base + QLatin1String("/tmp")),
            QFile::encodeName(base + QLatin1String("/fb_mon"))};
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

// `which`: 0 the persistent root, 1 the volatile root, 2 the monitor file.
extern "C" const char *dedederud_test_path(int which)
{
    if (which < 0 || which > 2)
        return nullptr;
    if (g_active)
        return g_paths[size_t(which)].constData();
    const Paths &inherited = environmentPaths();
    if (!inherited[0].isEmpty())
        return inherited[size_t(which)].constData();
    // Point at a directory that cannot exist rather than at the device.
    return "/nonexistent-dedederud-test-root";
}
