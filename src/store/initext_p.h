#ifndef DEDEDERUD_STORE_INITEXT_P_H
#define DEDEDERUD_STORE_INITEXT_P_H

#include <QByteArray>

class QSettings;

// The text of the store's INI files, the same from both Qt majors. Qt 5
// and Qt 6 lay out keys, sections and their order alike but render some
// values differently; the files keep Qt 5's rendering, which every process
// of either build reads as it was meant.
namespace Store
{
// `written`, the file that `settings` wrote, with every value in the bytes
// Qt 5 writes for it: non-ASCII text and DEL as "\x" escapes of its UTF-16
// units, a float as a serialised value, a map's entries inside one in
// descending key order. A Qt 5 build returns `written` as it is.
QByteArray withQt5Values(const QByteArray &written, const QSettings &settings);
} // namespace Store

#endif
