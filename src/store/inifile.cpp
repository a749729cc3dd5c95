#include "inifile_p.h"

#include "fileio_p.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryFile>

namespace
{
using namespace Store;

bool isSwitchKey(const QString &key)
{
    return key == QLatin1String("ModuleOnOff") || key == QLatin1String("ActivityOnOff");
}

bool isSwitchValue(const QVariant &value)
{
    const QString text = value.toString();
    return text == QLatin1String("true") || text == QLatin1String("false");
}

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

bool isList(const QVariant &value)
{
    return value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList;
}

// The INI format writes an empty list as an invalid value and reads a list
// of one as its text.
QStringList asList(const QVariant &value)
{
    if (isList(value))
        return value.toStringList();
    return value.isValid() ? QStringList{value.toString()} : QStringList();
}

bool sameValue(const QVariant &written, const QVariant &read);

// Whether an entry comes back the same from a file of its own.
bool roundTrips(const QString &key, const QVariant &value)
{
    QTemporaryFile file(scratchFileTemplate());
    if (!file.open())
        return true;
    {
        QSettings settings(file.fileName(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    // Under another name, so that the read comes from the file, not from
    // the cache of the settings object that wrote it.
    if (!file.rename(file.fileName() + QLatin1String("-read")))
        return true;
    QSettings settings(file.fileName(), QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    return keys == QStringList{key} && sameValue(value, settings.value(key));
}

bool sameValue(const QVariant &written, const QVariant &read)
{
    if (written.userType() == read.userType())
        return written == read;
    if (isList(written) || isList(read))
        return asList(written) == asList(read);
    if (!written.isValid() || !read.isValid())
        return false;
    return written.toString() == read.toString();
}
} // namespace

Store::ParsableText Store::parsableText(const QByteArray &text)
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

std::optional<Store::Entries> Store::entriesOf(QSettings &settings)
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

std::optional<Store::Entries> Store::entriesOfText(const QByteArray &text)
{
    std::optional<Entries> entries;
    if (!readText(text, [&](QSettings &settings) { entries = entriesOf(settings); }))
        return std::nullopt;
    return entries;
}

bool Store::readAsWritten(const Entries &written, const Entries &read)
{
    if (written.size() != read.size())
        return false;
    // Both in key order: one walk, no lookups.
    for (auto w = written.cbegin(), r = read.cbegin(); w != written.cend(); ++w, ++r) {
        if (w.key() != r.key() || !sameValue(w.value(), r.value()))
            return false;
    }
    return true;
}

bool Store::sameEntries(const Entries &before, const Entries &written, const Entries &read)
{
    // Text that Qt parses but cannot write back the same (as in a file of
    // random bytes) may differ, as long as the write did not touch it; what
    // the write set, and every entry that survives Qt's own round trip,
    // must be there exactly.
    const auto tolerated = [&](const QString &key) {
        const auto old = before.constFind(key);
        return old != before.cend() && old->userType() == written.value(key).userType() && *old == written.value(key)
            && !roundTrips(key, *old);
    };
    for (auto entry = written.cbegin(); entry != written.cend(); ++entry) {
        const auto other = read.constFind(entry.key());
        if ((other == read.cend() || !sameValue(entry.value(), *other)) && !tolerated(entry.key()))
            return false;
    }
    for (auto entry = read.cbegin(); entry != read.cend(); ++entry) {
        if (!written.contains(entry.key()) && before.contains(entry.key()))
            return false; // an entry the write removed is still there
    }
    return true;
}

void Store::writeEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &value)
{
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
}

void Store::writeRecords(QSettings &settings, const QString &group, const RecordSet &records, bool syncEachEntry)
{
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

bool Store::switchesAreValid(const RecordSet &records)
{
    for (const auto &entries : records) {
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            if (isSwitchKey(entry.key()) && !isSwitchValue(entry.value()))
                return false;
        }
    }
    return true;
}

bool Store::hasUnreadableSwitch(const QList<QByteArray> &unreadableKeys, const QString &group)
{
    const QByteArray section = group.toUtf8() + '/';
    for (const QByteArray &key : unreadableKeys) {
        if (key.startsWith(section) && (key.endsWith("\\ModuleOnOff") || key.endsWith("\\ActivityOnOff")))
            return true;
    }
    return false;
}
