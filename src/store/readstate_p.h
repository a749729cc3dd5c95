#ifndef DEDEDERUD_STORE_READSTATE_P_H
#define DEDEDERUD_STORE_READSTATE_P_H

#include "directorylock_p.h"
#include "domains_p.h"
#include "inifile_p.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The one read path of the store: what a domain's file and the files a
// settings object falls back on hold now, taken once per read.
//
// Each process keeps the parsed entries of the files it read (ReadCache),
// and takes them again only while the file is the one it parsed and its
// state proves it (see FileIdentity); otherwise the file's bytes are read
// and compared.
namespace Store
{
// One settings file as a settings object on it returns its entries.
struct ParsedFile {
    QByteArray content;
    Entries entries;                  // without the values Qt cannot parse
    QList<QByteArray> unreadableKeys; // those values, as "section/key"
    // Not cut off before its last line end, as a writer that writes in
    // place leaves it on its way. An empty file is complete.
    bool complete = true;
};

// The entries of a settings file's bytes; null where its text could not be
// parsed at all, which is then not taken as an empty file. `path` names the
// file in a warning.
QSharedPointer<const ParsedFile> parseSettingsFile(const QByteArray &content, const QByteArray &path);

// A domain's current file and its fallbacks, as one read found them.
class SettingsSnapshot
{
public:
    // The name of the current file in its directory; empty when none.
    QString fileName() const { return m_fileName; }
    // False when the current file exists but could not be read (it then
    // reads as empty).
    bool isReadable() const { return m_readable; }
    // The current file alone; empty when there is none.
    const ParsedFile &file() const;

    // What beginGroup(group) and value(key, defaultValue) of a settings
    // object on the domain return, its fallbacks included.
    QVariant value(const QString &group, const QString &key, const QVariant &defaultValue = QVariant()) const;
    // One entry per distinct key, absent ones invalid.
    QHash<QString, QVariant> values(const QString &group, const QStringList &keys) const;
    // The sub-groups of `group` with every key below them, as records.
    RecordSet records(const QString &group) const;
    // childGroups() and, within `group`, childKeys().
    QStringList childGroups() const;
    QStringList childKeys(const QString &group) const;
    // The keys of the current file that could not be parsed.
    QList<QByteArray> unreadableKeys() const;

private:
    friend class SnapshotReader;

    QString m_fileName;
    bool m_readable = true;
    // The current file (null when there is none), then the fallback files
    // that exist, in the order a settings object consults them.
    QVector<QSharedPointer<const ParsedFile>> m_files;
};

// The domain's current file, with the fallbacks of its scope, as the
// domain's settings objects open them (the application name of a domain
// found by prefix is its current file's base name). A domain found by
// prefix is found as readCurrentFile() finds it, waiting for the shared
// lock at most readLockTimeoutMs.
SettingsSnapshot readDomain(const Domain &domain);

// The domain's current file in `directory` alone, without fallbacks:
// "<name>.ini", or for a domain found by prefix the first "<name>*.ini" of
// the directory. Found by prefix: the name the kernel's notifications keep
// (see DirectoryIndex), as long as no change of a matching name came while
// the file was read (three tries), or else the remembered name of a
// settled directory; otherwise under the shared lock if had within
// readLockTimeoutMs; otherwise read without it, as long as the directory
// and the file are the same after the read (three tries); where the
// directory keeps changing, under the lock waited for as long as a write
// waits, and without it only when that fails too.
SettingsSnapshot readCurrentFile(const QString &directory, const Domain &domain);

// Whether the first "<name>*.ini" of `directory`, found as
// readCurrentFile() finds it but waiting for the shared lock at most
// checkLockTimeoutMs, exists, can be read and carries the stamp of its
// content. A read that finds the two differ is taken again, past what the
// process remembers of the directory: it may have fallen between the two
// renames of a re-stamping write.
bool currentStampHolds(const QString &directory, const QString &name);
} // namespace Store

#endif
