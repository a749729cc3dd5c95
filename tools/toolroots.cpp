/*
 * Lets the tool work on a temporary copy of the settings. A ScratchRoots object copies both
 * directories, publishes the new roots through dedederud_scratch_path() and has DataSaveControl
 * set its paths again; its destructor reverses this. The roots are shared by the whole process, so
 * two such objects must not overlap.
 */
#include "toolroots.h"

#include "platformpaths_p.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFile>

namespace
{
// The roots of the scratch copy while one is in use; empty: none.
QByteArray g_scratchRoots[SeamPathCount];

// Copies the files directly inside the directory, not its subdirectories. A source that does not
// exist lists no files and counts as success.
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

ScratchRoots::ScratchRoots()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory: %1").arg(m_dir.errorString());
        return;
    }
    const QString persistent = m_dir.path() + QLatin1String("/nvm");
    const QString volatileCopy = m_dir.path() + QLatin1String("/tmp");
    if (!copyFiles(PlatformPaths::settingsDirectory(), PlatformPaths::organisationDirectory(persistent), &m_error)
        || !copyFiles(PlatformPaths::volatileDirectory(), PlatformPaths::organisationDirectory(volatileCopy), &m_error))
        return;
    // Set after both copies succeeded, so a failed one publishes no roots.
    g_scratchRoots[SeamPersistentRoot] = QFile::encodeName(persistent);
    g_scratchRoots[SeamVolatileRoot] = QFile::encodeName(volatileCopy);
    DataSaveControl::initQSettingPath();
}

ScratchRoots::~ScratchRoots()
{
    // Nothing was published if the set-up failed.
    if (!isValid())
        return;
    g_scratchRoots[SeamPersistentRoot].clear();
    g_scratchRoots[SeamVolatileRoot].clear();
    DataSaveControl::initQSettingPath();
}
