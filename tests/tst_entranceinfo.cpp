/*
 * Checks the entrance list that EntranceInfo::getEntranceInfos() returns, row by row against a
 * fixed table and then for how its titles react to a change of language.
 * SysLanguage::exeLanguage() switches the language, and the expected titles are looked up through
 * QCoreApplication at that moment, so they have to be computed while the language under test is
 * still active. The translator is state of the whole process, so it is taken out again after each
 * test and each data row. The last tests hold several lists at once to show that neither a
 * language switch nor an edit reaches a list already handed out.
 */
#include <entranceinfo.h>
#include <syslanguage.h>

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

namespace
{
struct ExpectedEntrance {
    const char *name;
    const char *icon;
    const char *title; // source text; null for no title
    int type;
};

// The order counts: a row's index here is its expected position in the list, and
// titlesFollowLanguage() relies on the two entries without a title being at 6 and 7.
const ExpectedEntrance expectedEntrances[] = {
    {"btphone", ":/images/01_phone", "Phone", 1},
    {"btMusicMode", ":/images/01_bt_music", "Music", 1},
    {"usb", ":/images/01_usb", "USB", 1},
    {"card", ":/images/01_card", "Card", 1},
    {"setup", ":/images/01_setup", "Setup", 1},
    {"device", ":/images/01_device", "Device", 1},
    {"carplay", ":/images/01_carplay_icon", nullptr, 16},
    {"AndroidAuto", ":/images/01_android_auto", nullptr, 16},
    {"cpapp_gps", ":/images/01_gps_01", "GPS in CarPlay", 4},
    {"cpapp_music", ":/images/01_music", "Music in CarPlay", 4},
    {"cpapp_phone", ":/images/01_phone_01", "Phone in CarPlay", 4},
};
constexpr int expectedCount = int(sizeof(expectedEntrances) / sizeof(expectedEntrances[0]));

QStringList titles(const QList<EntranceInfo_t> &entrances)
{
    QStringList result;
    for (const EntranceInfo_t &entrance : entrances)
        result.append(entrance.title);
    return result;
}

// The titles as the installed translators give them right now.
QStringList expectedTitles()
{
    // The lookup context has to be "QObject", the one the messages are filed under; under another
    // context the source text would come back. A null title skips the lookup and stays an empty
    // string.
    QStringList result;
    for (const ExpectedEntrance &entrance : expectedEntrances)
        result.append(entrance.title ? QCoreApplication::translate("QObject", entrance.title) : QString());
    return result;
}

QStringList sourceTitles()
{
    QStringList result;
    // fromLatin1() turns a null title into a null string, which compares equal to an empty one.
    for (const ExpectedEntrance &entrance : expectedEntrances)
        result.append(QString::fromLatin1(entrance.title));
    return result;
}
}

class TestEntranceInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void entrances_data();
    void entrances();
    void titlesFollowLanguage_data();
    void titlesFollowLanguage();
    void listKeepsTitlesOfItsTime();
    void callsReturnDistinctLists();
};

void TestEntranceInfo::cleanup()
{
    // Back to the untranslated texts for the next test.
    if (gTranslator)
        QCoreApplication::removeTranslator(gTranslator);
}

void TestEntranceInfo::entrances_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("type");

    for (int row = 0; row < expectedCount; ++row) {
        const ExpectedEntrance &entrance = expectedEntrances[row];
        QTest::newRow(entrance.name) << row << entrance.name << entrance.icon << QString::fromLatin1(entrance.title)
                                     << entrance.type;
    }
}

// Without a translator the titles are the source texts.
void TestEntranceInfo::entrances()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(QString, title);
    QFETCH(int, type);

    const QSharedPointer<QList<EntranceInfo_t> > infos = EntranceInfo::getEntranceInfos();

    QVERIFY(infos);
    // A wrong size ends the test here, so at(row) below stays within the list.
    QCOMPARE(infos->size(), expectedCount);
    const EntranceInfo_t &info = infos->at(row);
    QCOMPARE(info.name, name);
    QCOMPARE(info.icon, icon);
    QCOMPARE(info.title, title);
    QCOMPARE(info.type, type);
}

void TestEntranceInfo::titlesFollowLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translated");

    QTest::newRow("German") << "de" << true;
    QTest::newRow("Dutch") << "nl" << true;
    QTest::newRow("English") << "en" << false;
    QTest::newRow("Arabic, no messages") << "ar" << false;
}

void TestEntranceInfo::titlesFollowLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, translated);

    SysLanguage::exeLanguage(language);
    const QStringList listed = titles(*EntranceInfo::getEntranceInfos());

    QCOMPARE(listed, expectedTitles());
    // One differing title is enough for the lists to differ. For "ar" the lookups fall back to the
    // source texts, so the lists are equal.
    QCOMPARE(listed != sourceTitles(), translated);
    QVERIFY(listed.at(6).isEmpty());
    QVERIFY(listed.at(7).isEmpty());
}

void TestEntranceInfo::listKeepsTitlesOfItsTime()
{
    // Taken before the switch, while no translator is installed, but compared only after it.
    const QSharedPointer<QList<EntranceInfo_t> > before = EntranceInfo::getEntranceInfos();

    SysLanguage::exeLanguage(QStringLiteral("de"));
    const QSharedPointer<QList<EntranceInfo_t> > after = EntranceInfo::getEntranceInfos();

    QCOMPARE(titles(*before), sourceTitles());
    QCOMPARE(titles(*after), expectedTitles());
    // Without this, a switch that changed nothing would pass both comparisons above.
    QVERIFY(titles(*after) != titles(*before));
}

void TestEntranceInfo::callsReturnDistinctLists()
{
    // Both lists are kept alive together, so different addresses do mean different objects and not
    // one address used again.
    const QSharedPointer<QList<EntranceInfo_t> > first = EntranceInfo::getEntranceInfos();
    const QSharedPointer<QList<EntranceInfo_t> > second = EntranceInfo::getEntranceInfos();
    QVERIFY(first.data() != second.data());

    (*first)[0].title = QStringLiteral("changed");
    first->removeLast();

    QCOMPARE(second->size(), expectedCount);
    QCOMPARE(second->at(0).title, QStringLiteral("Phone"));
    // A list requested after the edits shows that they did not carry over into later calls either.
    const QSharedPointer<QList<EntranceInfo_t> > later = EntranceInfo::getEntranceInfos();
    QCOMPARE(later->size(), expectedCount);
    QCOMPARE(titles(*later), sourceTitles());
}

// Translators need a QCoreApplication, which this main creates; icons are compared only as
// strings, so no GUI is needed.
QTEST_GUILESS_MAIN(TestEntranceInfo)

#include "tst_entranceinfo.moc"
