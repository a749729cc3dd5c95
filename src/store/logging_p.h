#ifndef DEDEDERUD_STORE_LOGGING_P_H
#define DEDEDERUD_STORE_LOGGING_P_H

#include <QLoggingCategory>

// The store's own warnings (a file it refuses or cannot read, a write that
// failed) in "dedederud.store", so that an application can filter them
// apart from Qt's lines and from the "read fail" line, which stays in
// "default". Its debug level is off unless a logging rule enables it.
namespace Store
{
Q_DECLARE_LOGGING_CATEGORY(lcStore)
}

#endif
