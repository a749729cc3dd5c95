#include "firstframemonitor.h"

#include "platformpaths_p.h"

#include <QFile>
#include <QPointer>
#include <QTextStream>
#include <QTimerEvent>

FirstFrameMonitor *FirstFrameMonitor::instance = nullptr;
int FirstFrameMonitor::instanceCnt = 0;

namespace
{
// The fallback: a display that never reports a flush is taken as ready
// after this long.
constexpr int fallbackIntervalMs = 4000;

// The driver's report that the first frame has been flushed.
const char flushDoneReport[] = "flush_done: yes";

// The monitor file's text; empty if it cannot be opened. Every
// application runs this at start-up, so a missing file must stay quiet.
QString readMonitorFile()
{
    QFile file(PlatformPaths::frameMonitorFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QTextStream(&file).readAll();
    file.close();
    return text;
}

// Kills the timer once; 0 marks it as gone, so that a second call (the
// destructor after the timer event) does not make Qt warn.
void killTimerOnce(QObject *object, int &timerId)
{
    if (timerId == 0)
        return;
    object->killTimer(timerId);
    timerId = 0;
}
}

FirstFrameMonitor::FirstFrameMonitor(QObject *parent)
    : QObject(parent)
    , flushDone(false)
    , timerId(startTimer(fallbackIntervalMs, Qt::CoarseTimer))
{
}

FirstFrameMonitor::~FirstFrameMonitor()
{
    killTimerOnce(this, timerId);
}

FirstFrameMonitor *FirstFrameMonitor::getInstance()
{
    if (!instance)
        instance = new FirstFrameMonitor;
    ++instanceCnt;
    return instance;
}

int FirstFrameMonitor::releaseInstance()
{
    --instanceCnt;
    if (instanceCnt > 0)
        return 0;
    delete instance;
    instance = nullptr;
    instanceCnt = 0;
    return 0;
}

void FirstFrameMonitor::checkFlushDoneState()
{
    // Receivers of the signal may delete this monitor: nothing may follow
    // the emission.
    if (readMonitorFile().contains(QLatin1String(flushDoneReport)))
        sendFlushDoneSignal();
}

void FirstFrameMonitor::sendFlushDoneSignal()
{
    if (flushDone)
        return;
    flushDone = true;
    Q_EMIT procFlushDone();
}

void FirstFrameMonitor::timerEvent(QTimerEvent *event)
{
    Q_UNUSED(event)
    // A receiver of the signal may release the last reference and so
    // delete this monitor from within its own timer event.
    const QPointer<FirstFrameMonitor> self(this);
    sendFlushDoneSignal();
    if (self)
        killTimerOnce(this, timerId);
}

#include "moc_firstframemonitor.cpp"
