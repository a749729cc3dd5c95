#ifndef DEDEDERUD_STORE_FACTORYRESET_P_H
#define DEDEDERUD_STORE_FACTORYRESET_P_H

#include <QStringList>

// The factory reset: emptying and deleting the files of the reset's
// domains in the settings directory. The volatile directory is never
// touched.
namespace Store
{
// Empties the unstamped files of the names through settings objects, then
// deletes every file of the settings directory whose name starts with one
// of them (in any letter case). Names that are not plain file names are
// left out.
void clearFiles(const QStringList &names);

// Deletes the files of the reset's domains, every ".ini" file whose name
// holds the organisation name, and the general settings and device files
// through clearFiles(). Nothing when the settings directory is missing.
void deleteAllConfigFiles();

// The full reset: the main domains are emptied, then deleteAllConfigFiles().
void resetSettings();
} // namespace Store

#endif
