/*
 * Gives a process a directory of its own under a place and keeps it by holding a lock on a
 * numbered file beside it. A request goes through one shared object, which keeps a claim for each
 * place, tests it again on every request and makes a new one when it no longer holds. The open
 * lock descriptor is the ownership: closing its last copy gives the number up, so it stays open as
 * long as the claim is kept.
 */
#include "scratcharea_p.h"

#include "directorylisting_p.h"
#include "fileio_p.h"

#include <QDir>
#include <QFile>
#include <QVector>

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace Store;

// More processes of one user than write at once on the unit.
constexpr int mostAreas = 1024;

bool isPrivateDirectory(const QByteArray &path, struct stat &state)
{
    // lstat() does not follow a symbolic link, so a link to a good directory fails S_ISDIR. Any
    // group or other bit fails the last test: 0750 & 077 is 050, while 0700 gives 0.
    return ::lstat(path.constData(), &state) == 0 && S_ISDIR(state.st_mode) && state.st_uid == ::geteuid()
        && (state.st_mode & 077) == 0;
}

bool isPrivateDirectory(const QByteArray &path)
{
    struct stat state;
    return isPrivateDirectory(path, state);
}

class ScratchAreas
{
public:
    static ScratchAreas &instance()
    {
        static ScratchAreas areas;
        return areas;
    }

    ~ScratchAreas()
    {
        // Closing gives up the locks but leaves the directories, which the next claim of the same
        // number empties.
        for (const Area &area : qAsConst(m_areas))
            ::close(area.lockFd);
    }

    QString directoryIn(const QString &place)
    {
        // Held through the claim as well, so two threads asking for one place at once get the same
        // directory rather than two numbers.
        const std::lock_guard<std::mutex> locker(m_lock);
        for (int index = 0; index < m_areas.size(); ++index) {
            const Area &area = m_areas.at(index);
            if (area.place != place)
                continue;
            // A child forked after the claim shares its parent's lock; a
            // directory removed meanwhile (or a file system mounted over the
            // place) is claimed again.
            struct stat state;
            if (area.owner == ::getpid() && isPrivateDirectory(QFile::encodeName(area.directory), state)
                && state.st_dev == area.device && state.st_ino == area.inode)
                return area.directory;
            ::close(area.lockFd);
            // `area` refers into the vector and dangles after the removal, so its descriptor is
            // closed before and the loop is left at once. In a forked child the close leaves the
            // parent's lock in force, as the parent still has the descriptor open.
            m_areas.remove(index);
            break;
        }
        Area area = claim(place);
        // A failed claim is not stored, so the next call tries the place again.
        if (area.lockFd < 0)
            return QString();
        m_areas.append(area);
        return area.directory;
    }

private:
    struct Area {
        QString place;
        QString directory;
        pid_t owner = 0;
        int lockFd = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };

    static Area claim(const QString &place)
    {
        Area area;
        const QString base = pathOf(place, QStringLiteral("dedederud-%1").arg(::geteuid()));
        if (!makePrivateDirectory(QFile::encodeName(base)))
            return area;
        for (int number = 0; number < mostAreas; ++number) {
            const QString directory = pathOf(base, QString::number(number));
            const QByteArray lockFile = QFile::encodeName(directory + QLatin1String(".lock"));
            const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0)
                return area;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                // Saved first, as close() may overwrite errno.
                const int error = errno;
                ::close(fd);
                // A number held elsewhere is passed over: with 0 and 1 locked, the claim takes 2.
                // Other errors end the search.
                if (error == EWOULDBLOCK || error == EINTR)
                    continue;
                return area;
            }
            // Free: whatever is there is a gone process's.
            QDir(directory).removeRecursively();
            struct stat state;
            const QByteArray encoded = QFile::encodeName(directory);
            // The device and inode read here are what directoryIn() later compares to notice that
            // the directory was replaced.
            if (!makePrivateDirectory(encoded) || !isPrivateDirectory(encoded, state)) {
                ::close(fd);
                return area;
            }
            area = {place, directory, ::getpid(), fd, state.st_dev, state.st_ino};
            return area;
        }
        return area;
    }

    std::mutex m_lock;
    QVector<Area> m_areas;
};
} // namespace

namespace Store
{
QString privateScratchDirectory(const QString &place)
{
    return ScratchAreas::instance().directoryIn(place);
}

bool makePrivateDirectory(const QByteArray &path)
{
    // The umask can only take bits away from 0700, so a new directory is never open to others; one
    // already there has to pass the same check.
    return (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && isPrivateDirectory(path);
}
} // namespace Store
