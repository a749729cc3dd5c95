#include "keyreader.h"

#include <setupstridconst.h>

namespace
{
// Initialised before main(), right after the key library it depends on.
const QString languageKey = SetupStrIdConst::setupSysLang;
}

QString languageKeyAtLoad()
{
    return languageKey;
}
