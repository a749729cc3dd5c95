// Record sets and the factory reset of the settings store.
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace
{
using Records = QMap<QString, QMap<QString, QVariant>>;

// Builds the nested map that the save calls take from a brace list. Records are inserted in list
// order, so a name given twice keeps the later record, and the finished map iterates by name
// whatever the order of the list.
Records records(std::initializer_list<std::pair<const char *, QMap<QString, QVariant>>> list)
{
    Records result;
    for (const auto &record : list)
        result.insert(QString::fromLatin1(record.first), record.second);
    return result;
}

// Gives the one file whose name starts with the prefix, or an empty string when there is none or
// more than one. A save that wrote a newly stamped file but left the old one behind therefore
// shows up as a failed comparison, not as a lucky first match.
QString onlyFile(const QString &dir, const QString &prefix)
{
    QStringList matching;
    const QStringList files = settingsFiles(dir);
    for (const QString &file : files) {
        if (file.startsWith(prefix))
            matching.append(file);
    }
    return matching.size() == 1 ? matching.first() : QString();
}
} // namespace

// QtTest runs the private slots in the order declared and calls init() and cleanup() around each
// test and each data row, so no case sees the files of another. A slot ending in _data supplies
// the rows of the slot it is named after.
class TestDataSaveControlRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyPluginSetTouchesNothing();
    void pluginRecordsLayoutAndStamp();
    void savingKeepsStoredRecords();
    void readMergesIntoCallersMap();
    void checkPluginsInfo_data();
    void checkPluginsInfo();
    void checkPluginsInfoOfUnparsableValue_data();
    void checkPluginsInfoOfUnparsableValue();
    void sensorRecords();
    void clearBleTpmsInfoEmptiesEveryGroup();
    void changeOfNothingCreatesNoFile_data();
    void changeOfNothingCreatesNoFile();

    void fullResetKeepsOnlyUnlistedFiles();
    void resetOfMissingDirectoryCreatesNothing();
    void clearFileOfAbsentNamesCreatesNothing();
    void hostileNamesAreSkipped_data();
    void hostileNamesAreSkipped();

private:
    // Owned by the fixture and alive from init() to cleanup(). The static DataSaveControl calls
    // take no directory, so the tests look for their results through the paths of this object.
    std::unique_ptr<TestRoots> m_roots;
};

void TestDataSaveControlRecords::init()
{
    m_roots = std::make_unique<TestRoots>();
    // A failed check here makes QtTest skip the test body, so no test works on roots that could
    // not be set up.
    QVERIFY(m_roots->isValid());
}

void TestDataSaveControlRecords::cleanup()
{
    // Destroys the roots before the next init() builds new ones. Assigning over a live pointer
    // would construct the new roots first and only then destroy the old.
    m_roots.reset();
}

void TestDataSaveControlRecords::emptyPluginSetTouchesNothing()
{
    // The last argument asks for a stamp, yet with no record to store even the settings directory
    // must not appear.
    DataSaveControl::savePluginsInfo(QStringLiteral("plugins"), Records(), true);
    QVERIFY(!QFileInfo::exists(m_roots->settingsDir()));
}

void TestDataSaveControlRecords::pluginRecordsLayoutAndStamp()
{
    const QString group = QStringLiteral("plugins");
    DataSaveControl::savePluginsInfo(group,
                                     records({{"radio",
                                               {{QStringLiteral("ModuleOnOff"), true},
                                                {QStringLiteral("ActivityOnOff"), false}}}}),
                                     true);

    const QString file = onlyFile(m_roots->settingsDir(), QStringLiteral("PluginsInfo"));
    // The stamp is eight capital hex digits between an underscore and the extension. The name is
    // kept in `file` so that the later save can be compared with it.
    QVERIFY2(QRegularExpression(QStringLiteral("^PluginsInfo_[0-9A-F]{8}\\.ini$")).match(file).hasMatch(),
             qPrintable(file));
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("PluginsInfo")));

    // Each record is a sub-group of the caller's group: [plugins] radio\ModuleOnOff=true
    const QByteArray content = readWholeFile(m_roots->settingsDir() + QLatin1Char('/') + file);
    // The literal above names ModuleOnOff first, but the file lists the keys by name, so
    // ActivityOnOff comes first. Booleans are written as plain words.
    QVERIFY2(content.contains("[plugins]\nradio\\ActivityOnOff=false\nradio\\ModuleOnOff=true\n"), content.constData());

    // Without the flag the old stamp stays on the changed file.
    DataSaveControl::savePluginsInfo(group, records({{"media", {{QStringLiteral("ModuleOnOff"), true}}}}), false);
    QCOMPARE(onlyFile(m_roots->settingsDir(), QStringLiteral("PluginsInfo")), file);
    // The file now holds the media record too while its name still carries the stamp of the radio
    // record alone, so the check has to fail.
    QVERIFY(!DataSaveControl::checkConfigData(QStringLiteral("PluginsInfo")));
}

void TestDataSaveControlRecords::savingKeepsStoredRecords()
{
    const QString group = QStringLiteral("plugins");
    DataSaveControl::savePluginsInfo(group,
                                     records({{"A", {{QStringLiteral("ModuleOnOff"), true}}},
                                              {"B", {{QStringLiteral("ModuleOnOff"), true}}}}),
                                     true);
    // Names B alone. A must survive and B must be overwritten, which shows that a save merges
    // record by record and does not rewrite the group.
    DataSaveControl::savePluginsInfo(group, records({{"B", {{QStringLiteral("ModuleOnOff"), false}}}}), true);

    Records read;
    DataSaveControl::readPluginsInfo(group, read);
    QCOMPARE(read.keys(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Compared as text, because values read back from an ini file arrive as strings, not as the
    // bool that was stored.
    QCOMPARE(read.value(QStringLiteral("A")).value(QStringLiteral("ModuleOnOff")).toString(), QStringLiteral("true"));
    QCOMPARE(read.value(QStringLiteral("B")).value(QStringLiteral("ModuleOnOff")).toString(), QStringLiteral("false"));
}

void TestDataSaveControlRecords::readMergesIntoCallersMap()
{
    const QString group = QStringLiteral("plugins");
    DataSaveControl::savePluginsInfo(group, records({{"A", {{QStringLiteral("ModuleOnOff"), true}}}}), false);

    // A is both held and stored, C is held only. After the read the map has two records: A as the
    // file has it, without its stale key, and C untouched.
    Records held = records({{"A", {{QStringLiteral("stale"), 1}}}, {"C", {{QStringLiteral("kept"), 2}}}});
    DataSaveControl::readPluginsInfo(group, held);
    QCOMPARE(held.size(), 2);
    // A record read replaces the caller's record of that name whole.
    QCOMPARE(held.value(QStringLiteral("A")).keys(), QStringList{QStringLiteral("ModuleOnOff")});
    QCOMPARE(held.value(QStringLiteral("C")).value(QStringLiteral("kept")).toInt(), 2);

    // Reading a group that the file lacks neither adds records nor clears what the caller holds.
    DataSaveControl::readPluginsInfo(QStringLiteral("no such group"), held);
    QCOMPARE(held.size(), 2);
}

void TestDataSaveControlRecords::checkPluginsInfo_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("bool true") << "ModuleOnOff" << QVariant(true) << true;
    QTest::newRow("bool false") << "ActivityOnOff" << QVariant(false) << true;
    QTest::newRow("text true") << "ActivityOnOff" << QVariant(QStringLiteral("true")) << true;
    // Only the words true and false pass, in small letters. A bool passes because it is stored as
    // one of these words, while the number 1 and the text 1 both fail.
    QTest::newRow("text 1") << "ModuleOnOff" << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("text on") << "ModuleOnOff" << QVariant(QStringLiteral("on")) << false;
    QTest::newRow("capital True") << "ActivityOnOff" << QVariant(QStringLiteral("True")) << false;
    QTest::newRow("number") << "ModuleOnOff" << QVariant(1) << false;
    QTest::newRow("invalid value") << "ModuleOnOff" << QVariant() << false;
    // The value is the one that fails in the "text on" row, so the changed case of the key is all
    // that makes this row pass: keys are matched by exact case.
    QTest::newRow("other key not looked at") << "moduleonoff" << QVariant(QStringLiteral("on")) << true;
}

void TestDataSaveControlRecords::checkPluginsInfo()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, expected);

    const QString group = QStringLiteral("plugins");
    // Record A is valid in each row, so a false result must come from B. B also carries a text
    // under another key, which the check must pass over.
    DataSaveControl::savePluginsInfo(group,
                                     records({{"A", {{QStringLiteral("ModuleOnOff"), true}}},
                                              {"B", {{key, value}, {QStringLiteral("name"), QStringLiteral("x")}}}}),
                                     true);
    QCOMPARE(DataSaveControl::checkPluginsInfo(group), expected);
    // A group that is not in the file has no switch that could be wrong, so it passes.
    QVERIFY(DataSaveControl::checkPluginsInfo(QStringLiteral("absent group")));
}

// A value Qt cannot parse (its stored element count is absurd) reads as
// absent; a switch holding one is not a valid switch.
void TestDataSaveControlRecords::checkPluginsInfoOfUnparsableValue_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("expected");

    // The fragment starts at the equals sign and ends the line, so a row has to supply just the
    // section and key. The doubled backslashes reach the file as single ones, as Qt's own escapes.
    const QByteArray unparsable = "=@Variant(\\0\\0\\0\\[1Rx1)\n";
    QTest::newRow("module switch") << "[plugins]\nB\\ModuleOnOff" + unparsable << false;
    QTest::newRow("activity switch") << "[plugins]\nB\\ActivityOnOff" + unparsable << false;
    QTest::newRow("other key of a record") << "[plugins]\nB\\name" + unparsable << true;
    QTest::newRow("switch of another group") << "[others]\nB\\ModuleOnOff" + unparsable << true;
    QTest::newRow("key ending in a switch's name") << "[plugins]\nB\\NoModuleOnOff" + unparsable << true;
}

void TestDataSaveControlRecords::checkPluginsInfoOfUnparsableValue()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, expected);

    // Written by hand, without a stamp. Most rows open [plugins] a second time, and the reader has
    // to join both parts into one group for B to be judged beside the valid A.
    writeFile(m_roots->settingsDir() + QStringLiteral("/PluginsInfo.ini"), "[plugins]\nA\\ModuleOnOff=true\n" + line);
    QCOMPARE(DataSaveControl::checkPluginsInfo(QStringLiteral("plugins")), expected);
}

void TestDataSaveControlRecords::sensorRecords()
{
    const QString group = QStringLiteral("sensors");
    DataSaveControl::saveBleTpmsInfo(records({{"front left",
                                               {{QStringLiteral("id"), QStringLiteral("0A1B")},
                                                {QStringLiteral("pressure"), 230}}}}),
                                     group);
    QCOMPARE(settingsFiles(m_roots->settingsDir()), QStringList{QStringLiteral("BleTpmsInfo.ini")});

    Records held = records({{"spare", {{QStringLiteral("id"), QStringLiteral("FFFF")}}}});
    const QVariant result = DataSaveControl::readBleTpmsInfo(held, group);
    // The returned value is invalid after a successful read as well as for an absent group, so it
    // tells a caller nothing about success. The records arrive through the map.
    QVERIFY(!result.isValid());
    QCOMPARE(held.size(), 2);
    QCOMPARE(held.value(QStringLiteral("front left")).value(QStringLiteral("pressure")).toInt(), 230);
    QVERIFY(!DataSaveControl::readBleTpmsInfo(held, QStringLiteral("absent")).isValid());
}

void TestDataSaveControlRecords::clearBleTpmsInfoEmptiesEveryGroup()
{
    DataSaveControl::saveBleTpmsInfo(records({{"s1", {{QStringLiteral("id"), 1}}}}), QStringLiteral("g1"));
    DataSaveControl::saveBleTpmsInfo(records({{"s2", {{QStringLiteral("id"), 2}}}}), QStringLiteral("g2"));

    // The argument names neither stored group, and yet both must be empty afterwards: clearing is
    // not limited to the group passed in.
    DataSaveControl::clearBleTpmsInfo(QStringLiteral("unrelated"));

    Records read;
    DataSaveControl::readBleTpmsInfo(read, QStringLiteral("g1"));
    DataSaveControl::readBleTpmsInfo(read, QStringLiteral("g2"));
    QVERIFY(read.isEmpty());
}

void TestDataSaveControlRecords::changeOfNothingCreatesNoFile_data()
{
    // Holds the name of the call to make, since the calls differ in their parameters. The test
    // picks the call by this text, and a name it does not test for ends in the dash-cam branch.
    QTest::addColumn<QString>("call");
    QTest::newRow("empty sensor record set") << "saveBleTpmsInfo";
    QTest::newRow("sensor records cleared") << "clearBleTpmsInfo";
    QTest::newRow("empty resume hash, persistent") << "saveResumeData persistent";
    QTest::newRow("empty resume hash, volatile") << "saveResumeData volatile";
    QTest::newRow("empty dash-cam configuration") << "saveMultiplebuiltDVRData";
}

void TestDataSaveControlRecords::changeOfNothingCreatesNoFile()
{
    QFETCH(QString, call);

    // A settings object that is given nothing to store writes no file.
    if (call == QLatin1String("saveBleTpmsInfo"))
        DataSaveControl::saveBleTpmsInfo(Records(), QStringLiteral("tpms"));
    else if (call == QLatin1String("clearBleTpmsInfo"))
        DataSaveControl::clearBleTpmsInfo(QStringLiteral("tpms"));
    else if (call.startsWith(QLatin1String("saveResumeData")))
        DataSaveControl::saveResumeData(QStringLiteral("resume"), QHash<QString, QVariant>(),
                                        call.endsWith(QLatin1String("persistent")));
    else
        DataSaveControl::saveMultiplebuiltDVRData(Records());
    QCOMPARE(int(DataSaveControl::lastWriteStatus()), int(DataSaveControl::WriteOk));
    // Both directories are checked because the resume rows pass the persistence flag either way.
    QCOMPARE(settingsFiles(m_roots->settingsDir()), QStringList());
    QCOMPARE(settingsFiles(m_roots->volatileDir()), QStringList());

    // With a file there, the change is made as before.
    DataSaveControl::saveBleTpmsInfo(records({{"s1", {{QStringLiteral("id"), 7}}}}), QStringLiteral("tpms"));
    // An empty set stored over an existing group leaves the record s1 in place, so saving nothing
    // is not a way to clear.
    DataSaveControl::saveBleTpmsInfo(Records(), QStringLiteral("tpms"));
    QCOMPARE(int(DataSaveControl::lastWriteStatus()), int(DataSaveControl::WriteOk));
    Records read;
    DataSaveControl::readBleTpmsInfo(read, QStringLiteral("tpms"));
    QCOMPARE(read.value(QStringLiteral("s1")).value(QStringLiteral("id")).toString(), QStringLiteral("7"));
}

void TestDataSaveControlRecords::fullResetKeepsOnlyUnlistedFiles()
{
    const QStringList removed = {
        QStringLiteral("SETUPMENU_1A2B3C4D.ini"), QStringLiteral("setupmenu.ini"),
        QStringLiteral("SETUPMENU.bak"),          QStringLiteral("Gyroscope.ini"),
        QStringLiteral("ResetStore.ini"),         QStringLiteral("UnableResetData.ini"),
        QStringLiteral("BleTpmsInfo.ini"),        QStringLiteral("MediaData.INI"),
        QStringLiteral("KRMA7702BackupInfo.ini"), QStringLiteral("krma7702info.dat"),
        QStringLiteral("myKORVANEdata.ini"),      QStringLiteral("Korvane.ini"),
        QStringLiteral("ResumeInfo.ini"),         QStringLiteral("SrcResume.ini"),
        QStringLiteral("HomeInfo.ini"),           QStringLiteral("DABData.ini"),
        QStringLiteral("SiriusXM.ini"),
    };
    const QStringList kept = {
        QStringLiteral("BuiltDVRConfig.ini"), QStringLiteral("DVRINFO.ini"),     QStringLiteral("KORVANE.txt"),
        QStringLiteral("other.ini"),          QStringLiteral("PluginsInfo.ini"),
    };
    // Every file gets the same content, so the name alone can decide which ones the reset removes.
    // Case and extension vary on purpose: SETUPMENU.bak goes although it is no ini file.
    for (const QString &file : removed + kept)
        writeFile(m_roots->settingsDir() + QLatin1Char('/') + file, "[g]\nk=1\n");
    writeFile(m_roots->volatileDir() + QStringLiteral("/SETUPMENU.ini"), "[g]\nk=1\n");
    writeFile(m_roots->volatileDir() + QStringLiteral("/clusterInfo.ini"), "[g]\nk=1\n");
    writeFile(m_roots->volatileDir() + QStringLiteral("/ResumeInfo.ini"), "[g]\nk=1\n");

    DataSaveControl::clearSettingData();

    QStringList expected = kept;
    // Both lists are sorted the same way, so the comparison does not depend on the order in which
    // the directory is listed.
    expected.sort(Qt::CaseInsensitive);
    QStringList remaining = settingsFiles(m_roots->settingsDir());
    remaining.sort(Qt::CaseInsensitive);
    QCOMPARE(remaining, expected);
    QCOMPARE(readWholeFile(m_roots->settingsDir() + QStringLiteral("/DVRINFO.ini")), QByteArray("[g]\nk=1\n"));
    // Nothing in the volatile directory is removed, not even names that the reset deletes in the
    // settings directory. This list is not sorted here, so capitals stand before the small c.
    QCOMPARE(settingsFiles(m_roots->volatileDir()),
             (QStringList{QStringLiteral("ResumeInfo.ini"), QStringLiteral("SETUPMENU.ini"),
                          QStringLiteral("clusterInfo.ini")}));
    QCOMPARE(readWholeFile(m_roots->volatileDir() + QStringLiteral("/SETUPMENU.ini")), QByteArray("[g]\nk=1\n"));

    // The next write starts a fresh file.
    DataSaveControl::saveSettingData(QStringLiteral("k"), 2, QStringLiteral("g"), true);
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("k"), QVariant(), QStringLiteral("g")).toInt(), 2);
}

void TestDataSaveControlRecords::resetOfMissingDirectoryCreatesNothing()
{
    QVERIFY(!QFileInfo::exists(m_roots->settingsDir()));
    DataSaveControl::deleteAllConfigFiles();
    DataSaveControl::clearSettingData();
    QVERIFY(!QFileInfo::exists(m_roots->settingsDir()));
}

void TestDataSaveControlRecords::clearFileOfAbsentNamesCreatesNothing()
{
    // The existing file is named third, after two absent ones, so a missing name must not stop the
    // work on the names that follow.
    writeFile(m_roots->settingsDir() + QStringLiteral("/HomeInfo.ini"), "[g]\nk=1\n");
    DataSaveControl::clearFile(QStringLiteral("NoSuch1"), QStringLiteral("NoSuch2"), QStringLiteral("HomeInfo"),
                               QStringLiteral("NoSuch3"));
    QVERIFY(settingsFiles(m_roots->settingsDir()).isEmpty());
}

void TestDataSaveControlRecords::hostileNamesAreSkipped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("parent") << QStringLiteral("..");
    // With the extension added this would lead to outside.ini in the persistent root, the file
    // that the test places there.
    QTest::newRow("outside the directory") << QStringLiteral("../outside");
    QTest::newRow("absolute") << (QDir::tempPath() + QStringLiteral("/outside"));
    QTest::newRow("star") << QStringLiteral("*");
    QTest::newRow("question mark") << QStringLiteral("?etupmenu");
    QTest::newRow("bracket") << QStringLiteral("[s]etupmenu");
}

void TestDataSaveControlRecords::hostileNamesAreSkipped()
{
    QFETCH(QString, name);
    const QByteArray content = "[g]\nk=1\n";
    // The stamped file is what the wildcard rows would hit if the name were taken as a pattern;
    // the second file would be caught by the star.
    const QStringList inside = {QStringLiteral("SETUPMENU_1A2B3C4D.ini"), QStringLiteral("neighbour.ini")};
    for (const QString &file : inside)
        writeFile(m_roots->settingsDir() + QLatin1Char('/') + file, content);
    const QString outside = m_roots->persistentRoot() + QStringLiteral("/outside.ini");
    writeFile(outside, content);

    // The other three names match nothing, so any loss among the files can only come from the name
    // under test.
    DataSaveControl::clearFile(name, QStringLiteral("NoSuch1"), QStringLiteral("NoSuch2"), QStringLiteral("NoSuch3"));

    QCOMPARE(settingsFiles(m_roots->settingsDir()), inside);
    for (const QString &file : inside)
        QCOMPARE(readWholeFile(m_roots->settingsDir() + QLatin1Char('/') + file), content);
    QCOMPARE(readWholeFile(outside), content);
    QCOMPARE(settingsFiles(m_roots->persistentRoot()), QStringList{QStringLiteral("outside.ini")});
}

QTEST_GUILESS_MAIN(TestDataSaveControlRecords)
#include "tst_datasavecontrol_records.moc"
