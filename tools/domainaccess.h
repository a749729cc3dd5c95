#ifndef DEDEDERUDCTL_DOMAINACCESS_H
#define DEDEDERUDCTL_DOMAINACCESS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Store
{
struct Domain;
enum class Scope;
}

// The settings domains as the tool's --domain option names them, from the
// library's table of domains. Values are read and written, and records
// read, by the library's store as its accessors read and write them; the
// current file, its groups and the keys of a group, which no accessor
// lists, are taken from the store's read of the file as it is on disk
// (ToolInterface). The keys outside any section form the group "".
struct DomainAccess {
    QString name;                // on the command line: general, dashcam, resume, ...
    const Store::Domain *domain; // the library's row of the domain
    // The directory: the domain's own scope, or for a domain whose callers
    // choose it (ResumeInfo) the one this entry stands for.
    Store::Scope scope;
    bool writable; // set and unset reach it (record domains are read only)

    // The stored value of @p key in @p group; false when nothing is stored.
    bool read(const QString &group, const QString &key, QVariant *value) const;
    // Writes @p value; @p restamp for the stamped domains.
    void write(const QString &group, const QString &key, const QVariant &value, bool restamp) const;
    // The groups of the domain's current file, and the keys of one of them
    // (records as RECORD/KEY).
    QStringList groups() const;
    QStringList keys(const QString &group) const;

    // The directory of the domain's file and the name of its current file
    // (empty when there is none).
    QString directory() const;
    QString currentFile() const;
    // The settings directory, else the volatile directory.
    bool isPersistent() const;
    bool isGeneral() const;
    bool isStamped() const;
};

namespace Domains
{
const QList<DomainAccess> &all();
QStringList names();
// The domain of that name, or null.
const DomainAccess *find(const QString &name);
const DomainAccess &general();
}

#endif
