#ifndef DEDEDERUD_DIRECTORYWATCH_P_H
#define DEDEDERUD_DIRECTORYWATCH_P_H

#include <QLoggingCategory>
#include <QString>

#include "store/kernelnotifications_p.h"

#include <functional>
#include <memory>

#include <sys/types.h>

class QObject;
class QTimer;

// The watcher's own warnings (a directory it cannot watch) and debug lines,
// the latter off unless a logging rule enables them.
Q_DECLARE_LOGGING_CATEGORY(lcWatcher)

// Follows a directory by its path: the changes of its entries and of the
// files in it, and, through a watch on its parent (or, while the directory
// is missing, on its nearest existing ancestor), a move, removal or
// replacement of the directory itself, a link or another directory taking
// its name included. A link at the path is followed.
//
// The watches stay on the inodes they were put on; follow() moves them to
// what the path names now. The owner calls it before every read of the
// directory, so that a change after the read is seen.
//
// Where inotify refuses a watch (its limit of watches reached, no
// permission), or cannot be set up at all, the watch warns once and calls
// `changed` every pollIntervalMs until the watches can be added. While the
// watches stand, nothing runs unless the file system reports a change.
class DirectoryWatch
{
public:
    static constexpr int pollIntervalMs = 500;

    // `changed` is called in the thread of `context`, which owns the timers
    // and whose event loop reads the notifications (the thread it is moved
    // to, after a move).
    DirectoryWatch(QObject *context, std::function<void()> changed);
    ~DirectoryWatch();
    DirectoryWatch(const DirectoryWatch &) = delete;
    DirectoryWatch &operator=(const DirectoryWatch &) = delete;

    // Puts the watches on what `directory` and its parent are now.
    void follow(const QString &directory);

private:
    struct Watch {
        int descriptor = -1;
        dev_t device = 0;
        ino_t inode = 0;
        QString path;
        QByteArray childName; // the entry on the way to the followed directory
    };

    bool ensureInotify(const QString &directory);
    bool place(Watch &watch, const QString &path, quint32 mask);
    void drop(Watch &watch);
    void readEvents();
    void setPolling(bool polling);
    void warnOnce(const QString &path, int error);

    const std::function<void()> m_changed;
    // On the process's one inotify instance: a watch costs no descriptor.
    std::unique_ptr<Store::KernelNotifications::Listener> m_notifications;
    QTimer *const m_poll;
    QTimer *const m_wake; // reads the notifications in the context's thread
    Watch m_directory;    // the directory itself, while it exists
    Watch m_anchor;       // its parent, or its nearest existing ancestor
    bool m_warned = false;
};

#endif
