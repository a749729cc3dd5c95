/*
 * Checks the factory defaults that DataDefault hands out, the list of disabled settings derived
 * from them, and the debug lines written on the way. The tables are global, so init() refills them
 * before each test function and data row, and a test is free to change them. A fill first sets the
 * defaults and then runs the disable rules over them; calling the rules alone lets a test see
 * their effect on changed defaults. Debug lines go through a temporary message handler into one
 * shared list, which the tests compare line by line. The last test puts the settings store in
 * front of the defaults, inside directories of its own.
 */
#include "testsupport.h"

#include <datadefault.h>
#include <datasavecontrol.h>
#include <savedataconst.h>
#include <setupstridconst.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTranslator>
#include <QtTest>

// QVariant's == converts between types (in Qt 5 QVariant(true) == QVariant(1)
// and QVariant("1") == QVariant(1) hold), so a default of the wrong type
// would pass it. These compare the type first, then the value.
#define COMPARE_DEFAULT(actual, expected) \
    do { \
        const QVariant actualDefault = (actual); \
        const QVariant expectedDefault = (expected); \
        QCOMPARE(actualDefault.typeName(), expectedDefault.typeName()); \
        QCOMPARE(actualDefault, expectedDefault); \
    } while (false)

// Compares the sorted keys first, so that a missing or additional key fails before any value is
// looked up. The locals need names other than those inside COMPARE_DEFAULT: there a local of the
// same name would be initialised from itself. As QCOMPARE returns from the enclosing function on
// failure, both macros belong directly in a test function.
#define COMPARE_DEFAULTS(actual, expected) \
    do { \
        const Hash actualDefaults = (actual); \
        const Hash expectedDefaults = (expected); \
        QCOMPARE(sortedKeys(actualDefaults), sortedKeys(expectedDefaults)); \
        for (auto it = expectedDefaults.cbegin(); it != expectedDefaults.cend(); ++it) \
            COMPARE_DEFAULT(actualDefaults.value(it.key()), it.value()); \
    } while (false)

namespace
{
using Hash = QHash<QString, QVariant>;

// QHash iterates in no defined order, so two equal hashes may list their keys differently; sorting
// makes the lists comparable.
QStringList sortedKeys(const Hash &hash)
{
    QStringList keys = hash.keys();
    keys.sort();
    return keys;
}
using Initialiser = void (*)();

// Keys present after a complete fill, without the gyroscope table, which the fill does not
// include. A default added to or removed from the fill has to change this number, as several tests
// count from it.
constexpr int factoryKeyCount = 190;
// Compared character by character with the last line that initDisableSetting() writes, so it has
// to keep the exact wording, odd letters included.
const char closingLine[] = "============qDisable Settings";

// Holds copies, because a QMessageLogContext carries bare char pointers that need not outlive the
// handler call.
struct Message {
    QString text;
    QByteArray file;
    QByteArray function;
    int line;
    QByteArray category;
};
// Global because a Qt message handler is a plain function without a user pointer. It keeps the
// lines of the last capture until the next one begins.
QList<Message> g_messages;

// Messages of other types are neither recorded nor passed on, so a warning written during a
// capture does not show up anywhere.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg)
        g_messages.append(
            {text, QByteArray(context.file), QByteArray(context.function), context.line, QByteArray(context.category)});
}

// Collects the debug lines written while it lives, instead of printing them.
class MessageCapture
{
public:
    // Each capture starts with an empty list. Captures must therefore not be nested while the
    // outer one's lines are still needed: the inner constructor would throw them away.
    MessageCapture()
        : m_previous(qInstallMessageHandler(captureMessage))
    {
        g_messages.clear();
    }
    // Also runs when a failed check returns early from the test, so the handler that was active
    // before is back for the next one.
    ~MessageCapture() { qInstallMessageHandler(m_previous); }

    QStringList texts() const
    {
        QStringList result;
        for (const Message &message : qAsConst(g_messages))
            result.append(message.text);
        return result;
    }

private:
    QtMessageHandler m_previous;
};

// Runs the complete fill without printing its lines. The capture inside clears g_messages, so
// lines still to be checked have to be read before this call.
void fill()
{
    const MessageCapture quiet;
    DataDefault::initDataDefault();
}

// Runs the rules alone over the defaults as they stand. Unlike fill(), it keeps what a test has
// changed or removed, which is what makes the change visible in the list.
void rebuildDisableList()
{
    const MessageCapture quiet;
    DataDefaultPrivate::initDisableSetting();
}

// Back to the state of a freshly loaded library.
void emptyTables()
{
    // Both have to go: init() has already filled them, and clearing the defaults alone would leave
    // the disable list of that fill behind.
    DataDefaultPrivate::gDefSetting.clear();
    DataDefaultPrivate::gDisableSettings.clear();
}

// The closing line as the debug stream writes a string list.
QString closingLineFor(const QStringList &list)
{
    // For the factory list this gives the closing text followed by ("audio.filtercffreq"), for an
    // empty list the closing text followed by (). Several keys are separated by a comma and a
    // blank. The keys hold no characters that the debug stream would escape, so plain quotes
    // around them are enough.
    QStringList quoted;
    for (const QString &key : list)
        quoted.append(QLatin1Char('"') + key + QLatin1Char('"'));
    return QLatin1String(closingLine) + QLatin1String(" (") + quoted.join(QLatin1String(", ")) + QLatin1Char(')');
}

QStringList repeated(const QString &text, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(text);
    return list;
}

// Prefixes every text of the context "QObject" and records how it was asked.
class MarkingTranslator : public QTranslator
{
public:
    // The base class calls itself empty as long as no translation file is loaded. This one makes
    // its texts in translate() and has no file.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        // A null string means "not translated here": Qt then asks the next translator and finally
        // falls back on the source text. Texts of other contexts thus stay as they are and are not
        // counted.
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        sourceTexts.append(QString::fromUtf8(sourceText));
        // A plain tr("text") passes a null disambiguation and -1 for n; anything else means that a
        // comment or a plural form was asked for.
        if (disambiguation || n != -1)
            unexpectedArguments = true;
        return QLatin1String("tr:") + QString::fromUtf8(sourceText);
    }

    // Mutable because translate() is const in the base class, yet has to record its calls.
    mutable QStringList sourceTexts;
    mutable bool unexpectedArguments = false;
};

// Keeps the translator installed for one scope. QCoreApplication stores only the pointer, so the
// translator must outlive its installation: the member is constructed before the constructor body
// runs and destroyed after the destructor body has removed it.
class InstalledTranslator
{
public:
    InstalledTranslator() { QCoreApplication::installTranslator(&translator); }
    ~InstalledTranslator() { QCoreApplication::removeTranslator(&translator); }
    MarkingTranslator translator;
};
} // namespace

// Lets QtTest carry the function pointer in a data column. The macro specialises a Qt template and
// therefore has to stand outside any namespace, and before the first addColumn<Initialiser>().
// Hash needs no such line, as Qt already knows QHash<QString, QVariant>.
Q_DECLARE_METATYPE(Initialiser)

class TestDataDefault : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Lookups and the whole hash
    void loadedStateIsEmpty();
    void fillHoldsFactoryKeysOnly();
    void factoryDefault_data();
    void factoryDefault();
    void emptyValuesDifferFromAbsentKey();
    void uniformLists_data();
    void uniformLists();
    void filterAndFrequencyLists();
    void credentialsAreTexts();
    void absentKey_data();
    void absentKey();
    void copiedHashIsSnapshot();

    // Changing defaults
    void setDefault_data();
    void setDefault();
    void initialiserRestoresOwnKeysOnly_data();
    void initialiserRestoresOwnKeysOnly();
    void gyroscopeSurvivesOnlyAfterFill();

    // Translated defaults
    void translatedDefaultsFollowInstalledTranslator();

    // Channel volumes
    void mainVolumeGroup();
    void otherGroupsLeaveHashAlone_data();
    void otherGroupsLeaveHashAlone();

    // Disable list
    void disableRules_data();
    void disableRules();
    void disableRulesOnEmptyRegistry();
    void fillWritesOnlyFilterLines();
    void loggingRuleSilencesDebugLines();
    void disableListIsLiveAndRebuiltOnlyOnRequest();

    // Store and registry together
    void storedValueReplacesFactoryDefault();
};

// QtTest calls this before every test function and every data row. It isolates them only because a
// fill drops foreign keys and resets changed ones, which fillHoldsFactoryKeysOnly() and
// setDefault() check.
void TestDataDefault::init()
{
    fill();
}

void TestDataDefault::loadedStateIsEmpty()
{
    emptyTables();

    QVERIFY(!DataDefault::getDefault(QStringLiteral("system.language")).isValid());
    // The stale entry shows that the call replaces the caller's hash rather than merging into it;
    // with an empty hash the test could not tell the two apart.
    Hash all{{QStringLiteral("stale"), 1}};
    DataDefault::getDefault(all);
    QVERIFY(all.isEmpty());
    QVERIFY(DataDefault::getDisableList().isEmpty());

    // The volumes of the group do not come from the tables: all seven are there although nothing
    // has been filled.
    Hash volumes;
    DataDefault::getGroupDefaultData(QStringLiteral("MainVolume"), volumes);
    QCOMPARE(volumes.size(), 7);
}

void TestDataDefault::fillHoldsFactoryKeysOnly()
{
    // A custom key and the gyroscope keys are put in first, so the count below holds only if the
    // fill starts from an empty table instead of writing over the old one.
    DataDefault::setDefault(QStringLiteral("custom.key"), 1);
    DataDefaultPrivate::initGyroscopeSetting();
    fill();

    Hash all{{QStringLiteral("stale"), 1}};
    DataDefault::getDefault(all);
    QCOMPARE(all.size(), factoryKeyCount);
    QVERIFY(!all.contains(QStringLiteral("stale")));
    QVERIFY(!all.contains(QStringLiteral("custom.key")));

    int siriusXm = 0;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // Pins the value types in use: bool, int, text and list of texts. A default of another
        // type, such as a double or a qint64, fails here with its key as the message.
        const int type = it.value().userType();
        QVERIFY2(type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::QString
                     || type == QMetaType::QStringList,
                 qPrintable(it.key()));
        if (it.key().startsWith(QLatin1String("SiriusXMSetting.")))
            ++siriusXm;
    }
    QCOMPARE(siriusXm, 7);
    QCOMPARE(DataDefault::getDisableList(), QStringList{QStringLiteral("audio.filtercffreq")});
}

void TestDataDefault::factoryDefault_data()
{
    // The type of the literal is part of the expectation. QVariant(false) does not match a default
    // of 0, nor QVariant(QStringLiteral("115200")) the number 115200.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    // One or more keys of every table and run, every value type, and the
    // oddities of the stored vocabulary.
    QTest::newRow("trailing blank") << "system.gpstrackinfo " << QVariant(1);
    QTest::newRow("negative int") << "system.BTExtMicPGAGain" << QVariant(-1);
    QTest::newRow("time zone") << "system.TimeZone" << QVariant(480);
    QTest::newRow("bool, not int") << "system.CamDefaultNum" << QVariant(false);
    QTest::newRow("bool of second run") << "system.CameraPassword" << QVariant(true);
    QTest::newRow("language constant") << "system.language" << QVariant(QStringLiteral("en"));
    QTest::newRow("resource path") << "system.wallpaper" << QVariant(QStringLiteral(":/images/wallpaper/default.png"));
    QTest::newRow("key without group") << "SetupCarPlaySyncTime" << QVariant(false);
    // The literal is an int, 16777215, so neither a text nor an unsigned number would pass for the
    // colour.
    QTest::newRow("colour") << "panel.KeyColor" << QVariant(0xFFFFFF);
    QTest::newRow("panel contrast") << "panel.contrast" << QVariant(10);
    QTest::newRow("group with blank") << "Secondary Panel.switch" << QVariant(true);
    QTest::newRow("common mute") << "audio.systemMute" << QVariant(false);
    QTest::newRow("system volume") << "audio.systemVolume" << QVariant(40);
    QTest::newRow("subwoofer state") << "audio.subwoofer.state" << QVariant(true);
    QTest::newRow("parental level as key text") << "disc.diParental" << QVariant(QStringLiteral("disc.diParental.8"));
    QTest::newRow("weblink") << "smartphone.weblink" << QVariant(false);
    QTest::newRow("carplay") << "smartphone.carplay" << QVariant(true);
    QTest::newRow("bluetooth") << "bluetooth.btSetup.btOnOff" << QVariant(true);
    QTest::newRow("echo cancelling") << "factory.AECQuality" << QVariant(QStringLiteral("Enhanced"));
    QTest::newRow("port") << "factory.FAudio.FAdjust.FPort" << QVariant(QStringLiteral("ttyS0"));
    QTest::newRow("baud rate as text") << "factory.FAudio.FAdjust.FBaudRate" << QVariant(QStringLiteral("115200"));
    QTest::newRow("list of one") << "system.AAMacAdr" << QVariant(QStringList{QStringLiteral("mac1")});
    QTest::newRow("wifi band constant") << "SetupWifi.Frequency"
                                        << QVariant(QStringLiteral("SetupWifi.Frequency.Frequency5GHz"));
    QTest::newRow("wifi switch") << "SetupWifi.Switch" << QVariant(true);
    QTest::newRow("equalizer mode") << "audio.EQ.defaultmode" << QVariant(0);
    QTest::newRow("delay mode") << "audio.delay.mode" << QVariant(0);
    QTest::newRow("dps") << "audio.bongiovi.dps" << QVariant(true);
    QTest::newRow("stereo") << "audio.bongiovi.stereo" << QVariant(true);
    QTest::newRow("profile") << "audio.bongiovi.mode" << QVariant(QStringLiteral("profiledefault"));
    QTest::newRow("user gain") << "audio.bongiovi.usergain" << QVariant(-15);
    QTest::newRow("reverse volume") << "audio.reverseVolume" << QVariant(3);
    QTest::newRow("tune start") << "SiriusXMSetting.TuneStart" << QVariant(1);
    QTest::newRow("band id") << "SiriusXMSetting.CurrentBandID" << QVariant(0);
}

void TestDataDefault::factoryDefault()
{
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    COMPARE_DEFAULT(DataDefault::getDefault(key), expected);
}

// An empty value still counts as a default: it has a type and is valid, unlike the result for an
// unknown key.
void TestDataDefault::emptyValuesDifferFromAbsentKey()
{
    const QVariant version = DataDefault::getDefault(QStringLiteral("system.HDBDVersion"));
    QCOMPARE(version.userType(), int(QMetaType::QString));
    // Under Qt 5 a QVariant holding a null QString is null itself, so the default has to be an
    // empty string rather than a null one. Qt 6 no longer looks into the string here.
    QVERIFY(!version.isNull());
    QVERIFY(version.toString().isEmpty());

    const QVariant addresses = DataDefault::getDefault(QStringLiteral("system.SaveAddr"));
    QCOMPARE(addresses.userType(), int(QMetaType::QStringList));
    QVERIFY(addresses.toStringList().isEmpty());
}

void TestDataDefault::uniformLists_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("count");

    QTest::newRow("delay") << "audio.delay"
                           << "0" << 6;
    QTest::newRow("custom delay") << "audio.delay.custom"
                                  << "0" << 24;
    QTest::newRow("custom bands") << "audio.EQ.custom"
                                  << "0" << 16;
    QTest::newRow("default custom bands") << "audio.EQ.defaultcustom"
                                          << "0" << 16;
    QTest::newRow("default q gains") << "audio.EQ.defaultqgaincustom"
                                     << "2" << 16;
    QTest::newRow("smart favourites") << "SiriusXMSetting.SmartFavorites"
                                      << "1" << 18;
}

void TestDataDefault::uniformLists()
{
    QFETCH(QString, key);
    QFETCH(QString, element);
    QFETCH(int, count);

    const QVariant value = DataDefault::getDefault(key);
    // Checked before the contents because toStringList() also turns a single text into a list of
    // one.
    QCOMPARE(value.userType(), int(QMetaType::QStringList));
    QCOMPARE(value.toStringList(), repeated(element, count));
}

void TestDataDefault::filterAndFrequencyLists()
{
    const QStringList filter{SetupStrIdConst::setupAFilterThrough, QStringLiteral("12"), QStringLiteral("0"),
                             QStringLiteral("0.0"), QStringLiteral("100")};
    // The expected list is built with the constant, so by itself it would follow a change of the
    // constant; this pins the text that ends up in the setting.
    QCOMPARE(filter.first(), QStringLiteral("through"));
    for (const char *key : {"audio.filterfront", "audio.filterrear", "audio.filtersub"}) {
        const QVariant value = DataDefault::getDefault(QLatin1String(key));
        QCOMPARE(value.userType(), int(QMetaType::QStringList));
        QCOMPARE(value.toStringList(), filter);
    }

    const QStringList frequencies =
        DataDefault::getDefault(QStringLiteral("audio.EQ.defaultfreqcustom")).toStringList();
    QCOMPARE(frequencies.size(), 16);
    QCOMPARE(frequencies.first(), QStringLiteral("50"));
    QCOMPARE(frequencies.at(7), QStringLiteral("1000"));
    QCOMPARE(frequencies.last(), QStringLiteral("15000"));
    // Each entry must be larger than the one before it, from 50 up to 15000. The entries are
    // compared as numbers, since as texts "15000" sorts before "50"; a text that is no number
    // gives 0 and breaks the ascent.
    for (int i = 1; i < frequencies.size(); ++i)
        QVERIFY2(frequencies.at(i - 1).toInt() < frequencies.at(i).toInt(), qPrintable(frequencies.at(i)));
}

// The values belong to the build's configuration; what binds is that they
// are texts, never numbers.
void TestDataDefault::credentialsAreTexts()
{
    for (const char *key : {"others.FactoryResetPassword", "SetupWifi.WifiPassword"}) {
        const QVariant value = DataDefault::getDefault(QLatin1String(key));
        QCOMPARE(value.userType(), int(QMetaType::QString));
        // The message names the key, so a failure does not print the value.
        QVERIFY2(!value.toString().isEmpty(), key);
    }

    const QVariant parental = DataDefault::getDefault(QStringLiteral("SiriusXMSetting.ParentalPassword"));
    QCOMPARE(parental.userType(), int(QMetaType::QString));
    // Exactly four digits, kept as text: as a number, a code with leading zeros would lose them,
    // 0042 becoming 42.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(parental.toString()).hasMatch());
}

// Some rows are near misses of keys that exist: the same key with a trailing blank, or with a
// small first letter. Others are used elsewhere without having a default, such as
// audio.filtertype, which a disable rule reads.
void TestDataDefault::absentKey_data()
{
    QTest::addColumn<QString>("key");

    QTest::newRow("without trailing blank") << "system.gpstrackinfo";
    QTest::newRow("filter type") << "audio.filtertype";
    QTest::newRow("equalizer mode") << "audio.EQ.mode";
    QTest::newRow("expert preset") << "AudioExpertOff.rock";
    QTest::newRow("parental lock") << "SiriusXMSetting.ParentalLockChannel";
    QTest::newRow("gyroscope before its table") << "Gyroscope.RollWarning";
    QTest::newRow("other letter case") << "System.language";
    QTest::newRow("empty key") << "";
}

void TestDataDefault::absentKey()
{
    QFETCH(QString, key);

    const QVariant value = DataDefault::getDefault(key);
    QVERIFY(!value.isValid());
    QVERIFY(value.isNull());
    // After conversion an absent key looks just like false, 0 or an empty text. Callers that need
    // the difference have to ask isValid().
    QCOMPARE(value.toBool(), false);
    QCOMPARE(value.toInt(), 0);
    QVERIFY(value.toString().isEmpty());

    // The lookup must not insert the key it failed to find, as QHash's operator[] on a non-const
    // hash would; the count would then be one higher.
    Hash all;
    DataDefault::getDefault(all);
    QVERIFY(!all.contains(key));
    QCOMPARE(all.size(), factoryKeyCount);
}

void TestDataDefault::copiedHashIsSnapshot()
{
    const QString key = QStringLiteral("audio.reverseVolume");
    Hash copy;
    DataDefault::getDefault(copy);

    // Checks the separation in both directions: first a change of the registry must not reach the
    // copy, then changes of the copy must not reach the registry.
    DataDefault::setDefault(key, 9);
    COMPARE_DEFAULT(copy.value(key), QVariant(3));

    copy.insert(key, 5);
    copy.insert(QStringLiteral("copy.only"), true);
    COMPARE_DEFAULT(DataDefault::getDefault(key), QVariant(9));
    QVERIFY(!DataDefault::getDefault(QStringLiteral("copy.only")).isValid());
}

void TestDataDefault::setDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // How many keys the call adds to the factory count: 0 where it replaces a default, 1 where the
    // key is new.
    QTest::addColumn<int>("added");

    QTest::newRow("present key") << "audio.reverseVolume" << QVariant(7) << 0;
    QTest::newRow("present key, other type") << "system.Parking" << QVariant(QStringLiteral("no")) << 0;
    QTest::newRow("present list") << "audio.EQ.custom" << QVariant(repeated(QStringLiteral("3"), 16)) << 0;
    QTest::newRow("absent key") << "audio.filtertype" << QVariant(1) << 1;
}

void TestDataDefault::setDefault()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(int, added);

    // Invalid for the absent key. The comparison after the fill then proves that the key is gone
    // again, and the total falls from 191 back to 190.
    const QVariant factory = DataDefault::getDefault(key);
    DataDefault::setDefault(key, value);

    COMPARE_DEFAULT(DataDefault::getDefault(key), value);
    Hash all;
    DataDefault::getDefault(all);
    QCOMPARE(all.size(), factoryKeyCount + added);

    fill();
    COMPARE_DEFAULT(DataDefault::getDefault(key), factory);
    DataDefault::getDefault(all);
    QCOMPARE(all.size(), factoryKeyCount);
}

void TestDataDefault::initialiserRestoresOwnKeysOnly_data()
{
    QTest::addColumn<Initialiser>("initialiser");
    QTest::addColumn<QString>("ownKey");

    // The cast gives the value exactly the column's type; QtTest refuses data whose type differs
    // from the one declared for the column.
    QTest::newRow("equalizer") << Initialiser(DataDefaultPrivate::initEQDefaultSetting) << "audio.EQ.custom";
    QTest::newRow("audio") << Initialiser(DataDefaultPrivate::initAudioSetting) << "audio.reverseVolume";
    QTest::newRow("satellite radio") << Initialiser(DataDefaultPrivate::initSiriusXMSetting)
                                     << "SiriusXMSetting.TuneStart";
    QTest::newRow("gyroscope") << Initialiser(DataDefaultPrivate::initGyroscopeSetting) << "Gyroscope.CarColor";
}

void TestDataDefault::initialiserRestoresOwnKeysOnly()
{
    QFETCH(Initialiser, initialiser);
    QFETCH(QString, ownKey);

    // Run once before the factory value is read, because the gyroscope keys are not part of the
    // fill that init() has done.
    initialiser();
    const QVariant factory = DataDefault::getDefault(ownKey);
    QVERIFY(factory.isValid());

    const QVariant changed(QStringLiteral("changed"));
    const QString foreignKey = QStringLiteral("system.TimeZone");
    DataDefault::setDefault(ownKey, changed);
    DataDefault::setDefault(foreignKey, changed);

    // The second run writes the initialiser's own keys over the changed value but must leave the
    // foreign key changed: a single initialiser, unlike the fill, does not clear the table.
    initialiser();
    COMPARE_DEFAULT(DataDefault::getDefault(ownKey), factory);
    COMPARE_DEFAULT(DataDefault::getDefault(foreignKey), changed);
}

void TestDataDefault::gyroscopeSurvivesOnlyAfterFill()
{
    // The same call before and after a fill: the fill drops the four keys, whereas afterwards they
    // are added to the factory ones, 190 + 4 = 194.
    DataDefaultPrivate::initGyroscopeSetting();
    fill();
    QVERIFY(!DataDefault::getDefault(QStringLiteral("Gyroscope.RollWarning")).isValid());

    DataDefaultPrivate::initGyroscopeSetting();
    Hash all;
    DataDefault::getDefault(all);
    QCOMPARE(all.size(), factoryKeyCount + 4);
    COMPARE_DEFAULT(DataDefault::getDefault(QStringLiteral("Gyroscope.RollWarning")), QVariant(30));
    COMPARE_DEFAULT(DataDefault::getDefault(QStringLiteral("Gyroscope.CarColor")), QVariant(1));
    // The stored text of the pitch-up key is "PitchUo".
    COMPARE_DEFAULT(DataDefault::getDefault(GyroscopeSaveDataConst::PitchUpWarning), QVariant(30));
    // Looks the key up by its literal text as well, since the constant alone would hide a change
    // of the spelling that is stored.
    COMPARE_DEFAULT(DataDefault::getDefault(QStringLiteral("Gyroscope.PitchUoWarning")), QVariant(30));
    QVERIFY(!DataDefault::getDefault(QStringLiteral("Gyroscope.PitchUpWarning")).isValid());
}

void TestDataDefault::translatedDefaultsFollowInstalledTranslator()
{
    const QString eqKey = QStringLiteral("audio.EQ");
    const QString resetKey = QStringLiteral("others.FactoryResetPassword");
    COMPARE_DEFAULT(DataDefault::getDefault(eqKey), QVariant(QStringLiteral("Rock")));
    // Read while no translator is installed, so this is the source text to which the marked one is
    // compared below.
    const QString resetCode = DataDefault::getDefault(resetKey).toString();

    {
        // Has to be installed before the fill: the texts are translated when the table is filled,
        // not when a default is looked up.
        InstalledTranslator installed;
        fill();
        COMPARE_DEFAULT(DataDefault::getDefault(eqKey), QVariant(QStringLiteral("tr:Rock")));
        COMPARE_DEFAULT(DataDefault::getDefault(resetKey), QVariant(QStringLiteral("tr:") + resetCode));
        QVERIFY(!installed.translator.unexpectedArguments);
        // One fill asks for exactly two texts in this context, the equalizer preset and the reset
        // code. Another translated default would raise the number.
        QCOMPARE(installed.translator.sourceTexts.size(), 2);
    }

    // The texts of the last fill stay until the next one.
    COMPARE_DEFAULT(DataDefault::getDefault(eqKey), QVariant(QStringLiteral("tr:Rock")));
    fill();
    COMPARE_DEFAULT(DataDefault::getDefault(eqKey), QVariant(QStringLiteral("Rock")));
    COMPARE_DEFAULT(DataDefault::getDefault(resetKey), QVariant(resetCode));
}

void TestDataDefault::mainVolumeGroup()
{
    // A registry entry with the name of a volume must have no influence: the group still reports
    // 10 for it.
    DataDefault::setDefault(QStringLiteral("media"), 99);
    // The stale key has to disappear and the wrong keysound of 0 has to become 20, so the hash is
    // replaced, not completed.
    Hash volumes{{QStringLiteral("stale"), 1}, {QStringLiteral("keysound"), 0}};

    DataDefault::getGroupDefaultData(ComStrIdConst::mainVolumeGroup, volumes);

    const Hash expected{{QStringLiteral("media"), 10},    {QStringLiteral("phone"), 10},
                        {QStringLiteral("ringtone"), 10}, {QStringLiteral("voice"), 10},
                        {QStringLiteral("other"), 10},    {QStringLiteral("systemsound"), 10},
                        {QStringLiteral("keysound"), 20}};
    COMPARE_DEFAULTS(volumes, expected);
}

void TestDataDefault::otherGroupsLeaveHashAlone_data()
{
    QTest::addColumn<QString>("group");

    QTest::newRow("lower case") << "mainvolume";
    QTest::newRow("trailing blank") << "MainVolume ";
    QTest::newRow("set-default group") << ComStrIdConst::mainVolumeSetDefGroup;
    QTest::newRow("empty") << "";
}

void TestDataDefault::otherGroupsLeaveHashAlone()
{
    QFETCH(QString, group);

    // Filled beforehand, so that clearing the hash shows as well as adding to it. The group name
    // has to match exactly; a different case or a trailing blank is another group.
    const Hash before{{QStringLiteral("media"), 3}, {QStringLiteral("extra"), true}};
    Hash hash = before;
    DataDefault::getGroupDefaultData(group, hash);
    COMPARE_DEFAULTS(hash, before);
}

void TestDataDefault::disableRules_data()
{
    // Each row sets the defaults in "changes", takes out the keys in "removed", and gives the
    // resulting list and the rule lines without the closing one. The order counts in both:
    // subwoofer, filter, GPS time, time mode, Bluetooth.
    QTest::addColumn<Hash>("changes");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");

    const QString subwoofer = QStringLiteral("audio.subwoofer.state");
    const QString filterType = QStringLiteral("audio.filtertype");
    const QString gpsTime = QStringLiteral("navi.GPSTime");
    const QString timeMode = QStringLiteral("system.TimeMode");
    const QString bluetooth = QStringLiteral("bluetooth.btSetup.btOnOff");

    const QString gain = QStringLiteral("audio.subwoofer.gain");
    const QString cutOff = QStringLiteral("audio.filtercffreq");
    const QString amPm = QStringLiteral("system.AMPM");
    // AM/PM stands last here and is also what the time mode rule disables alone, so the two rules
    // overlap in this key.
    const QStringList dateAndTime{QStringLiteral("system.date"), QStringLiteral("system.time"),
                                  QStringLiteral("system.datetime"), amPm};

    const QString subwooferOff = QStringLiteral("subwooferstate off");
    const QString through = QStringLiteral("filter type through");
    const QString gpsSync = QStringLiteral("GPS time syc");
    const QString timeModeOn = QStringLiteral("time mode");
    const QString bluetoothOff = QStringLiteral("setup Bt On");

    // Not empty even with untouched defaults: audio.filtertype has no factory value, and an absent
    // type counts as "through", which disables the cut-off frequency.
    QTest::newRow("factory") << Hash() << QStringList() << QStringList{cutOff} << QStringList{through};

    QTest::newRow("subwoofer off") << Hash{{subwoofer, false}} << QStringList() << QStringList{gain, cutOff}
                                   << QStringList{subwooferOff, through};
    QTest::newRow("subwoofer 0 converts to off")
        << Hash{{subwoofer, 0}} << QStringList() << QStringList{gain, cutOff} << QStringList{subwooferOff, through};
    QTest::newRow("subwoofer absent counts as on")
        << Hash() << QStringList{subwoofer} << QStringList{cutOff} << QStringList{through};

    QTest::newRow("filter type 1") << Hash{{filterType, 1}} << QStringList() << QStringList() << QStringList();
    QTest::newRow("filter type text 2") << Hash{{filterType, QStringLiteral("2")}} << QStringList()
                                        << QStringList{cutOff} << QStringList{through};

    QTest::newRow("gps time") << Hash{{gpsTime, true}} << QStringList() << QStringList{cutOff} + dateAndTime
                              << QStringList{through, gpsSync};
    QTest::newRow("time mode") << Hash{{timeMode, true}} << QStringList() << QStringList{cutOff, amPm}
                               << QStringList{through, timeModeOn};
    // The list gets five entries, the cut-off and the four date and time keys, with AM/PM not
    // repeated. The time mode rule still writes its line although it adds nothing.
    QTest::newRow("gps time and time mode, AM/PM once")
        << Hash{{gpsTime, true}, {timeMode, true}} << QStringList() << QStringList{cutOff} + dateAndTime
        << QStringList{through, gpsSync, timeModeOn};
    QTest::newRow("gps time and time mode absent count as off")
        << Hash() << QStringList{gpsTime, timeMode} << QStringList{cutOff} << QStringList{through};

    QTest::newRow("bluetooth off") << Hash{{bluetooth, false}} << QStringList() << QStringList{cutOff, bluetooth}
                                   << QStringList{through, bluetoothOff};
    QTest::newRow("bluetooth absent counts as on")
        << Hash() << QStringList{bluetooth} << QStringList{cutOff} << QStringList{through};

    // Five rules give five lines but seven entries: gain, cut-off, four date and time keys, and
    // the Bluetooth switch, which is disabled by its own value.
    QTest::newRow("every rule")
        << Hash{{subwoofer, false}, {filterType, 2}, {gpsTime, true}, {timeMode, true}, {bluetooth, false}}
        << QStringList() << QStringList{gain, cutOff} + dateAndTime + QStringList{bluetooth}
        << QStringList{subwooferOff, through, gpsSync, timeModeOn, bluetoothOff};
}

void TestDataDefault::disableRules()
{
    QFETCH(Hash, changes);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);

    // Changed after init() has filled the table, and followed by the rules alone; another fill
    // would put the factory values back before the rules saw them.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        DataDefault::setDefault(it.key(), it.value());
    // Taken out of the table directly, since setting an invalid value would leave the key in
    // place.
    for (const QString &key : qAsConst(removed))
        DataDefaultPrivate::gDefSetting.remove(key);

    {
        const MessageCapture capture;
        DataDefaultPrivate::initDisableSetting();
        QCOMPARE(capture.texts(), messages + QStringList{closingLineFor(expected)});
        for (const Message &message : qAsConst(g_messages)) {
            // Qt fills in file, function and line of a message in debug builds, in release builds
            // only with QT_MESSAGELOGCONTEXT defined, so this depends on how the library is built.
            QVERIFY2(message.file.endsWith("datadefault.cpp"), message.file.constData());
            QVERIFY2(message.function.contains("DataDefaultPrivate::initDisableSetting"), message.function.constData());
            QVERIFY(message.line > 0);
        }
    }
    QCOMPARE(DataDefault::getDisableList(), expected);

    // A second run rebuilds the same list rather than appending to it.
    rebuildDisableList();
    QCOMPARE(DataDefault::getDisableList(), expected);
}

void TestDataDefault::disableRulesOnEmptyRegistry()
{
    // With no default at all the result is the factory list: the filter type counts as "through",
    // subwoofer and Bluetooth as on, GPS time and time mode as off.
    emptyTables();
    rebuildDisableList();
    QCOMPARE(DataDefault::getDisableList(), QStringList{QStringLiteral("audio.filtercffreq")});
}

// The fill's log holds the two filter lines and nothing else, so no
// credential of the defaults can reach it.
void TestDataDefault::fillWritesOnlyFilterLines()
{
    const MessageCapture capture;
    DataDefault::initDataDefault();
    const QStringList expected{QStringLiteral("filter type through"),
                               closingLineFor({QStringLiteral("audio.filtercffreq")})};
    QCOMPARE(capture.texts(), expected);
}

// The lines are debug lines of Qt's default category: the rule that the
// header and the README give an application silences them.
void TestDataDefault::loggingRuleSilencesDebugLines()
{
    {
        const MessageCapture capture;
        DataDefault::initDataDefault();
        // Shows first that the fill does write its two lines in the default category; without
        // this, the silence checked below would prove nothing.
        QCOMPARE(g_messages.size(), 2);
        for (const Message &message : qAsConst(g_messages))
            QCOMPARE(message.category, QByteArray("default"));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const MessageCapture capture;
    DataDefault::initDataDefault();
    DataDefaultPrivate::initDisableSetting();
    // Put back before the check, because a failing QCOMPARE leaves the function at once and the
    // rule would then silence the tests that follow.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(capture.texts(), QStringList());
}

void TestDataDefault::disableListIsLiveAndRebuiltOnlyOnRequest()
{
    // A reference, not a copy: the rules change the list in place, so it shows each rebuild
    // without being fetched again.
    const QStringList &list = DataDefault::getDisableList();
    QCOMPARE(&list, &DataDefaultPrivate::gDisableSettings);
    const QStringList factory{QStringLiteral("audio.filtercffreq")};

    // Setting a default does not run the rules, so the list stays out of step with the table until
    // a rebuild or a fill.
    DataDefault::setDefault(QStringLiteral("audio.subwoofer.state"), false);
    QCOMPARE(list, factory);

    rebuildDisableList();
    QCOMPARE(list, (QStringList{QStringLiteral("audio.subwoofer.gain"), QStringLiteral("audio.filtercffreq")}));

    // A fill resets the default before the rules run.
    fill();
    QCOMPARE(list, factory);
}

void TestDataDefault::storedValueReplacesFactoryDefault()
{
    // Has to live until the end of the test, since the store reads and writes its files in the
    // directories set up here.
    const TestRoots roots;
    QVERIFY(roots.isValid());
    const QString key = SetupStrIdConst::setupSysLang;
    const QString group = QStringLiteral("setup");
    // Hands the registry's default to the store as the fallback and looks it up anew on each call.
    // Before the save the fallback "en" comes back, afterwards the stored "de".
    const auto read = [&] { return DataSaveControl::readSettingData(key, DataDefault::getDefault(key), group); };

    COMPARE_DEFAULT(read(), QVariant(QStringLiteral("en")));

    DataSaveControl::saveSettingData(key, QStringLiteral("de"), group, true);
    QCOMPARE(read().toString(), QStringLiteral("de"));
    // The store never changes the registry.
    COMPARE_DEFAULT(DataDefault::getDefault(key), QVariant(QStringLiteral("en")));
}

// Creates a QCoreApplication, which installing a translator needs, but no GUI application, so the
// tests run without a display.
QTEST_GUILESS_MAIN(TestDataDefault)

#include "tst_datadefault.moc"
