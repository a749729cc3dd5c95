// A reader that lives through another process's re-stamped saves, beside
// the same reads in a fresh process and per-call QSettings reads on the
// file's path, in alternating blocks of calls (see bench_reads.cpp for why
// blocks):
//
//   bench_longlived            this process reads the general settings (165
//                              keys, 11 files) after each of another
//                              process's re-stamped saves; after 10 and
//                              after 1000 of them, once the directory
//                              settled, its reads are measured
//   bench_longlived fresh      the same settled reads in a new process
//                              (run by the first; prints nanoseconds per call)
//
// Prints Markdown table rows. The file system is that of TMPDIR.
#include "testroots.h"
#include "testsupport.h"

#include "benchutil.h"

#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <cstdio>
#include <vector>

namespace
{
using namespace BenchUtil;

const QString group = QStringLiteral("setup");
constexpr int blockCalls = 25;
constexpr int blocksPerRound = 40;
constexpr int rounds = 9;
// Past the tick of every file system with fine times (one-second times
// need three seconds).
constexpr int settleMs = 100;

QString settingKey(int index)
{
    return QStringLiteral("setting.key%1").arg(index % generalSettings);
}

QString currentPath(const TestRoots &roots)
{
    const QDir dir(roots.settingsDir());
    return dir.filePath(dir.entryList({setupMenu + QLatin1String("*.ini")}, QDir::Files).value(0));
}

int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() - 1;
}

// Nanoseconds per call of one block of the library's reads (`library`) or
// of per-call QSettings reads on `path`.
qint64 block(bool library, const QString &path, int &next)
{
    const QVariant fallback(QStringLiteral("none"));
    const qint64 start = nowNs();
    for (int i = 0; i < blockCalls; ++i) {
        const QString key = settingKey(next++);
        QVariant value;
        if (library) {
            value = DataSaveControl::readSettingData(key, fallback, group);
        } else {
            QSettings settings(path, QSettings::IniFormat);
            settings.beginGroup(group);
            value = settings.value(key, fallback);
        }
        if (Q_UNLIKELY(value == fallback))
            qFatal("wrong value read");
    }
    return (nowNs() - start) / blockCalls;
}

struct PerCall {
    double library = 0;
    double qsettings = 0;
};

// Alternating blocks of both sides, the median per call of each.
PerCall measure(const QString &path)
{
    std::vector<double> library;
    std::vector<double> qsettings;
    int next = 0;
    for (int b = 0; b < blocksPerRound; ++b) {
        for (int s = 0; s < 2; ++s) {
            const bool isLibrary = (s + b) % 2 == 0;
            (isLibrary ? library : qsettings).push_back(double(block(isLibrary, path, next)));
        }
    }
    return {median(library), median(qsettings)};
}

int fresh()
{
    DataSaveControl::initQSettingPath();
    DataSaveControl::readSettingData(settingKey(0), QVariant(), group);
    QThread::msleep(settleMs);
    const QString path = QString::fromLocal8Bit(qgetenv("BENCH_SETTINGS_FILE"));
    std::printf("%.0f\n", measure(path).library);
    return 0;
}

class LongLived
{
public:
    int run();

private:
    void saveFromAnotherProcess();
    double freshPerCall(const QString &path);
    void row(int saves, int descriptors);

    TestRoots m_roots;
    QProcess m_writer;
    int m_saves = 0;
};

void LongLived::saveFromAnotherProcess()
{
    m_writer.write(QStringLiteral("other.key %1 1\n").arg(++m_saves).toUtf8());
    while (!m_writer.canReadLine()) {
        if (!m_writer.waitForReadyRead(10000))
            qFatal("the writer process failed");
    }
    m_writer.readLine();
}

double LongLived::freshPerCall(const QString &path)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BENCH_SETTINGS_FILE"), path);
    child.setProcessEnvironment(environment);
    startInRoots(child, m_roots, QCoreApplication::applicationFilePath(), {QStringLiteral("fresh")});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        qFatal("the fresh reader failed");
    return child.readAllStandardOutput().trimmed().toDouble();
}

// Rounds of this process's blocks and a fresh process's, in turns.
void LongLived::row(int saves, int descriptors)
{
    QThread::msleep(settleMs);
    const QString path = currentPath(m_roots);
    std::vector<double> library;
    std::vector<double> qsettings;
    std::vector<double> freshLibrary;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2)
            freshLibrary.push_back(freshPerCall(path));
        const PerCall own = measure(path);
        library.push_back(own.library);
        qsettings.push_back(own.qsettings);
        if (round % 2 == 0)
            freshLibrary.push_back(freshPerCall(path));
    }
    const double ownRead = median(library);
    const double freshRead = median(freshLibrary);
    const double onPath = median(qsettings);
    std::printf("| %s | %d | %.2f us | %.2f us | %.2f (1.1 %s) | %.2f us | %.2f (0.7 %s) | %d |\n",
                qPrintable(fileSystemOf(m_roots.base())), saves, ownRead / 1000, freshRead / 1000, ownRead / freshRead,
                ownRead <= 1.1 * freshRead ? "held" : "MISSED", onPath / 1000, ownRead / onPath,
                ownRead <= 0.7 * onPath ? "held" : "MISSED", descriptors);
    std::fflush(stdout);
}

int LongLived::run()
{
    m_roots.makeDirectories();
    QDir().mkpath(m_roots.volatileDir()); // as on a unit where a volatile setting was stored
    const QByteArray filler("[Resume]\nsource=1\nposition=42\n");
    for (const char *name : otherDomainFiles)
        writeFile(m_roots.settingsDir() + QLatin1Char('/') + QLatin1String(name), filler);
    for (int i = 0; i < generalSettings; ++i)
        DataSaveControl::saveSettingData(settingKey(i), QStringLiteral("value %1").arg(i), group, i == 0);
    startInRoots(m_writer, m_roots, suiteProgram(QStringLiteral("bench_watchwriter")), {});
    for (const int until : {10, 1000}) {
        while (m_saves < until) {
            saveFromAnotherProcess();
            DataSaveControl::readSettingData(settingKey(m_saves), QVariant(), group);
        }
        const int descriptors = openDescriptors();
        row(m_saves, descriptors);
    }
    m_writer.closeWriteChannel();
    m_writer.waitForFinished(10000);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("fresh"))
        return fresh();
    DataSaveControl::initQSettingPath();
    return LongLived().run();
}
