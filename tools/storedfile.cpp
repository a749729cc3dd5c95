#include "storedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/statvfs.h>
#include <unistd.h>

bool StoredFile::read(const QString &path, Entries *entries)
{
    entries->clear();
    if (!QFileInfo::exists(path))
        return true;
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    if (!scratch.isValid() || !QFile::copy(path, copy))
        return false;
    QSettings settings(copy, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString &path : keys) {
        const int slash = path.indexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QStringLiteral("General") : path.left(slash);
        (*entries)[group].insert(path.mid(slash + 1), settings.value(path));
    }
    return settings.status() == QSettings::NoError;
}

QString StoredFile::writeProblem(const QString &directory)
{
    struct statvfs info;
    QString existing = directory;
    while (!QFileInfo::exists(existing) && existing.contains(QLatin1Char('/')))
        existing = QFileInfo(existing).path();
    const QByteArray name = QFile::encodeName(existing);
    if (::statvfs(name.constData(), &info) == 0) {
        if (info.f_flag & ST_RDONLY)
            return QStringLiteral("the file system is mounted read-only");
        if (info.f_bavail == 0 || (info.f_files > 0 && info.f_favail == 0))
            return QStringLiteral("the file system is full");
    }
    if (::access(name.constData(), W_OK) != 0)
        return QStringLiteral("no permission to write %1").arg(existing);
    return QString();
}
