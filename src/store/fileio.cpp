/*
 * Wraps the system's file calls for the store, turning their results into errno values,
 * descriptors or plain success. Reads and writes go on after short counts and interruptions, and
 * the flushes repeat when interrupted. Links are not followed in the last path component by the
 * state checks, readBytes() or createUnique().
 */
#include "fileio_p.h"

#include <QDebug>
#include <QFile>
#include <QMessageLogger>
#include <QRandomGenerator>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Store
{
// Must take the call's result directly: in errorOf(::rename(...)) the encoded names are freed only
// after errno has been read, so freeing them cannot disturb it.
int errorOf(int result)
{
    return result == 0 ? 0 : errno;
}

// A link, directory or device gives false as well, and errno then says nothing about why.
bool encodedFileState(const QByteArray &path, struct stat &state)
{
    return ::lstat(path.constData(), &state) == 0 && S_ISREG(state.st_mode);
}

bool fileState(const QString &path, struct stat &state)
{
    return encodedFileState(QFile::encodeName(path), state);
}

bool fileStateAt(int dirFd, const char *name, struct stat &state)
{
    return ::fstatat(dirFd, name, &state, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(state.st_mode);
}

void logReadFail()
{
    // Applications filter the store's one diagnostic by its context, the
    // store's source file and this function text, fixed so that they do
    // not change with the code's layout.
    QMessageLogger("datasavecontrol.cpp", __LINE__, "bool readFile(const QString&, QString&)").debug() << "read fail";
}

// Reads into room for the size the file has, and one byte more, so that
// the usual whole read ends in two calls; a file that grows meanwhile
// gets more room.
bool readToEnd(int fd, QByteArray &content)
{
    struct stat state;
    const qint64 expected = ::fstat(fd, &state) == 0 ? qint64(state.st_size) : 0;
    // A 100-byte file gets 101 bytes of room: the first read takes 100, the second finds the end.
    // There must be room at each read, as a read of zero bytes returns 0 and would look like the
    // end. The bound keeps the size within int.
    content.resize(int(qBound(qint64(0), expected, qint64(std::numeric_limits<int>::max() / 2))) + 1);
    int size = 0;
    for (;;) {
        if (size == content.size())
            content.resize(size * 2);
        const ssize_t count = ::read(fd, content.data() + size, size_t(content.size() - size));
        if (count == 0) {
            content.truncate(size);
            return true;
        }
        if (count < 0 && errno != EINTR)
            return false;
        if (count > 0)
            size += int(count);
    }
}

std::optional<QByteArray> readBytes(const QString &path)
{
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    QByteArray content;
    if (!file.isValid() || !readToEnd(file.get(), content)) {
        // Logging may change errno, which the caller needs as the cause of the failure.
        const int error = errno;
        logReadFail();
        errno = error;
        return std::nullopt;
    }
    return content;
}

int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, data, size_t(left));
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 would repeat forever, so it ends as EIO. After a short write, say 4 of 10
        // bytes, the loop goes on with the other 6.
        if (count <= 0)
            return count < 0 ? errno : EIO;
        data += count;
        left -= count;
    }
    return 0;
}

int renameFile(const QString &from, const QString &to)
{
    return errorOf(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()));
}

int removeFile(const QString &path)
{
    return errorOf(::unlink(QFile::encodeName(path).constData()));
}

int syncFile(int fd)
{
    int result;
    while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    return errorOf(result);
}

int syncData(int fd)
{
    int result;
    while ((result = ::fdatasync(fd)) != 0 && errno == EINTR) {
    }
    return errorOf(result);
}

int createUnique(const QString &prefix, QString &path, mode_t mode)
{
    // O_EXCL makes the open fail on an existing name, a link included, so the file is new. Only
    // such a collision tries another name; any other error returns at once with `path` set. After
    // 100 collisions `path` is untouched and errno is EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = prefix + QString::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            path = candidate;
            return fd;
        }
    }
    return -1;
}

// The close is not repeated on EINTR: Linux has released the number by then, and another thread
// may already have it. The old descriptor is given up even when closing fails.
int FileDescriptor::reset(int fd)
{
    int result = 0;
    if (m_fd >= 0)
        result = errorOf(::close(m_fd));
    m_fd = fd;
    return result;
}

QString scratchTemplate(const QString &directory, QLatin1String suffix)
{
    return directory + QLatin1String("/dedederud-XXXXXX") + suffix;
}
} // namespace Store
