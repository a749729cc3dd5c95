#ifndef DEDEDERUDCTL_STOREACCESS_H
#define DEDEDERUDCTL_STOREACCESS_H

#include "store/inifile_p.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <QVector>

class Invocation;
struct DomainAccess;

// Checks and output shared by the commands that read and write settings.
namespace StoreAccess
{
QStringList sorted(QStringList list);

// Writes rows of columns, each column but the last padded to its widest cell.
void printTable(QTextStream &out, const QVector<QStringList> &rows);

// ExitFailure with a message when the domain's directory cannot serve
// reads; ExitSuccess otherwise.
int checkDirectory(const Invocation &call, const DomainAccess &domain);

// For the reads of the general settings (get, list, diff): as
// checkDirectory(), but a settings directory not created yet under a root
// that is there holds nothing, and the reads give the factory defaults, as
// the library's do; a note says so.
int checkDirectoryForReads(const Invocation &call, const DomainAccess &domain);

// Warns when --group names a group that the domain's existing file does
// not hold, and
// lists the groups it holds.
void warnUnknownGroup(const Invocation &call, const DomainAccess &domain, const QString &group);

// For set: a --group that the domain's file does not hold yet, which the
// write would create. The general settings refuse it with ExitUsage and
// close matches, as they refuse an unknown key; the other domains note
// it. --force creates it without either.
int checkNewGroup(const Invocation &call, const DomainAccess &domain, const QString &group);

// Warns when the domain's current file fails its stamp check or cannot be
// parsed: the values read from it are then what the library makes of it.
void warnDamagedFile(const Invocation &call, const DomainAccess &domain);

// The library's text for the last failed write, with the hidden temporary
// file it wrote into named as the domain's file it stands for.
QString writeErrorString(const DomainAccess &domain);

// For a general setting: ExitUsage with a message and close matches when
// @p key has no factory default, is not stored in the group and --force
// is not given.
int checkKnownKey(const Invocation &call, const QString &key);

// The entries of the domain's current file as it is on disk, by group (a
// key outside any section in the group ""); false when the file is there
// but cannot be read.
bool readGroupedEntries(const DomainAccess &domain, Store::RecordSet *entries);

// After a write: ExitFailure with the reason when the library reported a
// failure or the file on disk does not hold @p expected under group/key
// (an invalid @p expected: the key must be gone); for a stamped domain
// written with @p restamp, also when its stamp check fails.
int verifyWrite(const Invocation &call, const DomainAccess &domain, const QString &group, const QString &key,
                const QVariant *expected, bool restamp);
}

#endif
