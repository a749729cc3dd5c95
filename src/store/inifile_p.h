#ifndef DEDEDERUD_STORE_INIFILE_P_H
#define DEDEDERUD_STORE_INIFILE_P_H

#include <QByteArray>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <new>
#include <optional>

// Entries and records in a settings object, and the INI text behind them,
// handled so that a file Qt cannot parse never throws to the library's
// callers and never costs the entries that can be read.
namespace Store
{
// Entries by the first part of their key path: the records of a group
// (record -> key -> value), or the groups of a file (group -> key -> value).
using RecordSet = QMap<QString, QMap<QString, QVariant>>;
// Every entry of a file: key path ("group/key") -> value.
using Entries = QMap<QString, QVariant>;

// A key path split at its first slash. A key outside any section (which Qt
// writes under "[General]") has the group "", as beginGroup() names it.
struct KeyPath {
    QString group;
    QString key;
};
KeyPath splitKeyPath(const QString &path);

// Whether two values are the same stored value: the same type and content,
// so that the text "1" and the number 1 differ.
inline bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && a == b;
}

// Qt's settings parser throws std::bad_alloc when a stored "@Variant(...)"
// claims an absurd size, as in a corrupt file; it parses a whole section at
// a time, so one such value hides its section. Returns whether `parse` ran
// to its end.
template <typename Parse>
bool parsedSafely(Parse parse)
{
    try {
        parse();
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// The INI text without the lines whose value Qt cannot parse (each line
// tried alone by parseIni()), and the keys of the lines dropped, as
// "section/key" in the file's own (escaped) form.
struct ParsableText {
    QByteArray text;
    QList<QByteArray> droppedKeys;
};
ParsableText parsableText(const QByteArray &text);

// Every entry of the settings object, pending changes included; nothing
// when it cannot be parsed.
std::optional<Entries> entriesOf(QSettings &settings);

// What parsing INI text found.
enum class TextParse {
    Parsed,
    Unparsable, // Qt's parser threw: a value of the text cannot be read
    // Neither a memory file nor a scratch file took the text: nothing is
    // known of it, so it is taken neither as empty nor as unparsable.
    NotRun,
};

// Parses the INI text into `entries`, set only where Parsed. The text is
// parsed under a path and time that no earlier parse of this process used,
// so that Qt never gives its parsed copy of another text.
TextParse parseText(const QByteArray &text, Entries &entries);

void writeEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &value);
// Writes every record as group/record/key, in ascending order.
void writeRecords(QSettings &settings, const QString &group, const RecordSet &records);
} // namespace Store

#endif
