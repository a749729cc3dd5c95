/*
 * Passes dedederudctl's calls on to the store and keeps no state of its own. Calls that take a
 * scope narrow the domain with in(scope) and then go the accessors' way, so a value may come from
 * a fallback. Calls that take a directory read the domain's current file there through
 * readCurrentFile and see what that one file holds. groupsOf and keysOf each read anew, so a write
 * between the two can make their answers disagree.
 */
#include "toolinterface_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "domainwrite_p.h"
#include "fileio_p.h"
#include "readstate_p.h"
#include "stampedfile_p.h"
#include "verifiedwrite_p.h"

#include <cerrno>
#include <iterator>

namespace ToolInterface
{
int domainCount()
{
    return int(std::size(Store::domains));
}

const Store::Domain &domainAt(int index)
{
    // The index is not checked here: it must be at least 0 and below domainCount().
    return Store::domains[index];
}

QVariant valueOf(const Store::Domain &domain, Store::Scope scope, const QString &group, const QString &key,
                 const QVariant &defaultValue)
{
    return Store::readDomain(domain.in(scope)).value(group, key, defaultValue);
}

Store::RecordSet recordsOf(const Store::Domain &domain, Store::Scope scope, const QString &group)
{
    return Store::readDomain(domain.in(scope)).records(group);
}

bool saveEntry(const Store::Domain &domain, Store::Scope scope, const QString &group, const QString &key,
               const QVariant &value, bool restamp)
{
    return Store::saveEntry(domain.in(scope), group, key, value, restamp);
}

bool lockIsFree(const QString &directory, bool exclusive, int timeoutMs)
{
    const Store::DirectoryLock::Mode mode = exclusive ? Store::DirectoryLock::Exclusive : Store::DirectoryLock::Shared;
    const Store::DirectoryLock lock(directory, mode, timeoutMs, Store::DirectoryLock::KeepMissing);
    // ETIMEDOUT is the one error that tells of another holder; an error such as ENOLCK says
    // nothing of one and so gives true.
    return lock.isLocked() || lock.error() != ETIMEDOUT;
}

QString directoryOf(const Store::Domain &domain, Store::Scope scope)
{
    return Store::directoryOf(domain.in(scope));
}

QString currentFileName(const QString &directory, const Store::Domain &domain)
{
    return Store::readCurrentFile(directory, domain).fileName();
}

QStringList groupsOf(const QString &directory, const Store::Domain &domain)
{
    const Store::SettingsSnapshot stored = Store::readCurrentFile(directory, domain);
    QStringList names = stored.childGroups();
    // The child groups do not show keys outside any section, so these are asked for apart: with
    // such keys and the groups A and B the result is "", A, B.
    if (!stored.childKeys(QString()).isEmpty())
        names.prepend(QString());
    return names;
}

QStringList keysOf(const QString &directory, const Store::Domain &domain, const QString &group)
{
    return Store::readCurrentFile(directory, domain).childKeys(group);
}

bool readEntries(const QString &directory, const Store::Domain &domain, Store::RecordSet *entries)
{
    // Emptied before the read, so that entries of an earlier call never mix with these. The
    // pointer must not be null.
    entries->clear();
    const Store::SettingsSnapshot stored = Store::readCurrentFile(directory, domain);
    const Store::Entries &read = stored.file().entries;
    for (auto entry = read.cbegin(); entry != read.cend(); ++entry) {
        // The entries come as one flat map of full keys; the subscript makes a group's record at
        // its first key, and later keys of that group join it.
        const Store::KeyPath path = Store::splitKeyPath(entry.key());
        (*entries)[path.group].insert(path.key, entry.value());
    }
    return stored.isReadable();
}

bool carriesStamp(const QString &fileName)
{
    return !Store::stampSpan(fileName).isNull();
}

bool isDomainFileName(const QString &name, const QString &prefix)
{
    return Store::isDomainFileName(name, prefix);
}

QString temporaryPrefixOf(const QString &name)
{
    return Store::temporaryPrefixOf(name);
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    return Store::sameValue(a, b);
}

bool isFileSystemFull(const struct statvfs &state)
{
    return Store::isFileSystemFull(state);
}
} // namespace ToolInterface
