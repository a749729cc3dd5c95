#ifndef DEDEDERUD_STORE_TOOLINTERFACE_P_H
#define DEDEDERUD_STORE_TOOLINTERFACE_P_H

#include "domains_p.h"
#include "inifile_p.h"
#include "toolexport_p.h"

#include <QString>
#include <QStringList>
#include <QVariant>

struct statvfs;

// What dedederudctl needs of the store beyond the public accessors, from
// the library's own store: the tool links no store code, so one process
// holds one set of caches, indexes and write status. Only Qt value types
// and the store's constant domain descriptions cross this interface, and
// nothing here is inline, so that the tool compiles none of it itself.
namespace ToolInterface
{
// The domains of the store, in the order of its table (the general
// settings first): their number, and one of them.
DEDEDERUD_TOOL_EXPORT int domainCount();
DEDEDERUD_TOOL_EXPORT const Store::Domain &domainAt(int index);

// The domain in `scope` (its own, or for a domain whose callers choose it
// the chosen one) as the accessors read and write it:
// the value of `key` in `group`, with the directory's fallbacks, or
// `defaultValue` when none of them holds it;
DEDEDERUD_TOOL_EXPORT QVariant valueOf(const Store::Domain &domain, Store::Scope scope, const QString &group,
                                       const QString &key, const QVariant &defaultValue);
// the records of `group` (a domain that holds records);
DEDEDERUD_TOOL_EXPORT Store::RecordSet recordsOf(const Store::Domain &domain, Store::Scope scope, const QString &group);
// one entry saved, the file re-stamped if `restamp` is set and the domain
// is stamped; false when it is not stored (the write status says why).
DEDEDERUD_TOOL_EXPORT bool saveEntry(const Store::Domain &domain, Store::Scope scope, const QString &group,
                                     const QString &key, const QVariant &value, bool restamp);

// The directory of the domain's file in `scope`.
DEDEDERUD_TOOL_EXPORT QString directoryOf(const Store::Domain &domain, Store::Scope scope);

// The domain's current file in `directory` as it is on disk, without
// fallbacks, each as the store reads it at the call:
// its name in the directory, empty when there is none;
DEDEDERUD_TOOL_EXPORT QString currentFileName(const QString &directory, const Store::Domain &domain);
// its groups in a settings object's order, "" first when keys stand
// outside any section;
DEDEDERUD_TOOL_EXPORT QStringList groupsOf(const QString &directory, const Store::Domain &domain);
// the keys directly in `group`;
DEDEDERUD_TOOL_EXPORT QStringList keysOf(const QString &directory, const Store::Domain &domain, const QString &group);
// its entries by group (a key outside any section in the group ""), false
// when the file is there but cannot be read.
DEDEDERUD_TOOL_EXPORT bool readEntries(const QString &directory, const Store::Domain &domain,
                                       Store::RecordSet *entries);

// Whether the lock of `directory` that a write (`exclusive`) or a read
// takes can be had within `timeoutMs`: it is taken and given back at once.
// A directory that is missing or cannot be locked at all counts as free.
DEDEDERUD_TOOL_EXPORT bool lockIsFree(const QString &directory, bool exclusive, int timeoutMs);

// Whether `fileName` carries a stamp (NAME_SSSSSSSS.ini).
DEDEDERUD_TOOL_EXPORT bool carriesStamp(const QString &fileName);
// Whether `name` may be a file of the domain whose files are "<prefix>*.ini".
DEDEDERUD_TOOL_EXPORT bool isDomainFileName(const QString &name, const QString &prefix);
// How the name of a write's hidden new copy beside the domain's file begins.
DEDEDERUD_TOOL_EXPORT QString temporaryPrefixOf(const QString &name);
// Whether two values are the same stored value (type and content).
DEDEDERUD_TOOL_EXPORT bool sameValue(const QVariant &a, const QVariant &b);
// Whether the file system that `state` describes has no room for a new file.
DEDEDERUD_TOOL_EXPORT bool isFileSystemFull(const struct statvfs &state);
} // namespace ToolInterface

#endif
