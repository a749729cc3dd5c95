#ifndef DEDEDERUD_STORE_INIPARSER_P_H
#define DEDEDERUD_STORE_INIPARSER_P_H

#include "inifile_p.h"

#include <QByteArray>
#include <QtGlobal>

namespace Store
{
// Parses INI text straight from its bytes into every entry that a settings
// object in INI format on a file of that text returns: each key of its
// allKeys() with what value() gives for it, of the same type and content.
// That covers the format as Qt reads it: sections ("[General]" as the keys
// outside any section, "%XX"/"%UXXXX" and '\' in section and key names),
// comments, continuation lines, quotes, escapes, comma-separated lists,
// the "@" values and QDataStream variants, raw bytes as Latin-1 (as UTF-8
// after a byte-order mark), broken lines, and repeated keys and sections
// (the last one wins).
//
// Returns Parsed, or Unparsable where a stored variant claims a size that
// cannot be allocated, which Qt's parser throws on; `entries` is then left
// as it was. Never NotRun: no file is involved.
//
// It reads as Qt 5 does. Qt 6 reads raw bytes as UTF-8 and parses damaged
// variants otherwise, so a Qt 6 build takes its settings object's own
// parse instead, which returns what a per-call settings object of that
// build returns.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
TextParse parseIni(const QByteArray &text, Entries &entries);
#else
inline TextParse parseIni(const QByteArray &text, Entries &entries)
{
    return parseText(text, entries);
}
#endif
} // namespace Store

#endif
