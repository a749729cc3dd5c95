#include "durablereplace_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "fileio_p.h"
#include "stampedfile_p.h"
#include "verifiedwrite_p.h"
#include "writestatus_p.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace Store;

struct timespec later(const struct timespec &time, qint64 stepNs)
{
    const qint64 nanoseconds = time.tv_nsec + stepNs;
    return {time_t(time.tv_sec + nanoseconds / 1000000000), long(nanoseconds % 1000000000)};
}

// Settings objects (of every process, this one included) read a file again
// only when its size or its modification time, to the millisecond, differs
// from the state they parsed last, which may be any earlier state of the
// file. So every new file gets a time later than the one it replaces: one
// millisecond later, or, where the file system keeps no such fine time,
// one or two seconds (FAT keeps even seconds).
void ensureNewTime(int fd, const struct stat &previous)
{
    struct stat written;
    for (const qint64 stepNs : {qint64(1000000), qint64(1000000000), qint64(2000000000)}) {
        if (::fstat(fd, &written) != 0 || millisecondsOf(written.st_mtim) > millisecondsOf(previous.st_mtim))
            return;
        const struct timespec times[2] = {{0, UTIME_OMIT}, later(previous.st_mtim, stepNs)};
        if (::futimens(fd, times) != 0)
            return;
    }
}

class DurableReplace
{
public:
    DurableReplace(const QString &directory, const QString &domainName, const QString &target,
                   const struct stat *replaced, const QByteArray &content)
        : m_directory(directory)
        , m_domainName(domainName)
        , m_target(target)
        , m_replaced(replaced)
        , m_content(content)
    {
    }
    ~DurableReplace()
    {
        if (!m_temporary.isEmpty())
            removeFile(m_temporary);
    }
    DurableReplace(const DurableReplace &) = delete;
    DurableReplace &operator=(const DurableReplace &) = delete;

    bool writeTemporary();
    bool verify();
    bool install(const DirectoryLock &lock, bool restamp);

private:
    QString pathOf(const QString &name) const { return Store::pathOf(m_directory, name); }
    bool fail(int error, const QString &path, const QString &action, Left left = Left::PreviousContent)
    {
        recordSystemFailure(error, path, action, left);
        return false;
    }

    const QString &m_directory;
    const QString &m_domainName;
    const QString &m_target;
    const struct stat *const m_replaced;
    const QByteArray &m_content;
    QString m_temporary; // path of the new file beside the target
};

bool DurableReplace::writeTemporary()
{
    // A failure names the domain's file: the hidden name is the write's own.
    // The permissions of the file it replaces from the start, so that no
    // one the file keeps out opens the new one; a new file's as any new
    // settings file's.
    const QString targetPath = pathOf(m_target);
    const mode_t mode = m_replaced ? m_replaced->st_mode & 07777 : 0666;
    FileDescriptor file(createUnique(pathOf(temporaryPrefixOf(m_domainName)), m_temporary, mode));
    if (!file.isValid()) {
        const int error = errno;
        m_temporary.clear();
        return fail(error, targetPath, QStringLiteral("creating a file"));
    }
    // What the umask took away is given back: only ever more than the
    // file had while it was open to no one else.
    struct stat created;
    if (m_replaced && ::fstat(file.get(), &created) == 0 && (created.st_mode & 07777) != mode)
        ::fchmod(file.get(), mode);
    if (const int error = writeAll(file.get(), m_content))
        return fail(error, targetPath, QStringLiteral("writing"));
    if (const int error = syncData(file.get()))
        return fail(error, targetPath, QStringLiteral("flushing"));
    if (m_replaced)
        ensureNewTime(file.get(), *m_replaced);
    if (const int error = file.reset())
        return fail(error, targetPath, QStringLiteral("writing"));
    return true;
}

// The new file read back from the disk holds the bytes it was given.
bool DurableReplace::verify()
{
    const std::optional<QByteArray> read = readBytes(m_temporary);
    if (!read || *read != m_content) {
        recordWriteFailure(WriteStatus::NotVerified, m_temporary,
                           QStringLiteral("the file read back does not hold what was written"));
        return false;
    }
    return true;
}

bool DurableReplace::install(const DirectoryLock &lock, bool restamp)
{
    if (const int error = renameFile(m_temporary, pathOf(m_target)))
        return fail(error, pathOf(m_target), QStringLiteral("replacing the file"));
    m_temporary.clear();
    if (restamp) {
        // Between the two renames the content is complete but its stamp old.
        const QString stamped = stampedName(m_target, crcStampOfContent(m_content));
        if (!stamped.isEmpty() && stamped != m_target) {
            if (const int error = renameFile(pathOf(m_target), pathOf(stamped)))
                return fail(error, pathOf(m_target), QStringLiteral("re-stamping"), Left::NewContentOldStamp);
        }
    }
    if (const int error = syncFile(lock.fd()))
        return fail(error, m_directory, QStringLiteral("flushing the directory"), Left::NewContentUnflushed);
    return true;
}
} // namespace

namespace Store
{
bool replaceDurably(const DirectoryLock &lock, const QString &directory, const QString &domainName,
                    const QString &target, const struct stat *replaced, const QByteArray &content, bool restamp)
{
    DurableReplace replace(directory, domainName, target, replaced, content);
    return replace.writeTemporary() && replace.verify() && replace.install(lock, restamp);
}
} // namespace Store
