#ifndef DEDEDERUD_TESTSUPPORT_H
#define DEDEDERUD_TESTSUPPORT_H

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <QTemporaryDir>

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

// Fresh platform directories for one test. While an object lives, the
// library's persistent root, volatile root and monitor file point into a
// temporary directory of its own, and the QSettings roots are set there
// (DataSaveControl::initQSettingPath()). The directory is wiped on
// destruction. Only one object may be alive at a time.
class TestRoots
{
public:
    TestRoots();
    ~TestRoots();

    TestRoots(const TestRoots &) = delete;
    TestRoots &operator=(const TestRoots &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString base() const { return m_dir.path(); }
    QString persistentRoot() const;   // <base>/nvm
    QString volatileRoot() const;     // <base>/tmp
    QString settingsDir() const;      // <base>/nvm/Korvane
    QString volatileDir() const;      // <base>/tmp/Korvane
    QString frameMonitorFile() const; // <base>/fb_mon

    // Environment for a child process that should see the same roots
    // (read by testsupport's seam when no TestRoots object is alive).
    static const char *environmentName() { return "DEDEDERUD_TEST_BASE"; }

private:
    QTemporaryDir m_dir;
};

// Helpers for the settings directory of the current roots.
QStringList settingsFiles(const QString &dir);
void writeFile(const QString &path, const QByteArray &content);
QByteArray readWholeFile(const QString &path);

// Helper programs of the suite (started by a test as child processes).
// When the suite runs under an emulator, as the cross build's tests do, the
// environment variable DEDEDERUD_TEST_EMULATOR holds the emulator's command
// line and helpers are started through it as well, so that no kernel
// support for the target's executables is needed. Empty or unset: helpers
// are started directly.
QStringList helperCommandLine(const QString &program, const QStringList &arguments);
void startHelper(QProcess &process, const QString &program, const QStringList &arguments);

#endif
