// Writers of the three stamped domains at work at the same time, as threads
// of one process and as separate processes: no write may get lost, each
// domain keeps exactly one file, and every stamp is right at the end.
// The writers themselves (mixedwriter.h) check their reads as they go.
#include "mixedwriter.h"
#include "storecheck.h"

#include <datasavecontrol.h>

#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Only against hangs: under an emulator or a sanitizer a run takes many
// times as long as natively.
constexpr int helperTimeout = 600000;

// The lines of a helper's report, without the line ends.
QStringList reportLines(const QByteArray &output)
{
    QStringList lines;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.isEmpty())
            lines.append(QString::fromUtf8(line));
    }
    return lines;
}
} // namespace

class TestConcurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void mixedWritersLoseNothing_data();
    void mixedWritersLoseNothing();

private:
    std::unique_ptr<TestRoots> m_roots;
};

void TestConcurrency::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestConcurrency::cleanup()
{
    m_roots.reset();
}

void TestConcurrency::mixedWritersLoseNothing_data()
{
    QTest::addColumn<int>("threads");   // writers in this process
    QTest::addColumn<int>("processes"); // writers in child processes
    QTest::addColumn<int>("saves");     // saves of each writer

    // Threads share the store mutex and QSettings' per-process cache of
    // parsed files; processes share only the directory lock.
    QTest::newRow("threads of one process") << 4 << 0 << 20;
    QTest::newRow("processes") << 0 << 4 << 20;
    QTest::newRow("threads and processes") << 3 << 3 << 20;
}

void TestConcurrency::mixedWritersLoseNothing()
{
    QFETCH(int, threads);
    QFETCH(int, processes);
    QFETCH(int, saves);
    const int writers = threads + processes;

    // The child processes first, before there are threads to fork; each
    // waits for the word to start.
    std::vector<std::unique_ptr<QProcess>> children;
    for (int p = 0; p < processes; ++p) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startInRoots(*child, *m_roots, suiteProgram(QStringLiteral("tst_crashwriter")),
                     {QStringLiteral("mixed"), QString::number(threads + p), QString::number(saves)});
        QVERIFY(child->waitForStarted(helperTimeout));
        QByteArray output;
        while (!output.contains('\n')) {
            QVERIFY2(child->waitForReadyRead(helperTimeout), "a writer process never got ready");
            output += child->readAllStandardOutput();
        }
        QCOMPARE(output, QByteArray("ready\n"));
        children.push_back(std::move(child));
    }

    // No check may leave this function between here and the join.
    std::promise<void> start;
    const std::shared_future<void> go = start.get_future().share();
    std::vector<QStringList> threadProblems(static_cast<size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, saves, go, &threadProblems] {
            go.wait();
            threadProblems[size_t(t)] = MixedWriter::run(t, saves);
        });
    }
    // Written out now: the pipe is served by this thread, which is busy
    // joining the threads afterwards.
    bool told = true;
    for (const auto &child : children)
        told = child->write("go\n") == 3 && child->waitForBytesWritten(helperTimeout) && told;
    start.set_value();
    for (std::thread &worker : workers)
        worker.join();
    QVERIFY(told);

    QStringList problems;
    for (const QStringList &list : threadProblems)
        problems += list;
    for (const auto &child : children) {
        QVERIFY2(child->waitForFinished(helperTimeout), "a writer process hangs");
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QStringList lines = reportLines(child->readAllStandardOutput());
        const QString last = lines.isEmpty() ? QString() : lines.takeLast();
        QCOMPARE(last, QStringLiteral("done"));
        QCOMPARE(child->exitCode(), lines.isEmpty() ? 0 : 1);
        problems += lines;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // One file per domain, nothing left beside it, every stamp right.
    const QString dir = m_roots->settingsDir();
    QHash<QString, IniSnapshot> snapshots;
    for (const StoreDomains::Domain &domain : StoreDomains::stamped()) {
        const QString prefix = domain.prefix;
        const QStringList files = domainFiles(dir, prefix);
        QVERIFY2(files.size() == 1,
                 qPrintable(prefix + QLatin1String(": ") + settingsFiles(dir).join(QLatin1Char(' '))));
        QVERIFY2(domainLeftovers(dir, prefix).isEmpty(),
                 qPrintable(domainLeftovers(dir, prefix).join(QLatin1Char(' '))));
        QVERIFY2(DataSaveControl::checkConfigData(prefix), qPrintable(prefix));
        const IniSnapshot snapshot = readIniSnapshot(dir + QLatin1Char('/') + files.first(),
                                                     m_roots->base() + QStringLiteral("/snapshots"));
        QVERIFY(snapshot.copied);
        QCOMPARE(snapshot.status, QSettings::NoError);
        snapshots.insert(domain.name, snapshot);
    }

    // Every value written is there, and nothing else.
    const QString g = MixedWriter::group() + QLatin1Char('/');
    const QHash<QString, QVariant> general = snapshots.value(QStringLiteral("settings")).values;
    const QHash<QString, QVariant> options = snapshots.value(QStringLiteral("dvr")).values;
    const QHash<QString, QVariant> plugins = snapshots.value(QStringLiteral("plugins")).values;
    QCOMPARE(general.size(), writers * (saves + 1));
    QCOMPARE(options.size(), writers * saves);
    QCOMPARE(plugins.size(), writers * (2 * saves + 2));
    for (int w = 0; w < writers; ++w) {
        const QString last = MixedWriter::lastKeyOf(w);
        QCOMPARE(general.value(g + last).toString(), QString::number(saves - 1));
        QCOMPARE(plugins.value(g + last + QStringLiteral("/Seq")).toString(), QString::number(saves - 1));
        for (int i = 0; i < saves; ++i) {
            const QString key = MixedWriter::keyOf(w, i);
            const QString value = MixedWriter::valueOf(w, i);
            if (general.value(g + key).toString() != value || options.value(g + key).toString() != value
                || plugins.value(g + key + QStringLiteral("/Seq")).toString() != value
                || plugins.value(g + key + QStringLiteral("/ModuleOnOff")).toString()
                       != QLatin1String(i % 2 == 0 ? "true" : "false")) {
                QFAIL(qPrintable(QStringLiteral("save %1 of writer %2 is missing or wrong").arg(i).arg(w)));
            }
        }
    }
    QVERIFY(DataSaveControl::checkPluginsInfo(MixedWriter::group()));
}

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
