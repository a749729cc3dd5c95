// The watch command: each change of the general settings as it happens.
#include "command.h"
#include "settingvalue.h"

#include "platformpaths_p.h"

#include <datadefault.h>
#include <settingswatcher.h>

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace
{
// File scope, because a signal handler receives no context pointer. noteSignal writes to [0] and
// the notifier reads from [1]; -1 means no pair is open. There is one pair for the process, so
// only one StopOnSignal may exist at a time.
int g_signalSockets[2] = {-1, -1};

void noteSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
    Q_UNUSED(written) // a full socket already holds a note
}

// Ends an event loop on SIGINT or SIGTERM. The handler only writes a byte
// to a socket pair; the loop learns of it through a notifier on the other
// end, so that nothing but write() runs inside the handler.
class StopOnSignal
{
public:
    explicit StopOnSignal(QEventLoop &loop)
    {
        // On failure m_installed stays false, so the destructor leaves signals and descriptors
        // alone and the caller has to ask isInstalled().
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalSockets) != 0)
            return;
        m_notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, &loop);
        QObject::connect(m_notifier, &QSocketNotifier::activated, &loop, [&loop] {
            // Taking the byte out matters: while it stays unread the socket remains readable and
            // the notifier would fire again.
            char byte;
            const ssize_t read = ::read(g_signalSockets[1], &byte, 1);
            Q_UNUSED(read)
            loop.quit();
        });
        // The handlers go in last, once the socket pair and notifier exist, so noteSignal has an
        // open descriptor from its first call. The previous actions are kept for the destructor to
        // put back.
        struct sigaction action = {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, &m_previousInt);
        ::sigaction(SIGTERM, &action, &m_previousTerm);
        m_installed = true;
    }

    ~StopOnSignal()
    {
        if (!m_installed)
            return;
        ::sigaction(SIGINT, &m_previousInt, nullptr);
        ::sigaction(SIGTERM, &m_previousTerm, nullptr);
        // The old handlers are back by now, so noteSignal can't write to a closed descriptor. The
        // notifier goes before the descriptor it watches, and while its parent loop still exists,
        // which therefore won't delete it a second time.
        delete m_notifier;
        ::close(g_signalSockets[0]);
        ::close(g_signalSockets[1]);
        g_signalSockets[0] = g_signalSockets[1] = -1;
    }

    // A copy would restore the handlers and close the descriptors twice.
    StopOnSignal(const StopOnSignal &) = delete;
    StopOnSignal &operator=(const StopOnSignal &) = delete;

    bool isInstalled() const { return m_installed; }

private:
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previousInt = {};
    struct sigaction m_previousTerm = {};
    bool m_installed = false;
};

// A value as the file returns it, in the type of the key's factory default.
QVariant typedValue(const QString &key, const QVariant &stored)
{
    // An invalid stored value means the key was removed and passes through unchanged, so
    // printChange can still recognise it. A key without a factory default keeps the type it
    // arrived with.
    const QVariant factory = DataDefault::getDefault(key);
    return factory.isValid() && stored.isValid() ? SettingValue::asTypeOf(stored, factory) : stored;
}

void printLine(Invocation &call, const QJsonObject &object)
{
    // Compact output has no line breaks, which keeps each object on one line.
    call.out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

void printChange(Invocation &call, const QString &key, const QVariant &stored, const QString &group)
{
    const QVariant value = typedValue(key, stored);
    const QVariant visible = call.shown(key, value);
    // Masking is inferred from shown() returning something other than the value. The type name is
    // taken from the real value, not from its mask.
    const bool masked = visible != value;
    if (call.json()) {
        // For a removed key the default QJsonValue() is null, giving "value":null.
        QJsonObject line{{QStringLiteral("key"), key},
                         {QStringLiteral("value"), value.isValid() ? SettingValue::toJson(visible) : QJsonValue()},
                         {QStringLiteral("type"), SettingValue::typeName(value)},
                         {QStringLiteral("group"), group}};
        if (masked)
            line.insert(QStringLiteral("masked"), true);
        printLine(call, line);
    } else if (value.isValid()) {
        call.out << key << " = " << (masked ? visible.toString() : SettingValue::display(value)) << " ("
                 << SettingValue::typeName(value) << (masked ? "; masked, --show-secrets shows it" : "") << ")\n";
    } else {
        call.out << key << " removed\n";
    }
    // Without a flush, lines could sit in the buffer while the loop waits for the next change, and
    // a reader on a pipe would see nothing.
    call.out.flush();
}

void printReset(Invocation &call)
{
    if (call.json())
        printLine(call, {{QStringLiteral("reset"), true}});
    else
        call.out << "reset: the general settings file was removed\n";
    call.out.flush();
}

int runWatch(Invocation &call)
{
    QEventLoop loop;
    // Declared after the loop so that it is destroyed first; its notifier is a child of that loop.
    const StopOnSignal stop(loop);
    if (!stop.isInstalled())
        return call.fail(ExitFailure, QStringLiteral("cannot catch SIGINT and SIGTERM"));
    SettingsWatcher watcher;
    const QString group = call.group();
    // The lambda refers to locals of runWatch, which live on until exec() has returned. Changes in
    // other groups are dropped here, whereas a reset is printed whatever group was chosen.
    QObject::connect(&watcher, &SettingsWatcher::settingChanged, &loop,
                     [&](const QString &key, const QVariant &value, const QString &changedGroup) {
                         if (changedGroup == group)
                             printChange(call, key, value, changedGroup);
                     });
    QObject::connect(&watcher, &SettingsWatcher::settingsReset, &loop, [&] { printReset(call); });
    call.warn(QStringLiteral("watching group '%1' of the general settings in %2; stop with Ctrl-C")
                  .arg(group, PlatformPaths::settingsDirectory()));
    call.err.flush();
    // A signal that came before this point is not lost: its byte waits in the socket and ends the
    // loop as soon as it runs.
    loop.exec();
    return ExitSuccess;
}
} // namespace

QList<Command> watchCommands()
{
    // The help text spells out the line formats of printChange and printReset, so a change to
    // either must be carried over here.
    return {
        {QStringLiteral("watch"),
         QString(),
         QStringLiteral("Print each change of the general settings as it happens, until interrupted."),
         QStringLiteral("Prints one line per changed, added or removed key of the group: the key and\n"
                        "its new value, typed by its factory default, or \"KEY removed\"; a factory\n"
                        "reset prints a line of its own before its removals. Which process made the\n"
                        "change is not known. --json prints one JSON object per line with the\n"
                        "members key, value (null when removed), type and group; a reset prints\n"
                        "{\"reset\":true}. Secrets are masked unless --show-secrets. Ends with exit\n"
                        "status 0 on SIGINT (Ctrl-C) or SIGTERM."),
         {Option::groupOption(), Option::jsonOption(), Option::showSecretsOption()},
         0,
         0,
         runWatch},
    };
}
