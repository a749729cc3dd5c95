#ifndef DEDEDERUDCTL_TOOLROOTS_H
#define DEDEDERUDCTL_TOOLROOTS_H

#include <QString>
#include <QTemporaryDir>

// Where the library's platform roots point while the tool runs.
//
// The library consults a hook, dedederud_test_path(), that only
// executables define. dedederudctl defines it so that a command may move
// the persistent and volatile roots into a scratch copy for a while
// (ScratchRoots); otherwise the hook keeps the configured paths. The
// build of the tool for the test suite takes its roots from the
// environment variable DEDEDERUD_TEST_BASE instead.
namespace ToolRoots
{
// The roots the library uses now, and the paths fixed at configure time.
QString persistentRoot();
QString volatileRoot();
QString settingsDirectory();
QString volatileDirectory();
QString frameMonitorFile();
QString configuredPersistentRoot();
QString configuredVolatileRoot();
QString configuredFrameMonitorFile();
}

// A copy of the settings directory and the volatile directory in a
// temporary directory. While the object lives, the library works on the
// copy; on destruction the roots point back and the copy is removed.
class ScratchRoots
{
public:
    ScratchRoots();
    ~ScratchRoots();
    ScratchRoots(const ScratchRoots &) = delete;
    ScratchRoots &operator=(const ScratchRoots &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_error;
};

#endif
