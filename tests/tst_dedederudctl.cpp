// dedederudctl seen from a shell: exit codes, output and the files it
// leaves. Each case runs the tool built with the test seam in a fresh
// platform root (DEDEDERUD_TEST_BASE).
#include "testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace
{
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

using Commands = QList<QStringList>;

Result runTool(const TestRoots &roots, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    process.setProcessEnvironment(environment);
    startInRoots(process, roots, QStringLiteral(DEDEDERUDCTL_TESTABLE), arguments);
    Result result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Runs the commands that prepare a case; false if one of them fails.
bool prepare(const TestRoots &roots, const Commands &commands)
{
    for (const QStringList &command : commands) {
        const Result result = runTool(roots, command);
        if (result.exitCode != 0) {
            qWarning() << "preparation" << command << "failed:" << result.err;
            return false;
        }
    }
    return true;
}

QJsonDocument runJson(const TestRoots &roots, const QStringList &arguments)
{
    const Result result = runTool(roots, arguments);
    if (result.exitCode != 0)
        return QJsonDocument();
    QJsonParseError error;
    return QJsonDocument::fromJson(result.out.toUtf8(), &error);
}

QJsonObject findByField(const QJsonArray &array, const QString &field, const QString &value)
{
    for (const QJsonValue &element : array) {
        if (element.toObject().value(field).toString() == value)
            return element.toObject();
    }
    return QJsonObject();
}

QStringList setupMenuFiles(const TestRoots &roots)
{
    return settingsFiles(roots.settingsDir()).filter(QRegularExpression(QStringLiteral("^SETUPMENU")));
}
} // namespace

class TestDedederudCtl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void defaultsJson();
    void diffJson();
    void filesJson_data();
    void filesJson();
    void resetNeedsConfirmation();
    void resetRemovesGeneralSettings();
    void waitFrameSeesDriverReport();
};

void TestDedederudCtl::commands_data()
{
    QTest::addColumn<Commands>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // pattern; a failing command must print nothing
    QTest::addColumn<QString>("err"); // pattern

    const QString lang = QStringLiteral("system.language");
    QTest::newRow("get default") << Commands{} << QStringList{"get", lang} << 0
                                 << "^system.language = en \\(factory default, string\\)\n$" << "^$";
    QTest::newRow("get stored") << Commands{{"set", lang, "de"}} << QStringList{"get", lang} << 0
                                << "^system.language = de \\(stored, string\\)\n$" << "^$";
    QTest::newRow("group is separate") << Commands{{"set", lang, "de", "--group", "other"}} << QStringList{"get", lang}
                                       << 0 << "= en \\(factory default" << "^$";
    QTest::newRow("group option") << Commands{{"set", lang, "de", "--group", "other"}}
                                  << QStringList{"--group", "other", "get", lang} << 0 << "= de \\(stored" << "^$";
    QTest::newRow("set bool") << Commands{{"set", "system.Beep", "true", "--type", "bool"}}
                              << QStringList{"get", "system.Beep"} << 0 << "= true \\(stored, bool\\)" << "^$";
    QTest::newRow("set negative int") << Commands{{"set", "system.TimeZone", "--type", "int", "--", "-60"}}
                                      << QStringList{"get", "system.TimeZone"} << 0 << "= -60 \\(stored, int\\)" << "^$";
    QTest::newRow("set string") << Commands{{"set", "disc.diParental", "disc.diParental.4", "--type", "string"}}
                                << QStringList{"get", "disc.diParental"} << 0 << "= disc.diParental.4 \\(stored, string\\)"
                                << "^$";
    QTest::newRow("set stringlist") << Commands{{"set", "system.AAMacAdr", "a b", "c", "--type", "stringlist"}}
                                    << QStringList{"get", "system.AAMacAdr"} << 0
                                    << "= \\[\"a b\",\"c\"\\] \\(stored, stringlist\\)" << "^$";
    QTest::newRow("set one-item stringlist") << Commands{{"set", "system.SaveAddr", "x"}}
                                             << QStringList{"get", "system.SaveAddr"} << 0
                                             << "= \\[\"x\"\\] \\(stored, stringlist\\)" << "^$";
    QTest::newRow("set empty stringlist") << Commands{{"set", "system.AAMacAdr", "--type", "stringlist"}}
                                          << QStringList{"get", "system.AAMacAdr"} << 0 << "= \\[\\] \\(stored" << "^$";
    QTest::newRow("set prints the stamped file") << Commands{} << QStringList{"set", lang, "fr"} << 0
                                                 << "stored in SETUPMENU_[0-9A-F]{8}\\.ini\\)" << "^$";
    QTest::newRow("forced unknown key") << Commands{{"set", "no.such.key", "x", "--force"}}
                                        << QStringList{"get", "no.such.key", "--force"} << 0
                                        << "^no.such.key = x \\(stored, string\\)" << "^$";
    QTest::newRow("key with trailing blank") << Commands{{"set", "system.gpstrackinfo ", "7"}}
                                             << QStringList{"get", "system.gpstrackinfo "} << 0
                                             << "^\"system.gpstrackinfo \" = 7 \\(stored, int\\)" << "^$";

    QTest::newRow("bad bool") << Commands{} << QStringList{"set", "system.Beep", "yes"} << 2 << ""
                              << "'yes' is not a bool";
    QTest::newRow("bool is not a number") << Commands{} << QStringList{"set", "system.Beep", "1"} << 2 << ""
                                          << "'1' is not a bool";
    QTest::newRow("bad int") << Commands{} << QStringList{"set", "system.TimeZone", "abc", "--type", "int"} << 2 << ""
                             << "'abc' is not an int";
    QTest::newRow("int out of range") << Commands{} << QStringList{"set", "system.TimeZone", "4294967296"} << 2 << ""
                                      << "is not an int";
    QTest::newRow("type mismatch") << Commands{} << QStringList{"set", lang, "5", "--type", "int"} << 2 << ""
                                   << "'system.language' is a string setting; --type int does not fit";
    QTest::newRow("unknown type") << Commands{} << QStringList{"set", lang, "de", "--type", "float"} << 2 << ""
                                  << "unknown type 'float'";
    QTest::newRow("two values for a scalar") << Commands{} << QStringList{"set", lang, "de", "fr"} << 2 << ""
                                             << "takes one VALUE";
    QTest::newRow("get unknown key") << Commands{} << QStringList{"get", "no.such.key"} << 2 << ""
                                     << "unknown key 'no.such.key'";
    QTest::newRow("set unknown key") << Commands{} << QStringList{"set", "no.such.key", "x"} << 2 << ""
                                     << "unknown key 'no.such.key'";
    QTest::newRow("forced get of nothing") << Commands{} << QStringList{"get", "no.such.key", "--force"} << 1 << ""
                                           << "not stored";
    QTest::newRow("get without key") << Commands{} << QStringList{"get"} << 2 << "" << "missing argument KEY";
    QTest::newRow("set without value") << Commands{} << QStringList{"set", lang} << 2 << "" << "missing VALUE";
    QTest::newRow("unknown option") << Commands{} << QStringList{"get", lang, "--bogus"} << 2 << ""
                                    << "Unknown option 'bogus'";
    QTest::newRow("unknown command") << Commands{} << QStringList{"frobnicate"} << 2 << ""
                                     << "unknown command 'frobnicate'";
    QTest::newRow("no command") << Commands{} << QStringList{} << 2 << "" << "Usage: dedederudctl COMMAND";

    QTest::newRow("help") << Commands{} << QStringList{"--help"} << 0 << "wait-frame" << "^$";
    QTest::newRow("help of a command") << Commands{} << QStringList{"help", "set"} << 0
                                       << "^Usage: dedederudctl set \\[options\\] KEY VALUE\\.\\.\\..*--type" << "^$";
    QTest::newRow("--help of a command") << Commands{} << QStringList{"get", "--help"} << 0
                                         << "^Usage: dedederudctl get" << "^$";
    QTest::newRow("language") << Commands{} << QStringList{"language", "de"} << 0
                              << "codec: +CP273\n.*btphone +Telefon\n" << "^$";
    QTest::newRow("language without catalogue") << Commands{} << QStringList{"language", "ko"} << 0
                                                << "codec: +EUC-KR\n.*btphone +Phone\n" << "lang_en\\.qm";
    QTest::newRow("tour") << Commands{} << QStringList{"tour"} << 0
                          << "checkConfigData\\(SETUPMENU\\): ok\n.*: de\n.*CP273\n.*Telefon" << "^$";
    QTest::newRow("tour in French") << Commands{} << QStringList{"tour", "fr"} << 0
                                    << "default en\\): fr\n.*cp1252\n" << "^$";
}

void TestDedederudCtl::commands()
{
    QFETCH(Commands, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const TestRoots roots;
    QVERIFY(roots.isValid());
    QVERIFY(prepare(roots, setup));
    const QStringList filesBefore = settingsFiles(roots.settingsDir());

    const Result result = runTool(roots, arguments);
    QCOMPARE(result.exitCode, exitCode);
    const auto options = QRegularExpression::DotMatchesEverythingOption;
    QVERIFY2(QRegularExpression(err, options).match(result.err).hasMatch(), qPrintable(result.err));
    if (exitCode != 0) {
        QCOMPARE(result.out, QString());
        QCOMPARE(settingsFiles(roots.settingsDir()), filesBefore);
    } else {
        QVERIFY2(QRegularExpression(out, options).match(result.out).hasMatch(), qPrintable(result.out));
    }
}

void TestDedederudCtl::defaultsJson()
{
    const TestRoots roots;
    const QJsonDocument document = runJson(roots, {"defaults", "--json"});
    QVERIFY(document.isArray());
    const QJsonArray defaults = document.array();
    QVERIFY(defaults.size() > 100);
    for (const QJsonValue &entry : defaults) {
        const QJsonObject object = entry.toObject();
        QVERIFY(object.value("key").isString());
        QVERIFY(object.contains("value"));
        QVERIFY(QStringList({"bool", "int", "string", "stringlist"}).contains(object.value("type").toString()));
    }
    QCOMPARE(findByField(defaults, "key", "system.language").value("value"), QJsonValue("en"));
    QCOMPARE(findByField(defaults, "key", "system.Beep").value("value"), QJsonValue(false));
    QCOMPARE(findByField(defaults, "key", "panel.KeyColor").value("value"), QJsonValue(16777215));
    QCOMPARE(findByField(defaults, "key", "system.AAMacAdr").value("value"), QJsonValue(QJsonArray{"mac1"}));
    QCOMPARE(findByField(defaults, "key", "system.SaveAddr").value("type"), QJsonValue("stringlist"));
}

void TestDedederudCtl::diffJson()
{
    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.Beep", "true"},
                            {"set", "system.language", "en"},
                            {"set", "system.TimeZone", "480"},
                            {"set", "no.such.key", "x", "--force"}}));
    const QJsonDocument document = runJson(roots, {"diff", "--json"});
    QCOMPARE(document.object().value("group"), QJsonValue("setup"));
    const QJsonArray settings = document.object().value("settings").toArray();
    QStringList keys;
    for (const QJsonValue &entry : settings)
        keys << entry.toObject().value("key").toString();
    QCOMPARE(keys, QStringList({"no.such.key", "system.Beep"})); // equal to their defaults: not listed
    const QJsonObject beep = findByField(settings, "key", "system.Beep");
    QCOMPARE(beep.value("type"), QJsonValue("bool"));
    QCOMPARE(beep.value("stored"), QJsonValue(true));
    QCOMPARE(beep.value("default"), QJsonValue(false));
    QVERIFY(findByField(settings, "key", "no.such.key").value("default").isNull());

    const QJsonDocument otherGroup = runJson(roots, {"diff", "--json", "--group", "other"});
    QCOMPARE(otherGroup.object().value("settings").toArray(), QJsonArray());
}

void TestDedederudCtl::filesJson_data()
{
    QTest::addColumn<Commands>("setup");
    QTest::addColumn<QString>("check");

    QTest::newRow("stamped") << Commands{{"set", "system.language", "de"}} << "ok";
    QTest::newRow("stamp left behind") << Commands{{"set", "system.language", "de"},
                                                   {"set", "system.language", "fr", "--no-stamp"}}
                                       << "failed";
    QTest::newRow("never stamped") << Commands{{"set", "system.language", "de", "--no-stamp"}} << "unstamped";
}

void TestDedederudCtl::filesJson()
{
    QFETCH(Commands, setup);
    QFETCH(QString, check);

    const TestRoots roots;
    QVERIFY(prepare(roots, setup));
    writeFile(roots.settingsDir() + "/HomeInfo.ini", "[home]\nx=1\n");
    const QJsonObject listing = runJson(roots, {"files", "--json"}).object();
    QCOMPARE(QDir(listing.value("directory").toString()).canonicalPath(), QDir(roots.settingsDir()).canonicalPath());
    const QJsonArray files = listing.value("files").toArray();
    QCOMPARE(files.size(), 2);
    const QStringList setupMenu = setupMenuFiles(roots);
    QCOMPARE(setupMenu.size(), 1);
    const QJsonObject general = findByField(files, "name", setupMenu.first());
    QCOMPARE(general.value("check"), QJsonValue(check));
    QVERIFY(general.value("size").toInt() > 0);
    QVERIFY(findByField(files, "name", "HomeInfo.ini").value("check").isNull());
}

void TestDedederudCtl::resetNeedsConfirmation()
{
    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}}));
    const QStringList before = settingsFiles(roots.settingsDir());

    const Result result = runTool(roots, {"reset"});
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY(result.err.contains("--yes"));
    QCOMPARE(settingsFiles(roots.settingsDir()), before);
    QCOMPARE(readWholeFile(roots.settingsDir() + '/' + before.first()).isEmpty(), false);
}

void TestDedederudCtl::resetRemovesGeneralSettings()
{
    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}}));
    writeFile(roots.settingsDir() + "/SETUPMENU.ini", "[setup]\nx=1\n");
    writeFile(roots.settingsDir() + "/DVRINFO.ini", "[dvr]\nx=1\n");
    const QStringList general = setupMenuFiles(roots);
    QCOMPARE(general.size(), 2);

    const Result result = runTool(roots, {"reset", "--yes"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(settingsFiles(roots.settingsDir()), QStringList{"DVRINFO.ini"});
    for (const QString &file : general)
        QVERIFY2(result.out.contains("removed " + file + '\n'), qPrintable(result.out));
    QVERIFY(runTool(roots, {"get", "system.language"}).out.contains("= en (factory default"));
}

void TestDedederudCtl::waitFrameSeesDriverReport()
{
    const TestRoots roots;
    writeFile(roots.frameMonitorFile(), "layer0: on\nflush_done: yes\n");
    const Result result = runTool(roots, {"wait-frame", "--poll", "50"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("reported by the display driver"), qPrintable(result.out));
}

QTEST_GUILESS_MAIN(TestDedederudCtl)
#include "tst_dedederudctl.moc"
