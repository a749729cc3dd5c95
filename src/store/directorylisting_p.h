#ifndef DEDEDERUD_STORE_DIRECTORYLISTING_P_H
#define DEDEDERUD_STORE_DIRECTORYLISTING_P_H

#include <QLatin1String>
#include <QString>

#include <functional>

// Finding a domain's file in a directory, and the directory operations
// around it.
namespace Store
{
// A descriptor of the directory for reading and locking, or -1. The second
// form takes the encoded path.
int openDirectory(const QString &path);
int openEncodedDirectory(const QByteArray &path);

// A descriptor of its own of the open directory `dirFd` (a duplicate would
// share its lock and its position), or -1.
int reopenDirectory(int dirFd);

// Flushes the directory's entries (creations, renames, removals) to disk.
void syncDirectory(const QString &path);

// What an entry of a directory is, without following a link.
enum class EntryType { RegularFile, SymbolicLink, Other };

// Calls `visit` for every entry of the open directory `dirFd` but "." and
// "..", from its start, with the entry's encoded name. Returns false when
// the directory could not be read to its end.
bool forEachEntry(int dirFd, const std::function<void(const char *name, EntryType type)> &visit);

// The suffix of a settings file's name.
inline constexpr QLatin1String iniSuffix(".ini", sizeof ".ini" - 1);

// A name that QDir lists only when asked for hidden entries.
inline bool isHiddenName(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

// Whether `name` may be a file of the domain whose files are "<prefix>*.ini":
// not hidden, starting with `prefix` (case-sensitively) and ending with
// ".ini" (in any letter case).
bool isDomainFileName(const QString &name, const QString &prefix);

// The first of the names offered in the order of QDir::entryList(QDir::Files,
// QDir::NoSort), which is by name ignoring case, taken while they stream by.
class FirstInNameOrder
{
public:
    void offer(const QString &name);
    // Two names that differ only in letter case: QDir's order of such names
    // depends on the whole listing, so the first is not known.
    bool isTied() const { return m_tie; }
    // Null when none was offered.
    QString first() const { return m_first; }

private:
    QString m_first;
    QString m_firstKey;
    bool m_tie = false;
};

// The first regular file of the directory whose name is a domain file name
// of `prefix` (see isDomainFileName()), in the order of QDir::entryList().
// Links are never the domain's file. Empty when there is none or the
// directory is missing.
// The first form reads the open directory `dirFd` from its start.
QString firstMatchingFileName(int dirFd, const QString &directory, const QString &prefix);
QString firstMatchingFileName(const QString &directory, const QString &prefix);
// The same, in the one reading of the directory that also shows every
// entry to `visit`.
QString firstMatchingFileName(int dirFd, const QString &directory, const QString &prefix,
                              const std::function<void(const char *name, EntryType type)> &visit);

// The path of the entry `name` of `directory`.
QString pathOf(const QString &directory, const QString &name);

// A name that may be turned into a file name of the directory: not empty,
// not "." or "..", and without a directory separator or NUL.
bool isPlainFileName(const QString &name);
} // namespace Store

#endif
