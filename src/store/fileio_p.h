#ifndef DEDEDERUD_STORE_FILEIO_P_H
#define DEDEDERUD_STORE_FILEIO_P_H

#include <QByteArray>
#include <QString>

#include <optional>

#include <cerrno>
#include <ctime>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

// The few file operations of the store that need the system's own error
// numbers, or must never follow a link.
namespace Store
{
// The whole content of a regular file, never through a link; nothing when
// it cannot be read (errno tells why). Logs "read fail" on failure.
std::optional<QByteArray> readBytes(const QString &path);

// Reads `fd` from where it stands to its end, appending to `content`.
bool readToEnd(int fd, QByteArray &content);

// The store's one diagnostic, "read fail", with its fixed context.
void logReadFail();

// The error number of a system call that returns 0 when it succeeds: 0
// when `result` is 0, errno otherwise.
int errorOf(int result);

// Whether the error number of a call on a path says that nothing is there:
// the name, or a directory on the way to it, does not exist.
inline bool isMissingError(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// The state of a regular file, not following a link; false when it is
// missing or no regular file. The second form takes the encoded path, the
// third a name in the open directory `dirFd`.
bool fileState(const QString &path, struct stat &state);
bool encodedFileState(const QByteArray &path, struct stat &state);
bool fileStateAt(int dirFd, const char *name, struct stat &state);

// A file time in nanoseconds, and in whole milliseconds, since the epoch.
inline qint64 nanosecondsOf(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}
inline qint64 millisecondsOf(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// Whether two file times are the same to the nanosecond.
inline bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the file system that `state` describes has no room for a new
// file: it reports blocks and has none left, or it reports inodes and has
// none left. A file system that reports neither (ramfs) is never full.
inline bool isFileSystemFull(const struct statvfs &state)
{
    return (state.f_blocks > 0 && state.f_bavail == 0) || (state.f_files > 0 && state.f_favail == 0);
}

// Writes all of `bytes` to `fd`; 0 or the error number.
int writeAll(int fd, const QByteArray &bytes);

// rename(), unlink() and fsync() with the error number as result (0: done).
int renameFile(const QString &from, const QString &to);
int removeFile(const QString &path);
int syncFile(int fd);
int syncData(int fd); // fdatasync()

// A new file `prefix` + random characters, created exclusively with the
// permissions `mode` (less the umask), open for writing: no other user
// can open it at any moment unless `mode` lets it. The path is stored in
// `path`. -1 and errno on failure.
int createUnique(const QString &prefix, QString &path, mode_t mode);

// The template of a scratch file in `directory`, for QTemporaryFile.
QString scratchTemplate(const QString &directory, QLatin1String suffix = QLatin1String());

// An open file descriptor, closed on destruction.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Closes the descriptor; 0 or the error number of close().
    int reset(int fd = -1);

private:
    int m_fd;
};
} // namespace Store

#endif
