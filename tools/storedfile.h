#ifndef DEDEDERUDCTL_STOREDFILE_H
#define DEDEDERUDCTL_STOREDFILE_H

#include <QString>

// The file system's part in a failed write of a settings file.
namespace StoredFile
{
// Why writes to @p directory fail, as far as the file system tells: a
// read-only mount, a full file system, no permission; empty when none of
// these.
QString writeProblem(const QString &directory);
}

#endif
