#ifndef DEDEDERUD_STORE_DIRECTORYLOCK_P_H
#define DEDEDERUD_STORE_DIRECTORYLOCK_P_H

#include <QString>

namespace Store
{
// An advisory lock (flock) on the settings directory, so that the
// processes sharing it serialise the search, write and re-stamping of the
// stamped domains. It puts no file into the directory. An exclusive lock
// creates a missing directory first (as the settings object's first write
// would); a shared lock on a missing directory locks nothing, there is
// nothing to read. Released on destruction.
class DirectoryLock
{
public:
    enum Mode { Shared, Exclusive };

    DirectoryLock(const QString &path, Mode mode);
    ~DirectoryLock();

    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;

    const QString &path() const { return m_path; }
    // The directory's descriptor, or -1 when it could not be opened.
    int fd() const { return m_fd; }
    bool holdsExclusive() const { return m_exclusive; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_exclusive = false;
};
} // namespace Store

#endif
