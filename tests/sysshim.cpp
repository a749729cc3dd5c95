// A preloaded library (LD_PRELOAD) for the reliability tests. It changes
// what a few C library calls do in the one process it is loaded into:
//
// - Failure points for the calls that libfiu's POSIX preload does not
//   wrap, so that the fault-injection test can fail them like the others:
//     "shim/flock"    flock()
//     "shim/link"     link(), linkat()
//     "shim/renameat" renameat(), renameat2()
//     "shim/openat"   openat(), openat64()
//     "shim/getdents64" getdents64()
//     "shim/unlinkat" unlinkat()
//   A failing call returns -1 with errno set to the point's failinfo.
// - DEDEDERUD_SHIM_FLOCK_ERRNO=<n>: every flock() fails with errno n, as on
//   a file system without it (ENOLCK).
// - DEDEDERUD_SHIM_CLOCK_OFFSET=<s>: the wall clock (clock_gettime with a
//   real-time clock, gettimeofday, time) runs s seconds ahead, as in a
//   process that read the time before the unit's clock was stepped back.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

#if DEDEDERUD_HAVE_FIU
#include <fiu.h>
#endif

namespace
{
template <typename Function>
Function realFunction(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Whether the failure point fires; if so, errno is set from its failinfo.
bool failHere(const char *point)
{
#if DEDEDERUD_HAVE_FIU
    if (fiu_fail(point)) {
        errno = int(reinterpret_cast<std::intptr_t>(fiu_failinfo()));
        return true;
    }
#else
    (void)point;
#endif
    return false;
}

long environmentNumber(const char *name)
{
    const char *text = std::getenv(name);
    return text ? std::strtol(text, nullptr, 10) : 0;
}

long clockOffset()
{
    static const long offset = environmentNumber("DEDEDERUD_SHIM_CLOCK_OFFSET");
    return offset;
}

bool isWallClock(clockid_t clock)
{
    return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

mode_t modeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}
using OpenAtFunction = int (*)(int, const char *, int, ...);

int openAtUnlessFailing(const char *name, int dir, const char *path, int flags, mode_t mode)
{
    if (failHere("shim/openat"))
        return -1;
    const auto real = realFunction<OpenAtFunction>(name);
    return real(dir, path, flags, mode);
}
} // namespace

extern "C" {

int flock(int fd, int operation)
{
    static const int refused = int(environmentNumber("DEDEDERUD_SHIM_FLOCK_ERRNO"));
    if (refused != 0) {
        errno = refused;
        return -1;
    }
    if (failHere("shim/flock"))
        return -1;
    static const auto real = realFunction<int (*)(int, int)>("flock");
    return real(fd, operation);
}

ssize_t getdents64(int fd, void *buffer, size_t length)
{
    if (failHere("shim/getdents64"))
        return -1;
    static const auto real = realFunction<ssize_t (*)(int, void *, size_t)>("getdents64");
    return real(fd, buffer, length);
}

int unlinkat(int dir, const char *path, int flags)
{
    if (failHere("shim/unlinkat"))
        return -1;
    static const auto real = realFunction<int (*)(int, const char *, int)>("unlinkat");
    return real(dir, path, flags);
}

int link(const char *from, const char *to)
{
    if (failHere("shim/link"))
        return -1;
    static const auto real = realFunction<int (*)(const char *, const char *)>("link");
    return real(from, to);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    if (failHere("shim/link"))
        return -1;
    static const auto real = realFunction<int (*)(int, const char *, int, const char *, int)>("linkat");
    return real(fromDir, from, toDir, to, flags);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (failHere("shim/renameat"))
        return -1;
    static const auto real = realFunction<int (*)(int, const char *, int, const char *)>("renameat");
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    if (failHere("shim/renameat"))
        return -1;
    static const auto real = realFunction<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}

int openat(int dir, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAtUnlessFailing("openat", dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAtUnlessFailing("openat64", dir, path, flags, mode);
}

int clock_gettime(clockid_t clock, struct timespec *time)
{
    static const auto real = realFunction<int (*)(clockid_t, struct timespec *)>("clock_gettime");
    const int result = real(clock, time);
    if (result == 0 && isWallClock(clock))
        time->tv_sec += clockOffset();
    return result;
}

int gettimeofday(struct timeval *time, void *zone)
{
    static const auto real = realFunction<int (*)(struct timeval *, void *)>("gettimeofday");
    const int result = real(time, zone);
    if (result == 0)
        time->tv_sec += clockOffset();
    return result;
}

time_t time(time_t *result)
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (result)
        *result = now.tv_sec;
    return now.tv_sec;
}

} // extern "C"
