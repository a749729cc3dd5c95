#ifndef DEDEDERUD_STORE_DURABLEREPLACE_P_H
#define DEDEDERUD_STORE_DURABLEREPLACE_P_H

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace Store
{
class DirectoryLock;

// Replaces the file `target` of the domain named `domainName` in
// `directory`, whose exclusive lock `lock` is held, with `content`, so
// that a crash at any point leaves either the previous file whole or the
// new one. `content` goes to a hidden file ".<name>.new-..." beside it,
// created with the mode of the file it replaces (`replaced`, null where
// there is none: a new settings file's), flushed, given a time later than
// the replaced file's and read back byte for byte; only then does it
// replace `target` by a rename, is re-stamped if `restamp` is set (a
// second rename to the name of its content's stamp), and the directory is
// flushed. A failure before the first rename leaves the previous file as
// it was and no hidden file; one after it the new content in place; either
// is recorded as the thread's write status with its cause and what it left.
bool replaceDurably(const DirectoryLock &lock, const QString &directory, const QString &domainName,
                    const QString &target, const struct stat *replaced, const QByteArray &content, bool restamp);
} // namespace Store

#endif
