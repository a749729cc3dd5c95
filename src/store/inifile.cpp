#include "inifile_p.h"

#include "fileio_p.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryFile>

namespace
{
using namespace Store;

// A scratch file outside the settings directories, which may be read-only.
QString scratchFileTemplate()
{
    return scratchTemplate(QDir::tempPath(), QLatin1String(".ini"));
}

// Runs `read` on the INI text through a scratch file.
bool readText(const QByteArray &text, const std::function<void(QSettings &)> &read)
{
    QTemporaryFile file(scratchFileTemplate());
    if (!file.open() || file.write(text) != text.size() || !file.flush())
        return false;
    QSettings settings(file.fileName(), QSettings::IniFormat);
    return parsedSafely([&] { read(settings); });
}

// Only a stored "@Variant(...)" goes through the parser that throws.
bool mayThrow(const QByteArray &line)
{
    return line.contains("@Variant(");
}

bool lineParses(const QByteArray &line)
{
    bool parsed = false;
    readText("[test]\n" + line + '\n', [&](QSettings &settings) { parsed = entriesOf(settings).has_value(); });
    return parsed;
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

std::optional<Entries> entriesOfText(const QByteArray &text)
{
    std::optional<Entries> entries;
    if (!readText(text, [&](QSettings &settings) { entries = entriesOf(settings); }))
        return std::nullopt;
    return entries;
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
