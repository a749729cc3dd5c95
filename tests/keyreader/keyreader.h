#ifndef KEYREADER_H
#define KEYREADER_H

#include <QString>
#include <QtGlobal>

#if defined(KEYREADER_LIBRARY)
#define KEYREADER_EXPORT Q_DECL_EXPORT
#else
#define KEYREADER_EXPORT Q_DECL_IMPORT
#endif

// A library that, like any application library, takes a key into a static
// object of its own while it is loaded. Returns that copy of
// SetupStrIdConst::setupSysLang.
KEYREADER_EXPORT QString languageKeyAtLoad();

#endif // KEYREADER_H
