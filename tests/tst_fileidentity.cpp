// The identity rules of the read side's caches on states made by hand:
// which field of a state tells a change, when a state taken at a moment is
// settled, and that a step of the wall clock unsettles it. The states that
// a file system rarely gives (an inode reused with the same size and
// times, a change of the nanoseconds alone, a time just inside the tick)
// and a step of the clock are out of reach of a test through the library.
#include "store/fileidentity_p.h"
#include "store/fileio_p.h"

#include <QTemporaryFile>
#include <QtTest>

#include <atomic>
#include <ctime>

#include <dlfcn.h>

using FileState = struct stat;
Q_DECLARE_METATYPE(FileState)

namespace
{
// How far the test moves the monotonic clock against the wall clock, which
// is what a step of the wall clock does; and whether the store's reading
// of the clocks came here at all (a C library may name its call otherwise).
std::atomic<qint64> g_monotonicShiftNs{0};
std::atomic<bool> g_monotonicRead{false};

constexpr qint64 second = 1000000000;

FileState fileState()
{
    FileState state = {};
    state.st_dev = 0x801;
    state.st_ino = 4711;
    state.st_mode = S_IFREG | 0644;
    state.st_nlink = 1;
    state.st_size = 120;
    state.st_mtim = {1700000000, 123456789};
    state.st_ctim = state.st_mtim;
    state.st_atim = state.st_mtim;
    return state;
}

// A state whose change and modification time are `nanoseconds` since the
// epoch.
FileState stateAt(qint64 nanoseconds)
{
    FileState state = fileState();
    state.st_mtim = {time_t(nanoseconds / second), long(nanoseconds % second)};
    state.st_ctim = state.st_mtim;
    return state;
}
} // namespace

// The store reads the coarse clocks through the C library; moving the
// monotonic one against the wall clock is a step of the wall clock to it.
extern "C" int clock_gettime(clockid_t clock, struct timespec *time)
{
    using Call = int (*)(clockid_t, struct timespec *);
    static const Call real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "clock_gettime"));
    const int result = real(clock, time);
    if (result == 0 && clock == CLOCK_MONOTONIC_COARSE) {
        g_monotonicRead = true;
        const qint64 shifted = Store::nanosecondsOf(*time) + g_monotonicShiftNs;
        time->tv_sec = time_t(shifted / second);
        time->tv_nsec = long(shifted % second);
    }
    return result;
}

class TestFileIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachFieldTellsAChange_data();
    void eachFieldTellsAChange();
    void settledOnlyPastTheTick_data();
    void settledOnlyPastTheTick();
    void onlyASettledStateProves();
    void clockStepUnsettles_data();
    void clockStepUnsettles();
    void timesOfAnOrdinaryFileSystemProve();
};

void TestFileIdentity::eachFieldTellsAChange_data()
{
    QTest::addColumn<FileState>("other");
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<bool>("sameDirectory");
    QTest::addColumn<bool>("sameInode");

    const auto row = [](const char *name, void (*change)(FileState &), bool file, bool directory, bool inode) {
        FileState other = fileState();
        change(other);
        QTest::newRow(name) << other << file << directory << inode;
    };
    row(
        "unchanged", [](FileState &) {}, true, true, true);
    row(
        "inode reused with the same size and times", [](FileState &s) { ++s.st_ino; }, false, false, false);
    row(
        "other device", [](FileState &s) { ++s.st_dev; }, false, false, false);
    row(
        "size", [](FileState &s) { ++s.st_size; }, false, true, true);
    row(
        "modification nanoseconds only", [](FileState &s) { ++s.st_mtim.tv_nsec; }, false, false, true);
    row(
        "modification seconds only", [](FileState &s) { ++s.st_mtim.tv_sec; }, false, false, true);
    row(
        "change nanoseconds only", [](FileState &s) { ++s.st_ctim.tv_nsec; }, false, false, true);
    row(
        "change seconds only", [](FileState &s) { ++s.st_ctim.tv_sec; }, false, false, true);
    row(
        "link count", [](FileState &s) { ++s.st_nlink; }, true, false, true);
    // What a read leaves and what no change of content or entries sets
    // without a new change time.
    row(
        "access time",
        [](FileState &s) {
            s.st_atim = {1, 2};
        },
        true, true, true);
    row(
        "mode", [](FileState &s) { s.st_mode = S_IFREG | 0600; }, true, true, true);
}

void TestFileIdentity::eachFieldTellsAChange()
{
    QFETCH(FileState, other);
    QFETCH(bool, sameFile);
    QFETCH(bool, sameDirectory);
    QFETCH(bool, sameInode);
    const FileState state = fileState();
    QCOMPARE(Store::FileIdentity::sameFile(state, other), sameFile);
    QCOMPARE(Store::FileIdentity::sameFile(other, state), sameFile);
    QCOMPARE(Store::FileIdentity::sameDirectory(state, other), sameDirectory);
    QCOMPARE(Store::FileIdentity::sameDirectory(other, state), sameDirectory);
    QCOMPARE(Store::FileIdentity::sameInode(state, other), sameInode);
}

void TestFileIdentity::settledOnlyPastTheTick_data()
{
    QTest::addColumn<FileState>("state");
    QTest::addColumn<qint64>("takenNs"); // 0: the kernel's clock could not be read
    QTest::addColumn<bool>("timesProve");
    QTest::addColumn<bool>("settled");

    const qint64 changed = 1700000000 * second + 123456789;
    const qint64 fine = Store::FileIdentity::settledWindowNs(stateAt(changed));
    const qint64 whole = 1700000000 * second;
    const qint64 coarse = Store::FileIdentity::settledWindowNs(stateAt(whole));

    QTest::newRow("fine times, the window past") << stateAt(changed) << changed + fine << true << true;
    QTest::newRow("fine times, a nanosecond short") << stateAt(changed) << changed + fine - 1 << true << false;
    QTest::newRow("whole seconds, a fine window past") << stateAt(whole) << whole + fine << true << false;
    QTest::newRow("whole seconds, a nanosecond short") << stateAt(whole) << whole + coarse - 1 << true << false;
    QTest::newRow("whole seconds, the window past") << stateAt(whole) << whole + coarse << true << true;
    // A time set ahead of the clock (a touch, a clock stepped back since).
    QTest::newRow("taken before the change") << stateAt(changed) << changed - second << true << false;

    FileState modifiedLater = stateAt(changed);
    modifiedLater.st_mtim = {time_t(changed / second) + 10, 1};
    QTest::newRow("modification time later than the change time") << modifiedLater << changed + fine << true << false;
    FileState changedLater = stateAt(changed);
    changedLater.st_ctim = {time_t(changed / second) + 10, 1};
    QTest::newRow("change time later than the modification time") << changedLater << changed + fine << true << false;

    FileState noTimes = fileState();
    noTimes.st_mtim = {};
    noTimes.st_ctim = {};
    QTest::newRow("no times at all") << noTimes << changed << true << false;
    QTest::newRow("kernel clock unknown") << stateAt(changed) << qint64(0) << true << false;
    QTest::newRow("times that cannot prove") << stateAt(changed) << changed + second << false << false;
}

void TestFileIdentity::settledOnlyPastTheTick()
{
    QFETCH(FileState, state);
    QFETCH(qint64, takenNs);
    QFETCH(bool, timesProve);
    QFETCH(bool, settled);
    const Store::TakenState taken(state, {takenNs, Store::FileIdentity::clockSteps()}, timesProve);
    QCOMPARE(taken.isSettled(), settled);
}

void TestFileIdentity::onlyASettledStateProves()
{
    const FileState state = fileState();
    FileState touched = state;
    ++touched.st_mtim.tv_nsec;
    const qint64 later = Store::nanosecondsOf(state.st_ctim) + 10 * second;
    const quint64 steps = Store::FileIdentity::clockSteps();

    const Store::TakenState settled(state, {later, steps});
    QVERIFY(settled.provesFile(state));
    QVERIFY(settled.provesDirectory(state));
    QVERIFY(!settled.provesFile(touched));
    QVERIFY(!settled.provesDirectory(touched));

    const Store::TakenState fresh(state, {Store::nanosecondsOf(state.st_ctim), steps});
    QVERIFY(!fresh.provesFile(state));
    QVERIFY(!fresh.provesDirectory(state));
}

void TestFileIdentity::clockStepUnsettles_data()
{
    QTest::addColumn<qint64>("shiftNs"); // of the monotonic clock against the wall clock
    QTest::addColumn<bool>("step");

    QTest::newRow("wall clock stepped back a second") << second << true;
    QTest::newRow("wall clock stepped ahead a second") << -second << true;
    QTest::newRow("wall clock stepped back 3 ms") << qint64(3000000) << true;
    QTest::newRow("clocks a millisecond apart") << qint64(1000000) << false;
}

void TestFileIdentity::clockStepUnsettles()
{
    QFETCH(qint64, shiftNs);
    QFETCH(bool, step);
    const qint64 now = Store::FileIdentity::kernelNowNs();
    QVERIFY(now > 0);
    const Store::TakenState taken(stateAt(now - 10 * second), Store::Moment::now());
    if (!g_monotonicRead)
        QSKIP("the C library reads the clocks under another name than this test replaces");
    QVERIFY(taken.isSettled());

    g_monotonicShiftNs += shiftNs;
    QCOMPARE(taken.isSettled(), !step);
    // Asked again, the step stays counted: nothing taken before it settles.
    QCOMPARE(taken.isSettled(), !step);
    // A state taken after the step settles as before.
    QVERIFY(Store::TakenState(stateAt(now - 10 * second), Store::Moment::now()).isSettled());
}

void TestFileIdentity::timesOfAnOrdinaryFileSystemProve()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(Store::timesProveIdentity(file.handle()));
    QVERIFY(!Store::timesProveIdentity(-1));
}

QTEST_GUILESS_MAIN(TestFileIdentity)
#include "tst_fileidentity.moc"
