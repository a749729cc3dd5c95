// Edges of the store's file handling: links in the settings directory,
// another process holding the directory lock, stray "<file>.lock" entries,
// a reset racing saves, a file system that refuses flock, and a reader that
// lives through hundreds of another process's saves.
#include "domainops.h"
#include "workerclient.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace
{
// Applies to each single wait, not to a whole test: a child that keeps printing without ending its
// line can hold firstLine() longer than this.
constexpr int helperTimeout = 120000; // only against hangs
// Generous bounds: they tell a wait that ends from one that does not, and
// are no speed targets.
constexpr int readBoundMs = 4000;
// Has to stay above the time a write itself takes to give up with LockTimedOut, or a call that
// ends as it should would be reported as hanging.
constexpr int writeBoundMs = 20000;

const QString group = DomainOps::group();

QByteArray outsideContent()
{
    return QByteArrayLiteral("[rel]\nowner=outside\n");
}

// Runs `operation` in a thread of its own and waits at most `boundMs` for
// it. On time-out `release` is called so that the thread can end, and
// false returned.
template <typename Result>
bool finishesWithin(int boundMs, const std::function<Result()> &operation, const std::function<void()> &release,
                    Result &result)
{
    // The launch policy is needed: with the default one the operation may be deferred, and
    // wait_for() would then never answer ready. Exceptions of the operation come out of get().
    std::future<Result> future = std::async(std::launch::async, operation);
    if (future.wait_for(std::chrono::milliseconds(boundMs)) == std::future_status::ready) {
        result = future.get();
        return true;
    }
    // The operation may refer to locals of the caller, so its thread has to end before this
    // returns. `release` must therefore really unblock it, or the wait() below hangs. `result` is
    // left as it was.
    release();
    future.wait();
    return false;
}

// Gives the child's next output line without its line end, or an empty string when the child ends
// or stays silent too long. Tests use it to wait until a child has reached a certain point, which
// waitForStarted() does not tell.
QString firstLine(QProcess &process)
{
    // Asks the buffer first, since the line may have arrived during an earlier wait and no further
    // readyRead would follow. The loop is there because one wait may bring only part of a line.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(helperTimeout))
            return QString();
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}
} // namespace

// Each data row works in roots of its own. Some cases call the store in this process; others run
// tst_storeworker children, where a second process, a preloaded library or a call that can be
// killed is needed.
class TestStoreEdges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void linksNeverLeadOutside_data();
    void linksNeverLeadOutside();
    void readerOpensTheFileWritten_data();
    void readerOpensTheFileWritten();
    void heldDirectoryLockBoundsTheWait_data();
    void heldDirectoryLockBoundsTheWait();
    void strayLockEntryDoesNotBlock_data();
    void strayLockEntryDoesNotBlock();
    void resetRacingSavesStaysReset();
    void refusedFlockStillExcludes();
    void longLivedReaderHoldsWhatItHeld_data();
    void longLivedReaderHoldsWhatItHeld();
    void readerTakesManySavesAtOnce_data();
    void readerTakesManySavesAtOnce();
    void forkedChildLeavesItsParentCurrent();

private:
    // Uses m_roots, so it may be called only between init() and cleanup().
    QString settingsPath(const QString &name) const { return m_roots->settingsDir() + QLatin1Char('/') + name; }
    // The name, without directory, of the one file with this prefix. It is empty when there is
    // none and also when there are several, so a check for a non-empty result also checks that the
    // domain is one file.
    QString currentFile(const QString &prefix) const;

    std::unique_ptr<TestRoots> m_roots;
};

void TestStoreEdges::initTestCase()
{
    // A skip in initTestCase() skips every test function of the class, not only this one.
    if (underEmulator())
        QSKIP("these cases use preloaded libraries and run natively only (DEDEDERUD_TEST_EMULATOR is set)");
}

void TestStoreEdges::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
    // The cases put links and files into the directory before the store has saved anything, so it
    // has to exist already.
    QVERIFY(QDir().mkpath(m_roots->settingsDir()));
}

void TestStoreEdges::cleanup()
{
    // Ends the old roots before the next init() makes new ones. The assignment in init() alone
    // would build the new roots first and destroy the old ones after that.
    m_roots.reset();
}

QString TestStoreEdges::currentFile(const QString &prefix) const
{
    const QStringList files = domainFiles(m_roots->settingsDir(), prefix);
    return files.size() == 1 ? files.first() : QString();
}

void TestStoreEdges::linksNeverLeadOutside_data()
{
    QTest::addColumn<QString>("link");      // the link's name in the settings directory
    QTest::addColumn<QString>("operation"); // save, clearSettingData, clearFile, deleteAllConfigFiles

    // Three names times four operations give twelve rows: a general settings name with a stamp,
    // the same without one, and the fixed name of HomeInfo.
    for (const char *link : {"SETUPMENU_12345678.ini", "SETUPMENU.ini", "HomeInfo.ini"}) {
        for (const char *operation : {"save", "clearSettingData", "clearFile", "deleteAllConfigFiles"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(link), QLatin1String(operation))))
                << QString::fromLatin1(link) << QString::fromLatin1(operation);
    }
}

void TestStoreEdges::linksNeverLeadOutside()
{
    QFETCH(QString, link);
    QFETCH(QString, operation);

    const QString outside = m_roots->base() + QStringLiteral("/outside.ini");
    writeFile(outside, outsideContent());
    QVERIFY(QFile::link(outside, settingsPath(link)));
    const QString domain = link.startsWith(QLatin1String("HomeInfo")) ? QStringLiteral("HomeInfo")
                                                                      : QStringLiteral("SETUPMENU");

    if (operation == QLatin1String("save")) {
        QVERIFY(DomainOps::save(domain, QStringLiteral("mine"), QStringLiteral("inside"), true));
        QCOMPARE(DataSaveControl::lastWriteStatus(), DataSaveControl::WriteOk);
        QCOMPARE(DomainOps::read(domain, QStringLiteral("mine")).toString(), QStringLiteral("inside"));
        // A link never holds the store's file: it was replaced or passed over.
        const QString file = domain == QLatin1String("HomeInfo") ? QStringLiteral("HomeInfo.ini")
                                                                 : QStringLiteral("SETUPMENU_");
        for (const QString &name : settingsFiles(m_roots->settingsDir())) {
            const QFileInfo info(settingsPath(name));
            // Links are left out because reading through one would show the outside file's
            // entries, not the store's. For SETUPMENU only names with the underscore count, so an
            // unstamped SETUPMENU.ini is not looked at.
            if (name.startsWith(file) && !info.isSymLink()) {
                const IniSnapshot snapshot = readIniSnapshot(info.filePath(), m_roots->base() + QStringLiteral("/s"));
                QCOMPARE(snapshot.values.value(group + QStringLiteral("/mine")).toString(), QStringLiteral("inside"));
            }
        }
    } else if (operation == QLatin1String("clearSettingData")) {
        DataSaveControl::clearSettingData();
    } else if (operation == QLatin1String("clearFile")) {
        DataSaveControl::clearFile(QStringLiteral("SETUPMENU"), QStringLiteral("HomeInfo"), QStringLiteral("MediaData"),
                                   QStringLiteral("SrcResume"));
    } else {
        DataSaveControl::deleteAllConfigFiles();
    }

    // isFile() follows links and would accept a link put in the file's place, hence the second
    // condition. Checking this before the content tells a removed file from a changed one.
    QVERIFY2(QFileInfo(outside).isFile() && !QFileInfo(outside).isSymLink(), "the file outside is gone");
    QCOMPARE(readWholeFile(outside), outsideContent());
    // A save may pass a link over and leave it, so only the three resets have to remove it.
    // isSymLink() is true for a dangling link too, so a link that lost its target would still be
    // noticed.
    if (operation != QLatin1String("save")) {
        // The reset removes the link itself.
        QVERIFY2(!QFileInfo(settingsPath(link)).isSymLink(), "the reset left the link");
    }
}

void TestStoreEdges::readerOpensTheFileWritten_data()
{
    QTest::addColumn<QString>("found");   // the file the prefix search finds
    QTest::addColumn<bool>("linkBeside"); // a link at "<base name>.ini"

    for (const char *found : {"SETUPMENU_12345678.INI", "SETUPMENU.bak.ini"}) {
        QTest::newRow(found) << QString::fromLatin1(found) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, link beside").arg(QLatin1String(found))))
            << QString::fromLatin1(found) << true;
    }
}

// The settings object opens "<base name>.ini", which is not the found file
// when its name holds another "." or an upper-case suffix: the write goes
// where the read looks, and a link there is never followed.
void TestStoreEdges::readerOpensTheFileWritten()
{
    QFETCH(QString, found);
    QFETCH(bool, linkBeside);

    writeFile(settingsPath(found), QByteArrayLiteral("[rel]\nowner=found\n"));
    const QString outside = m_roots->base() + QStringLiteral("/outside.ini");
    writeFile(outside, outsideContent());
    // Takes the text before the first dot: SETUPMENU_12345678.INI gives SETUPMENU_12345678.ini,
    // and SETUPMENU.bak.ini gives SETUPMENU.ini. In both cases this differs from the found name,
    // so the link can stand beside the found file.
    const QString opened = settingsPath(found.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".ini"));
    if (linkBeside)
        QVERIFY(QFile::link(outside, opened));
    const QString owner = QStringLiteral("owner");
    // Whether the found file's own entry is read is left open here; only the content behind the
    // link is refused.
    QVERIFY(DomainOps::read(QStringLiteral("SETUPMENU"), owner).toString() != QLatin1String("outside"));

    QVERIFY(DomainOps::save(QStringLiteral("SETUPMENU"), QStringLiteral("mine"), QStringLiteral("inside"), false));
    QCOMPARE(DomainOps::read(QStringLiteral("SETUPMENU"), QStringLiteral("mine")).toString(), QStringLiteral("inside"));
    QCOMPARE(readWholeFile(outside), outsideContent());
}

void TestStoreEdges::heldDirectoryLockBoundsTheWait_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("write"); // a write fails with LockTimedOut; a read returns the stored value

    QTest::newRow("readSettingData") << QStringLiteral("readSettingData") << false;
    QTest::newRow("checkConfigData") << QStringLiteral("checkConfigData") << false;
    QTest::newRow("readDVRData") << QStringLiteral("readDVRData") << false;
    QTest::newRow("readPluginsInfo") << QStringLiteral("readPluginsInfo") << false;
    QTest::newRow("saveSettingData") << QStringLiteral("saveSettingData") << true;
    QTest::newRow("saveHomeData") << QStringLiteral("saveHomeData") << true;
    QTest::newRow("clearSettingData") << QStringLiteral("clearSettingData") << true;
}

void TestStoreEdges::heldDirectoryLockBoundsTheWait()
{
    QFETCH(QString, operation);
    QFETCH(bool, write);

    // Has to happen before the holder starts, since saves would time out once it has the lock. It
    // gives the reads a value to return and the writes a value that must survive.
    for (const QString &domain : DomainOps::names())
        QVERIFY(DomainOps::save(domain, QStringLiteral("k"), QStringLiteral("before"), true));

    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startInRoots(holder, *m_roots, suiteProgram(QStringLiteral("tst_storeworker")), {QStringLiteral("hold-dirlock")});
    QVERIFY(holder.waitForStarted(helperTimeout));
    // waitForStarted() only tells that the process runs. The lock is held from this line on, and
    // without waiting for it the operation could slip in first.
    QCOMPARE(firstLine(holder), QStringLiteral("locked"));
    // Closing its input lets the holder end and give up the lock. finishesWithin() calls this on
    // the thread that made the QProcess, never on the operation's thread, as a QProcess must not
    // be used from two threads.
    const auto release = [&holder] {
        holder.closeWriteChannel();
        holder.waitForFinished(helperTimeout);
    };

    using Outcome = QPair<QString, int>; // what was read, the write status
    // The status is fetched right after the write and in the same thread, then carried out in the
    // Outcome. The checks below so do not depend on whether the store keeps it per thread. For
    // reads the 0 only fills the place and is not looked at.
    const std::function<Outcome()> run = [&]() -> Outcome {
        using D = DataSaveControl;
        if (operation == QLatin1String("readSettingData"))
            return {D::readSettingData(QStringLiteral("k"), QVariant(), group).toString(), 0};
        if (operation == QLatin1String("checkConfigData"))
            return {D::checkConfigData(QStringLiteral("SETUPMENU")) ? QStringLiteral("checked") : QString(), 0};
        if (operation == QLatin1String("readDVRData"))
            return {D::readDVRData(group, QStringLiteral("k")).toString(), 0};
        if (operation == QLatin1String("readPluginsInfo"))
            return {DomainOps::read(QStringLiteral("PluginsInfo"), QStringLiteral("k")).toString(), 0};
        if (operation == QLatin1String("saveSettingData"))
            D::saveSettingData(QStringLiteral("k"), QStringLiteral("after"), group, true);
        else if (operation == QLatin1String("saveHomeData"))
            D::saveHomeData(group, QStringLiteral("k"), QStringLiteral("after"));
        else
            D::clearSettingData();
        return {QString(), int(D::lastWriteStatus())};
    };
    Outcome outcome;
    const bool finished = finishesWithin<Outcome>(write ? writeBoundMs : readBoundMs, run, release, outcome);
    // Called on success as well: the holder must be gone before a failing check leaves the
    // function, and before the reads further down look at the stored values again.
    release();
    QVERIFY2(finished, "the call did not return while another process held the directory lock");

    if (!write) {
        QVERIFY2(outcome.first == QLatin1String("before") || outcome.first == QLatin1String("checked"),
                 qPrintable(outcome.first));
        return;
    }
    // Not just any failure: the write has to say that it was the lock it could not get.
    QCOMPARE(outcome.second, int(DataSaveControl::LockTimedOut));
    // Nothing changed.
    QCOMPARE(DomainOps::read(QStringLiteral("SETUPMENU"), QStringLiteral("k")).toString(), QStringLiteral("before"));
    QCOMPARE(DomainOps::read(QStringLiteral("HomeInfo"), QStringLiteral("k")).toString(), QStringLiteral("before"));
}

void TestStoreEdges::strayLockEntryDoesNotBlock_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("dangling"); // a dangling link; otherwise a directory

    for (const QString &domain : {QStringLiteral("SETUPMENU"), QStringLiteral("HomeInfo")}) {
        QTest::newRow(qPrintable(domain + QStringLiteral(", directory"))) << domain << false;
        QTest::newRow(qPrintable(domain + QStringLiteral(", dangling link"))) << domain << true;
    }
}

void TestStoreEdges::strayLockEntryDoesNotBlock()
{
    QFETCH(QString, domain);
    QFETCH(bool, dangling);

    QVERIFY(DomainOps::save(domain, QStringLiteral("k"), QStringLiteral("before"), true));
    // HomeInfo has a fixed file name, while that of SETUPMENU carries a stamp and is known only
    // after the save. The stray entry has to bear the name of the file that is there now.
    const QString file = domain == QLatin1String("HomeInfo") ? QStringLiteral("HomeInfo.ini") : currentFile(domain);
    QVERIFY(!file.isEmpty());
    const QString lock = settingsPath(file + QStringLiteral(".lock"));
    // The link's target lies in a directory that is never made, so even an open that creates files
    // fails through it. A directory in the lock's place cannot be opened for writing either.
    if (dangling)
        QVERIFY(QFile::link(m_roots->base() + QStringLiteral("/nowhere/x.lock"), lock));
    else
        QVERIFY(QDir().mkpath(lock));

    // In a child, so that a save that hangs can be ended.
    const WorkerReport report =
        runWorker(m_roots->base(),
                  {QStringLiteral("save %1 k after 1").arg(domain), QStringLiteral("fresh read %1 k").arg(domain)}, {},
                  {}, writeBoundMs);
    QVERIFY2(report.finished, "the save waits for a stray lock entry");
    QCOMPARE(report.exitCode, 0);
    QVERIFY2(report.status() == DataSaveControl::WriteOk, qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("fresh value k after")), qPrintable(report.text()));
}

void TestStoreEdges::resetRacingSavesStaysReset()
{
    // The previous owner's data, then saves of another process racing the
    // reset: none of them may bring the owner's entries back.
    constexpr int runs = 40;
    // Only reported at the end, not checked: a reset may lose the race for the lock. The owner's
    // entries have to be gone in every run, whatever status the reset returned.
    int resetFirst = 0;
    for (int run = 0; run < runs; ++run) {
        // init() runs once for all forty runs, so each run clears the directory itself; the save
        // that follows makes it again.
        QDir(m_roots->settingsDir()).removeRecursively();
        DataSaveControl::saveSettingData(QStringLiteral("ownerName"), QStringLiteral("Alex"), group, true);
        DataSaveControl::saveSettingData(QStringLiteral("ownerPhone"), QStringLiteral("5551234"), group, true);
        QCOMPARE(DataSaveControl::lastWriteStatus(), DataSaveControl::WriteOk);

        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startInRoots(writer, *m_roots, suiteProgram(QStringLiteral("tst_storeworker")),
                     {QStringLiteral("saves SETUPMENU race 8")});
        QVERIFY(writer.waitForStarted(helperTimeout));
        // The reset lands somewhere among the writer's first saves.
        QVERIFY(!firstLine(writer).isEmpty());
        // Even runs reset as soon as the writer's first line is read, odd runs half a millisecond
        // later, so that the reset meets the writer at different points of a save.
        if (run % 2 == 1)
            QThread::usleep(500);
        DataSaveControl::clearSettingData();
        const bool resetOk = DataSaveControl::lastWriteStatus() == DataSaveControl::WriteOk;
        // The writer has to be done before the directory is listed, since a further save could
        // rename the file between the listing and the snapshot.
        QVERIFY(writer.waitForFinished(helperTimeout));
        resetFirst += resetOk;

        const QStringList files = domainFiles(m_roots->settingsDir(), QStringLiteral("SETUPMENU"));
        // No file at all is a valid end: it is what remains when the reset comes after the
        // writer's last save.
        QVERIFY2(files.size() <= 1, qPrintable(files.join(QLatin1Char(' '))));
        for (const QString &name : files) {
            const IniSnapshot snapshot = readIniSnapshot(settingsPath(name), m_roots->base() + QStringLiteral("/s"));
            // A save that wrote back what it had read before the reset would carry these two
            // entries into the new file.
            QVERIFY2(!snapshot.values.contains(group + QStringLiteral("/ownerName"))
                         && !snapshot.values.contains(group + QStringLiteral("/ownerPhone")),
                     qPrintable(QStringLiteral("run %1: the reset was undone by a racing save").arg(run)));
        }
    }
    qInfo("%d of %d resets reported WriteOk", resetFirst, runs);
}

void TestStoreEdges::refusedFlockStillExcludes()
{
    // Where flock fails with ENOLCK, two writers still exclude each other
    // or fail visibly: never two general settings files, never a lost save
    // that returned WriteOk.
    constexpr int writers = 2;
    constexpr int saves = 100;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(TestRoots::environmentName()), m_roots->base());
    // Set for the children only; this process goes on using the real flock when it checks the
    // result.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DEDEDERUD_SYSSHIM));
    environment.insert(QStringLiteral("DEDEDERUD_SHIM_FLOCK_ERRNO"), QString::number(ENOLCK));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < writers; ++w) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess &process = *processes.back();
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setProcessEnvironment(environment);
        // Each writer has its own key prefix, "w0_" or "w1_", so a save lost by one cannot be
        // hidden by a key of the other.
        startHelper(process, QCoreApplication::applicationDirPath() + QStringLiteral("/tst_storeworker"),
                    {QStringLiteral("wait"), QStringLiteral("saves SETUPMENU w%1_ %2").arg(w).arg(saves)});
    }
    // Both started before either saves.
    for (const auto &process : processes)
        QCOMPARE(firstLine(*process), QStringLiteral("waiting"));
    for (const auto &process : processes) {
        process->write("\n");
        // No event loop runs here, so the newline would stay in the QProcess buffer without this
        // wait.
        process->waitForBytesWritten(helperTimeout);
    }
    QStringList acknowledged;
    for (int w = 0; w < writers; ++w) {
        QProcess &process = *processes.at(size_t(w));
        QVERIFY(process.waitForFinished(helperTimeout));
        QCOMPARE(process.exitCode(), 0);
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            // From writer 1 the line "saved 7 0" yields the key w1_7. Any other status is a
            // visible failure, which is allowed, so that key is not looked for later.
            const QList<QByteArray> fields = line.trimmed().split(' '); // saved <i> <status>
            if (fields.size() == 3 && fields.at(2) == "0")
                acknowledged << QStringLiteral("w%1_%2").arg(w).arg(QString::fromLatin1(fields.at(1)));
        }
    }
    const QStringList files = domainFiles(m_roots->settingsDir(), QStringLiteral("SETUPMENU"));
    QVERIFY2(files.size() == 1, qPrintable(QStringLiteral("general settings files: ") + files.join(QLatin1Char(' '))));
    const IniSnapshot snapshot = readIniSnapshot(settingsPath(files.first()), m_roots->base() + QStringLiteral("/s"));
    QStringList lost;
    for (const QString &key : acknowledged) {
        if (!snapshot.values.contains(group + QLatin1Char('/') + key))
            lost << key;
    }
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("saves that returned WriteOk but are gone: ") + lost.join(QLatin1Char(' '))));
    qInfo("%d of %d saves returned WriteOk", int(acknowledged.size()), writers * saves);
}

void TestStoreEdges::longLivedReaderHoldsWhatItHeld_data()
{
    QTest::addColumn<QString>("domain");
    for (const QString &domain : DomainOps::names()) {
        // A domain whose file keeps one name would not put the reader before new names.
        if (DomainOps::isStamped(domain))
            QTest::newRow(qPrintable(domain)) << domain;
    }
}

// Every re-stamped save gives the domain's file and its fallback in the
// volatile directory a new name. A reader that read each of them keeps
// what it needs for a settled read, not a trace of every name it saw.
void TestStoreEdges::longLivedReaderHoldsWhatItHeld()
{
    QFETCH(QString, domain);
    constexpr int early = 10;
    constexpr int saves = 300;
    // Longer than any file system's tick: the last reads are settled.
    const QString settle = QStringLiteral("sleep 3100");
    // Steps for saves `from` up to but not including `to`: another process saves, then the reader
    // reads twice. After the pause it reads the last key twice more, so that the descriptors are
    // counted in a settled state.
    const auto savesAndReads = [&](int from, int to) {
        QStringList steps;
        for (int i = from; i < to; ++i) {
            const QString read = QStringLiteral("read %1 k%2").arg(domain).arg(i);
            // Both %2 take the same number, so save 7 stores the value 7 under the key k7.
            steps << QStringLiteral("peer save %1 k%2 %2 1").arg(domain).arg(i) << read << read;
        }
        const QString last = QStringLiteral("read %1 k%2").arg(domain).arg(to - 1);
        return steps << settle << last << last << QStringLiteral("descriptors");
    };
    // The second batch goes on where the first stopped, keys k0 to k9 and then k10 to k299, in one
    // worker process. Its two descriptor counts are thus those of the same reader.
    const QStringList steps = QStringList{QStringLiteral("peer-start 0")} + savesAndReads(0, early)
                            + savesAndReads(early, saves)
                            + QStringList{QStringLiteral("opens read %1 k%2").arg(domain).arg(saves - 1)};
    // As on a unit where any process stored a volatile setting.
    QVERIFY(QDir().mkpath(m_roots->volatileDir()));
    const WorkerReport report = runWorker(m_roots->base(), steps);
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    // Two reads for each of the 300 saves make 600; each of the two batches adds two settled reads
    // and the "opens" step one more, 605 in all.
    QCOMPARE(report.all(QStringLiteral("value")).size(), 2 * saves + 5);

    const QStringList held = report.all(QStringLiteral("descriptors"));
    QCOMPARE(held.size(), 2);
    // Fewer is fine. A reader that kept one descriptor for each name would hold 290 more at the
    // second count.
    QVERIFY2(held.last().toInt() <= held.first().toInt(),
             qPrintable(QStringLiteral("descriptors after %1 saves: %2, after %3: %4")
                            .arg(early)
                            .arg(held.first())
                            .arg(saves)
                            .arg(held.last())));
    // The same key was read twice just before, after the pause, so this read has to be answered
    // without opening a file.
    QCOMPARE(report.fact(QStringLiteral("opens")), QStringLiteral("0"));
}

void TestStoreEdges::readerTakesManySavesAtOnce_data()
{
    longLivedReaderHoldsWhatItHeld_data();
}

// A reader that read between saves follows the directory's names; forty
// saves later it takes all their notifications in one read, in which
// every name but the last came and went: it finds the last.
void TestStoreEdges::readerTakesManySavesAtOnce()
{
    QFETCH(QString, domain);
    // Only %1 is filled here; %2 stays in the text as a place for the key's number, which the
    // later read.arg(i) calls put in.
    const QString read = QStringLiteral("read %1 k%2").arg(domain);
    QStringList steps{QStringLiteral("peer-start 0")};
    for (int i = 0; i < 3; ++i)
        steps << QStringLiteral("peer save %1 k%2 %2 1").arg(domain).arg(i) << read.arg(i) << read.arg(i);
    // The forty saves store s0 to s39, and the reader does nothing in between. Reading k2
    // afterwards shows that an entry from before them is still found in the last file.
    steps << QStringLiteral("peer saves %1 s 40").arg(domain) << QStringLiteral("read %1 s39").arg(domain)
          << read.arg(2);
    QVERIFY(QDir().mkpath(m_roots->volatileDir()));
    const WorkerReport report = runWorker(m_roots->base(), steps);
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    const QStringList values = report.all(QStringLiteral("value"));
    // Three rounds of two reads give six values, then come s39 and k2; mid(6) takes these last
    // two.
    QCOMPARE(values.size(), 8);
    QCOMPARE(values.mid(6), (QStringList{QStringLiteral("s39 39"), QStringLiteral("k2 2")}));
}

// A child of fork() inherits the kernel's notifications of the directory
// that its parent's writes learn the domain's file from: the saves of
// either are seen by the other, and the domain stays one file.
void TestStoreEdges::forkedChildLeavesItsParentCurrent()
{
    // Comes before the first fork, so that the domain has its file and the parent has already
    // written when a child inherits its state.
    QStringList steps = {QStringLiteral("save SETUPMENU p 0 1")};
    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        steps << QStringLiteral("forked save SETUPMENU c%1 %1 1").arg(round)
              << QStringLiteral("save SETUPMENU p%1 %1 1").arg(round);
    }
    const WorkerReport report = runWorker(m_roots->base(), steps);
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    QCOMPARE(report.all(QStringLiteral("forked")).size(), rounds);
    for (const QString &exit : report.all(QStringLiteral("forked")))
        QCOMPARE(exit, QStringLiteral("0"));
    const QStringList statuses = report.all(QStringLiteral("status"));
    // One save by the child and one by the parent in each of the eight rounds, and the first save
    // before them: 17.
    QCOMPARE(statuses.size(), 2 * rounds + 1);
    for (const QString &status : statuses)
        QVERIFY2(status.startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    QVERIFY2(!currentFile(QStringLiteral("SETUPMENU")).isEmpty(),
             qPrintable(domainFiles(m_roots->settingsDir(), QStringLiteral("SETUPMENU")).join(QLatin1Char(' '))));
    for (int round = 0; round < rounds; ++round) {
        // Read in this process, which made none of the saves, so the values come from what the
        // worker and its children left on disk.
        for (const QString &key : {QStringLiteral("c%1").arg(round), QStringLiteral("p%1").arg(round)})
            QCOMPARE(DomainOps::read(QStringLiteral("SETUPMENU"), key).toInt(), round);
    }
}

// Gives the tests a QCoreApplication without a display; applicationDirPath() needs one to find the
// worker program.
QTEST_GUILESS_MAIN(TestStoreEdges)
#include "tst_storeedges.moc"
