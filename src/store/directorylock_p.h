#ifndef DEDEDERUD_STORE_DIRECTORYLOCK_P_H
#define DEDEDERUD_STORE_DIRECTORYLOCK_P_H

#include <QString>

namespace Store
{
// How long a write waits for the exclusive lock before it fails with
// WriteStatus::LockTimedOut, and a read for the shared lock before it
// reads without it.
constexpr int writeLockTimeoutMs = 5000;
constexpr int readLockTimeoutMs = 50;
// The stamp check waits longer: a re-stamping write renames its file twice,
// and between the two the content does not match its stamp yet.
constexpr int checkLockTimeoutMs = 1000;

// An advisory lock on a settings directory, so that the processes sharing
// it serialise their writes and never read a half-done one. It is an
// flock() on the hidden file ".dedederud.lock" in the directory, which
// writers create owner-only; where the file system refuses flock(), an
// open-file-description lock on the same file. Only processes that may
// open that file (its owner's, and root) can take the lock: a process that
// can merely read the directory holds up no one, and reads without the
// lock (a shared lock then reports ENOLCK). Waits are bounded: the lock is
// polled until the timeout.
//
// An exclusive lock creates a missing directory first, durably (each new
// level is flushed into its parent), unless asked not to. A lock on a
// missing directory locks nothing (error() is ENOENT): there is nothing to
// read or remove. Released on destruction.
class DirectoryLock
{
public:
    enum Mode { Shared, Exclusive };
    enum Creation { CreateMissing, KeepMissing };

    DirectoryLock(const QString &path, Mode mode, int timeoutMs, Creation creation = CreateMissing);
    ~DirectoryLock();

    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;

    const QString &path() const { return m_path; }
    // The directory's descriptor, or -1 when it could not be opened.
    int fd() const { return m_fd; }
    bool isLocked() const { return m_locked; }
    bool holdsExclusive() const { return m_locked && m_mode == Exclusive; }
    // Why the lock is not held: ENOENT (no directory), ETIMEDOUT, ENOLCK,
    // or the error of creating or opening the directory.
    int error() const { return m_error; }

    // The name of the lock file in the directory.
    static constexpr QLatin1String lockFileName() { return QLatin1String(".dedederud.lock"); }

private:
    bool openLockFile();
    bool lockDirectory(int timeoutMs);
    bool lockFallback(int timeoutMs);

    QString m_path;
    Mode m_mode;
    int m_fd = -1;
    int m_lockFd = -1;
    bool m_locked = false;
    int m_error = 0;
};
} // namespace Store

#endif
