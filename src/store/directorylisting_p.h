#ifndef DEDEDERUD_STORE_DIRECTORYLISTING_P_H
#define DEDEDERUD_STORE_DIRECTORYLISTING_P_H

#include <QString>

// Finding a domain's file in a directory, and the directory operations
// around it.
namespace Store
{
// A descriptor of the directory for reading and locking, or -1.
int openDirectory(const QString &path);

// Flushes the directory's entries (creations, renames, removals) to disk.
void syncDirectory(const QString &path);

// The first file of the directory whose name starts with `prefix`
// (case-sensitively) and ends with ".ini" (in any letter case), in the
// order of QDir::entryList(QDir::Files, QDir::NoSort), which is by name
// ignoring case. Empty when there is none or the directory is missing.
// The first form reads the open directory `dirFd` from its start.
QString firstMatchingFileName(int dirFd, const QString &directory, const QString &prefix);
QString firstMatchingFileName(const QString &directory, const QString &prefix);

// A name that may be turned into a file name of the directory: not empty,
// not "." or "..", and without a directory separator or NUL.
bool isPlainFileName(const QString &name);
} // namespace Store

#endif
