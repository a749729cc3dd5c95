#include "writestatus_p.h"

#include <cerrno>
#include <cstring>

Store::WriteOutcome &Store::lastWriteOutcome()
{
    thread_local WriteOutcome outcome;
    return outcome;
}

Store::WriteStatus Store::statusOfError(int error)
{
    switch (error) {
    case 0:
        return DataSaveControl::WriteOk;
    case EACCES:
    case EPERM:
        return DataSaveControl::PermissionDenied;
    case EROFS:
        return DataSaveControl::ReadOnlyFileSystem;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DataSaveControl::NoSpace;
    case ENOLCK:
        return DataSaveControl::LockUnavailable;
    case ETIMEDOUT:
        return DataSaveControl::LockTimedOut;
    default:
        return DataSaveControl::IoError;
    }
}

void Store::recordWriteFailure(WriteStatus status, const QString &path, const QString &cause)
{
    WriteOutcome &outcome = lastWriteOutcome();
    outcome.status = status;
    outcome.message = QStringLiteral("%1: %2; the previous content is kept").arg(path, cause);
    qWarning("%s", qPrintable(outcome.message));
}

void Store::recordSystemFailure(int error, const QString &path, const QString &action)
{
    recordWriteFailure(statusOfError(error), path,
                       QStringLiteral("%1 failed: %2").arg(action, QString::fromLocal8Bit(std::strerror(error))));
}

void Store::recordWriteSuccess()
{
    WriteOutcome &outcome = lastWriteOutcome();
    outcome.status = DataSaveControl::WriteOk;
    outcome.message.clear();
}
