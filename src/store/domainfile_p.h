#ifndef DEDEDERUD_STORE_DOMAINFILE_P_H
#define DEDEDERUD_STORE_DOMAINFILE_P_H

#include "domains_p.h"

#include <QString>
#include <QVariant>

#include <functional>

class QSettings;

// The file of a domain, read and written: the one read path and the one
// write path of every accessor.
namespace Store
{
// The application name of a domain found by prefix: the base name of its
// current file `fileName`, or the domain's own name when it has none yet.
QString applicationNameOf(const QString &fileName, const QString &prefix);

// Runs `read` on a settings object of the domain's current file. For a
// domain found by prefix, the file is the one the search finds: without a
// lock in a settled directory (see SearchCache), under the shared directory
// lock otherwise. `read` may run twice; only the last run counts.
void readDomain(const Domain &domain, const std::function<void(QSettings &)> &read);

// Makes the changes of `change` to the domain's current file and writes
// it. A stamped domain is written under the exclusive directory lock and
// checked (CheckedWrite), and re-stamped afterwards if `restamp` is set;
// a write that did not reach the disk leaves the previous file and stamp.
// A file Qt cannot parse is set aside first (prepareForWrite).
void writeDomain(const Domain &domain, bool restamp, const std::function<void(QSettings &)> &change);

// One entry of a domain.
void saveEntry(const Domain &domain, const QString &group, const QString &key, const QVariant &value,
               bool restamp = false);
QVariant loadEntry(const Domain &domain, const QString &group, const QString &key,
                   const QVariant &defaultValue = QVariant());
} // namespace Store

#endif
