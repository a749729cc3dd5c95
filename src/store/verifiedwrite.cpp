#include "verifiedwrite_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "durablereplace_p.h"
#include "fileio_p.h"
#include "searchcache_p.h"
#include "textrender_p.h"
#include "trustedpath_p.h"
#include "writestatus_p.h"

#include <QFile>
#include <QSettings>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace Store;

class VerifiedWrite
{
public:
    VerifiedWrite(const Domain &domain, const QString &directory, bool restamp)
        : m_domain(domain)
        , m_directory(directory)
        , m_restamp(restamp)
    {
    }

    VerifiedWrite(const VerifiedWrite &) = delete;
    VerifiedWrite &operator=(const VerifiedWrite &) = delete;

    bool run(const std::function<void(QSettings &)> &change);

private:
    QString pathOf(const QString &name) const { return Store::pathOf(m_directory, name); }
    // The name the new file takes, and its path, which failures name.
    QString targetName() const { return m_current.isEmpty() ? settingsFileName(m_domain.name) : m_current; }
    QString targetPath() const { return pathOf(targetName()); }
    bool fail(int error, const QString &path, const QString &action, Left left = Left::PreviousContent);
    bool fail(WriteStatus status, const QString &path, const QString &cause);
    bool failToLock(const DirectoryLock &lock);

    void findCurrentUnderLock(const DirectoryLock &lock);
    bool readCurrentBytes();

    const Domain &m_domain;
    const QString m_directory;
    const bool m_restamp;
    QString m_current; // name of the domain's current file; empty: none
    struct stat m_currentState = {};
    QByteArray m_currentContent;
};

bool VerifiedWrite::fail(int error, const QString &path, const QString &action, Left left)
{
    recordSystemFailure(error, path, action, left);
    return false;
}

bool VerifiedWrite::fail(WriteStatus status, const QString &path, const QString &cause)
{
    recordWriteFailure(status, path, cause);
    return false;
}

bool VerifiedWrite::failToLock(const DirectoryLock &lock)
{
    if (lock.error() == ETIMEDOUT)
        return fail(WriteStatus::LockTimedOut, m_directory,
                    QStringLiteral("another process held the directory lock for %1 ms").arg(writeLockTimeoutMs));
    if (lock.error() == ENOLCK)
        return fail(WriteStatus::LockUnavailable, m_directory, QStringLiteral("the file system offers no lock"));
    return fail(lock.error(), m_directory, QStringLiteral("opening the directory's lock"));
}

bool VerifiedWrite::run(const std::function<void(QSettings &)> &change)
{
    const DirectoryLock lock(m_directory, DirectoryLock::Exclusive, writeLockTimeoutMs);
    if (!lock.holdsExclusive())
        return failToLock(lock);
    findCurrentUnderLock(lock);
    if (!readCurrentBytes())
        return false;
    const QString target = targetName();
    const std::optional<RenderedText> rendered = renderDomainText(m_domain, m_directory, m_current, pathOf(target),
                                                                  m_currentContent, change);
    if (!rendered)
        return false;
    // A change that leaves nothing to write creates no file, as a settings
    // object would create none.
    if (rendered->changed || !m_current.isEmpty()) {
        const struct stat *replaced = m_current.isEmpty() ? nullptr : &m_currentState;
        if (!replaceDurably(lock, m_directory, m_domain.name, target, replaced, rendered->text, m_restamp))
            return false;
    }
    recordWriteSuccess();
    return true;
}

// Finds the domain's current file and removes the files left by writers
// that were killed, through the descriptor of the exclusive lock this
// write holds (the read path would wait for a shared lock of its own).
// Under that lock no other writer is at work. Where the kernel's
// notifications followed the directory, they tell both; otherwise the
// directory is read once.
void VerifiedWrite::findCurrentUnderLock(const DirectoryLock &lock)
{
    const QByteArray prefix = QFile::encodeName(temporaryPrefixOf(m_domain.name));
    QList<QByteArray> leftovers;
    const auto collectLeftover = [&](const char *name, EntryType type) {
        if (type != EntryType::Other && qstrncmp(name, prefix.constData(), uint(prefix.size())) == 0)
            leftovers.append(name);
    };
    QString found;
    if (const auto followed = SearchCache::instance().currentUnderExclusiveLock(lock, m_domain.name)) {
        found = followed->name;
        for (const QString &hidden : followed->hidden)
            collectLeftover(QFile::encodeName(hidden).constData(), EntryType::RegularFile);
    } else if (m_domain.stamped) {
        // The file that the domain's settings objects read.
        found = firstMatchingFileName(lock.fd(), m_directory, m_domain.name, collectLeftover);
    } else {
        forEachEntry(lock.fd(), collectLeftover);
    }
    if (!m_domain.stamped)
        m_current = settingsFileName(m_domain.name);
    else if (!found.isEmpty())
        m_current = settingsFileName(applicationNameOf(found, m_domain.name));
    for (const QByteArray &name : qAsConst(leftovers))
        ::unlinkat(lock.fd(), name.constData(), 0);
}

// The current file's bytes as they are, unparsed, which the new content is
// made from, and its state, whose permissions and times the new file follows.
bool VerifiedWrite::readCurrentBytes()
{
    if (!fileState(pathOf(m_current), m_currentState)) {
        m_current.clear(); // none, or a link or another kind of file, which the rename replaces
        return true;
    }
    const std::optional<QByteArray> content = readBytes(pathOf(m_current));
    if (!content) {
        return fail(WriteStatus::Unreadable, pathOf(m_current),
                    QStringLiteral("the file cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    m_currentContent = *content;
    return true;
}

} // namespace

namespace Store
{
QString temporaryPrefixOf(const QString &name)
{
    return QLatin1Char('.') + name + latin1(".new-");
}

bool writeVerified(const Domain &domain, const QString &directory, bool restamp,
                   const std::function<void(QSettings &)> &change)
{
    if (domain.scope == Scope::Volatile) {
        const QString distrust = prepareTrustedDirectory(directory);
        if (!distrust.isEmpty()) {
            recordWriteFailure(WriteStatus::PermissionDenied, directory, QStringLiteral("not used: ") + distrust);
            return false;
        }
    }
    return VerifiedWrite(domain, directory, restamp).run(change);
}
} // namespace Store
