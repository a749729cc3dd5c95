/*
 * Holds back a command until the store's lock on a settings directory is free, or gives up at a
 * time limit without running it. run() asks ToolInterface::lockIsFree() in timed slices; the first
 * lasts at most noticeDelayMs, after which one notice names the holders found in /proc/locks. The
 * holders serve the messages alone, so failing to find them does not change the wait.
 */
#include "lockwait.h"

#include "command.h"

#include "store/directorylock_p.h"
#include "store/toolinterface_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <limits>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
constexpr qint64 noticeDelayMs = 1000;

// The processes other than this one that hold or wait for the store's lock
// of @p directory, from the kernel's list of file locks.
QStringList lockHolders(const QString &directory)
{
    struct stat info;
    const QString lockFile = directory + QLatin1Char('/') + Store::DirectoryLock::lockFileName();
    if (::stat(QFile::encodeName(lockFile).constData(), &info) != 0)
        return {};
    // Built as /proc/locks writes it: device numbers in hexadecimal with at least two digits, the
    // inode in decimal. Device 8:1 with inode 131073 gives 08:01:131073.
    const QString inode = QStringLiteral("%1:%2:%3")
                              .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(quint64(info.st_ino));
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList holders;
    const QString self = QString::number(::getpid());
    // /proc files tell no size; read them to their end.
    const QStringList lines = QString::fromLatin1(locks.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:131073 0 EOF"; waiters have "->" after the number
        QStringList fields = line.simplified().split(QLatin1Char(' '));
        // Without the arrow a waiter's fields sit at the same indexes as a holder's: 1 the kind, 4
        // the process, 5 the file.
        fields.removeAll(QStringLiteral("->"));
        if (fields.size() < 6 || fields.at(1) != QLatin1String("FLOCK") || fields.at(5) != inode)
            continue;
        if (fields.at(4) != self && !holders.contains(fields.at(4)))
            holders.append(fields.at(4));
    }
    return holders;
}

// An empty list may mean a missing lock file, an unreadable /proc/locks or no match, so the text
// then names no process.
QString holderText(const QString &directory)
{
    const QStringList holders = lockHolders(directory);
    return holders.isEmpty() ? QStringLiteral(", held by another process")
                             : QStringLiteral(", held by process %1").arg(holders.join(QLatin1String(", ")));
}

// The wait's diagnostics, as JSON lines with --json.
void warn(const QString &message)
{
    QTextStream err(stderr);
    Diagnostics::warning(err, message);
}

int fail(const QString &message)
{
    QTextStream err(stderr);
    return Diagnostics::error(err, ExitFailure, message);
}
} // namespace

namespace LockWait
{
int run(const std::function<int()> &command, Access access, double timeoutSeconds, const QString &directory)
{
    if (timeoutSeconds < 0 && access == Access::Read)
        return command(); // a read waits briefly, then reads without the lock and checks what it read
    // The cap at 1e15 keeps a huge timeout within the range of qint64.
    const qint64 limitMs = timeoutSeconds < 0 ? Store::writeLockTimeoutMs : qint64(qMin(timeoutSeconds * 1000, 1e15));
    const bool exclusive = access == Access::Write;
    QElapsedTimer clock;
    clock.start();
    bool noticed = false;
    for (;;) {
        const qint64 left = qMax<qint64>(0, limitMs - clock.elapsed());
        // With a limit of 5 s the first slice is about 1000 ms and the second the 4000 ms left;
        // with 0 the slice is 0, a single try.
        const qint64 slice = noticed ? left : qMin<qint64>(left, qMax<qint64>(0, noticeDelayMs - clock.elapsed()));
        // A slice beyond the int range is cut to it, and the loop goes round again for the rest.
        if (ToolInterface::lockIsFree(directory, exclusive, int(qMin<qint64>(slice, std::numeric_limits<int>::max()))))
            return command();
        // Tested before the notice, so that a limit well under the notice delay ends with the
        // timeout message alone.
        if (clock.elapsed() >= limitMs)
            break;
        if (!noticed) {
            noticed = true;
            warn(QStringLiteral("waiting for the lock on %1%2 (--timeout SECONDS bounds the wait)")
                     .arg(directory, holderText(directory)));
        }
    }
    return fail(QStringLiteral("timed out after %1 s waiting for the lock on %2%3; nothing was done")
                    .arg(double(limitMs) / 1000)
                    .arg(directory, holderText(directory)));
}
} // namespace LockWait
