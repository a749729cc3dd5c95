// Files that are not what the store wrote, or not what it meant to write: a
// write that runs out of room, a file far larger than usual and a file of
// random bytes where a domain's file should be. None of them may crash a
// reader, cost a value that was stored before, or pass the stamp check
// with content that does not match the stamp.
#include "storecheck.h"
#include "storedomains.h"

#include <datasavecontrol.h>

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace
{
using StoreDomains::Records;
using StoreDomains::seqRecord;

constexpr int helperTimeout = 120000;  // only against hangs
constexpr quint32 junkSeed = 1234567u; // fixed, so that a failure repeats

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The keys stored before a failing write: half of them sort before the key
// of the failing write ("big"), half after it.
QString previousKey(int i)
{
    return (i % 2 == 0 ? QStringLiteral("alpha%1") : QStringLiteral("zulu%1")).arg(i, 2, 10, QLatin1Char('0'));
}

QString previousValue(int i)
{
    return QStringLiteral("value%1").arg(i);
}

QString bulkKey(int i)
{
    return QStringLiteral("key%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString bulkValue(int i)
{
    return QStringLiteral("value%1").arg(i, 5, 10, QLatin1Char('0'));
}
} // namespace

class TestBadFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void failedWriteKeepsPreviousFile_data();
    void failedWriteKeepsPreviousFile();
    void oversizedFile_data();
    void oversizedFile();
    void unparsableValue_data();
    void unparsableValue();
    void randomBytesInPlaceOfFile_data();
    void randomBytesInPlaceOfFile();
    void sectionOfTheLastCharacter();

private:
    // The domain's only file, or an empty string when there is none or more.
    QString onlyFile(const QString &prefix) const;

    std::unique_ptr<TestRoots> m_roots;
};

void TestBadFiles::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestBadFiles::cleanup()
{
    m_roots.reset();
}

QString TestBadFiles::onlyFile(const QString &prefix) const
{
    const QStringList files = domainFiles(m_roots->settingsDir(), prefix);
    return files.size() == 1 ? files.first() : QString();
}

void TestBadFiles::failedWriteKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("domainName");
    QTest::addColumn<int>("previousKeys"); // stored before, one re-stamped write each
    QTest::addColumn<qulonglong>("limit"); // the writer's file size limit in bytes
    QTest::addColumn<bool>("beyond");      // the earlier file is larger than the limit already
    QTest::addColumn<int>("size");         // of the value the writer then fails to write

    QTest::newRow("general settings: value beyond the limit") << "settings" << 6 << 4096ull << false << 10000;
    QTest::newRow("dash-cam options: value beyond the limit") << "dvr" << 6 << 4096ull << false << 10000;
    QTest::newRow("plug-in records: value beyond the limit") << "plugins" << 6 << 4096ull << false << 10000;
    // Every write rewrites the whole file: once the file has outgrown the
    // room left, even the smallest change fails.
    QTest::newRow("general settings: small change, file beyond the limit") << "settings" << 40 << 256ull << true << 1;
    // Not even the lock file of the settings object fits.
    QTest::newRow("general settings: limit below a lock file") << "settings" << 6 << 32ull << true << 10000;
    QTest::newRow("general settings: first write") << "settings" << 0 << 4096ull << false << 10000;
}

void TestBadFiles::failedWriteKeepsPreviousFile()
{
    QFETCH(QString, domainName);
    QFETCH(int, previousKeys);
    QFETCH(qulonglong, limit);
    QFETCH(bool, beyond);
    QFETCH(int, size);
    const StoreDomains::Domain &store = StoreDomains::domain(domainName);
    const QString group = QStringLiteral("crash"); // tst_crashwriter's
    const QString dir = m_roots->settingsDir();

    for (int i = 0; i < previousKeys; ++i)
        store.save(group, previousKey(i), previousValue(i));
    const QString before = onlyFile(store.prefix);
    QCOMPARE(before.isEmpty(), previousKeys == 0);
    const QByteArray content = before.isEmpty() ? QByteArray() : readWholeFile(dir + QLatin1Char('/') + before);
    QCOMPARE(content.size() > qint64(limit), beyond);

    // The write fails with EFBIG instead of ending the writer by SIGXFSZ,
    // as it would fail with ENOSPC on a full disk.
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startInRoots(writer, *m_roots, suiteProgram(QStringLiteral("tst_crashwriter")),
                 {QStringLiteral("full-disk"), QString::number(limit), domainName, QString::number(size)});
    QVERIFY(writer.waitForFinished(helperTimeout));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(writer.readAllStandardOutput(), QByteArray("done\n"));

    // What the store reads now: every earlier value, and no trace of the
    // failed one.
    QStringList lost;
    for (int i = 0; i < previousKeys; ++i) {
        if (store.read(group, previousKey(i), QVariant()).toString() != previousValue(i))
            lost.append(previousKey(i));
    }
    const QVariant big = store.read(group, QStringLiteral("big"), QVariant());
    const QStringList files = domainFiles(dir, store.prefix);
    const QByteArray after = files.size() == 1 ? readWholeFile(dir + QLatin1Char('/') + files.first()) : QByteArray();
    QVERIFY2(lost.isEmpty() && !big.isValid(),
             qPrintable(QStringLiteral("the failed write left %1 (%2 bytes, stamp check %3): %4 of %5 earlier "
                                       "keys lost (%6), the failed value reads as %7 of %8 characters")
                            .arg(files.join(QLatin1Char(' ')))
                            .arg(after.size())
                            .arg(QLatin1String(DataSaveControl::checkConfigData(store.prefix) ? "passed" : "failed"))
                            .arg(lost.size())
                            .arg(previousKeys)
                            .arg(lost.join(QLatin1Char(' ')))
                            .arg(big.toString().size())
                            .arg(size)));

    // The earlier file, untouched, under its name, and nothing beside it.
    if (before.isEmpty()) {
        QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
    } else {
        QCOMPARE(files, QStringList{before});
        QCOMPARE(after, content);
        QVERIFY(DataSaveControl::checkConfigData(store.prefix));
    }
    QVERIFY2(domainLeftovers(dir, store.prefix).isEmpty(),
             qPrintable(domainLeftovers(dir, store.prefix).join(QLatin1Char(' '))));
}

void TestBadFiles::oversizedFile_data()
{
    QTest::addColumn<QString>("domainName");
    QTest::newRow("general settings") << "settings";
    QTest::newRow("dash-cam options") << "dvr";
    QTest::newRow("plug-in records") << "plugins";
    QTest::newRow("sensor records") << "sensors";
}

void TestBadFiles::oversizedFile()
{
    QFETCH(QString, domainName);
    const StoreDomains::Domain &store = StoreDomains::domain(domainName);
    const QString group = QStringLiteral("bulk");
    const int entries = 10000;

    // As an earlier release could have left it, unstamped.
    QByteArray text = "[" + group.toUtf8() + "]\n";
    for (int i = 0; i < entries; ++i) {
        const QString path = store.keyPath(group, bulkKey(i)).mid(group.size() + 1);
        text += QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).toUtf8() + '=' + bulkValue(i).toUtf8()
              + '\n';
    }
    const QString dir = m_roots->settingsDir();
    writeFile(dir + QLatin1Char('/') + store.prefix + QStringLiteral(".ini"), text);

    // Each read parses the whole file: a sample, first and last included.
    QList<int> sample;
    for (int i = 0; i < entries; i += 997)
        sample.append(i);
    sample.append(entries - 1);
    for (const int i : qAsConst(sample))
        QCOMPARE(store.read(group, bulkKey(i), QVariant()).toString(), bulkValue(i));
    const QVariant fallback = QStringLiteral("fallback");
    QCOMPARE(store.read(group, QStringLiteral("absent"), fallback), store.readTakesDefault ? fallback : QVariant());
    if (store.readRecords) {
        // One read brings every record, next to what the caller holds.
        Records records = seqRecord(QStringLiteral("held"), QStringLiteral("mine"));
        store.readRecords(group, records);
        QCOMPARE(records.size(), entries + 1);
        QCOMPARE(records.value(QStringLiteral("held")).value(QStringLiteral("Seq")).toString(), QStringLiteral("mine"));
        for (int i = 0; i < entries; ++i) {
            if (records.value(bulkKey(i)).value(QStringLiteral("Seq")).toString() != bulkValue(i))
                QFAIL(qPrintable(QStringLiteral("record %1 reads wrong").arg(bulkKey(i))));
        }
    }

    // A write into it keeps every entry, and stamps it.
    store.save(group, QStringLiteral("extra"), QStringLiteral("more"));
    const QString file = onlyFile(store.prefix);
    QVERIFY2(!file.isEmpty(), qPrintable(settingsFiles(dir).join(QLatin1Char(' '))));
    QCOMPARE(DataSaveControl::checkConfigData(store.prefix), store.stamped);
    QCOMPARE(store.read(group, QStringLiteral("extra"), QVariant()).toString(), QStringLiteral("more"));
    const IniSnapshot snapshot = readIniSnapshot(dir + QLatin1Char('/') + file,
                                                 m_roots->base() + QStringLiteral("/snapshots"));
    QCOMPARE(snapshot.status, QSettings::NoError);
    QCOMPARE(snapshot.values.size(), entries + 1);
    for (int i = 0; i < entries; ++i) {
        if (snapshot.values.value(store.keyPath(group, bulkKey(i))).toString() != bulkValue(i))
            QFAIL(qPrintable(QStringLiteral("%1 lost by the write").arg(bulkKey(i))));
    }
}

void TestBadFiles::unparsableValue_data()
{
    QTest::addColumn<QString>("domainName");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("general settings") << "settings"
                                      << "SETUPMENU_12345678.ini";
    QTest::newRow("dash-cam options") << "dvr"
                                      << "DVRINFO_12345678.ini";
    QTest::newRow("plug-in records") << "plugins"
                                     << "PluginsInfo.ini";
    QTest::newRow("sensor records") << "sensors"
                                    << "BleTpmsInfo.ini";
}

// A serialised value whose stored element count is absurd makes Qt's parser
// throw std::bad_alloc (found by the plug-in records' fuzz target). The
// store's callers must never see it: reads give the default, the caller's
// records stay, the next write starts a new file, and the reset goes on.
void TestBadFiles::unparsableValue()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QSKIP("Qt 6's parser reads this value as a short byte-array list instead of failing");
#endif
    QFETCH(QString, domainName);
    QFETCH(QString, fileName);
    const StoreDomains::Domain &store = StoreDomains::domain(domainName);
    const QString group = QStringLiteral("junk");
    const QString path = m_roots->settingsDir() + QLatin1Char('/') + fileName;
    writeFile(path, "[junk]\nplain=1\nbroken\\Seq=@Variant(\\0\\0\\0\\[1Rx1)\nbroken=@Variant(\\0\\0\\0\\[1Rx1)\n");

    QCOMPARE(store.read(group, QStringLiteral("broken"), QStringLiteral("fallback")),
             store.readTakesDefault ? QVariant(QStringLiteral("fallback")) : QVariant());
    if (store.readRecords) {
        Records records = {{QStringLiteral("mine"), {{QStringLiteral("Seq"), 7}}}};
        store.readRecords(group, records);
        QCOMPARE(records.value(QStringLiteral("mine")).value(QStringLiteral("Seq")).toInt(), 7);
    }
    // The file cannot be rewritten as a whole: it is set aside and the
    // write starts a new one.
    store.save(group, QStringLiteral("after"), QStringLiteral("written"));
    QCOMPARE(store.read(group, QStringLiteral("after"), QVariant()).toString(), QStringLiteral("written"));
    QVERIFY(!QFileInfo::exists(path) || !readWholeFile(path).contains("broken"));
    DataSaveControl::clearBleTpmsInfo(group);
    DataSaveControl::clearSettingData();
    if (!store.stamped || store.prefix == QLatin1String("SETUPMENU"))
        QVERIFY2(!QFileInfo::exists(path), "the reset left the file"); // the reset's domains
}

void TestBadFiles::randomBytesInPlaceOfFile_data()
{
    QTest::addColumn<QString>("domainName");
    QTest::addColumn<int>("size");

    QTest::newRow("general settings") << "settings" << 4096;
    QTest::newRow("general settings, 256 KiB") << "settings" << 256 * 1024;
    QTest::newRow("dash-cam options") << "dvr" << 4096;
    QTest::newRow("plug-in records") << "plugins" << 4096;
    QTest::newRow("sensor records") << "sensors" << 4096;
}

void TestBadFiles::randomBytesInPlaceOfFile()
{
    QFETCH(QString, domainName);
    QFETCH(int, size);
    const StoreDomains::Domain &store = StoreDomains::domain(domainName);
    const QString group = QStringLiteral("junk");
    const QString dir = m_roots->settingsDir();

    store.save(group, QStringLiteral("known"), QStringLiteral("stored"));
    const QString file = onlyFile(store.prefix);
    QVERIFY(!file.isEmpty());
    QCOMPARE(DataSaveControl::checkConfigData(store.prefix), store.stamped);

    // The same name, other content (never the size of the file before, so
    // that no cached parse of it can be taken for the new one).
    const QString path = dir + QLatin1Char('/') + file;
    const QByteArray junk = randomBytes(size, junkSeed);
    QVERIFY(junk.size() != QFileInfo(path).size());
    writeFile(path, junk);
    QCOMPARE(readWholeFile(path), junk);

    QVERIFY(!DataSaveControl::checkConfigData(store.prefix));
    const QVariant fallback = QStringLiteral("fallback");
    QCOMPARE(store.read(group, QStringLiteral("known"), fallback), store.readTakesDefault ? fallback : QVariant());
    if (store.readRecords) {
        const Records held = seqRecord(QStringLiteral("held"), QStringLiteral("mine"));
        Records records = held;
        store.readRecords(group, records);
        QCOMPARE(records, held);
        records.insert(QStringLiteral("added"), {{QStringLiteral("Seq"), 1}});
        QCOMPARE(records.size(), 2);
    }
    QCOMPARE(domainFiles(dir, store.prefix), QStringList{file});

    // The next write brings the domain back: its value is read, and the
    // stamp matches again.
    store.save(group, QStringLiteral("after"), QStringLiteral("written"));
    QCOMPARE(store.read(group, QStringLiteral("after"), QVariant()).toString(), QStringLiteral("written"));
    QVERIFY2(!onlyFile(store.prefix).isEmpty(), qPrintable(settingsFiles(dir).join(QLatin1Char(' '))));
    QCOMPARE(DataSaveControl::checkConfigData(store.prefix), store.stamped);
}

// A section that sorts after every other, as the write's own end mark
// once was named: the next write keeps it as the group it is, and leaves
// no mark of its own.
void TestBadFiles::sectionOfTheLastCharacter()
{
    const QString dir = m_roots->settingsDir();
    writeFile(dir + QStringLiteral("/SETUPMENU.ini"), "[%Uffff]\nend=1\nother=2\n\n[setup]\nkept=yes\n");
    DataSaveControl::saveSettingData(QStringLiteral("fresh"), QStringLiteral("new"), QStringLiteral("setup"), true);
    QCOMPARE(int(DataSaveControl::lastWriteStatus()), int(DataSaveControl::WriteOk));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("kept"), QVariant(), QStringLiteral("setup")).toString(),
             QStringLiteral("yes"));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("fresh"), QVariant(), QStringLiteral("setup")).toString(),
             QStringLiteral("new"));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("other"), QVariant(), QString(QChar(0xffff))).toString(),
             QStringLiteral("2"));
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    const QByteArray content = readWholeFile(dir + QLatin1Char('/') + onlyFile(QStringLiteral("SETUPMENU")));
    QCOMPARE(content, QByteArray("[setup]\nfresh=new\nkept=yes\n\n[%UFFFF]\nend=1\nother=2\n"));
}

QTEST_GUILESS_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
