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
    if (m_fallbackFd >= 0)
        ::close(m_fallbackFd); // releases the open-file-description lock
    if (m_fd >= 0)
        ::close(m_fd); // releases the flock()
}

bool DirectoryLock::lockDirectory(int timeoutMs)
{
    const int operation = (m_mode == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const int result = pollUntil(timeoutMs, EWOULDBLOCK, [&] {
        int error;
        while ((error = errorOf(::flock(m_fd, operation))) == EINTR) {
        }
        return error;
    });
    if (isLockRefused(result))
        return lockFallbackFile(timeoutMs);
    m_error = result;
    return result == 0;
}

// Open-file-description locks need a file opened for writing, so the
// fallback takes one in the directory. Readers that cannot create it go
// without a lock, as after a time-out: their reads are validated.
bool DirectoryLock::lockFallbackFile(int timeoutMs)
{
    const QByteArray file = QFile::encodeName(pathOf(m_path, QStringLiteral(".dedederud.lock")));
    m_fallbackFd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fallbackFd < 0) {
        m_error = errno == EACCES || errno == EROFS || errno == EPERM ? ENOLCK : errno;
        return false;
    }
    struct flock range = {};
    range.l_type = m_mode == Exclusive ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    const int result = pollUntil(timeoutMs, EAGAIN, [&] {
        const int error = errorOf(::fcntl(m_fallbackFd, F_OFD_SETLK, &range));
        return error == EACCES ? EAGAIN : error;
    });
    m_error = isLockRefused(result) ? ENOLCK : result;
    return result == 0;
}
} // namespace Store
