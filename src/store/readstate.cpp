#include "readstate_p.h"

#include "directorylisting_p.h"
#include "fileio_p.h"
#include "inifile_p.h"
#include "iniparser_p.h"
#include "logging_p.h"
#include "platformpaths_p.h"
#include "readcache_p.h"
#include "searchcache_p.h"
#include "stampedfile_p.h"
#include "trustedpath_p.h"

#include <QFile>

#include <algorithm>
#include <optional>

#include <sys/stat.h>

using namespace Store;

// --- Parsing --------------------------------------------------------------------

QSharedPointer<const ParsedFile> Store::parseSettingsFile(const QByteArray &content, const QByteArray &path)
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
    qCWarning(lcStore, "%s holds a value that cannot be read; it is taken as not there", path.constData());
    const ParsableText parsable = parsableText(content);
    if (parseIni(parsable.text, parsed->entries) != TextParse::Parsed)
        return nullptr;
    parsed->unreadableKeys = parsable.droppedKeys;
    return parsed;
}

namespace
{
// --- Where files are --------------------------------------------------------------

FileRead loadFile(const QString &path, const DirectoryChanges &changes = DirectoryChanges())
{
    return ReadCache::instance().load(QFile::encodeName(path), changes);
}

// The files a settings object of `scope` on `applicationName` falls back
// on, in the order it consults them: the organisation's file of its scope,
// and for the user scope the application's and the organisation's files
// of the system scope. Under the roots DataSaveControl::initQSettingPath()
// gives settings objects, which are those of the store's own directories.
// Encoded, and made again only when the name or a root changed: every read
// asks for them.
const QVector<QByteArray> &fallbackPaths(Scope scope, const QString &applicationName)
{
    struct Made {
        Scope scope;
        QString applicationName;
        QString persistentRoot;
        QString volatileRoot;
        QVector<QByteArray> paths;
    };
    thread_local Made made{Scope::Volatile, QString(), QString(), QString(), {}};
    const QString persistentRoot = PlatformPaths::persistentRoot();
    const QString volatileRoot = PlatformPaths::volatileRoot();
    if (!made.paths.isEmpty() && made.scope == scope && made.applicationName == applicationName
        && made.persistentRoot == persistentRoot && made.volatileRoot == volatileRoot)
        return made.paths;
    const QString organisationFile = settingsFileName(PlatformPaths::organisation);
    const QByteArray systemOrganisation = QFile::encodeName(pathOf(volatileRoot, organisationFile));
    made = {scope, applicationName, persistentRoot, volatileRoot, {}};
    if (scope != Scope::Volatile) {
        made.paths << QFile::encodeName(pathOf(persistentRoot, organisationFile))
                   << QFile::encodeName(pathOf(PlatformPaths::volatileDirectory(), settingsFileName(applicationName)));
    }
    made.paths << systemOrganisation;
    return made.paths;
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
    if (readName(found) == found && read.state != FileRead::Unreadable)
        return read.state == FileRead::Read && FileIdentity::sameFile(read.identity, state);
    struct stat now;
    return fileState(pathOf(m_directory, found), now) && FileIdentity::sameFile(now, state);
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
        const bool present = readName(found.name) == found.name ? found.read.state == FileRead::Read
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
    const bool unchanged = ::stat(directory.constData(), &after) == 0 && FileIdentity::sameDirectory(before, after)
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
    FileIdentity::noteClockSettings();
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
    for (const QByteArray &path : fallbackPaths(scope, applicationName)) {
        const FileRead read = ReadCache::instance().loadFallback(path);
        if (read.state == FileRead::Read && isTrustedFallback(QFile::decodeName(path), read.identity))
            snapshot.m_files.append(read.parsed);
    }
}

namespace
{
// How the file of `domain` is found.
Lookup lookupOf(const Domain &domain)
{
    return domain.stamped ? Lookup::ByPrefix : Lookup::ByName;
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
    if (domain.scope == Scope::Volatile && !isUsableDirectory(directoryOf(domain)))
        return SettingsSnapshot(); // reads as absent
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
