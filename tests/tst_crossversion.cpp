// The settings files shared by the builds for both Qt majors: a value that
// one build stores reads back as the same value and type in the other, and
// whichever build writes, the file holds the bytes the Qt 5 build writes.
// The other build's helper programs come from the build named at
// configure time (DEDEDERUD_OTHER_BUILD).
#include "testsupport.h"
#include "variantwire.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QtTest>

#include <memory>

namespace
{
const int ownMajor = QT_VERSION_MAJOR;
const int otherMajor = QT_VERSION_MAJOR == 5 ? 6 : 5;

// A helper program of the suite of the build for `major`.
QString programOf(int major, const QString &name)
{
    return major == ownMajor ? suiteProgram(name) : QStringLiteral(DEDEDERUD_OTHER_TESTS "/") + name;
}

QString workerOf(int major)
{
    return programOf(major, QStringLiteral("tst_crossworker"));
}

// The next line that `process` prints, or a null string after `timeoutMs`.
QString nextLine(QProcess &process, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!process.canReadLine()) {
        if (timer.hasExpired(timeoutMs) || !process.waitForReadyRead(timeoutMs - int(timer.elapsed())))
            return QString();
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

struct Entry {
    QString group;
    QString key;
    QVariant value;
};

QByteArray runWorker(const TestRoots &roots, int major, const QStringList &arguments)
{
    QProcess process;
    startInRoots(process, roots, workerOf(major), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray("failed: ") + process.readAllStandardError();
    return process.readAllStandardOutput().trimmed();
}

bool save(const TestRoots &roots, int major, const QList<Entry> &entries)
{
    QStringList arguments;
    for (const Entry &entry : entries)
        arguments << QStringLiteral("save") << entry.group << entry.key << QString::fromLatin1(wireText(entry.value));
    return runWorker(roots, major, arguments).isEmpty();
}

// The one settings file of `roots`: its name and bytes.
QPair<QString, QByteArray> settingsFile(const TestRoots &roots)
{
    const QStringList files = QDir(roots.settingsDir()).entryList({QStringLiteral("SETUPMENU*.ini")}, QDir::Files);
    if (files.size() != 1)
        return {files.join(QLatin1Char(' ')), QByteArray()};
    return {files.first(), readWholeFile(roots.settingsDir() + QLatin1Char('/') + files.first())};
}

QString lone(char16_t unit)
{
    return QString(QChar(unit));
}

// What callers store, in every form that the two Qt majors write apart or
// might: text of several scripts, emoji, control characters, lists,
// numbers, geometry, date-times, maps and odd names.
QList<Entry> table()
{
    const QString s = QStringLiteral("setup");
    QVariantMap nested{{QStringLiteral("z"), QVariantMap{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2.5f}}},
                       {QStringLiteral("a"), QVariantList{QStringLiteral("x"), QVariantMap{{QStringLiteral("y"), 1},
                                                                                           {QStringLiteral("x"), 2}}}}};
    return {
        {s, QStringLiteral("latin"),
         QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                           "e")},
        {s, QStringLiteral("cjk"), QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87 1a")},
        {s, QStringLiteral("greek"), QString::fromUtf8("\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1")},
        {s, QStringLiteral("arabic"), QString::fromUtf8("\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a")},
        {s, QStringLiteral("emoji"),
         QString::fromUtf8("\xf0\x9f\x9a\x97"
                           "car")},
        {s, QStringLiteral("del"), QString(QChar(0x7f)) + QStringLiteral("b")},
        {s, QStringLiteral("bom"), QString(QChar(0xfeff)) + QStringLiteral("x")},
        {s, QStringLiteral("lone"), lone(0xd800) + QStringLiteral("z") + lone(0xdc00)},
        {s, QStringLiteral("controls"), QStringLiteral("a\tb\nc\"d\\e")},
        {s, QStringLiteral("quoted"), QStringLiteral(" a;b, c= ")},
        {s, QStringLiteral("at"), QStringLiteral("@Variant(x)")},
        {s, QStringLiteral("list"),
         QStringList{QString::fromUtf8("\xc3\xa9t\xc3\xa9"), QStringLiteral("b"), QString()}},
        {s, QStringLiteral("int"), -42},
        {s, QStringLiteral("int64"), qint64(1) << 40},
        {s, QStringLiteral("bool"), true},
        {s, QStringLiteral("double"), 0.1},
        {s, QStringLiteral("float"), 1.5f},
        {s, QStringLiteral("bytes"), QByteArray("a\xe9\x01z\xff", 5)},
        {s, QStringLiteral("map"), nested},
        {s, QStringLiteral("rect"), QRect(1, 2, 3, 4)},
        {s, QStringLiteral("rectf"), QRectF(1, 2, 3, 4.5)},
        {s, QStringLiteral("size"), QSize(5, 6)},
        {s, QStringLiteral("point"), QPoint(-7, 8)},
        {s, QStringLiteral("datetime"), QDateTime(QDate(2024, 5, 30), QTime(1, 2, 3), Qt::UTC)},
        {s, QStringLiteral("date"), QDate(2024, 5, 30)},
        {s, QString::fromUtf8("odd key=\xc3\xa9;%"), QStringLiteral("v")},
        {QString::fromUtf8("gr\xc3\xbcppe"), QStringLiteral("General"), QStringLiteral("w")},
    };
}
} // namespace

class TestCrossVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void valueCrossesBuilds_data();
    void valueCrossesBuilds();
    void untouchedLinesStayThroughCycle();
    void writersOfBothBuildsAtOnceLoseNothing();
    void watcherReportsOnlyWhatTheOtherBuildChanged_data();
    void watcherReportsOnlyWhatTheOtherBuildChanged();

private:
    std::unique_ptr<TestRoots> m_roots;
};

void TestCrossVersion::init()
{
    if (!QFileInfo(workerOf(otherMajor)).isExecutable())
        QSKIP("no build of the other Qt major: configure with -DDEDEDERUD_OTHER_BUILD=<its build directory>");
    m_roots = std::make_unique<TestRoots>();
}

void TestCrossVersion::valueCrossesBuilds_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    for (const Entry &entry : table()) {
        for (const int writer : {5, 6}) {
            QTest::addRow("%s, Qt %d to Qt %d", qPrintable(entry.key), writer, 11 - writer)
                << writer << 11 - writer << entry.group << entry.key << entry.value;
        }
    }
}

void TestCrossVersion::valueCrossesBuilds()
{
    QFETCH(int, writer);
    QFETCH(int, reader);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    QVERIFY(save(*m_roots, writer, {{group, key, value}}));
    // The file is the one the Qt 5 build writes.
    TestRoots reference;
    QVERIFY(save(reference, 5, {{group, key, value}}));
    const auto written = settingsFile(*m_roots);
    const auto expected = settingsFile(reference);
    QCOMPARE(written.second, expected.second);
    QCOMPARE(written.first, expected.first);
    // The reader reads the value as from a file it wrote itself (the text
    // of a number reads back as text in either build).
    TestRoots own;
    QVERIFY(save(own, reader, {{group, key, value}}));
    const QVariant readValue = wireValue(runWorker(*m_roots, reader, {QStringLiteral("read"), group, key}));
    const QVariant ownValue = wireValue(runWorker(own, reader, {QStringLiteral("read"), group, key}));
    QCOMPARE(readValue.typeName(), ownValue.typeName());
    QCOMPARE(readValue, ownValue);
    QCOMPARE(readValue.toString(), value.toString());
}

// A file that builds of both majors rewrite in turn keeps every line that
// none of them changed byte for byte: it is at each step the file of the
// Qt 5 build alone.
void TestCrossVersion::untouchedLinesStayThroughCycle()
{
    const QList<Entry> entries = table();
    TestRoots reference;
    QVERIFY(save(*m_roots, 5, entries));
    QVERIFY(save(reference, 5, entries));
    int step = 0;
    for (const int writer : {6, 5, 6, 5, 6}) {
        const Entry change{QStringLiteral("setup"), QStringLiteral("changed%1").arg(step % 2),
                           QString::fromUtf8("\xc3\xa9tape %1").arg(step)};
        ++step;
        QVERIFY(save(*m_roots, writer, {change}));
        QVERIFY(save(reference, 5, {change}));
        const auto shared = settingsFile(*m_roots);
        const auto alone = settingsFile(reference);
        QCOMPARE(shared.second, alone.second);
        QCOMPARE(shared.first, alone.first);
    }
}

// Saves of both builds at the same time, each in a process of its own,
// all end up in the file.
void TestCrossVersion::writersOfBothBuildsAtOnceLoseNothing()
{
    const int savesPerWriter = 15;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const int major : {5, 6, 5, 6}) {
        const int writer = int(writers.size());
        QStringList arguments;
        for (int k = 0; k < savesPerWriter; ++k) {
            arguments << QStringLiteral("save") << QStringLiteral("setup")
                      << QStringLiteral("w%1k%2").arg(writer).arg(k)
                      << QString::fromLatin1(wireText(QString::fromUtf8("\xc3\xa9-%1").arg(k)));
        }
        writers.push_back(std::make_unique<QProcess>());
        startInRoots(*writers.back(), *m_roots, workerOf(major), arguments);
    }
    for (const auto &writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitCode(), 0);
    }
    const auto file = settingsFile(*m_roots);
    for (int writer = 0; writer < int(writers.size()); ++writer) {
        for (int k = 0; k < savesPerWriter; ++k) {
            const QByteArray line = QStringLiteral("w%1k%2=\\xe9-%3").arg(writer).arg(k).arg(k).toLatin1();
            QVERIFY2(file.second.contains(line), line.constData());
        }
    }
}

void TestCrossVersion::watcherReportsOnlyWhatTheOtherBuildChanged_data()
{
    QTest::addColumn<int>("watcher");
    QTest::addColumn<int>("writer");
    QTest::newRow("Qt 5 watcher, Qt 6 writer") << 5 << 6;
    QTest::newRow("Qt 6 watcher, Qt 5 writer") << 6 << 5;
}

// A watcher compares what it read before with what it reads after a write:
// the other build's rewrite of the whole file shows as the one change made.
void TestCrossVersion::watcherReportsOnlyWhatTheOtherBuildChanged()
{
    QFETCH(int, watcher);
    QFETCH(int, writer);
    QVERIFY(save(*m_roots, 5, table()));
    QProcess recorder;
    startInRoots(recorder, *m_roots, programOf(watcher, QStringLiteral("tst_watchrecorder")), {});
    QCOMPARE(nextLine(recorder, 30000), QStringLiteral("ready"));
    const QString changed = QString::fromUtf8("\xc3\xa9 new");
    QVERIFY(save(*m_roots, writer, {{QStringLiteral("setup"), QStringLiteral("changed"), changed}}));
    QVERIFY(save(*m_roots, writer, {{QStringLiteral("setup"), QStringLiteral("sentinel"), QStringLiteral("end")}}));
    QStringList reported;
    while (!reported.contains(QStringLiteral("setup/sentinel=end"))) {
        const QString line = nextLine(recorder, 30000);
        if (line.isNull())
            break;
        reported << line;
    }
    recorder.kill();
    recorder.waitForFinished();
    QCOMPARE(reported, QStringList({QStringLiteral("setup/changed=") + changed, QStringLiteral("setup/sentinel=end")}));
}

QTEST_GUILESS_MAIN(TestCrossVersion)
#include "tst_crossversion.moc"
