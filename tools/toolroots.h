#ifndef DEDEDERUDCTL_TOOLROOTS_H
#define DEDEDERUDCTL_TOOLROOTS_H

#include <QString>
#include <QTemporaryDir>

// The tool's scratch copy of the store.
//
// The library looks up a hook for the tool's scratch roots,
// dedederud_scratch_path(), in the executable. dedederudctl defines it so
// that a command may move the persistent and volatile roots into a scratch
// copy for a while (ScratchRoots); otherwise the library's own paths
// apply: the configured ones, or in the test build of the tool the test
// seam's, below DEDEDERUD_TEST_BASE. The tool asks the library's
// PlatformPaths (src/platformpaths_p.h) where the roots point now and
// where they were configured.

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
