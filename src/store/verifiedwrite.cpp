#include "verifiedwrite_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "fileio_p.h"
#include "inifile_p.h"
#include "initext_p.h"
#include "scratcharea_p.h"
#include "searchcache_p.h"
#include "stampedfile_p.h"
#include "trustedpath_p.h"
#include "writestatus_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// Where the settings objects of the writes make their files, in the order
// tried: this process's private directory in memory, where their own
// flushes cost nothing, and in the temporary directory. When neither takes
// the copy, the copy is made beside the domain's file, on the one file
// system that the write needs anyway.
QStringList scratchPlaces()
{
    QStringList places;
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir())
        places.append(shm);
    const QString temp = QDir::tempPath();
    if (!places.contains(temp))
        places.append(temp);
    return places;
}

// Creates the file `path` (which must not exist) holding `content`; 0 or
// the error number.
int writeNewFile(int fd, const QByteArray &content)
{
    FileDescriptor file(fd);
    if (!file.isValid())
        return errno;
    if (const int error = writeAll(file.get(), content))
        return error;
    return file.reset();
}

// The settings object's last section, added to every copy's change: it
// writes the sections it adds after those the file held, in the order of
// their names, so a section named by a longer run of the last character
// there is than any section of the change starts with can only be the end
// of the file, whatever groups callers use. One U+FFFF does where no key
// is named so already and the copy ends with it; otherwise the run is
// made long enough. A file that ends with it is complete, as the settings
// object does not tell every failure of its own write; without it, the
// file is what the settings object writes for the change.
class EndMark
{
public:
    // The mark of one U+FFFF, which sorts after every other section name
    // but those that start with U+FFFF.
    EndMark() = default;
    explicit EndMark(const QStringList &groups)
    {
        int longest = 0;
        for (const QString &group : groups) {
            int run = 0;
            while (run < group.size() && group.at(run) == lastCharacter)
                ++run;
            longest = qMax(longest, run);
        }
        m_length = longest + 1;
    }

    QString key() const { return QString(m_length, lastCharacter) + QLatin1String("/end"); }

    // The content of a copy without the mark; nothing when it lacks it.
    std::optional<QByteArray> strippedFrom(QByteArray content) const
    {
        const QByteArray mark = text();
        if (!content.endsWith(mark))
            return std::nullopt;
        if (content.size() == mark.size())
            return QByteArray();
        if (content.at(content.size() - mark.size() - 1) != '\n')
            return std::nullopt;
        content.chop(mark.size() + 1); // and the empty line before it
        return content;
    }

private:
    static constexpr QChar lastCharacter = QChar(0xffff);

    QByteArray text() const { return '[' + QByteArray("%UFFFF").repeated(m_length) + "]\nend=1\n"; }

    int m_length = 1;
};

// A copy that a later write may hand to a settings object again: Qt keeps
// the entries it parsed or wrote per process and path, and takes them
// again, without a parse, for a file of the same size and time (to the
// millisecond). So the copy of a domain keeps its path from write to write,
// and when the domain's file still holds what the last write left, the
// copy is made again with the bytes and the time the settings object left
// it with. The entries it then works on are those it wrote, as they were
// set rather than as the file's text, which only the stamped domains'
// changes allow: they set and remove, and read no value.
struct ReusableCopy {
    QByteArray written; // the copy as the settings object wrote it
    EndMark mark;       // the end mark it wrote
    struct timespec time = {};
};

class ReusableCopies
{
public:
    // The stable path of the copy of the domain `key` in `place`; the
    // copy, if any, that it held last.
    QString copyPathOf(const QString &place, const QString &key, ReusableCopy &copy)
    {
        const QMutexLocker locker(&m_lock);
        int index = m_indexes.value(key, -1);
        if (index < 0)
            m_indexes.insert(key, index = m_next++);
        copy = m_copies.value(key);
        return Store::pathOf(place, QLatin1String("copy") + QString::number(index));
    }
    void keep(const QString &key, const ReusableCopy &copy)
    {
        const QMutexLocker locker(&m_lock);
        m_copies.insert(key, copy);
    }
    void forget(const QString &key)
    {
        const QMutexLocker locker(&m_lock);
        m_copies.remove(key);
    }
    // A settings object whose write failed keeps its unwritten changes and
    // would bring them to the next file of the same path: the domain's copy
    // takes a new path.
    void abandon(const QString &key)
    {
        const QMutexLocker locker(&m_lock);
        m_copies.remove(key);
        m_indexes.insert(key, m_next++);
    }

private:
    QMutex m_lock;
    int m_next = 0;
    QHash<QString, int> m_indexes;
    QHash<QString, ReusableCopy> m_copies;
};

ReusableCopies &reusableCopies()
{
    static ReusableCopies copies;
    return copies;
}

// A private directory that holds a copy, removed with it at the end of the
// write; the settings object leaves nothing else there once it is done.
class PrivateDirectory
{
public:
    explicit PrivateDirectory(const QByteArray &path)
        : m_path(path)
        , m_copy(path + "/domain.ini")
    {
    }
    ~PrivateDirectory()
    {
        ::unlink(m_copy.constData());
        if (::rmdir(m_path.constData()) != 0)
            QDir(QFile::decodeName(m_path)).removeRecursively();
    }
    PrivateDirectory(const PrivateDirectory &) = delete;
    PrivateDirectory &operator=(const PrivateDirectory &) = delete;

    const QByteArray &copy() const { return m_copy; }

private:
    const QByteArray m_path;
    const QByteArray m_copy;
};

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
    // How a change on a copy ended: done, refused by the place of the copy
    // (the next place may take it), or failed for good.
    enum class Copy { Done, Refused, Failed };
    using Change = std::function<void(QSettings &)>;

    QString pathOf(const QString &name) const { return Store::pathOf(m_directory, name); }
    // The name the new file takes, and its path, which failures name.
    QString targetName() const { return m_current.isEmpty() ? settingsFileName(m_domain.name) : m_current; }
    QString targetPath() const { return pathOf(targetName()); }
    bool fail(int error, const QString &path, const QString &action, Left left = Left::PreviousContent);
    bool fail(WriteStatus status, const QString &path, const QString &cause);
    bool failToLock(const DirectoryLock &lock);
    Copy failToCopy(int error);

    void findCurrentUnderLock(const DirectoryLock &lock);
    bool readCurrentBytes();
    bool composeContent(const Change &change);
    bool changeCopy(const QByteArray &content, const Change &change, bool &parsable);
    Copy changeInPlace(const QString &place, const QByteArray &content, const Change &change, bool &parsable);
    Copy changeReusable(const QString &place, const QByteArray &content, const Change &change, bool &parsable);
    Copy changeBeside(const QByteArray &content, const Change &change, bool &parsable);
    Copy changeFile(const QString &path, const QByteArray &content, const Change &change, bool &parsable);
    bool writeTemporary();
    bool verify();
    bool install(const DirectoryLock &lock);

    const Domain &m_domain;
    const QString m_directory;
    const bool m_restamp;
    QString m_current; // name of the domain's current file; empty: none
    struct stat m_currentState = {};
    QByteArray m_currentContent;
    QByteArray m_content;   // the new file
    QByteArray m_written;   // the copy as the settings object wrote it, with its end mark
    EndMark m_mark;
    const EndMark *m_reusedMark = nullptr; // the mark of the copy made again, if it was
    bool m_changed = true; // whether there is anything to write
    QString m_temporary;    // path of the new file beside the domain's file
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
    return fail(lock.error(), m_directory, QStringLiteral("opening the directory's lock"));
}

VerifiedWrite::Copy VerifiedWrite::failToCopy(int error)
{
    fail(error, targetPath(), QStringLiteral("writing"));
    return Copy::Failed;
}

bool VerifiedWrite::run(const std::function<void(QSettings &)> &change)
{
    const DirectoryLock lock(m_directory, DirectoryLock::Exclusive, writeLockTimeoutMs);
    if (!lock.holdsExclusive())
        return failToLock(lock);
    findCurrentUnderLock(lock);
    if (!readCurrentBytes() || !composeContent(change))
        return false;
    // A change that leaves nothing to write creates no file, as a settings
    // object would create none.
    if (m_changed || !m_current.isEmpty()) {
        if (!writeTemporary() || !verify() || !install(lock))
            return false;
    }
    recordWriteSuccess();
    return true;
}

// Finds the domain's current file and removes the files left by writers
// that were killed, through the descriptor of the exclusive lock this
// write holds (the read path would wait for a shared lock of its own).
// Under that lock no other writer is at work. Where the kernel's
// notifications followed the directory, they tell both; otherwise the
// directory is read once.
void VerifiedWrite::findCurrentUnderLock(const DirectoryLock &lock)
{
    const QByteArray prefix = QFile::encodeName(temporaryPrefixOf(m_domain.name));
    QList<QByteArray> leftovers;
    const auto collectLeftover = [&](const char *name, EntryType type) {
        if (type != EntryType::Other && qstrncmp(name, prefix.constData(), uint(prefix.size())) == 0)
            leftovers.append(name);
    };
    QString found;
    if (const auto followed = SearchCache::instance().currentUnderExclusiveLock(lock, m_domain.name)) {
        found = followed->name;
        for (const QString &hidden : followed->hidden)
            collectLeftover(QFile::encodeName(hidden).constData(), EntryType::RegularFile);
    } else if (m_domain.foundByPrefix) {
        // The file that the domain's settings objects read.
        found = firstMatchingFileName(lock.fd(), m_directory, m_domain.name, collectLeftover);
    } else {
        forEachEntry(lock.fd(), collectLeftover);
    }
    if (!m_domain.foundByPrefix)
        m_current = settingsFileName(m_domain.name);
    else if (!found.isEmpty())
        m_current = settingsFileName(applicationNameOf(found, m_domain.name));
    for (const QByteArray &name : qAsConst(leftovers))
        ::unlinkat(lock.fd(), name.constData(), 0);
}

// The current file's bytes as they are, unparsed, which the new content is
// made from, and its state, whose permissions and times the new file follows.
bool VerifiedWrite::readCurrentBytes()
{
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

// The new content, made by a settings object on a copy: the settings
// object flushes and renames files of its own and does not report every
// failure of that, so the settings directory sees only what this write
// does itself, with its errors.
bool VerifiedWrite::composeContent(const Change &change)
{
    bool parsable = true;
    const bool changed = changeCopy(m_currentContent, change, parsable);
    if (parsable)
        return changed;
    // Start again from the entries that can be read; keep the original.
    qWarning("%s holds a value that cannot be read; it is dropped, the file is kept as %s.unreadable",
             qPrintable(pathOf(m_current)), qPrintable(m_current));
    keepUnparsable(pathOf(m_current));
    if (changeCopy(parsableText(m_currentContent).text, change, parsable))
        return true;
    return parsable ? false
                    : fail(DataSaveControl::NotVerified, pathOf(m_current), QStringLiteral("the file cannot be parsed"));
}

// Makes the change on a copy of `content` in the first place that takes
// it; `parsable` tells whether the copy could be parsed at all.
bool VerifiedWrite::changeCopy(const QByteArray &content, const Change &change, bool &parsable)
{
    for (const QString &place : scratchPlaces()) {
        const QString area = privateScratchDirectory(place);
        if (area.isEmpty())
            continue;
        const Copy copy = changeInPlace(area, content, change, parsable);
        if (copy != Copy::Refused)
            return copy == Copy::Done;
    }
    return changeBeside(content, change, parsable) == Copy::Done;
}

// The copy in a directory of its own in `area`, the process's private
// directory of a place, which its settings object fills with files of its
// own.
VerifiedWrite::Copy VerifiedWrite::changeInPlace(const QString &place, const QByteArray &content, const Change &change,
                                                 bool &parsable)
{
    if (m_domain.stamped)
        return changeReusable(place, content, change, parsable);
    QByteArray directory = QFile::encodeName(place + QLatin1String("/write-XXXXXX"));
    if (!::mkdtemp(directory.data()))
        return Copy::Refused;
    const PrivateDirectory scratch(directory);
    const QByteArray &name = scratch.copy();
    if (writeNewFile(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600), content) != 0)
        return Copy::Refused;
    return changeFile(QFile::decodeName(name), content, change, parsable);
}

// The copy at the domain's stable path in `place`, made again as the last
// write left it where the domain's file still holds that write's content.
VerifiedWrite::Copy VerifiedWrite::changeReusable(const QString &place, const QByteArray &content, const Change &change,
                                                  bool &parsable)
{
    const QString key = m_directory + QLatin1Char('/') + m_domain.name + QLatin1Char('\n') + place;
    ReusableCopy last;
    const QByteArray directory = QFile::encodeName(reusableCopies().copyPathOf(place, key, last));
    reusableCopies().forget(key);
    if (!makePrivateDirectory(directory))
        return Copy::Refused;
    const PrivateDirectory scratch(directory);
    const QByteArray &name = scratch.copy();
    ::unlink(name.constData());
    // From here on, only a write done keeps the path.
    struct Abandon {
        const QString &key;
        bool done = false;
        ~Abandon()
        {
            if (!done)
                reusableCopies().abandon(key);
        }
    } abandon{key};
    const bool reused = !last.written.isEmpty() && last.mark.strippedFrom(last.written) == content;
    FileDescriptor file(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isValid() || writeAll(file.get(), reused ? last.written : content) != 0)
        return Copy::Refused;
    // Any other copy carries a time that no file the settings object wrote
    // has, so that it is parsed.
    const struct timespec times[2] = {{0, UTIME_OMIT}, reused ? last.time : timespec{1, 0}};
    if (::futimens(file.get(), times) != 0 || file.reset() != 0)
        return Copy::Refused;
    m_reusedMark = reused ? &last.mark : nullptr;
    const Copy copy = changeFile(QFile::decodeName(name), content, change, parsable);
    m_reusedMark = nullptr;
    struct stat state;
    abandon.done = copy == Copy::Done && m_changed && ::lstat(name.constData(), &state) == 0;
    if (abandon.done)
        reusableCopies().keep(key, {m_written, m_mark, state.st_mtim});
    return copy;
}

// The copy beside the domain's file under its hidden temporary prefix, so
// that a killed writer's copy, and the files of its settings object, are
// removed by the next write. Only a failure here is the write's.
VerifiedWrite::Copy VerifiedWrite::changeBeside(const QByteArray &content, const Change &change, bool &parsable)
{
    QString path;
    const int fd = createUnique(pathOf(temporaryPrefixOf(m_domain.name)), path, 0600);
    if (fd < 0)
        return failToCopy(errno);
    const struct Remove {
        const QString &path;
        ~Remove() { removeFile(path); }
    } remove{path};
    if (const int error = writeNewFile(fd, content))
        return failToCopy(error);
    const Copy copy = changeFile(path, content, change, parsable);
    if (copy != Copy::Refused)
        return copy;
    // The settings object tells no cause: a full file system is one, anything
    // else an I/O error.
    struct statvfs room;
    const bool full = ::statvfs(QFile::encodeName(m_directory).constData(), &room) == 0 && isFileSystemFull(room);
    return failToCopy(full ? ENOSPC : EIO);
}

// Makes the change by a settings object on the copy at `path`, which holds
// `content`, and reads back what it wrote.
VerifiedWrite::Copy VerifiedWrite::changeFile(const QString &path, const QByteArray &content, const Change &change,
                                              bool &parsable)
{
    QSettings settings(path, QSettings::IniFormat);
    // Writing parses every section, so a copy that cannot be parsed
    // fails here at the latest; which of the two failed is asked of the
    // copy's text only then.
    const bool parsed = parsedSafely([&] {
        change(settings);
        // A change that leaves an empty file empty writes nothing.
        m_changed = !content.isEmpty() || !settings.allKeys().isEmpty();
        if (!m_changed)
            return;
        while (!settings.group().isEmpty())
            settings.endGroup();
        // A copy made again as the last write left it ends with that
        // write's mark, which is none of the entries.
        if (m_reusedMark)
            settings.remove(m_reusedMark->key());
        m_mark = EndMark();
        if (settings.contains(m_mark.key()))
            m_mark = EndMark(settings.childGroups());
        settings.setValue(m_mark.key(), 1);
        settings.sync();
    });
    if (!parsed) {
        // A text that could not be tried is not taken as unparsable:
        // the write fails rather than drop values that may be good.
        Entries entries;
        parsable = parseText(content, entries) != TextParse::Unparsable;
        if (parsable)
            fail(DataSaveControl::NotVerified, targetPath(), QStringLiteral("the change could not be made"));
        return Copy::Failed;
    }
    parsable = true;
    if (!m_changed)
        return Copy::Done;
    std::optional<QByteArray> written;
    std::optional<QByteArray> complete;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (settings.status() == QSettings::AccessError)
            return Copy::Refused;
        written = readBytes(path);
        if (written)
            written = withQt5Values(*written, settings);
        complete = written ? m_mark.strippedFrom(*written) : std::nullopt;
        if (complete || attempt == 1 || !written)
            break;
        // A section of the change sorts after the short mark (as one whose
        // name starts with U+FFFF): the mark takes a name after all of them.
        if (!parsedSafely([&] {
                settings.remove(m_mark.key());
                m_mark = EndMark(settings.childGroups());
                settings.setValue(m_mark.key(), 1);
                settings.sync();
            }))
            return Copy::Refused;
    }
    if (!complete)
        return Copy::Refused;
    m_content = *complete;
    m_written = std::move(*written);
    return Copy::Done;
}

bool VerifiedWrite::writeTemporary()
{
    // A failure names the domain's file: the hidden name is the write's own.
    // The permissions of the file it replaces from the start, so that no
    // one the file keeps out opens the new one; a new file's as any new
    // settings file's.
    const mode_t mode = m_current.isEmpty() ? 0666 : m_currentState.st_mode & 07777;
    FileDescriptor file(createUnique(pathOf(temporaryPrefixOf(m_domain.name)), m_temporary, mode));
    if (!file.isValid()) {
        const int error = errno;
        m_temporary.clear();
        return fail(error, targetPath(), QStringLiteral("creating a file"));
    }
    // What the umask took away is given back: only ever more than the
    // file had while it was open to no one else.
    struct stat created;
    if (!m_current.isEmpty() && ::fstat(file.get(), &created) == 0 && (created.st_mode & 07777) != mode)
        ::fchmod(file.get(), mode);
    if (const int error = writeAll(file.get(), m_content))
        return fail(error, targetPath(), QStringLiteral("writing"));
    if (const int error = syncData(file.get()))
        return fail(error, targetPath(), QStringLiteral("flushing"));
    if (!m_current.isEmpty())
        ensureNewTime(file.get(), m_currentState);
    if (const int error = file.reset())
        return fail(error, targetPath(), QStringLiteral("writing"));
    return true;
}

// The new file read back from the disk holds the bytes the settings object
// wrote for the change, which are its entries in Qt's own form.
bool VerifiedWrite::verify()
{
    const std::optional<QByteArray> read = readBytes(m_temporary);
    if (!read || *read != m_content)
        return fail(DataSaveControl::NotVerified, m_temporary,
                    QStringLiteral("the file read back does not hold what was written"));
    return true;
}

bool VerifiedWrite::install(const DirectoryLock &lock)
{
    const QString target = targetName();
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

namespace Store
{
QString temporaryPrefixOf(const QString &name)
{
    return QLatin1Char('.') + name + latin1(".new-");
}

bool writeVerified(const Domain &domain, const QString &directory, bool restamp,
                   const std::function<void(QSettings &)> &change)
{
    if (domain.scope == Scope::Volatile) {
        const QString distrust = prepareTrustedDirectory(directory);
        if (!distrust.isEmpty()) {
            recordWriteFailure(DataSaveControl::PermissionDenied, directory, QStringLiteral("not used: ") + distrust);
            return false;
        }
    }
    return VerifiedWrite(domain, directory, restamp).run(change);
}
} // namespace Store
