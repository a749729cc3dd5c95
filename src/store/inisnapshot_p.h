#ifndef DEDEDERUD_STORE_INISNAPSHOT_P_H
#define DEDEDERUD_STORE_INISNAPSHOT_P_H

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// A whole settings file read afresh, for comparing one state of it with
// the next.
namespace Store
{
// Every entry of a settings file as the file returns it: the key path
// ("group/key", or "key" in the file's general section) -> value.
using IniEntries = QMap<QString, QVariant>;

// The entries of the file at `path` as it is on disk now, never a copy that
// Qt parsed earlier in this process. Nothing when the file cannot be opened
// or parsed, or is cut off before its last line end (as a writer that
// writes in place leaves it on its way). An empty file is complete: the
// store writes one when the last entry is removed.
std::optional<IniEntries> readCompleteIniFile(const QString &path);
} // namespace Store

#endif
