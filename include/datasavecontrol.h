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
 * The functions always work on these two directories, fixed when the
 * library is built; they read no path at run time and need no set-up call.
 * Nothing is thrown. A read that finds nothing returns the caller's default
 * (or an invalid QVariant); a failed write says why through
 * lastWriteStatus() and leaves the previous file as it was, unless it
 * failed after its new file replaced it (re-stamping or flushing the
 * directory), which lastWriteErrorString() then says.
 *
 * Three domains carry a CRC stamp in their file name, NAME_SSSSSSSS.ini:
 * the general settings "SETUPMENU", the dash-cam options "DVRINFO" and the
 * plug-in switches "PluginsInfo". Their accessors find the current file by
 * its name prefix and, on request, rename it to the stamp of its new
 * content.
 *
 * Every write (save, clear and reset functions) holds the exclusive
 * advisory lock of its directory (flock, or an open-file-description lock
 * on ".dedederud.lock" where the file system has no flock), waiting for it
 * at most 5 s; it writes a hidden copy beside the domain's file, flushes it,
 * reads it back and compares it with what it meant to write, and only then
 * renames it over the file and flushes the directory. So a file is always
 * complete, a value that was acknowledged survives a power cut, and
 * processes sharing the directory never leave two files of one domain.
 * Reads of the stamped domains wait at most 50 ms for the shared lock and
 * then read without it, checking that nothing changed meanwhile; where the
 * directory keeps changing under the read, they wait for the lock as long
 * as a write does.
 *
 * Only regular files are domain files: a symbolic link is never followed
 * for a write or a removal; a domain file that is a link reads as empty and
 * is replaced by a regular file at the next write. A value that Qt cannot
 * parse reads as absent, without hiding the other values; the next write
 * drops it and keeps the original file as "<file>.unreadable[.N]".
 *
 * The general-settings accessors also hold the process-wide store mutex;
 * no other function takes it. Values come back as the INI file returns them
 * (in another process than the writer, numbers and booleans as text): the
 * accessors convert nothing.
 *
 * What a process holds for its reads, however long it runs and however
 * many saves other processes make (measured on x86-64: 6 descriptors after
 * reads of the four kinds of domain):
 * - the parsed entries of the files it read, at most 64 files (about 34 KB
 *   for the 165 general settings, some nine times the file's size); the
 *   copies of names that no longer exist go first, then the least
 *   recently used;
 * - one descriptor per directory in which it found fallback files missing
 *   (at most 8; usually three: the persistent root, the volatile directory
 *   and its parent), one per settings directory it follows (at most 16)
 *   and one per domain found by prefix and directory whose name it keeps
 *   without following (at most 16), and a timer that tells when the wall
 *   clock was set;
 * - one inotify instance (max_user_instances), from the second listing of
 *   a settings directory or the first SettingsWatcher on, shared by all of
 *   them, with one watch per directory followed (max_user_watches); no
 *   thread: the event loop of each SettingsWatcher's thread reads it.
 */
class DEDEDERUD_EXPORT DataSaveControl
{
public:
    // --- Files and stamps ---------------------------------------------

    /// Points the QSettings INI roots at "/media/flash/nvm" (user scope)
    /// and "/tmp" (system scope), so that QSettings objects which the
    /// application creates by scope and organisation
    /// (QSettings(QSettings::IniFormat, QSettings::UserScope, "Korvane",
    /// "app")) put their files into the settings directory rather than
    /// Qt's default locations. The functions of this class do not depend on
    /// it: they name their files by path and work on the settings
    /// directories whether it was called or not. Call it once per process,
    /// at start-up, from the thread that creates such objects. No lock.
    static void initQSettingPath();

    /// Checks the current file of application name @p name (a file-name
    /// prefix such as "SETUPMENU"; the first "<name>*.ini" of the settings
    /// directory in name order, ignoring case) against its stamp.
    /// Returns true when it exists, carries a stamp, can be read and the
    /// stamp equals the CRC of its content; false for a missing, unstamped,
    /// unreadable (logs "read fail") or changed file, and for a name that
    /// is empty or not a plain file name. Waits up to 1 s for the shared
    /// directory lock (a re-stamping write renames its file twice), then
    /// checks without it.
    static bool checkConfigData(const QString &name);

    /// Deletes the current file of application name @p name (the first
    /// match, as for checkConfigData()) from the settings directory, if
    /// there is one. An empty name, or one that is not a plain file name,
    /// deletes nothing. Under the exclusive directory lock, as the reset.
    static void deleteConfigData(const QString &name);

    // --- General settings ---------------------------------------------
    // File "SETUPMENU[_stamp].ini" in the settings directory (user scope),
    // found by prefix. Both functions hold the store mutex and the
    // directory lock (exclusive for the write, shared for the read).

    /// Stores @p value under @p group / @p key. With @p restamp the file is
    /// renamed to the stamp of its new content afterwards; without it the
    /// old stamp stays and checkConfigData("SETUPMENU") reports false until
    /// the next stamped write. A write that fails leaves the previous file
    /// and stamp (see the class text for the exceptions); lastWriteStatus()
    /// says why.
    static void saveSettingData(const QString &key, const QVariant &value, const QString &group, bool restamp);
    /// The value under @p group / @p key, or @p defaultValue when absent.
    /// Its type is the INI file's text in every process, the writing one
    /// included (numbers and booleans as QString, lists as QStringList), so
    /// convert with toBool(), toInt() and the like.
    static QVariant readSettingData(const QString &key, const QVariant &defaultValue, const QString &group);
    /// Removes the value under @p group / @p key, so that reads give their
    /// default again; @p restamp as for saveSettingData(). An empty key
    /// removes nothing. Locks as saveSettingData().
    static void removeSettingData(const QString &key, const QString &group, bool restamp);

    // --- Resume data ----------------------------------------------------
    // File "ResumeInfo.ini"; @p persistent true selects the settings
    // directory, false the volatile directory. A persistent read falls back
    // on the volatile file for a key its own file lacks; a volatile read
    // sees only the volatile file.

    static void saveResumeData(QString group, QString key, QVariant value, bool persistent);
    /// The stored value, or an invalid QVariant when absent.
    static QVariant readResumeData(QString group, QString key, bool persistent);
    /// Writes every entry of @p values (key -> value) in one file access.
    static void saveResumeData(QString group, QHash<QString, QVariant> values, bool persistent);
    /// Reads every key of @p keys in one file access; the result has one
    /// entry per distinct key, absent keys as invalid QVariants. With
    /// @p clearAfterRead each listed key is then overwritten with an
    /// invalid QVariant (also keys that were absent).
    static QHash<QString, QVariant> readResumeData(QString group, QStringList keys, bool clearAfterRead,
                                                   bool persistent);

    // --- Dash-cam options -------------------------------------------------
    // File "DVRINFO[_stamp].ini" in the settings directory, found by
    // prefix; directory lock as for the general settings, no mutex.

    /// Stores @p value under @p group / @p key; @p restamp as for
    /// saveSettingData().
    static void saveDVRData(QString group, QString key, QVariant value, bool restamp);
    /// The stored value, or an invalid QVariant when absent.
    static QVariant readDVRData(QString group, QString key);

    // --- Plain domains ----------------------------------------------------
    // One file each in the settings directory (user scope), except
    // "clusterInfo" in the volatile directory. Mind the argument order:
    // group first for SrcResume, HomeInfo and MediaData, key first for the
    // others. Reads return the stored value, or the caller's default (an
    // invalid QVariant where none is taken).

    static void saveSrcResume(QString group, QString key, QVariant value);                      ///< "SrcResume.ini"
    static QVariant readSrcResume(QString group, QString key);                                  ///< invalid when absent
    static void saveHomeData(QString group, QString key, QVariant value);                       ///< "HomeInfo.ini"
    static QVariant readHomeData(QString group, QString key);                                   ///< invalid when absent
    static void saveMediaData(const QString &group, const QString &key, const QVariant &value); ///< "MediaData.ini"
    static QVariant readMediaData(const QString &group, const QString &key, const QVariant &defaultValue);
    static void saveGyroscopeData(const QString &key, const QVariant &value, const QString &group); ///< "Gyroscope.ini"
    static QVariant readGyroscopeData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void saveDabData(const QString &key, const QVariant &value, const QString &group); ///< "DABData.ini"
    static QVariant readDabData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void savebuiltDVRData(const QString &key, const QVariant &value,
                                 const QString &group); ///< "BuiltDVRConfig.ini"
    static QVariant readbuiltDVRData(const QString &key, const QVariant &defaultValue, const QString &group);
    /// Writes group -> (key -> value) into "BuiltDVRConfig.ini" in one
    /// access, groups and keys in ascending order.
    static void saveMultiplebuiltDVRData(const QMap<QString, QMap<QString, QVariant> > &values);
    static void saveSiriusXMData(const QString &key, const QVariant &value, const QString &group); ///< "SiriusXM.ini"
    static QVariant readSiriusXMData(const QString &key, const QVariant &defaultValue, const QString &group);
    /// "clusterInfo.ini" in the volatile directory only: gone after a reboot.
    static void saveClusterInfoData(const QString &key, const QVariant &value, const QString &group);
    static QVariant readClusterInfoData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void saveUnableResetStoreData(const QString &key, const QVariant &value,
                                         const QString &group); ///< "UnableResetData.ini"
    static QVariant readUnableResetStoreData(const QString &key, const QVariant &defaultValue, const QString &group);
    static void saveResetStoreData(const QString &key, const QVariant &value,
                                   const QString &group); ///< "ResetStore.ini"
    static QVariant readResetStoreData(const QString &key, const QVariant &defaultValue, const QString &group);
    /// Flushes "ResetStore.ini" to disk; writes nothing itself.
    static void SyncResetStoreData();

    // --- Record sets: record name -> (key -> value) ---------------------
    // Each record R of group G is stored as G/R/K. Saving writes and
    // overwrites entries only: stored records absent from the set stay.
    // Reads merge into the caller's map (a record read replaces one of the
    // same name; others stay) and add nothing for a missing file or group.

    /// Writes @p records into "PluginsInfo[_stamp].ini" (settings
    /// directory, found by prefix) in one access under the exclusive
    /// directory lock; @p restamp as for saveSettingData(). An empty set
    /// returns at once: nothing is searched, opened or written, and the
    /// write status is left alone.
    static void savePluginsInfo(const QString &group, const QMap<QString, QMap<QString, QVariant> > &records,
                                bool restamp);
    /// Merges the plug-in records of @p group into @p records (shared
    /// directory lock).
    static void readPluginsInfo(const QString &group, QMap<QString, QMap<QString, QVariant> > &records);
    /// True when every "ModuleOnOff" and "ActivityOnOff" entry of @p group
    /// reads exactly "true" or "false"; also when there are none. False when
    /// such a switch cannot be parsed.
    static bool checkPluginsInfo(const QString &group);
    /// Writes @p records into "BleTpmsInfo.ini" (settings directory, never
    /// stamped) in one access.
    static void saveBleTpmsInfo(const QMap<QString, QMap<QString, QVariant> > &records, const QString &group);
    /// Merges the sensor records of @p group into @p records; the result is
    /// always an invalid QVariant.
    static QVariant readBleTpmsInfo(QMap<QString, QMap<QString, QVariant> > &records, const QString &group);
    /// Empties the whole "BleTpmsInfo.ini", every group; @p group is not
    /// used.
    static void clearBleTpmsInfo(const QString &group);

    // --- Reset ------------------------------------------------------------
    // These work on the settings directory only; the volatile directory is
    // never touched. They hold the directory's exclusive lock, so that no
    // write running at the same time brings back what was there before,
    // remove links themselves (never their targets) and flush the directory.
    // A file that cannot be removed stays, the others go, and
    // lastWriteStatus() reports the failure.

    /// Deletes every file of the settings directory whose name starts with
    /// one of the four names, in any letter case and with any extension.
    /// Names are matched literally; an empty name, or one that is not a
    /// plain file name, is skipped.
    static void clearFile(QString name1, QString name2, QString name3, QString name4);
    /// Deletes the files of all known domains but "DVRINFO",
    /// "BuiltDVRConfig" and "PluginsInfo", every ".ini" file whose name
    /// holds "Korvane" (any case) and the files of "KRMA7702Info",
    /// "KRMA7702Backup" and "KRMA7702BackupInfo". Does nothing when the
    /// settings directory is missing.
    static void deleteAllConfigFiles();
    /// The factory reset of the stored settings: deleteAllConfigFiles().
    /// Nothing is recreated afterwards.
    static void clearSettingData();

    // --- Write status -----------------------------------------------------
    // Every save, clear and reset function records whether it reached the
    // disk. The status belongs to the calling thread and is replaced by its
    // next save, clear or reset call; reads leave it alone.

    enum WriteStatus {
        WriteOk = 0,        ///< written, flushed and read back as meant
        PermissionDenied,   ///< the file or directory may not be written (EACCES, EPERM)
        ReadOnlyFileSystem, ///< the file system is mounted read-only (EROFS)
        NoSpace,            ///< the file system or quota is full (ENOSPC, EDQUOT, EFBIG)
        IoError,            ///< the device failed (EIO), or another system error
        LockTimedOut,       ///< another process held the directory lock too long
        LockUnavailable,    ///< the file system refuses every lock
        Unreadable,         ///< the current file could not be read ("read fail")
        NotVerified,        ///< the file read back did not hold what was written
    };

    /// The outcome of this thread's last save, clear or reset call;
    /// WriteOk before the first.
    static WriteStatus lastWriteStatus();
    /// A one-line description of lastWriteStatus() naming the file and the
    /// cause; empty after WriteOk.
    static QString lastWriteErrorString();
};

#endif
