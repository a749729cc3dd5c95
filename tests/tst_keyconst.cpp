/*
 * Pins the exact text of string constants used as keys, and how some of them relate to a second
 * constant or text. A data table supplies each row's constant, expected text, partner and kind of
 * relation; one test function runs once per row, checks the text first and then branches on the
 * relation. A separate test, without a table, takes a key handed over by a function from
 * keyreader.h and checks both its text and its underlying buffer. The tests share no state, so
 * their order does not matter.
 */
#include "keyreader.h"

#include <dvrstridconst.h>
#include <resumestridconst.h>
#include <savedataconst.h>
#include <setupstridconst.h>

#include <QHash>
#include <QtTest>

namespace
{
// How a key relates to the partner of its row.
enum class Relation {
    None,       // no partner
    Extends,    // built on the partner: the partner's text is a proper prefix
    SameKey,    // another constant with the same text: one stored key
    SharesText, // a copy of the partner: the very same string data
    OtherKey,   // a different key: a lookup with the partner misses
};
} // namespace

// Lets the enum travel through a test data column, which needs a registered metatype. It stands at
// global scope because the macro specialises a Qt template there.
Q_DECLARE_METATYPE(Relation)

class TestKeyConst : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with the test by the "_data" suffix, so the two names must change
    // together.
    void storedText_data();
    void storedText();
    void usableInOtherLibrariesStaticObjects();
};

void TestKeyConst::storedText_data()
{
    using namespace SetupStrIdConst;
    // Each row must stream its values in this column order and with these types; the names are the
    // ones QFETCH looks up.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<Relation>("relation");

    // Group "." name
    QTest::newRow("setupSysLang") << setupSysLang << "system.language" << setupSystem << Relation::Extends;
    QTest::newRow("nested group") << setupMediaVolume << "audio.volume.media" << setupVolume << Relation::Extends;
    // Differs from the stored text only in the case of two letters, which is enough for a QString
    // comparison and a hash lookup to miss.
    QTest::newRow("case matters") << setupSysLang << "system.language"
                                  << "System.Language" << Relation::OtherKey;

    // Groups ending with a dot; the guardian children add a second one
    QTest::newRow("guardian IVI: two dots")
        << setupGdTestIVI << "factory.GuardianTest..IVI" << setupGuardianTest << Relation::Extends;
    QTest::newRow("guardian cluster: two dots")
        << setupGdTestCluster << "factory.GuardianTest..Cluster" << setupGuardianTest << Relation::Extends;
    QTest::newRow("frozen detect: one dot")
        << setupFDetectType << "factory.FrozenDetect.type" << setupFrozenDetect << Relation::Extends;
    QTest::newRow("heartbeat: one dot") << setupHeartBeatSwitch << "factory.HeartBeat.switch" << setupHeartBeatTest
                                        << Relation::Extends;
    // The text itself ends with the dot, so a child name is appended without another one.
    QTest::newRow("test mode group") << setupTestMode << "factory.TESTMode." << QString() << Relation::None;

    // Suffixes without a dot
    QTest::newRow("canbus") << setupDistance << "canbusDistance" << setupCanbus << Relation::Extends;
    QTest::newRow("voice assistant") << setupAlexaActived << "alexaactived" << setupAlexa << Relation::Extends;
    QTest::newRow("update source") << setupGnUUAutoDetect << "system.UserUpdateauto" << setupGnUserUpdate
                                   << Relation::Extends;
    // This row and the next use one partner, which must therefore be a prefix of both
    // "audio.filterfront" and "audio.filter.extfront": it can reach no further than
    // "audio.filter".
    QTest::newRow("filter, no dot") << setupAudioFrontFilter << "audio.filterfront" << setupAudioFilter
                                    << Relation::Extends;
    QTest::newRow("filter, dot") << setupExtAudioFrontFilter << "audio.filter.extfront" << setupAudioFilter
                                 << Relation::Extends;

    // Blanks
    QTest::newRow("gps track: 20 characters, the last a blank")
        << setupgpstrackinfo << QStringLiteral("system.gpstrackinfo") + QLatin1Char(' ') << "system.gpstrackinfo"
        << Relation::OtherKey;
    QTest::newRow("setup init") << setupInitialized << "setup init" << QString() << Relation::None;
    QTest::newRow("group with a blank") << setupSecondaryPanelSwitch << "Secondary Panel.switch" << setupSecondaryPanel
                                        << Relation::Extends;
    QTest::newRow("filter kind") << setupAFilterHighPass << "high pass" << QString() << Relation::None;
    QTest::newRow("radio data") << setupRT << "RDS RT" << QString() << Relation::None;
    QTest::newRow("resume offset") << ResumeStrIdConst::offsetDir << "offsetId in dir" << QString() << Relation::None;
    QTest::newRow("resume device") << ResumeStrIdConst::devUuid << "Device uuid" << QString() << Relation::None;
    QTest::newRow("resume group") << ResumeStrIdConst::streamingGroup << "streaming play" << QString()
                                  << Relation::None;

    // Equal texts under different names
    QTest::newRow("system volume") << ComStrIdConst::systemVolume << "audio.systemVolume" << setupSysVolume
                                   << Relation::SameKey;
    // Two constants, one key: a value stored under either is found through the other.
    QTest::newRow("Dutch") << setupLangDutch << "nl" << setupLangNederlands << Relation::SameKey;

    // Disc-language copies
    QTest::newRow("subtitle en") << setupSubtitleLanguageEn << "en" << setupLangEnglish << Relation::SharesText;
    QTest::newRow("audio en") << setupAudioLanguageEn << "en" << setupLangEnglish << Relation::SharesText;
    QTest::newRow("menu en") << setupMenuLanguageEn << "en" << setupLangEnglish << Relation::SharesText;
    QTest::newRow("subtitle zh") << setupSubtitleLanguageCh << "zh" << setupLangChinese << Relation::SharesText;
    QTest::newRow("audio zh") << setupAudioLanguageCh << "zh" << setupLangChinese << Relation::SharesText;
    QTest::newRow("menu zh") << setupMenuLanguageCh << "zh" << setupLangChinese << Relation::SharesText;

    // Names that differ from the stored text
    QTest::newRow("camera ratio") << setupCameraRatio << "panel.CameraRadio" << setupPanel << Relation::Extends;
    QTest::newRow("car colour") << setupPannelCarColor << "system.CarColorSwtich" << setupSystem << Relation::Extends;
    QTest::newRow("parking detect") << setupParkingDetectMode << "system.ParkingDtMode" << setupSystem
                                    << Relation::Extends;
    QTest::newRow("volume on boot") << setupResetCustomVolumeOnBoot << "system.ResetVolumeOnBoot" << setupSystem
                                    << Relation::Extends;
    QTest::newRow("notifications") << setupAlexaSettingNotifiction << "alexa.setting.Notifications" << setupAlexaSetting
                                   << Relation::Extends;
    QTest::newRow("pitch up") << GyroscopeSaveDataConst::PitchUpWarning << "Gyroscope.PitchUoWarning"
                              << GyroscopeSaveDataConst::Gyroscope << Relation::Extends;
    QTest::newRow("short name") << DABSaveDataConst::ProgramShortName << "DABPreset.ProgShortName"
                                << DABSaveDataConst::Preset << Relation::Extends;
    QTest::newRow("STDAB in radio resume") << DABSaveDataConst::STDABFreqIndex << "RadioResume.FreqIndex"
                                           << DABSaveDataConst::RadioResume << Relation::Extends;

    // One name in three namespaces, three keys
    QTest::newRow("Frequency: radio vs dash-cam")
        << DABSaveDataConst::Frequency << "RadioResume.Frequency" << DvrStrIdConst::Frequency << Relation::OtherKey;
    // Together with its neighbours this closes the ring of three pairs, so no two of the constants
    // can become equal unnoticed. The namespaces are spelled out because the using directive above
    // would otherwise select the setup constant.
    QTest::newRow("Frequency: dash-cam vs Wi-Fi")
        << DvrStrIdConst::Frequency << "DvrFrequency" << SetupStrIdConst::Frequency << Relation::OtherKey;
    QTest::newRow("Frequency: Wi-Fi vs radio")
        << SetupStrIdConst::Frequency << "SetupWifi.Frequency" << DABSaveDataConst::Frequency << Relation::OtherKey;

    // Bare suffixes meant to be appended by the caller
    QTest::newRow("repeat") << MediaSaveDataConst::MediaRepeatStr << ".Repeat" << QString() << Relation::None;
    QTest::newRow("shuffle") << MediaSaveDataConst::MediaShuffleStr << ".Shuffle" << QString() << Relation::None;
}

void TestKeyConst::storedText()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, partner);
    QFETCH(Relation, relation);

    // A mismatch ends the row here, so the relation is judged only for a key with the right text.
    QCOMPARE(key, text);

    const QHash<QString, int> store{{key, 1}};
    switch (relation) {
    case Relation::None:
        break;
    case Relation::Extends:
        QVERIFY(key.startsWith(partner));
        // A string also starts with itself, so the length makes the prefix a proper one.
        QVERIFY(key.size() > partner.size());
        break;
    case Relation::SameKey:
        QCOMPARE(partner, key);
        QVERIFY(store.contains(partner));
        break;
    case Relation::SharesText:
        // Compares addresses, not characters: a separately built "en" would fail. This works
        // because QString copies share their buffer and constData() does not detach it.
        QCOMPARE(key.constData(), partner.constData());
        break;
    case Relation::OtherKey:
        QVERIFY(key != partner);
        QVERIFY(!store.contains(partner));
        break;
    }
}

void TestKeyConst::usableInOtherLibrariesStaticObjects()
{
    const QString copy = languageKeyAtLoad();
    // Text first: an empty or wrong copy fails here, before addresses are compared.
    QCOMPARE(copy, QStringLiteral("system.language"));
    // Equal text is not enough; the copy must still point at the buffer of the constant as this
    // program sees it.
    QCOMPARE(copy.constData(), SetupStrIdConst::setupSysLang.constData());
}

QTEST_GUILESS_MAIN(TestKeyConst)

#include "tst_keyconst.moc"
