#include "verifiedwrite_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "fileio_p.h"
#include "inifile_p.h"
#include "searchcache_p.h"
#include "stampedfile_p.h"
#include "writestatus_p.h"

#include <QFile>
#include <QSettings>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace Store;

constexpr QLatin1String temporaryInfix = latin1(".new-");

QString temporaryPrefixOf(const QString &name)
{
    return QLatin1Char('.') + name + temporaryInfix;
}

// A change that keeps its time would look unchanged to the settings
// objects of other processes (and of this one), which compare size and
// modification time (to the millisecond) before they read a file again.
void ensureNewTime(int fd, const struct stat &previous)
{
    struct stat written;
    if (::fstat(fd, &written) != 0 || written.st_size != previous.st_size
        || written.st_mtim.tv_sec != previous.st_mtim.tv_sec
        || written.st_mtim.tv_nsec / 1000000 != previous.st_mtim.tv_nsec / 1000000)
        return;
    struct timespec times[2] = {{0, UTIME_OMIT}, previous.st_mtim};
    ++times[1].tv_sec; // a whole second: some file systems keep no finer time
    ::futimens(fd, times);
}

// Keeps the file that could not be parsed beside it, under a name that no
// earlier copy has.
void keepUnparsable(const QString &path)
{
    const QByteArray from = QFile::encodeName(path);
    for (int copy = 0; copy < 1000; ++copy) {
        const QString aside = path + QLatin1String(".unreadable")
            + (copy == 0 ? QString() : QLatin1Char('.') + QString::number(copy));
        if (::link(from.constData(), QFile::encodeName(aside).constData()) == 0)
            return;
        if (errno != EEXIST) {
            if (!QFile::exists(aside))
                QFile::copy(path, aside);
            return;
        }
    }
}

// The errors that name why a settings object could not write a file.
bool isKnownCause(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
        return true;
    default:
        return false;
    }
}

class VerifiedWrite
{
public:
    VerifiedWrite(const Domain &domain, const QString &directory, bool restamp)
        : m_domain(domain)
        , m_directory(directory)
        , m_restamp(restamp)
    {
    }
    ~VerifiedWrite();

    VerifiedWrite(const VerifiedWrite &) = delete;
    VerifiedWrite &operator=(const VerifiedWrite &) = delete;

    bool run(const std::function<void(QSettings &)> &change);

private:
    QString pathOf(const QString &name) const { return m_directory + QLatin1Char('/') + name; }
    bool fail(int error, const QString &path, const QString &action);
    bool fail(WriteStatus status, const QString &path, const QString &cause);
    bool failToLock(const DirectoryLock &lock);

    bool readCurrent(const DirectoryLock &lock);
    bool writeTemporary(const QByteArray &content);
    bool applyChange(const std::function<void(QSettings &)> &change);
    bool changeTemporary(const std::function<void(QSettings &)> &change, bool &parsable);
    bool holdsExpected(const Entries &read) const;
    bool verify();
    bool install(const DirectoryLock &lock);

    const Domain &m_domain;
    const QString m_directory;
    const bool m_restamp;
    QString m_current; // name of the domain's current file; empty: none
    struct stat m_currentState = {};
    QByteArray m_currentContent;
    QString m_temporary; // path of the copy being written
    QString m_checked;   // path of the written copy under a name of its own
    QByteArray m_startContent; // what the copy held before the change
    Entries m_expected;
    QString m_stamp; // of the checked copy
    int m_syncError = 0;
};

VerifiedWrite::~VerifiedWrite()
{
    for (const QString &path : {m_temporary, m_checked}) {
        if (!path.isEmpty())
            removeFile(path);
    }
}

bool VerifiedWrite::fail(int error, const QString &path, const QString &action)
{
    recordSystemFailure(error, path, action);
    return false;
}

bool VerifiedWrite::fail(WriteStatus status, const QString &path, const QString &cause)
{
    recordWriteFailure(status, path, cause);
    return false;
}

bool VerifiedWrite::failToLock(const DirectoryLock &lock)
{
    if (lock.error() == ETIMEDOUT)
        return fail(DataSaveControl::LockTimedOut, m_directory,
                    QStringLiteral("another process held the directory lock for %1 ms").arg(writeLockTimeoutMs));
    if (lock.error() == ENOLCK)
        return fail(DataSaveControl::LockUnavailable, m_directory, QStringLiteral("the file system offers no lock"));
    return fail(lock.error(), m_directory, QStringLiteral("opening the directory"));
}

bool VerifiedWrite::run(const std::function<void(QSettings &)> &change)
{
    const DirectoryLock lock(m_directory, DirectoryLock::Exclusive, writeLockTimeoutMs);
    if (!lock.holdsExclusive())
        return failToLock(lock);
    if (!readCurrent(lock) || !writeTemporary(m_currentContent) || !applyChange(change) || !verify()
        || !install(lock))
        return false;
    recordWriteSuccess();
    return true;
}

// Finds the domain's current file and removes the copies left by writers
// that were killed, in one reading of the directory; under the exclusive
// lock no other writer of the directory is at work.
bool VerifiedWrite::readCurrent(const DirectoryLock &lock)
{
    const QByteArray prefix = QFile::encodeName(temporaryPrefixOf(m_domain.name));
    QList<QByteArray> leftovers;
    const auto collectLeftover = [&](const char *name, EntryType type) {
        if (type != EntryType::Other && qstrncmp(name, prefix.constData(), uint(prefix.size())) == 0)
            leftovers.append(name);
    };
    const QString plainName = m_domain.name + QLatin1String(".ini");
    if (m_domain.foundByPrefix) {
        m_current = firstMatchingFileName(lock.fd(), m_directory, m_domain.name, collectLeftover);
    } else {
        forEachEntry(lock.fd(), collectLeftover);
        m_current = plainName;
    }
    for (const QByteArray &name : qAsConst(leftovers))
        ::unlinkat(lock.fd(), name.constData(), 0);
    if (!fileState(pathOf(m_current), m_currentState)) {
        m_current.clear(); // none, or a link or another kind of file, which the rename replaces
        return true;
    }
    const std::optional<QByteArray> content = readBytes(pathOf(m_current));
    if (!content) {
        return fail(DataSaveControl::Unreadable, pathOf(m_current),
                    QStringLiteral("the file cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    m_currentContent = *content;
    return true;
}

bool VerifiedWrite::writeTemporary(const QByteArray &content)
{
    if (!m_temporary.isEmpty())
        removeFile(m_temporary);
    FileDescriptor file(createUnique(pathOf(temporaryPrefixOf(m_domain.name)), m_temporary));
    if (!file.isValid()) {
        const int error = errno;
        m_temporary.clear();
        return fail(error, m_directory, QStringLiteral("creating a file"));
    }
    // The settings object keeps these permissions (those of the file it replaces).
    if (!m_current.isEmpty())
        ::fchmod(file.get(), m_currentState.st_mode & 07777);
    m_startContent = content;
    if (const int error = writeAll(file.get(), content))
        return fail(error, m_temporary, QStringLiteral("writing"));
    if (const int error = file.reset())
        return fail(error, m_temporary, QStringLiteral("writing"));
    return true;
}

bool VerifiedWrite::applyChange(const std::function<void(QSettings &)> &change)
{
    bool parsable = true;
    const bool changed = changeTemporary(change, parsable);
    if (parsable)
        return changed;
    // Start again from the entries that can be read; keep the original.
    qWarning("%s holds a value that cannot be read; it is dropped, the file is kept as %s.unreadable",
             qPrintable(pathOf(m_current)), qPrintable(m_current));
    keepUnparsable(pathOf(m_current));
    if (!writeTemporary(parsableText(m_currentContent).text))
        return false;
    if (changeTemporary(change, parsable))
        return true;
    return parsable ? false : fail(DataSaveControl::NotVerified, pathOf(m_current), QStringLiteral("the file cannot be parsed"));
}

// Makes the change in the copy and writes it; `parsable` tells whether the
// copy could be parsed at all.
bool VerifiedWrite::changeTemporary(const std::function<void(QSettings &)> &change, bool &parsable)
{
    QSettings settings(m_temporary, QSettings::IniFormat);
    // Listing the entries parses every section, so a copy that cannot be
    // parsed fails here at the latest; which of the two failed is asked of
    // the copy's text only then.
    std::optional<Entries> expected;
    if (!parsedSafely([&] { change(settings); }) || !(expected = entriesOf(settings))) {
        parsable = entriesOfText(m_startContent).has_value();
        return parsable ? fail(DataSaveControl::NotVerified, m_temporary, QStringLiteral("the change could not be made"))
                        : false;
    }
    parsable = true;
    m_expected = *expected;
    errno = 0;
    settings.sync();
    // The status also reports syntax errors of the file read, which do not
    // keep it from being written: the read-back decides. The system's last
    // error names the cause of a write that failed.
    m_syncError = settings.status() == QSettings::AccessError ? errno : 0;
    return true;
}

// Whether the entries read back are those the write meant to leave. The
// entries before the change matter only where the two differ.
bool VerifiedWrite::holdsExpected(const Entries &read) const
{
    if (readAsWritten(m_expected, read))
        return true;
    const std::optional<Entries> before = entriesOfText(m_startContent);
    return before && sameEntries(*before, m_expected, read);
}

bool VerifiedWrite::verify()
{
    // A name that no settings object of this process has seen, so that the
    // read-back comes from the file, not from Qt's cache of it.
    m_checked = m_temporary + QLatin1String("-written");
    if (const int error = renameFile(m_temporary, m_checked)) {
        m_checked.clear();
        return fail(error, m_temporary, QStringLiteral("renaming"));
    }
    m_temporary.clear();
    const FileDescriptor file(::open(QFile::encodeName(m_checked).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isValid())
        return fail(errno, m_checked, QStringLiteral("opening the written file"));
    // The settings object flushed the file already, but does not report a
    // failure to do so.
    if (const int error = syncData(file.get()))
        return fail(error, m_checked, QStringLiteral("flushing"));
    if (!m_current.isEmpty())
        ensureNewTime(file.get(), m_currentState);
    QSettings readBack(m_checked, QSettings::IniFormat);
    const std::optional<Entries> entries = entriesOf(readBack);
    if (!entries || !holdsExpected(*entries)) {
        if (isKnownCause(m_syncError))
            return fail(m_syncError, m_checked, QStringLiteral("writing"));
        return fail(DataSaveControl::NotVerified, m_checked,
                    QStringLiteral("the file read back does not hold what was written"));
    }
    if (m_restamp) {
        const std::optional<QByteArray> bytes = readBytes(m_checked);
        if (!bytes)
            return fail(errno, m_checked, QStringLiteral("reading back"));
        m_stamp = crcStampOfContent(*bytes);
    }
    return true;
}

bool VerifiedWrite::install(const DirectoryLock &lock)
{
    const QString target = m_current.isEmpty() ? m_domain.name + QLatin1String(".ini") : m_current;
    if (const int error = renameFile(m_checked, pathOf(target)))
        return fail(error, pathOf(target), QStringLiteral("replacing the file"));
    m_checked.clear();
    if (m_restamp) {
        // Between the two renames the content is complete but its stamp old.
        const QString stamped = stampedName(target, m_stamp);
        if (!stamped.isEmpty() && stamped != target) {
            if (const int error = renameFile(pathOf(target), pathOf(stamped)))
                return fail(error, pathOf(target), QStringLiteral("re-stamping"));
        }
    }
    if (const int error = syncFile(lock.fd()))
        return fail(error, m_directory, QStringLiteral("flushing the directory"));
    return true;
}
} // namespace

bool Store::writeVerified(const Domain &domain, const QString &directory, bool restamp,
                          const std::function<void(QSettings &)> &change)
{
    return VerifiedWrite(domain, directory, restamp).run(change);
}
