// The library's own warnings in logging categories of their own, apart from
// Qt's lines and from the lines that applications already rely on in Qt's
// category "default" (the disable list's lines, "read fail"), and the
// logging rules that silence each, set in the program or in the
// environment of a program that shows the lines (the tool with --verbose).
#include "testsupport.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QLoggingCategory>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace
{
const QByteArray storeCategory = QByteArrayLiteral("dedederud.store");
const QByteArray defaultCategory = QByteArrayLiteral("default");
const QString clusterGroup = QStringLiteral("c");

struct Line {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<Line> g_lines;

void recordLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_lines.append({type, QByteArray(context.category), text});
}

// Records, instead of printing them, the lines logged while it lives under
// the logging rules it was given.
class LineRecorder
{
public:
    explicit LineRecorder(const QStringList &rules = QStringList())
        : m_previous(qInstallMessageHandler(recordLine))
    {
        QLoggingCategory::setFilterRules(rules.join(QLatin1Char('\n')));
        g_lines.clear();
    }
    ~LineRecorder()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
    }
    LineRecorder(const LineRecorder &) = delete;
    LineRecorder &operator=(const LineRecorder &) = delete;

    static QList<Line> containing(const QString &fragment)
    {
        QList<Line> found;
        for (const Line &line : qAsConst(g_lines)) {
            if (line.text.contains(fragment))
                found.append(line);
        }
        return found;
    }

    static QString all()
    {
        QStringList texts;
        for (const Line &line : qAsConst(g_lines))
            texts.append(QString::fromLatin1(line.category) + QLatin1String(": ") + line.text);
        return texts.join(QLatin1Char('\n'));
    }

private:
    QtMessageHandler m_previous;
};

// What makes the store warn.
enum class Trigger {
    RefusedDirectory,  // the volatile directory is a plain file: a read
    FailedWrite,       // the same, and a write into it
    UnreadableValue,   // a value Qt's parser cannot read, read
    UnreadableRewrite, // the same value, in a file that is written
};

// The text that Qt 5's parser cannot read: a variant that claims a size far
// beyond the text.
constexpr char unreadableText[] = "[junk]\nplain=1\nbroken=@Variant(\\0\\0\\0\\[1Rx1)\n";

void provoke(Trigger trigger, const TestRoots &roots)
{
    const QString absent = QStringLiteral("absent");
    switch (trigger) {
    case Trigger::RefusedDirectory:
        writeFile(roots.volatileDir(), QByteArray());
        DataSaveControl::readClusterInfoData(QStringLiteral("speed"), absent, clusterGroup);
        break;
    case Trigger::FailedWrite:
        writeFile(roots.volatileDir(), QByteArray());
        DataSaveControl::saveClusterInfoData(QStringLiteral("speed"), 5, clusterGroup);
        break;
    case Trigger::UnreadableValue:
        writeFile(roots.settingsDir() + QStringLiteral("/SETUPMENU_12345678.ini"), unreadableText);
        DataSaveControl::readSettingData(QStringLiteral("broken"), absent, QStringLiteral("junk"));
        break;
    case Trigger::UnreadableRewrite:
        writeFile(roots.settingsDir() + QStringLiteral("/SETUPMENU_12345678.ini"), unreadableText);
        DataSaveControl::saveSettingData(QStringLiteral("after"), 1, QStringLiteral("junk"), true);
        break;
    }
}

// Rules from the environment override those the program sets.
bool environmentSetsRules()
{
    return qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF");
}

// The rules of a row, as the environment variable takes them.
QString environmentRules(const QStringList &rules)
{
    return rules.join(QLatin1Char(';'));
}
} // namespace

Q_DECLARE_METATYPE(Trigger)

class TestLogCategories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void storeWarningsCarryTheirCategory_data();
    void storeWarningsCarryTheirCategory();
    void rulesInProgram_data();
    void rulesInProgram();
    void rulesInEnvironment_data();
    void rulesInEnvironment();

private:
    void addRuleRows();

    std::unique_ptr<TestRoots> m_roots;
};

void TestLogCategories::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
    m_roots->makeDirectories();
    QDir(m_roots->volatileDir()).removeRecursively();
}

void TestLogCategories::cleanup()
{
    m_roots.reset();
}

void TestLogCategories::storeWarningsCarryTheirCategory_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("fragment"); // of each line the trigger must log
    QTest::addColumn<bool>("needsQt5Parser");

    QTest::newRow("refused directory") << Trigger::RefusedDirectory << " is not used: it is no directory" << false;
    QTest::newRow("failed write") << Trigger::FailedWrite << "; the previous content is kept" << false;
    QTest::newRow("unreadable value, read") << Trigger::UnreadableValue << " it is taken as not there" << true;
    QTest::newRow("unreadable value, rewritten")
        << Trigger::UnreadableRewrite << " it is dropped, the file is kept" << true;
}

// Each of the store's warnings is a warning of "dedederud.store", and none
// of the lines it logs stays a warning of "default".
void TestLogCategories::storeWarningsCarryTheirCategory()
{
    QFETCH(Trigger, trigger);
    QFETCH(QString, fragment);
    QFETCH(bool, needsQt5Parser);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    if (needsQt5Parser)
        QSKIP("Qt 6's parser reads the value as a short byte-array list instead of failing");
#else
    Q_UNUSED(needsQt5Parser)
#endif
    if (environmentSetsRules())
        QSKIP("the environment sets logging rules, which may hide the store's lines");
    const LineRecorder recorder;
    provoke(trigger, *m_roots);

    const QList<Line> lines = LineRecorder::containing(fragment);
    QVERIFY2(!lines.isEmpty(), qPrintable(LineRecorder::all()));
    for (const Line &line : lines) {
        QCOMPARE(line.category, storeCategory);
        QCOMPARE(int(line.type), int(QtWarningMsg));
    }
    for (const Line &line : qAsConst(g_lines))
        QVERIFY2(line.type == QtDebugMsg || line.category != defaultCategory, qPrintable(line.text));
}

void TestLogCategories::addRuleRows()
{
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<bool>("storeWarns");
    QTest::addColumn<bool>("defaultLinesCome");

    QTest::newRow("no rules") << QStringList() << true << true;
    QTest::newRow("store warnings off") << QStringList{"dedederud.store.warning=false"} << false << true;
    QTest::newRow("the library's categories off") << QStringList{"dedederud.*=false"} << false << true;
    QTest::newRow("default off") << QStringList{"default.debug=false", "default.warning=false"} << true << false;
}

void TestLogCategories::rulesInProgram_data()
{
    addRuleRows();
}

// The refusal of the volatile directory and the fill of the defaults under
// rules set with QLoggingCategory::setFilterRules().
void TestLogCategories::rulesInProgram()
{
    QFETCH(QStringList, rules);
    QFETCH(bool, storeWarns);
    QFETCH(bool, defaultLinesCome);
    if (environmentSetsRules())
        QSKIP("the environment sets logging rules, which override the program's");

    const LineRecorder recorder(rules);
    provoke(Trigger::FailedWrite, *m_roots);
    DataDefault::initDataDefault();

    QCOMPARE(!LineRecorder::containing(QStringLiteral(" is not used: it is no directory")).isEmpty(), storeWarns);
    const QList<Line> filterLines = LineRecorder::containing(QStringLiteral("filter type through"));
    QCOMPARE(!filterLines.isEmpty(), defaultLinesCome);
    for (const Line &line : filterLines)
        QCOMPARE(line.category, defaultCategory);
}

void TestLogCategories::rulesInEnvironment_data()
{
    addRuleRows();
}

// The same from QT_LOGGING_RULES, in a program that prints what the library
// logs with the message pattern of its environment.
void TestLogCategories::rulesInEnvironment()
{
    QFETCH(QStringList, rules);
    QFETCH(bool, storeWarns);
    QFETCH(bool, defaultLinesCome);
    writeFile(m_roots->volatileDir(), QByteArray());

    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_CONF"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), environmentRules(rules));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}|%{type}|%{message}"));
    tool.setProcessEnvironment(environment);
    startInRoots(tool, *m_roots, QStringLiteral(DEDEDERUDCTL_TESTABLE),
                 {QStringLiteral("--verbose"), QStringLiteral("set"), QStringLiteral("--domain"),
                  QStringLiteral("cluster"), QStringLiteral("--group"), clusterGroup, QStringLiteral("speed"),
                  QStringLiteral("5")});
    QVERIFY(tool.waitForFinished(120000)); // only against hangs
    const QStringList lines = QString::fromUtf8(tool.readAllStandardError()).split(QLatin1Char('\n'));

    const QString refusal =
        QStringLiteral("dedederud.store|warning|%1 is not used: it is no directory").arg(m_roots->volatileDir());
    QCOMPARE(lines.contains(refusal), storeWarns);
    QCOMPARE(lines.contains(QStringLiteral("default|debug|filter type through")), defaultLinesCome);
    // The tool's own message of the failure is output, not logging.
    QVERIFY2(!lines.filter(QRegularExpression(QStringLiteral("^dedederudctl: speed not stored: "))).isEmpty(),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLogCategories)
#include "tst_logcategories.moc"
