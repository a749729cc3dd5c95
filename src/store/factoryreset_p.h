#ifndef DEDEDERUD_STORE_FACTORYRESET_P_H
#define DEDEDERUD_STORE_FACTORYRESET_P_H

#include <QStringList>

// The factory reset: deleting the files of the reset's domains in the
// settings directory, under its exclusive lock, so that no write running at
// the same time brings back what was there before. Links are removed
// themselves, never their targets. The volatile directory is never
// touched. Each function records the thread's write status.
namespace Store
{
// Deletes the current file of `prefix` (the first "<prefix>*.ini").
bool deleteCurrentFile(const QString &prefix);

// Deletes every file of the settings directory whose name starts with one
// of the names (in any letter case). Names that are not plain file names
// are left out.
bool clearFiles(const QStringList &names);

// Deletes the files of the reset's domains, every ".ini" file whose name
// holds the organisation name, and those of the general settings and the
// device files. Nothing when the settings directory is missing.
bool deleteAllConfigFiles();
} // namespace Store

#endif
