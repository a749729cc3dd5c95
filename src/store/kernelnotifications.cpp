#include "kernelnotifications_p.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{
// What every listener of a watch gets, whatever its mask.
constexpr quint32 alwaysDelivered = IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;
// Events kept for a listener that does not take them (a process that
// stopped reading while others write): past this, one overflow stands for
// them all, and the listener starts afresh.
constexpr int mostPendingEvents = 4096;

Store::KernelNotifications::Event overflow()
{
    return {-1, IN_Q_OVERFLOW, QByteArray()};
}
} // namespace

namespace Store
{
// Never destroyed: listeners of static objects (the read side's index)
// leave it at the process's exit, after any static of this unit would be
// gone. Its descriptor ends with the process.
KernelNotifications &KernelNotifications::instance()
{
    static KernelNotifications *const notifications = [] {
        auto *made = new KernelNotifications;
        ::pthread_atfork([] { instance().m_lock.lock(); }, [] { instance().m_lock.unlock(); },
                         [] { instance().startAfresh(); });
        return made;
    }();
    return *notifications;
}

// A child of fork() holds the parent's instance, and the two would share
// one queue: what either read, the other would never see, and an index
// would take itself for current. The child gets an instance of its own at
// the same descriptor, so that its notifiers stay valid (a descriptor that
// is never readable where none can be made), and every listener learns
// that its watches are gone, as after an overflow. Runs in the child with
// the lock taken before the fork.
void KernelNotifications::startAfresh()
{
    if (m_fd >= 0) {
        int fresh = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fresh < 0)
            fresh = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (fresh < 0 || ::dup3(fresh, m_fd, O_CLOEXEC) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        if (fresh >= 0)
            ::close(fresh);
    }
    for (Listener *listener : qAsConst(m_listeners)) {
        listener->m_watches.clear();
        listener->m_pending = {overflow()};
    }
    m_lock.unlock();
}

bool KernelNotifications::isAvailable()
{
    KernelNotifications &notifications = instance();
    const std::lock_guard<std::mutex> locker(notifications.m_lock);
    return notifications.ensure();
}

// Made at the first need, and asked again after a refusal (the limit of
// instances may have room later).
bool KernelNotifications::ensure()
{
    if (m_fd < 0)
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return m_fd >= 0;
}

void KernelNotifications::attach(Listener *listener)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    m_listeners.append(listener);
}

void KernelNotifications::detach(Listener *listener)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    stopWaking(listener);
    m_listeners.removeOne(listener);
    for (auto watch = listener->m_watches.cbegin(); watch != listener->m_watches.cend(); ++watch) {
        if (!isWatchedByOthers(watch.key(), listener))
            ::inotify_rm_watch(m_fd, watch.key());
    }
    listener->m_watches.clear();
}

bool KernelNotifications::isWatchedByOthers(int watch, const Listener *listener) const
{
    for (const Listener *other : m_listeners) {
        if (other != listener && other->m_watches.contains(watch))
            return true;
    }
    return false;
}

void KernelNotifications::readQueue()
{
    if (m_fd < 0)
        return;
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return; // EAGAIN: everything queued so far is delivered
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + offset);
            offset += ssize_t(sizeof(struct inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW)
                deliver(overflow());
            else
                deliver({event->wd, event->mask, event->len > 0 ? QByteArray(event->name) : QByteArray()});
        }
    }
}

void KernelNotifications::deliver(const Event &event)
{
    for (Listener *listener : qAsConst(m_listeners)) {
        const auto watch = listener->m_watches.constFind(event.watch);
        const bool wanted = event.watch == -1
                         || (watch != listener->m_watches.cend() && (event.mask & (*watch | alwaysDelivered)) != 0);
        if (!wanted)
            continue;
        const bool wasIdle = listener->m_pending.isEmpty();
        if (listener->m_pending.size() < mostPendingEvents)
            listener->m_pending.append(event);
        else
            listener->m_pending = {overflow()}; // as the kernel's own queue does
        if (event.mask & IN_IGNORED)
            listener->m_watches.remove(event.watch); // the kernel dropped it: its number is free again
        if (wasIdle && listener->m_wake)
            listener->m_wake();
    }
}

// One notifier per thread: Qt's dispatcher takes one notifier of a kind
// per descriptor and thread. Where several threads have one, the first to
// read finds everything; the others find the queue empty.
bool KernelNotifications::startWaking(const Listener *listener)
{
    QThread *const thread = QThread::currentThread();
    if (m_wakingThreads.value(listener) == thread)
        return true;
    if (!ensure())
        return false;
    if (!QAbstractEventDispatcher::instance(thread)) {
        errno = ENOTSUP;
        return false;
    }
    stopWaking(listener);
    ThreadWaking &waking = m_waking[thread];
    if (!waking.notifier) {
        waking.notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
        QObject::connect(waking.notifier, &QSocketNotifier::activated, [this] {
            const std::lock_guard<std::mutex> locker(m_lock);
            readQueue();
        });
    }
    ++waking.listeners;
    m_wakingThreads.insert(listener, thread);
    return true;
}

void KernelNotifications::stopWaking(const Listener *listener)
{
    const auto waking = m_waking.find(m_wakingThreads.take(listener));
    if (waking == m_waking.end() || --waking->listeners > 0)
        return;
    QSocketNotifier *const notifier = waking->notifier;
    m_waking.erase(waking);
    // Another thread's notifier is deleted by its own thread: until then,
    // a read it makes is one like any other.
    if (notifier->thread() == QThread::currentThread())
        delete notifier;
    else
        notifier->deleteLater();
}

KernelNotifications::Listener::Listener(std::function<void()> wake)
    : m_wake(std::move(wake))
{
    instance().attach(this);
}

KernelNotifications::Listener::~Listener()
{
    instance().detach(this);
}

int KernelNotifications::Listener::add(const QByteArray &path, quint32 mask)
{
    KernelNotifications &notifications = instance();
    const std::lock_guard<std::mutex> locker(notifications.m_lock);
    if (!notifications.ensure())
        return -1;
    // Added to what other listeners of the inode asked for.
    const int watch = ::inotify_add_watch(notifications.m_fd, path.constData(), mask | IN_MASK_ADD);
    if (watch < 0)
        return -1;
    m_watches[watch] |= mask;
    return watch;
}

bool KernelNotifications::Listener::wakeHere()
{
    if (!m_wake)
        return true;
    KernelNotifications &notifications = instance();
    const std::lock_guard<std::mutex> locker(notifications.m_lock);
    return notifications.startWaking(this);
}

void KernelNotifications::Listener::stopWaking()
{
    KernelNotifications &notifications = instance();
    const std::lock_guard<std::mutex> locker(notifications.m_lock);
    notifications.stopWaking(this);
}

void KernelNotifications::Listener::remove(int watch)
{
    KernelNotifications &notifications = instance();
    const std::lock_guard<std::mutex> locker(notifications.m_lock);
    if (!m_watches.remove(watch))
        return; // not this listener's (any more)
    if (!notifications.isWatchedByOthers(watch, this))
        ::inotify_rm_watch(notifications.m_fd, watch);
}

QVector<KernelNotifications::Event> KernelNotifications::Listener::take()
{
    KernelNotifications &notifications = instance();
    const std::lock_guard<std::mutex> locker(notifications.m_lock);
    notifications.readQueue();
    QVector<Event> events;
    events.swap(m_pending);
    return events;
}
} // namespace Store
