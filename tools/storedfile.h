#ifndef DEDEDERUDCTL_STOREDFILE_H
#define DEDEDERUDCTL_STOREDFILE_H

#include <QMap>
#include <QString>
#include <QVariant>

// What a settings file holds on disk, and why it could not be written.
namespace StoredFile
{
using Entries = QMap<QString, QMap<QString, QVariant>>; // group -> key -> value

// Why writes to @p directory fail, as far as the file system tells: a
// read-only mount, a full file system, no permission; empty when none of
// these.
QString writeProblem(const QString &directory);
}

#endif
