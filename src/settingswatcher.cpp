#include "settingswatcher.h"

#include "directorywatch_p.h"
#include "platformpaths_p.h"
#include "store/directorylisting_p.h"
#include "store/domains_p.h"
#include "store/fileio_p.h"
#include "store/readstate_p.h"

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <cerrno>

#include <unistd.h>

using namespace Store;

namespace
{
// Notifications that follow each other within this many milliseconds are
// read once, together...
constexpr int coalesceMs = 10;
// ...but a steady stream of writes is read at least this often.
constexpr int longestDelayMs = 50;

// The store's domain that a watcher of `domain` follows: the row of the
// table that names the enumerator, else the general settings.
const Domain &storeDomainOf(SettingsWatcher::Domain domain)
{
    const char *const key = QMetaEnum::fromType<SettingsWatcher::Domain>().valueToKey(domain);
    for (const Domain &row : domains) {
        if (key && row.watchedAs == QLatin1String(key))
            return row;
    }
    return domains[0];
}

struct Change {
    QString group;
    QString key;
    QVariant value; // invalid: removed
};

Change changeOf(const QString &path, const QVariant &value)
{
    const KeyPath split = splitKeyPath(path);
    return {split.group, split.key, value};
}

// Every key whose value differs between the two states, in key path order.
QVector<Change> differences(const Entries &before, const Entries &after)
{
    QVector<Change> changes;
    auto old = before.cbegin();
    auto now = after.cbegin();
    while (old != before.cend() || now != after.cend()) {
        if (now == after.cend() || (old != before.cend() && old.key() < now.key())) {
            changes.append(changeOf(old.key(), QVariant()));
            ++old;
        } else if (old == before.cend() || now.key() < old.key()) {
            changes.append(changeOf(now.key(), now.value()));
            ++now;
        } else {
            if (!sameValue(old.value(), now.value()))
                changes.append(changeOf(now.key(), now.value()));
            ++old;
            ++now;
        }
    }
    return changes;
}
} // namespace

class SettingsWatcherPrivate
{
public:
    SettingsWatcherPrivate(SettingsWatcher *watcher, SettingsWatcher::Domain domain);

    void scheduleRead();
    void readAndReport();

    const SettingsWatcher::Domain domain;

private:
    const Domain &storeDomain; // the row of the table that `domain` follows

    enum class FileState { Missing, Unreadable, Read };

    FileState readCompleteEntries(Entries &entries);
    void report(const Entries &now, bool reset);

    SettingsWatcher *const q;
    QTimer *const coalescer;
    DirectoryWatch directoryWatch;
    QElapsedTimer pendingSince;
    Entries entries;       // the last complete read
    bool fileSeen = false; // whether a file was there at the last complete read
};

SettingsWatcherPrivate::SettingsWatcherPrivate(SettingsWatcher *watcher, SettingsWatcher::Domain domain)
    : domain(domain)
    , storeDomain(storeDomainOf(domain))
    , q(watcher)
    , coalescer(new QTimer(watcher))
    , directoryWatch(watcher, [this] { scheduleRead(); })
{
    coalescer->setSingleShot(true);
    QObject::connect(coalescer, &QTimer::timeout, q, [this] { readAndReport(); });

    // Watch first, then read: a write in between is read again.
    directoryWatch.follow(PlatformPaths::settingsDirectory());
    if (readCompleteEntries(entries) == FileState::Read)
        fileSeen = true;
}

void SettingsWatcherPrivate::scheduleRead()
{
    if (!coalescer->isActive())
        pendingSince.start();
    const qint64 left = longestDelayMs - pendingSince.elapsed();
    coalescer->start(int(qBound(qint64(0), left, qint64(coalesceMs))));
}

void SettingsWatcherPrivate::readAndReport()
{
    directoryWatch.follow(PlatformPaths::settingsDirectory());
    Entries now;
    switch (readCompleteEntries(now)) {
    case FileState::Unreadable:
        return; // a later notification brings the complete file
    case FileState::Missing:
        if (fileSeen) {
            fileSeen = false;
            report(Entries(), true);
        }
        return;
    case FileState::Read:
        fileSeen = true;
        report(now, false);
        return;
    }
}

// The domain's current file, read only when it is complete and every value
// of it parses: a writer that writes in place may be halfway, and a later
// notification brings the rest. A directory that cannot be opened is
// unreadable, not missing, so that it reports no reset.
//
// The directory's own entries change with every write of the store (each
// write puts a new file in place by a rename); the directory's watch also
// reports the writers that change the file in place.
SettingsWatcherPrivate::FileState SettingsWatcherPrivate::readCompleteEntries(Entries &read)
{
    const QString directory = PlatformPaths::settingsDirectory();
    const int dirFd = openDirectory(directory);
    if (dirFd < 0) {
        return Store::isMissingError(errno) ? FileState::Missing : FileState::Unreadable;
    }
    ::close(dirFd);
    const SettingsSnapshot current = readCurrentFile(directory, storeDomain);
    if (current.fileName().isEmpty())
        return FileState::Missing;
    if (!current.isReadable() || !current.file().complete || !current.file().unreadableKeys.isEmpty())
        return FileState::Unreadable;
    read = current.file().entries;
    return FileState::Read;
}

void SettingsWatcherPrivate::report(const Entries &now, bool reset)
{
    const QVector<Change> changes = differences(entries, now);
    entries = now;
    // A slot may delete the watcher, or make it read again.
    const QPointer<SettingsWatcher> alive(q);
    SettingsWatcher *const watcher = q;
    if (reset)
        Q_EMIT watcher->settingsReset();
    for (const Change &change : changes) {
        if (!alive)
            return;
        Q_EMIT watcher->settingChanged(change.key, change.value, change.group);
    }
}

SettingsWatcher::SettingsWatcher(QObject *parent)
    : SettingsWatcher(GeneralSettings, parent)
{
}

SettingsWatcher::SettingsWatcher(Domain domain, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SettingsWatcherPrivate>(this, domain))
{
}

SettingsWatcher::~SettingsWatcher() = default;

SettingsWatcher::Domain SettingsWatcher::domain() const
{
    return d->domain;
}
