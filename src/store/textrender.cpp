#include "textrender_p.h"

#include "directorylisting_p.h"
#include "fileio_p.h"
#include "inifile_p.h"
#include "initext_p.h"
#include "logging_p.h"
#include "scratcharea_p.h"
#include "verifiedwrite_p.h"
#include "writestatus_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
using namespace Store;
using Change = std::function<void(QSettings &)>;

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

class TextRender
{
public:
    TextRender(const Domain &domain, const QString &directory, const QString &current, const QString &target)
        : m_domain(domain)
        , m_directory(directory)
        , m_current(current)
        , m_target(target)
    {
    }
    TextRender(const TextRender &) = delete;
    TextRender &operator=(const TextRender &) = delete;

    bool render(const QByteArray &current, const Change &change);
    RenderedText rendered() const { return {m_content, m_changed}; }

private:
    // How a change on a copy ended: done, refused by the place of the copy
    // (the next place may take it), or failed for good.
    enum class Copy { Done, Refused, Failed };

    QString pathOf(const QString &name) const { return Store::pathOf(m_directory, name); }
    QString targetPath() const { return m_target; }
    bool fail(WriteStatus status, const QString &path, const QString &cause)
    {
        recordWriteFailure(status, path, cause);
        return false;
    }
    Copy failToCopy(int error);

    bool changeCopy(const QByteArray &content, const Change &change, bool &parsable);
    Copy changeInScratch(const QString &area, const QByteArray &content, const Change &change, bool &parsable);
    Copy changeReusable(const QString &place, const QByteArray &content, const Change &change, bool &parsable);
    Copy changeBeside(const QByteArray &content, const Change &change, bool &parsable);
    Copy changeFile(const QString &path, const QByteArray &content, const Change &change, bool &parsable);

    const Domain &m_domain;
    const QString &m_directory;
    const QString &m_current; // name of the domain's current file; empty: none
    const QString &m_target;  // path of the new file, which failures name
    QByteArray m_content;     // the new file
    QByteArray m_written;     // the copy as the settings object wrote it, with its end mark
    EndMark m_mark;
    const EndMark *m_reusedMark = nullptr; // the mark of the copy made again, if it was
    bool m_changed = true;                 // whether there is anything to write
};

TextRender::Copy TextRender::failToCopy(int error)
{
    recordSystemFailure(error, targetPath(), QStringLiteral("writing"), Left::PreviousContent);
    return Copy::Failed;
}

// The new content, made by a settings object on a copy: the settings
// object flushes and renames files of its own and does not report every
// failure of that, so the settings directory sees only what this write
// does itself, with its errors.
bool TextRender::render(const QByteArray &current, const Change &change)
{
    bool parsable = true;
    const bool changed = changeCopy(current, change, parsable);
    if (parsable)
        return changed;
    // Start again from the entries that can be read; keep the original.
    qCWarning(lcStore, "%s holds a value that cannot be read; it is dropped, the file is kept as %s.unreadable",
              qPrintable(pathOf(m_current)), qPrintable(m_current));
    keepUnparsable(pathOf(m_current));
    if (changeCopy(parsableText(current).text, change, parsable))
        return true;
    return parsable ? false
                    : fail(WriteStatus::NotVerified, pathOf(m_current), QStringLiteral("the file cannot be parsed"));
}

// Makes the change on a copy of `content` in the first place that takes
// it; `parsable` tells whether the copy could be parsed at all.
bool TextRender::changeCopy(const QByteArray &content, const Change &change, bool &parsable)
{
    for (const QString &place : scratchPlaces()) {
        const QString area = privateScratchDirectory(place);
        if (area.isEmpty())
            continue;
        const Copy copy = changeInScratch(area, content, change, parsable);
        if (copy != Copy::Refused)
            return copy == Copy::Done;
    }
    return changeBeside(content, change, parsable) == Copy::Done;
}

// The copy in a directory of its own in `area`, the process's private
// directory of a place, which its settings object fills with files of its
// own.
TextRender::Copy TextRender::changeInScratch(const QString &area, const QByteArray &content, const Change &change,
                                             bool &parsable)
{
    if (m_domain.stamped)
        return changeReusable(area, content, change, parsable);
    QByteArray directory = QFile::encodeName(area + QLatin1String("/write-XXXXXX"));
    if (!::mkdtemp(directory.data()))
        return Copy::Refused;
    const PrivateDirectory scratch(directory);
    const QByteArray &name = scratch.copy();
    if (writeNewFile(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600), content)
        != 0)
        return Copy::Refused;
    return changeFile(QFile::decodeName(name), content, change, parsable);
}

// The copy at the domain's stable path in `place`, made again as the last
// write left it where the domain's file still holds that write's content.
TextRender::Copy TextRender::changeReusable(const QString &place, const QByteArray &content, const Change &change,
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
TextRender::Copy TextRender::changeBeside(const QByteArray &content, const Change &change, bool &parsable)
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
TextRender::Copy TextRender::changeFile(const QString &path, const QByteArray &content, const Change &change,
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
            fail(WriteStatus::NotVerified, targetPath(), QStringLiteral("the change could not be made"));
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

} // namespace

namespace Store
{
std::optional<RenderedText> renderDomainText(const Domain &domain, const QString &directory, const QString &current,
                                             const QString &target, const QByteArray &content,
                                             const std::function<void(QSettings &)> &change)
{
    TextRender render(domain, directory, current, target);
    if (!render.render(content, change))
        return std::nullopt;
    return render.rendered();
}
} // namespace Store
