/*
 * Tests that a monitor emits procFlushDone once at most, whether its file reports the flush or its
 * fallback timer runs out, and that the counted shared instance is deleted at the right moment.
 * init() gives each test fresh roots and a warning catcher; cleanup() releases any shared instance
 * left over before it checks the counter and the log. The tests trigger the monitor by writing the
 * file and calling checkFlushDoneState(), or by sending it a timer event directly, so that only
 * one of them waits in real time.
 */
#include "testsupport.h"

#include <firstframemonitor.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QtTest>

#include <memory>

namespace
{

// Asks the dispatcher of the current thread, so the monitor must live in the thread that runs the
// test. An empty list is how the tests see that the timer was stopped.
QList<QAbstractEventDispatcher::TimerInfo> timersOf(QObject *object)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(object);
}

// Delivers the monitor's timer event at once, the way the event loop does
// when the timer expires.
void expireTimer(FirstFrameMonitor *monitor)
{
    // The event carries the id of the registered timer, or 0 when none is left, so a stopped
    // monitor can be sent one too. The registered timer is not touched here: if it is gone
    // afterwards, the monitor's own handler stopped it.
    const QList<QAbstractEventDispatcher::TimerInfo> timers = timersOf(monitor);
    QTimerEvent event(timers.isEmpty() ? 0 : timers.first().timerId);
    // sendEvent() runs the handler before it returns and takes no ownership, so the event can live
    // on the stack. A slot may delete the monitor during this call, so the pointer must not be
    // used after it.
    QCoreApplication::sendEvent(monitor, &event);
}

// The lambda runs directly inside the emission, so the monitor can be deleted before its emitting
// function returns. Connect a QSignalSpy before calling this: slots run in connection order, and a
// later spy would lose its connection before it could count the signal.
void releaseOnSignal(FirstFrameMonitor *monitor)
{
    QObject::connect(monitor, &FirstFrameMonitor::procFlushDone, [] { FirstFrameMonitor::releaseInstance(); });
}
}

// Every test runs with fresh roots (the monitor file among them) and fails
// if Qt logged a warning.
class TestFirstFrameMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsFallbackTimer();
    void timerEventEmitsOnceAndStops();
    void checkEmitsOnDriverReport_data();
    void checkEmitsOnDriverReport();
    void checkRereadsFile();
    void releaseFromSlot_data();
    void releaseFromSlot();
    void fallbackTimerFires();
    void sharedInstanceIsCounted();
    void freshInstanceAfterRelease();

private:
    void writeMonitorFile(const QByteArray &content) { writeFile(m_roots->frameMonitorFile(), content); }

    std::unique_ptr<TestRoots> m_roots;
    std::unique_ptr<WarningCatcher> m_catcher;
};

void TestFirstFrameMonitor::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
    m_catcher = std::make_unique<WarningCatcher>();
}

void TestFirstFrameMonitor::cleanup()
{
    // Each call gives back one reference, so a test that stopped early with a count of 2 needs two
    // rounds. This runs before the roots go, so that no shared monitor outlives the directory of
    // its file.
    while (FirstFrameMonitor::instance)
        FirstFrameMonitor::releaseInstance();
    m_catcher.reset();
    m_roots.reset();
    // The checks come last because a failing QCOMPARE returns at once and would leave the catcher
    // and the roots in place.
    QCOMPARE(FirstFrameMonitor::instanceCnt, 0);
    QVERIFY2(WarningCatcher::warnings().isEmpty(), qPrintable(WarningCatcher::warnings().join(QLatin1Char('\n'))));
}

void TestFirstFrameMonitor::startsFallbackTimer()
{
    QObject parent;
    auto *monitor = new FirstFrameMonitor(&parent);
    QSignalSpy flushed(monitor, &FirstFrameMonitor::procFlushDone);

    QCOMPARE(monitor->parent(), &parent);
    const QList<QAbstractEventDispatcher::TimerInfo> timers = timersOf(monitor);
    QCOMPARE(timers.size(), 1);
    // Qt may fire a coarse timer up to 5 % early or late, here between 3800 and 4200 ms.
    QCOMPARE(timers.first().interval, 4000);
    QCOMPARE(timers.first().timerType, Qt::CoarseTimer);
    // Handles whatever is already pending, which shows that the constructor has not queued an
    // emission.
    QCoreApplication::processEvents();
    QCOMPARE(flushed.count(), 0);
}

void TestFirstFrameMonitor::timerEventEmitsOnceAndStops()
{
    FirstFrameMonitor monitor;
    QSignalSpy flushed(&monitor, &FirstFrameMonitor::procFlushDone);

    expireTimer(&monitor);
    QCOMPARE(flushed.count(), 1);
    QVERIFY(timersOf(&monitor).isEmpty());

    // Nothing emits a second time, and the destructor leaves the stopped
    // timer alone (cleanup() sees no warning).
    expireTimer(&monitor);
    monitor.sendFlushDoneSignal();
    writeMonitorFile("flush_done: yes\n");
    monitor.checkFlushDoneState();
    QCOMPARE(flushed.count(), 1);
}

// The rows pin down the match: "flush_done: yes" counts anywhere in the file, even inside a line,
// but its case and the blank after the colon must be exact.
void TestFirstFrameMonitor::checkEmitsOnDriverReport_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("emits");

    QTest::newRow("report alone") << true << QByteArray("flush_done: yes") << true;
    QTest::newRow("report among lines") << true << QByteArray("fb0: on\nflush_done: yes\nframes: 1\n") << true;
    QTest::newRow("report inside a line") << true << QByteArray("state=flush_done: yes;") << true;
    QTest::newRow("not yet flushed") << true << QByteArray("flush_done: no\n") << false;
    QTest::newRow("upper case") << true << QByteArray("FLUSH_DONE: YES\n") << false;
    QTest::newRow("capitalised") << true << QByteArray("Flush_done: Yes\n") << false;
    QTest::newRow("without blank") << true << QByteArray("flush_done:yes\n") << false;
    // Empty and missing files both mean that there is no report yet. The missing one must also
    // cause no Qt warning, or cleanup() fails the row.
    QTest::newRow("empty file") << true << QByteArray() << false;
    QTest::newRow("missing file") << false << QByteArray() << false;
}

// The check answers at once and leaves the fallback timer running; the
// timer then emits only if the check did not.
void TestFirstFrameMonitor::checkEmitsOnDriverReport()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, content);
    QFETCH(bool, emits);

    if (fileExists)
        writeMonitorFile(content);
    FirstFrameMonitor monitor;
    QSignalSpy flushed(&monitor, &FirstFrameMonitor::procFlushDone);

    // With "flush_done: no" the count is 0 after both checks and 1 after the timer event. With
    // "flush_done: yes" it is 1 after the first check and stays 1 through the second check and the
    // timer event.
    monitor.checkFlushDoneState();
    QCOMPARE(flushed.count(), emits ? 1 : 0);
    monitor.checkFlushDoneState();
    QCOMPARE(flushed.count(), emits ? 1 : 0);
    QCOMPARE(timersOf(&monitor).size(), 1);

    expireTimer(&monitor);
    QCOMPARE(flushed.count(), 1);
    QVERIFY(timersOf(&monitor).isEmpty());
}

// One monitor meets a missing file, then "no", then "yes". Content kept from an earlier check
// would leave the last count at 0.
void TestFirstFrameMonitor::checkRereadsFile()
{
    FirstFrameMonitor monitor;
    QSignalSpy flushed(&monitor, &FirstFrameMonitor::procFlushDone);

    monitor.checkFlushDoneState();
    writeMonitorFile("flush_done: no\n");
    monitor.checkFlushDoneState();
    QCOMPARE(flushed.count(), 0);

    writeMonitorFile("flush_done: yes\n");
    monitor.checkFlushDoneState();
    QCOMPARE(flushed.count(), 1);
}

void TestFirstFrameMonitor::releaseFromSlot_data()
{
    QTest::addColumn<bool>("byTimer");

    QTest::newRow("timer") << true;
    QTest::newRow("driver check") << false;
}

// An application that drops the shared monitor as soon as it has the signal
// deletes it from within the monitor's own code.
void TestFirstFrameMonitor::releaseFromSlot()
{
    QFETCH(bool, byTimer);

    FirstFrameMonitor *monitor = FirstFrameMonitor::getInstance();
    const QPointer<FirstFrameMonitor> alive(monitor);
    QSignalSpy flushed(monitor, &FirstFrameMonitor::procFlushDone);
    releaseOnSignal(monitor);

    if (byTimer) {
        expireTimer(monitor);
    } else {
        writeMonitorFile("flush_done: yes\n");
        monitor->checkFlushDoneState();
    }

    QCOMPARE(flushed.count(), 1);
    QVERIFY(alive.isNull());
    QVERIFY(!FirstFrameMonitor::instance);
    QCOMPARE(FirstFrameMonitor::instanceCnt, 0);
}

// The one test that waits for the real timer (about 4 s).
void TestFirstFrameMonitor::fallbackTimerFires()
{
    FirstFrameMonitor *monitor = FirstFrameMonitor::getInstance();
    const QPointer<FirstFrameMonitor> alive(monitor);
    QSignalSpy flushed(monitor, &FirstFrameMonitor::procFlushDone);
    releaseOnSignal(monitor);

    // wait() runs the event loop until the signal arrives, and the monitor is deleted from within
    // that loop. The 10 s limit leaves a slow machine ample room above the 4 s interval.
    QVERIFY(flushed.wait(10000));

    QCOMPARE(flushed.count(), 1);
    QVERIFY(alive.isNull());
    QVERIFY(!FirstFrameMonitor::instance);
}

void TestFirstFrameMonitor::sharedInstanceIsCounted()
{
    // The return value is 0 at each step of this test, so the counter, the instance pointer and
    // the QPointer have to tell the steps apart: two getInstance() calls give one object and a
    // count of 2, the first release leaves it alive at 1, the second deletes it at 0, and a
    // surplus release stays at 0 instead of reaching -1.
    QCOMPARE(FirstFrameMonitor::releaseInstance(), 0); // nothing to release
    QCOMPARE(FirstFrameMonitor::instanceCnt, 0);

    FirstFrameMonitor *first = FirstFrameMonitor::getInstance();
    FirstFrameMonitor *second = FirstFrameMonitor::getInstance();
    const QPointer<FirstFrameMonitor> alive(first);
    QVERIFY(first);
    QCOMPARE(second, first);
    QCOMPARE(FirstFrameMonitor::instance, first);
    QCOMPARE(FirstFrameMonitor::instanceCnt, 2);
    QVERIFY(!first->parent());

    QCOMPARE(FirstFrameMonitor::releaseInstance(), 0);
    QVERIFY(alive);
    QCOMPARE(FirstFrameMonitor::instance, first);
    QCOMPARE(FirstFrameMonitor::instanceCnt, 1);

    QCOMPARE(FirstFrameMonitor::releaseInstance(), 0);
    QVERIFY(alive.isNull());
    QVERIFY(!FirstFrameMonitor::instance);
    QCOMPARE(FirstFrameMonitor::instanceCnt, 0);

    QCOMPARE(FirstFrameMonitor::releaseInstance(), 0); // surplus
    QVERIFY(!FirstFrameMonitor::instance);
    QCOMPARE(FirstFrameMonitor::instanceCnt, 0);
}

// The first monitor has already emitted when it is released. The second must start its own timer
// and emit again from the unchanged file, so no "already emitted" state may outlast the object.
void TestFirstFrameMonitor::freshInstanceAfterRelease()
{
    writeMonitorFile("flush_done: yes\n");
    FirstFrameMonitor *first = FirstFrameMonitor::getInstance();
    const QPointer<FirstFrameMonitor> firstAlive(first);
    first->checkFlushDoneState();
    FirstFrameMonitor::releaseInstance();
    QVERIFY(firstAlive.isNull());

    FirstFrameMonitor *second = FirstFrameMonitor::getInstance();
    QSignalSpy flushed(second, &FirstFrameMonitor::procFlushDone);
    QCOMPARE(timersOf(second).size(), 1);
    second->checkFlushDoneState();
    QCOMPARE(flushed.count(), 1);
    FirstFrameMonitor::releaseInstance();
}

// Creates a QCoreApplication, whose event dispatcher the timers and timersOf() depend on.
QTEST_GUILESS_MAIN(TestFirstFrameMonitor)

#include "tst_firstframemonitor.moc"
