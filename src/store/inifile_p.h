#ifndef DEDEDERUD_STORE_INIFILE_P_H
#define DEDEDERUD_STORE_INIFILE_P_H

#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <new>

// Entries and records in a settings object, read and written so that a
// file Qt cannot parse never throws to the library's callers.
namespace Store
{
using RecordSet = QMap<QString, QMap<QString, QVariant>>;

void warnUnparsable(const QSettings &settings);

// Qt's settings parser throws std::bad_alloc when a stored "@Variant(...)"
// claims an absurd size, as in a corrupt file. A value that cannot be
// parsed reads as not there. Returns whether `parse` ran to its end.
template <typename Parse>
bool parsedSafely(const QSettings &settings, Parse parse)
{
    try {
        parse();
        return true;
    } catch (const std::bad_alloc &) {
        warnUnparsable(settings);
        return false;
    }
}

// A settings object writes only a file it can parse as a whole. Changes to
// one it cannot parse would stay pending in Qt's per-process cache of the
// file and make every later settings object of that file throw. So before a
// change, a file of the object's own (fallbacks aside) that cannot be parsed
// is set aside as "<file>.unreadable", and the change starts a new file.
void prepareForWrite(QSettings &settings);

void writeEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &value);
QVariant readEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &defaultValue);

// Writes every record as group/record/key, in ascending order. With
// `syncEachEntry` the file is flushed after every single entry.
void writeRecords(QSettings &settings, const QString &group, const RecordSet &records, bool syncEachEntry);

// Merges the records of `group` into `records`: a record read replaces one
// of the same name, records of other names stay. A file that cannot be
// parsed holds no records.
void readRecords(QSettings &settings, const QString &group, RecordSet &records);

// Whether every on/off switch ("ModuleOnOff", "ActivityOnOff") of the
// records holds the text "true" or "false".
bool switchesAreValid(const RecordSet &records);
} // namespace Store

#endif
