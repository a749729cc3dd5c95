#ifndef DEDEDERUD_STORE_KERNELNOTIFICATIONS_P_H
#define DEDEDERUD_STORE_KERNELNOTIFICATIONS_P_H

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <functional>
#include <mutex>

class QSocketNotifier;
class QThread;

namespace Store
{
// The process's one inotify instance, shared by everything that follows
// directories: the read side's index of the settings directories and every
// settings watcher. One descriptor however many follow, and one watch per
// inode however many ask for it (the kernel gives an inode one watch per
// instance; its events go to every listener that asked, each seeing only
// the events of its own mask).
//
// A listener takes its events when it wants them (take()). One that gives
// a wake-up function is also told when events came for it: every thread
// with such listeners has one socket notifier on the instance, made and
// deleted with its first and last of them, through which its event loop
// reads the kernel's queue. The events are delivered by whichever thread
// read them, and the wake-up function is called there: it should post.
// The instance starts no thread.
class KernelNotifications
{
public:
    struct Event {
        int watch = -1; // -1 for an overflow of the kernel's queue, which every listener gets
        quint32 mask = 0;
        QByteArray name;
    };

    class Listener
    {
    public:
        explicit Listener(std::function<void()> wake = {});
        ~Listener();
        Listener(const Listener &) = delete;
        Listener &operator=(const Listener &) = delete;

        // Watches `path` for the events of `mask` (besides IN_IGNORED and
        // IN_UNMOUNT, which always come); the watch's number, or -1 and
        // errno. The same inode asked for twice is one watch.
        int add(const QByteArray &path, quint32 mask);
        // For a listener with a wake-up function: the calling thread's
        // event loop reads the kernel's queue for it from now on, in place
        // of the thread that did before. False, with errno ENOTSUP, where
        // the thread has no event dispatcher (and EMFILE or the like
        // where the process can have no instance). True at once for a
        // listener without a wake-up function.
        bool wakeHere();
        // No thread reads the queue for it any more (called in the thread
        // that did, before the listener leaves it).
        void stopWaking();
        // No more events of the watch for this listener.
        void remove(int watch);
        // The events that came for this listener since the last call, the
        // kernel's queue read first: whatever was queued before the call
        // is in. Where more came than are kept, an overflow (watch -1)
        // stands for those before it.
        QVector<Event> take();

    private:
        friend class KernelNotifications;
        const std::function<void()> m_wake;
        QHash<int, quint32> m_watches; // with their masks; guarded by the instance's lock
        QVector<Event> m_pending;
    };

    // False (and errno) when the process can have no instance.
    static bool isAvailable();

private:
    KernelNotifications() = default;
    static KernelNotifications &instance();

    bool ensure();
    void startAfresh();
    void attach(Listener *listener);
    void detach(Listener *listener);
    void readQueue();
    void deliver(const Event &event);
    bool isWatchedByOthers(int watch, const Listener *listener) const;
    bool startWaking(const Listener *listener);
    void stopWaking(const Listener *listener);

    struct ThreadWaking {
        QSocketNotifier *notifier = nullptr; // lives in its thread
        int listeners = 0;
    };

    std::mutex m_lock;
    int m_fd = -1;
    QVector<Listener *> m_listeners;
    QHash<QThread *, ThreadWaking> m_waking;            // the threads with listeners to wake
    QHash<const Listener *, QThread *> m_wakingThreads; // which thread reads for which of them
};
} // namespace Store

#endif
