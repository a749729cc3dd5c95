/*
 * Maps domain names to rows of the library's table of domains and passes reads, writes and
 * listings on to ToolInterface with the row and its scope or directory. The list of entries is
 * built from that table on first use and then shared by all(), find() and general(). Record
 * domains take a path of their own: their keys have the form RECORD/KEY, are split on reading, put
 * together again when listed, and cannot be written.
 */
#include "domainaccess.h"

#include "store/toolinterface_p.h"

namespace
{
// Default value that no settings file can produce: tells "not stored"
// apart from every stored value, an invalid one included.
struct NotStored {
};
} // namespace

Q_DECLARE_METATYPE(NotStored)

bool DomainAccess::read(const QString &group, const QString &key, QVariant *value) const
{
    // The marker is recognised by its type id, not by its value, so a stored invalid QVariant
    // still counts as stored.
    const QVariant marker = QVariant::fromValue(NotStored());
    QVariant result = marker;
    if (domain->holdsRecords) {
        // Records as RECORD/KEY.
        const Store::RecordSet read = ToolInterface::recordsOf(*domain, scope, group);
        // Only the first slash parts record and key: a/b/c means entry b/c of record a.
        const auto record = read.constFind(key.section(QLatin1Char('/'), 0, 0));
        if (record != read.cend())
            result = record->value(key.section(QLatin1Char('/'), 1), marker);
    } else {
        result = ToolInterface::valueOf(*domain, scope, group, key, marker);
    }
    if (result.userType() == marker.userType())
        return false;
    *value = result;
    return true;
}

void DomainAccess::write(const QString &group, const QString &key, const QVariant &value, bool restamp) const
{
    // Does nothing, and reports nothing, for a record domain, so callers have to look at writable
    // first.
    if (writable)
        ToolInterface::saveEntry(*domain, scope, group, key, value, restamp);
}

QStringList DomainAccess::groups() const
{
    return ToolInterface::groupsOf(directory(), *domain);
}

QStringList DomainAccess::keys(const QString &group) const
{
    if (domain->holdsRecords) {
        QStringList names;
        const Store::RecordSet read = ToolInterface::recordsOf(*domain, scope, group);
        for (auto record = read.cbegin(); record != read.cend(); ++record) {
            for (auto entry = record->cbegin(); entry != record->cend(); ++entry)
                names.append(record.key() + QLatin1Char('/') + entry.key());
        }
        return names;
    }
    return ToolInterface::keysOf(directory(), *domain, group);
}

QString DomainAccess::directory() const
{
    return ToolInterface::directoryOf(*domain, scope);
}

QString DomainAccess::currentFile() const
{
    return ToolInterface::currentFileName(directory(), *domain);
}

bool DomainAccess::isPersistent() const
{
    return scope == Store::Scope::Settings;
}

bool DomainAccess::isGeneral() const
{
    return domain == Domains::general().domain;
}

bool DomainAccess::isStamped() const
{
    return domain->stamped;
}

namespace
{
DomainAccess entry(const QString &name, const Store::Domain *domain, Store::Scope scope)
{
    return {name, domain, scope, !domain->holdsRecords};
}

// The store's domains under their tool names; one whose callers choose
// its scope once in each directory, as NAME and NAME-volatile.
QList<DomainAccess> storeDomains()
{
    QList<DomainAccess> all;
    for (int index = 0; index < ToolInterface::domainCount(); ++index) {
        // The entries keep this address, so the rows must stay in place as long as the list is
        // used.
        const Store::Domain *domain = &ToolInterface::domainAt(index);
        const QString name = domain->toolName;
        if (domain->scope == Store::Scope::ByCaller) {
            all.append(entry(name, domain, Store::Scope::Settings));
            all.append(entry(name + QLatin1String("-volatile"), domain, Store::Scope::Volatile));
        } else {
            all.append(entry(name, domain, domain->scope));
        }
    }
    return all;
}
} // namespace

namespace Domains
{
const QList<DomainAccess> &all()
{
    // Built once and not changed afterwards, so the pointers that find() returns stay good.
    static const QList<DomainAccess> domains = storeDomains();
    return domains;
}

QStringList names()
{
    QStringList result;
    for (const DomainAccess &domain : all())
        result.append(domain.name);
    return result;
}

const DomainAccess *find(const QString &name)
{
    for (const DomainAccess &domain : all()) {
        if (domain.name == name)
            return &domain;
    }
    return nullptr;
}

const DomainAccess &general()
{
    // Relies on the general settings being the first row of the library's table, and on that table
    // not being empty.
    return all().first();
}
} // namespace Domains
