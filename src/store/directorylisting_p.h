#ifndef DEDEDERUD_STORE_DIRECTORYLISTING_P_H
#define DEDEDERUD_STORE_DIRECTORYLISTING_P_H

#include <QString>

#include <functional>

// Finding a domain's file in a directory, and the directory operations
// around it.
namespace Store
{
// A descriptor of the directory for reading and locking, or -1.
int openDirectory(const QString &path);

// Flushes the directory's entries (creations, renames, removals) to disk.
void syncDirectory(const QString &path);

// What an entry of a directory is, without following a link.
enum class EntryType { RegularFile, SymbolicLink, Other };

// Calls `visit` for every entry of the open directory `dirFd` but "." and
// "..", from its start, with the entry's encoded name. Returns false when
// the directory could not be read to its end.
bool forEachEntry(int dirFd, const std::function<void(const char *name, EntryType type)> &visit);

// The first regular file of the directory whose name starts with `prefix`
// (case-sensitively) and ends with ".ini" (in any letter case), in the
// order of QDir::entryList(QDir::Files, QDir::NoSort), which is by name
// ignoring case. Hidden names and links are never the domain's file.
// Empty when there is none or the directory is missing.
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
