// Reads as applications make them, beside per-call QSettings reads, in
// alternating blocks of calls:
//
//   bench_reads blocks FILES   settled reads and reads right after another
//                              process's re-stamped save, FILES files in the
//                              settings directory (165 general settings);
//                              then single reads right after such a save,
//                              timed one by one
//   bench_reads single FILES [ROUNDS]
//                              those single reads alone (300 rounds), as
//                              callgrind profiles a first read
//   bench_reads start          a new process that follows the README's quick
//                              start and reads 165 keys, against one that
//                              makes 165 reads with the organisation/
//                              application constructor: wall time and
//                              instructions (callgrind, where installed)
//   bench_reads mix            16 processes, 90 % reads and 10 % re-stamped
//                              writes, every acknowledged write's sequence
//                              number checked by every later read; the
//                              library, then per-call QSettings
//
// Each prints Markdown table rows. The file system is that of TMPDIR
// (scripts/bench.sh mounts tmpfs and ext4 on a loop device for it).
//
// Why blocks: Qt keeps few parsed files per process. Library and QSettings
// calls interleaved one by one evict each other's parsed copy, so both
// sides parse the file again at every call and the ratio approaches 1
// whatever either costs. An application reads its keys in a row; a block
// of 25 calls of one side keeps that side's copy, as it does there.
#include "testroots.h"
#include "testsupport.h"

#include "benchutil.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include <malloc.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace BenchUtil;

const QString group = QStringLiteral("setup");
// One ratio comes out of each round, so the printed median and range rest on seven values per
// table row.
constexpr int blockCalls = 25;
constexpr int rounds = 7;

// The index wraps at the number of general settings, so a caller may count on without limit: with
// 165 settings, index 165 reads key 0 again.
QString settingKey(int index)
{
    return QStringLiteral("setting.key%1").arg(index % generalSettings);
}

// The list is taken by value because it is sorted here. The share is turned into an index by
// truncation: 200 values and a share of 0.5 give index 100. A share of 1.0 would give index 200,
// one past the end, so the index is capped at 199, the largest value. An empty list gives 0.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

// The settings directory of the unit: `files` files, the general settings
// holding 165 keys, stamped.
void prepare(const TestRoots &roots, int files)
{
    roots.makeDirectories();
    const QString dir = roots.settingsDir();
    const QByteArray filler("[Resume]\nsource=1\nposition=42\n");
    // The general settings file counts as one of the files, so one fewer is created here.
    int others = files - 1;
    // Both loops count down the same variable. If the fixed names run out first, the second loop
    // writes the rest as numbered records. If the count runs out first, the break leaves it
    // negative and the second loop writes nothing: with one file in all, no filler is written.
    for (const char *name : BenchUtil::otherDomainFiles) {
        if (others-- <= 0)
            break;
        writeFile(dir + QLatin1Char('/') + QLatin1String(name), filler);
    }
    for (int i = 0; others-- > 0; ++i)
        writeFile(dir + QStringLiteral("/Record%1.ini").arg(i, 5, 10, QLatin1Char('0')), filler);
    {
        // Written under another name, so that this process holds no parsed copy.
        QSettings settings(dir + QLatin1String("/.scratch.ini"), QSettings::IniFormat);
        settings.beginGroup(group);
        for (int i = 0; i < generalSettings; ++i)
            settings.setValue(settingKey(i), QStringLiteral("value %1").arg(i));
    }
    // The closing brace above destroyed the QSettings object, which writes its pending changes to
    // disk. The rename has to come after that, or there would be no complete file to move.
    QFile::rename(dir + QLatin1String("/.scratch.ini"), dir + QLatin1String("/SETUPMENU.ini"));
    // Key 0 is saved with the value it already has, so the settings keep their values while the
    // library stamps the file.
    DataSaveControl::saveSettingData(settingKey(0), QStringLiteral("value 0"), group, true);
}

// Finds the general settings file by its prefix, since the stamp in its name changes with the
// content. Gives an empty string if no file matches. The listing is unsorted, so the result is
// definite only while a single file carries the prefix.
QString currentFileName(const QString &dir)
{
    const QStringList names = QDir(dir).entryList({setupMenu + QLatin1String("*.ini")}, QDir::Files, QDir::NoSort);
    return names.value(0);
}

// --- blocks ---------------------------------------------------------------------------

enum Side { Library, OnPath, WithConstructor, sides };

class Blocks
{
public:
    explicit Blocks(int files)
        : m_files(files)
    {
    }
    int run();
    int runSingleReads(int count);

private:
    void refreshNames()
    {
        const QString name = currentFileName(m_roots.settingsDir());
        m_path = m_roots.settingsDir() + QLatin1Char('/') + name;
        m_baseName = name.section(QLatin1Char('.'), 0, 0);
    }
    qint64 block(Side side, int calls = blockCalls);
    void saveFromAnotherProcess();
    void measure(const QString &state, int saveCount, int blocksPerSave);
    void measureSingleReads(int count);
    void row(const QString &state, Side side, Side reference, const std::vector<double> &ratios,
             const std::vector<double> &library, const std::vector<double> &other, const QString &target);

    TestRoots m_roots;
    const int m_files;
    QString m_path;
    QString m_baseName;
    // Runs on across blocks and sides, so a block starts at the key after the last one read rather
    // than at key 0 again.
    int m_next = 0;
    // Number of saves made by the writer process so far; it also serves as the value written, so
    // each save changes the content.
    int m_saves = 0;
};

qint64 Blocks::block(Side side, int calls)
{
    const QVariant fallback(QStringLiteral("none"));
    const qint64 start = nowNs();
    for (int i = 0; i < calls; ++i) {
        const QString key = settingKey(m_next++);
        QVariant value;
        if (side == Library) {
            value = DataSaveControl::readSettingData(key, fallback, group);
        } else {
            QSettings settings = side == OnPath
                                   ? QSettings(m_path, QSettings::IniFormat)
                                   : QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, m_baseName);
            settings.beginGroup(group);
            value = settings.value(key, fallback);
        }
        if (Q_UNLIKELY(value.userType() != QMetaType::QString || value == fallback))
            qFatal("wrong value read");
    }
    return nowNs() - start;
}

// Runs a separate program for the save, so that this process has not seen the change and its next
// read has to notice it.
void Blocks::saveFromAnotherProcess()
{
    QProcess writer;
    startInRoots(writer, m_roots, suiteProgram(QStringLiteral("bench_watchwriter")), {});
    writer.write(QStringLiteral("other.key %1 1\n").arg(++m_saves).toUtf8());
    // Ends the writer's standard input, which tells it that no further line follows.
    writer.closeWriteChannel();
    if (!writer.waitForFinished(10000) || writer.exitCode() != 0)
        qFatal("the writer process failed");
    // The save may have given the file a new stamped name. With the old one, both QSettings sides
    // would open a file that is gone, get the fallback and end the run in block().
    refreshNames();
}

// `saveCount` saves of another process per round (none: settled), each
// followed by `blocksPerSave` blocks of every side, their order rotating.
void Blocks::measure(const QString &state, int saveCount, int blocksPerSave)
{
    std::vector<double> perCall[sides];
    std::vector<double> ratios[sides];
    for (int round = 0; round < rounds; ++round) {
        qint64 total[sides] = {};
        int calls = 0;
        for (int save = 0; save < qMax(1, saveCount); ++save) {
            if (saveCount > 0)
                saveFromAnotherProcess();
            for (int b = 0; b < blocksPerSave; ++b) {
                for (int s = 0; s < sides; ++s) {
                    const Side side = Side((s + round + b) % sides);
                    total[side] += block(side);
                }
                calls += blockCalls;
            }
        }
        for (int s = 0; s < sides; ++s)
            perCall[s].push_back(double(total[s]) / calls);
        ratios[OnPath].push_back(double(total[Library]) / total[OnPath]);
        ratios[WithConstructor].push_back(double(total[Library]) / total[WithConstructor]);
    }
    const bool settled = saveCount == 0;
    row(state, Library, OnPath, ratios[OnPath], perCall[Library], perCall[OnPath],
        settled ? QStringLiteral("1.0") : QString());
    QString target;
    if (!settled)
        target = m_files >= 10000 ? QStringLiteral("3")
               : m_files >= 1000  ? QStringLiteral("1.5")
                                  : QStringLiteral("1.0");
    row(state, Library, WithConstructor, ratios[WithConstructor], perCall[Library], perCall[WithConstructor], target);
}

// `count` rounds in which every side, in rotating order, makes one read
// right after a re-stamped save of another process made for it alone (the
// two QSettings sides share Qt's parsed copy of the path): the parse a
// first read makes, which a block spreads over its calls. The ratio is the
// median of five groups of rounds, each the ratio of their median reads.
void Blocks::measureSingleReads(int count)
{
    std::vector<double> reads[sides];
    for (int round = 0; round < count; ++round) {
        for (int s = 0; s < sides; ++s) {
            const Side side = Side((s + round) % sides);
            saveFromAnotherProcess();
            reads[side].push_back(double(block(side, 1)));
        }
    }
    constexpr int groups = 5;
    std::vector<double> ratios[sides];
    for (int g = 0; g < groups; ++g) {
        const auto groupOf = [&](Side side) {
            const auto first = reads[side].begin() + g * count / groups;
            return std::vector<double>(first, reads[side].begin() + (g + 1) * count / groups);
        };
        for (Side reference : {OnPath, WithConstructor})
            ratios[reference].push_back(median(groupOf(Library)) / median(groupOf(reference)));
    }
    const QString state = QStringLiteral("single read right after another process's re-stamped save");
    row(state, Library, OnPath, ratios[OnPath], reads[Library], reads[OnPath], QString());
    const QString target = m_files >= 10000 ? QStringLiteral("1.5")
                         : m_files >= 1000  ? QStringLiteral("1.2")
                                            : QStringLiteral("1.0");
    row(state, Library, WithConstructor, ratios[WithConstructor], reads[Library], reads[WithConstructor], target);
}

void Blocks::row(const QString &state, Side, Side reference, const std::vector<double> &ratios,
                 const std::vector<double> &library, const std::vector<double> &other, const QString &target)
{
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    // The median of the per-round ratios, which need not equal the quotient of the two median
    // times printed beside it.
    const double ratio = median(ratios);
    const QString verdict = target.isEmpty() ? QStringLiteral("-")
                                             : QStringLiteral("%1 %2").arg(target, ratio <= target.toDouble()
                                                                                       ? QStringLiteral("held")
                                                                                       : QStringLiteral("MISSED"));
    std::printf("| %s | %d | %s | %s | %.2f us | %.2f us | %.2f (%.2f-%.2f) | %s |\n",
                qPrintable(fileSystemOf(m_roots.base())), m_files, qPrintable(state),
                reference == OnPath ? "on the file's path" : "organisation/application", median(library) / 1000,
                median(other) / 1000, ratio, *low, *high, qPrintable(verdict));
    // Brings the row out at once even into a pipe, so that a later qFatal() does not lose it.
    std::fflush(stdout);
}

int Blocks::run()
{
    prepare(m_roots, m_files);
    refreshNames();
    // The heap the read state of one domain holds: its first read.
    const size_t before = mallinfo2().uordblks;
    DataSaveControl::readSettingData(settingKey(1), QVariant(), group);
    const size_t after = mallinfo2().uordblks;
    std::fprintf(stderr, "heap held after the first read of the general settings: %zu bytes (file %lld bytes)\n",
                 after - before, qint64(QFileInfo(m_path).size()));
    // Past the file system's tick (and the library's settled time of a
    // directory that keeps whole seconds).
    QThread::msleep(100);
    measure(QStringLiteral("settled"), 0, 40);
    measure(QStringLiteral("right after another process's re-stamped save"), 4, 1);
    measureSingleReads(300);
    return 0;
}

int Blocks::runSingleReads(int count)
{
    prepare(m_roots, m_files);
    refreshNames();
    measureSingleReads(count);
    return 0;
}

// --- start ----------------------------------------------------------------------------

// The README's quick start, then 165 reads with their defaults.
int startWithLibrary()
{
    DataSaveControl::initQSettingPath();
    DataDefault::initDataDefault();
    int found = 0;
    for (int i = 0; i < generalSettings; ++i)
        found +=
            DataSaveControl::readSettingData(settingKey(i), DataDefault::getDefault(settingKey(i)), group).isValid();
    return found == generalSettings ? 0 : 1;
}

// 165 reads with the organisation/application constructor, its
// application name found by the prefix once.
int startWithQSettings()
{
    DataSaveControl::initQSettingPath();
    const QString baseName =
        currentFileName(QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, setupMenu)
                            .fileName()
                            .section(QLatin1Char('/'), 0, -2))
            .section(QLatin1Char('.'), 0, 0);
    int found = 0;
    for (int i = 0; i < generalSettings; ++i) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, baseName);
        settings.beginGroup(group);
        found += settings.value(settingKey(i)).isValid();
    }
    return found == generalSettings ? 0 : 1;
}

// Runs this same program again under callgrind in the given mode. Returns -1 if valgrind cannot be
// started, runs longer than two minutes or ends with an error, or if its output holds no count;
// start() then leaves the row out.
qint64 instructionsOf(const TestRoots &roots, const QString &mode)
{
    const QString out = roots.base() + QStringLiteral("/callgrind.") + mode;
    QProcess valgrind;
    startInRoots(valgrind, roots, QStringLiteral("valgrind"),
                 {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out,
                  QCoreApplication::applicationFilePath(), mode});
    if (!valgrind.waitForFinished(120000) || valgrind.exitCode() != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The count is the second word of the line: "totals: 12345" gives 12345. The first line of
    // either kind decides.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.split(' ').value(1).toLongLong();
    }
    return -1;
}

int start()
{
    TestRoots roots;
    prepare(roots, 11);
    const QStringList modes = {QStringLiteral("start-library"), QStringLiteral("start-qsettings")};
    std::vector<double> wall[2];
    for (int run = 0; run < 21; ++run) {
        for (int m = 0; m < 2; ++m) {
            // The two modes swap places from run to run: run 0 starts with the library, run 1 with
            // QSettings.
            const int mode = (m + run) % 2;
            QProcess child;
            // Taken before the process is started, so the time covers its creation, the loading of
            // its libraries and its exit as well as the reads.
            const qint64 begin = nowNs();
            startInRoots(child, roots, QCoreApplication::applicationFilePath(), {modes.at(mode)});
            if (!child.waitForFinished(10000) || child.exitCode() != 0)
                qFatal("%s failed", qPrintable(modes.at(mode)));
            wall[mode].push_back(double(nowNs() - begin));
        }
    }
    const QString fileSystem = fileSystemOf(roots.base());
    std::printf("| %s | wall time of the process | %.2f ms | %.2f ms | %.2f | 1.0 %s |\n", qPrintable(fileSystem),
                median(wall[0]) / 1e6, median(wall[1]) / 1e6, median(wall[0]) / median(wall[1]),
                median(wall[0]) <= median(wall[1]) ? "held" : "MISSED");
    const qint64 library = instructionsOf(roots, modes.at(0));
    const qint64 reference = instructionsOf(roots, modes.at(1));
    // Either count is -1 where callgrind gave none, and a ratio of such values would mean nothing.
    if (library > 0 && reference > 0) {
        std::printf("| %s | instructions (callgrind) | %.2f M | %.2f M | %.2f | 1.0 %s |\n", qPrintable(fileSystem),
                    double(library) / 1e6, double(reference) / 1e6, double(library) / double(reference),
                    library <= reference ? "held" : "MISSED");
    }
    return 0;
}

// --- mix ------------------------------------------------------------------------------

constexpr int mixProcesses = 16;
// With one write in ten, a process makes about 60 writes and 540 reads, so 16 processes give
// roughly 8640 read times.
constexpr int mixOperations = 600;

// A process writes its own key and no other, so the numbers under one key come from a single
// writer and only rise. The check for stale reads depends on that.
QString mixKey(int process)
{
    return QStringLiteral("mix.process%1").arg(process);
}

// The acknowledged sequence number of every process, shared.
std::atomic<qint64> *sharedAcknowledged(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Sets the size to 16 numbers of 8 bytes, 128 bytes. New bytes are zero, and a file that
    // already has this size keeps its content, so a child can map it without resetting what others
    // have stored.
    if (fd < 0 || ::ftruncate(fd, sizeof(qint64) * mixProcesses) != 0)
        qFatal("no shared file");
    // The mapping has to be shared for a store in one process to be seen by the others. It stays
    // valid after the descriptor is closed.
    void *memory = ::mmap(nullptr, sizeof(qint64) * mixProcesses, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (memory == MAP_FAILED)
        qFatal("no shared memory");
    // Relies on the atomic type having the size and layout of a plain qint64 and needing no lock,
    // since a lock inside one process would not bind the others.
    return static_cast<std::atomic<qint64> *>(memory);
}

int mixChild(int process, bool library, const QString &sharedPath)
{
    DataSaveControl::initQSettingPath();
    std::atomic<qint64> *acknowledged = sharedAcknowledged(sharedPath);
    qint64 sequence = 0;
    int stale = 0;
    QByteArray latencies;
    for (int op = 0; op < mixOperations; ++op) {
        if (QRandomGenerator::global()->bounded(10) == 0) {
            ++sequence;
            bool stored = true;
            if (library) {
                DataSaveControl::saveSettingData(mixKey(process), sequence, group, true);
                stored = DataSaveControl::lastWriteStatus() == DataSaveControl::WriteOk;
            } else {
                QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, setupMenu);
                settings.beginGroup(group);
                settings.setValue(mixKey(process), sequence);
                settings.endGroup();
                // Writes the change to disk now and settles the status read below. Without it the
                // value could still be only in memory when it is acknowledged.
                settings.sync();
                stored = settings.status() == QSettings::NoError;
            }
            // Published only after the write has succeeded, so the shared number never runs ahead
            // of what a reader can find in the file.
            if (stored)
                acknowledged[process].store(sequence);
            continue;
        }
        const int other = QRandomGenerator::global()->bounded(mixProcesses);
        // Has to be taken before the read. If it is 5, reading 5 or a newer 7 is right and reading
        // 4 is stale. Taken afterwards, it could include a write that finished after the read, and
        // a correct read would count as stale.
        const qint64 atLeast = acknowledged[other].load();
        const qint64 begin = nowNs();
        qint64 read;
        if (library) {
            // The default of 0 matches the starting value of the shared numbers, so a key not
            // written yet does not count as stale.
            read = DataSaveControl::readSettingData(mixKey(other), 0, group).toLongLong();
        } else {
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, setupMenu);
            settings.beginGroup(group);
            read = settings.value(mixKey(other), 0).toLongLong();
        }
        latencies += QByteArray::number(double(nowNs() - begin) / 1000, 'f', 1) + ' ';
        stale += read < atLeast;
    }
    // Printed once at the end, so that output does not disturb the timed reads. mixRun() looks for
    // these two line beginnings.
    std::printf("stale %d\nlatencies %s\n", stale, latencies.constData());
    return 0;
}

void mixRun(bool library)
{
    TestRoots roots;
    prepare(roots, 11);
    if (!library) {
        // Per-call QSettings works on an unstamped file of a fixed name.
        const QString current = currentFileName(roots.settingsDir());
        QFile::rename(roots.settingsDir() + QLatin1Char('/') + current,
                      roots.settingsDir() + QStringLiteral("/SETUPMENU.ini"));
    }
    const QString shared = roots.base() + QStringLiteral("/acknowledged");
    std::atomic<qint64> *acknowledged = sharedAcknowledged(shared);
    for (int p = 0; p < mixProcesses; ++p)
        acknowledged[p].store(0);
    std::vector<std::unique_ptr<QProcess>> children;
    for (int p = 0; p < mixProcesses; ++p) {
        children.push_back(std::make_unique<QProcess>());
        startInRoots(*children.back(), roots, QCoreApplication::applicationFilePath(),
                     {QStringLiteral("mix-child"), QString::number(p),
                      library ? QStringLiteral("library") : QStringLiteral("qsettings"), shared});
    }
    int stale = 0;
    std::vector<double> latencies;
    for (auto &child : children) {
        if (!child->waitForFinished(300000) || child->exitCode() != 0)
            qFatal("a mix process failed");
        for (const QByteArray &line : child->readAllStandardOutput().split('\n')) {
            if (line.startsWith("stale "))
                stale += line.mid(6).toInt();
            if (line.startsWith("latencies ")) {
                for (const QByteArray &value : line.mid(10).split(' ')) {
                    if (!value.isEmpty())
                        latencies.push_back(value.toDouble());
                }
            }
        }
    }
    std::printf("| %s | %s | %zu | %d | %.0f us | %.0f us | %.0f us | %.0f us |\n",
                qPrintable(fileSystemOf(roots.base())), library ? "library" : "per-call QSettings", latencies.size(),
                stale, percentile(latencies, 0.5), percentile(latencies, 0.99), percentile(latencies, 0.999),
                percentile(latencies, 1.0));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    if (mode == QLatin1String("blocks"))
        return Blocks(arguments.value(1, QStringLiteral("11")).toInt()).run();
    if (mode == QLatin1String("single"))
        return Blocks(arguments.value(1, QStringLiteral("11")).toInt())
            .runSingleReads(arguments.value(2, QStringLiteral("300")).toInt());
    if (mode == QLatin1String("start"))
        return start();
    if (mode == QLatin1String("start-library"))
        return startWithLibrary();
    if (mode == QLatin1String("start-qsettings"))
        return startWithQSettings();
    if (mode == QLatin1String("mix")) {
        mixRun(true);
        if (!arguments.contains(QStringLiteral("--library-only")))
            mixRun(false);
        return 0;
    }
    if (mode == QLatin1String("mix-child"))
        return mixChild(arguments.value(1).toInt(), arguments.value(2) == QLatin1String("library"), arguments.value(3));
    std::fprintf(stderr, "usage: bench_reads blocks FILES | single FILES [ROUNDS] | start | mix [--library-only]\n");
    return 2;
}
