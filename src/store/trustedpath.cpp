/*
 * Judges directories and files by owner and mode bits, and gives the reason for a refusal as text,
 * where an empty text means accepted. distrustOfState holds the rules common to both; directories
 * are first checked for being a link or another kind of file. Reasons pass through refused, which
 * logs them on the way back to the caller.
 */
#include "trustedpath_p.h"

#include "logging_p.h"
#include "platformpaths_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <mutex>

#include <unistd.h>

namespace
{
bool isTrustedOwner(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// Why a file or directory of `state` is not to be trusted; empty when it is.
QString distrustOfState(const struct stat &state)
{
    if (!isTrustedOwner(state.st_uid))
        return QStringLiteral("it belongs to user %1").arg(state.st_uid);
    // Either bit is enough: 0775 and 0757 are refused, 0755 passes.
    if (state.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("others may write it");
    return QString();
}

// Warns once of each path and reason.
void warnOnce(const QString &path, const QString &reason)
{
    static std::mutex lock;
    static QSet<QString> warned;
    const std::lock_guard<std::mutex> locker(lock);
    // The set stops growing at 1000 pairs, which bounds its memory; later refusals still hold but
    // are no longer logged.
    if (warned.size() < 1000 && !warned.contains(path + QLatin1Char('\n') + reason)) {
        warned.insert(path + QLatin1Char('\n') + reason);
        qCWarning(Store::lcStore, "%s is not used: %s", qPrintable(path), qPrintable(reason));
    }
}

QString refused(const QString &path, const QString &reason)
{
    if (!reason.isEmpty())
        warnOnce(path, reason);
    return reason;
}
} // namespace

namespace Store
{
QString distrustOfDirectory(const QString &path)
{
    struct stat state;
    // lstat looks at the link itself; stat would follow it, and the link test below could never
    // match.
    if (::lstat(QFile::encodeName(path).constData(), &state) != 0)
        return QString();
    if (S_ISLNK(state.st_mode))
        return refused(path, QStringLiteral("it is a symbolic link"));
    if (!S_ISDIR(state.st_mode))
        return refused(path, QStringLiteral("it is no directory"));
    return refused(path, distrustOfState(state));
}

bool isUsableDirectory(const QString &path)
{
    return distrustOfDirectory(path).isEmpty();
}

QString prepareTrustedDirectory(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // ENOENT means that a parent is missing. Only the last directory is made with 0700, so mkpath
    // gets the parent's path.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(path).path());
        ::mkdir(encoded.constData(), 0700);
    }
    // Checked even after mkdir, which leaves a directory that already exists as it is, whoever
    // made it.
    return distrustOfDirectory(path);
}

bool isTrustedFallback(const QString &path, const struct stat &state)
{
    if (!refused(path, distrustOfState(state)).isEmpty())
        return false;
    const QString directory = QFileInfo(path).path();
    // The file's own mode does not stop others from replacing it in a directory they may write, so
    // a 0644 file in a volatile directory of mode 0777 is refused.
    return directory != PlatformPaths::volatileDirectory() || isUsableDirectory(directory);
}
} // namespace Store
