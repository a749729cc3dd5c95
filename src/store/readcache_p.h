#ifndef DEDEDERUD_STORE_READCACHE_P_H
#define DEDEDERUD_STORE_READCACHE_P_H

#include "fileidentity_p.h"
#include "fileio_p.h"

#include <QByteArray>
#include <QHash>
#include <QSharedPointer>

#include <mutex>

namespace Store
{
struct ParsedFile;

// One read of a settings file by its path.
struct FileRead {
    enum State {
        Missing,
        Foreign, // not a regular file: a link is never followed
        Unreadable,
        Read,
    };
    State state = Missing;
    // The parsed copy of an earlier read stood: the file is unchanged since
    // that read, which came before this one was asked for.
    bool remembered = false;
    struct stat identity = {}; // of what was read
    QSharedPointer<const ParsedFile> parsed;
};

// How many changes the kernel notified in the file's directory before a
// read, where it notifies them (see DirectoryIndex). A copy taken under
// one count ends with the next: the kernel reports changes of the files'
// content as well as of the names.
struct DirectoryChanges {
    bool known = false;
    quint64 count = 0;
};

// The files this process read and the directories in which it found
// fallback files missing, shared by every read of the process.
//
// A parsed copy stands while its file is in the state it was read in, that
// state proves identity (see TakenState: it was settled before the bytes
// were read) and, where the directory is followed, no change was notified
// since. Otherwise the bytes are read again, and parsed again only where
// they differ.
//
// A missing fallback is confirmed through its directory: while the
// directory's state is the one taken before the file was found missing,
// and that state was settled then, no entry was added since. Every missing
// name of a directory shares one entry and one descriptor of it.
//
// Bounds: mostFiles parsed copies, mostDirectories directories (one
// descriptor each) with up to mostMissingNames names. What goes first when
// full: copies of names that no longer exist, then the least recently used.
class ReadCache
{
public:
    static constexpr int mostFiles = 64;
    static constexpr int mostDirectories = 8;
    static constexpr int mostMissingNames = 64;

    static ReadCache &instance();

    // The file at `path`, not following a link.
    FileRead load(const QByteArray &path, const DirectoryChanges &changes = DirectoryChanges());
    // A fallback file, which is missing almost always.
    FileRead loadFallback(const QByteArray &path);

private:
    struct CachedFile {
        TakenState taken;
        DirectoryChanges changes;
        QSharedPointer<const ParsedFile> parsed;
        quint64 lastUsed = 0;
    };
    struct Directory {
        QSharedPointer<FileDescriptor> descriptor;
        TakenState taken;
        QHash<QByteArray, quint64> missing; // paths below it, with their last use
        quint64 lastUsed = 0;
    };

    ReadCache() = default;

    FileRead loadStated(const QByteArray &path, const struct stat &state, const DirectoryChanges &changes);
    FileRead readAfresh(const QByteArray &path, const QSharedPointer<const ParsedFile> &earlier, bool &timesProve);
    // The nearest existing directory at or above a file's, open, and the
    // file's path below it.
    struct Anchor {
        QByteArray directory;
        QByteArray rest;
        QSharedPointer<FileDescriptor> descriptor;
        struct stat state = {};
    };
    static Anchor anchorOf(const QByteArray &path);
    bool isStillMissing(const QByteArray &path);
    void rememberMissing(const Anchor &anchor, const TakenState &taken);
    void makeRoomForFile();
    bool timesProve(int fd, dev_t device);

    // A plain mutex, whose waits ThreadSanitizer follows (see SearchCache).
    std::mutex m_lock;
    quint64 m_uses = 0;
    QHash<QByteArray, CachedFile> m_files;
    QHash<QByteArray, Directory> m_directories;
    QHash<dev_t, bool> m_fileSystems; // whether their times prove identity
};
} // namespace Store

#endif
