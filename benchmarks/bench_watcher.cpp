// The change notification: the delay from a save's return in another
// process to the watcher's signal, and what an idle watcher costs.

#include "testroots.h"
#include "testsupport.h"

#include <datasavecontrol.h>
#include <settingswatcher.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <ctime>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace
{
const QString group = QStringLiteral("setup");
const QString benchKey = QStringLiteral("system.language");
constexpr int settingsKeys = 165; // as many general settings as the unit stores

qint64 nanosecondsOf(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void fillGeneralSettings()
{
    for (int k = 0; k < settingsKeys; ++k)
        DataSaveControl::saveSettingData(QStringLiteral("bench.key%1").arg(k), k, group, k + 1 == settingsKeys);
}

// Range 0: whether the save re-stamps the file (a rename to the new stamp).
void SaveToSignal_OtherProcess(benchmark::State &state)
{
    const bool restamp = state.range(0) != 0;
    TestRoots roots;
    fillGeneralSettings();

    QProcess writer;
    startInRoots(writer, roots, QCoreApplication::applicationDirPath() + QStringLiteral("/bench_watchwriter"), {});
    if (!writer.waitForStarted()) {
        state.SkipWithError("cannot start bench_watchwriter");
        return;
    }

    SettingsWatcher watcher;
    QEventLoop loop;
    qint64 signalled = 0;
    QObject::connect(&watcher, &SettingsWatcher::settingChanged, &loop, [&](const QString &key) {
        if (key == benchKey) {
            signalled = nanosecondsOf(CLOCK_MONOTONIC);
            loop.quit();
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, [&] { loop.quit(); });

    int round = 0;
    for (auto _ : state) {
        signalled = 0;
        writer.write(QStringLiteral("%1 v%2 %3\n").arg(benchKey).arg(round++).arg(restamp ? 1 : 0).toUtf8());
        giveUp.start(5000);
        loop.exec();
        while (!writer.canReadLine() && writer.waitForReadyRead(5000)) {
        }
        const qint64 returned = writer.readLine().trimmed().toLongLong();
        if (signalled == 0 || returned == 0) {
            state.SkipWithError("no signal within 5 s");
            break;
        }
        state.SetIterationTime(double(qMax<qint64>(0, signalled - returned)) / 1e9);
    }
    writer.closeWriteChannel();
    writer.waitForFinished();
    state.SetLabel(restamp ? "re-stamped" : "not re-stamped");
}
BENCHMARK(SaveToSignal_OtherProcess)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// Processor time and wake-ups of a process whose event loop idles for 200
// ms, with range(0) watchers on a settings directory that nobody changes.
void IdleEventLoop(benchmark::State &state)
{
    TestRoots roots;
    fillGeneralSettings();
    std::vector<std::unique_ptr<SettingsWatcher>> watchers;
    for (int i = 0; i < state.range(0); ++i)
        watchers.push_back(std::make_unique<SettingsWatcher>());
    QCoreApplication::processEvents(); // what the setup itself caused

    double wakeups = 0;
    for (auto _ : state) {
        struct rusage before;
        getrusage(RUSAGE_SELF, &before);
        const qint64 cpuBefore = nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        const qint64 cpu = nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
        struct rusage after;
        getrusage(RUSAGE_SELF, &after);
        wakeups += double(after.ru_nvcsw - before.ru_nvcsw);
        state.SetIterationTime(double(cpu) / 1e9);
    }
    state.counters["wakeups_per_200ms"] = benchmark::Counter(wakeups, benchmark::Counter::kAvgIterations);
    state.SetLabel(QStringLiteral("%1 watchers, processor time per 200 ms idle").arg(state.range(0)).toStdString());
}
BENCHMARK(IdleEventLoop)->Arg(0)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// Creating a watcher: the watches and the first read of a file of 165 keys.
void CreateWatcher(benchmark::State &state)
{
    TestRoots roots;
    fillGeneralSettings();
    for (auto _ : state) {
        SettingsWatcher watcher;
        benchmark::DoNotOptimize(&watcher);
    }
}
BENCHMARK(CreateWatcher)->Unit(benchmark::kMicrosecond);
} // namespace
