#ifndef DEDEDERUD_OWNEDTEXT_P_H
#define DEDEDERUD_OWNEDTEXT_P_H

#include <QString>

// The string of an ASCII literal, its text in heap data of its own.
//
// Whatever string the library hands out must outlive the library: callers
// keep copies of keys and defaults, and plug-in hosts unload libraries. A
// QStringLiteral keeps its text in the library's read-only data, and a copy
// takes no reference to it, so the copy would point into unmapped memory
// once the library is gone. This text is allocated, and copies share it
// through its reference count.
template <int Size>
inline QString ownedText(const char (&literal)[Size])
{
    return QString::fromLatin1(literal, Size - 1);
}

#endif
