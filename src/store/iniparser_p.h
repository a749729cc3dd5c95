#ifndef DEDEDERUD_STORE_INIPARSER_P_H
#define DEDEDERUD_STORE_INIPARSER_P_H

#include "inifile_p.h"

#include <QByteArray>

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
TextParse parseIni(const QByteArray &text, Entries &entries);
} // namespace Store

#endif
