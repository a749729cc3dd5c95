#ifndef DEDEDERUD_STORE_DOMAINWRITE_P_H
#define DEDEDERUD_STORE_DOMAINWRITE_P_H

#include "domains_p.h"

#include <QString>
#include <QVariant>

#include <functional>

class QSettings;

// The write of a domain's file: the one write path of every accessor
// (reads go through readstate_p.h).
namespace Store
{
// Makes the changes of `change` to the domain's file, verified (see
// writeVerified()), re-stamping it if `restamp` is set. Returns whether the
// change is stored; the thread's write status says why not.
bool writeDomain(const Domain &domain, bool restamp, const std::function<void(QSettings &)> &change);

// One entry of a domain.
bool saveEntry(const Domain &domain, const QString &group, const QString &key, const QVariant &value,
               bool restamp = false);
} // namespace Store

#endif
