#ifndef DEDEDERUDCTL_CTL_H
#define DEDEDERUDCTL_CTL_H

#include <QStringList>

namespace Ctl
{
// Runs the command line @p arguments (the program name first) and returns
// the exit code.
int run(const QStringList &arguments);
}

#endif
