#ifndef DEDEDERUD_STORE_DIRECTORYINDEX_P_H
#define DEDEDERUD_STORE_DIRECTORYINDEX_P_H

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include "kernelnotifications_p.h"

#include <memory>
#include <optional>

#include <sys/types.h>

namespace Store
{
// The names of "<prefix>*.ini" regular files in the settings directories a
// process reads, kept current by the kernel's notifications (inotify) of
// every creation, rename and removal (KernelNotifications), so that a read after another
// process's change finds the current file without listing the directory
// again, whatever the directory holds besides. The kernel queues each
// notification before the call that changed the directory returns. A
// queue that overflowed, or a directory removed, moved or unmounted, drops
// what was known; so does a process that has no notifications at all, and
// then every answer is "unknown". Not thread-safe: SearchCache guards it.
class DirectoryIndex
{
public:
    DirectoryIndex();
    ~DirectoryIndex();

    DirectoryIndex(const DirectoryIndex &) = delete;
    DirectoryIndex &operator=(const DirectoryIndex &) = delete;

    // The first matching name as QDir::entryList() orders them and a count
    // of the changes that touched the prefix; nothing when not known (not
    // indexed, or two names differ only in letter case). An empty name: no
    // file.
    struct Answer {
        QString name;
        quint64 changes = 0;
        dev_t device = 0; // of the directory: a file found is on it
        // Changes of any entry of the directory, its files' content included.
        quint64 directoryChanges = 0;
    };
    std::optional<Answer> first(const QString &directory, const QString &prefix);

    bool isIndexed(const QString &directory, const QString &prefix);

    // Whether nothing touched the prefix since `answer`.
    bool unchangedSince(const QString &directory, const QString &prefix, const Answer &answer);

    // Starts to follow the prefix in the directory open as `dirFd`, which
    // no other process changes meanwhile (it is held under the shared
    // lock): the names are listed after the watch is set.
    void index(int dirFd, const QString &directory, const QString &prefix);

    // The prefix's current file in the directory open as `lockedFd`, for a
    // writer that holds its exclusive lock, so that no writer of the store
    // changes it meanwhile: the kernel's queue is read after the lock was
    // taken, so every change made before is in. Also the hidden entries
    // whose names start with "." and the prefix (the writers' temporary
    // files). Listed only where the prefix was not followed, or its events
    // were lost; nothing when it cannot be known (no notifications, names
    // that differ only in letter case, another directory at the path).
    struct Current {
        QString name; // empty: no file
        QStringList hidden;
    };
    std::optional<Current> currentUnderLock(int lockedFd, const QString &directory, const QString &prefix);

private:
    struct Prefix {
        QString prefix;
        QSet<QString> names;
        quint64 changes = 0;
        QSet<QString> hidden; // regular files and links, counted in no change
    };
    struct Watched {
        QString directory;
        int watch = -1;
        int dirFd = -1;
        dev_t device = 0;
        quint64 changes = 0;
        QVector<Prefix> prefixes;
    };

    void drain();
    void apply(Watched &watched, const QString &name);
    void forget(int index);
    Watched *find(const QString &directory);
    Watched *findWatch(int watch);
    Prefix *findPrefix(Watched &watched, const QString &prefix);

    // Made at the first index(), on the process's one inotify instance.
    std::unique_ptr<KernelNotifications::Listener> m_notifications;
    // Counts every notification and every new watch, so that no count of a
    // directory's changes comes back after its watch was dropped and set
    // again.
    quint64 m_events = 0;
    QVector<Watched> m_watched; // a few: the settings and volatile directories
};
} // namespace Store

#endif
