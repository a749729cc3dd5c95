// What a writer that dies in the middle of a save leaves behind: the store
// keeps exactly one readable file per stamped domain, with every value whose
// save returned, and the next stamped write puts its stamp right.
#include "storecheck.h"
#include "storedomains.h"

#include <datasavecontrol.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>
#include <QtTest>

#include <memory>

namespace
{
const QString group = QStringLiteral("crash"); // tst_crashwriter's
constexpr int helperTimeout = 60000;           // only against hangs

// The entry of save number i, as tst_crashwriter's "saves" mode names it.
QString keyOf(qint64 i)
{
    return QStringLiteral("key%1").arg(i);
}

quint32 crashSeed()
{
    bool ok = false;
    const quint32 fixed = qEnvironmentVariable("DEDEDERUD_CRASH_SEED").toUInt(&ok);
    return ok ? fixed : QRandomGenerator::global()->generate();
}

// Kills per domain. An emulated or instrumented run, where every start of
// the writer costs a second or more, may ask for fewer through
// DEDEDERUD_CRASH_KILLS.
int killCount(int standard)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("DEDEDERUD_CRASH_KILLS", &ok);
    return ok && asked > 0 ? asked : standard;
}

// The complete lines of the writer's reports, each a save that returned.
QList<qint64> completedSaves(const QByteArray &output)
{
    QList<qint64> saves;
    const QList<QByteArray> lines = output.left(output.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            saves.append(line.toLongLong());
    }
    return saves;
}
} // namespace

class TestCrashConsistency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void killedWriterLeavesOneGoodFile_data();
    void killedWriterLeavesOneGoodFile();
    void leftoversOfDeadWriterDoNotBlock_data();
    void leftoversOfDeadWriterDoNotBlock();

private:
    QString domainPath(const QString &prefix) const;

    std::unique_ptr<TestRoots> m_roots;
};

void TestCrashConsistency::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestCrashConsistency::cleanup()
{
    m_roots.reset();
}

QString TestCrashConsistency::domainPath(const QString &prefix) const
{
    const QStringList files = domainFiles(m_roots->settingsDir(), prefix);
    return files.size() == 1 ? m_roots->settingsDir() + QLatin1Char('/') + files.first() : QString();
}

void TestCrashConsistency::killedWriterLeavesOneGoodFile_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("kills");
    QTest::newRow("general settings") << QStringLiteral("settings") << 200;
    QTest::newRow("plug-in records") << QStringLiteral("plugins") << 200;
}

void TestCrashConsistency::killedWriterLeavesOneGoodFile()
{
    QFETCH(QString, domain);
    QFETCH(int, kills);
    kills = killCount(kills);
    const StoreDomains::Domain &store = StoreDomains::domain(domain);
    const quint32 seed = crashSeed();
    QRandomGenerator random(seed);
    qInfo("kill moments from seed %u (set DEDEDERUD_CRASH_SEED to repeat)", seed);

    qint64 confirmed = -1; // the last save known to have returned
    int staleStamps = 0;
    int leftovers = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const QByteArray context = QByteArray("kill ") + QByteArray::number(kill) + " of seed "
                                 + QByteArray::number(seed);

        // A writer continues the sequence where the last one was stopped;
        // it repeats the save that was under way then, with the same value.
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startInRoots(writer, *m_roots, suiteProgram(QStringLiteral("tst_crashwriter")),
                     {QStringLiteral("saves"), store.name, QString::number(confirmed + 1)});
        QVERIFY2(writer.waitForStarted(helperTimeout), context.constData());
        QByteArray output;
        while (!output.contains('\n')) {
            QVERIFY2(writer.waitForReadyRead(helperTimeout), context.constData());
            output += writer.readAllStandardOutput();
        }
        // Somewhere in one of the next saves, or between two of them.
        QThread::usleep(random.bounded(random.bounded(8) == 0 ? 20000 : 3000));
        writer.kill(); // SIGKILL
        QVERIFY2(writer.waitForFinished(helperTimeout), context.constData());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        output += writer.readAllStandardOutput();

        const QList<qint64> saves = completedSaves(output);
        for (const qint64 save : saves)
            QCOMPARE(save, ++confirmed);

        // Exactly one file of the domain, readable, with every returned save.
        const QString path = domainPath(store.prefix);
        QVERIFY2(!path.isEmpty(), qPrintable(QString::fromLatin1(context) + QLatin1String(": ")
                                             + settingsFiles(m_roots->settingsDir()).join(QLatin1Char(' '))));
        const IniSnapshot snapshot = readIniSnapshot(path, m_roots->base() + QStringLiteral("/snapshots"));
        QVERIFY2(snapshot.copied, context.constData());
        QCOMPARE(snapshot.status, QSettings::NoError);
        for (qint64 i = 0; i <= confirmed; ++i) {
            const QVariant value = snapshot.values.value(store.keyPath(group, keyOf(i)));
            if (value.toLongLong() != i || !value.isValid())
                QFAIL(qPrintable(QStringLiteral("%1: save %2 returned but its value is %3")
                                     .arg(QString::fromLatin1(context))
                                     .arg(i)
                                     .arg(value.toString())));
        }
        if (kill > 0)
            QCOMPARE(snapshot.values.value(store.keyPath(group, QStringLiteral("parent"))).toInt(), kill - 1);

        // A wrong stamp only between the write of a save and its rename:
        // the file then already holds the save that was under way.
        if (!DataSaveControl::checkConfigData(store.prefix)) {
            QVERIFY2(snapshot.values.contains(store.keyPath(group, keyOf(confirmed + 1))),
                     qPrintable(QString::fromLatin1(context) + QLatin1String(": stale stamp on ") + path));
            ++staleStamps;
        }
        leftovers += domainLeftovers(m_roots->settingsDir(), store.prefix).size();

        // The next stamped write makes the stamp right again.
        StoreDomains::saveWithSwitch(store, group, QStringLiteral("parent"), kill);
        QVERIFY2(DataSaveControl::checkConfigData(store.prefix), context.constData());
        QVERIFY2(!domainPath(store.prefix).isEmpty(), context.constData());
    }

    // The store's own reads agree.
    for (qint64 i = 0; i <= confirmed; ++i)
        QCOMPARE(store.read(group, keyOf(i), QVariant()).toLongLong(), i);
    if (store.name == QLatin1String("plugins"))
        QVERIFY(DataSaveControl::checkPluginsInfo(group));
    qInfo("%d kills after %lld saves: %d stale stamps, %d leftover lock or temporary files seen", kills, confirmed + 1,
          staleStamps, leftovers);
}

void TestCrashConsistency::leftoversOfDeadWriterDoNotBlock_data()
{
    QTest::addColumn<bool>("killedLockHolder"); // lock file of a writer killed while holding it
    // Killed between creating the lock file and filling it: with no owner
    // to ask, QLockFile alone would wait 30 s for the file to grow stale.
    QTest::addColumn<bool>("emptyLock");
    QTest::addColumn<bool>("temporaryFile"); // killed before the temporary file of a save was renamed

    QTest::newRow("lock of a killed writer") << true << false << false;
    QTest::newRow("empty lock file") << false << true << false;
    QTest::newRow("temporary file of a save") << false << false << true;
    QTest::newRow("lock and temporary file") << true << false << true;
}

void TestCrashConsistency::leftoversOfDeadWriterDoNotBlock()
{
    QFETCH(bool, killedLockHolder);
    QFETCH(bool, emptyLock);
    QFETCH(bool, temporaryFile);

    DataSaveControl::saveSettingData(QStringLiteral("before"), 1, group, true);
    const QString path = domainPath(QStringLiteral("SETUPMENU"));
    QVERIFY(!path.isEmpty());
    const QString lockPath = path + QStringLiteral(".lock");

    if (killedLockHolder) {
        QProcess holder;
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        startInRoots(holder, *m_roots, suiteProgram(QStringLiteral("tst_crashwriter")),
                     {QStringLiteral("hold-lock"), lockPath});
        QVERIFY(holder.waitForReadyRead(helperTimeout));
        QCOMPARE(holder.readAllStandardOutput(), QByteArray("locked\n"));
        holder.kill();
        QVERIFY(holder.waitForFinished(helperTimeout));
        QVERIFY(QFile::exists(lockPath));
    }
    if (emptyLock)
        writeFile(lockPath, QByteArray());
    const QString temporaryPath = path + QStringLiteral(".aB3dE9");
    if (temporaryFile)
        writeFile(temporaryPath, "[crash]\nbefore=1\nhalf");

    // A lock that nobody holds may cost no more than a moment.
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startInRoots(writer, *m_roots, suiteProgram(QStringLiteral("tst_crashwriter")),
                 {QStringLiteral("once"), QStringLiteral("after"), QStringLiteral("2")});
    const bool finished = writer.waitForFinished(20000);
    if (!finished) {
        writer.kill();
        writer.waitForFinished(helperTimeout);
    }
    QVERIFY2(finished, "the write waited for the lock of a dead writer");
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);

    const QString after = domainPath(QStringLiteral("SETUPMENU"));
    QVERIFY2(!after.isEmpty(), qPrintable(settingsFiles(m_roots->settingsDir()).join(QLatin1Char(' '))));
    QVERIFY(after != path);
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    const IniSnapshot snapshot = readIniSnapshot(after, m_roots->base() + QStringLiteral("/snapshots"));
    QCOMPARE(snapshot.status, QSettings::NoError);
    QCOMPARE(snapshot.values.value(group + QStringLiteral("/before")).toInt(), 1);
    QCOMPARE(snapshot.values.value(group + QStringLiteral("/after")).toInt(), 2);
    // No write of the store takes a lock file beside the domain's file: a
    // leftover one is neither waited for nor touched. A temporary file
    // stays as well, but is never taken for the domain's file.
    QCOMPARE(QFile::exists(lockPath), killedLockHolder || emptyLock);
    QCOMPARE(QFile::exists(temporaryPath), temporaryFile);
}

QTEST_GUILESS_MAIN(TestCrashConsistency)
#include "tst_crashconsistency.moc"
