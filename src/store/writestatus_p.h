#ifndef DEDEDERUD_STORE_WRITESTATUS_P_H
#define DEDEDERUD_STORE_WRITESTATUS_P_H

#include <QString>

// The outcome of the calling thread's last save, clear or reset call.
namespace Store
{
// Why a write failed; the public class reports each as its write status of
// the same name.
enum class WriteStatus {
    Ok,
    PermissionDenied,
    ReadOnlyFileSystem,
    NoSpace,
    IoError,
    LockTimedOut,
    LockUnavailable,
    Unreadable,
    NotVerified,
};

struct WriteOutcome {
    WriteStatus status = WriteStatus::Ok;
    QString message; // empty for WriteOk
};

WriteOutcome &lastWriteOutcome();

// What a failure leaves: for most, the previous file; a failure after the
// new file replaced it, its content in place; a removal that failed part of
// the way, the files it did remove gone.
enum class Left { PreviousContent, NewContentOldStamp, NewContentUnflushed, PartlyRemoved, RemovedUnflushed };

// Records a failure of `path` and logs it as a warning.
void recordWriteFailure(WriteStatus status, const QString &path, const QString &cause,
                        Left left = Left::PreviousContent);
// Records a failure from the system error number `error`.
void recordSystemFailure(int error, const QString &path, const QString &action, Left left = Left::PreviousContent);
void recordWriteSuccess();
} // namespace Store

#endif
