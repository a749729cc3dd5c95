#ifndef DEDEDERUDCTL_LOCKWAIT_H
#define DEDEDERUDCTL_LOCKWAIT_H

#include <QString>

#include <functional>

namespace LockWait
{
// Runs @p command, which may wait for the advisory lock of the settings
// directory @p directory that another process holds. When it has not
// finished after a second, says on stderr that it waits and, where the
// system shows it, which process holds the lock. After @p timeoutSeconds
// (negative: no limit) it gives up: says so and ends the process with exit
// code 1, since the waiting thread cannot be interrupted. Otherwise
// returns the command's exit code.
int run(const std::function<int()> &command, double timeoutSeconds, const QString &directory);
}

#endif
