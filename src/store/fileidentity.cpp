#include "fileidentity_p.h"

#include "fileio_p.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <limits>

#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace
{
using Store::nanosecondsOf;

constexpr qint64 nanosecondsPerSecond = 1000000000;
// A change dated by a file system that keeps whole seconds only (two on
// FAT) can carry the time of the state for up to that long, and more.
constexpr qint64 coarseWindowNs = 3 * nanosecondsPerSecond;
// File systems that keep a finer time keep it to 10 ms at the coarsest.
constexpr qint64 fineTickNs = 10000000;

// The kernel dates changes by its coarse clock, which lags the clock of a
// reading by up to one tick.
qint64 kernelTickNs()
{
    static const qint64 tick = [] {
        struct timespec resolution;
        return ::clock_getres(CLOCK_REALTIME_COARSE, &resolution) == 0 ? nanosecondsOf(resolution) : fineTickNs;
    }();
    return tick;
}

// Every setting of the wall clock ends the waits of a timer armed with
// TFD_TIMER_CANCEL_ON_SET: a step back and forward again while the process
// was idle, which leaves the two clocks' difference as it was, included.
std::atomic<quint64> g_clockSettings{0};

int clockSettingTimer()
{
    static const int timer = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    return timer;
}

// Armed for the last date the system's time can hold: it never expires.
bool armClockSettingTimer(int timer)
{
    struct itimerspec never = {};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return ::timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0;
}
} // namespace

namespace Store
{
namespace FileIdentity
{
bool sameFile(const struct stat &a, const struct stat &b)
{
    return sameInode(a, b) && a.st_size == b.st_size && sameTime(a.st_ctim, b.st_ctim)
        && sameTime(a.st_mtim, b.st_mtim);
}

bool sameDirectory(const struct stat &a, const struct stat &b)
{
    return sameInode(a, b) && sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim)
        && a.st_nlink == b.st_nlink;
}

qint64 settledWindowNs(const struct stat &state)
{
    if (state.st_mtim.tv_nsec == 0)
        return coarseWindowNs;
    return fineTickNs + 2 * kernelTickNs();
}

qint64 kernelNowNs()
{
    struct timespec now;
    long call = SYS_clock_gettime;
#ifdef SYS_clock_gettime64
    if (sizeof(now.tv_sec) != sizeof(long))
        call = SYS_clock_gettime64; // a 32-bit system with a 64-bit time_t
#endif
    if (::syscall(call, CLOCK_REALTIME_COARSE, &now) != 0)
        return 0; // nothing is taken for settled
    return nanosecondsOf(now);
}

void noteClockSettings()
{
    static const bool armed = clockSettingTimer() >= 0 && armClockSettingTimer(clockSettingTimer());
    if (!armed)
        return;
    quint64 expirations;
    if (::read(clockSettingTimer(), &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
        ++g_clockSettings;
        armClockSettingTimer(clockSettingTimer());
    }
}

// A step moves the wall clock against the monotonic clock. The coarse
// clocks are read from one state of the kernel's time keeping, their
// difference moves with a step only, and they cost a fraction of the fine
// ones (a settled read asks this several times).
quint64 clockSteps()
{
    constexpr qint64 toleranceNs = 2000000; // two clock reads apart
    static std::atomic<qint64> lastOffset{0};
    static std::atomic<quint64> steps{0};
    struct timespec wall;
    struct timespec monotonic;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &wall);
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &monotonic);
    const qint64 offset = nanosecondsOf(wall) - nanosecondsOf(monotonic);
    const qint64 last = lastOffset.exchange(offset);
    if (last != 0 && qAbs(offset - last) > toleranceNs)
        ++steps;
    return steps + g_clockSettings;
}
} // namespace FileIdentity

Moment Moment::now()
{
    return {FileIdentity::kernelNowNs(), FileIdentity::clockSteps()};
}

bool timesProveIdentity(int fd)
{
    constexpr decltype(statfs::f_type) fatMagic = 0x4d44; // MSDOS_SUPER_MAGIC
    struct statfs fileSystem;
    return ::fstatfs(fd, &fileSystem) == 0 && fileSystem.f_type != fatMagic;
}

// A state whose times are all zero (a FAT root directory) has none to go by.
TakenState::TakenState(const struct stat &state, const Moment &takenAt, bool timesProve)
    : m_state(state)
    , m_settled(timesProve && takenAt.kernelNs > 0 && (state.st_ctim.tv_sec != 0 || state.st_mtim.tv_sec != 0)
                && takenAt.kernelNs - nanosecondsOf(state.st_ctim) >= FileIdentity::settledWindowNs(state)
                && takenAt.kernelNs - nanosecondsOf(state.st_mtim) >= FileIdentity::settledWindowNs(state))
    , m_clockSteps(takenAt.clockSteps)
{
}

bool TakenState::isSettled() const
{
    return m_settled && m_clockSteps == FileIdentity::clockSteps();
}
} // namespace Store
