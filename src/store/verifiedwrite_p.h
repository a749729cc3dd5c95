#ifndef DEDEDERUD_STORE_VERIFIEDWRITE_P_H
#define DEDEDERUD_STORE_VERIFIEDWRITE_P_H

#include "domains_p.h"

#include <functional>

class QSettings;

namespace Store
{
// The one write of every domain. Under the exclusive lock of the domain's
// directory, `change` is made through a settings object on a copy of the
// domain's current file (a regular file; a link is never followed) in a
// private directory in memory, or in the temporary directory, or, where
// both refuse it, beside the domain's file. The settings object's file,
// complete (it ends with a mark the write adds and takes off), is written
// to a hidden file ".<name>.new-..." beside the domain's file, flushed and
// read back byte for byte. Only then does it replace the domain's file by
// a rename, is re-stamped if `restamp` is set (a second rename), and the
// directory is flushed. A change that leaves a missing file empty writes
// no file. A failure before the
// first rename leaves the previous file as it was (a first write leaves
// none), one after it the new content in place; either is recorded as the
// thread's write status with its cause and what it left. Values Qt cannot
// parse are dropped from the copy; the original is kept beside it as
// "<file>.unreadable[.N]". Returns whether it stored.
bool writeVerified(const Domain &domain, const QString &directory, bool restamp,
                   const std::function<void(QSettings &)> &change);

// How the name of a write's hidden new copy beside the file of the domain
// named `name` begins: ".<name>.new-".
QString temporaryPrefixOf(const QString &name);
} // namespace Store

#endif
