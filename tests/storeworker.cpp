// Child process of the reliability tests: runs a script of steps against
// the store in the roots named by the environment (see testsupport.h) and
// reports what happened on stdout, one line per fact. Each argument is one
// step; the single argument "-" reads steps from stdin instead, one a line,
// and answers each with its report followed by "ok".
//
// Store steps (domains and entries as in domainops.h):
//   save <domain> <key> <value> <restamp 0|1>  -> status <n> <name> <message>
//   saves <domain> <prefix> <count>            re-stamped saves <prefix>0...;
//                                              -> saved <i> <status> each
//   read <domain> <key>                        -> value <key> <text> | absent <key>
//   check <domain>                             -> check <domain> <0|1>
//   dump <domain>                              -> file <name>... then
//                                                 entry <key path> <text>...
//   reset                                      clearSettingData(); -> status ...
//   remove <call> <domain>                     clearSettingData, deleteAllConfigFiles,
//                                              clearFile or deleteConfigData of the
//                                              domain; -> status ...
//   put <file name> <line>...                  a settings file of these lines,
//                                              written past the store
// Changes past the store of the domain's current file, replacing the value
// <from> by <to> of the same size, its times kept where they can be:
//   map-write <domain> <from> <to>   through a shared mapping of the file
//   link-write <domain> <from> <to>  through a hard link outside the
//                                    directory, then its times set back
//   copy-over <domain> <from> <to>   rewritten in place, then its times set
//                                    back (cp + touch -r)
//   fresh <step...>                            the step in a new process;
//                                              its lines prefixed "fresh "
//   forked <step...>                           the step in a child of fork(),
//                                              which inherits this process's
//                                              state; -> forked <exit code>
// Faults:
//   fault <call> <errno> <n>   the n-th call of <call> during the next save
//                              fails with <errno>; the save then reports
//                              hits <calls seen>
// File systems (the worker runs in a mount namespace of its own):
//   mount <type> <options>     mounts a new file system on the persistent
//                              root; "skip <reason>" and exit 77 if it cannot
//   mount-ext4 <image>         ext4 with one-second file times on a loop device
//   mount-vfat <image>         FAT (two-second times) on a loop device
//   remount-ro                 the persistent root's file system read-only
//   fill                       a file filling the persistent root's file system
//   free <bytes>               gives that much of it back
//   fill-inodes <left>         empty files taking every inode of the
//                              persistent root's file system but <left>
//   mount-at <dir> <type> <options>
//                              mounts a new file system on <dir> (made if
//                              missing); "skip <reason>" and exit 77 if it
//                              cannot
//   fill-at <dir>              a file "filler" filling the file system of <dir>
//   free-at <dir> <bytes>      gives that much of it back; "free-at <dir> all"
//                              removes the filler
//   temp-dir <dir>             <dir> (made if missing) is the temporary
//                              directory (TMPDIR) of this and later processes
//   leftover <dir>             a killed writer's scratch in its private
//                              directory of <dir>; -> leftover <name>
//   list <dir>                 -> in <dir> <name>, for every entry of <dir>
//   pid                        -> pid <the worker's process id>
//   names-at <dir> <count>     empty files "dedederud-<n>-x" for n below
//                              <count>, as another user may flood <dir> with;
//                              -> named <count made>
// Coordination:
//   hold-dirlock               the store's lock of the settings directory,
//                              exclusive, -> locked; held until stdin ends
//   hold-lock <what> <mode>    flock() on the lock file ("lockfile") or the
//                              settings directory ("directory"), "shared" or
//                              "exclusive"; -> locked or lock-failed <error>
//   wait                       -> waiting; then reads one line from stdin
//   align-second               sleeps until just after the next full second
//   peer-start <clock offset>  a second worker ("-"), its wall clock the
//                              given seconds ahead (sysshim)
//   peer <step...>             a step run by the peer; its lines prefixed "peer "
//   peer-stop
//   mark <text>                a mark in the file-system recorder's log
//   sleep <ms>
// What the process holds and does:
//   descriptors                -> descriptors <open descriptors of the process>
//   opens <step...>            the step; -> opens <files and directories of the
//                              roots it opened>
#include "domainops.h"
#include "storecheck.h"
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if DEDEDERUD_HAVE_FIU
#include <fiu-control.h>
#include <fiu.h>
#endif

namespace
{
constexpr int skipExitCode = 77;
constexpr int peerTimeout = 120000; // only against hangs

void report(const QString &line)
{
    reportLine(line.toUtf8());
}

[[noreturn]] void skip(const QString &reason)
{
    report(QStringLiteral("skip ") + reason);
    ::_exit(skipExitCode);
}

QString persistentRoot()
{
    return QString::fromLocal8Bit(qgetenv(TestRoots::environmentName())) + QStringLiteral("/nvm");
}

QString settingsDirectory()
{
    return persistentRoot() + QStringLiteral("/Korvane");
}

QString fillerPath()
{
    return persistentRoot() + QStringLiteral("/filler");
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// --- Faults ------------------------------------------------------------

struct Fault {
    QStringList points;
    int error = 0;
    int failingCall = 0;
};
Fault g_fault;
bool g_faultArmed = false;
int g_calls = 0;

// Which failure points make up a call: libfiu's POSIX preload and, for what
// it does not wrap, tst_sysshim.
QStringList pointsOf(const QString &call)
{
    if (call == QLatin1String("write"))
        return {QStringLiteral("posix/io/rw/write"), QStringLiteral("posix/io/rw/pwrite"),
                QStringLiteral("posix/io/rw/writev"), QStringLiteral("posix/io/rw/pwritev")};
    if (call == QLatin1String("fsync"))
        return {QStringLiteral("posix/io/sync/fsync")};
    if (call == QLatin1String("fdatasync"))
        return {QStringLiteral("posix/io/sync/fdatasync")};
    if (call == QLatin1String("rename"))
        return {QStringLiteral("posix/io/dir/rename"), QStringLiteral("shim/renameat")};
    if (call == QLatin1String("open"))
        return {QStringLiteral("posix/io/oc/open"), QStringLiteral("shim/openat")};
    if (call == QLatin1String("link"))
        return {QStringLiteral("shim/link")};
    if (call == QLatin1String("flock"))
        return {QStringLiteral("shim/flock")};
    if (call == QLatin1String("getdents64"))
        return {QStringLiteral("shim/getdents64")};
    if (call == QLatin1String("unlinkat"))
        return {QStringLiteral("shim/unlinkat")};
    if (call == QLatin1String("unlink"))
        return {QStringLiteral("posix/io/dir/unlink"), QStringLiteral("posix/stdio/remove")};
    return {};
}

#if DEDEDERUD_HAVE_FIU
// Whether Qt itself makes the flush, as the settings object does when it
// writes the store's scratch copy in memory: a failure there changes nothing
// on the disk, and the store does not see it (Qt ignores it), so it is not
// a flush of the store's.
// libQt5Core or libQt6Core, the one this build links.
constexpr char qtCoreLibrary[] = "libQt" QT_STRINGIFY(QT_VERSION_MAJOR) "Core";

bool isQtsOwnFlush(const char *name)
{
    if (std::strstr(name, "sync") == nullptr)
        return false;
    void *frames[32];
    const int depth = backtrace(frames, 32);
    for (int i = 0; i < depth; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, qtCoreLibrary))
            return true;
    }
    return false;
}

int countingDecision(const char *name, int *, void **, unsigned int *)
{
    if (isQtsOwnFlush(name))
        return 0;
    return ++g_calls == g_fault.failingCall ? 1 : 0;
}
#endif

void armFault()
{
#if DEDEDERUD_HAVE_FIU
    // A settings object posts itself an event at every change, and the first
    // event posted wakes the event loop with a write() to its wake-up
    // descriptor: not a write of the store's, so it is made before the fault
    // counts (later posts find the loop awake already).
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::None));
    g_calls = 0;
    for (const QString &point : qAsConst(g_fault.points))
        fiu_enable_external(point.toLatin1().constData(), 1, reinterpret_cast<void *>(std::intptr_t(g_fault.error)), 0,
                            &countingDecision);
#endif
}

void disarmFault()
{
#if DEDEDERUD_HAVE_FIU
    for (const QString &point : qAsConst(g_fault.points))
        fiu_disable(point.toLatin1().constData());
#endif
    g_faultArmed = false;
}

// --- Peer --------------------------------------------------------------

std::unique_ptr<QProcess> g_peer;

QStringList readUntilOk(QProcess &process)
{
    QStringList lines;
    for (;;) {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(peerTimeout))
                return lines << QStringLiteral("peer-lost");
        }
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        if (line == QLatin1String("ok"))
            return lines;
        lines.append(line);
    }
}

void startPeer(const QString &clockOffset)
{
    g_peer = std::make_unique<QProcess>();
    g_peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), environment.value(QStringLiteral("DEDEDERUD_SYSSHIM")));
    environment.insert(QStringLiteral("DEDEDERUD_SHIM_CLOCK_OFFSET"), clockOffset);
    g_peer->setProcessEnvironment(environment);
    startHelper(*g_peer, QCoreApplication::applicationFilePath(), {QStringLiteral("-")});
    if (!g_peer->waitForStarted(peerTimeout))
        report(QStringLiteral("peer-lost"));
}

void runInPeer(const QStringList &step)
{
    if (!g_peer)
        return report(QStringLiteral("peer-lost"));
    g_peer->write(step.join(QLatin1Char(' ')).toUtf8() + '\n');
    for (const QString &line : readUntilOk(*g_peer))
        report(QStringLiteral("peer ") + line);
}

void stopPeer()
{
    if (!g_peer)
        return;
    g_peer->closeWriteChannel();
    if (!g_peer->waitForFinished(peerTimeout))
        g_peer->kill();
    g_peer.reset();
}

// --- Steps -------------------------------------------------------------

void reportStatus()
{
    const int status = DataSaveControl::lastWriteStatus();
    report(QStringLiteral("status %1 %2 %3")
               .arg(status)
               .arg(QLatin1String(DomainOps::statusName(status)))
               .arg(DataSaveControl::lastWriteErrorString().simplified()));
}

// Runs `operation` with the fault armed by a "fault" step, if any, and
// reports how many of the fault's calls it made.
template <typename Operation>
auto underFault(Operation operation)
{
    if (g_faultArmed)
        armFault();
    const auto result = operation();
    if (g_faultArmed) {
        disarmFault();
        report(QStringLiteral("hits %1").arg(g_calls));
    }
    return result;
}

void save(const QStringList &step)
{
    const bool known = underFault([&] {
        return DomainOps::save(step.value(1), step.value(2), step.value(3), step.value(4) == QLatin1String("1"));
    });
    if (!known)
        return report(QStringLiteral("unknown-domain ") + step.value(1));
    reportStatus();
}

void saves(const QStringList &step)
{
    const int count = step.value(3).toInt();
    for (int i = 0; i < count; ++i) {
        DomainOps::save(step.value(1), step.value(2) + QString::number(i), QString::number(i), true);
        report(QStringLiteral("saved %1 %2").arg(i).arg(int(DataSaveControl::lastWriteStatus())));
    }
}

void read(const QStringList &step)
{
    const QVariant value = DomainOps::read(step.value(1), step.value(2));
    report(value.isValid() ? QStringLiteral("value %1 %2").arg(step.value(2), value.toString())
                           : QStringLiteral("absent %1").arg(step.value(2)));
}

// One of the store's removals; false for an unknown call.
bool remove(const QString &call, const QString &domain)
{
    using D = DataSaveControl;
    if (call == QLatin1String("clearSettingData"))
        D::clearSettingData();
    else if (call == QLatin1String("deleteAllConfigFiles"))
        D::deleteAllConfigFiles();
    else if (call == QLatin1String("clearFile"))
        D::clearFile(domain, QString(), QString(), QString());
    else if (call == QLatin1String("deleteConfigData"))
        D::deleteConfigData(domain);
    else
        return false;
    return true;
}

QStringList filesOf(const QString &domain)
{
    const QString directory = settingsDirectory();
    return domain == QLatin1String("HomeInfo")
             ? QStringList(QDir(directory).entryList({QStringLiteral("HomeInfo.ini")}, QDir::Files | QDir::System))
             : domainFiles(directory, domain);
}

void dump(const QString &domain)
{
    const QString directory = settingsDirectory();
    const QStringList files = filesOf(domain);
    for (const QString &file : files)
        report(QStringLiteral("file ") + file);
    if (files.isEmpty())
        return;
    // Not named by the process id: workers in pid namespaces of their own share it.
    const QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/dedederud-worker-XXXXXX"));
    const IniSnapshot snapshot = readIniSnapshot(directory + QLatin1Char('/') + files.first(), scratch.path());
    if (snapshot.status != QSettings::NoError)
        report(QStringLiteral("unparsable"));
    for (auto entry = snapshot.values.cbegin(); entry != snapshot.values.cend(); ++entry)
        report(QStringLiteral("entry %1 %2").arg(entry.key(), entry.value().toString()));
}

void put(const QStringList &step)
{
    writeFile(settingsDirectory() + QLatin1Char('/') + step.value(1),
              (step.mid(2).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    report(QStringLiteral("put ") + step.value(1));
}

// The domain's current file, its content and where <from> stands in it.
struct PastTheStore {
    QByteArray path;
    QByteArray content;
    qsizetype at = -1;
    QByteArray to;
};

PastTheStore changeOf(const QStringList &step)
{
    PastTheStore change;
    const QString name = filesOf(step.value(1)).value(0);
    const QByteArray from = "k=" + step.value(2).toUtf8() + '\n';
    change.to = "k=" + step.value(3).toUtf8() + '\n';
    change.path = QFile::encodeName(settingsDirectory() + QLatin1Char('/') + name);
    QFile file(QFile::decodeName(change.path));
    if (!name.isEmpty() && file.open(QIODevice::ReadOnly))
        change.content = file.readAll();
    change.at = from.size() == change.to.size() ? change.content.indexOf(from) : -1;
    if (change.at < 0)
        report(QStringLiteral("no-change ") + step.join(QLatin1Char(' ')));
    return change;
}

void mapWrite(const QStringList &step)
{
    const PastTheStore change = changeOf(step);
    const int fd = change.at < 0 ? -1 : ::open(change.path.constData(), O_RDWR);
    if (fd < 0)
        return;
    void *mapped = ::mmap(nullptr, size_t(change.content.size()), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        return report(QStringLiteral("no-change mmap ") + errnoText(errno));
    std::memcpy(static_cast<char *>(mapped) + change.at, change.to.constData(), size_t(change.to.size()));
    ::munmap(mapped, size_t(change.content.size()));
    report(QStringLiteral("changed"));
}

// Writes the new value at its place through `path`, then sets the file's
// times back to what they were.
void writeInPlace(const PastTheStore &change, const QByteArray &path)
{
    struct stat before;
    if (change.at < 0 || ::stat(path.constData(), &before) != 0)
        return;
    const int fd = ::open(path.constData(), O_WRONLY);
    const bool written = fd >= 0
                      && ::pwrite(fd, change.to.constData(), size_t(change.to.size()), change.at) == change.to.size();
    if (fd >= 0)
        ::close(fd);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    if (!written || ::utimensat(AT_FDCWD, path.constData(), times, 0) != 0)
        return report(QStringLiteral("no-change write ") + errnoText(errno));
    report(QStringLiteral("changed"));
}

void linkWrite(const QStringList &step)
{
    const PastTheStore change = changeOf(step);
    const QByteArray outside = QFile::encodeName(persistentRoot() + QStringLiteral("/outside-link"));
    ::unlink(outside.constData());
    if (change.at >= 0 && ::link(change.path.constData(), outside.constData()) != 0)
        return report(QStringLiteral("no-change link ") + errnoText(errno));
    writeInPlace(change, outside);
}

void copyOver(const QStringList &step)
{
    const PastTheStore change = changeOf(step);
    writeInPlace(change, change.path);
}

void fresh(const QStringList &step)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    startHelper(child, QCoreApplication::applicationFilePath(), {step.mid(1).join(QLatin1Char(' '))});
    child.waitForFinished(peerTimeout);
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            report(QStringLiteral("fresh ") + QString::fromUtf8(line));
    }
}

void run(const QStringList &step);

void forked(const QStringList &step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        run(step.mid(1));
        ::_exit(0);
    }
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    report(QStringLiteral("forked %1").arg(child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1));
}

void mountFileSystem(const QString &type, const QString &options, const QString &directory = persistentRoot())
{
    QDir().mkpath(directory);
    const QByteArray target = QFile::encodeName(directory);
    if (::mount("dedederud-test", target.constData(), type.toLatin1().constData(), 0, options.toLatin1().constData())
        != 0)
        skip(QStringLiteral("cannot mount %1 on %2: %3").arg(type, directory, errnoText(errno)));
    report(QStringLiteral("mounted ") + type);
}

// A system program whose output would mix with the report.
bool runQuietly(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(peerTimeout) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

void makeImage(const QString &image)
{
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(16 << 20))
        skip(QStringLiteral("cannot make the image ") + image);
}

void mountExt4(const QString &image)
{
    makeImage(image);
    // 128-byte inodes hold file times in whole seconds only.
    if (!runQuietly(QStringLiteral("mkfs.ext4"),
                    {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"), QStringLiteral("128"), image}))
        skip(QStringLiteral("mkfs.ext4 failed or is missing (e2fsprogs)"));
    if (!runQuietly(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, persistentRoot()}))
        skip(QStringLiteral("cannot mount an ext4 image on a loop device"));
    report(QStringLiteral("mounted ext4"));
}

void mountVfat(const QString &image)
{
    makeImage(image);
    QFile fileSystems(QStringLiteral("/proc/filesystems"));
    if (fileSystems.open(QIODevice::ReadOnly) && !fileSystems.readAll().contains("\tvfat\n"))
        skip(QStringLiteral("this kernel has no FAT file system (vfat is not in /proc/filesystems)"));
    if (!runQuietly(QStringLiteral("mkfs.vfat"), {image}))
        skip(QStringLiteral("mkfs.vfat failed or is missing (dosfstools)"));
    if (!runQuietly(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                              QStringLiteral("loop"), image, persistentRoot()}))
        skip(QStringLiteral("cannot mount a FAT image on a loop device"));
    report(QStringLiteral("mounted vfat"));
}

void remountReadOnly()
{
    const QByteArray target = QFile::encodeName(persistentRoot());
    if (::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        skip(QStringLiteral("cannot remount read-only: ") + errnoText(errno));
    report(QStringLiteral("read-only"));
}

void fill(const QString &path = fillerPath())
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return report(QStringLiteral("fill-failed ") + filler.errorString());
    const QByteArray block(4096, 'f');
    qint64 total = 0;
    for (;;) {
        const qint64 n = filler.write(block);
        if (n <= 0)
            break;
        total += n;
    }
    filler.close();
    report(QStringLiteral("filled %1").arg(total));
}

void fillInodes(int left)
{
    const QString directory = persistentRoot() + QStringLiteral("/inodes");
    QDir().mkpath(directory);
    QStringList made;
    for (;;) {
        const QString path = directory + QLatin1Char('/') + QString::number(made.size());
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        ::close(fd);
        made.append(path);
    }
    for (int i = 0; i < left && !made.isEmpty(); ++i)
        QFile::remove(made.takeLast());
    report(QStringLiteral("inodes-filled %1").arg(made.size()));
}

void useTemporaryDirectory(const QString &directory)
{
    QDir().mkpath(directory);
    qputenv("TMPDIR", QFile::encodeName(directory));
    report(QStringLiteral("temp-dir ") + directory);
}

// What a killed writer leaves in its private directory of a place, in
// the first one of this user's there, which no living process holds.
void makeLeftover(const QString &directory)
{
    const QString area = QStringLiteral("dedederud-%1").arg(::geteuid());
    const QString name = area + QStringLiteral("/0/write-AbCdEf");
    for (const QString &level : {area, area + QStringLiteral("/0"), name})
        ::mkdir(QFile::encodeName(directory + QLatin1Char('/') + level).constData(), 0700);
    writeFile(directory + QLatin1Char('/') + name + QStringLiteral("/domain.ini"), "[a]\nb=1\n");
    report(QStringLiteral("leftover ") + name);
}

void makeNames(const QString &directory, int count)
{
    int made = 0;
    for (int n = 0; n < count; ++n) {
        const QByteArray name = QFile::encodeName(directory + QStringLiteral("/dedederud-%1-x").arg(n));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            ++made;
        }
    }
    report(QStringLiteral("named %1").arg(made));
}

void list(const QString &directory)
{
    const QStringList names = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        report(QStringLiteral("in %1 %2").arg(directory, name));
}

void freeSpace(qint64 bytes, const QString &path = fillerPath())
{
    QFile filler(path);
    filler.resize(qMax<qint64>(0, filler.size() - bytes));
    report(QStringLiteral("freed %1").arg(bytes));
}

// The store's lock, or an flock() on the settings directory itself, held
// until stdin ends.
void holdLock(const QString &what, const QString &mode)
{
    QDir().mkpath(settingsDirectory());
    const bool onDirectory = what == QLatin1String("directory");
    const QString path = onDirectory ? settingsDirectory() : settingsDirectory() + QStringLiteral("/.dedederud.lock");
    const int fd = onDirectory ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                               : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, mode == QLatin1String("shared") ? LOCK_SH : LOCK_EX) != 0)
        return report(QStringLiteral("lock-failed ") + errnoText(errno));
    report(QStringLiteral("locked"));
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    ::close(fd);
}

void waitForLine()
{
    report(QStringLiteral("waiting"));
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
    }
}

void alignToSecond()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long nanoseconds = 1000000000L - now.tv_nsec + 20000000L;
    QThread::usleep(static_cast<unsigned long>(nanoseconds / 1000));
}

void mark(const QString &text)
{
    using MarkFunction = void (*)(const char *);
    static const auto function = reinterpret_cast<MarkFunction>(::dlsym(RTLD_DEFAULT, "dedederud_record_mark"));
    if (function)
        function(text.toUtf8().constData());
}

void reportDescriptors()
{
    const QStringList open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    report(QStringLiteral("descriptors %1").arg(open.size() - 1)); // less the listing's own
}

// Counts the openings the kernel reports in every directory of the roots,
// of the directories themselves as of the files in them.
void countOpens(const QStringList &step)
{
    const QString base = QString::fromLocal8Bit(qgetenv(TestRoots::environmentName()));
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    for (const QString &directory : {base, persistentRoot(), settingsDirectory(), base + QStringLiteral("/tmp"),
                                     base + QStringLiteral("/tmp/Korvane")})
        ::inotify_add_watch(watcher, QFile::encodeName(directory).constData(), IN_OPEN);
    run(step);
    int opens = 0;
    alignas(struct inotify_event) char buffer[4096];
    for (ssize_t length; (length = ::read(watcher, buffer, sizeof buffer)) > 0;) {
        for (ssize_t offset = 0; offset < length; ++opens)
            offset +=
                ssize_t(sizeof(struct inotify_event) + reinterpret_cast<struct inotify_event *>(buffer + offset)->len);
    }
    ::close(watcher);
    report(QStringLiteral("opens %1").arg(opens));
}

void run(const QStringList &step)
{
    const QString name = step.value(0);
    if (name == QLatin1String("save"))
        return save(step);
    if (name == QLatin1String("saves"))
        return saves(step);
    if (name == QLatin1String("read"))
        return read(step);
    if (name == QLatin1String("check"))
        return report(QStringLiteral("check %1 %2")
                          .arg(step.value(1))
                          .arg(DataSaveControl::checkConfigData(step.value(1)) ? 1 : 0));
    if (name == QLatin1String("dump"))
        return dump(step.value(1));
    if (name == QLatin1String("reset")) {
        underFault([] {
            DataSaveControl::clearSettingData();
            return true;
        });
        return reportStatus();
    }
    if (name == QLatin1String("remove")) {
        if (!remove(step.value(1), step.value(2)))
            return report(QStringLiteral("unknown-removal ") + step.value(1));
        return reportStatus();
    }
    if (name == QLatin1String("put"))
        return put(step);
    if (name == QLatin1String("fresh"))
        return fresh(step);
    if (name == QLatin1String("forked"))
        return forked(step);
    if (name == QLatin1String("fault")) {
        g_fault = {pointsOf(step.value(1)), step.value(2).toInt(), step.value(3).toInt()};
        g_faultArmed = true;
        return;
    }
    if (name == QLatin1String("mount"))
        return mountFileSystem(step.value(1), step.value(2));
    if (name == QLatin1String("mount-ext4"))
        return mountExt4(step.value(1));
    if (name == QLatin1String("mount-vfat"))
        return mountVfat(step.value(1));
    if (name == QLatin1String("map-write"))
        return mapWrite(step);
    if (name == QLatin1String("link-write"))
        return linkWrite(step);
    if (name == QLatin1String("copy-over"))
        return copyOver(step);
    if (name == QLatin1String("remount-ro"))
        return remountReadOnly();
    if (name == QLatin1String("fill"))
        return fill();
    if (name == QLatin1String("fill-inodes"))
        return fillInodes(step.value(1).toInt());
    if (name == QLatin1String("mount-at"))
        return mountFileSystem(step.value(2), step.value(3), step.value(1));
    if (name == QLatin1String("fill-at"))
        return fill(step.value(1) + QStringLiteral("/filler"));
    if (name == QLatin1String("free-at")) {
        const QString filler = step.value(1) + QStringLiteral("/filler");
        return step.value(2) == QLatin1String("all") ? report(QStringLiteral("removed %1").arg(QFile::remove(filler)))
                                                     : freeSpace(step.value(2).toLongLong(), filler);
    }
    if (name == QLatin1String("temp-dir"))
        return useTemporaryDirectory(step.value(1));
    if (name == QLatin1String("leftover"))
        return makeLeftover(step.value(1));
    if (name == QLatin1String("list"))
        return list(step.value(1));
    if (name == QLatin1String("free"))
        return freeSpace(step.value(1).toLongLong());
    if (name == QLatin1String("hold-dirlock"))
        return holdLock(QStringLiteral("lockfile"), QStringLiteral("exclusive"));
    if (name == QLatin1String("pid"))
        return report(QStringLiteral("pid %1").arg(::getpid()));
    if (name == QLatin1String("names-at"))
        return makeNames(step.value(1), step.value(2).toInt());
    if (name == QLatin1String("hold-lock"))
        return holdLock(step.value(1), step.value(2));
    if (name == QLatin1String("wait"))
        return waitForLine();
    if (name == QLatin1String("align-second"))
        return alignToSecond();
    if (name == QLatin1String("peer-start"))
        return startPeer(step.value(1));
    if (name == QLatin1String("peer"))
        return runInPeer(step.mid(1));
    if (name == QLatin1String("peer-stop"))
        return stopPeer();
    if (name == QLatin1String("mark"))
        return mark(step.mid(1).join(QLatin1Char(' ')));
    if (name == QLatin1String("sleep"))
        return QThread::msleep(step.value(1).toULong());
    if (name == QLatin1String("descriptors"))
        return reportDescriptors();
    if (name == QLatin1String("opens"))
        return countOpens(step.mid(1));
    report(QStringLiteral("unknown-step ") + name);
}

QStringList stepOf(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void runInteractively()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return;
    for (;;) {
        const QByteArray line = input.readLine();
        if (line.isEmpty())
            return;
        run(stepOf(QString::fromUtf8(line).trimmed()));
        report(QStringLiteral("ok"));
    }
}
} // namespace

int main(int argc, char **argv)
{
    // Qt's own event dispatcher wakes itself once until events are
    // processed (see armFault()); the GLib one writes at every post.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
#if DEDEDERUD_HAVE_FIU
    fiu_init(0);
#endif
    DataSaveControl::initQSettingPath();
    const QStringList steps = app.arguments().mid(1);
    if (steps == QStringList(QStringLiteral("-"))) {
        runInteractively();
    } else {
        for (const QString &step : steps)
            run(stepOf(step));
    }
    stopPeer();
    return 0;
}
