/*
 * Examines the file system to list the stored settings files and to put into words why a root or
 * directory cannot be used. Both checks return an empty string for success, so callers test
 * isEmpty(), and the directory check passes the parent path to the root check when the directory
 * is missing.
 */
#include "generalsettings.h"

#include "platformpaths_p.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace GeneralSettings
{
QStringList directoryFiles()
{
    return QDir(PlatformPaths::settingsDirectory()).entryList(QDir::Files, QDir::NoSort);
}

QString rootProblem(const QString &root, bool persistent)
{
    if (QFileInfo(root).isDir())
        return QString();
    // Only the persistent root is a mount point of its own on the unit.
    return persistent ? QStringLiteral("the root %1 does not exist (is the flash mounted?)").arg(root)
                      : QStringLiteral("the volatile root %1 does not exist").arg(root);
}

QString directoryProblem(const QString &directory, bool persistent)
{
    const QFileInfo info(directory);
    if (!info.exists()) {
        const QString root = rootProblem(info.path(), persistent);
        return root.isEmpty() ? QStringLiteral("%1 does not exist (nothing stored yet)").arg(directory)
                              : QStringLiteral("%1 does not exist: %2").arg(directory, root);
    }
    if (!info.isDir())
        return QStringLiteral("%1 is not a directory").arg(directory);
    // Listing the directory needs the read bit and opening a file inside it needs the search bit.
    if (::access(QFile::encodeName(directory).constData(), R_OK | X_OK) != 0)
        return QStringLiteral("%1 cannot be read (no permission)").arg(directory);
    return QString();
}
} // namespace GeneralSettings
