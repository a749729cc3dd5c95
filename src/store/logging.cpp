#include "logging_p.h"

namespace Store
{
Q_LOGGING_CATEGORY(lcStore, "dedederud.store", QtInfoMsg)
}
