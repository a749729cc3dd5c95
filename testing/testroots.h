#ifndef DEDEDERUD_TESTROOTS_H
#define DEDEDERUD_TESTROOTS_H

#include <QString>
#include <QTemporaryDir>

// Fresh platform directories for one test, benchmark or fuzz input. While
// an object lives, the library's persistent root, volatile root and monitor
// file point into a temporary directory of its own below QDir::tempPath()
// (so TMPDIR chooses the file system), and the QSettings roots are set
// there (DataSaveControl::initQSettingPath()). The directory is wiped on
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
    QString persistentRoot() const;   // <base>/nvm, created
    QString volatileRoot() const;     // <base>/tmp, created
    QString settingsDir() const;      // <base>/nvm/Korvane
    QString volatileDir() const;      // <base>/tmp/Korvane
    QString frameMonitorFile() const; // <base>/fb_mon

    // Creates the settings and the volatile directory, for callers that put
    // files there before the store has written any.
    void makeDirectories() const;

    // The environment variable that gives a child process the same roots
    // (see startInRoots() in testsupport.h).
    static const char *environmentName();

private:
    QTemporaryDir m_dir;
};

#endif
