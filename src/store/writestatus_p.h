#ifndef DEDEDERUD_STORE_WRITESTATUS_P_H
#define DEDEDERUD_STORE_WRITESTATUS_P_H

#include "datasavecontrol.h"

#include <QString>

// The outcome of the calling thread's last save, clear or reset call.
namespace Store
{
using WriteStatus = DataSaveControl::WriteStatus;

struct WriteOutcome {
    WriteStatus status = DataSaveControl::WriteOk;
    QString message; // empty for WriteOk
};

WriteOutcome &lastWriteOutcome();

// The status that a system error number stands for.
WriteStatus statusOfError(int error);

// Records a failure of `path` and logs it as a warning.
void recordWriteFailure(WriteStatus status, const QString &path, const QString &cause);
// Records a failure from the system error number `error`.
void recordSystemFailure(int error, const QString &path, const QString &action);
void recordWriteSuccess();
} // namespace Store

#endif
