#include "toolroots.h"

#include "dedederud_config_p.h"
#include "platformpaths_p.h"
#include "store/domains_p.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFile>

namespace
{
// The paths the hook hands the library; empty: the configured one.
QByteArray g_roots[SeamPathCount];

#ifdef DEDEDERUDCTL_ROOTS_FROM_ENVIRONMENT
// The test build of the tool never falls back on the configured paths.
void takeRootsFromEnvironment()
{
    const QString base = QFile::decodeName(qgetenv("DEDEDERUD_TEST_BASE"));
    const QString root = base.isEmpty() ? QStringLiteral("/nonexistent-dedederud-test-root") : base;
    g_roots[SeamPersistentRoot] = QFile::encodeName(root + QLatin1String("/nvm"));
    g_roots[SeamVolatileRoot] = QFile::encodeName(root + QLatin1String("/tmp"));
    g_roots[SeamFrameMonitorFile] = QFile::encodeName(root + QLatin1String("/fb_mon"));
}
#endif

void initialiseRoots()
{
#ifdef DEDEDERUDCTL_ROOTS_FROM_ENVIRONMENT
    static const bool done = (takeRootsFromEnvironment(), true);
    Q_UNUSED(done)
#endif
}

bool copyFiles(const QString &from, const QString &to, QString *error)
{
    if (!QDir().mkpath(to)) {
        *error = QStringLiteral("cannot create %1").arg(to);
        return false;
    }
    const QDir source(from);
    const QStringList files = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &file : files) {
        if (!QFile::copy(source.absoluteFilePath(file), QDir(to).absoluteFilePath(file))) {
            *error = QStringLiteral("cannot copy %1 to %2").arg(source.absoluteFilePath(file), to);
            return false;
        }
    }
    return true;
}
} // namespace

// The library's hook for its platform paths (see platformpaths_p.h).
extern "C" __attribute__((visibility("default"))) const char *dedederud_test_path(int which)
{
    initialiseRoots();
    if (which < 0 || which >= SeamPathCount || g_roots[which].isEmpty())
        return nullptr;
    return g_roots[which].constData();
}

QString ToolRoots::persistentRoot() { return PlatformPaths::persistentRoot(); }
QString ToolRoots::volatileRoot() { return PlatformPaths::volatileRoot(); }
QString ToolRoots::settingsDirectory() { return PlatformPaths::settingsDirectory(); }
QString ToolRoots::volatileDirectory() { return volatileRoot() + QLatin1Char('/') + Store::organisation; }
QString ToolRoots::frameMonitorFile() { return PlatformPaths::frameMonitorFile(); }
QString ToolRoots::configuredPersistentRoot() { return QStringLiteral(DEDEDERUD_PERSISTENT_ROOT); }
QString ToolRoots::configuredVolatileRoot() { return QStringLiteral(DEDEDERUD_VOLATILE_ROOT); }
QString ToolRoots::configuredFrameMonitorFile() { return QStringLiteral(DEDEDERUD_FRAME_MONITOR_FILE); }

ScratchRoots::ScratchRoots()
{
    initialiseRoots();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory: %1").arg(m_dir.errorString());
        return;
    }
    const QString persistent = m_dir.path() + QLatin1String("/nvm");
    const QString volatileCopy = m_dir.path() + QLatin1String("/tmp");
    if (!copyFiles(ToolRoots::settingsDirectory(), persistent + QLatin1Char('/') + Store::organisation, &m_error)
        || !copyFiles(ToolRoots::volatileDirectory(), volatileCopy + QLatin1Char('/') + Store::organisation, &m_error))
        return;
    g_roots[SeamPersistentRoot] = QFile::encodeName(persistent);
    g_roots[SeamVolatileRoot] = QFile::encodeName(volatileCopy);
    DataSaveControl::initQSettingPath();
}

ScratchRoots::~ScratchRoots()
{
    if (!isValid())
        return;
    g_roots[SeamPersistentRoot].clear();
    g_roots[SeamVolatileRoot].clear();
#ifdef DEDEDERUDCTL_ROOTS_FROM_ENVIRONMENT
    takeRootsFromEnvironment();
#endif
    DataSaveControl::initQSettingPath();
}
