/*
 * Passes a change of a domain's file, or of one entry in it, on to the verified write of the
 * domain's directory.
 */
#include "domainwrite_p.h"

#include "inifile_p.h"
#include "verifiedwrite_p.h"

#include <QSettings>

namespace Store
{
bool writeDomain(const Domain &domain, bool restamp, const std::function<void(QSettings &)> &change)
{
    // A domain that is not stamped keeps its name even when `restamp` is set.
    return writeVerified(domain, directoryOf(domain), restamp && domain.stamped, change);
}

bool saveEntry(const Domain &domain, const QString &group, const QString &key, const QVariant &value, bool restamp)
{
    return writeDomain(domain, restamp, [&](QSettings &settings) { writeEntry(settings, group, key, value); });
}
} // namespace Store
