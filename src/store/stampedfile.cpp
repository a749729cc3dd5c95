#include "stampedfile_p.h"

#include "directorylisting_p.h"
#include "directorylock_p.h"
#include "inifile_p.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMessageLogger>
#include <QSettings>
#include <QTextStream>

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

// The checksum of the stamps. The process that loads the library supplies it.
unsigned int crc32(const unsigned char *data, unsigned int length);

namespace
{
// Whether the file just written reached the disk completely. On a full disk
// (ENOSPC) or past the process's file size limit (EFBIG) the settings object
// takes a short write for success and puts the cut-off copy in place of the
// file, reporting no error. A complete file ends with a line end; a cut one
// mostly does not, is as long as the size limit, or leaves its file system
// without a free block.
bool writtenCompletely(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    char last = '\n';
    if (size > 0 && (!file.seek(size - 1) || !file.getChar(&last)))
        return false;
    if (last != '\n')
        return false;

    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(size) >= limit.rlim_cur)
        return false;

    struct statvfs fileSystem;
    if (::statvfs(QFile::encodeName(path).constData(), &fileSystem) == 0) {
        // The blocks reserved for the super-user are his to fill.
        const auto freeBlocks = ::geteuid() == 0 ? fileSystem.f_bfree : fileSystem.f_bavail;
        if (freeBlocks == 0)
            return false;
    }
    return true;
}

// A second name of the same file (QFile::link would make a symbolic link).
bool hardLink(const QString &from, const QString &to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Replaces `to` by `from` in one step (QFile::rename refuses to replace).
bool replaceFile(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
} // namespace

QString Store::crcStamp(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const unsigned int checksum = crc32(reinterpret_cast<const unsigned char *>(utf8.constData()),
                                        static_cast<unsigned int>(utf8.size()));
    return QStringLiteral("%1").arg(quint64(checksum), stampLength, 16, QLatin1Char('0')).toUpper();
}

std::optional<QString> Store::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Applications filter the store's one diagnostic by its context, the
        // store's source file and this function text, fixed so that they do
        // not change with the code's layout.
        QMessageLogger("datasavecontrol.cpp", __LINE__, "bool readFile(const QString&, QString&)").debug()
            << "read fail";
        return std::nullopt;
    }
    QTextStream stream(&file);
    return stream.readAll();
}

bool Store::stampMatchesContent(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const StampSpan span = stampSpan(fileName);
    if (span.isNull())
        return false;
    const std::optional<QString> text = readFile(path);
    return text && crcStamp(*text) == fileName.midRef(span.position, span.length);
}

void Store::renameWithCrc(const QString &path)
{
    const std::optional<QString> text = readFile(path);
    if (!text)
        return;
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    const QString stamp = crcStamp(*text);
    const StampSpan span = stampSpan(fileName);
    QString stampedName = fileName;
    if (!span.isNull() && span.length == stampLength)
        stampedName.replace(span.position, span.length, stamp);
    else
        stampedName.insert(dot, QLatin1Char('_') + stamp);
    if (stampedName == fileName)
        return;

    const QString directory = info.path();
    if (QFile::rename(path, directory + QLatin1Char('/') + stampedName))
        syncDirectory(directory); // the new name survives a power cut too
}

Store::CheckedWrite::CheckedWrite(const DirectoryLock &lock, const QString &prefix, QSettings &settings)
    : m_settings(settings)
    , m_path(settings.fileName())
    , m_directory(lock.path())
    , m_checked(lock.holdsExclusive())
{
    if (!m_checked)
        return;
    m_backup = m_directory + QLatin1Char('/') + prefix + QLatin1String(".previous");
    QFile::remove(m_backup); // from a writer that died before it finished
    m_existed = QFileInfo::exists(m_path);
    // File systems without hard links get no backup.
    m_hasBackup = m_existed && hardLink(m_path, m_backup);
}

Store::CheckedWrite::~CheckedWrite()
{
    if (m_hasBackup)
        QFile::remove(m_backup);
}

bool Store::CheckedWrite::commit()
{
    if (!parsedSafely(m_settings, [this] { m_settings.sync(); }))
        return false; // nothing was written
    if (!m_checked || writtenCompletely(m_path))
        return true;
    qWarning("%s could not be written completely (is the disk full?); the previous content is kept",
             qPrintable(m_path));
    restorePrevious();
    return false;
}

void Store::CheckedWrite::restorePrevious()
{
    // If the file was not replaced at all, both names still are the same
    // file and rename() leaves both in place.
    if (m_hasBackup && replaceFile(m_backup, m_path)) {
        QFile::remove(m_backup);
        m_hasBackup = false;
    } else if (!m_existed) {
        QFile::remove(m_path);
    }
    // Otherwise the cut-off file stays, unstamped, and its check fails.
    syncDirectory(m_directory);
}
