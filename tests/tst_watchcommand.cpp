// "dedederudctl watch" run as a child process: what it prints for the
// changes this process makes, and its exit on an interrupt.
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace
{
// Upper limit for each single wait, not for the whole test; the QTRY macros go on as soon as their
// condition holds.
constexpr int waitMs = 30000; // generous: the emulated build is slow
}

class TestWatchCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsChangesUntilInterrupted_data();
    void printsChangesUntilInterrupted();
};

void TestWatchCommand::printsChangesUntilInterrupted_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("interrupt");
    QTest::addColumn<QStringList>("expected");

    // The expected lists start at "fr": 480 is saved before the tool starts, and the radio save
    // belongs to a group this row does not watch.
    QTest::newRow("text, SIGINT")
        << QStringList() << int(SIGINT)
        << QStringList{"system.language = fr (string)", "system.TimeZone = 300 (int)", "system.TimeZone removed",
                       "SetupWifi.WifiPassword = ******** (string; masked, --show-secrets shows it)"};
    QTest::newRow("text, secrets shown") << QStringList{"--show-secrets"} << int(SIGINT)
                                         << QStringList{"system.language = fr (string)", "system.TimeZone = 300 (int)",
                                                        "system.TimeZone removed",
                                                        "SetupWifi.WifiPassword = hunter2 (string)"};
    QTest::newRow("json, SIGTERM")
        << QStringList{"--json"} << int(SIGTERM)
        << QStringList{
               R"({"group":"setup","key":"system.language","type":"string","value":"fr"})",
               R"({"group":"setup","key":"system.TimeZone","type":"int","value":300})",
               R"({"group":"setup","key":"system.TimeZone","type":"none","value":null})",
               R"({"group":"setup","key":"SetupWifi.WifiPassword","masked":true,"type":"string","value":"********"})"};
    // The mirror case: only the first save, to radio, may print, so the four setup saves after it
    // must leave this one line alone.
    QTest::newRow("json, another group")
        << QStringList{"--json", "--group", "radio"} << int(SIGTERM)
        << QStringList{R"({"group":"radio","key":"system.language","type":"string","value":"de"})"};
}

void TestWatchCommand::printsChangesUntilInterrupted()
{
    QFETCH(QStringList, options);
    QFETCH(int, interrupt);
    QFETCH(QStringList, expected);
    const TestRoots roots;
    QVERIFY(roots.isValid());
    DataSaveControl::saveSettingData(QStringLiteral("system.TimeZone"), 480, QStringLiteral("setup"), true);

    // Declared after the roots, so it is destroyed before them; if a check returns early, the
    // QProcess destructor kills the child still running.
    QProcess tool;
    startInRoots(tool, roots, QStringLiteral(DEDEDERUDCTL_TESTABLE), QStringList{QStringLiteral("watch")} + options);
    // Each read drains the pipe, so the pieces are gathered here; "watching" may arrive split over
    // two reads.
    QByteArray err;
    // The tool says on its diagnostics when it watches.
    QTRY_VERIFY_WITH_TIMEOUT((err += tool.readAllStandardError()).contains("watching"), waitMs);

    // One change at a time, each seen before the next is made. A group that
    // is not watched prints nothing: the radio group's save comes first.
    const bool watchesSetup = !options.contains(QStringLiteral("radio"));
    QByteArray out;
    // Counts line ends in all output so far, so a half-received line does not count yet. The text
    // stays in out for the final comparison.
    const auto lineCount = [&] { return (out += tool.readAllStandardOutput()).count('\n'); };
    int lines = 0;
    const auto save = [&](const char *key, const QVariant &value, const char *group) {
        DataSaveControl::saveSettingData(QString::fromLatin1(key), value, QString::fromLatin1(group), true);
        if (watchesSetup == (qstrcmp(group, "setup") == 0))
            ++lines;
    };
    save("system.language", QStringLiteral("de"), "radio");
    // When no new line is due this passes at once, so it cannot prove silence; a stray line is
    // caught by the comparison of the full output at the end.
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(), lines, waitMs);
    save("system.language", QStringLiteral("fr"), "setup");
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(), lines, waitMs);
    save("system.TimeZone", 300, "setup");
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(), lines, waitMs);
    save("system.TimeZone", QVariant(), "setup"); // an invalid value reads as none
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(), lines, waitMs);
    save("SetupWifi.WifiPassword", QStringLiteral("hunter2"), "setup"); // a secret
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(), lines, waitMs);

    ::kill(pid_t(tool.processId()), interrupt);
    QVERIFY(tool.waitForFinished(waitMs));
    // A process ended by the signal's default action would report CrashExit, so this requires the
    // tool to handle the signal and exit by itself.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);
    // Picks up anything printed after the last count, so extra lines at shutdown fail too.
    out += tool.readAllStandardOutput();
    QCOMPARE(QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

// Supplies the QCoreApplication whose event loop runs during the QTRY waits and brings in the
// child's output.
QTEST_GUILESS_MAIN(TestWatchCommand)
#include "tst_watchcommand.moc"
