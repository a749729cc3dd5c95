/*
 * Turns what statvfs() and access() report about a directory into one sentence for the user; the
 * first cause found wins, so a full read-only mount is reported as read-only.
 */
#include "storedfile.h"

#include "store/toolinterface_p.h"

#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>
#include <unistd.h>

namespace StoredFile
{
QString writeProblem(const QString &directory)
{
    struct statvfs info;
    QString existing = directory;
    // A directory not created yet is judged by its nearest existing parent: with just /a present,
    // /a/b/c climbs to /a.
    while (!QFileInfo::exists(existing) && existing.contains(QLatin1Char('/')))
        existing = QFileInfo(existing).path();
    const QByteArray name = QFile::encodeName(existing);
    if (::statvfs(name.constData(), &info) == 0) {
        if (info.f_flag & ST_RDONLY)
            return QStringLiteral("the file system is mounted read-only");
        if (ToolInterface::isFileSystemFull(info))
            return QStringLiteral("the file system is full");
    }
    if (::access(name.constData(), W_OK) != 0)
        return QStringLiteral("no permission to write %1").arg(existing);
    return QString();
}
} // namespace StoredFile
