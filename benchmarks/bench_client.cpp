// A client's measurement, reproduced: one process that stores its general
// settings and then reads and writes them the way an application does,
// each library call beside the same work done with one QSettings object
// per call, interleaved, on the file systems the unit may use.
//
//   bench_client [--file-system default|tmpfs|ext4|all] [--files N,...]
//                [--json FILE] [--sleep] [--blocks] [--writes]
//
// Each scenario (file system, files in the settings directory) runs in a
// child process of its own, so that no scenario inherits Qt's or the
// library's per-process state from another. Its sequence:
//   1. the other domain files, then 200 re-stamped general-setting writes
//      (165 general settings);
//   2. three rounds of reads right after a change: a re-stamped write,
//      then 4000 readSettingData and 4000 per-call QSettings reads;
//   3. three rounds of reads right after a save of another process;
//   4. the directory left alone: its modification time is dated 4 s back
//      (--sleep: 4 s are waited instead), then three rounds of reads;
//   5. three rounds of 200 re-stamped saveSettingData against 200 per-call
//      QSettings writes.
// Library and reference reads alternate call by call, each call timed
// alone, so that a burst of load elsewhere on the machine falls on both
// (--blocks: a block of 4000 of each, their order alternating from round
// to round). Writes come in blocks of 200, their order alternating.
// Last, the steps of a write that reach the disk are timed alone.
//
// --writes runs the writes alone instead, as the write scenarios: 165 and
// 2000 general settings with 11 files in the directory, 165 with 10000,
// each in 7 rounds of a block of re-stamped saveSettingData and a block of
// per-call QSettings writes (the organisation/application constructor,
// setValue, sync), their order alternating. On a block device (ext4 on the
// loop device) it also counts the bytes that reach the device per save,
// from the device's statistics, each save followed by a syncfs(): the library's re-stamped
// save, a QSettings write with its flushes, and one without them (its
// fsync and fdatasync made no-ops for the block).
//
// tmpfs and ext4 on a loop device are mounted in a mount namespace of the
// benchmark's own (root only); where that cannot be done the file system
// is skipped with a message.

#include "testroots.h"
#include "testsupport.h"

#include "benchutil.h"

#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Set while the QSettings writes that are counted without flushes run.
static bool g_skipFlushes = false;

template <typename Function>
static Function realFunction(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

extern "C" int fsync(int fd)
{
    static const auto real = realFunction<int (*)(int)>("fsync");
    return g_skipFlushes ? 0 : real(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = realFunction<int (*)(int)>("fdatasync");
    return g_skipFlushes ? 0 : real(fd);
}

namespace
{
using namespace BenchUtil;

const QString group = QStringLiteral("SetupMenu");
const QString languageKey = QStringLiteral("system.language");
constexpr int initialWrites = 200;
constexpr int rounds = 3;

QString settingKey(int index)
{
    return index == 0 ? languageKey : QStringLiteral("setting.key%1").arg(index);
}

// --- One scenario, in a child process ----------------------------------------------

class Scenario
{
public:
    Scenario(int files, bool sleepToSettle, bool perCall)
        : m_files(files)
        , m_reads(files > 100 ? 1000 : 4000)
        , m_sleep(sleepToSettle)
        , m_perCall(perCall)
    {
    }

    QJsonArray run();

private:
    QString dir() const { return m_roots.settingsDir(); }
    void prepare();
    void changeFromAnotherProcess();
    void settle();
    double directoryAgeSeconds() const;
    QString currentBaseName() const;

    double libraryReads();
    double qsettingsReads();
    void interleavedReads(double &library, double &reference);
    double libraryWrites();
    double qsettingsWrites();
    void readRounds(const QString &state, const std::function<void()> &before);
    void writeRounds();
    void measureParts();
    void recordPart(const QString &part, const std::function<void(int)> &step);
    void record(const QString &state, int round, double library, double reference, const QString &note = {});

    TestRoots m_roots;
    const int m_files;
    const int m_reads;
    const bool m_sleep;
    const bool m_perCall; // library and QSettings reads alternate call by call
    int m_counter = 0;
    QJsonArray m_results;
};

void Scenario::prepare()
{
    m_roots.makeDirectories();
    const QByteArray filler("[Resume]\nsource=1\nposition=42\n");
    int others = m_files - 1;
    for (const char *name : BenchUtil::otherDomainFiles) {
        if (others-- <= 0)
            break;
        writeFile(dir() + QLatin1Char('/') + QLatin1String(name), filler);
    }
    for (int i = 0; others-- > 0; ++i)
        writeFile(dir() + QStringLiteral("/Record%1.ini").arg(i, 4, 10, QLatin1Char('0')), filler);
    DataSaveControl::saveSettingData(languageKey, QStringLiteral("de"), group, true);
    for (int i = 1; i < initialWrites; ++i)
        DataSaveControl::saveSettingData(settingKey(i % generalSettings), QStringLiteral("value %1").arg(i), group,
                                         true);
    if (QDir(dir()).entryList(QDir::Files).size() != m_files)
        qFatal("settings directory has the wrong shape");
}

QString Scenario::currentBaseName() const
{
    const QStringList names = QDir(dir()).entryList({setupMenu + QLatin1String("*.ini")}, QDir::Files);
    return names.isEmpty() ? setupMenu : names.first().section(QLatin1Char('.'), 0, 0);
}

double Scenario::directoryAgeSeconds() const
{
    struct stat state;
    struct timespec now;
    if (::stat(QFile::encodeName(dir()).constData(), &state) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0)
        return -1;
    return double(now.tv_sec - state.st_mtim.tv_sec) + double(now.tv_nsec - state.st_mtim.tv_nsec) / 1e9;
}

// A re-stamped save of another process, the unit's usual change.
void Scenario::changeFromAnotherProcess()
{
    QProcess writer;
    startInRoots(writer, m_roots, suiteProgram(QStringLiteral("bench_watchwriter")), {});
    writer.write(QStringLiteral("other.key %1 1\n").arg(++m_counter).toUtf8());
    writer.closeWriteChannel();
    if (!writer.waitForFinished(10000) || writer.exitCode() != 0)
        qFatal("the writer process failed");
}

// As if the directory had been left alone: the library's search and Qt's
// cache look at the directory's and the file's times only, never at the
// clock between two calls, so dating the directory's last change back is
// the same to them as waiting.
void Scenario::settle()
{
    if (m_sleep) {
        QThread::sleep(4);
        return;
    }
    struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 4, 0}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(dir()).constData(), times, 0) != 0)
        qFatal("cannot date the settings directory back");
}

double Scenario::libraryReads()
{
    const QVariant fallback(QStringLiteral("en"));
    const qint64 start = nowNs();
    for (int i = 0; i < m_reads; ++i) {
        const QVariant value = DataSaveControl::readSettingData(languageKey, fallback, group);
        if (Q_UNLIKELY(value.userType() != QMetaType::QString))
            qFatal("wrong value read");
    }
    return double(nowNs() - start) / m_reads;
}

double Scenario::qsettingsReads()
{
    const QString baseName = currentBaseName();
    const QVariant fallback(QStringLiteral("en"));
    const qint64 start = nowNs();
    for (int i = 0; i < m_reads; ++i) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, baseName);
        settings.beginGroup(group);
        const QVariant value = settings.value(languageKey, fallback);
        settings.endGroup();
        if (Q_UNLIKELY(value.userType() != QMetaType::QString))
            qFatal("wrong value read");
    }
    return double(nowNs() - start) / m_reads;
}

void Scenario::interleavedReads(double &library, double &reference)
{
    const QString baseName = currentBaseName();
    const QVariant fallback(QStringLiteral("en"));
    qint64 libraryNs = 0;
    qint64 referenceNs = 0;
    for (int i = 0; i < m_reads; ++i) {
        const qint64 start = nowNs();
        const QVariant value = DataSaveControl::readSettingData(languageKey, fallback, group);
        const qint64 middle = nowNs();
        {
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, baseName);
            settings.beginGroup(group);
            const QVariant other = settings.value(languageKey, fallback);
            settings.endGroup();
            if (Q_UNLIKELY(other != value))
                qFatal("different values read");
        }
        const qint64 end = nowNs();
        libraryNs += middle - start;
        referenceNs += end - middle;
    }
    library = double(libraryNs) / m_reads;
    reference = double(referenceNs) / m_reads;
}

double Scenario::libraryWrites()
{
    const qint64 start = nowNs();
    for (int i = 0; i < initialWrites; ++i)
        DataSaveControl::saveSettingData(settingKey(7), ++m_counter, group, true);
    const double perWrite = double(nowNs() - start) / initialWrites;
    if (!DataSaveControl::checkConfigData(setupMenu))
        qFatal("stamp does not match");
    return perWrite;
}

double Scenario::qsettingsWrites()
{
    const QString baseName = currentBaseName();
    const qint64 start = nowNs();
    for (int i = 0; i < initialWrites; ++i) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, baseName);
        settings.beginGroup(group);
        settings.setValue(settingKey(7), ++m_counter);
        settings.endGroup();
    }
    return double(nowNs() - start) / initialWrites;
}

void Scenario::record(const QString &state, int round, double library, double reference, const QString &note)
{
    QJsonObject result{{QStringLiteral("state"), state},
                       {QStringLiteral("round"), round},
                       {QStringLiteral("library_ns"), library},
                       {QStringLiteral("reference_ns"), reference},
                       {QStringLiteral("files"), m_files}};
    if (!note.isEmpty())
        result.insert(QStringLiteral("note"), note);
    m_results.append(result);
}

void Scenario::readRounds(const QString &state, const std::function<void()> &before)
{
    for (int round = 0; round < rounds; ++round) {
        before();
        double library;
        double reference;
        if (m_perCall) {
            interleavedReads(library, reference);
        } else if (round % 2 == 0) {
            library = libraryReads();
            reference = qsettingsReads();
        } else {
            reference = qsettingsReads();
            library = libraryReads();
        }
        const double age = directoryAgeSeconds();
        const bool fresh = state != QLatin1String("settled");
        // A read "right after a change" must have stayed within the time in
        // which the library still treats the directory as changing.
        record(state, round, library, reference,
               fresh && age >= 3 ? QStringLiteral("directory %1 s old at the end").arg(age, 0, 'f', 1) : QString());
    }
}

void Scenario::writeRounds()
{
    for (int round = 0; round < rounds; ++round) {
        double library;
        double reference;
        if (round % 2 == 0) {
            library = libraryWrites();
            reference = qsettingsWrites();
        } else {
            reference = qsettingsWrites();
            library = libraryWrites();
        }
        record(QStringLiteral("write"), round, library, reference);
    }
}

void Scenario::recordPart(const QString &part, const std::function<void(int)> &step)
{
    constexpr int steps = 100;
    const qint64 start = nowNs();
    for (int i = 0; i < steps; ++i)
        step(i);
    m_results.append(QJsonObject{{QStringLiteral("part"), part},
                                 {QStringLiteral("ns"), double(nowNs() - start) / steps},
                                 {QStringLiteral("files"), m_files}});
}

// The steps of a write that reach the disk, alone, in the settings
// directory: what a journal commit costs on this file system.
void Scenario::measureParts()
{
    const QByteArray content = readWholeFile(dir() + QLatin1Char('/') + currentBaseName() + QLatin1String(".ini"));
    const QByteArray directory = QFile::encodeName(dir());
    const int dirFd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto newFlushedFile = [&](const QByteArray &path, const QByteArray &bytes) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(fd) != 0)
            qFatal("cannot write %s", path.constData());
        ::close(fd);
    };
    const QByteArray a = directory + "/.part-a.ini";
    const QByteArray b = directory + "/.part-b.ini";
    // QSaveFile's flush of a new file, and QLockFile's of its lock file.
    recordPart(QStringLiteral("new file written and fdatasync"), [&](int) {
        newFlushedFile(a, content);
        ::unlink(a.constData());
    });
    recordPart(QStringLiteral("lock file created, fdatasync, removed"), [&](int) {
        newFlushedFile(a, "12345\nbench_client\nhost\n");
        ::unlink(a.constData());
    });
    newFlushedFile(a, content);
    recordPart(QStringLiteral("rename and fsync of the directory"), [&](int i) {
        ::rename(i % 2 ? b.constData() : a.constData(), i % 2 ? a.constData() : b.constData());
        ::fsync(dirFd);
    });
    recordPart(QStringLiteral("fdatasync of an unchanged file"), [&](int) {
        const int fd = ::open(a.constData(), O_RDONLY | O_CLOEXEC);
        ::fdatasync(fd);
        ::close(fd);
    });
    ::unlink(a.constData());
    ::unlink(b.constData());
    ::close(dirFd);
}

QJsonArray Scenario::run()
{
    prepare();
    readRounds(QStringLiteral("after-own-write"),
               [&] { DataSaveControl::saveSettingData(settingKey(3), ++m_counter, group, true); });
    readRounds(QStringLiteral("after-other-process-write"), [&] { changeFromAnotherProcess(); });
    settle();
    readRounds(QStringLiteral("settled"), [] {});
    writeRounds();
    measureParts();
    return m_results;
}

// --- Writes alone, in a child process ------------------------------------------------

class WriteScenario
{
public:
    WriteScenario(int keys, int files)
        : m_keys(keys)
        , m_files(files)
        , m_writes(keys > 1000 || files > 1000 ? 50 : 200)
    {
    }

    QJsonArray run();

private:
    QString dir() const { return m_roots.settingsDir(); }
    QString currentBaseName() const;
    void prepare();
    double libraryWrites(int count);
    double qsettingsWrites(int count);
    double bytesPerSave(const std::function<void(int)> &writes);
    void record(const QString &state, int round, double library, double reference);

    TestRoots m_roots;
    const int m_keys;
    const int m_files;
    const int m_writes;
    int m_counter = 0;
    QJsonArray m_results;
};

QString WriteScenario::currentBaseName() const
{
    const QStringList names = QDir(dir()).entryList({setupMenu + QLatin1String("*.ini")}, QDir::Files);
    return names.isEmpty() ? setupMenu : names.first().section(QLatin1Char('.'), 0, 0);
}

void WriteScenario::prepare()
{
    m_roots.makeDirectories();
    const QByteArray filler("[Resume]\nsource=1\nposition=42\n");
    for (int i = 1; i < m_files; ++i) {
        const QString name = i <= int(std::size(otherDomainFiles))
                               ? QLatin1String(otherDomainFiles[i - 1])
                               : QStringLiteral("Record%1.ini").arg(i, 5, 10, QLatin1Char('0'));
        writeFile(dir() + QLatin1Char('/') + name, filler);
    }
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, setupMenu);
        settings.beginGroup(group);
        for (int i = 0; i < m_keys; ++i)
            settings.setValue(settingKey(i), QStringLiteral("value %1").arg(i));
        settings.endGroup();
    }
    DataSaveControl::saveSettingData(languageKey, QStringLiteral("de"), group, true);
    if (QDir(dir()).entryList(QDir::Files).size() != m_files)
        qFatal("settings directory has the wrong shape");
}

double WriteScenario::libraryWrites(int count)
{
    const qint64 start = nowNs();
    for (int i = 0; i < count; ++i)
        DataSaveControl::saveSettingData(settingKey(7), ++m_counter, group, true);
    const double perWrite = double(nowNs() - start) / count;
    // A block's check after it; single saves, whose bytes are counted, are
    // left without its read.
    if (DataSaveControl::lastWriteStatus() != DataSaveControl::WriteOk
        || (count > 1 && !DataSaveControl::checkConfigData(setupMenu)))
        qFatal("the library's write failed");
    return perWrite;
}

double WriteScenario::qsettingsWrites(int count)
{
    const QString baseName = currentBaseName();
    const qint64 start = nowNs();
    for (int i = 0; i < count; ++i) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, baseName);
        settings.beginGroup(group);
        settings.setValue(settingKey(7), ++m_counter);
        settings.endGroup();
        settings.sync();
    }
    return double(nowNs() - start) / count;
}

// Sectors written to the block device of the settings directory, from its
// statistics; -1 where it has none (tmpfs).
qint64 sectorsWritten(const QString &path)
{
    struct stat state;
    if (::stat(QFile::encodeName(path).constData(), &state) != 0)
        return -1;
    QFile stat(QStringLiteral("/sys/dev/block/%1:%2/stat").arg(major(state.st_dev)).arg(minor(state.st_dev)));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    return fields.size() > 6 ? fields.at(6).toLongLong() : -1;
}

void syncFileSystem(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::syncfs(fd);
    ::close(fd);
}

// Each save followed by a syncfs(), as saves that lie further apart than
// the file system's commit interval reach the device one by one.
double WriteScenario::bytesPerSave(const std::function<void(int)> &writes)
{
    constexpr int saves = 50;
    syncFileSystem(dir());
    const qint64 before = sectorsWritten(dir());
    for (int i = 0; i < saves; ++i) {
        writes(1);
        syncFileSystem(dir());
    }
    const qint64 after = sectorsWritten(dir());
    return before < 0 || after < 0 ? -1 : double(after - before) * 512 / saves;
}

void WriteScenario::record(const QString &state, int round, double library, double reference)
{
    m_results.append(QJsonObject{{QStringLiteral("state"), state},
                                 {QStringLiteral("round"), round},
                                 {QStringLiteral("library_ns"), library},
                                 {QStringLiteral("reference_ns"), reference},
                                 {QStringLiteral("files"), m_files},
                                 {QStringLiteral("keys"), m_keys}});
}

QJsonArray WriteScenario::run()
{
    prepare();
    constexpr int writeRounds = 7;
    const QString state = QStringLiteral("write %1 keys").arg(m_keys);
    for (int round = 0; round < writeRounds; ++round) {
        double library;
        double reference;
        if (round % 2 == 0) {
            library = libraryWrites(m_writes);
            reference = qsettingsWrites(m_writes);
        } else {
            reference = qsettingsWrites(m_writes);
            library = libraryWrites(m_writes);
        }
        record(state, round, library, reference);
    }
    const double library = bytesPerSave([&](int count) { libraryWrites(count); });
    if (library >= 0) {
        const double flushed = bytesPerSave([&](int count) { qsettingsWrites(count); });
        g_skipFlushes = true;
        const double unflushed = bytesPerSave([&](int count) { qsettingsWrites(count); });
        g_skipFlushes = false;
        m_results.append(QJsonObject{{QStringLiteral("bytes_per_save"), library},
                                     {QStringLiteral("qsettings_bytes"), flushed},
                                     {QStringLiteral("qsettings_unflushed_bytes"), unflushed},
                                     {QStringLiteral("files"), m_files},
                                     {QStringLiteral("keys"), m_keys}});
    }
    return m_results;
}

// --- The parent: file systems and scenarios -------------------------------------------

// A mount point of a private mount namespace, removed with it.
class Mount
{
public:
    Mount(const QString &fileSystem, QString &why);
    ~Mount();
    bool isValid() const { return m_mounted; }
    QString path() const { return m_point.path(); }

private:
    QTemporaryDir m_point;
    bool m_mounted = false;
};

bool enterPrivateMountNamespace(QString &why)
{
    static int entered = -1;
    if (entered < 0) {
        entered = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
               && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
    if (!entered)
        why = QStringLiteral("no private mount namespace (needs root and unshare(CLONE_NEWNS))");
    return entered;
}

Mount::Mount(const QString &fileSystem, QString &why)
    : m_point(QStringLiteral("/tmp/dedederud-bench-XXXXXX"))
{
    if (!m_point.isValid() || !enterPrivateMountNamespace(why))
        return;
    const QByteArray point = QFile::encodeName(m_point.path());
    if (fileSystem == QLatin1String("tmpfs")) {
        m_mounted = ::mount("tmpfs", point.constData(), "tmpfs", 0, "size=512m") == 0;
        if (!m_mounted)
            why = QStringLiteral("mounting tmpfs failed");
        return;
    }
    // ext4 on a loop device: an image beside the mount point, formatted and
    // mounted by the system's tools (which set the loop device up and let
    // it go when the namespace ends). The image is unlinked at once.
    const QString image = m_point.path() + QLatin1String(".img");
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(512LL << 20)) {
        why = QStringLiteral("cannot create the image file");
        return;
    }
    file.close();
    const bool formatted =
        QProcess::execute(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image}) == 0;
    m_mounted = formatted
             && QProcess::execute(QStringLiteral("mount"),
                                  {QStringLiteral("-o"), QStringLiteral("loop"), image, m_point.path()})
                    == 0;
    QFile::remove(image);
    if (!m_mounted)
        why = formatted ? QStringLiteral("mount -o loop failed") : QStringLiteral("mkfs.ext4 failed or missing");
}

Mount::~Mount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_point.path()).constData(), MNT_DETACH);
}

void printSummary(const QString &fileSystem, const QJsonArray &results)
{
    QMap<QPair<int, QString>, std::vector<double>> ratios;
    for (const QJsonValue &value : results) {
        const QJsonObject r = value.toObject();
        if (r.contains(QStringLiteral("bytes_per_save"))) {
            std::
                printf("%-8s %5d files  %5d keys  bytes per save: library %.0f, QSettings %.0f, without flushes %.0f\n",
                       qPrintable(fileSystem), r[QStringLiteral("files")].toInt(), r[QStringLiteral("keys")].toInt(),
                       r[QStringLiteral("bytes_per_save")].toDouble(), r[QStringLiteral("qsettings_bytes")].toDouble(),
                       r[QStringLiteral("qsettings_unflushed_bytes")].toDouble());
            continue;
        }
        if (r.contains(QStringLiteral("part"))) {
            std::printf("%-8s %5d files  %-40s %.0f us\n", qPrintable(fileSystem), r[QStringLiteral("files")].toInt(),
                        qPrintable(r[QStringLiteral("part")].toString()), r[QStringLiteral("ns")].toDouble() / 1000);
            continue;
        }
        ratios[{r[QStringLiteral("files")].toInt(), r[QStringLiteral("state")].toString()}].push_back(
            r[QStringLiteral("library_ns")].toDouble() / r[QStringLiteral("reference_ns")].toDouble());
    }
    for (auto it = ratios.cbegin(); it != ratios.cend(); ++it) {
        const auto [low, high] = std::minmax_element(it->begin(), it->end());
        std::printf("%-8s %5d files  %-26s ratio %.2f (%.2f-%.2f)\n", qPrintable(fileSystem), it.key().first,
                    qPrintable(it.key().second), median(*it), *low, *high);
    }
    std::fflush(stdout);
}

// Each scenario's arguments for a child process of this program.
int runScenarios(const QString &fileSystem, const QString &tempDir, const QList<QStringList> &scenarios, bool sleep,
                 bool perCall, QJsonArray &out)
{
    for (const QStringList &arguments : scenarios) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), tempDir);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "scenario %s/%s failed\n", qPrintable(fileSystem), qPrintable(arguments.join(' ')));
            return 1;
        }
        const QJsonArray results = QJsonDocument::fromJson(child.readAllStandardOutput()).array();
        QJsonArray labelled;
        for (const QJsonValue &value : results) {
            QJsonObject r = value.toObject();
            r.insert(QStringLiteral("file_system"), fileSystem);
            r.insert(QStringLiteral("settled_by"), sleep ? QStringLiteral("sleep") : QStringLiteral("utimensat"));
            r.insert(QStringLiteral("interleaving"),
                     perCall ? QStringLiteral("per call") : QStringLiteral("per block"));
            labelled.append(r);
            out.append(r);
        }
        printSummary(fileSystem, labelled);
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool sleep = arguments.removeAll(QStringLiteral("--sleep")) > 0;
    const bool perCall = arguments.removeAll(QStringLiteral("--blocks")) == 0;
    const auto option = [&](const QString &name, const QString &fallback) {
        const int at = arguments.indexOf(name);
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
    };
    if (arguments.value(0) == QLatin1String("--scenario")) {
        Scenario scenario(arguments.value(1).toInt(), sleep, !arguments.contains(QStringLiteral("--blocks")));
        const QJsonArray results = scenario.run();
        std::fputs(QJsonDocument(results).toJson(QJsonDocument::Compact).constData(), stdout);
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--write-scenario")) {
        WriteScenario scenario(arguments.value(1).toInt(), arguments.value(2).toInt());
        const QJsonArray results = scenario.run();
        std::fputs(QJsonDocument(results).toJson(QJsonDocument::Compact).constData(), stdout);
        return 0;
    }
    const bool writes = arguments.removeAll(QStringLiteral("--writes")) > 0;

    const QString which = option(QStringLiteral("--file-system"), QStringLiteral("all"));
    QList<QStringList> scenarios;
    if (writes) {
        for (const auto &[keys, files] : {std::pair(165, 11), std::pair(2000, 11), std::pair(165, 10000)})
            scenarios.append({QStringLiteral("--write-scenario"), QString::number(keys), QString::number(files)});
    }
    for (const QString &count : option(QStringLiteral("--files"), QStringLiteral("11,1000")).split(QLatin1Char(','))) {
        if (writes)
            break;
        QStringList arguments{QStringLiteral("--scenario"), count};
        if (sleep)
            arguments << QStringLiteral("--sleep");
        if (!perCall)
            arguments << QStringLiteral("--blocks");
        scenarios.append(arguments);
    }
    QJsonArray results;
    QJsonArray skipped;
    const QStringList fileSystems = which == QLatin1String("all")
                                      ? QStringList{QStringLiteral("ext4"), QStringLiteral("tmpfs")}
                                      : QStringList{which};
    for (const QString &fileSystem : fileSystems) {
        if (fileSystem == QLatin1String("default")) {
            const QString temp = QDir::tempPath();
            if (runScenarios(fileSystemOf(temp), temp, scenarios, sleep, perCall, results) != 0)
                return 1;
            continue;
        }
        QString why;
        const Mount mount(fileSystem, why);
        if (!mount.isValid()) {
            std::printf("%s: skipped, %s\n", qPrintable(fileSystem), qPrintable(why));
            skipped.append(QJsonObject{{QStringLiteral("file_system"), fileSystem}, {QStringLiteral("reason"), why}});
            continue;
        }
        if (runScenarios(fileSystem, mount.path(), scenarios, sleep, perCall, results) != 0)
            return 1;
    }
    const QString json = option(QStringLiteral("--json"), QString());
    if (!json.isEmpty()) {
        QFile file(json);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(json));
        file.write(QJsonDocument(QJsonObject{{writes ? QStringLiteral("writes") : QStringLiteral("client"), results},
                                             {QStringLiteral("skipped"), skipped}})
                       .toJson());
    }
    return 0;
}
