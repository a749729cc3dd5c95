#ifndef DEDEDERUDCTL_STOREDFILE_H
#define DEDEDERUDCTL_STOREDFILE_H

#include <QMap>
#include <QString>
#include <QVariant>

// What a settings file holds on disk. Qt keeps a per-process cache of every
// settings file, which may still hold a change whose write failed; so the
// file is read from a fresh copy under a name of its own, never from the
// cache.
namespace StoredFile
{
using Entries = QMap<QString, QMap<QString, QVariant>>; // group -> key -> value

// The entries of the file @p path (none when it is missing); false when it
// exists but cannot be read.
bool read(const QString &path, Entries *entries);

// Why writes to @p directory fail, as far as the file system tells: a
// read-only mount, a full file system, no permission; empty when none of
// these.
QString writeProblem(const QString &directory);
}

#endif
