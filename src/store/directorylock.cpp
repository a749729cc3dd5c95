#include "directorylock_p.h"

#include "directorylisting_p.h"

#include <QDir>

#include <cerrno>

#include <sys/file.h>
#include <unistd.h>

Store::DirectoryLock::DirectoryLock(const QString &path, Mode mode)
    : m_path(path)
{
    if (mode == Exclusive)
        QDir().mkpath(path);
    m_fd = openDirectory(path);
    if (m_fd < 0)
        return;
    const int operation = mode == Exclusive ? LOCK_EX : LOCK_SH;
    int result;
    while ((result = ::flock(m_fd, operation)) == -1 && errno == EINTR) {
    }
    m_exclusive = result == 0 && mode == Exclusive;
}

Store::DirectoryLock::~DirectoryLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}
