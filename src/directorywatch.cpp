#include "directorywatch_p.h"

#include "store/fileio_p.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcWatcher, "dedederud.watcher", QtInfoMsg)

namespace
{
// The directory's entries and the files in it, and the directory's own
// move or removal.
constexpr quint32 directoryMask = IN_ATTRIB | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
                                | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
// The entries of the anchor: they hold the way to the directory.
constexpr quint32 anchorMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF
                             | IN_ONLYDIR;
constexpr quint32 selfEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// The nearest directory at or above `path` that exists, or empty.
QString nearestExistingDirectory(const QString &path)
{
    QString candidate = path;
    while (!QFileInfo(candidate).isDir()) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate)
            return QString();
        candidate = parent;
    }
    return candidate;
}

// The name in `anchor` of the first directory on the way down to `path`.
QByteArray entryTowards(const QString &anchor, const QString &path)
{
    if (anchor.isEmpty())
        return QByteArray();
    return QFile::encodeName(QDir(anchor).relativeFilePath(path).section(QLatin1Char('/'), 0, 0));
}

QString causeOf(int error)
{
    const QString text = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case ENOSPC:
        return text + QLatin1String(": the limit of inotify watches (max_user_watches) is reached");
    case EMFILE:
        return text
             + QLatin1String(": the limit of inotify instances (max_user_instances) or of open files is reached");
    case ENOTSUP:
        return text + QLatin1String(": the watcher's thread has no event dispatcher");
    default:
        return text;
    }
}

// Calls `leaving` in its object's thread when the object, or one of its
// ancestors, is moved to another thread (Qt tells every child, before the
// move).
class ThreadChangeWatch : public QObject
{
public:
    ThreadChangeWatch(QObject *parent, std::function<void()> leaving)
        : QObject(parent)
        , m_leaving(std::move(leaving))
    {
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ThreadChange)
            m_leaving();
        return QObject::event(event);
    }

private:
    const std::function<void()> m_leaving;
};
} // namespace

DirectoryWatch::DirectoryWatch(QObject *context, std::function<void()> changed)
    : m_changed(std::move(changed))
    , m_poll(new QTimer(context))
    , m_wake(new QTimer(context))
{
    m_poll->setInterval(pollIntervalMs);
    QObject::connect(m_poll, &QTimer::timeout, context, [this] { m_changed(); });
    m_wake->setSingleShot(true);
    m_wake->setInterval(0);
    QObject::connect(m_wake, &QTimer::timeout, context, [this] { readEvents(); });
    // The notifications are read by the event loop of the context's thread.
    // When the context moves, the old thread stops; the read posted to the
    // timer runs in the new thread, and its follow() makes that thread's
    // loop read them.
    new ThreadChangeWatch(m_wake, [this] {
        if (!m_notifications)
            return;
        m_notifications->stopWaking();
        QMetaObject::invokeMethod(
            m_wake, [this] { m_changed(); }, Qt::QueuedConnection);
    });
}

DirectoryWatch::~DirectoryWatch()
{
    // No wake-up comes once the listener is gone; one posted before goes
    // with the timer. The context outlives this object by its own
    // destructor's run.
    m_notifications.reset(); // removes every watch of this object
    delete m_wake;
    delete m_poll;
}

void DirectoryWatch::follow(const QString &directory)
{
    const QString path = QDir::cleanPath(directory);
    if (!ensureInotify(path)) {
        setPolling(true);
        return;
    }
    const QString parent = QFileInfo(path).path();
    const QString anchor = parent == path ? QString() : nearestExistingDirectory(parent);
    // The anchor first: a change of the way to the directory after this
    // point is reported, and makes the next follow() look again.
    bool placed = place(m_anchor, anchor, anchorMask);
    m_anchor.childName = entryTowards(anchor, path);
    placed = place(m_directory, QFileInfo(path).isDir() ? path : QString(), directoryMask) && placed;
    setPolling(!placed);
}

bool DirectoryWatch::ensureInotify(const QString &directory)
{
    if (!m_notifications) {
        if (!Store::KernelNotifications::isAvailable()) {
            warnOnce(directory, errno);
            return false;
        }
        // Called in whichever thread read the notifications: the timer,
        // which lives where the context does, is started in its own thread.
        m_notifications = std::make_unique<Store::KernelNotifications::Listener>(
            [this] { QMetaObject::invokeMethod(m_wake, "start", Qt::QueuedConnection); });
    }
    // Called where the context lives: its thread's event loop reads them.
    if (!m_notifications->wakeHere()) {
        warnOnce(directory, errno);
        return false;
    }
    return true;
}

// Watches `path` with `mask`, unless the watch already stands on what the
// path names; an empty path drops the watch. False when the watch is
// wanted but could not be added.
bool DirectoryWatch::place(Watch &watch, const QString &path, quint32 mask)
{
    if (path.isEmpty()) {
        drop(watch);
        return true;
    }
    const QByteArray encoded = QFile::encodeName(path);
    // The inode is taken before the watch is added: if the path changes in
    // between, the next follow() sees an inode that differs and moves the
    // watch.
    struct stat status;
    if (::stat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        drop(watch);
        return false; // changed since it was looked at: look again soon
    }
    if (watch.descriptor >= 0 && watch.path == path && watch.device == status.st_dev && watch.inode == status.st_ino)
        return true;
    drop(watch);
    const int descriptor = m_notifications->add(encoded, mask);
    if (descriptor < 0) {
        if (!Store::isMissingError(errno))
            warnOnce(path, errno);
        return false;
    }
    watch.descriptor = descriptor;
    watch.device = status.st_dev;
    watch.inode = status.st_ino;
    watch.path = path;
    return true;
}

void DirectoryWatch::drop(Watch &watch)
{
    // The anchor and the directory are one inode only where a link makes
    // the directory its own parent; the watch then stays for the other.
    Watch &other = &watch == &m_anchor ? m_directory : m_anchor;
    if (watch.descriptor >= 0 && watch.descriptor != other.descriptor)
        m_notifications->remove(watch.descriptor);
    watch.descriptor = -1;
    watch.path.clear();
}

void DirectoryWatch::readEvents()
{
    bool relevant = false;
    const QVector<Store::KernelNotifications::Event> events = m_notifications->take();
    for (const Store::KernelNotifications::Event &event : events) {
        if (event.watch == -1) { // the kernel's queue overflowed
            relevant = true;
        } else if (event.watch == m_directory.descriptor) {
            relevant = true;
        } else if (event.watch == m_anchor.descriptor) {
            const bool onTheWay = !event.name.isEmpty() && m_anchor.childName == event.name;
            relevant = relevant || (event.mask & selfEvents) != 0 || onTheWay;
        }
        // The kernel has removed the watch: its number is free again.
        if (event.mask & IN_IGNORED) {
            if (event.watch == m_directory.descriptor)
                m_directory.descriptor = -1;
            if (event.watch == m_anchor.descriptor)
                m_anchor.descriptor = -1;
        }
    }
    if (relevant)
        m_changed();
}

void DirectoryWatch::setPolling(bool polling)
{
    if (polling == m_poll->isActive())
        return;
    if (polling) {
        m_poll->start();
    } else {
        m_poll->stop();
        m_warned = false;
    }
}

void DirectoryWatch::warnOnce(const QString &path, int error)
{
    if (m_warned)
        return;
    m_warned = true;
    qCWarning(lcWatcher, "SettingsWatcher cannot watch %s (%s); it looks for changes every %d ms until it can",
              qPrintable(path), qPrintable(causeOf(error)), pollIntervalMs);
}
