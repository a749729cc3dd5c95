#ifndef DEDEDERUDCTL_LOCKWAIT_H
#define DEDEDERUDCTL_LOCKWAIT_H

#include <QString>

#include <functional>

namespace LockWait
{
enum class Access { Read, Write };

// Waits until the advisory lock of the settings directory @p directory is
// free for @p access, then runs @p command to its end and returns its exit
// code: a command is never cut short, so a write that got the lock always
// finishes and reports what it did. When the lock is still held after a
// second, says on stderr that it waits and, where the system shows it,
// which process holds it. After @p timeoutSeconds (0: one try; negative:
// the library's own bound for a write, none of its own for a read) it
// gives up: says so and returns ExitFailure without running the command.
//
// Between the end of the wait and the command's own lock another process
// may take the lock; the command then waits as the library does (a write
// at most a few seconds, then reports that it timed out).
int run(const std::function<int()> &command, Access access, double timeoutSeconds, const QString &directory);
}

#endif
