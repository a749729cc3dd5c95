#include "inifile_p.h"

#include "fileio_p.h"
#include "iniparser_p.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryFile>

#include <atomic>

#include <sys/mman.h>
#include <sys/stat.h>

namespace
{
using namespace Store;

// QSettings keeps one parsed copy of each file path per process and parses
// the file again only when its size or its modification time (in
// milliseconds) differ from that copy's. So the text is parsed from an
// anonymous memory file, reached through its /proc/self/fd name, whose
// modification time no earlier parse of this process used.
class MemoryFile
{
public:
    explicit MemoryFile(const QByteArray &text)
        : m_fd(::memfd_create("dedederud-settings", MFD_CLOEXEC))
    {
        if (m_fd.isValid() && (writeAll(m_fd.get(), text) != 0 || !giveUniqueTime()))
            m_fd.reset();
    }

    bool isOpen() const { return m_fd.isValid(); }
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd.get()); }

private:
    bool giveUniqueTime()
    {
        static std::atomic<long> lastSecond{0};
        const struct timespec times[2] = {{0, UTIME_OMIT}, {++lastSecond, 0}};
        return ::futimens(m_fd.get(), times) == 0;
    }

    FileDescriptor m_fd;
};

TextParse parseFile(const QString &path, Entries &entries)
{
    QSettings settings(path, QSettings::IniFormat);
    std::optional<Entries> read = entriesOf(settings);
    if (!read)
        return TextParse::Unparsable;
    entries = std::move(*read);
    return TextParse::Parsed;
}

// Only a stored "@Variant(...)" goes through the parser that throws.
bool mayThrow(const QByteArray &line)
{
    return line.contains("@Variant(");
}

// A line is dropped only where Qt's parser is known to throw on it.
bool lineParses(const QByteArray &line)
{
    Entries entries;
    return parseIni("[test]\n" + line + '\n', entries) != TextParse::Unparsable;
}

} // namespace

namespace Store
{
ParsableText parsableText(const QByteArray &text)
{
    ParsableText result;
    QByteArray section;
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        const QByteArray line = text.mid(start, end - start);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']'))
            section = trimmed.mid(1, trimmed.size() - 2);
        if (mayThrow(line) && !lineParses(trimmed))
            result.droppedKeys.append(section + '/' + trimmed.left(trimmed.indexOf('=')).trimmed());
        else
            result.text += line;
        start = end;
    }
    return result;
}

std::optional<Entries> entriesOf(QSettings &settings)
{
    Entries entries;
    const bool parsed = parsedSafely([&] {
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            entries.insert(key, settings.value(key));
    });
    if (!parsed)
        return std::nullopt;
    return entries;
}

TextParse parseText(const QByteArray &text, Entries &entries)
{
    const MemoryFile memory(text);
    if (memory.isOpen())
        return parseFile(memory.path(), entries);
    // Without memory files (an old kernel, or no descriptor left): a
    // scratch file of a name never used before, outside the settings
    // directories, which may be read-only.
    QTemporaryFile scratch(scratchTemplate(QDir::tempPath(), QLatin1String(".ini")));
    if (!scratch.open() || scratch.write(text) != text.size() || !scratch.flush())
        return TextParse::NotRun;
    return parseFile(scratch.fileName(), entries);
}

KeyPath splitKeyPath(const QString &path)
{
    const int slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), path};
    return {path.left(slash), path.mid(slash + 1)};
}

void writeEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &value)
{
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
}

void writeRecords(QSettings &settings, const QString &group, const RecordSet &records)
{
    settings.beginGroup(group);
    for (auto record = records.cbegin(); record != records.cend(); ++record) {
        settings.beginGroup(record.key());
        for (auto entry = record->cbegin(); entry != record->cend(); ++entry)
            settings.setValue(entry.key(), entry.value());
        settings.endGroup();
    }
    settings.endGroup();
}
} // namespace Store
