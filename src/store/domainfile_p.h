#ifndef DEDEDERUD_STORE_DOMAINFILE_P_H
#define DEDEDERUD_STORE_DOMAINFILE_P_H

#include "domains_p.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

class QSettings;

// The file of a domain, read and written: the one read path and the one
// write path of every accessor.
namespace Store
{
// The directory of a domain's file in its scope.
QString directoryOf(const Domain &domain);

// Runs `read` on a settings object of the domain's current file. For a
// domain found by prefix, the file is the one the search finds: without a
// lock in a settled directory (see SearchCache), otherwise under the shared
// directory lock, or, when that is not had within a short wait, without it
// but validated. A file that is a link reads as empty. `read` may run more
// than once; only the last run counts. Returns the keys that could not be
// parsed (the values read exclude them).
QList<QByteArray> readDomain(const Domain &domain, const std::function<void(QSettings &)> &read);

// Runs `read` with the name of the current file of `prefix` in the settings
// directory (empty: none), found as readDomain() finds it, waiting for the
// shared lock at most `lockTimeoutMs`.
void readCurrentFile(const QString &directory, const QString &prefix, const std::function<void(const QString &)> &read,
                     int lockTimeoutMs);

// Makes the changes of `change` to the domain's file, verified (see
// writeVerified()), re-stamping it if `restamp` is set. Returns whether the
// change is stored; the thread's write status says why not.
bool writeDomain(const Domain &domain, bool restamp, const std::function<void(QSettings &)> &change);

// The records of `group` in a domain's file, and the keys that could not
// be parsed.
struct RecordRead {
    QMap<QString, QMap<QString, QVariant>> records;
    QList<QByteArray> unreadableKeys;
};
RecordRead readRecordsOf(const Domain &domain, const QString &group);

// One entry of a domain.
bool saveEntry(const Domain &domain, const QString &group, const QString &key, const QVariant &value,
               bool restamp = false);
QVariant loadEntry(const Domain &domain, const QString &group, const QString &key,
                   const QVariant &defaultValue = QVariant());
} // namespace Store

#endif
