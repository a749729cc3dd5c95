#ifndef DEDEDERUD_STORE_SEARCHCACHE_P_H
#define DEDEDERUD_STORE_SEARCHCACHE_P_H

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

#include <sys/stat.h>

namespace Store
{
class DirectoryLock;

// The last search of each domain's file in a directory, reused while the
// directory is unchanged, and the read of a settled directory without the
// directory lock that this allows.
//
// The settled-directory rule: creating, renaming or removing an entry
// changes the directory's modification time, so an equal time means an
// equal listing, as long as the listing was taken when the directory had
// already been left alone for a while. File system times have a coarse
// tick (whole seconds on some file systems), and a change within the same
// tick as the listing could keep its time; so a listing is remembered only
// once the directory's time lies `settledSeconds` in the past.
class SearchCache
{
public:
    static SearchCache &instance();

    // The name of the first "<prefix>*.ini" in the directory held by `lock`
    // (through its descriptor), remembered or listed afresh; empty when
    // there is none.
    QString currentFileName(const DirectoryLock &lock, const QString &prefix);

    // Runs `read` with the remembered file name of `prefix` in `directory`
    // (empty: none) without any lock. Returns whether the read stands: the
    // directory was settled and remembered and did not change while the read
    // ran (every write of the store creates and renames files there, and
    // the first change of a settled directory gets a time of its own).
    // False means that the read has to be done again under the lock.
    bool readSettled(const QString &directory, const QString &prefix,
                     const std::function<void(const QString &fileName)> &read);

private:
    static constexpr long settledSeconds = 3; // the coarsest file time tick, and more

    struct Entry {
        struct stat directory;
        QString name;
    };

    static QString keyOf(const QString &directory, const QString &prefix);
    static bool sameState(const struct stat &a, const struct stat &b);
    bool find(const QString &key, const struct stat &directory, QString &name);
    void remember(const QString &key, const struct stat &directory, const QString &name);

    QMutex m_lock;
    QHash<QString, Entry> m_entries;
};
} // namespace Store

#endif
