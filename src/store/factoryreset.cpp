/*
 * Removes settings files by choosing names while the directory's exclusive lock is held, unlinking
 * them and flushing the directory. removeSelected() owns the lock, the removal and the recorded
 * status; the public functions differ only in the selection they hand it. deleteCurrentFile()
 * picks at most one name, while the other two go through removeMatching(), which tests each listed
 * entry.
 */
#include "factoryreset_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "domains_p.h"
#include "fileio_p.h"
#include "platformpaths_p.h"
#include "writestatus_p.h"

#include <QFile>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace Store;

// Files of the device that no function of the library writes but the
// reset deletes, with the general settings.
constexpr QLatin1String deviceFiles[] = {
    latin1("KRMA7702Info"),
    latin1("KRMA7702Backup"),
    latin1("KRMA7702BackupInfo"),
};

QStringList plainFileNames(const QStringList &names)
{
    QStringList plain;
    for (const QString &name : names) {
        if (isPlainFileName(name))
            plain.append(name);
    }
    return plain;
}

QStringList resetNames()
{
    QStringList names;
    for (const Domain &domain : domains) {
        if (domain.deletedByReset)
            names.append(domain.name);
    }
    for (const QLatin1String &name : deviceFiles)
        names.append(name);
    return names;
}

// A name also covers longer names: "KRMA7702Backup" takes "krma7702backup.old" and
// "KRMA7702BackupInfo" too. An empty list matches nothing.
bool startsWithAny(const QString &file, const QStringList &names)
{
    for (const QString &name : names) {
        if (file.startsWith(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isOrganisationFile(const QString &file)
{
    return file.endsWith(iniSuffix, Qt::CaseInsensitive)
        && file.contains(PlatformPaths::organisation, Qt::CaseInsensitive);
}

// Removes, under the exclusive lock, the files or links of the settings
// directory that `select` picks from the entries listed, then flushes the
// directory. `select` sets its error number when the listing failed.
bool removeSelected(const std::function<QStringList(const DirectoryLock &, int &listingError)> &select)
{
    const QString directory = PlatformPaths::settingsDirectory();
    const DirectoryLock lock(directory, DirectoryLock::Exclusive, writeLockTimeoutMs, DirectoryLock::KeepMissing);
    if (lock.error() == ENOENT) {
        recordWriteSuccess(); // no directory, nothing to remove
        return true;
    }
    if (!lock.holdsExclusive()) {
        recordSystemFailure(lock.error(), directory, QStringLiteral("locking the directory"));
        return false;
    }
    int firstError = 0;
    QString failed;
    int removed = 0;
    // A listing error lands in `firstError` before the loop. The names found until then are still
    // removed, but the error stays the one reported, and `failed` stays empty so that the status
    // names the directory.
    const QStringList files = select(lock, firstError);
    for (const QString &file : files) {
        // Relative to the locked descriptor, so the removal stays in the locked directory even if
        // its path changes. One failure does not end the loop; only the first is kept for the
        // status.
        if (::unlinkat(lock.fd(), QFile::encodeName(file).constData(), 0) == 0) {
            ++removed;
        } else if (firstError == 0) {
            firstError = errno;
            failed = file;
        }
    }
    // If the second of three files cannot be unlinked, `removed` is 2, the flush is skipped and
    // the status says partly removed, naming that file. If all three go and only the flush fails,
    // it says removed but unflushed.
    Left left = removed == 0 ? Left::PreviousContent : Left::PartlyRemoved;
    if (firstError == 0) {
        firstError = syncFile(lock.fd());
        if (removed != 0)
            left = Left::RemovedUnflushed;
    }
    if (firstError != 0) {
        recordSystemFailure(firstError, failed.isEmpty() ? directory : pathOf(directory, failed),
                            QStringLiteral("removing"), left);
        return false;
    }
    recordWriteSuccess();
    return true;
}

// The files and links of the directory, hidden ones aside, that `matches`.
template <typename Matches>
bool removeMatching(Matches matches)
{
    // Names are gathered first and unlinked after the listing ends, so the directory does not
    // change under its own enumeration.
    return removeSelected([&](const DirectoryLock &lock, int &listingError) {
        QStringList files;
        const bool listed = forEachEntry(lock.fd(), [&](const char *name, EntryType type) {
            const QString file = QFile::decodeName(name);
            if (!isHiddenName(file) && type != EntryType::Other && matches(file))
                files.append(file);
        });
        // A zero here would pass for success, so a failure without an errno becomes EIO.
        if (!listed)
            listingError = errno != 0 ? errno : EIO;
        return files;
    });
}
} // namespace

namespace Store
{
bool deleteCurrentFile(const QString &prefix)
{
    // Without a match the empty list still leads to a flush and a recorded success.
    return removeSelected([&](const DirectoryLock &lock, int &) {
        const QString file = firstMatchingFileName(lock.fd(), lock.path(), prefix);
        return file.isEmpty() ? QStringList() : QStringList{file};
    });
}

bool clearFiles(const QStringList &names)
{
    const QStringList plain = plainFileNames(names);
    return removeMatching([&](const QString &file) { return startsWithAny(file, plain); });
}

bool deleteAllConfigFiles()
{
    const QStringList names = resetNames();
    return removeMatching([&](const QString &file) { return startsWithAny(file, names) || isOrganisationFile(file); });
}
} // namespace Store
