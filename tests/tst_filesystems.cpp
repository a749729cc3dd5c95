// The store on real file systems, made for the test in a mount namespace
// of its own (tst_storeworker under "unshare -m", so nothing is mounted
// outside it): a full tmpfs, one out of inodes, a ramfs (which reports no
// blocks at all), a read-only remount, ext4 with one-second file times and
// FAT on loop devices.
// Needs root; skips where the machine cannot mount.
#include "domainops.h"
#include "workerclient.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace
{
QHash<QString, QString> entriesOf(const QString &domain, const QList<QPair<QString, QString>> &values)
{
    QHash<QString, QString> entries;
    for (const auto &value : values)
        entries.insert(DomainOps::entriesOf(domain, value.first, value.second));
    return entries;
}

void addDomainRows(const QString &suffix = QString())
{
    for (const QString &domain : DomainOps::names())
        QTest::newRow(qPrintable(domain + suffix)) << domain;
}

// The columns "domain" and `column`, and a row "<domain>, <case>" for every
// domain and case, with the case's number.
void addDomainCaseRows(const char *column, const QList<QPair<QString, int>> &cases)
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>(column);
    for (const QString &domain : DomainOps::names()) {
        for (const auto &row : cases)
            QTest::newRow(qPrintable(domain + QStringLiteral(", ") + row.first)) << domain << row.second;
    }
}
} // namespace

class TestFileSystems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fullFileSystemKeepsPreviousContent_data();
    void fullFileSystemKeepsPreviousContent();
    void fileSystemOutOfInodesKeepsPreviousContent_data();
    void fileSystemOutOfInodesKeepsPreviousContent();
    void fullScratchPlacesLeaveWritesGoing_data();
    void fullScratchPlacesLeaveWritesGoing();
    void fullTemporaryDirectoryKeepsReadableValues_data();
    void fullTemporaryDirectoryKeepsReadableValues();
    void failedWriteInMemoryLeavesNoTrace();
    void fileSystemWithoutBlockCountsKeepsWrites_data();
    void fileSystemWithoutBlockCountsKeepsWrites();
    void readOnlyFileSystemFailsVisibly_data();
    void readOnlyFileSystemFailsVisibly();
    void clockAheadOnCoarseFileTimesKeepsOneFile();
    void readAfterRemovalAndRewriteIsCurrent_data();
    void readAfterRemovalAndRewriteIsCurrent();

private:
    WorkerReport runMounted(const QStringList &steps);

    std::unique_ptr<TestRoots> m_roots;
};

void TestFileSystems::initTestCase()
{
    if (underEmulator())
        QSKIP("file systems are mounted natively only (DEDEDERUD_TEST_EMULATOR is set)");
    if (::geteuid() != 0)
        QSKIP("mounting file systems needs root (CI runs as root)");
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        QSKIP("unshare (util-linux) is missing: no private mount namespace");
}

void TestFileSystems::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestFileSystems::cleanup()
{
    m_roots.reset();
}

// The steps in a private mount namespace; a worker that cannot mount
// skips the test.
WorkerReport TestFileSystems::runMounted(const QStringList &steps)
{
    return runWorker(m_roots->base(), steps,
                     {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("--propagation"),
                      QStringLiteral("private")},
                     {{QStringLiteral("DEDEDERUD_SYSSHIM"), QStringLiteral(DEDEDERUD_SYSSHIM)}});
}

#define SKIP_UNLESS_MOUNTED(report) \
    do { \
        if ((report).skipped()) \
            QSKIP(qPrintable((report).fact(QStringLiteral("skip")))); \
        QVERIFY2((report).finished && (report).exitCode == 0, qPrintable((report).text())); \
    } while (false)

void TestFileSystems::fullFileSystemKeepsPreviousContent_data()
{
    // freeBytes: given back after filling it
    addDomainCaseRows("freeBytes", {{QStringLiteral("full"), 0}, {QStringLiteral("one free block"), 4096}});
}

void TestFileSystems::fullFileSystemKeepsPreviousContent()
{
    QFETCH(QString, domain);
    QFETCH(int, freeBytes);

    const WorkerReport report = runMounted({
        QStringLiteral("mount tmpfs size=256k"),
        QStringLiteral("save %1 p0 old0 1").arg(domain),
        QStringLiteral("save %1 p1 old1 1").arg(domain),
        QStringLiteral("fill"),
        QStringLiteral("free %1").arg(freeBytes),
        QStringLiteral("save %1 fresh new 1").arg(domain),
        QStringLiteral("read %1 fresh").arg(domain),
        QStringLiteral("dump %1").arg(domain),
        QStringLiteral("fresh read %1 fresh").arg(domain),
        QStringLiteral("fresh read %1 p0").arg(domain),
    });
    SKIP_UNLESS_MOUNTED(report);
    const QStringList statuses = report.all(QStringLiteral("status"));
    QCOMPARE(statuses.size(), 3);
    QVERIFY2(statuses.at(0).startsWith(QLatin1String("0 ")) && statuses.at(1).startsWith(QLatin1String("0 ")),
             qPrintable(report.text()));
    const int status = statuses.at(2).section(QLatin1Char(' '), 0, 0).toInt();

    const QHash<QString, QString> previous = entriesOf(domain, {{"p0", "old0"}, {"p1", "old1"}});
    const QHash<QString, QString> next = entriesOf(domain, {{"p0", "old0"}, {"p1", "old1"}, {"fresh", "new"}});
    const QHash<QString, QString> entries = report.entries();
    QVERIFY2(report.all(QStringLiteral("file")).size() == 1, qPrintable(report.text()));
    if (freeBytes == 0)
        QVERIFY2(status == DataSaveControl::NoSpace, qPrintable(QStringLiteral("not NoSpace: ") + report.text()));
    if (status == DataSaveControl::WriteOk) {
        QVERIFY2(entries == next, qPrintable(QStringLiteral("WriteOk without the new content: ") + report.text()));
    } else {
        QVERIFY2(entries == previous, qPrintable(QStringLiteral("previous content lost: ") + report.text()));
        QVERIFY2(report.has(QStringLiteral("absent fresh")),
                 qPrintable(QStringLiteral("the writer reads a value it did not store: ") + report.text()));
        QVERIFY2(report.has(QStringLiteral("fresh absent fresh")), qPrintable(report.text()));
    }
    QVERIFY2(report.has(QStringLiteral("fresh value p0 old0")), qPrintable(report.text()));
    // A failure names the domain's file, never the write's hidden one.
    QVERIFY2(status == DataSaveControl::WriteOk || !statuses.at(2).contains(QLatin1String(".new-")),
             qPrintable(QStringLiteral("the message names the hidden file: ") + report.text()));
}

void TestFileSystems::fileSystemOutOfInodesKeepsPreviousContent_data()
{
    // With one left, the write's copy beside the file takes it, and its
    // settings object finds none for its own files.
    addDomainCaseRows("freeInodes", {{QStringLiteral("none left"), 0}, {QStringLiteral("one left"), 1}});
}

// Blocks to spare but no inode is a full file system too: a write that
// fails for it reports NoSpace, not an I/O error, and keeps what was there.
// The scratch places are full, so that the copy is made beside the file.
void TestFileSystems::fileSystemOutOfInodesKeepsPreviousContent()
{
    QFETCH(QString, domain);
    QFETCH(int, freeInodes);

    const QString shm = QStringLiteral("/dev/shm");
    const QString temp = m_roots->base() + QStringLiteral("/scratch");
    const WorkerReport report = runMounted({
        QStringLiteral("mount tmpfs size=4m,nr_inodes=256"),
        QStringLiteral("save %1 p0 old0 1").arg(domain),
        QStringLiteral("mount-at %1 tmpfs size=64k").arg(shm),
        QStringLiteral("mount-at %1 tmpfs size=64k").arg(temp),
        QStringLiteral("temp-dir %1").arg(temp),
        QStringLiteral("fill-at %1").arg(shm),
        QStringLiteral("fill-at %1").arg(temp),
        QStringLiteral("fill-inodes %1").arg(freeInodes),
        QStringLiteral("save %1 fresh new 1").arg(domain),
        QStringLiteral("fresh read %1 p0").arg(domain),
        QStringLiteral("fresh read %1 fresh").arg(domain),
    });
    SKIP_UNLESS_MOUNTED(report);
    const QStringList statuses = report.all(QStringLiteral("status"));
    QCOMPARE(statuses.size(), 2);
    QVERIFY2(statuses.at(0).startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    const int status = statuses.at(1).section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY2(status == DataSaveControl::NoSpace, qPrintable(QStringLiteral("not NoSpace: ") + report.text()));
    QVERIFY2(report.has(QStringLiteral("fresh value p0 old0")), qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("fresh absent fresh")), qPrintable(report.text()));
}

void TestFileSystems::fullScratchPlacesLeaveWritesGoing_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("fullTemp"); // the temporary directory full as well

    for (const QString &domain : DomainOps::names()) {
        QTest::newRow(qPrintable(domain + QStringLiteral(", /dev/shm full"))) << domain << false;
        QTest::newRow(qPrintable(domain + QStringLiteral(", /dev/shm and TMPDIR full"))) << domain << true;
    }
}

// Memory shared with every other process, and the temporary directory, may
// be full while the settings file system has room: the write needs neither.
// Nothing that a write makes there outlives it but the writer's private
// directory, and a killed writer's leftovers in it are removed by the next
// process that takes it.
void TestFileSystems::fullScratchPlacesLeaveWritesGoing()
{
    QFETCH(QString, domain);
    QFETCH(bool, fullTemp);

    const QString shm = QStringLiteral("/dev/shm");
    const QString temp = m_roots->base() + QStringLiteral("/scratch");
    QStringList steps = {
        QStringLiteral("mount tmpfs size=4m"),
        QStringLiteral("save %1 p0 old0 1").arg(domain),
        QStringLiteral("mount-at %1 tmpfs size=64k").arg(shm),
        QStringLiteral("mount-at %1 tmpfs size=64k").arg(temp),
        QStringLiteral("temp-dir %1").arg(temp),
        QStringLiteral("leftover %1").arg(shm),
        QStringLiteral("leftover %1").arg(temp),
        QStringLiteral("fill-at %1").arg(shm),
    };
    if (fullTemp)
        steps << QStringLiteral("fill-at %1").arg(temp);
    const WorkerReport report = runMounted(steps
                                           + QStringList{
                                               QStringLiteral("save %1 fresh new 1").arg(domain),
                                               QStringLiteral("save %1 fresh2 new2 1").arg(domain),
                                               QStringLiteral("read %1 fresh").arg(domain),
                                               QStringLiteral("check %1").arg(domain),
                                               QStringLiteral("dump %1").arg(domain),
                                               QStringLiteral("fresh read %1 fresh").arg(domain),
                                               QStringLiteral("list %1").arg(shm),
                                               QStringLiteral("list %1").arg(temp),
                                               QStringLiteral("list %1/dedederud-%2/0").arg(shm).arg(::geteuid()),
                                               QStringLiteral("list %1/dedederud-%2/0").arg(temp).arg(::geteuid()),
                                           });
    SKIP_UNLESS_MOUNTED(report);
    const QStringList statuses = report.all(QStringLiteral("status"));
    QCOMPARE(statuses.size(), 3);
    for (const QString &status : statuses)
        QVERIFY2(status.startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    QCOMPARE(report.entries(), entriesOf(domain, {{"p0", "old0"}, {"fresh", "new"}, {"fresh2", "new2"}}));
    QVERIFY2(report.has(QStringLiteral("value fresh new")), qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("fresh value fresh new")), qPrintable(report.text()));
    if (DomainOps::isStamped(domain))
        QVERIFY2(report.has(QStringLiteral("check %1 1").arg(domain)), qPrintable(report.text()));
    // Only the fillers are left, and the writer's own private directory,
    // empty: the killed writer's scratch in it is gone.
    const QStringList left = report.all(QStringLiteral("in"));
    const QString own = QStringLiteral(" dedederud-%1").arg(::geteuid());
    const QStringList expected = {shm + QStringLiteral(" filler"), shm + own, temp + own,
                                  fullTemp ? temp + QStringLiteral(" filler") : QString()};
    for (const QString &entry : left)
        QVERIFY2(expected.contains(entry),
                 qPrintable(QStringLiteral("left behind: ") + entry + QStringLiteral("; ") + report.text()));
}

void TestFileSystems::fullTemporaryDirectoryKeepsReadableValues_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("fileName");

    for (const QString &domain : DomainOps::names()) {
        const QString fileName = domain
                               + (DomainOps::isStamped(domain) && domain != QLatin1String("PluginsInfo")
                                      ? QStringLiteral("_12345678.ini")
                                      : QStringLiteral(".ini"));
        QTest::newRow(qPrintable(domain)) << domain << fileName;
    }
}

// A file with a value Qt cannot parse is read, and rewritten, without that
// line alone, each "@Variant(...)" line tried on its own. The temporary
// directory being full must not make the good ones count as unparsable.
void TestFileSystems::fullTemporaryDirectoryKeepsReadableValues()
{
    QFETCH(QString, domain);
    QFETCH(QString, fileName);

    // A plug-in entry is the "Seq" of a record of the key's name.
    const bool records = domain == QLatin1String("PluginsInfo");
    const auto line = [&](const char *key, const char *value) {
        return QLatin1String(key) + (records ? QStringLiteral("\\Seq=") : QStringLiteral("=")) + QLatin1String(value);
    };
    const auto path = [&](const char *key) {
        return DomainOps::group() + QLatin1Char('/') + QLatin1String(key)
             + (records ? QStringLiteral("/Seq") : QString());
    };
    const QString temp = m_roots->base() + QStringLiteral("/scratch");
    const WorkerReport report = runMounted({
        QStringLiteral("mount tmpfs size=4m"),
        QStringLiteral("mount-at %1 tmpfs size=64k").arg(temp),
        QStringLiteral("temp-dir %1").arg(temp),
        QStringLiteral("fill-at %1").arg(temp),
        QStringLiteral("put %1 [%2] %3 %4 %5")
            .arg(fileName, DomainOps::group(), line("plain", "1"),
                 line("good", "@Variant(\\0\\0\\0\\xe\\0%\\x8b-)"), // QDate(2024, 5, 30)
                 line("broken", "@Variant(\\0\\0\\0\\[1Rx1)")),
        QStringLiteral("read %1 good").arg(domain),
        QStringLiteral("save %1 fresh new 1").arg(domain),
        QStringLiteral("fresh read %1 good").arg(domain),
        QStringLiteral("free-at %1 all").arg(temp),
        QStringLiteral("dump %1").arg(domain),
    });
    SKIP_UNLESS_MOUNTED(report);
    QVERIFY2(report.has(QStringLiteral("value good 2024-05-30")), qPrintable(report.text()));
    const QStringList statuses = report.all(QStringLiteral("status"));
    QCOMPARE(statuses.size(), 1);
    QVERIFY2(statuses.first().startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("fresh value good 2024-05-30")), qPrintable(report.text()));
    QHash<QString, QString> expected = entriesOf(domain, {{"fresh", "new"}});
    expected.insert(path("plain"), QStringLiteral("1"));
    expected.insert(path("good"), QStringLiteral("2024-05-30"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 parses the value Qt 5 cannot, as a short byte-array list.
    expected.insert(path("broken"), QString());
#endif
    QCOMPARE(report.entries(), expected);
}

// A write whose settings object fails in memory after taking its copy, and
// fails everywhere else too, leaves no trace: the next write, in memory
// again, stores only its own change.
void TestFileSystems::failedWriteInMemoryLeavesNoTrace()
{
    const QString shm = QStringLiteral("/dev/shm");
    const QString temp = m_roots->base() + QStringLiteral("/scratch");
    const QString big(20000, QLatin1Char('x'));
    const WorkerReport report = runMounted({
        QStringLiteral("mount tmpfs size=1m"),
        QStringLiteral("mount-at %1 tmpfs size=256k").arg(shm),
        QStringLiteral("mount-at %1 tmpfs size=256k").arg(temp),
        QStringLiteral("temp-dir %1").arg(temp),
        QStringLiteral("save SETUPMENU k small 1"),
        QStringLiteral("save SETUPMENU k small 1"),
        // Room for the copy in memory, not for what its settings object writes.
        QStringLiteral("fill-at %1").arg(shm),
        QStringLiteral("free-at %1 8192").arg(shm),
        QStringLiteral("fill-at %1").arg(temp),
        QStringLiteral("fill"),
        QStringLiteral("save SETUPMENU k %1 1").arg(big),
        QStringLiteral("free-at %1 all").arg(shm),
        QStringLiteral("free-at %1 all").arg(temp),
        QStringLiteral("free 1000000"),
        QStringLiteral("save SETUPMENU other x 1"),
        QStringLiteral("dump SETUPMENU"),
    });
    SKIP_UNLESS_MOUNTED(report);
    const QStringList statuses = report.all(QStringLiteral("status"));
    QCOMPARE(statuses.size(), 4);
    QVERIFY2(!statuses.at(2).startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    QVERIFY2(statuses.at(3).startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    QCOMPARE(report.entries(), entriesOf(QStringLiteral("SETUPMENU"), {{"k", "small"}, {"other", "x"}}));
}

void TestFileSystems::fileSystemWithoutBlockCountsKeepsWrites_data()
{
    QTest::addColumn<QString>("domain");
    addDomainRows();
}

void TestFileSystems::fileSystemWithoutBlockCountsKeepsWrites()
{
    QFETCH(QString, domain);

    // ramfs reports 0 blocks in all and 0 free, and never runs out.
    const WorkerReport report = runMounted({
        QStringLiteral("mount ramfs mode=0755"),
        QStringLiteral("save %1 first one 1").arg(domain),
        QStringLiteral("save %1 second two 1").arg(domain),
        QStringLiteral("check %1").arg(domain),
        QStringLiteral("dump %1").arg(domain),
        QStringLiteral("fresh read %1 first").arg(domain),
        QStringLiteral("fresh read %1 second").arg(domain),
    });
    SKIP_UNLESS_MOUNTED(report);
    for (const QString &status : report.all(QStringLiteral("status")))
        QVERIFY2(status.startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    QCOMPARE(report.all(QStringLiteral("status")).size(), 2);
    QCOMPARE(report.entries(), entriesOf(domain, {{"first", "one"}, {"second", "two"}}));
    QVERIFY2(report.has(QStringLiteral("fresh value first one")), qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("fresh value second two")), qPrintable(report.text()));
    if (DomainOps::isStamped(domain))
        QVERIFY2(report.has(QStringLiteral("check %1 1").arg(domain)), qPrintable(report.text()));
}

void TestFileSystems::readOnlyFileSystemFailsVisibly_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("reset"); // the reset instead of a save
    for (const QString &domain : DomainOps::names())
        QTest::newRow(qPrintable(domain)) << domain << false;
    QTest::newRow("reset") << QStringLiteral("SETUPMENU") << true;
}

void TestFileSystems::readOnlyFileSystemFailsVisibly()
{
    QFETCH(QString, domain);
    QFETCH(bool, reset);

    const WorkerReport report = runMounted({
        QStringLiteral("mount tmpfs size=1m"),
        QStringLiteral("save %1 k old 1").arg(domain),
        QStringLiteral("remount-ro"),
        reset ? QStringLiteral("reset") : QStringLiteral("save %1 k new 1").arg(domain),
        QStringLiteral("read %1 k").arg(domain),
        QStringLiteral("fresh read %1 k").arg(domain),
        QStringLiteral("dump %1").arg(domain),
    });
    SKIP_UNLESS_MOUNTED(report);
    const QStringList statuses = report.all(QStringLiteral("status"));
    QCOMPARE(statuses.size(), 2);
    QVERIFY2(statuses.at(0).startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    QVERIFY2(statuses.at(1).section(QLatin1Char(' '), 0, 0).toInt() == DataSaveControl::ReadOnlyFileSystem,
             qPrintable(QStringLiteral("not ReadOnlyFileSystem: ") + report.text()));
    // The writer and a fresh process both read what the disk holds.
    QVERIFY2(report.has(QStringLiteral("value k old")), qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("fresh value k old")), qPrintable(report.text()));
    QCOMPARE(report.entries(), entriesOf(domain, {{"k", "old"}}));
}

void TestFileSystems::clockAheadOnCoarseFileTimesKeepsOneFile()
{
    // A reader whose clock runs 10 s ahead takes every directory time for
    // settled. Another process renames the general settings within the
    // same second of the one-second file times; the reader must still find
    // the file, and its write must not start a second one.
    constexpr int runs = 3;
    QStringList steps = {QStringLiteral("mount-ext4 %1/ext4.img").arg(m_roots->base()),
                         QStringLiteral("peer-start 10")};
    for (int r = 0; r < runs; ++r) {
        steps << QStringLiteral("align-second") << QStringLiteral("save SETUPMENU prep%1 %1 1").arg(r)
              << QStringLiteral("peer read SETUPMENU prep%1").arg(r)
              << QStringLiteral("save SETUPMENU other%1 %1 1").arg(r)
              << QStringLiteral("peer read SETUPMENU other%1").arg(r)
              << QStringLiteral("peer save SETUPMENU mine%1 %1 1").arg(r);
    }
    steps << QStringLiteral("peer-stop") << QStringLiteral("dump SETUPMENU");
    const WorkerReport report = runMounted(steps);
    SKIP_UNLESS_MOUNTED(report);

    QList<QPair<QString, QString>> values;
    for (int r = 0; r < runs; ++r) {
        const QString n = QString::number(r);
        QVERIFY2(report.has(QStringLiteral("peer value other%1 %1").arg(r)),
                 qPrintable(QStringLiteral("run %1: the reader missed the other process's change: ").arg(r)
                            + report.text()));
        values << qMakePair(QStringLiteral("prep") + n, n) << qMakePair(QStringLiteral("other") + n, n)
               << qMakePair(QStringLiteral("mine") + n, n);
    }
    QVERIFY2(report.all(QStringLiteral("file")).size() == 1,
             qPrintable(QStringLiteral("not one general settings file: ") + report.text()));
    QCOMPARE(report.entries(), entriesOf(QStringLiteral("SETUPMENU"), values));
}

void TestFileSystems::readAfterRemovalAndRewriteIsCurrent_data()
{
    QTest::addColumn<QString>("removal"); // a removal of the store's, or empty: `change` is made instead
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("otherProcess");  // the reader is another, long-lived process
    QTest::addColumn<QString>("fileSystem"); // "ext4" (one-second times) or "vfat"
    QTest::addColumn<QString>("change");     // a step past the store after the reader's reads
    QTest::addColumn<bool>("settleFirst");   // the reader's copy settled before the change
    QTest::addColumn<QString>("key");        // read before and after; "B" expected after

    const QString ext4 = QStringLiteral("ext4");
    const QStringList removals = {QStringLiteral("clearSettingData"), QStringLiteral("deleteAllConfigFiles"),
                                  QStringLiteral("clearFile"), QStringLiteral("deleteConfigData")};
    for (const bool otherProcess : {false, true}) {
        for (const QString &removal : removals) {
            // The dash-cam file survives the reset's two calls.
            QStringList domains = {QStringLiteral("HomeInfo"), QStringLiteral("SETUPMENU")};
            if (removal == QLatin1String("clearFile") || removal == QLatin1String("deleteConfigData"))
                domains << QStringLiteral("DVRINFO");
            for (const QString &domain : qAsConst(domains)) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2, %3")
                        .arg(removal, domain,
                             otherProcess ? QStringLiteral("other process") : QStringLiteral("same process"))))
                    << removal << domain << otherProcess << ext4 << QString() << false << QStringLiteral("k");
            }
        }
    }
    // Changes of the same size within the file system's tick, which the
    // kernel does not report for the settings directory: a long-lived
    // reader that follows the directory (of the domains found by prefix)
    // still sees them.
    const QString k = QStringLiteral("k");
    for (const QString &domain : {QStringLiteral("SETUPMENU"), QStringLiteral("DVRINFO")}) {
        QTest::newRow(qPrintable(domain + QStringLiteral(", write through a shared mapping, ext4")))
            << QString() << domain << true << ext4 << QStringLiteral("map-write %1 A B").arg(domain) << false << k;
        QTest::newRow(qPrintable(domain + QStringLiteral(", write and touch -r through a hard link outside, ext4")))
            << QString() << domain << true << ext4 << QStringLiteral("link-write %1 A B").arg(domain) << false << k;
    }
    // FAT: setting the modification time sets the change time too, and its
    // root directory has no times at all.
    const QString vfat = QStringLiteral("vfat");
    const QString setup = QStringLiteral("SETUPMENU");
    QTest::newRow("SETUPMENU, rewritten in place and touch -r after the copy settled, vfat")
        << QString() << setup << true << vfat << QStringLiteral("copy-over SETUPMENU A B") << true << k;
    QTest::newRow("SETUPMENU, write through a shared mapping, vfat")
        << QString() << setup << true << vfat << QStringLiteral("map-write SETUPMENU A B") << false << k;
    QTest::newRow("SETUPMENU, organisation file made in the root after the first read, vfat")
        << QString() << setup << true << vfat << QStringLiteral("put ../Korvane.ini [rel] org=B") << false
        << QStringLiteral("org");
}

void TestFileSystems::readAfterRemovalAndRewriteIsCurrent()
{
    QFETCH(QString, removal);
    QFETCH(QString, domain);
    QFETCH(bool, otherProcess);
    QFETCH(QString, fileSystem);
    QFETCH(QString, change);
    QFETCH(bool, settleFirst);
    QFETCH(QString, key);

    // A file of the same size and name, written within the same second as
    // the one read before its removal: nothing tells the two apart but
    // their content (and, where it was reused, not even the inode).
    // Stamped domains are written without re-stamping, which keeps the name.
    // A change past the store is made after three reads, by which the
    // reader follows the directory.
    const QString reader = otherProcess ? QStringLiteral("peer ") : QString();
    const QString read = reader + QStringLiteral("read %1 %2").arg(domain, key);
    QStringList steps = {QStringLiteral("peer-start 0"), QStringLiteral("align-second"),
                         QStringLiteral("save %1 k A 0").arg(domain), read};
    if (removal.isEmpty()) {
        steps << read << read;
        if (settleFirst)
            steps << QStringLiteral("sleep 3100") << read;
        steps << change;
    } else {
        steps << QStringLiteral("remove %1 %2").arg(removal, domain) << QStringLiteral("save %1 k B 0").arg(domain);
    }
    steps << read << QStringLiteral("peer-stop");
    WorkerReport report;
    if (fileSystem == QLatin1String("vfat")) {
        report = runMounted(QStringList{QStringLiteral("mount-vfat %1/vfat.img").arg(m_roots->base())} + steps);
    } else {
        // ext4 with one-second file times, else a tmpfs, whose times are as
        // coarse as the kernel's tick.
        report = runMounted(QStringList{QStringLiteral("mount-ext4 %1/ext4.img").arg(m_roots->base())} + steps);
        if (report.skipped())
            report = runMounted(QStringList{QStringLiteral("mount tmpfs size=1m")} + steps);
    }
    SKIP_UNLESS_MOUNTED(report);
    const QStringList statuses = report.all(QStringLiteral("status"));
    const int saves = removal.isEmpty() ? 1 : 3;
    QVERIFY2(statuses.size() == saves && statuses.filter(QRegularExpression(QStringLiteral("^0 "))).size() == saves,
             qPrintable(report.text()));
    QVERIFY2(report.all(QStringLiteral("no-change")).isEmpty(), qPrintable(report.text()));
    QVERIFY2(report.has(reader
                        + (key == QLatin1String("k") ? QStringLiteral("value k A") : QStringLiteral("absent ") + key)),
             qPrintable(report.text()));
    QVERIFY2(report.has(reader + QStringLiteral("value %1 B").arg(key)),
             qPrintable(QStringLiteral("the read after the change is not current: ") + report.text()));
}

QTEST_GUILESS_MAIN(TestFileSystems)
#include "tst_filesystems.moc"
