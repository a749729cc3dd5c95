#include "datasavecontrol.h"

#include "platformpaths_p.h"
#include "store/directorylisting_p.h"
#include "store/domainwrite_p.h"
#include "store/factoryreset_p.h"
#include "store/inifile_p.h"
#include "store/pluginswitches_p.h"
#include "store/readstate_p.h"
#include "store/writestatus_p.h"

#include <QDir>
#include <QMutexLocker>
#include <QSettings>

using namespace Store;

namespace
{
// The domains of the accessors below, by the names of their files.
constexpr const Domain &setupMenu = domainNamed("SETUPMENU");
constexpr const Domain &resumeInfo = domainNamed("ResumeInfo");
constexpr const Domain &dvrInfo = domainNamed("DVRINFO");
constexpr const Domain &srcResume = domainNamed("SrcResume");
constexpr const Domain &homeInfo = domainNamed("HomeInfo");
constexpr const Domain &mediaData = domainNamed("MediaData");
constexpr const Domain &gyroscope = domainNamed("Gyroscope");
constexpr const Domain &dabData = domainNamed("DABData");
constexpr const Domain &builtDvrConfig = domainNamed("BuiltDVRConfig");
constexpr const Domain &siriusXm = domainNamed("SiriusXM");
constexpr const Domain &clusterInfo = domainNamed("clusterInfo");
constexpr const Domain &unableResetData = domainNamed("UnableResetData");
constexpr const Domain &resetStore = domainNamed("ResetStore");
constexpr const Domain &pluginsInfo = domainNamed("PluginsInfo");
constexpr const Domain &bleTpmsInfo = domainNamed("BleTpmsInfo");

// The store lock: serialises the general-settings accessors of one process.
// Constant-initialised, so it exists before any static initialiser runs.
QBasicMutex storeLock;

// Adds the records of `read` to the caller's `records`, replacing those of
// the same name.
void addRecords(const RecordSet &read, QMap<QString, QMap<QString, QVariant>> &records)
{
    for (auto record = read.cbegin(); record != read.cend(); ++record)
        records.insert(record.key(), record.value());
}

// The public status that the store's status of the same name stands for.
DataSaveControl::WriteStatus publicStatus(WriteStatus status)
{
    switch (status) {
    case WriteStatus::Ok:
        return DataSaveControl::WriteOk;
    case WriteStatus::PermissionDenied:
        return DataSaveControl::PermissionDenied;
    case WriteStatus::ReadOnlyFileSystem:
        return DataSaveControl::ReadOnlyFileSystem;
    case WriteStatus::NoSpace:
        return DataSaveControl::NoSpace;
    case WriteStatus::IoError:
        return DataSaveControl::IoError;
    case WriteStatus::LockTimedOut:
        return DataSaveControl::LockTimedOut;
    case WriteStatus::LockUnavailable:
        return DataSaveControl::LockUnavailable;
    case WriteStatus::Unreadable:
        return DataSaveControl::Unreadable;
    case WriteStatus::NotVerified:
        return DataSaveControl::NotVerified;
    }
    return DataSaveControl::IoError;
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
    // The name is tested first, so that currentStampHolds() is not run for a name that
    // isPlainFileName() refuses; such a name gives false.
    return isPlainFileName(name) && currentStampHolds(PlatformPaths::settingsDirectory(), name);
}

void DataSaveControl::deleteConfigData(const QString &name)
{
    if (isPlainFileName(name))
        deleteCurrentFile(name);
}

// --- General settings ---------------------------------------------------------

void DataSaveControl::saveSettingData(const QString &key, const QVariant &value, const QString &group, bool restamp)
{
    // The mutex is not recursive: code that already holds it must not call one of the three
    // general-settings accessors, or the thread waits for itself.
    const QMutexLocker locker(&storeLock);
    saveEntry(setupMenu, group, key, value, restamp);
}

QVariant DataSaveControl::readSettingData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    // Held until the value has been taken out, so that a save or removal by another thread cannot
    // fall in the middle of the read.
    const QMutexLocker locker(&storeLock);
    return readDomain(setupMenu).value(group, key, defaultValue);
}

void DataSaveControl::removeSettingData(const QString &key, const QString &group, bool restamp)
{
    if (key.isEmpty())
        return; // QSettings would remove the whole group
    const QMutexLocker locker(&storeLock);
    // The edit may be run more than once for one write, so it uses only its captured arguments and
    // gives the same result when repeated.
    writeDomain(setupMenu, restamp, [&](QSettings &settings) {
        settings.beginGroup(group);
        settings.remove(key);
        settings.endGroup();
    });
}

// --- Resume data ----------------------------------------------------------------

void DataSaveControl::saveResumeData(QString group, QString key, QVariant value, bool persistent)
{
    saveEntry(resumeInfo.in(resumeScope(persistent)), group, key, value);
}

QVariant DataSaveControl::readResumeData(QString group, QString key, bool persistent)
{
    return readDomain(resumeInfo.in(resumeScope(persistent))).value(group, key);
}

// Puts all values into one write instead of one write per key. Keys of the group that are not in
// `values` keep what they hold.
void DataSaveControl::saveResumeData(QString group, QHash<QString, QVariant> values, bool persistent)
{
    writeDomain(resumeInfo.in(resumeScope(persistent)), false, [&](QSettings &settings) {
        settings.beginGroup(group);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.endGroup();
    });
}

// Without clearAfterRead this is a plain read. With it, reading and clearing happen in one write,
// so that a value saved by someone else between the two steps is returned and not lost. The keys
// must be distinct: a key listed twice would be found already cleared the second time and come
// back as null.
QHash<QString, QVariant> DataSaveControl::readResumeData(QString group, QStringList keys, bool clearAfterRead,
                                                         bool persistent)
{
    const Domain domain = resumeInfo.in(resumeScope(persistent));
    QHash<QString, QVariant> values = readDomain(domain).values(group, keys);
    if (!clearAfterRead)
        return values;
    // The write's copy of the file has no fallbacks: what the file itself
    // holds is read again under the write's lock, the rest stays as read.
    const QHash<QString, QVariant> asRead = values;
    writeDomain(domain, false, [&](QSettings &settings) {
        // Without this reset, a repeated run would still carry values which an earlier run had
        // picked up from an older state of the file.
        values = asRead; // only the last run counts
        settings.beginGroup(group);
        for (const QString &key : qAsConst(keys)) {
            // A key missing from the file itself keeps the value of the first read, which may come
            // from a fallback.
            if (settings.contains(key))
                values.insert(key, settings.value(key, QVariant()));
            // The key stays in the file with a null value and is not removed, so contains() still
            // finds it afterwards.
            settings.setValue(key, QVariant());
        }
        settings.endGroup();
    });
    return values;
}

// --- Dash-cam options -------------------------------------------------------------

void DataSaveControl::saveDVRData(QString group, QString key, QVariant value, bool restamp)
{
    saveEntry(dvrInfo, group, key, value, restamp);
}

QVariant DataSaveControl::readDVRData(QString group, QString key)
{
    return readDomain(dvrInfo).value(group, key);
}

// --- Plain domains ----------------------------------------------------------------

void DataSaveControl::saveSrcResume(QString group, QString key, QVariant value)
{
    saveEntry(srcResume, group, key, value);
}

QVariant DataSaveControl::readSrcResume(QString group, QString key)
{
    return readDomain(srcResume).value(group, key);
}

void DataSaveControl::saveHomeData(QString group, QString key, QVariant value)
{
    saveEntry(homeInfo, group, key, value);
}

QVariant DataSaveControl::readHomeData(QString group, QString key)
{
    return readDomain(homeInfo).value(group, key);
}

void DataSaveControl::saveMediaData(const QString &group, const QString &key, const QVariant &value)
{
    saveEntry(mediaData, group, key, value);
}

QVariant DataSaveControl::readMediaData(const QString &group, const QString &key, const QVariant &defaultValue)
{
    return readDomain(mediaData).value(group, key, defaultValue);
}

void DataSaveControl::saveGyroscopeData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(gyroscope, group, key, value);
}

QVariant DataSaveControl::readGyroscopeData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return readDomain(gyroscope).value(group, key, defaultValue);
}

void DataSaveControl::saveDabData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(dabData, group, key, value);
}

QVariant DataSaveControl::readDabData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return readDomain(dabData).value(group, key, defaultValue);
}

void DataSaveControl::savebuiltDVRData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(builtDvrConfig, group, key, value);
}

QVariant DataSaveControl::readbuiltDVRData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return readDomain(builtDvrConfig).value(group, key, defaultValue);
}

// Saves several groups in one write: {"A": {"x": 1}, "B": {"x": 2}} sets x in group A and x in
// group B. Entries not named in `values` are left alone.
void DataSaveControl::saveMultiplebuiltDVRData(const QMap<QString, QMap<QString, QVariant>> &values)
{
    writeDomain(builtDvrConfig, false, [&](QSettings &settings) {
        for (auto group = values.cbegin(); group != values.cend(); ++group) {
            settings.beginGroup(group.key());
            for (auto entry = group->cbegin(); entry != group->cend(); ++entry)
                settings.setValue(entry.key(), entry.value());
            // Closes the group before the next one opens; otherwise B would be nested in A and its
            // entries would land under A/B.
            settings.endGroup();
        }
    });
}

void DataSaveControl::saveSiriusXMData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(siriusXm, group, key, value);
}

QVariant DataSaveControl::readSiriusXMData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return readDomain(siriusXm).value(group, key, defaultValue);
}

void DataSaveControl::saveClusterInfoData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(clusterInfo, group, key, value);
}

QVariant DataSaveControl::readClusterInfoData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return readDomain(clusterInfo).value(group, key, defaultValue);
}

void DataSaveControl::saveUnableResetStoreData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(unableResetData, group, key, value);
}

QVariant DataSaveControl::readUnableResetStoreData(const QString &key, const QVariant &defaultValue,
                                                   const QString &group)
{
    return readDomain(unableResetData).value(group, key, defaultValue);
}

void DataSaveControl::saveResetStoreData(const QString &key, const QVariant &value, const QString &group)
{
    saveEntry(resetStore, group, key, value);
}

QVariant DataSaveControl::readResetStoreData(const QString &key, const QVariant &defaultValue, const QString &group)
{
    return readDomain(resetStore).value(group, key, defaultValue);
}

void DataSaveControl::SyncResetStoreData()
{
    // Opens a QSettings object for this one call, bypassing readDomain() and writeDomain(), and
    // drops it when sync() has returned.
    openSettings(resetStore.scope, resetStore.name).sync();
}

// --- Record sets --------------------------------------------------------------------

void DataSaveControl::savePluginsInfo(const QString &group, const QMap<QString, QMap<QString, QVariant>> &records,
                                      bool restamp)
{
    // An empty set returns before any write, so it neither clears the group nor restamps the file.
    // saveBleTpmsInfo() has no such test and passes an empty set on to the write.
    if (records.isEmpty())
        return;
    writeDomain(pluginsInfo, restamp, [&](QSettings &settings) { writeRecords(settings, group, records); });
}

void DataSaveControl::readPluginsInfo(const QString &group, QMap<QString, QMap<QString, QVariant>> &records)
{
    addRecords(readDomain(pluginsInfo).records(group), records);
}

bool DataSaveControl::checkPluginsInfo(const QString &group)
{
    return pluginSwitchesAreValid(readDomain(pluginsInfo), group);
}

void DataSaveControl::saveBleTpmsInfo(const QMap<QString, QMap<QString, QVariant>> &records, const QString &group)
{
    writeDomain(bleTpmsInfo, false, [&](QSettings &settings) { writeRecords(settings, group, records); });
}

QVariant DataSaveControl::readBleTpmsInfo(QMap<QString, QMap<QString, QVariant>> &records, const QString &group)
{
    addRecords(readDomain(bleTpmsInfo).records(group), records);
    // The result travels through `records`; the returned variant is invalid whatever was read and
    // says nothing about success.
    return QVariant();
}

void DataSaveControl::clearBleTpmsInfo(const QString &group)
{
    Q_UNUSED(group) // the whole file is emptied
    writeDomain(bleTpmsInfo, false, [](QSettings &settings) { settings.clear(); });
}

// --- Reset ------------------------------------------------------------------------------

void DataSaveControl::clearFile(QString name1, QString name2, QString name3, QString name4)
{
    clearFiles({name1, name2, name3, name4});
}

void DataSaveControl::deleteAllConfigFiles()
{
    // The qualifier is needed: without it the name would find this member function first, and the
    // call would recurse without end.
    Store::deleteAllConfigFiles();
}

void DataSaveControl::clearSettingData()
{
    Store::deleteAllConfigFiles(); // every domain it empties is among those deleted
}

// --- Write status ------------------------------------------------------------------------

DataSaveControl::WriteStatus DataSaveControl::lastWriteStatus()
{
    return publicStatus(lastWriteOutcome().status);
}

QString DataSaveControl::lastWriteErrorString()
{
    return lastWriteOutcome().message;
}
