#include "inisnapshot_p.h"

#include <QFile>
#include <QSettings>

#include <atomic>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace Store;

// QSettings keeps one parsed copy of each file path per process and parses
// the file again only when its size or its modification time (in
// milliseconds) differ from that copy's. A write of the same size within
// one tick of the file system's clock (a whole second on some flash file
// systems) would read as no change. So the text is parsed from an anonymous
// memory file, reached through its /proc/self/fd name, whose modification
// time is one that no earlier parse of this process used.
class MemoryFile
{
public:
    explicit MemoryFile(const QByteArray &content)
        : m_fd(::memfd_create("dedederud-settings", MFD_CLOEXEC))
    {
        if (m_fd >= 0 && !(writeAll(content) && giveUniqueTime()))
            close();
    }
    ~MemoryFile() { close(); }

    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    bool writeAll(const QByteArray &content)
    {
        for (qint64 done = 0; done < content.size();) {
            const ssize_t written = ::write(m_fd, content.constData() + done, size_t(content.size() - done));
            if (written <= 0)
                return false;
            done += written;
        }
        return true;
    }

    bool giveUniqueTime()
    {
        static std::atomic<long> lastSecond{0};
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT; // the access time is of no concern
        times[1].tv_sec = ++lastSecond;
        times[1].tv_nsec = 0;
        return ::futimens(m_fd, times) == 0;
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
};

bool isComplete(const QByteArray &content)
{
    return content.isEmpty() || content.endsWith('\n');
}

std::optional<IniEntries> parse(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    IniEntries entries;
    // Qt's parser throws std::bad_alloc for a value that claims an absurd
    // size, as in a corrupt file.
    try {
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            entries.insert(key, settings.value(key));
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    return entries;
}
} // namespace

std::optional<IniEntries> Store::readCompleteIniFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError || !isComplete(content))
        return std::nullopt;
    file.close();
    const MemoryFile copy(content);
    // Without memory files (an old kernel) the file is parsed where it is.
    return parse(copy.isOpen() ? copy.path() : path);
}
