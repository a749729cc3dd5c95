#ifndef DEDEDERUD_STORECHECK_H
#define DEDEDERUD_STORECHECK_H

// Looking at the settings directory from outside the store, for the tests
// that crash, overload or starve writers of the store.

#include "testsupport.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <QVariant>

// The files of a domain as the store's search sees them: the name starts
// with the domain's name and ends with ".ini" (in any case). Lock files and
// temporary files of an unfinished save ("<file>.lock", "<file>.XXXXXX")
// are not among them.
inline QStringList domainFiles(const QString &dir, const QString &prefix)
{
    QStringList result;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.startsWith(prefix) && name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            result.append(name);
    }
    return result;
}

// Every other file of the directory that starts with the domain's name.
inline QStringList domainLeftovers(const QString &dir, const QString &prefix)
{
    QStringList result;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const QStringList files = domainFiles(dir, prefix);
    for (const QString &name : names) {
        if (name.startsWith(prefix) && !files.contains(name))
            result.append(name);
    }
    return result;
}

// The content of an INI file as a fresh settings object parses it. QSettings
// caches parsed files per path inside a process and trusts size and
// modification time to notice changes; another process may rewrite a file
// within the same millisecond and size. So the file is copied to a name
// never used before and that copy is parsed.
struct IniSnapshot {
    bool copied = false;
    QSettings::Status status = QSettings::AccessError;
    QHash<QString, QVariant> values; // full key path -> value
};

inline IniSnapshot readIniSnapshot(const QString &path, const QString &scratchDir)
{
    static QAtomicInt counter;
    IniSnapshot snapshot;
    QDir().mkpath(scratchDir);
    const QString copy = scratchDir + QStringLiteral("/snapshot-%1.ini").arg(counter.fetchAndAddRelaxed(1));
    if (!QFile::copy(path, copy))
        return snapshot;
    snapshot.copied = true;
    {
        QSettings settings(copy, QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            snapshot.values.insert(key, settings.value(key));
        snapshot.status = settings.status();
    }
    QFile::remove(copy);
    return snapshot;
}

#endif
