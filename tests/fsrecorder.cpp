// A preloaded library (LD_PRELOAD) that records, for the power-cut test,
// what the process does to the file system below one directory. The log
// (DEDEDERUD_RECORD_LOG) gets one line per event, names and contents in
// hexadecimal, paths relative to the watched directory
// (DEDEDERUD_RECORD_ROOT):
//
//   tree <path>:<type>:<file>[:<target>] ...   the whole tree after each call
//                                  that changed a directory (creation,
//                                  rename, link, removal, mkdir, symlink);
//                                  type f (file), d (directory), l (link)
//   data <file> <content>          a file's content after a write or truncation
//   sync <file> <content>          its content when an fsync or fdatasync of
//                                  it returned
//   dirsync <path>                 an fsync of a directory returned
//   mark <text>                    dedederud_record_mark(text), from the writer
//
// A file is named "<inode>.<generation>": the generation counts the
// creations of that inode number, as file systems reuse them.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace
{
// Finds the next definition of a function after this library in the search order, so that a
// wrapper reaches the C library instead of itself. The cast is unchecked: Function has to match
// the named function's signature. Callers keep the result in a static, so each looks it up once.
template <typename Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char *, int, ...);
using OpenAtFunction = int (*)(int, const char *, int, ...);

// Held while an event is recorded: it guards the generations and keeps a snapshot and its log line
// together when several threads write.
std::recursive_mutex g_mutex;
// Per thread, so that recording in one thread does not hide what another does meanwhile.
thread_local int g_depth = 0; // inside the recorder itself: calls pass through

// Marks the recorder's own work, so that its calls are not recorded.
struct Busy {
    // A counter rather than a flag, so that a nested Busy does not switch recording back on when
    // it ends.
    Busy() { ++g_depth; }
    ~Busy() { --g_depth; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
};

// Read once; later changes to the environment have no effect. The value has to be an absolute path
// without a trailing slash, and free of symbolic links, because it is compared as text with the
// paths the kernel reports for descriptors.
const std::string &root()
{
    static const std::string path = [] {
        const char *text = std::getenv("DEDEDERUD_RECORD_ROOT");
        return std::string(text ? text : "");
    }();
    return path;
}

int logFd()
{
    static const int fd = [] {
        const char *path = std::getenv("DEDEDERUD_RECORD_LOG");
        if (!path)
            return -1;
        // The real open() is needed here: this library's own would ask active(), which calls
        // logFd() again while its static is still being initialised.
        static const auto openFile = real<OpenFunction>("open");
        return openFile(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }();
    return fd;
}

bool active()
{
    // Without a root the test stops before logFd(), so no log is created.
    return g_depth == 0 && !root().empty() && logFd() >= 0;
}

// Hexadecimal keeps spaces, colons and line ends in names and contents from breaking the log's
// fields: "Ab" becomes "4162". Empty input becomes "-", so that a field is not missing from its
// line.
std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would give an index outside the digits.
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text.empty() ? std::string("-") : text;
}

void logLine(const std::string &line)
{
    // The real write(), as the log's own lines are no events.
    static const auto writeFile = real<ssize_t (*)(int, const void *, size_t)>("write");
    const std::string text = line + '\n';
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = writeFile(logFd(), text.data() + written, text.size() - written);
        if (n <= 0)
            return;
        written += size_t(n);
    }
}

std::string linkTarget(const std::string &path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    // readlink() adds no terminating null, so the length comes from its result. A failure gives an
    // empty string.
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// Asks the kernel for the descriptor's current path, which follows renames. A removed or unnamed
// file still shows a path in its directory, with " (deleted)" appended, and so still counts as
// below the root.
std::string pathOfFd(int fd)
{
    return linkTarget("/proc/self/fd/" + std::to_string(fd));
}

// Joins as text without resolving anything. A null path gives an empty string, which is not below
// a set root.
std::string absolute(int dirFd, const char *path)
{
    if (!path)
        return std::string();
    if (path[0] == '/')
        return path;
    std::string base;
    if (dirFd == AT_FDCWD) {
        char buffer[4096];
        base = ::getcwd(buffer, sizeof buffer) ? buffer : "";
    } else {
        base = pathOfFd(dirFd);
    }
    return base + "/" + path;
}

bool underRoot(const std::string &path)
{
    const std::string &r = root();
    // With the root "/a/b", "/a/b" and "/a/b/c" match, while "/a/bc" fails because the character
    // after the prefix is no slash.
    return path == r || (path.size() > r.size() && path.compare(0, r.size(), r) == 0 && path[r.size()] == '/');
}

// Relative to the root ("" for the root itself).
std::string relative(const std::string &path)
{
    // Skips the root and the slash after it: "/a/b/c" below "/a/b" gives "c".
    return path.size() > root().size() ? path.substr(root().size() + 1) : std::string();
}

// An inode not seen before starts at 0, so files older than the recording keep generation 0 and
// the first recorded creation makes it 1. Callers hold g_mutex.
std::map<ino_t, unsigned> &generations()
{
    static std::map<ino_t, unsigned> map;
    return map;
}

std::string fileName(ino_t inode)
{
    return std::to_string(inode) + "." + std::to_string(generations()[inode]);
}

// Appends one field per entry, a directory before its contents, in the order readdir() returns
// them, which is not sorted. A directory "nvm" gives " 6e766d:d:-".
void walk(const std::string &directory, std::string &line)
{
    DIR *dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    while (const struct dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = directory + "/" + name;
        struct stat status;
        // lstat() does not follow links, so the walk cannot leave the root or circle through one.
        // An entry that vanished since readdir() is skipped.
        if (::lstat(path.c_str(), &status) != 0)
            continue;
        line += ' ' + hex(relative(path));
        if (S_ISDIR(status.st_mode)) {
            line += ":d:-";
            walk(path, line);
        } else if (S_ISLNK(status.st_mode)) {
            line += ":l:-:" + hex(linkTarget(path));
        } else {
            line += ":f:" + fileName(status.st_ino);
        }
    }
    ::closedir(dir);
}

void recordTree()
{
    std::string line = "tree";
    walk(root(), line);
    logLine(line);
}

std::string contentOf(int fd)
{
    static const auto openFile = real<OpenFunction>("open");
    std::string content;
    // Opening the file anew gives a separate offset starting at 0 and read access even where fd is
    // write-only. A dup() would share the offset, and reading would move the position of the
    // program's next write.
    const int copy = openFile(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
    if (copy < 0)
        return content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(copy, buffer, sizeof buffer);
        if (n <= 0)
            break;
        content.append(buffer, size_t(n));
    }
    ::close(copy);
    return content;
}

// The watched regular file behind fd, or 0.
ino_t watchedFile(int fd)
{
    struct stat status;
    // Pipes, sockets, directories and files outside the root drop out here, so the wrappers can
    // pass any descriptor.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !underRoot(pathOfFd(fd)))
        return 0;
    return status.st_ino;
}

// Logs the whole content rather than the range written, so appends, writes at an offset and
// truncations need no replaying. `kind` is the first word of the line.
void recordData(int fd, const char *kind)
{
    const ino_t inode = watchedFile(fd);
    if (inode != 0)
        logLine(std::string(kind) + ' ' + fileName(inode) + ' ' + hex(contentOf(fd)));
}

// Runs after the real call. Each wrapper decides what success means: more than 0 bytes for writes,
// a result of 0 for truncations.
void afterWrite(int fd, bool succeeded)
{
    if (!succeeded || !active())
        return;
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    const Busy busy;
    recordData(fd, "data");
}

void afterSync(int fd, int result)
{
    if (result != 0 || !active())
        return;
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    const Busy busy;
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return;
    const std::string path = pathOfFd(fd);
    // A directory has no content to log, so its path stands for it. One outside the root goes on
    // to recordData(), which ignores it because it is no regular file.
    if (S_ISDIR(status.st_mode) && underRoot(path))
        logLine("dirsync " + hex(relative(path)));
    else
        recordData(fd, "sync");
}

// Calls that change a directory: the tree after them, if they touched the
// watched one.
template <typename Call>
int changeTree(const std::string &first, const std::string &second, Call call)
{
    // The callers have made both paths absolute before this runs. Either one below the root is
    // enough, so a rename into or out of it is recorded; calls that touch one directory pass an
    // empty second path.
    const int result = call();
    if (result != 0 || !active() || !(underRoot(first) || underRoot(second)))
        return result;
    const int saved = errno;
    {
        const std::lock_guard<std::recursive_mutex> lock(g_mutex);
        const Busy busy;
        recordTree();
    }
    // The walk makes system calls of its own, so errno is put back to what the real call left.
    errno = saved;
    return result;
}

bool createsFile(int flags)
{
    // O_TMPFILE contains the bit of O_DIRECTORY, so all its bits are compared; a plain "&" would
    // take every opening of a directory for a creation.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

// Tells three cases apart. A new file gets a new generation, a data line and a tree; an unnamed
// one the first two, as no directory lists it until it is linked; an existing file opened with
// O_TRUNC just a data line. Other opens leave no trace.
int afterOpen(int fd, const std::string &path, int flags, bool existed)
{
    if (fd < 0 || !active() || !underRoot(path))
        return fd;
    const int saved = errno;
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    const Busy busy;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
        if (unnamed || !existed) {
            // Has to come before both records, since they name the file by its generation.
            ++generations()[status.st_ino];
            recordData(fd, "data");
        } else if (flags & O_TRUNC) {
            recordData(fd, "data");
        }
        if (!unnamed && !existed)
            recordTree();
    }
    errno = saved;
    return fd;
}

// Uses lstat(), so a link whose target is gone still counts as an existing name.
bool exists(const std::string &path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

int openWith(OpenAtFunction call, int dirFd, const char *path, int flags, mode_t mode)
{
    const std::string full = absolute(dirFd, path);
    // Has to be asked before the call, after which a created file exists either way. Flags that
    // cannot create count as existing, which spares the lstat().
    const bool existed = !createsFile(flags) || exists(full);
    return afterOpen(call(dirFd, path, flags, mode), full, flags, existed);
}

mode_t modeOf(int flags, va_list arguments)
{
    // Callers pass a mode just with creating flags; reading an argument that was not passed is
    // undefined behaviour.
    return createsFile(flags) ? mode_t(va_arg(arguments, int)) : 0;
}
} // namespace

extern "C" {

// Places a marker among the events, so that positions in the log can be matched to the writer's
// progress. `text` must not be null.
void dedederud_record_mark(const char *text)
{
    if (!active())
        return;
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    const Busy busy;
    logLine(std::string("mark ") + hex(text));
}

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    // openat() with AT_FDCWD means the same as open(), so all four variants can share openWith().
    static const auto call = real<OpenAtFunction>("openat");
    return openWith(call, AT_FDCWD, path, flags, mode);
}

// A symbol of its own, which programs built for large files call; without it their opens would
// pass unrecorded.
int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto call = real<OpenAtFunction>("openat64");
    return openWith(call, AT_FDCWD, path, flags, mode);
}

int openat(int dirFd, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto call = real<OpenAtFunction>("openat");
    return openWith(call, dirFd, path, flags, mode);
}

int openat64(int dirFd, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto call = real<OpenAtFunction>("openat64");
    return openWith(call, dirFd, path, flags, mode);
}

int creat(const char *path, mode_t mode)
{
    // Goes through this library's open(), which does the recording; creat() is defined as open()
    // with these three flags.
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char *path, mode_t mode)
{
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

ssize_t write(int fd, const void *data, size_t size)
{
    static const auto call = real<ssize_t (*)(int, const void *, size_t)>("write");
    const ssize_t result = call(fd, data, size);
    // Recording makes system calls that may change errno, and the program has to find it as the
    // real call left it. The wrappers below do the same.
    const int saved = errno;
    afterWrite(fd, result > 0);
    errno = saved;
    return result;
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    static const auto call = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    // A short write is recorded too, with the content the file then has.
    const ssize_t result = call(fd, data, size, offset);
    const int saved = errno;
    afterWrite(fd, result > 0);
    errno = saved;
    return result;
}

ssize_t pwrite64(int fd, const void *data, size_t size, off64_t offset)
{
    static const auto call = real<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    const ssize_t result = call(fd, data, size, offset);
    const int saved = errno;
    afterWrite(fd, result > 0);
    errno = saved;
    return result;
}

ssize_t writev(int fd, const struct iovec *vector, int count)
{
    static const auto call = real<ssize_t (*)(int, const struct iovec *, int)>("writev");
    // All buffers together make one event, as they are one call.
    const ssize_t result = call(fd, vector, count);
    const int saved = errno;
    afterWrite(fd, result > 0);
    errno = saved;
    return result;
}

int ftruncate(int fd, off_t length)
{
    static const auto call = real<int (*)(int, off_t)>("ftruncate");
    const int result = call(fd, length);
    const int saved = errno;
    // Success is 0 here, not a byte count. Growing and shrinking are both logged as data.
    afterWrite(fd, result == 0);
    errno = saved;
    return result;
}

int ftruncate64(int fd, off64_t length)
{
    static const auto call = real<int (*)(int, off64_t)>("ftruncate64");
    const int result = call(fd, length);
    const int saved = errno;
    afterWrite(fd, result == 0);
    errno = saved;
    return result;
}

int fsync(int fd)
{
    static const auto call = real<int (*)(int)>("fsync");
    const int result = call(fd);
    const int saved = errno;
    // Logged after the return, so a process killed during the sync leaves no sync line for it.
    afterSync(fd, result);
    errno = saved;
    return result;
}

int fdatasync(int fd)
{
    static const auto call = real<int (*)(int)>("fdatasync");
    const int result = call(fd);
    const int saved = errno;
    afterSync(fd, result);
    errno = saved;
    return result;
}

int rename(const char *from, const char *to)
{
    static const auto call = real<int (*)(const char *, const char *)>("rename");
    // One tree after the call shows the old name gone and the new one present, with no state
    // between.
    return changeTree(absolute(AT_FDCWD, from), absolute(AT_FDCWD, to), [&] { return call(from, to); });
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static const auto call = real<int (*)(int, const char *, int, const char *)>("renameat");
    return changeTree(absolute(fromDir, from), absolute(toDir, to), [&] { return call(fromDir, from, toDir, to); });
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static const auto call = real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return changeTree(absolute(fromDir, from), absolute(toDir, to),
                      [&] { return call(fromDir, from, toDir, to, flags); });
}

int link(const char *from, const char *to)
{
    static const auto call = real<int (*)(const char *, const char *)>("link");
    // Just the new name is passed, because linking leaves the directory of the old one unchanged.
    return changeTree(absolute(AT_FDCWD, to), std::string(), [&] { return call(from, to); });
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    static const auto call = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    return changeTree(absolute(toDir, to), std::string(), [&] { return call(fromDir, from, toDir, to, flags); });
}

int symlink(const char *target, const char *path)
{
    static const auto call = real<int (*)(const char *, const char *)>("symlink");
    // The target is text stored in the link, not a path that the call touches, so it plays no part
    // in the check.
    return changeTree(absolute(AT_FDCWD, path), std::string(), [&] { return call(target, path); });
}

int symlinkat(const char *target, int dirFd, const char *path)
{
    static const auto call = real<int (*)(const char *, int, const char *)>("symlinkat");
    return changeTree(absolute(dirFd, path), std::string(), [&] { return call(target, dirFd, path); });
}

int unlink(const char *path)
{
    static const auto call = real<int (*)(const char *)>("unlink");
    return changeTree(absolute(AT_FDCWD, path), std::string(), [&] { return call(path); });
}

int unlinkat(int dirFd, const char *path, int flags)
{
    static const auto call = real<int (*)(int, const char *, int)>("unlinkat");
    // With AT_REMOVEDIR in the flags this removes a directory; the tree afterwards covers both
    // cases.
    return changeTree(absolute(dirFd, path), std::string(), [&] { return call(dirFd, path, flags); });
}

// Wrapped by itself, since the C library need not go through the exported unlink() or rmdir() to
// do this.
int remove(const char *path)
{
    static const auto call = real<int (*)(const char *)>("remove");
    return changeTree(absolute(AT_FDCWD, path), std::string(), [&] { return call(path); });
}

int rmdir(const char *path)
{
    static const auto call = real<int (*)(const char *)>("rmdir");
    return changeTree(absolute(AT_FDCWD, path), std::string(), [&] { return call(path); });
}

int mkdir(const char *path, mode_t mode)
{
    static const auto call = real<int (*)(const char *, mode_t)>("mkdir");
    return changeTree(absolute(AT_FDCWD, path), std::string(), [&] { return call(path, mode); });
}

int mkdirat(int dirFd, const char *path, mode_t mode)
{
    static const auto call = real<int (*)(int, const char *, mode_t)>("mkdirat");
    // The path is resolved against dirFd, so a directory made relative to an open one is
    // recognised as below the root.
    return changeTree(absolute(dirFd, path), std::string(), [&] { return call(dirFd, path, mode); });
}

} // extern "C"
