#include "verifiedwrite_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "fileio_p.h"
#include "inifile_p.h"
#include "searchcache_p.h"
#include "stampedfile_p.h"
#include "writestatus_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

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

qint64 millisecondsOf(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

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

// Where the settings objects of the writes make their files: a private
// directory in memory when the system has one, so that their own flushes
// cost nothing.
QString scratchDirectory()
{
    static const QString directory = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    }();
    return directory;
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
    bool fail(int error, const QString &path, const QString &action, Left left = Left::PreviousContent);
    bool fail(WriteStatus status, const QString &path, const QString &cause);
    bool failToLock(const DirectoryLock &lock);

    bool readCurrent(const DirectoryLock &lock);
    bool composeContent(const std::function<void(QSettings &)> &change);
    bool changeInScratch(const QByteArray &content, const std::function<void(QSettings &)> &change, bool &parsable);
    bool writeTemporary();
    bool holdsExpected(const Entries &read) const;
    bool verify();
    bool install(const DirectoryLock &lock);

    const Domain &m_domain;
    const QString m_directory;
    const bool m_restamp;
    QString m_current; // name of the domain's current file; empty: none
    struct stat m_currentState = {};
    QByteArray m_currentContent;
    QByteArray m_startContent; // what the copy held before the change
    Entries m_expected;        // the entries the change means to leave
    QByteArray m_content; // the new file
    QString m_temporary;  // path of the new file beside the domain's file
};

VerifiedWrite::~VerifiedWrite()
{
    if (!m_temporary.isEmpty())
        removeFile(m_temporary);
}

bool VerifiedWrite::fail(int error, const QString &path, const QString &action, Left left)
{
    recordSystemFailure(error, path, action, left);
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
    if (!readCurrent(lock) || !composeContent(change) || !writeTemporary() || !verify() || !install(lock))
        return false;
    recordWriteSuccess();
    return true;
}

// Finds the domain's current file and removes the files left by writers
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
    if (m_domain.foundByPrefix) {
        // The file that the domain's settings objects read.
        const QString found = firstMatchingFileName(lock.fd(), m_directory, m_domain.name, collectLeftover);
        if (!found.isEmpty())
            m_current = applicationNameOf(found, m_domain.name) + QLatin1String(".ini");
    } else {
        forEachEntry(lock.fd(), collectLeftover);
        m_current = m_domain.name + QLatin1String(".ini");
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

// The new content, made by a settings object on a copy in a private
// scratch directory: the settings object flushes and renames files of its
// own and does not report every failure of that, so the settings directory
// sees only what this write does itself, with its errors.
bool VerifiedWrite::composeContent(const std::function<void(QSettings &)> &change)
{
    bool parsable = true;
    const bool changed = changeInScratch(m_currentContent, change, parsable);
    if (parsable)
        return changed;
    // Start again from the entries that can be read; keep the original.
    qWarning("%s holds a value that cannot be read; it is dropped, the file is kept as %s.unreadable",
             qPrintable(pathOf(m_current)), qPrintable(m_current));
    keepUnparsable(pathOf(m_current));
    if (changeInScratch(parsableText(m_currentContent).text, change, parsable))
        return true;
    return parsable ? false
                    : fail(DataSaveControl::NotVerified, pathOf(m_current), QStringLiteral("the file cannot be parsed"));
}

// Makes the change on a copy of `content`; `parsable` tells whether the
// copy could be parsed at all.
bool VerifiedWrite::changeInScratch(const QByteArray &content, const std::function<void(QSettings &)> &change,
                                    bool &parsable)
{
    const QTemporaryDir scratch(scratchTemplate(scratchDirectory()));
    const QString path = scratch.filePath(QStringLiteral("domain.ini"));
    QFile copy(path);
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.flush())
        return fail(DataSaveControl::IoError, scratch.path(), QStringLiteral("no scratch file could be written"));
    copy.close();
    m_startContent = content;
    {
        QSettings settings(path, QSettings::IniFormat);
        // Listing the entries parses every section, so a copy that cannot be
        // parsed fails here at the latest; which of the two failed is asked
        // of the copy's text only then.
        std::optional<Entries> expected;
        if (!parsedSafely([&] { change(settings); }) || !(expected = entriesOf(settings))) {
            parsable = entriesOfText(content).has_value();
            return parsable ? fail(DataSaveControl::NotVerified, pathOf(m_domain.name),
                                   QStringLiteral("the change could not be made"))
                            : false;
        }
        parsable = true;
        m_expected = *expected;
        settings.sync();
        if (settings.status() == QSettings::AccessError)
            return fail(DataSaveControl::IoError, scratch.path(), QStringLiteral("no scratch file could be written"));
    }
    if (!copy.open(QIODevice::ReadOnly))
        return fail(DataSaveControl::IoError, scratch.path(), QStringLiteral("no scratch file could be read"));
    m_content = copy.readAll();
    return true;
}

bool VerifiedWrite::writeTemporary()
{
    FileDescriptor file(createUnique(pathOf(temporaryPrefixOf(m_domain.name)), m_temporary));
    if (!file.isValid()) {
        const int error = errno;
        m_temporary.clear();
        return fail(error, m_directory, QStringLiteral("creating a file"));
    }
    // The permissions of the file it replaces.
    if (!m_current.isEmpty())
        ::fchmod(file.get(), m_currentState.st_mode & 07777);
    if (const int error = writeAll(file.get(), m_content))
        return fail(error, m_temporary, QStringLiteral("writing"));
    if (const int error = syncData(file.get()))
        return fail(error, m_temporary, QStringLiteral("flushing"));
    if (!m_current.isEmpty())
        ensureNewTime(file.get(), m_currentState);
    if (const int error = file.reset())
        return fail(error, m_temporary, QStringLiteral("writing"));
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

// The new file read back from the disk: no settings object of this
// process has seen its name, so the read comes from the file.
bool VerifiedWrite::verify()
{
    QSettings readBack(m_temporary, QSettings::IniFormat);
    const std::optional<Entries> entries = entriesOf(readBack);
    if (!entries || !holdsExpected(*entries))
        return fail(DataSaveControl::NotVerified, m_temporary,
                    QStringLiteral("the file read back does not hold what was written"));
    return true;
}

bool VerifiedWrite::install(const DirectoryLock &lock)
{
    const QString target = m_current.isEmpty() ? m_domain.name + QLatin1String(".ini") : m_current;
    if (const int error = renameFile(m_temporary, pathOf(target)))
        return fail(error, pathOf(target), QStringLiteral("replacing the file"));
    m_temporary.clear();
    if (m_restamp) {
        // Between the two renames the content is complete but its stamp old.
        const QString stamped = stampedName(target, crcStampOfContent(m_content));
        if (!stamped.isEmpty() && stamped != target) {
            if (const int error = renameFile(pathOf(target), pathOf(stamped)))
                return fail(error, pathOf(target), QStringLiteral("re-stamping"), Left::NewContentOldStamp);
        }
    }
    if (const int error = syncFile(lock.fd()))
        return fail(error, m_directory, QStringLiteral("flushing the directory"), Left::NewContentUnflushed);
    return true;
}
} // namespace

bool Store::writeVerified(const Domain &domain, const QString &directory, bool restamp,
                          const std::function<void(QSettings &)> &change)
{
    return VerifiedWrite(domain, directory, restamp).run(change);
}
