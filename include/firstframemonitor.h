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
 * monitor file "/proc/fb_mon", or at the latest 4 seconds after the monitor
 * was created. Applications share one monitor through getInstance() and
 * releaseInstance(); a slot connected to procFlushDone() may release it.
 * Use it from the thread that runs the application's event loop.
 */
class DEDEDERUD_EXPORT FirstFrameMonitor : public QObject
{
    Q_OBJECT

public:
    /// Starts the 4-second fallback timer.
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
