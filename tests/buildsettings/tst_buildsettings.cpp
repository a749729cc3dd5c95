// The build settings reach C++ byte for byte, whatever they hold.

#include "escapedsettings.h"

#include "dedederud_config_p.h"

#include <datadefault.h>

#include <QLoggingCategory>
#include <QtTest>

// Qt Test runs each test once per row of the table that the "_data" function of the same name
// fills. escapedValue() compares literals from the build with bytes spelled out here;
// defaultsHoldConfiguredValues() looks configured values up in the defaults, which initTestCase()
// has to fill first.
class TestBuildSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void escapedValue_data();
    void escapedValue();
    void defaultsHoldConfiguredValues_data();
    void defaultsHoldConfiguredValues();
};

void TestBuildSettings::initTestCase()
{
    // The fill logs the disable list; nothing to see here.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    DataDefault::initDataDefault();
}

// A literal's bytes up to its terminating null, whatever it holds before.
#define LITERAL_BYTES(literal) QByteArray(literal, int(sizeof(literal)) - 1)

void TestBuildSettings::escapedValue_data()
{
    QTest::addColumn<QByteArray>("escaped");
    QTest::addColumn<QByteArray>("expected");

    // The values of tests/buildsettings/buildsettings.cmake, spelled in C++.
    QTest::newRow("backslashes, a hex escape in the value")
        << LITERAL_BYTES(SETTING_DOS_PATH) << QByteArray("C:\\temp\\x41");
    QTest::newRow("quotes, a trailing backslash") << LITERAL_BYTES(SETTING_QUOTES) << QByteArray("say \"hi\" \\");
    // In C++ an octal escape takes up to three digits and a hex escape takes every one that
    // follows, so digits after an escaped byte could be swallowed. Seven bytes are expected: a
    // backslash, 1234, a backslash and 0.
    QTest::newRow("digits after an escaped byte")
        << LITERAL_BYTES(SETTING_ESCAPE_THEN_DIGITS) << QByteArray("\\1234\\0");
    QTest::newRow("control characters") << LITERAL_BYTES(SETTING_CONTROL) << QByteArray("tab\tline\nreturn\r");
    QTest::newRow("CMake list separators") << LITERAL_BYTES(SETTING_LIST_SEPARATOR) << QByteArray("a;b;");
    // All three forms have to arrive unexpanded, as CMake would replace them in some contexts.
    QTest::newRow("CMake references") << LITERAL_BYTES(SETTING_CMAKE_REFERENCES) << QByteArray("${HOME} @ONLY@ $<0:x>");
    QTest::newRow("comment marks, trigraphs")
        << LITERAL_BYTES(SETTING_COMMENTS_AND_TRIGRAPHS) << QByteArray("/* // */ ?\?= ?\?/");
    QTest::newRow("UTF-8") << LITERAL_BYTES(SETTING_UTF8) << QString::fromUtf8("Grüße, 中文").toUtf8();
    // The literal's size is 1 for the terminating null, which leaves length 0; Qt compares an
    // empty and a null QByteArray as equal.
    QTest::newRow("empty") << LITERAL_BYTES(SETTING_EMPTY) << QByteArray();
}

void TestBuildSettings::escapedValue()
{
    QFETCH(QByteArray, escaped);
    QFETCH(QByteArray, expected);

    QCOMPARE(escaped, expected);
}

void TestBuildSettings::defaultsHoldConfiguredValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("configured");

    QTest::newRow("factory-reset code") << "others.FactoryResetPassword"
                                        << QString::fromUtf8(DEDEDERUD_FACTORY_RESET_CODE);
    QTest::newRow("Wi-Fi password") << "SetupWifi.WifiPassword" << QString::fromUtf8(DEDEDERUD_WIFI_PASSWORD);
    QTest::newRow("parental code") << "SiriusXMSetting.ParentalPassword"
                                   << QString::fromUtf8(DEDEDERUD_SIRIUSXM_PARENTAL_PASSWORD);
}

// The credentials of this build are what it was configured with.
void TestBuildSettings::defaultsHoldConfiguredValues()
{
    QFETCH(QString, key);
    QFETCH(QString, configured);

    const QVariant value = DataDefault::getDefault(key);
    // Checked apart from the text, since toString() would turn a number 1234 into an equal string.
    QCOMPARE(value.userType(), int(QMetaType::QString));
    QCOMPARE(value.toString(), configured);
}

QTEST_GUILESS_MAIN(TestBuildSettings)
#include "tst_buildsettings.moc"
