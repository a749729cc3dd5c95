// One system call of a save fails: the n-th write, fsync, fdatasync,
// rename, link, open, flock or unlink during that save returns EIO, ENOSPC
// or EDQUOT, for every n that the save reaches. Afterwards the domain's file
// holds the previous content, byte for byte under its name, or the new
// content, never less; the writer's status says WriteOk only when the new
// content is there; and the writer itself reads what is on disk. A save
// whose flush fails reports the status that the flush's error stands for.
//
// The failures come from libfiu's POSIX preload (write, fsync, fdatasync,
// rename, open, unlink) and, for the calls it does not wrap (flock, link,
// linkat, renameat, renameat2, openat), from tst_sysshim's failure points of
// the same library. The writer is tst_storeworker, started with both
// preloaded.
#include "domainops.h"
#include "workerclient.h"

#include <QtTest>

#include <cerrno>
#include <memory>

namespace
{
// More calls of one kind than any save makes: the loop over n ends when a
// save no longer reaches the n-th call.
constexpr int maxFailingCall = 24;

struct DomainCase {
    QString domain;
    bool restamp;
};

using Files = QMap<QString, QByteArray>; // file name -> content

// The helpers of the cases, which run only where libfiu's preload is built.
#ifdef DEDEDERUD_FIU_PRELOAD
Files filesOf(const QString &directory)
{
    Files files;
    for (const QString &name : settingsFiles(directory))
        files.insert(name, readWholeFile(directory + QLatin1Char('/') + name));
    return files;
}

void restoreFiles(const QString &directory, const Files &files)
{
    QDir(directory).removeRecursively();
    QDir().mkpath(directory);
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        writeFile(directory + QLatin1Char('/') + file.key(), file.value());
}

QString describe(const QHash<QString, QString> &entries)
{
    QStringList keys = entries.keys();
    keys.sort();
    return QStringLiteral("%1 entries (%2)").arg(entries.size()).arg(keys.join(QLatin1Char(' ')));
}

// The calls whose failure a save cannot work around (others have
// alternatives: another way to open a temporary file or to lock).
const QStringList &callsThatMustShow()
{
    static const QStringList calls = {QStringLiteral("fsync"), QStringLiteral("fdatasync")};
    return calls;
}

// The calls that the settings object's copy makes as well as the write in
// the settings directory: a failure of the copy's moves the copy to the
// next place (memory, the temporary directory, beside the domain's file),
// one of the settings directory's cannot be worked around.
const QStringList &callsOfCopyAndDirectory()
{
    static const QStringList calls = {QStringLiteral("write"), QStringLiteral("rename")};
    return calls;
}

// The worker's environment: libfiu's POSIX preload and the shim's points.
QHash<QString, QString> faultEnvironment()
{
    return {{QStringLiteral("LD_PRELOAD"), QStringLiteral(DEDEDERUD_FIU_PRELOAD " " DEDEDERUD_SYSSHIM)}};
}

// The file of the domain among `files` ("" when there is none or several).
QString domainFileIn(const QStringList &files)
{
    return files.size() == 1 ? files.first() : QString();
}
#endif
} // namespace

class TestFaultInjection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void failedCallKeepsPreviousOrNewContent_data();
    void failedCallKeepsPreviousOrNewContent();
    void failedResetSaysWhatIsLeft_data();
    void failedResetSaysWhatIsLeft();
    void failedFlushReportsStatusOfError_data();
    void failedFlushReportsStatusOfError();

private:
    std::unique_ptr<TestRoots> m_roots;
};

void TestFaultInjection::initTestCase()
{
    if (underEmulator())
        QSKIP("preloaded fault injection runs natively only (DEDEDERUD_TEST_EMULATOR is set)");
#ifndef DEDEDERUD_FIU_PRELOAD
    QSKIP("libfiu was not found when this test was built (install libfiu-dev)");
#endif
}

void TestFaultInjection::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestFaultInjection::cleanup()
{
    m_roots.reset();
}

void TestFaultInjection::failedCallKeepsPreviousOrNewContent_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("restamp");

    const QStringList calls = {QStringLiteral("write"),  QStringLiteral("fsync"), QStringLiteral("fdatasync"),
                               QStringLiteral("rename"), QStringLiteral("link"),  QStringLiteral("open"),
                               QStringLiteral("flock"),  QStringLiteral("unlink")};
    const QList<QPair<int, const char *>> errors = {{EIO, "EIO"}, {ENOSPC, "ENOSPC"}, {EDQUOT, "EDQUOT"}};
    const QList<DomainCase> domains = {{QStringLiteral("SETUPMENU"), true},
                                       {QStringLiteral("SETUPMENU"), false},
                                       {QStringLiteral("DVRINFO"), true},
                                       {QStringLiteral("PluginsInfo"), true},
                                       {QStringLiteral("HomeInfo"), false}};
    for (const QString &call : calls) {
        for (const auto &error : errors) {
            for (const DomainCase &d : domains) {
                const QString row = QStringLiteral("%1 %2 %3%4")
                                        .arg(call, QLatin1String(error.second), d.domain,
                                             DomainOps::isStamped(d.domain) && !d.restamp ? QStringLiteral(" unstamped")
                                                                                          : QString());
                QTest::newRow(qPrintable(row)) << call << error.first << d.domain << d.restamp;
            }
        }
    }
}

void TestFaultInjection::failedCallKeepsPreviousOrNewContent()
{
#ifdef DEDEDERUD_FIU_PRELOAD
    QFETCH(QString, call);
    QFETCH(int, error);
    QFETCH(QString, domain);
    QFETCH(bool, restamp);

    // The previous content: four entries, re-stamped where the domain is
    // stamped, so that its check is true before the failing save.
    QHash<QString, QString> previous;
    for (int i = 0; i < 4; ++i) {
        const QString key = QStringLiteral("p%1").arg(i);
        const QString value = QStringLiteral("old%1").arg(i);
        QVERIFY(DomainOps::save(domain, key, value, true));
        QCOMPARE(DataSaveControl::lastWriteStatus(), DataSaveControl::WriteOk);
        previous.insert(DomainOps::entriesOf(domain, key, value));
    }
    QHash<QString, QString> next = previous;
    next.insert(DomainOps::entriesOf(domain, QStringLiteral("fresh"), QStringLiteral("new")));
    const Files before = filesOf(m_roots->settingsDir());

    int failures = 0;
    for (int n = 1; n <= maxFailingCall; ++n) {
        restoreFiles(m_roots->settingsDir(), before);
        const WorkerReport report = runWorker(m_roots->base(),
                                              {QStringLiteral("fault %1 %2 %3").arg(call).arg(error).arg(n),
                                               QStringLiteral("save %1 fresh new %2").arg(domain).arg(restamp ? 1 : 0),
                                               QStringLiteral("read %1 fresh").arg(domain),
                                               QStringLiteral("check %1").arg(domain),
                                               QStringLiteral("dump %1").arg(domain)},
                                              {}, faultEnvironment());
        const QString context = QStringLiteral("call %1 failing: %2").arg(n).arg(report.text());
        QVERIFY2(report.finished && report.exitCode == 0, qPrintable(context));
        const bool fired = report.fact(QStringLiteral("hits")).toInt() >= n;
        const int status = report.status();
        const QHash<QString, QString> entries = report.entries();
        const QStringList files = report.all(QStringLiteral("file"));

        QVERIFY2(files.size() == 1, qPrintable(QStringLiteral("not one file of the domain; ") + context));
        const bool isNew = entries == next;
        const bool isPrevious = entries == previous;
        QVERIFY2(isNew || isPrevious,
                 qPrintable(QStringLiteral("neither the previous nor the new content: %1; ").arg(describe(entries))
                            + context));
        QVERIFY2(isNew || status != DataSaveControl::WriteOk,
                 qPrintable(QStringLiteral("the save lost its change and said WriteOk; ") + context));
        if (!fired) {
            QVERIFY2(isNew && status == DataSaveControl::WriteOk,
                     qPrintable(QStringLiteral("a save without a fault did not store; ") + context));
            break;
        }
        // Data and names reach the disk only through these calls: a save
        // whose write, flush or rename failed cannot promise to be stored.
        QVERIFY2(!callsThatMustShow().contains(call) || status != DataSaveControl::WriteOk,
                 qPrintable(QStringLiteral("a failed %1 left WriteOk; ").arg(call) + context));
        if (status != DataSaveControl::WriteOk) {
            ++failures;
            // Its message tells what the failed save left.
            const bool saysKept =
                report.fact(QStringLiteral("status")).contains(QLatin1String("the previous content is kept"));
            QVERIFY2(saysKept == isPrevious,
                     qPrintable(QStringLiteral("the error text misstates what is left; ") + context));
        }
        if (isPrevious) {
            // Exactly as it was: name and bytes, so a stamped file keeps its
            // true check.
            const QString file = domainFileIn(files);
            QVERIFY2(before.contains(file),
                     qPrintable(QStringLiteral("the previous content under a new name; ") + context));
            QVERIFY2(readWholeFile(m_roots->settingsDir() + QLatin1Char('/') + file) == before.value(file),
                     qPrintable(QStringLiteral("the previous file changed; ") + context));
        }
        // The writer's own reads see the disk, not a change it failed to store.
        const bool readsNew = report.fact(QStringLiteral("value fresh")) == QLatin1String("new");
        QVERIFY2(readsNew == isNew, qPrintable(QStringLiteral("the writer reads what is not on disk; ") + context));
        if (DomainOps::isStamped(domain)) {
            const bool checked = report.fact(QStringLiteral("check ") + domain) == QLatin1String("1");
            const bool stampExpected = isPrevious || (restamp && status == DataSaveControl::WriteOk);
            QVERIFY2(!stampExpected || checked, qPrintable(QStringLiteral("the stamp check fails; ") + context));
            QVERIFY2(!(isNew && !restamp && checked),
                     qPrintable(QStringLiteral("an unstamped change passes the stamp check; ") + context));
        }
    }
    QVERIFY2(!callsOfCopyAndDirectory().contains(call) || failures > 0,
             qPrintable(QStringLiteral("no failed %1 of the settings directory showed").arg(call)));
    qInfo("%d failed saves", failures);
#endif
}

void TestFaultInjection::failedResetSaysWhatIsLeft_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("failingCall");
    QTest::addColumn<int>("filesLeft");
    QTest::addColumn<QString>("left"); // the end of the error text

    QTest::newRow("listing") << "getdents64" << 1 << 2 << "the previous content is kept";
    // The reset goes on with the other files.
    QTest::newRow("a removal") << "unlinkat" << 1 << 1 << "some of the files are removed";
    QTest::newRow("directory flush") << "fsync" << 1 << 0 << "may be back after a power cut";
}

// A reset whose listing, removal or flush fails reports it, and its error
// text says what it left.
void TestFaultInjection::failedResetSaysWhatIsLeft()
{
#ifdef DEDEDERUD_FIU_PRELOAD
    QFETCH(QString, call);
    QFETCH(int, failingCall);
    QFETCH(int, filesLeft);
    QFETCH(QString, left);

    QVERIFY(DomainOps::save(QStringLiteral("SETUPMENU"), QStringLiteral("kept"), QStringLiteral("1"), true));
    writeFile(m_roots->settingsDir() + QStringLiteral("/SETUPMENU.bak"), "copy\n");
    const WorkerReport report =
        runWorker(m_roots->base(),
                  {QStringLiteral("fault %1 %2 %3").arg(call).arg(EIO).arg(failingCall), QStringLiteral("reset")}, {},
                  faultEnvironment());
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    QVERIFY2(report.fact(QStringLiteral("hits")).toInt() >= failingCall, qPrintable(report.text()));
    QVERIFY2(report.status() == DataSaveControl::IoError, qPrintable(report.text()));
    QVERIFY2(report.fact(QStringLiteral("status")).endsWith(left), qPrintable(report.text()));
    QCOMPARE(QDir(m_roots->settingsDir()).entryList({QStringLiteral("SETUPMENU*")}, QDir::Files).size(), filesLeft);
#endif
}

void TestFaultInjection::failedFlushReportsStatusOfError_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");

    QTest::newRow("EACCES") << EACCES << int(DataSaveControl::PermissionDenied);
    QTest::newRow("EPERM") << EPERM << int(DataSaveControl::PermissionDenied);
    QTest::newRow("EROFS") << EROFS << int(DataSaveControl::ReadOnlyFileSystem);
    QTest::newRow("ENOSPC") << ENOSPC << int(DataSaveControl::NoSpace);
    QTest::newRow("EDQUOT") << EDQUOT << int(DataSaveControl::NoSpace);
    QTest::newRow("EFBIG") << EFBIG << int(DataSaveControl::NoSpace);
    QTest::newRow("EIO") << EIO << int(DataSaveControl::IoError);
    QTest::newRow("ETIMEDOUT") << ETIMEDOUT << int(DataSaveControl::LockTimedOut);
    QTest::newRow("ENOLCK") << ENOLCK << int(DataSaveControl::LockUnavailable);
}

// The status of a save whose flush fails is the one its error stands for,
// as the store records it and the public class reports it.
void TestFaultInjection::failedFlushReportsStatusOfError()
{
#ifdef DEDEDERUD_FIU_PRELOAD
    QFETCH(int, error);
    QFETCH(int, status);

    const WorkerReport report =
        runWorker(m_roots->base(),
                  {QStringLiteral("fault fdatasync %1 1").arg(error), QStringLiteral("save HomeInfo fresh new 0")}, {},
                  faultEnvironment());
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    QVERIFY2(report.fact(QStringLiteral("hits")).toInt() >= 1, qPrintable(report.text()));
    QCOMPARE(DomainOps::statusName(report.status()), DomainOps::statusName(status));
#endif
}

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "tst_faultinjection.moc"
