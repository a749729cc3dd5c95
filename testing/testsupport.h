#ifndef DEDEDERUD_TESTSUPPORT_H
#define DEDEDERUD_TESTSUPPORT_H

#include "testroots.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QProcess;

// Collects what Qt logs at warning level or above while it lives.
class WarningCatcher
{
public:
    WarningCatcher();
    ~WarningCatcher();
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    // What the latest catcher collected.
    static QStringList &warnings();

private:
    QtMessageHandler m_previous;
};

// Helpers for the settings directory of the current roots.
QStringList settingsFiles(const QString &dir);
void writeFile(const QString &path, const QByteArray &content);
QByteArray readWholeFile(const QString &path);

// Child processes of the suite. When the suite runs under an emulator, as
// the cross build's tests do, the environment variable
// DEDEDERUD_TEST_EMULATOR holds the emulator's command line and children
// are started through it, so that no kernel support for the target's
// executables is needed. Empty or unset: children are started directly.

// For helper programs: writes `line` and a line end to the standard output
// in whole (the parent never reads half a line); ends the process when the
// parent is gone.
void reportLine(const QByteArray &line);

// A helper program of the suite, built beside the running test.
QString suiteProgram(const QString &name);

// The command line that runs `program` of the suite with `arguments`,
// through the emulator when there is one.
QStringList helperCommandLine(const QString &program, const QStringList &arguments);

// Starts `program` of the suite as it is, with the environment the process
// has been given (through the emulator when there is one).
void startHelper(QProcess &process, const QString &program, const QStringList &arguments);

// Starts `program` as a child process that works in the roots of `roots`.
// The child gets the process's environment as set, or else this process's
// one, with the roots added. A `prefix` command (such as setpriv or
// unshare) runs the child.
void startInRoots(QProcess &process, const TestRoots &roots, const QString &program, const QStringList &arguments,
                  const QStringList &prefix = {});

#endif
