#ifndef DEDEDERUD_DATASAVECONTROL_H
#define DEDEDERUD_DATASAVECONTROL_H

#include <dedederud_export.h>

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

/**
 * The settings store: INI files in the settings directory
 * "/media/flash/nvm/Korvane" (persistent, user scope) and in the volatile
 * directory "/tmp/Korvane" (system scope), one file per domain.
 *
 * Call initQSettingPath() once per process before any other function.
 * Every call builds its own QSettings object (organisation "Korvane") and
 * destroys it before returning, which writes the file. Nothing is thrown and
 * no error is reported: a failure shows as the caller's default, an invalid
 * QVariant, a false check or a file left unchanged.
 *
 * Three domains carry a CRC stamp in their file name, NAME_SSSSSSSS.ini:
 * the general settings "SETUPMENU", the dash-cam options "DVRINFO" and the
 * plug-in switches "PluginsInfo". Their accessors find the current file by
 * its name prefix and, on request, rename it to the stamp of its new
 * content. Writes of these domains hold an exclusive advisory lock on the
 * settings directory (shared for their reads), so that processes sharing
 * the directory never leave two files of one domain. The general settings
 * accessors also hold the process-wide store mutex.
 */
class DEDEDERUD_EXPORT DataSaveControl
{
public:
    // --- Files and stamps ---------------------------------------------

    /// Points the QSettings INI roots at "/media/flash/nvm" (user scope)
    /// and "/tmp" (system scope). Call once per process, first.
    static void initQSettingPath();

    /// True when the current file of application name @p name (a file name
    /// prefix such as "SETUPMENU") exists in the settings directory, carries
    /// a stamp, can be read and its stamp matches its content. False for a
    /// missing, unstamped, unreadable or changed file, and for a name that
    /// is empty or not a plain file name. Takes the shared directory lock.
    static bool checkConfigData(const QString &name);

    /// Deletes the current (first listed) file of application name
    /// @p name from the settings directory, if there is one. An empty name,
    /// or one that is not a plain file name, deletes nothing.
    static void deleteConfigData(const QString &name);

    // --- General settings: "SETUPMENU", stamped, store mutex ------------

    /// Stores @p value under @p group / @p key. With @p restamp the file is
    /// renamed to the stamp of its new content afterwards; without it the
    /// old stamp stays and checkConfigData("SETUPMENU") reports false until
    /// the next stamped write.
    static void saveSettingData(const QString &key, const QVariant &value, const QString &group, bool restamp);
    /// The value under @p group / @p key, or @p defaultValue when absent.
    static QVariant readSettingData(const QString &key, const QVariant &defaultValue, const QString &group);

    // --- Resume data: "ResumeInfo"; persistent selects the file ---------
    // true: the settings directory; false: the volatile directory. A
    // persistent read falls back on the volatile file for a missing key.

    static void saveResumeData(QString group, QString key, QVariant value, bool persistent);
    /// The stored value, or an invalid QVariant.
    static QVariant readResumeData(QString group, QString key, bool persistent);
    /// Writes every entry of @p values (key -> value) in one file access.
    static void saveResumeData(QString group, QHash<QString, QVariant> values, bool persistent);
    /// Reads every key of @p keys in one file access; absent keys read as
    /// invalid QVariants. With @p clearAfterRead each listed key is then
    /// overwritten with an invalid QVariant.
    static QHash<QString, QVariant> readResumeData(QString group, QStringList keys, bool clearAfterRead, bool persistent);

    // --- Dash-cam options: "DVRINFO", stamped, no mutex -----------------

    static void saveDVRData(QString group, QString key, QVariant value, bool restamp);
    /// The stored value, or an invalid QVariant.
    static QVariant readDVRData(QString group, QString key);

    // --- Plain persistent domains (volatile: clusterInfo) ---------------
    // Reads return the stored value or the default shown.

    static void saveSrcResume(QString group, QString key, QVariant value);  // "SrcResume"
    static QVariant readSrcResume(QString group, QString key);              // invalid
    static void saveHomeData(QString group, QString key, QVariant value);   // "HomeInfo"
    static QVariant readHomeData(QString group, QString key);               // invalid
    static void saveMediaData(const QString &group, const QString &key, const QVariant &value); // "MediaData"
    static QVariant readMediaData(const QString &group, const QString &key, const QVariant &defaultValue);
    static void saveGyroscopeData(const QString &key, const QVariant &value, const QString &group); // "Gyroscope"
    static QVariant readGyroscopeData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void saveDabData(const QString &key, const QVariant &value, const QString &group); // "DABData"
    static QVariant readDabData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void savebuiltDVRData(const QString &key, const QVariant &value, const QString &group); // "BuiltDVRConfig"
    static QVariant readbuiltDVRData(const QString &key, const QVariant &defaultValue, const QString &group);
    /// Writes group -> (key -> value) into "BuiltDVRConfig" in one access.
    static void saveMultiplebuiltDVRData(const QMap<QString, QMap<QString, QVariant> > &values);
    static void saveSiriusXMData(const QString &key, const QVariant &value, const QString &group); // "SiriusXM"
    static QVariant readSiriusXMData(const QString &key, const QVariant &defaultValue, const QString &group);
    /// Volatile: "clusterInfo" in the volatile directory only.
    static void saveClusterInfoData(const QString &key, const QVariant &value, const QString &group);
    static QVariant readClusterInfoData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void saveUnableResetStoreData(const QString &key, const QVariant &value, const QString &group); // "UnableResetData"
    static QVariant readUnableResetStoreData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void saveResetStoreData(const QString &key, const QVariant &value, const QString &group); // "ResetStore"
    static QVariant readResetStoreData(const QString &key, const QVariant &defaultValue, const QString &group);
    /// Flushes "ResetStore"; writes nothing itself.
    static void SyncResetStoreData();

    // --- Record sets: record name -> (key -> value) ---------------------

    /// Writes every record of @p records as @p group/record/key into
    /// "PluginsInfo" (stamped on request). An empty set writes nothing.
    /// Stored records absent from @p records stay.
    static void savePluginsInfo(const QString &group, const QMap<QString, QMap<QString, QVariant> > &records, bool restamp);
    /// Merges the records of @p group into @p records (records of other
    /// names already in the map stay).
    static void readPluginsInfo(const QString &group, QMap<QString, QMap<QString, QVariant> > &records);
    /// True when every "ModuleOnOff" and "ActivityOnOff" of @p group holds
    /// exactly "true" or "false" (also when there are none).
    static bool checkPluginsInfo(const QString &group);
    /// Writes the records into "BleTpmsInfo", flushing after every entry.
    static void saveBleTpmsInfo(const QMap<QString, QMap<QString, QVariant> > &records, const QString &group);
    /// Merges the records of @p group into @p records; always returns an
    /// invalid QVariant.
    static QVariant readBleTpmsInfo(QMap<QString, QMap<QString, QVariant> > &records, const QString &group);
    /// Empties the whole "BleTpmsInfo" file; the argument is not used.
    static void clearBleTpmsInfo(const QString &group);

    // --- Reset ------------------------------------------------------------

    /// Empties the four named domains and deletes every file of the
    /// settings directory whose name starts with one of them (any case).
    /// Empty names and names that are not plain file names are skipped.
    static void clearFile(QString name1, QString name2, QString name3, QString name4);
    /// Deletes the files of all known domains and every ".ini" file whose
    /// name holds "Korvane"; does nothing when the directory is missing.
    static void deleteAllConfigFiles();
    /// The factory reset of the stored settings. The volatile directory,
    /// "DVRINFO", "BuiltDVRConfig" and "PluginsInfo" are kept.
    static void clearSettingData();
};

#endif
