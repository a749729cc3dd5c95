/*
 * Finds the settings file of a prefix by reading a directory's entries straight from its
 * descriptor. forEachEntry() streams raw names and types, firstMatchingFileName() tests the bytes
 * and decodes the names that pass, and FirstInNameOrder keeps the lowest. A failed read or a tie
 * falls back to a QDir listing by path. Reading moves the position of the caller's descriptor,
 * which stays open.
 */
#include "directorylisting_p.h"

#include "fileio_p.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// For reading and locking a directory, never handed to a child process.
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

Store::EntryType typeOf(int dirFd, const char *name, unsigned char type)
{
    // Some file systems do not report a type, so it is looked up without following a link. An
    // entry that is gone by then becomes Other and is no candidate.
    if (type == DT_UNKNOWN) {
        struct stat status;
        if (::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return Store::EntryType::Other;
        type = S_ISREG(status.st_mode) ? DT_REG : S_ISLNK(status.st_mode) ? DT_LNK : DT_UNKNOWN;
    }
    return type == DT_REG ? Store::EntryType::RegularFile
         : type == DT_LNK ? Store::EntryType::SymbolicLink
                          : Store::EntryType::Other;
}

// isDomainFileName() on the encoded name and prefix, so that only the
// names that pass are decoded.
bool isEncodedDomainFileName(const char *name, const QByteArray &prefix)
{
    const size_t length = std::strlen(name);
    const size_t suffixLength = size_t(Store::iniSuffix.size());
    // The length tests come first, so that neither comparison reaches outside the name. For
    // "DVRINFO.ini" (11 bytes) the suffix is compared from offset 7.
    return name[0] != '.' && length >= size_t(prefix.size()) && length >= suffixLength
        && std::memcmp(name, prefix.constData(), size_t(prefix.size())) == 0
        && qstrnicmp(name + length - suffixLength, Store::iniSuffix.data(), uint(suffixLength)) == 0;
}

// The answer through QDir's own order, among the regular files.
QString firstMatchInQDirOrder(const QString &directory, const QString &prefix)
{
    // NoSort means the QDir object's own order, by name ignoring case, not an unsorted list, so
    // the first match is the answer.
    const QStringList names = QDir(directory).entryList(QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    for (const QString &name : names) {
        if (Store::isDomainFileName(name, prefix))
            return name;
    }
    return QString();
}
} // namespace

namespace Store
{
bool isDomainFileName(const QString &name, const QString &prefix)
{
    return !isHiddenName(name) && name.startsWith(prefix) && name.endsWith(iniSuffix, Qt::CaseInsensitive);
}

void FirstInNameOrder::offer(const QString &name)
{
    const QString key = name.toLower();
    if (m_first.isNull() || key < m_firstKey) {
        m_first = name;
        m_firstKey = key;
        // A lower name makes an earlier tie irrelevant: after "B.ini" and "b.ini" tie, "a.ini"
        // becomes the first and clears it.
        m_tie = false;
    } else if (key == m_firstKey) {
        m_tie = true;
    }
}

int openDirectory(const QString &path)
{
    return openEncodedDirectory(QFile::encodeName(path));
}

int openEncodedDirectory(const QByteArray &path)
{
    return ::open(path.constData(), directoryFlags);
}

int reopenDirectory(int dirFd)
{
    // Opening "." relative to the descriptor reaches the same directory even if its path has
    // changed since.
    return ::openat(dirFd, ".", directoryFlags);
}

void syncDirectory(const QString &path)
{
    const FileDescriptor directory(openDirectory(path));
    if (directory.isValid())
        syncFile(directory.get());
}

bool forEachEntry(int dirFd, const std::function<void(const char *, EntryType)> &visit)
{
    // An earlier reading may have left the position at the end, where the next one would find
    // nothing.
    if (::lseek(dirFd, 0, SEEK_SET) != 0)
        return false;
    // Large enough for a directory of a thousand entries in one call.
    alignas(struct dirent64) char buffer[32768];
    for (;;) {
        const ssize_t length = ::getdents64(dirFd, buffer, sizeof buffer);
        if (length == 0)
            return true;
        // The entries of earlier batches have been visited by now, so a false return can follow a
        // partial listing.
        if (length < 0)
            return false;
        for (ssize_t offset = 0; offset < length;) {
            // Records vary in length, so each gives the step to the next. The name points into the
            // buffer, which the next batch overwrites: a visitor must copy what it keeps.
            const auto *entry = reinterpret_cast<const struct dirent64 *>(buffer + offset);
            offset += entry->d_reclen;
            const char *name = entry->d_name;
            if (qstrcmp(name, ".") != 0 && qstrcmp(name, "..") != 0)
                visit(name, typeOf(dirFd, name, entry->d_type));
        }
    }
}

// QDir builds a QFileInfo for every entry, which costs as much as the
// settings read it comes with, so the entries are read here in batches
// straight from the kernel, and only the candidates are decoded.
QString firstMatchingFileName(int dirFd, const QString &directory, const QString &prefix)
{
    return firstMatchingFileName(dirFd, directory, prefix, [](const char *, EntryType) {});
}

QString firstMatchingFileName(int dirFd, const QString &directory, const QString &prefix,
                              const std::function<void(const char *, EntryType)> &visit)
{
    const QByteArray encodedPrefix = QFile::encodeName(prefix);
    FirstInNameOrder candidates;
    const bool listed = forEachEntry(dirFd, [&](const char *name, EntryType type) {
        visit(name, type);
        if (type == EntryType::RegularFile && isEncodedDomainFileName(name, encodedPrefix))
            candidates.offer(QFile::decodeName(name));
    });
    // The fallback does not call `visit` again, so after a failed read the visitor has seen only
    // part of the directory.
    if (!listed || candidates.isTied())
        return firstMatchInQDirOrder(directory, prefix);
    return candidates.first();
}

QString firstMatchingFileName(const QString &directory, const QString &prefix)
{
    const int dirFd = openDirectory(directory);
    if (dirFd < 0)
        return QString();
    const QString name = firstMatchingFileName(dirFd, directory, prefix);
    ::close(dirFd);
    return name;
}

bool isPlainFileName(const QString &name)
{
    // A NUL would end the path early in the system calls, which take C strings.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString pathOf(const QString &directory, const QString &name)
{
    return directory + QLatin1Char('/') + name;
}
} // namespace Store
