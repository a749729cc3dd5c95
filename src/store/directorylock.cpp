#include "directorylock_p.h"

#include "directorylisting_p.h"
#include "fileio_p.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Errors by which a file system says that it has no flock().
bool isLockRefused(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

// Retries `attempt` (which returns 0, or an error number) while it answers
// "held by another" (`busy`), sleeping a little longer each time, until
// the timeout. Returns the last answer, ETIMEDOUT for a lock still held.
template <typename Attempt>
int pollUntil(int timeoutMs, int busy, Attempt attempt)
{
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 1;
    for (;;) {
        const int result = attempt();
        if (result != busy)
            return result;
        if (clock.elapsed() >= timeoutMs)
            return ETIMEDOUT;
        QThread::msleep(ulong(qMin<qint64>(pauseMs, timeoutMs - clock.elapsed() + 1)));
        pauseMs = qMin(pauseMs * 2, 20);
    }
}

// Creates the directory and any missing parents, flushing each new entry
// into its parent. Returns 0 or the error number.
int makeDirectoryDurably(const QString &path)
{
    QStringList missing;
    QString level = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(level) && level != QLatin1String("/")) {
        missing.prepend(level);
        level = QFileInfo(level).path();
    }
    for (const QString &directory : qAsConst(missing)) {
        if (::mkdir(QFile::encodeName(directory).constData(), 0777) != 0 && errno != EEXIST)
            return errno;
        Store::syncDirectory(QFileInfo(directory).path()); // the new entry survives a power cut
    }
    return 0;
}
// Who may open the lock file: whoever may write the directory (its owner,
// and its group or others where the directory lets them write), so that
// every writer can take it and no one else can hold it.
mode_t lockFileModeFor(const struct stat &directory)
{
    return 0600 | (directory.st_mode & S_IWGRP ? 0060 : 0) | (directory.st_mode & S_IWOTH ? 0006 : 0);
}
} // namespace

namespace Store
{
DirectoryLock::DirectoryLock(const QString &path, Mode mode, int timeoutMs, Creation creation)
    : m_path(path)
    , m_mode(mode)
{
    if (mode == Exclusive && creation == CreateMissing) {
        m_error = makeDirectoryDurably(path);
        if (m_error != 0)
            return;
    }
    m_fd = openDirectory(path);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    m_locked = lockDirectory(timeoutMs);
}

DirectoryLock::~DirectoryLock()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd); // releases the lock
    if (m_fd >= 0)
        ::close(m_fd);
}

// Writers open the lock file for writing, creating it with the mode above;
// readers open it for reading only, so that a process that may not open it
// takes no lock and holds up no one.
bool DirectoryLock::openLockFile()
{
    const char *const name = lockFileName().latin1();
    if (m_mode == Exclusive) {
        struct stat directory;
        const mode_t mode = ::fstat(m_fd, &directory) == 0 ? lockFileModeFor(directory) : 0600;
        m_lockFd = ::openat(m_fd, name, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
        // On a read-only file system nothing changes, and a reset still
        // says what it could not remove.
        if (m_lockFd < 0 && errno == EROFS)
            m_lockFd = ::openat(m_fd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat state;
        // A lock file of other permissions (an older library made it open
        // to all) is given them; the umask may have taken some away.
        if (m_lockFd >= 0 && ::fstat(m_lockFd, &state) == 0 && (state.st_mode & 0777) != mode)
            ::fchmod(m_lockFd, mode);
    } else {
        m_lockFd = ::openat(m_fd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (m_lockFd >= 0)
        return true;
    // Readers that cannot open it read without it, as after a time-out:
    // their reads are validated.
    m_error = m_mode == Shared ? ENOLCK : errno;
    return false;
}

bool DirectoryLock::lockDirectory(int timeoutMs)
{
    if (!openLockFile())
        return false;
    const int operation = (m_mode == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const int result = pollUntil(timeoutMs, EWOULDBLOCK, [&] {
        int error;
        while ((error = errorOf(::flock(m_lockFd, operation))) == EINTR) {
        }
        return error;
    });
    if (isLockRefused(result))
        return lockFallback(timeoutMs);
    m_error = result;
    return result == 0;
}

// Where the file system refuses flock(), an open-file-description lock on
// the same file, whose mode of opening it fits.
bool DirectoryLock::lockFallback(int timeoutMs)
{
    struct flock range = {};
    range.l_type = m_mode == Exclusive ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    const int result = pollUntil(timeoutMs, EAGAIN, [&] {
        const int error = errorOf(::fcntl(m_lockFd, F_OFD_SETLK, &range));
        return error == EACCES ? EAGAIN : error;
    });
    m_error = isLockRefused(result) ? ENOLCK : result;
    return result == 0;
}
} // namespace Store
