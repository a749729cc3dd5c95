#ifndef DEDEDERUD_FIRSTFRAMEMONITOR_H
#define DEDEDERUD_FIRSTFRAMEMONITOR_H

#include <dedederud_export.h>

#include <QObject>

class QTimerEvent;

/**
 * Tells when the display has shown its first frame after start-up.
 *
 * procFlushDone() is emitted exactly once per monitor: when
 * checkFlushDoneState() finds "flush_done: yes" in the display driver's
 * monitor file "/proc/fb_mon", or else by a fallback timer about 4 seconds
 * after the monitor was created, whether a frame was shown or not.
 *
 * The monitor never reads the driver's file by itself: only a call of
 * checkFlushDoneState() does, so an application that wants the driver's
 * report calls it, for instance from a timer of its own. The fallback is a
 * coarse Qt timer, which may fire up to 5 % early or late (3.8 to 4.2 s),
 * and only while the creating thread's event loop runs.
 *
 * Applications share one monitor through getInstance() and
 * releaseInstance(); a slot connected to procFlushDone() may release it.
 * Use it from the thread that runs the application's event loop.
 */
class DEDEDERUD_EXPORT FirstFrameMonitor : public QObject
{
    Q_OBJECT

public:
    /// Starts the fallback timer (about 4 seconds, coarse).
    explicit FirstFrameMonitor(QObject *parent = nullptr);
    ~FirstFrameMonitor() override;

    /// The shared monitor, created on first use. Each call must be matched
    /// by one releaseInstance().
    static FirstFrameMonitor *getInstance();
    /// Drops one reference; the last one deletes the shared monitor.
    /// Surplus calls leave the count at 0. Always returns 0.
    static int releaseInstance();

    /// Reads the driver's monitor file once and emits procFlushDone() if it
    /// reports the first frame flushed and nothing was emitted yet.
    void checkFlushDoneState();
    /// Emits procFlushDone() unless it was emitted already.
    void sendFlushDoneSignal();

    /// The shared monitor, or null.
    static FirstFrameMonitor *instance;
    /// getInstance() calls not yet matched by releaseInstance().
    static int instanceCnt;

Q_SIGNALS:
    void procFlushDone();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    bool flushDone;
    int timerId;
};

#endif
