#include "fuzzroots.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace
{
// The files of the process's own (see evictInputFromSettingsCache()); the
// directory is removed when the process ends normally.
const QString &processDirectory()
{
    static QTemporaryDir directory(QDir::tempPath() + QLatin1String("/dedederud-fuzz-XXXXXX"));
    if (!directory.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory under %s\n", qPrintable(QDir::tempPath()));
        std::abort();
    }
    static const QString path = directory.path();
    return path;
}

// The store logs a debug line for every unreadable file and Qt warns about
// some malformed values; thousands of inputs a second would drown the
// fuzzer's own output. Critical and fatal messages still show, and a fatal
// one still aborts.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

const bool g_quiet = (qInstallMessageHandler(&quietMessages), true);

// QSettings keeps up to about ten parsed files in its cache after their
// settings objects are gone; an input's files would stay there until later
// inputs push them out. Then one input allocates what another frees, and
// libFuzzer, which looks for a leak whenever an input allocates more than
// it frees, runs its costly leak check on about every other input. Opening
// these files of the process's own, again and again the same, pushes the
// input's files out at the end of the input itself: every input frees what
// it allocated.
void evictInputFromSettingsCache()
{
    constexpr int files = 16; // cost of a few keys: 10; the cache holds 100
    static const QStringList paths = [] {
        QStringList list;
        for (int i = 0; i < files; ++i) {
            const QString path = processDirectory() + QStringLiteral("/evict%1.ini").arg(i);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("[e]\nk=1\n") <= 0)
                std::abort();
            list.append(path);
        }
        return list;
    }();
    for (const QString &path : paths)
        QSettings(path, QSettings::IniFormat).value(QStringLiteral("e/k"));
}
}

FuzzRoots::FuzzRoots()
{
    Q_UNUSED(g_quiet)
    m_roots.makeDirectories();
}

FuzzRoots::~FuzzRoots()
{
    evictInputFromSettingsCache();
}

void FuzzRoots::writeSettingsFile(const QString &name, const QByteArray &content) const
{
    QFile file(settingsDir() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::abort();
    }
}

InputNames inputNames(const QByteArray &input, int limit)
{
    InputNames names;
    const QList<QByteArray> lines = input.split('\n');
    for (const QByteArray &raw : lines) {
        if (names.groups.size() >= limit && names.keys.size() >= limit)
            break;
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            if (end > 1 && names.groups.size() < limit)
                names.groups.append(QString::fromUtf8(line.mid(1, end - 1)));
        } else if (const int equals = line.indexOf('='); equals > 0 && names.keys.size() < limit) {
            // "record\key=value" is key "key" of record "record".
            const QByteArray key = line.left(equals).trimmed();
            names.keys.append(QString::fromUtf8(key.mid(key.lastIndexOf('\\') + 1)));
        }
    }
    return names;
}
