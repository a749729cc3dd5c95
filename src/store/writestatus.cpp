/*
 * Keeps the outcome of each thread's last write and turns failures into a status and a message. A
 * system error is first mapped to a status and then takes the same way as any other failure, which
 * stores the outcome and logs it. Each record replaces the one before.
 */
#include "writestatus_p.h"

#include "logging_p.h"

#include <cerrno>
#include <cstring>

namespace Store
{
WriteOutcome &lastWriteOutcome()
{
    // One object per thread, so no lock is needed; the reference shows later writes of the same
    // thread too.
    thread_local WriteOutcome outcome;
    return outcome;
}

namespace
{
// The status that a system error number stands for.
WriteStatus statusOfError(int error)
{
    switch (error) {
    case 0:
        return WriteStatus::Ok;
    case EACCES:
    case EPERM:
        return WriteStatus::PermissionDenied;
    case EROFS:
        return WriteStatus::ReadOnlyFileSystem;
    // A used-up quota or a file size limit counts as no space, even where the file system itself
    // has room.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return WriteStatus::NoSpace;
    case ENOLCK:
        return WriteStatus::LockUnavailable;
    case ETIMEDOUT:
        return WriteStatus::LockTimedOut;
    default:
        return WriteStatus::IoError;
    }
}

QString descriptionOf(Store::Left left)
{
    switch (left) {
    case Store::Left::NewContentOldStamp:
        return QStringLiteral("the new content is in place under the old stamp");
    case Store::Left::NewContentUnflushed:
        return QStringLiteral("the new content is in place but may not survive a power cut");
    case Store::Left::PartlyRemoved:
        return QStringLiteral("some of the files are removed");
    case Store::Left::RemovedUnflushed:
        return QStringLiteral("the files are removed but may be back after a power cut");
    // Leaves the switch for the sentence below it, which is also what callers get that name no
    // other state.
    case Store::Left::PreviousContent:
        break;
    }
    return QStringLiteral("the previous content is kept");
}
} // namespace

void recordWriteFailure(WriteStatus status, const QString &path, const QString &cause, Left left)
{
    WriteOutcome &outcome = lastWriteOutcome();
    outcome.status = status;
    // Gives, for example, "/d/a.ini: flushing failed: No space left on device; the previous
    // content is kept". One arg call fills all three places, so a "%2" within the path stays as it
    // is.
    outcome.message = QStringLiteral("%1: %2; %3").arg(path, cause, descriptionOf(left));
    qCWarning(lcStore, "%s", qPrintable(outcome.message));
}

void recordSystemFailure(int error, const QString &path, const QString &action, Left left)
{
    recordWriteFailure(statusOfError(error), path,
                       QStringLiteral("%1 failed: %2").arg(action, QString::fromLocal8Bit(std::strerror(error))), left);
}

void recordWriteSuccess()
{
    WriteOutcome &outcome = lastWriteOutcome();
    outcome.status = WriteStatus::Ok;
    // Cleared so that the cause of an earlier failure does not stand beside Ok.
    outcome.message.clear();
}
} // namespace Store
