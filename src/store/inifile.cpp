#include "inifile_p.h"

#include <QFile>

namespace
{
bool isSwitchKey(const QString &key)
{
    return key == QLatin1String("ModuleOnOff") || key == QLatin1String("ActivityOnOff");
}

bool isSwitchValue(const QVariant &value)
{
    const QString text = value.toString();
    return text == QLatin1String("true") || text == QLatin1String("false");
}

QMap<QString, QVariant> readRecord(QSettings &settings, const QString &name)
{
    QMap<QString, QVariant> entries;
    settings.beginGroup(name);
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        entries.insert(key, settings.value(key, QVariant()));
    settings.endGroup();
    return entries;
}
} // namespace

void Store::warnUnparsable(const QSettings &settings)
{
    qWarning("%s holds a value that cannot be read; it is taken as not there", qPrintable(settings.fileName()));
}

void Store::prepareForWrite(QSettings &settings)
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

void Store::writeEntry(QSettings &settings, const QString &group, const QString &key, const QVariant &value)
{
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
}

QVariant Store::readEntry(QSettings &settings, const QString &group, const QString &key,
                          const QVariant &defaultValue)
{
    QVariant value = defaultValue;
    settings.beginGroup(group);
    parsedSafely(settings, [&] { value = settings.value(key, defaultValue); });
    settings.endGroup();
    return value;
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

void Store::readRecords(QSettings &settings, const QString &group, RecordSet &records)
{
    RecordSet read;
    const bool parsed = parsedSafely(settings, [&] {
        settings.beginGroup(group);
        const QStringList names = settings.childGroups();
        for (const QString &name : names)
            read.insert(name, readRecord(settings, name));
        settings.endGroup();
    });
    if (!parsed)
        return;
    for (auto record = read.cbegin(); record != read.cend(); ++record)
        records.insert(record.key(), record.value());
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
