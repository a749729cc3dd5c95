#ifndef DEDEDERUD_STORE_SCRATCHAREA_P_H
#define DEDEDERUD_STORE_SCRATCHAREA_P_H

#include <QString>

namespace Store
{
// A directory of `place` (memory, the temporary directory) that belongs to
// this process alone while it lives, for the copies its writes let settings
// objects work on: "<place>/dedederud-<euid>/<n>", owner-only, held by an
// flock() on "<n>.lock" beside it. The lock, not a process id, tells whose
// it is, so processes of other pid namespaces sharing the place never take
// one another's; the first free <n> is taken, and what a killed process
// left in it is removed then. Nothing else of the place is listed or
// touched. Made at the first call for a place; empty where the place
// refuses it (full, not writable, or its "dedederud-<euid>" is not a
// private directory of this user).
QString privateScratchDirectory(const QString &place);

// Makes the directory `path` owner-only, or takes the one there where it
// is a directory of this user's that no one else may enter.
bool makePrivateDirectory(const QByteArray &path);
} // namespace Store

#endif
