#ifndef DEDEDERUD_STORE_SEARCHCACHE_P_H
#define DEDEDERUD_STORE_SEARCHCACHE_P_H

#include "directoryindex_p.h"
#include "fileidentity_p.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace Store
{
class DirectoryLock;

// The current file of each domain found by prefix, remembered while its
// directory is settled, and the read without the directory lock that this
// allows. Writers ask it too, under the exclusive lock, where the kernel
// notifies the directory's changes (currentUnderExclusiveLock()).
//
// A remembered name stands while two things are unchanged: the directory
// and the file itself (still there, a regular file, in the same state:
// every write of the store replaces the file; see FileIdentity). The
// directory's state alone is not enough, as file times have a coarse tick
// and a clock step can make a change look old; so a listing is remembered
// only where the directory's state was settled when taken, and the file is
// checked as well. "No file" is never remembered.
//
// Where the kernel notifies changes of directories (DirectoryIndex), the
// current names come from there instead, without a wait for the directory
// to settle and without listing it again after each change.
class SearchCache
{
public:
    static SearchCache &instance();

    // The name of the first "<prefix>*.ini" in the directory held by `lock`
    // (through its descriptor), remembered or listed afresh; empty when
    // there is none.
    QString currentFileName(const DirectoryLock &lock, const QString &prefix);

    // The remembered file of `prefix` in `directory`, while the directory
    // is as it was when the name was remembered. The read of that file
    // stands if the file is still `file` afterwards, as every write of the
    // store replaces the file; found through the path, it also shows that
    // the path still leads to the directory (not one put in its place or
    // mounted over it).
    //
    // Where the name comes from notifications (`notified`), it was the
    // current file when asked (empty: none); the read of the file stands if
    // the file is on the directory's device and unchangedSince() holds
    // afterwards.
    struct Remembered {
        QString name;
        struct stat file;
        bool notified = false;
        DirectoryIndex::Answer answer;
    };
    std::optional<Remembered> settledFile(const QString &directory, const QString &prefix);
    bool unchangedSince(const QString &directory, const QString &prefix, const Remembered &remembered);
    // Whether the prefix's names come from notifications.
    bool isIndexed(const QString &directory, const QString &prefix);

    // The prefix's current file and hidden entries in the directory whose
    // exclusive lock `lock` holds, from the notifications of its changes;
    // nothing where they cannot tell (see DirectoryIndex::currentUnderLock()),
    // and the writer lists the directory itself.
    std::optional<DirectoryIndex::Current> currentUnderExclusiveLock(const DirectoryLock &lock, const QString &prefix);

private:
    struct Entry {
        QString directory;
        QString prefix;
        // A descriptor of the directory (no lock held through it), whose
        // state costs no walk of the path; the path walk to the file
        // confirms that the path still leads to this directory.
        int directoryFd = -1;
        QByteArray encodedFile;    // directory/name, for the file's state
        TakenState directoryState; // as listed
        struct stat file;
        QString name;
    };

    ~SearchCache();

    bool find(const QString &directory, const QString &prefix, Entry &entry);
    void remember(Entry entry, int lockedFd);

    // A plain mutex rather than a QMutex: its waits go through pthread,
    // which ThreadSanitizer follows, while QMutex's contended path runs
    // inside Qt Core unseen and makes correct code look racy.
    std::mutex m_lock;
    QVector<Entry> m_entries; // a few: one per domain found by prefix and directory
    DirectoryIndex m_index;
    QHash<QString, int> m_listings; // by directory, until it is indexed
};
} // namespace Store

#endif
