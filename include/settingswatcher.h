#ifndef DEDEDERUD_SETTINGSWATCHER_H
#define DEDEDERUD_SETTINGSWATCHER_H

#include <dedederud_export.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class SettingsWatcherPrivate;

/**
 * Tells an application when a stored setting changes, whichever process
 * changed it: the settings application, a tool, the factory reset, or the
 * watching process itself.
 *
 * A watcher follows the current file of one stamped domain in the settings
 * directory "/media/flash/nvm/Korvane" (by default the general settings,
 * "SETUPMENU[_stamp].ini") for as long as it lives. It works whether or not
 * the directory or the file exist yet, and across the renames of every
 * re-stamping write.
 *
 * \code
 * auto *watcher = new SettingsWatcher(this);
 * connect(watcher, &SettingsWatcher::settingChanged, this,
 *         [](const QString &key, const QVariant &value, const QString &group) {
 *     if (key == SetupStrIdConst::setupSysLang && group == QLatin1String("setup"))
 *         SysLanguage::exeLanguage(value.isValid() ? value.toString() : QStringLiteral("en"));
 * });
 * \endcode
 *
 * What is reported:
 * - settingChanged() once for every key whose stored value changed, was
 *   added or was removed (then the value is an invalid QVariant), after the
 *   write is complete. Values are compared, and handed over, as the file
 *   returns them (numbers and booleans as text, as readSettingData() gives
 *   them); a write that stores the values already there reports nothing.
 *   The keys of one read come in ascending order of their paths
 *   ("group/key", compared case-sensitively).
 * - settingsReset() when the domain's file is removed (the factory reset,
 *   deleteConfigData()), followed by settingChanged() with an invalid value
 *   for every key that was stored.
 * - Writes that follow each other within a few milliseconds are read once,
 *   together: a key changed twice in such a burst may be reported once,
 *   with its last value; a reset followed at once by a write may show as
 *   the changed keys alone.
 * - A file that cannot be opened or parsed, or that is not complete (cut
 *   off before its last line end), reports nothing; the next complete read
 *   reports everything that differs from the last complete one. An empty
 *   file holds no entries: the store writes one when the last entry goes.
 *
 * Only the domain's own file is read: the fallbacks that the accessors
 * consult for keys missing from it (the organisation-wide file, the
 * volatile directory) are not watched. A group name is the first section of
 * the key path in the file; a key may hold further sections ("record/key"
 * in the plug-in records).
 *
 * What the watcher follows: the settings directory by its path, not the
 * directory it found at the start. When the directory is renamed or
 * removed, or another directory or a link to one takes its name (a backup
 * tool's "mv Korvane Korvane.bak; mkdir Korvane"), it reads what the path
 * names now, and reports the changes made there like any other. It reads
 * what the store reads: a link at the directory's name is followed, while
 * a link or a directory at the file's name is no file of the domain, so
 * the file replaced by one is reported as removed (settingsReset()).
 *
 * Where inotify refuses a watch (its limit of watches, max_user_watches,
 * is reached, or the directory may not be read) or cannot be set up at all
 * (max_user_instances), the watcher logs one warning that names the path
 * and the cause, and reads the file every 500 ms until the watches can be
 * added; then it goes back to the notifications by itself. Meanwhile a
 * change is reported up to half a second late, and a change undone within
 * that time may not be reported.
 *
 * What it cannot see: a rename of a directory above the settings
 * directory's parent (the watches follow the directory and its parent
 * only); a file system mounted on the directory or above it after the
 * watcher started; while the directory is a link whose target is missing,
 * that target's creation (the link's own change is seen); and writes to
 * the file through a name outside the directory (a hard link elsewhere).
 *
 * Threads and costs: the watcher belongs to the thread that owns it (where
 * it was created, or where moveToThread() put it), and that thread's event
 * loop must run: the file system's notifications (inotify) and the
 * watcher's short coalescing timer are delivered there, and the signals
 * are emitted there. While its watches stand, an idle watcher takes no
 * processor time: no timer runs; the creation, rename or removal of another
 * entry of the directory's parent wakes it for a moment and reads nothing.
 * Every watcher of a process shares the process's one inotify instance
 * (one of the system's per-user limit, max_user_instances), so a watcher
 * takes no descriptor of its own, and the library starts no thread: the
 * event loop of each thread that owns watchers reads the instance for
 * them. The watches are two (max_user_watches), whatever the number of
 * watchers: the directory and its parent, or, while the
 * directory is missing, one on its nearest existing ancestor. The signals usually arrive within a few tens
 * of milliseconds of the write. Processes that create no watcher pay
 * nothing for this class.
 */
class DEDEDERUD_EXPORT SettingsWatcher : public QObject
{
    Q_OBJECT

public:
    /// The stamped domains that a watcher can follow.
    enum Domain {
        GeneralSettings, ///< "SETUPMENU": saveSettingData(), the factory reset
        DashCamOptions,  ///< "DVRINFO": saveDVRData(); survives the factory reset
        PluginSwitches,  ///< "PluginsInfo": savePluginsInfo(), keys "record/key"; survives the reset
    };
    Q_ENUM(Domain)

    /// Watches the general settings. The present state of the file is the
    /// starting point: it is read at once and reported by no signal.
    explicit SettingsWatcher(QObject *parent = nullptr);
    /// Watches the stamped domain @p domain.
    explicit SettingsWatcher(Domain domain, QObject *parent = nullptr);
    ~SettingsWatcher() override;

    Domain domain() const;

Q_SIGNALS:
    /// The value stored under @p group / @p key changed; arguments in the
    /// order of DataSaveControl::saveSettingData(). @p value is invalid when
    /// the key was removed.
    void settingChanged(const QString &key, const QVariant &value, const QString &group);
    /// The domain's file was removed. settingChanged() follows for every key
    /// that was stored.
    void settingsReset();

private:
    Q_DISABLE_COPY(SettingsWatcher)
    friend class SettingsWatcherPrivate;
    std::unique_ptr<SettingsWatcherPrivate> d;
};

#endif
