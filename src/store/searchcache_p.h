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

// The current file of each domain found by prefix, remembered while its
// directory is settled, and the read without the directory lock that this
// allows. Only readers use it: writers always list the directory under
// the exclusive lock.
//
// A remembered name stands while two things are unchanged: the directory
// (device, inode and modification time: every creation, rename and removal
// changes the time) and the file itself (still there, a regular file, the
// same inode, size and change time: every write of the store replaces the
// file). The directory's time alone is not enough, as file times have a
// coarse tick on some file systems and a clock step can make a change look
// old; so a listing is remembered only once the directory has been left
// alone for `settledSeconds`, and the file is checked as well. "No file"
// is never remembered.
class SearchCache
{
public:
    static SearchCache &instance();

    // The name of the first "<prefix>*.ini" in the directory held by `lock`
    // (through its descriptor), remembered or listed afresh; empty when
    // there is none.
    QString currentFileName(const DirectoryLock &lock, const QString &prefix);

    // Runs `read` with the remembered file name of `prefix` in `directory`
    // without any lock. Returns whether the read stands: the directory is
    // as it was when the name was remembered, and the file still the one
    // remembered after the read. False means that the read has to be done
    // again under the lock.
    bool readSettled(const QString &directory, const QString &prefix,
                     const std::function<void(const QString &fileName)> &read);

    // Runs `read` with the current file name of `prefix` in `directory`,
    // listed without a lock, and returns whether the directory and the file
    // stayed the same meanwhile. For readers that could not get the lock.
    static bool readUnlocked(const QString &directory, const QString &prefix,
                             const std::function<void(const QString &fileName)> &read);

    static bool sameFile(const struct stat &a, const struct stat &b);
    static bool sameDirectory(const struct stat &a, const struct stat &b);

private:
    static constexpr long settledSeconds = 3; // the coarsest file time tick, and more

    struct Entry {
        struct stat directory;
        struct stat file;
        QString name;
    };

    static QString keyOf(const QString &directory, const QString &prefix);
    bool find(const QString &key, const struct stat &directory, Entry &entry);
    void remember(const QString &key, const Entry &entry);

    QMutex m_lock;
    QHash<QString, Entry> m_entries;
};

// The state of a file, not following a link; false when it is missing.
bool fileState(const QString &path, struct stat &state);
} // namespace Store

#endif
