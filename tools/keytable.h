#ifndef DEDEDERUDCTL_KEYTABLE_H
#define DEDEDERUDCTL_KEYTABLE_H

#include <QString>

// An exported key constant: its qualified name in the headers and the
// constant itself, whose text is a setting key or a fixed value.
struct KeyConstant {
    const char *name; // "SetupStrIdConst::setupSysLang"
    const QString *text;
};

// Every key constant of the exported headers, generated at build time.
extern const KeyConstant keyConstants[];
extern const int keyConstantCount;

#endif
