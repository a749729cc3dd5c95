#include "datasavecontrol.h"

#include "platformpaths_p.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageLogger>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <ctime>

#include <dirent.h>
#include <sys/syscall.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// The checksum of the stamps. The process that loads the library supplies it.
unsigned int crc32(const unsigned char *data, unsigned int length);

namespace
{
// The store lock: serialises the general-settings accessors of one process.
QMutex storeLock;

// A constant QLatin1String of a literal. Its constructor from a pointer
// measures the text with strlen(), which not every compiler evaluates at
// compile time.
template <int N>
constexpr QLatin1String latin1(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

constexpr QLatin1String organisation = latin1("Korvane");
constexpr QLatin1String iniSuffix = latin1(".ini");
constexpr QLatin1String setupMenuName = latin1("SETUPMENU");
constexpr QLatin1String dvrInfoName = latin1("DVRINFO");
constexpr QLatin1String pluginsInfoName = latin1("PluginsInfo");
constexpr QLatin1String bleTpmsInfoName = latin1("BleTpmsInfo");
constexpr int stampLength = 8;

enum class Scope { Persistent, Volatile };

QSettings::Scope settingsScope(Scope scope)
{
    return scope == Scope::Persistent ? QSettings::UserScope : QSettings::SystemScope;
}

Scope resumeScope(bool persistent)
{
    return persistent ? Scope::Persistent : Scope::Volatile;
}

int openDirectory(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Whether QDir::Files lists the entry: a regular file or a link to anything
// but a directory (a link whose target is missing is left out).
bool isListedAsFile(int dirFd, const char *name, unsigned char type)
{
    struct stat status;
    if (type == DT_UNKNOWN) {
        if (::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        type = S_ISREG(status.st_mode) ? DT_REG : S_ISLNK(status.st_mode) ? DT_LNK : DT_UNKNOWN;
    }
    if (type == DT_LNK)
        return ::fstatat(dirFd, name, &status, 0) == 0 && !S_ISDIR(status.st_mode);
    return type == DT_REG;
}

// Whether the encoded file name starts with the encoded prefix (exactly)
// and ends with ".ini" (in any letter case).
bool isConfigFileName(const char *name, const QByteArray &prefix)
{
    const size_t length = std::strlen(name);
    const size_t suffixLength = sizeof(".ini") - 1;
    return length >= size_t(prefix.size()) && length >= suffixLength
        && std::memcmp(name, prefix.constData(), size_t(prefix.size())) == 0
        && qstrnicmp(name + length - suffixLength, ".ini", suffixLength) == 0;
}

// The name QDir(directory).entryList(QDir::Files, QDir::NoSort) lists first
// among those starting with `prefix` and ending with ".ini", QDir's default
// order being by name ignoring case.
QString firstMatchInQDirOrder(const QString &directory, const QString &prefix)
{
    const QStringList names = QDir(directory).entryList(QDir::Files, QDir::NoSort);
    for (const QString &name : names) {
        if (name.endsWith(iniSuffix, Qt::CaseInsensitive) && name.startsWith(prefix))
            return name;
    }
    return QString();
}

// The first file of the directory whose name starts with `prefix`
// (case-sensitive) and ends with ".ini" (any case), in QDir's default order,
// by name ignoring case, so that the result is deterministic: the answer of
// firstMatchInQDirOrder(). QDir builds a QFileInfo for every entry, which
// costs as much as the settings read it comes with, so the entries are read
// here from the open directory `dirFd` (from its current position), and only
// the candidates are decoded and compared. The match that sorts first is
// the answer unless another match has the same sort key; how QDir orders
// such names (differing only in letter case) depends on the whole listing,
// so that rare case is left to QDir itself.
QString firstMatchingFileName(int dirFd, const QString &directory, const QString &prefix)
{
    const QByteArray encodedPrefix = QFile::encodeName(prefix);
    QString first;
    QString firstKey;
    bool tie = false;
    // The kernel's entries, read in batches; readdir() would add an open(),
    // an fstat() and a heap buffer to every search.
    struct LinuxDirent64 {
        quint64 d_ino;
        qint64 d_off;
        unsigned short d_reclen;
        unsigned char d_type;
        char d_name[1];
    };
    alignas(LinuxDirent64) char buffer[4096];
    for (;;) {
        const long length = ::syscall(SYS_getdents64, dirFd, buffer, sizeof buffer);
        if (length <= 0)
            break; // the end, or an error: what was read so far is the listing
        for (long offset = 0; offset < length;) {
            const auto *entry = reinterpret_cast<const LinuxDirent64 *>(buffer + offset);
            offset += entry->d_reclen;
            if (entry->d_name[0] == '.' || !isConfigFileName(entry->d_name, encodedPrefix)
                || !isListedAsFile(dirFd, entry->d_name, entry->d_type))
                continue; // hidden ("." and ".." too), another name, or not a file
            const QString name = QFile::decodeName(entry->d_name);
            const QString key = name.toLower();
            if (first.isNull() || key < firstKey) {
                first = name;
                firstKey = key;
                tie = false;
            } else if (key == firstKey) {
                tie = true;
            }
        }
    }
    return tie ? firstMatchInQDirOrder(directory, prefix) : first;
}

QString firstMatchingFileName(const QString &directory, const QString &prefix)
{
    const int dirFd = openDirectory(directory);
    if (dirFd < 0)
        return QString();
    const QString name = firstMatchingFileName(dirFd, directory, prefix);
    ::close(dirFd);
    return name;
}

// The last search of each domain's file in a directory, reused while the
// directory is unchanged. Creating, renaming or removing an entry changes
// the directory's modification time, so an equal time means an equal
// listing, as long as the listing was taken when the directory had already
// been left alone for a while: file system times have a coarse tick (whole
// seconds on some file systems), and a change within the same tick as the
// listing could keep its time.
class SearchCache
{
public:
    static SearchCache &instance()
    {
        static SearchCache cache;
        return cache;
    }

    static QString keyOf(const QString &directory, const QString &prefix)
    {
        return directory + QLatin1Char('\0') + prefix;
    }

    // The same directory, not changed in between.
    static bool sameState(const struct stat &a, const struct stat &b)
    {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec
            && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
    }

    bool find(const QString &key, const struct stat &directory, QString &name)
    {
        const QMutexLocker locker(&m_lock);
        const auto entry = m_entries.constFind(key);
        if (entry == m_entries.cend() || !sameState(entry->directory, directory))
            return false;
        name = entry->name;
        return true;
    }

    void store(const QString &key, const struct stat &directory, const QString &name)
    {
        struct timespec now;
        if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec - directory.st_mtim.tv_sec < stableSeconds)
            return;
        const QMutexLocker locker(&m_lock);
        m_entries.insert(key, {directory, name});
    }

private:
    // Long enough for the coarsest file time tick.
    static constexpr long stableSeconds = 3;

    struct Entry {
        struct stat directory;
        QString name;
    };

    QMutex m_lock;
    QHash<QString, Entry> m_entries;
};

// An advisory lock on the settings directory, so that the processes sharing
// it serialise the search, write and re-stamping of the stamped domains. It
// puts no file into the directory. Exclusive locks create a missing
// directory first (as the settings object's first write would); shared
// locks on a missing directory lock nothing, there is nothing to read.
class DirectoryLock
{
public:
    enum Mode { Shared, Exclusive };

    DirectoryLock(const QString &path, Mode mode)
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

    ~DirectoryLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }

    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;

    const QString &path() const { return m_path; }
    bool holdsExclusive() const { return m_exclusive; }

    // The search of firstMatchingFileName() in the locked directory, read
    // through the lock's descriptor, which saves opening the directory once
    // more. Without a descriptor the directory is searched by its path.
    QString firstMatchingFileName(const QString &prefix)
    {
        if (m_fd < 0)
            return ::firstMatchingFileName(m_path, prefix);
        struct stat directory;
        const bool known = ::fstat(m_fd, &directory) == 0;
        const QString key = SearchCache::keyOf(m_path, prefix);
        QString name;
        if (known && SearchCache::instance().find(key, directory, name))
            return name;
        if (m_searched)
            ::lseek(m_fd, 0, SEEK_SET);
        m_searched = true;
        name = ::firstMatchingFileName(m_fd, m_path, prefix);
        if (known)
            SearchCache::instance().store(key, directory, name);
        return name;
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_searched = false;
    bool m_exclusive = false;
};

// The settings object's write takes a lock file "<file>.lock" (QLockFile),
// which holds the writer's process id. A writer killed after creating that
// file but before filling it leaves it empty, and with no owner to ask,
// QLockFile waits until the file is 30 s old before taking it over: the next
// write would stall that long. Under the exclusive directory lock no other
// writer of the stamped domains is at work, so an empty lock file there is
// such a leftover and is removed.
void removeAbandonedLockFile(const DirectoryLock &lock, const QSettings &settings)
{
    if (!lock.holdsExclusive())
        return;
    const QString lockFile = settings.fileName() + QLatin1String(".lock");
    const QFileInfo info(lockFile);
    if (info.isFile() && info.size() == 0)
        QFile::remove(lockFile);
}

// A name the reset and the check may turn into file names: not empty, not
// "." or "..", and without a directory separator.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

void syncDirectory(const QString &path)
{
    const int fd = openDirectory(path);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void setPathOfFound(const QString &directory, const QString &name, QString &path)
{
    if (!name.isEmpty())
        path = QDir(directory).absoluteFilePath(name);
}

void findConfigFile(const QString &directory, const QString &prefix, QString &path)
{
    setPathOfFound(directory, firstMatchingFileName(directory, prefix), path);
}

// The search under the directory lock, through its descriptor.
void findConfigFile(DirectoryLock &lock, const QString &prefix, QString &path)
{
    setPathOfFound(lock.path(), lock.firstMatchingFileName(prefix), path);
}

// The application name of a stamped domain: the base name of its file
// `fileName`, or the plain name when it has none yet.
QString applicationNameOf(const QString &fileName, const QString &prefix)
{
    return fileName.isEmpty() ? prefix : fileName.section(QLatin1Char('.'), 0, 0);
}

QString currentApplicationName(DirectoryLock &lock, const QString &prefix)
{
    return applicationNameOf(lock.firstMatchingFileName(prefix), prefix);
}

// A read of a stamped domain without the directory lock, for a directory
// whose last search is remembered. It stands if the directory did not change
// while it ran: every write of the store creates and renames files there,
// and the first change of a settled directory gets a time of its own. Returns
// false when the read has to be done under the lock.
template <typename Read>
bool readSettledDomain(const QString &directory, const QString &prefix, Read read)
{
    const QByteArray path = QFile::encodeName(directory);
    struct stat before;
    QString fileName;
    if (::stat(path.constData(), &before) != 0
        || !SearchCache::instance().find(SearchCache::keyOf(directory, prefix), before, fileName))
        return false;
    read(applicationNameOf(fileName, prefix));
    struct stat after;
    return ::stat(path.constData(), &after) == 0 && SearchCache::sameState(before, after);
}

void calcCrcString(const QString &text, QString &stamp)
{
    const QByteArray utf8 = text.toUtf8();
    const unsigned int checksum = crc32(reinterpret_cast<const unsigned char *>(utf8.constData()),
                                        static_cast<unsigned int>(utf8.size()));
    stamp = QStringLiteral("%1").arg(quint64(checksum), stampLength, 16, QLatin1Char('0')).toUpper();
}

bool readFile(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageLogger(__FILE__, __LINE__, "bool readFile(const QString&, QString&)").debug() << "read fail";
        return false;
    }
    QTextStream stream(&file);
    text = stream.readAll();
    return true;
}

// Whether the file name carries a stamp: "_" and eight characters right
// before the extension that starts at `dot`.
bool hasStamp(const QString &fileName, int dot)
{
    return dot > stampLength && fileName.at(dot - stampLength - 1) == QLatin1Char('_');
}

// Renames the file to the stamp of its present content. Only the file's own
// name is looked at, so "_" or "." in a directory name never matter.
void renameWithCrc(const QString &path)
{
    QString text;
    if (!readFile(path, text))
        return;
    QString stamp;
    calcCrcString(text, stamp);

    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    QString stampedName = fileName;
    if (hasStamp(fileName, dot))
        stampedName.replace(dot - stampLength, stampLength, stamp);
    else
        stampedName.insert(dot, QLatin1Char('_') + stamp);
    if (stampedName == fileName)
        return;

    const QString directory = info.path();
    if (QFile::rename(path, directory + QLatin1Char('/') + stampedName))
        syncDirectory(directory); // the new name survives a power cut too
}

// Qt's settings parser throws std::bad_alloc when a stored "@Variant(...)"
// claims an absurd size, as in a corrupt file. The library's callers never
// see it: a value that cannot be parsed reads as not there. Returns whether
// `parse` ran to its end.
template <typename Parse>
bool parsedSafely(const QSettings &settings, Parse parse)
{
    try {
        parse();
        return true;
    } catch (const std::bad_alloc &) {
        qWarning("%s holds a value that cannot be read; it is taken as not there", qPrintable(settings.fileName()));
        return false;
    }
}

// A settings object writes only a file it can parse as a whole. Changes to
// one it cannot parse would stay pending in Qt's per-process cache of the
// file and make every later settings object of that file throw. So before a
// change, a file of the object's own (fallbacks aside) that cannot be parsed
// is set aside as "<file>.unreadable", and the change starts a new file.
void prepareForWrite(QSettings &settings)
{
    const bool fallbacks = settings.fallbacksEnabled();
    settings.setFallbacksEnabled(false);
    const bool parsable = parsedSafely(settings, [&] { settings.allKeys(); });
    settings.setFallbacksEnabled(fallbacks);
    if (parsable)
        return;
    const QString path = settings.fileName();
    const QString aside = path + QLatin1String(".unreadable");
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        QFile::remove(path);
    settings.sync(); // nothing pending: reads the file again, and there is none
}

// Whether the file just written reached the disk completely. On a full disk
// (ENOSPC) or past the process's file size limit (EFBIG) the settings object
// takes a short write for success and puts the cut-off copy in place of the
// file, reporting no error. A complete file ends with a line end; a cut one
// mostly does not, is as long as the size limit, or leaves its file system
// without a free block.
bool writtenCompletely(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    char last = '\n';
    if (size > 0 && (!file.seek(size - 1) || !file.getChar(&last)))
        return false;
    if (last != '\n')
        return false;

    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(size) >= limit.rlim_cur)
        return false;

    struct statvfs fileSystem;
    if (::statvfs(QFile::encodeName(path).constData(), &fileSystem) == 0) {
        // The blocks reserved for the super-user are his to fill.
        const auto freeBlocks = ::geteuid() == 0 ? fileSystem.f_bfree : fileSystem.f_bavail;
        if (freeBlocks == 0)
            return false;
    }
    return true;
}

// A write of a stamped domain that either reaches the disk completely or
// leaves the previous file as it was: the previous file is kept through a
// hard link "<domain>.previous" until the written file has been checked, and
// put back if the check fails. The name is not an ".ini" file, so no search
// takes it for the domain's file, and the factory reset removes it with the
// domain. Only under the exclusive directory lock, so that no other writer
// changes the file meanwhile; without it the write goes unchecked.
class CheckedWrite
{
public:
    CheckedWrite(const DirectoryLock &lock, const QString &prefix, QSettings &settings)
        : m_settings(settings)
        , m_path(settings.fileName())
        , m_directory(lock.path())
        , m_checked(lock.holdsExclusive())
    {
        if (!m_checked)
            return;
        m_backup = m_directory + QLatin1Char('/') + prefix + QLatin1String(".previous");
        QFile::remove(m_backup); // from a writer that died before it finished
        m_existed = QFileInfo::exists(m_path);
        // A second name of the same file (QFile::link would make a symbolic
        // link). File systems without hard links get no backup.
        m_hasBackup = m_existed && ::link(QFile::encodeName(m_path).constData(), QFile::encodeName(m_backup).constData()) == 0;
    }

    ~CheckedWrite()
    {
        if (m_hasBackup)
            QFile::remove(m_backup);
    }

    CheckedWrite(const CheckedWrite &) = delete;
    CheckedWrite &operator=(const CheckedWrite &) = delete;

    // Writes the settings object's changes; false if they did not reach the
    // disk, in which case the previous file (or none) is in place again.
    bool commit()
    {
        if (!parsedSafely(m_settings, [this] { m_settings.sync(); }))
            return false; // nothing was written
        if (!m_checked || writtenCompletely(m_path))
            return true;
        qWarning("%s could not be written completely (is the disk full?); the previous content is kept",
                 qPrintable(m_path));
        // The backup replaces the cut-off file in one step (QFile::rename
        // would refuse). If the file was not replaced at all, both names
        // still are the same file and rename() leaves both in place.
        if (m_hasBackup
            && ::rename(QFile::encodeName(m_backup).constData(), QFile::encodeName(m_path).constData()) == 0) {
            QFile::remove(m_backup);
            m_hasBackup = false;
        } else if (!m_existed)
            QFile::remove(m_path);
        // Otherwise the cut-off file stays, unstamped, and its check fails.
        syncDirectory(m_directory);
        return false;
    }

private:
    QSettings &m_settings;
    QString m_path;
    QString m_directory;
    QString m_backup;
    bool m_checked;
    bool m_existed = false;
    bool m_hasBackup = false;
};

void writeEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &value)
{
    prepareForWrite(settings);
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
}

QVariant readEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &defaultValue)
{
    QVariant value = defaultValue;
    settings.beginGroup(group);
    parsedSafely(settings, [&] { value = settings.value(key, defaultValue); });
    settings.endGroup();
    return value;
}

void saveEntry(const QString &applicationName, Scope scope, const QString &group, const QString &key,
               const QVariant &value)
{
    QSettings settings(QSettings::IniFormat, settingsScope(scope), organisation, applicationName);
    writeEntry(settings, group, key, value);
}

QVariant loadEntry(const QString &applicationName, Scope scope, const QString &group, const QString &key,
                   const QVariant &defaultValue = QVariant())
{
    QSettings settings(QSettings::IniFormat, settingsScope(scope), organisation, applicationName);
    return readEntry(settings, group, key, defaultValue);
}

// Makes the changes of `change` to a stamped domain's file under the
// exclusive directory lock, writes them checked, and then re-stamps the
// file if asked to. The settings object is gone before the file is read
// back for its stamp.
template <typename Change>
void writeStampedDomain(const QString &prefix, bool restamp, Change change)
{
    DirectoryLock lock(PlatformPaths::settingsDirectory(), DirectoryLock::Exclusive);
    QString path;
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation,
                           currentApplicationName(lock, prefix));
        removeAbandonedLockFile(lock, settings);
        CheckedWrite write(lock, prefix, settings);
        change(settings);
        if (!write.commit())
            return; // the previous file and its stamp stay
        path = settings.fileName();
    }
    if (restamp)
        renameWithCrc(path);
}

void saveStampedEntry(const QString &prefix, const QString &group, const QString &key, const QVariant &value,
                      bool restamp)
{
    writeStampedDomain(prefix, restamp, [&](QSettings &settings) { writeEntry(settings, group, key, value); });
}

QVariant loadStampedEntry(const QString &prefix, const QString &group, const QString &key,
                          const QVariant &defaultValue)
{
    const QString directory = PlatformPaths::settingsDirectory();
    QVariant value;
    const auto read = [&](const QString &applicationName) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, applicationName);
        value = readEntry(settings, group, key, defaultValue);
    };
    if (readSettledDomain(directory, prefix, read))
        return value;
    DirectoryLock lock(directory, DirectoryLock::Shared);
    read(currentApplicationName(lock, prefix));
    return value;
}

using RecordSet = QMap<QString, QMap<QString, QVariant>>;

// Writes every record as group/record/key, in ascending order. With
// `syncEachEntry` the file is flushed after every single entry.
void writeRecords(QSettings &settings, const QString &group, const RecordSet &records, bool syncEachEntry)
{
    prepareForWrite(settings);
    settings.beginGroup(group);
    for (auto record = records.cbegin(); record != records.cend(); ++record) {
        settings.beginGroup(record.key());
        for (auto entry = record->cbegin(); entry != record->cend(); ++entry) {
            settings.setValue(entry.key(), entry.value());
            if (syncEachEntry)
                settings.sync();
        }
        settings.endGroup();
    }
    settings.endGroup();
}

// Merges the records of `group` into `records`: a record read replaces one
// of the same name, records of other names stay.
void readRecords(QSettings &settings, const QString &group, RecordSet &records)
{
    RecordSet read;
    const bool parsed = parsedSafely(settings, [&] {
        settings.beginGroup(group);
        const QStringList names = settings.childGroups();
        for (const QString &name : names) {
            QMap<QString, QVariant> entries;
            settings.beginGroup(name);
            const QStringList keys = settings.allKeys();
            for (const QString &key : keys)
                entries.insert(key, settings.value(key, QVariant()));
            settings.endGroup();
            read.insert(name, entries);
        }
        settings.endGroup();
    });
    if (!parsed)
        return; // a file that cannot be parsed holds no records
    for (auto record = read.cbegin(); record != read.cend(); ++record)
        records.insert(record.key(), record.value());
}

bool isSwitchKey(const QString &key)
{
    return key == QLatin1String("ModuleOnOff") || key == QLatin1String("ActivityOnOff");
}

bool isSwitchValue(const QVariant &value)
{
    const QString text = value.toString();
    return text == QLatin1String("true") || text == QLatin1String("false");
}

// Deletes every file of the directory whose name starts with one of the
// names, compared without regard to case. The names are matched literally.
void removeFilesStartingWith(const QDir &directory, const QStringList &names)
{
    const QStringList files = directory.entryList(QDir::Files, QDir::NoSort);
    for (const QString &file : files) {
        for (const QString &name : names) {
            if (file.startsWith(name, Qt::CaseInsensitive)) {
                QFile::remove(directory.absoluteFilePath(file));
                break;
            }
        }
    }
}

// Settings objects on the unstamped files of the given names, emptied and
// flushed at construction. Having nothing pending, they write nothing when
// they are destroyed, so files deleted meanwhile are not brought back.
class ClearedSettings
{
public:
    explicit ClearedSettings(const QStringList &names)
    {
        for (const QString &name : names)
            m_objects.append(new QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, name));
        for (QSettings *settings : qAsConst(m_objects)) {
            prepareForWrite(*settings);
            settings->clear();
        }
        for (QSettings *settings : qAsConst(m_objects))
            settings->sync();
    }
    ~ClearedSettings() { qDeleteAll(m_objects); }

    ClearedSettings(const ClearedSettings &) = delete;
    ClearedSettings &operator=(const ClearedSettings &) = delete;

private:
    QList<QSettings *> m_objects;
};

QStringList plainFileNames(const QStringList &names)
{
    QStringList plain;
    for (const QString &name : names) {
        if (isPlainFileName(name))
            plain.append(name);
    }
    return plain;
}
} // namespace

// --- Files and stamps -------------------------------------------------------

void DataSaveControl::initQSettingPath()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, PlatformPaths::persistentRoot());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, PlatformPaths::volatileRoot());
}

bool DataSaveControl::checkConfigData(const QString &name)
{
    if (!isPlainFileName(name))
        return false;
    const QString directory = PlatformPaths::settingsDirectory();
    DirectoryLock lock(directory, DirectoryLock::Shared);
    QString path;
    findConfigFile(lock, name, path);
    if (path.isEmpty())
        return false;

    const QString fileName = QFileInfo(path).fileName();
    const int underscore = fileName.lastIndexOf(QLatin1Char('_'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (underscore < 0 || dot < underscore)
        return false;
    const QString storedStamp = fileName.mid(underscore + 1, dot - underscore - 1);

    QString text;
    if (!readFile(path, text))
        return false;
    QString stamp;
    calcCrcString(text, stamp);
    return stamp == storedStamp;
}

void DataSaveControl::deleteConfigData(const QString &name)
{
    if (!isPlainFileName(name))
        return;
    QString path;
    findConfigFile(PlatformPaths::settingsDirectory(), name, path);
    if (!path.isEmpty())
        std::remove(path.toUtf8().constData());
}

// --- General settings ---------------------------------------------------------

void DataSaveControl::saveSettingData(const QString &key, const QVariant &value, const QString &group, bool restamp)
{
    const QMutexLocker locker(&storeLock);
    saveStampedEntry(setupMenuName, group, key, value, restamp);
}

QVariant DataSaveControl::readSettingData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    const QMutexLocker locker(&storeLock);
    return loadStampedEntry(setupMenuName, group, key, defaultValue);
}

// --- Resume data ----------------------------------------------------------------

void DataSaveControl::saveResumeData(QString group, QString key, QVariant value, bool persistent)
{
    saveEntry(QStringLiteral("ResumeInfo"), resumeScope(persistent), group, key, value);
}

QVariant DataSaveControl::readResumeData(QString group, QString key, bool persistent)
{
    return loadEntry(QStringLiteral("ResumeInfo"), resumeScope(persistent), group, key);
}

void DataSaveControl::saveResumeData(QString group, QHash<QString, QVariant> values, bool persistent)
{
    QSettings settings(QSettings::IniFormat, settingsScope(resumeScope(persistent)), organisation,
                       QStringLiteral("ResumeInfo"));
    prepareForWrite(settings);
    settings.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
}

QHash<QString, QVariant> DataSaveControl::readResumeData(QString group, QStringList keys, bool clearAfterRead,
                                                         bool persistent)
{
    QSettings settings(QSettings::IniFormat, settingsScope(resumeScope(persistent)), organisation,
                       QStringLiteral("ResumeInfo"));
    if (clearAfterRead)
        prepareForWrite(settings);
    settings.beginGroup(group);
    QHash<QString, QVariant> values;
    parsedSafely(settings, [&] {
        for (const QString &key : qAsConst(keys)) {
            values.insert(key, settings.value(key, QVariant()));
            if (clearAfterRead)
                settings.setValue(key, QVariant());
        }
    });
    settings.endGroup();
    return values;
}

// --- Dash-cam options -------------------------------------------------------------

void DataSaveControl::saveDVRData(QString group, QString key, QVariant value, bool restamp)
{
    saveStampedEntry(dvrInfoName, group, key, value, restamp);
}

QVariant DataSaveControl::readDVRData(QString group, QString key)
{
    return loadStampedEntry(dvrInfoName, group, key, QVariant());
}

// --- Plain domains ----------------------------------------------------------------

void DataSaveControl::saveSrcResume(QString group, QString key, QVariant value)
{
    saveEntry(QStringLiteral("SrcResume"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readSrcResume(QString group, QString key)
{
    return loadEntry(QStringLiteral("SrcResume"), Scope::Persistent, group, key);
}

void DataSaveControl::saveHomeData(QString group, QString key, QVariant value)
{
    saveEntry(QStringLiteral("HomeInfo"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readHomeData(QString group, QString key)
{
    return loadEntry(QStringLiteral("HomeInfo"), Scope::Persistent, group, key);
}

void DataSaveControl::saveMediaData(const QString &group, const QString &key, const QVariant &value)
{
    saveEntry(QStringLiteral("MediaData"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readMediaData(const QString &group, const QString &key, const QVariant &defaultValue)
{
    return loadEntry(QStringLiteral("MediaData"), Scope::Persistent, group, key, defaultValue);
}

void DataSaveControl::saveGyroscopeData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(QStringLiteral("Gyroscope"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readGyroscopeData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return loadEntry(QStringLiteral("Gyroscope"), Scope::Persistent, group, key, defaultValue);
}

void DataSaveControl::saveDabData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(QStringLiteral("DABData"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readDabData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return loadEntry(QStringLiteral("DABData"), Scope::Persistent, group, key, defaultValue);
}

void DataSaveControl::savebuiltDVRData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(QStringLiteral("BuiltDVRConfig"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readbuiltDVRData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return loadEntry(QStringLiteral("BuiltDVRConfig"), Scope::Persistent, group, key, defaultValue);
}

void DataSaveControl::saveMultiplebuiltDVRData(const QMap<QString, QMap<QString, QVariant>> &values)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, QStringLiteral("BuiltDVRConfig"));
    prepareForWrite(settings);
    for (auto group = values.cbegin(); group != values.cend(); ++group) {
        settings.beginGroup(group.key());
        for (auto entry = group->cbegin(); entry != group->cend(); ++entry)
            settings.setValue(entry.key(), entry.value());
        settings.endGroup();
    }
}

void DataSaveControl::saveSiriusXMData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(QStringLiteral("SiriusXM"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readSiriusXMData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return loadEntry(QStringLiteral("SiriusXM"), Scope::Persistent, group, key, defaultValue);
}

void DataSaveControl::saveClusterInfoData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(QStringLiteral("clusterInfo"), Scope::Volatile, group, key, value);
}

QVariant DataSaveControl::readClusterInfoData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return loadEntry(QStringLiteral("clusterInfo"), Scope::Volatile, group, key, defaultValue);
}

void DataSaveControl::saveUnableResetStoreData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(QStringLiteral("UnableResetData"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readUnableResetStoreData(const QString &key, const QVariant &defaultValue,
                                                   const QString &group)
{
    return loadEntry(QStringLiteral("UnableResetData"), Scope::Persistent, group, key, defaultValue);
}

void DataSaveControl::saveResetStoreData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(QStringLiteral("ResetStore"), Scope::Persistent, group, key, value);
}

QVariant DataSaveControl::readResetStoreData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return loadEntry(QStringLiteral("ResetStore"), Scope::Persistent, group, key, defaultValue);
}

void DataSaveControl::SyncResetStoreData()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, QStringLiteral("ResetStore"));
    settings.sync();
}

// --- Record sets --------------------------------------------------------------------

void DataSaveControl::savePluginsInfo(const QString &group, const QMap<QString, QMap<QString, QVariant>> &records,
                                      bool restamp)
{
    if (records.isEmpty())
        return;
    writeStampedDomain(pluginsInfoName, restamp,
                       [&](QSettings &settings) { writeRecords(settings, group, records, false); });
}

void DataSaveControl::readPluginsInfo(const QString &group, QMap<QString, QMap<QString, QVariant>> &records)
{
    const QString directory = PlatformPaths::settingsDirectory();
    DirectoryLock lock(directory, DirectoryLock::Shared);
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation,
                       currentApplicationName(lock, pluginsInfoName));
    readRecords(settings, group, records);
}

bool DataSaveControl::checkPluginsInfo(const QString &group)
{
    RecordSet records;
    readPluginsInfo(group, records);
    for (const auto &entries : qAsConst(records)) {
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            if (isSwitchKey(entry.key()) && !isSwitchValue(entry.value()))
                return false;
        }
    }
    return true;
}

void DataSaveControl::saveBleTpmsInfo(const QMap<QString, QMap<QString, QVariant>> &records, const QString &group)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, bleTpmsInfoName);
    writeRecords(settings, group, records, true);
}

QVariant DataSaveControl::readBleTpmsInfo(QMap<QString, QMap<QString, QVariant>> &records, const QString &group)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, bleTpmsInfoName);
    readRecords(settings, group, records);
    return QVariant();
}

void DataSaveControl::clearBleTpmsInfo(const QString &group)
{
    Q_UNUSED(group) // the whole file is emptied
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, bleTpmsInfoName);
    prepareForWrite(settings);
    settings.clear();
    settings.sync();
}

// --- Reset ------------------------------------------------------------------------------

void DataSaveControl::clearFile(QString name1, QString name2, QString name3, QString name4)
{
    const QStringList names = plainFileNames({name1, name2, name3, name4});
    const ClearedSettings cleared(names);
    removeFilesStartingWith(QDir(PlatformPaths::settingsDirectory()), names);
}

void DataSaveControl::deleteAllConfigFiles()
{
    const QStringList domains = {
        QStringLiteral("SETUPMENU"),   QStringLiteral("ResumeInfo"),  QStringLiteral("SrcResume"),
        QStringLiteral("HomeInfo"),    QStringLiteral("MediaData"),   QStringLiteral("DABData"),
        QStringLiteral("Gyroscope"),   QStringLiteral("SiriusXM"),    QStringLiteral("BleTpmsInfo"),
        QStringLiteral("ResetStore"),  QStringLiteral("UnableResetData"),
    };
    const QDir directory(PlatformPaths::settingsDirectory());
    if (!directory.exists())
        return;
    removeFilesStartingWith(directory, domains);

    const QStringList iniFiles = directory.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::NoSort);
    for (const QString &file : iniFiles) {
        if (file.contains(organisation, Qt::CaseInsensitive))
            QFile::remove(directory.absoluteFilePath(file));
    }

    clearFile(QStringLiteral("SETUPMENU"), QStringLiteral("KRMA7702Info"), QStringLiteral("KRMA7702Backup"),
              QStringLiteral("KRMA7702BackupInfo"));
}

void DataSaveControl::clearSettingData()
{
    const ClearedSettings cleared({QStringLiteral("SETUPMENU"), QStringLiteral("ResumeInfo"),
                                          QStringLiteral("SrcResume"), QStringLiteral("HomeInfo"),
                                          QStringLiteral("MediaData"), QStringLiteral("SiriusXM")});
    deleteAllConfigFiles();
}
