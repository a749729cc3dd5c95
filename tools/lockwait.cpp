/*
 * Runs a command on a worker thread while the calling thread watches its future, so that a command
 * stuck on a directory's lock can be announced and, with a timeout, abandoned. The watcher sleeps
 * until the notice is due, then wakes every 200 ms or at the deadline. For the notice it looks up
 * the directory's device and inode in /proc/locks to name the processes involved. A finished
 * command hands back its exit code, or its exception, through the future; a timeout ends the whole
 * process instead.
 */
#include "lockwait.h"

#include "command.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
constexpr std::chrono::milliseconds noticeDelay(1000);

// The processes other than this one that hold or wait for a lock on
// @p directory, from the kernel's list of file locks.
QStringList lockHolders(const QString &directory)
{
    struct stat info;
    if (::stat(QFile::encodeName(directory).constData(), &info) != 0)
        return {};
    // Must match the kernel's spelling exactly: device numbers in hex with at least two digits,
    // the inode in decimal. Device 8:1 with inode 131073 gives "08:01:131073".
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
        // Without the arrow a waiter's fields have the same positions as a holder's: 1 is the lock
        // type, 4 the process, 5 the file.
        fields.removeAll(QStringLiteral("->"));
        if (fields.size() < 6 || fields.at(1) != QLatin1String("FLOCK") || fields.at(5) != inode)
            continue;
        // The worker's own wait is listed under this process, which must not be named as its own
        // obstacle.
        if (fields.at(4) != self && !holders.contains(fields.at(4)))
            holders.append(fields.at(4));
    }
    return holders;
}

void say(const QString &message)
{
    QTextStream err(stderr);
    err << toolName << ": " << message << '\n';
    err.flush();
}
} // namespace

namespace LockWait
{
int run(const std::function<int()> &command, double timeoutSeconds, const QString &directory)
{
    std::packaged_task<int()> task(command);
    std::future<int> result = task.get_future();
    std::thread worker(std::move(task));

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
    bool noticed = false;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        auto until = now + std::chrono::milliseconds(200);
        if (!noticed)
            until = start + noticeDelay;
        // Cuts the sleep short at the deadline: a timeout of 0.5 s ends before the notice is due
        // at 1 s. The deadline counts in double, so it needs an explicit cast to the clock's own
        // duration.
        if (timeoutSeconds >= 0 && until > deadline)
            until = std::chrono::time_point_cast<std::chrono::steady_clock::duration>(deadline);
        if (result.wait_until(until) == std::future_status::ready)
            break;
        if (timeoutSeconds >= 0 && std::chrono::steady_clock::now() >= deadline) {
            say(QStringLiteral("timed out after %1 s waiting for the lock on %2").arg(timeoutSeconds).arg(directory));
            // _exit() flushes no stdio buffers, so output already written to stdout would be lost
            // without this.
            std::fflush(stdout);
            ::_exit(ExitFailure); // the worker may still be inside the library's lock wait
        }
        if (!noticed && std::chrono::steady_clock::now() >= start + noticeDelay) {
            noticed = true;
            const QStringList holders = lockHolders(directory);
            say(QStringLiteral("waiting for the lock on %1%2 (--timeout SECONDS bounds the wait)")
                    .arg(directory,
                         holders.isEmpty() ? QStringLiteral(", held by another process")
                                           : QStringLiteral(", held by process %1").arg(holders.join(QLatin1String(", ")))));
        }
    }
    // A std::thread that is still joinable when destroyed terminates the program, so the join
    // comes before get(), which may throw.
    worker.join();
    return result.get();
}
} // namespace LockWait
