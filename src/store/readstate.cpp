#include "readstate_p.h"

#include "directorylisting_p.h"
#include "fileio_p.h"
#include "inifile_p.h"
#include "iniparser_p.h"
#include "platformpaths_p.h"
#include "searchcache_p.h"
#include "stampedfile_p.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
using namespace Store;


// --- Time ---------------------------------------------------------------------

// The clock by which the kernel dates changes, asked of the kernel itself:
// a process may see another wall clock (one stepped since it read it).
qint64 kernelNowNs()
{
    struct timespec now;
    long call = SYS_clock_gettime;
#ifdef SYS_clock_gettime64
    if (sizeof(now.tv_sec) != sizeof(long))
        call = SYS_clock_gettime64; // a 32-bit system with a 64-bit time_t
#endif
    if (::syscall(call, CLOCK_REALTIME_COARSE, &now) != 0)
        return 0; // nothing is taken for settled
    return nanosecondsOf(now);
}

// A step of the wall clock moves it against the monotonic clock. After one,
// a change may carry the time of an earlier state again, so nothing parsed
// before it is taken on its identity alone. Returns the count of steps seen.
quint64 clockSteps()
{
    constexpr qint64 toleranceNs = 2000000; // two clock reads apart
    static std::atomic<qint64> lastOffset{0};
    static std::atomic<quint64> steps{0};
    struct timespec wall;
    struct timespec monotonic;
    ::clock_gettime(CLOCK_REALTIME, &wall);
    ::clock_gettime(CLOCK_MONOTONIC, &monotonic);
    const qint64 offset = nanosecondsOf(wall) - nanosecondsOf(monotonic);
    const qint64 last = lastOffset.exchange(offset);
    if (last != 0 && qAbs(offset - last) > toleranceNs)
        ++steps;
    return steps;
}

// Whether every later change of the file gets another change time than
// `state` has: its change time lies further back than the file system's
// tick and the kernel's (see SearchCache::settledWindowNs()).
bool isSettled(const struct stat &state, qint64 nowNs)
{
    return nowNs - nanosecondsOf(state.st_ctim) >= SearchCache::settledWindowNs(state);
}

// --- Parsing --------------------------------------------------------------------

// The file's entries; null where its text could not be parsed at all,
// which is then not taken as an empty file.
QSharedPointer<const ParsedFile> parse(const QByteArray &content, const QByteArray &path)
{
    auto parsed = QSharedPointer<ParsedFile>::create();
    parsed->content = content;
    parsed->complete = content.isEmpty() || content.endsWith('\n');
    const TextParse whole = parseIni(content, parsed->entries);
    if (whole == TextParse::Parsed)
        return parsed;
    if (whole == TextParse::NotRun)
        return nullptr;
    // Qt parses a whole section at a time: every other value is read from
    // the text without the lines it cannot parse.
    qWarning("%s holds a value that cannot be read; it is taken as not there", path.constData());
    const ParsableText parsable = parsableText(content);
    if (parseIni(parsable.text, parsed->entries) != TextParse::Parsed)
        return nullptr;
    parsed->unreadableKeys = parsable.droppedKeys;
    return parsed;
}

// --- The files of this process ---------------------------------------------------

// How many files the read state of this process holds at most.
constexpr int mostRememberedFiles = 64;

struct FileRead {
    enum State {
        Missing,
        Foreign, // not a regular file: a link is never followed
        Unreadable,
        Read,
    };
    State state = Missing;
    // The parsed copy of an earlier read stood: the file is unchanged since
    // that read, which came before this one was asked for.
    bool remembered = false;
    struct stat identity = {}; // of what was read
    QSharedPointer<const ParsedFile> parsed;
};

FileRead missingOrUnreadable(int error)
{
    FileRead read;
    read.state = isMissingError(error) ? FileRead::Missing : FileRead::Unreadable;
    return read;
}

// How many changes the kernel notified in the file's directory before a
// read, where it notifies them (see DirectoryIndex): with none since, a
// file read is unchanged whatever its times say.
struct DirectoryChanges {
    bool known = false;
    quint64 count = 0;
    bool operator==(const DirectoryChanges &other) const { return known && other.known && count == other.count; }
};

class FileCache
{
public:
    static FileCache &instance()
    {
        static FileCache cache;
        return cache;
    }

    FileRead load(const QByteArray &path, const DirectoryChanges &changes = DirectoryChanges());

private:
    struct CachedFile {
        struct stat identity;
        bool settled;
        quint64 clockSteps;
        DirectoryChanges changes;
        QSharedPointer<const ParsedFile> parsed;
    };

    FileRead readAfresh(const QByteArray &path, const QSharedPointer<const ParsedFile> &earlier);

    // A plain mutex, whose waits ThreadSanitizer follows (see SearchCache).
    std::mutex m_lock;
    QHash<QByteArray, CachedFile> m_files;
};

FileRead FileCache::load(const QByteArray &path, const DirectoryChanges &changes)
{
    struct stat state;
    // Not fileState(): that says false alike for a missing, an unreadable and a foreign file.
    if (::lstat(path.constData(), &state) != 0)
        return missingOrUnreadable(errno);
    FileRead read;
    read.identity = state;
    if (!S_ISREG(state.st_mode)) {
        read.state = FileRead::Foreign;
        return read;
    }
    const quint64 steps = clockSteps();
    QSharedPointer<const ParsedFile> earlier;
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        const auto known = m_files.constFind(path);
        if (known != m_files.cend()) {
            const bool unchanged = (known->settled && known->clockSteps == steps) || known->changes == changes;
            if (unchanged && SearchCache::sameFile(known->identity, state)) {
                read.state = FileRead::Read;
                read.remembered = true;
                read.parsed = known->parsed;
                return read;
            }
            earlier = known->parsed;
        }
    }
    read = readAfresh(path, earlier);
    if (read.state != FileRead::Read)
        return read;
    const CachedFile remembered{read.identity, isSettled(read.identity, kernelNowNs()), steps, changes, read.parsed};
    const std::lock_guard<std::mutex> locker(m_lock);
    if (m_files.size() >= mostRememberedFiles && !m_files.contains(path))
        m_files.erase(m_files.begin());
    m_files.insert(path, remembered);
    return read;
}

// The bytes of the file, with the identity they had while read; parsed
// again only where they differ from what was parsed before.
FileRead FileCache::readAfresh(const QByteArray &path, const QSharedPointer<const ParsedFile> &earlier)
{
    FileRead read;
    QByteArray content;
    for (int attempt = 0;; ++attempt) {
        const FileDescriptor file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!file.isValid()) {
            const int error = errno;
            if (error == ELOOP) {
                read.state = FileRead::Foreign;
                return read;
            }
            if (!isMissingError(error))
                logReadFail();
            return missingOrUnreadable(error);
        }
        struct stat before;
        struct stat after;
        content.clear();
        if (::fstat(file.get(), &before) != 0 || !readToEnd(file.get(), content) || ::fstat(file.get(), &after) != 0) {
            logReadFail();
            return missingOrUnreadable(EIO);
        }
        read.identity = after;
        // Changed in place while read: read again, or take the last state.
        if (SearchCache::sameFile(before, after) || attempt == 2)
            break;
    }
    read.parsed = earlier && earlier->content == content ? earlier : parse(content, path);
    if (!read.parsed) {
        logReadFail();
        return missingOrUnreadable(EIO);
    }
    read.state = FileRead::Read;
    return read;
}

// --- Files that are not there ------------------------------------------------------

// The fallback files are missing almost always, and a walk to a missing
// name is not cached on every file system (tmpfs allocates and drops a
// directory entry each time). So a missing file is confirmed through a
// descriptor of its directory: while the directory's state is the one
// taken before the file was found missing, and that state lay a tick in
// the past then, no entry was added since (a creation dates the directory
// anew; a removal or rename of the directory itself changes its change
// time).
class MissingFiles
{
public:
    static MissingFiles &instance()
    {
        static MissingFiles missing;
        return missing;
    }

    ~MissingFiles()
    {
        for (const Known &known : qAsConst(m_known))
            ::close(known.dirFd);
    }

    bool isStillMissing(const QByteArray &path)
    {
        const quint64 steps = clockSteps();
        const std::lock_guard<std::mutex> locker(m_lock);
        const auto known = m_known.constFind(path);
        struct stat now;
        return known != m_known.cend() && known->clockSteps == steps && ::fstat(known->dirFd, &now) == 0
            && sameState(now, known->directory);
    }

    // Loads the file; one found missing is remembered, with the state its
    // directory had before.
    FileRead load(const QByteArray &path)
    {
        const int slash = path.lastIndexOf('/');
        const int dirFd = slash > 0 ? openEncodedDirectory(path.left(slash)) : -1;
        struct stat directory;
        const bool stated = dirFd >= 0 && ::fstat(dirFd, &directory) == 0;
        const quint64 steps = clockSteps();
        FileRead read = FileCache::instance().load(path);
        if (read.state != FileRead::Missing || !stated || !isSettledDirectory(directory)) {
            if (dirFd >= 0)
                ::close(dirFd);
            return read;
        }
        const std::lock_guard<std::mutex> locker(m_lock);
        const auto known = m_known.find(path);
        if (known != m_known.end()) {
            ::close(known->dirFd);
            m_known.erase(known);
        }
        if (m_known.size() >= mostRememberedFiles) {
            ::close(m_known.begin()->dirFd);
            m_known.erase(m_known.begin());
        }
        m_known.insert(path, Known{dirFd, directory, steps});
        return read;
    }

private:
    struct Known {
        int dirFd;
        struct stat directory;
        quint64 clockSteps;
    };

    static bool sameState(const struct stat &a, const struct stat &b)
    {
        return SearchCache::sameDirectory(a, b) && sameTime(a.st_ctim, b.st_ctim) && a.st_nlink == b.st_nlink;
    }

    static bool isSettledDirectory(const struct stat &state)
    {
        const qint64 now = kernelNowNs();
        return isSettled(state, now) && now - nanosecondsOf(state.st_mtim) >= SearchCache::settledWindowNs(state);
    }

    std::mutex m_lock;
    QHash<QByteArray, Known> m_known;
};

// --- Where files are --------------------------------------------------------------

FileRead loadFile(const QString &path, const DirectoryChanges &changes = DirectoryChanges())
{
    return FileCache::instance().load(QFile::encodeName(path), changes);
}

// The files a settings object of `scope` on `applicationName` falls back
// on, in the order it consults them: the organisation's file of its scope,
// and for the user scope the application's and the organisation's files
// of the system scope. Under the roots DataSaveControl::initQSettingPath()
// gives settings objects, which are those of the store's own directories.
QStringList fallbackPaths(Scope scope, const QString &applicationName)
{
    const QString organisationFile = settingsFileName(PlatformPaths::organisation);
    const QString systemOrganisation = pathOf(PlatformPaths::volatileRoot(), organisationFile);
    if (scope == Scope::Volatile)
        return {systemOrganisation};
    return {pathOf(PlatformPaths::persistentRoot(), organisationFile),
            pathOf(PlatformPaths::volatileDirectory(), settingsFileName(applicationName)), systemOrganisation};
}

// QSettings' form of a key: no leading, trailing or repeated slashes.
QString normalizedKey(const QString &key)
{
    if (!key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) && !key.contains(QLatin1String("//")))
        return key;
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The prefix that beginGroup(group) puts before every key.
QString groupPrefix(const QString &group)
{
    const QString normalized = normalizedKey(group);
    return normalized.isEmpty() ? normalized : normalized + QLatin1Char('/');
}

const ParsedFile &emptyFile()
{
    static const ParsedFile empty;
    return empty;
}
} // namespace

// --- Reading ----------------------------------------------------------------------

namespace Store
{
namespace
{
enum class Lookup {
    ByPrefix, // the first "<name>*.ini" of the directory
    // The same, never taken from what the process remembers of the
    // directory: it may show a re-stamping write between its two renames.
    ByPrefixFresh,
    ByName, // "<name>.ini"
};
} // namespace

// The read of one domain file or one named file, and the bounded waits
// around the search of a file found by prefix.
class SnapshotReader
{
public:
    // `ownFile`: read the file the search found, rather than the one a
    // settings object of its application name opens.
    SnapshotReader(const QString &directory, const QString &name, bool ownFile)
        : m_directory(directory)
        , m_name(name)
        , m_ownFile(ownFile)
    {
    }

    // The file found as `lookup` says.
    SettingsSnapshot read(Lookup lookup, int lockTimeoutMs);
    static void addFallbacks(SettingsSnapshot &snapshot, Scope scope, const QString &applicationName);

private:
    struct Found {
        QString name;
        FileRead read;
    };

    QString readName(const QString &found) const;
    FileRead loadFound(const QString &found, const DirectoryChanges &changes = DirectoryChanges()) const;
    bool isStill(const QString &found, const struct stat &state, const FileRead &read) const;
    std::optional<Found> readSettled() const;
    std::optional<Found> readLocked(int timeoutMs) const;
    std::optional<Found> readUnlocked(bool acceptChanged) const;
    SettingsSnapshot snapshotOf(const Found &found) const;
    SettingsSnapshot byName();
    SettingsSnapshot byPrefix(int lockTimeoutMs, bool remembered);

    const QString m_directory;
    const QString m_name;
    const bool m_ownFile;
};

// The file read for a found name: the found file itself, or "<application
// name>.ini", which differs where the name holds another "." or its suffix
// is not in lower case.
QString SnapshotReader::readName(const QString &found) const
{
    return m_ownFile ? found : settingsFileName(applicationNameOf(found, m_name));
}

FileRead SnapshotReader::loadFound(const QString &found, const DirectoryChanges &changes) const
{
    return found.isEmpty() ? FileRead() : loadFile(pathOf(m_directory, readName(found)), changes);
}

// Whether the found file is still `state` after `read`.
bool SnapshotReader::isStill(const QString &found, const struct stat &state, const FileRead &read) const
{
    if (readName(found) == found)
        return read.state == FileRead::Read && SearchCache::sameFile(read.identity, state);
    struct stat now;
    return fileState(pathOf(m_directory, found), now) && SearchCache::sameFile(now, state);
}

std::optional<SnapshotReader::Found> SnapshotReader::readSettled() const
{
    SearchCache &cache = SearchCache::instance();
    const auto remembered = cache.settledFile(m_directory, m_name);
    if (!remembered)
        return std::nullopt;
    const DirectoryChanges changes{remembered->notified, remembered->answer.directoryChanges};
    Found found{remembered->name, loadFound(remembered->name, changes)};
    if (!remembered->notified)
        return isStill(found.name, remembered->file, found.read) ? std::optional<Found>(found) : std::nullopt;
    // The name was current when asked: the read stands if no change of a
    // matching name came between, and the file is on the directory's file
    // system (none mounted over it).
    if (!found.name.isEmpty()) {
        struct stat state = found.read.identity;
        const bool present = readName(found.name) == found.name
            ? found.read.state == FileRead::Read
            : fileState(pathOf(m_directory, found.name), state);
        if (!present || state.st_dev != remembered->answer.device)
            return std::nullopt;
    }
    // A copy that stood by the notifications is the file as it was when the
    // name was asked: that state was current then.
    if (!found.read.remembered && !cache.unchangedSince(m_directory, m_name, *remembered))
        return std::nullopt;
    return found;
}

// Under the shared lock no writer of the store is at work (or there is no
// directory to lock).
std::optional<SnapshotReader::Found> SnapshotReader::readLocked(int timeoutMs) const
{
    const DirectoryLock lock(m_directory, DirectoryLock::Shared, timeoutMs);
    if (!lock.isLocked() && lock.fd() >= 0)
        return std::nullopt;
    const QString name = SearchCache::instance().currentFileName(lock, m_name);
    return Found{name, loadFound(name)};
}

// Without the lock: every write replaces whole files, so a read that saw
// neither the directory nor the file change stands.
std::optional<SnapshotReader::Found> SnapshotReader::readUnlocked(bool acceptChanged) const
{
    const QByteArray directory = QFile::encodeName(m_directory);
    struct stat before;
    if (::stat(directory.constData(), &before) != 0)
        return Found(); // no directory, nothing to read
    Found found{firstMatchingFileName(m_directory, m_name), FileRead()};
    struct stat file;
    if (!found.name.isEmpty() && !fileState(pathOf(m_directory, found.name), file))
        found.name.clear();
    found.read = loadFound(found.name);
    struct stat after;
    const bool unchanged = ::stat(directory.constData(), &after) == 0 && SearchCache::sameDirectory(before, after)
        && (found.name.isEmpty() || isStill(found.name, file, found.read));
    if (!unchanged && !acceptChanged)
        return std::nullopt;
    return found;
}

SettingsSnapshot SnapshotReader::snapshotOf(const Found &found) const
{
    SettingsSnapshot snapshot;
    snapshot.m_fileName = found.name;
    switch (found.read.state) {
    case FileRead::Read:
        snapshot.m_files.append(found.read.parsed);
        break;
    case FileRead::Unreadable:
        snapshot.m_readable = false;
        snapshot.m_files.append(nullptr);
        break;
    case FileRead::Missing:
        snapshot.m_files.append(nullptr);
        break;
    case FileRead::Foreign:
        snapshot.m_readable = false; // reads as empty, fallbacks included
        break;
    }
    return snapshot;
}

SettingsSnapshot SnapshotReader::read(Lookup lookup, int lockTimeoutMs)
{
    if (lookup == Lookup::ByName)
        return byName();
    return byPrefix(lockTimeoutMs, lookup == Lookup::ByPrefix);
}

SettingsSnapshot SnapshotReader::byName()
{
    const QString name = settingsFileName(m_name);
    const FileRead read = loadFile(pathOf(m_directory, name));
    return snapshotOf({read.state == FileRead::Missing ? QString() : name, read});
}

SettingsSnapshot SnapshotReader::byPrefix(int lockTimeoutMs, bool remembered)
{
    // A change notified while the file was read is taken again from the
    // notifications, rather than waiting for the writer's lock: a re-stamping
    // write renames twice in a row.
    constexpr int notifiedAttempts = 3;
    for (int attempt = 0; remembered && attempt < notifiedAttempts; ++attempt) {
        if (auto found = readSettled())
            return snapshotOf(*found);
        if (!SearchCache::instance().isIndexed(m_directory, m_name))
            break;
    }
    if (auto found = readLocked(lockTimeoutMs))
        return snapshotOf(*found);
    // A writer holds the lock (or the file system has none).
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (auto found = readUnlocked(false))
            return snapshotOf(*found);
    }
    // The directory keeps changing under the read: wait for the lock as long
    // as a write would, so that no half-done change is taken for the state.
    if (auto found = readLocked(writeLockTimeoutMs))
        return snapshotOf(*found);
    return snapshotOf(*readUnlocked(true));
}

void SnapshotReader::addFallbacks(SettingsSnapshot &snapshot, Scope scope, const QString &applicationName)
{
    if (snapshot.m_files.isEmpty())
        return; // a link in the file's place: nothing is read
    MissingFiles &missing = MissingFiles::instance();
    const QStringList paths = fallbackPaths(scope, applicationName);
    for (const QString &path : paths) {
        const QByteArray encoded = QFile::encodeName(path);
        if (missing.isStillMissing(encoded))
            continue;
        const FileRead read = missing.load(encoded);
        if (read.state == FileRead::Read)
            snapshot.m_files.append(read.parsed);
    }
}

namespace
{
// How the file of `domain` is found.
Lookup lookupOf(const Domain &domain)
{
    return domain.foundByPrefix ? Lookup::ByPrefix : Lookup::ByName;
}

// The file of `name` in `directory` alone, without fallbacks, found as
// `lookup` says.
SettingsSnapshot readFileOf(const QString &directory, const QString &name, Lookup lookup,
                            int lockTimeoutMs = readLockTimeoutMs)
{
    return SnapshotReader(directory, name, true).read(lookup, lockTimeoutMs);
}
} // namespace

SettingsSnapshot readDomain(const Domain &domain)
{
    SnapshotReader reader(directoryOf(domain), domain.name, false);
    SettingsSnapshot snapshot = reader.read(lookupOf(domain), readLockTimeoutMs);
    SnapshotReader::addFallbacks(snapshot, domain.scope, applicationNameOf(snapshot.fileName(), domain.name));
    return snapshot;
}

SettingsSnapshot readCurrentFile(const QString &directory, const Domain &domain)
{
    return readFileOf(directory, domain.name, lookupOf(domain));
}

namespace
{
bool stampHolds(const SettingsSnapshot &current)
{
    return !current.fileName().isEmpty() && current.isReadable()
        && stampMatchesContent(current.fileName(), current.file().content);
}
} // namespace

bool currentStampHolds(const QString &directory, const QString &name)
{
    const SettingsSnapshot current = readFileOf(directory, name, Lookup::ByPrefix, checkLockTimeoutMs);
    if (stampHolds(current) || current.fileName().isEmpty() || !current.isReadable())
        return stampHolds(current);
    // A read without the lock may fall between the two renames of a
    // re-stamping write; the lock's read settles it.
    return stampHolds(readFileOf(directory, name, Lookup::ByPrefixFresh, checkLockTimeoutMs));
}

// --- Look-ups ---------------------------------------------------------------------

const ParsedFile &SettingsSnapshot::file() const
{
    return m_files.isEmpty() || !m_files.first() ? emptyFile() : *m_files.first();
}

QVariant SettingsSnapshot::value(const QString &group, const QString &key, const QVariant &defaultValue) const
{
    if (key.isEmpty())
        return QVariant(); // as QSettings::value() answers an empty key
    const QString path = groupPrefix(group) + normalizedKey(key);
    for (const auto &file : m_files) {
        if (!file)
            continue;
        const auto entry = file->entries.constFind(path);
        if (entry != file->entries.cend())
            return *entry;
    }
    return defaultValue;
}

QHash<QString, QVariant> SettingsSnapshot::values(const QString &group, const QStringList &keys) const
{
    QHash<QString, QVariant> result;
    for (const QString &key : keys)
        result.insert(key, value(group, key));
    return result;
}

namespace
{
// Calls `visit` with the rest of every key below `prefix` of the files, the
// first file's value where several hold it.
template <typename Visit>
void forEachBelow(const QVector<QSharedPointer<const ParsedFile>> &files, const QString &prefix, Visit visit)
{
    Entries merged;
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        if (!*file)
            continue;
        const Entries &entries = (*file)->entries;
        for (auto entry = entries.lowerBound(prefix); entry != entries.cend() && entry.key().startsWith(prefix);
             ++entry)
            merged.insert(entry.key().mid(prefix.size()), entry.value());
    }
    for (auto entry = merged.cbegin(); entry != merged.cend(); ++entry)
        visit(entry.key(), entry.value());
}
} // namespace

RecordSet SettingsSnapshot::records(const QString &group) const
{
    RecordSet result;
    forEachBelow(m_files, groupPrefix(group), [&](const QString &rest, const QVariant &value) {
        const KeyPath split = splitKeyPath(rest);
        if (!split.group.isEmpty())
            result[split.group].insert(split.key, value);
    });
    return result;
}

QStringList SettingsSnapshot::childGroups() const
{
    QStringList groups;
    forEachBelow(m_files, QString(), [&](const QString &rest, const QVariant &) {
        const QString group = splitKeyPath(rest).group;
        if (!group.isEmpty())
            groups.append(group);
    });
    // In QSettings' order, which sorts the names, not the keys.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

QStringList SettingsSnapshot::childKeys(const QString &group) const
{
    QStringList keys;
    forEachBelow(m_files, groupPrefix(group), [&](const QString &rest, const QVariant &) {
        if (!rest.contains(QLatin1Char('/')))
            keys.append(rest);
    });
    return keys;
}

QList<QByteArray> SettingsSnapshot::unreadableKeys() const
{
    return file().unreadableKeys;
}
} // namespace Store
