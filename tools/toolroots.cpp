#include "toolroots.h"

#include "dedederud_config_p.h"
#include "platformpaths_p.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFile>

namespace
{
// The roots of the scratch copy while one is in use; empty: none.
QByteArray g_scratchRoots[SeamPathCount];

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

// The library's hook for the tool's scratch roots (see seampath_p.h).
extern "C" __attribute__((visibility("default"))) const char *dedederud_scratch_path(int which)
{
    if (which < 0 || which >= SeamPathCount || g_scratchRoots[which].isEmpty())
        return nullptr;
    return g_scratchRoots[which].constData();
}

namespace ToolRoots
{
QString persistentRoot() { return PlatformPaths::persistentRoot(); }
QString volatileRoot() { return PlatformPaths::volatileRoot(); }
QString settingsDirectory() { return PlatformPaths::settingsDirectory(); }
QString volatileDirectory() { return PlatformPaths::volatileDirectory(); }
QString frameMonitorFile() { return PlatformPaths::frameMonitorFile(); }
QString configuredPersistentRoot() { return QStringLiteral(DEDEDERUD_PERSISTENT_ROOT); }
QString configuredVolatileRoot() { return QStringLiteral(DEDEDERUD_VOLATILE_ROOT); }
QString configuredFrameMonitorFile() { return QStringLiteral(DEDEDERUD_FRAME_MONITOR_FILE); }
} // namespace ToolRoots

ScratchRoots::ScratchRoots()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory: %1").arg(m_dir.errorString());
        return;
    }
    const QString persistent = m_dir.path() + QLatin1String("/nvm");
    const QString volatileCopy = m_dir.path() + QLatin1String("/tmp");
    if (!copyFiles(ToolRoots::settingsDirectory(), PlatformPaths::organisationDirectory(persistent), &m_error)
        || !copyFiles(ToolRoots::volatileDirectory(), PlatformPaths::organisationDirectory(volatileCopy), &m_error))
        return;
    g_scratchRoots[SeamPersistentRoot] = QFile::encodeName(persistent);
    g_scratchRoots[SeamVolatileRoot] = QFile::encodeName(volatileCopy);
    DataSaveControl::initQSettingPath();
}

ScratchRoots::~ScratchRoots()
{
    if (!isValid())
        return;
    g_scratchRoots[SeamPersistentRoot].clear();
    g_scratchRoots[SeamVolatileRoot].clear();
    DataSaveControl::initQSettingPath();
}
