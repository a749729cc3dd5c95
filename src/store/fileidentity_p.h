#ifndef DEDEDERUD_STORE_FILEIDENTITY_P_H
#define DEDEDERUD_STORE_FILEIDENTITY_P_H

#include <QtGlobal>

#include <sys/stat.h>

// What tells one state of a file or a directory from another, for every
// cache of the read side: a copy read once stands while its file's state is
// the one it was read in, and that state could not recur with other bytes.
//
// A file's state is its device, inode, size, modification and change time,
// to the nanosecond; a directory's its device, inode and modification time
// (every creation, rename and removal of an entry dates it anew), change
// time (a rename of the directory itself) and link count. Times are
// dated by a coarse clock and kept by the file system to its own tick, so a
// change made soon after a state was taken may carry that state's times: a
// state proves identity only once it is settled, its change time lying
// further back than both ticks when it was taken. A step of the wall clock
// may date a later change into the past, so nothing taken before a step is
// settled after it.
namespace Store
{
namespace FileIdentity
{
bool sameFile(const struct stat &a, const struct stat &b);
bool sameDirectory(const struct stat &a, const struct stat &b);
// The same file or directory, whatever its state.
inline bool sameInode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// How long ago (in nanoseconds) the last change of a file or directory in
// `state` must lie for no later change to be dated the same: the file
// system's time tick plus the kernel's. A time of whole seconds may come
// from a file system that keeps no finer time (one or two seconds); any
// other time is kept finely.
qint64 settledWindowNs(const struct stat &state);

// The clock by which the kernel dates changes, asked of the kernel itself
// (a process may see another wall clock). 0 when it cannot be had.
qint64 kernelNowNs();

// A count of the steps of the wall clock this process has seen: a change
// of the wall clock against the monotonic one at any call, and every
// setting of the clock noted since (a step back and forward again while
// the process was idle included).
quint64 clockSteps();
// Takes in the settings of the wall clock the kernel reported since the
// last call (one system call); each read calls it once, first.
void noteClockSettings();

} // namespace FileIdentity

// When a state was taken: the kernel's clock and the count of clock steps,
// both read before the state (and before any bytes read with it).
struct Moment {
    qint64 kernelNs = 0;
    quint64 clockSteps = 0;
    static Moment now();
};

// Whether the times of the file system of the open `fd` can prove that a
// file is unchanged. FAT's change time is no change time: setting the
// modification time sets it too, and its root directory has no times.
bool timesProveIdentity(int fd);

// A state of a file or a directory and whether it proves identity.
class TakenState
{
public:
    TakenState() = default;
    // `timesProve`: false on a file system whose times may come back with
    // other content (see timesProveIdentity()); such a state never settles.
    TakenState(const struct stat &state, const Moment &takenAt, bool timesProve = true);

    const struct stat &state() const { return m_state; }
    // Settled when taken, and no step of the clock since.
    bool isSettled() const;
    // Whether `now` is this state and proves it: every change since would
    // show in `now`.
    bool provesFile(const struct stat &now) const { return isSettled() && FileIdentity::sameFile(m_state, now); }
    bool provesDirectory(const struct stat &now) const
    {
        return isSettled() && FileIdentity::sameDirectory(m_state, now);
    }

private:
    struct stat m_state = {};
    bool m_settled = false;
    quint64 m_clockSteps = 0;
};
} // namespace Store

#endif
