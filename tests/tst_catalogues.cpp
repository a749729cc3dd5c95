#include <datadefault.h>
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QChar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTranslator>
#include <QVector>
#include <QtTest>

namespace
{
// The entrance titles, the texts of the context "QObject" that the library
// passes to tr() and that the catalogues translate.
const char *const entranceTitles[] = {
    "Phone", "Music", "USB", "Card", "Setup", "Device", "GPS in CarPlay", "Music in CarPlay", "Phone in CarPlay",
};

// The language names that the applications look up, and the name every
// catalogue gives each language: its own.
struct LanguageName {
    const char *source;
    const char *ownName;
};
const LanguageName languageNames[] = {
    {"Chinese", "中文"},    {"Chinese_cn", "简体中文"}, {"Chinese_cs", "繁體中文"},  {"Dutch", "Nederlands"},
    {"English", "English"}, {"French", "Français"},     {"German", "Deutsch"},       {"Italian", "Italiano"},
    {"Japanese", "日本語"}, {"Korean", "한국어"},       {"Portuguese", "Português"}, {"Russian", "Русский"},
    {"Spanish", "Español"},
};

// The entry from which Qt takes the layout direction, asked as Qt asks it.
const char layoutContext[] = "QGuiApplication";
const char layoutSource[] = "QT_LAYOUT_DIRECTION";
const char layoutComment[] = "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in "
                             "right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.";

// Texts a translation may legitimately leave as they are: product words, and
// the preposition "in" is shared by several languages.
bool mayKeepSource(const QString &source)
{
    return source == QLatin1String("USB") || source == QLatin1String("GPS in CarPlay");
}

const char *const catalogueCodes[] = {
    "ar", "cz", "de", "dk", "en", "es", "fi", "fr", "ft", "hbw", "in", "it",
    "ja", "nl", "no", "pl", "ps", "pt", "sl", "sw", "th", "tk",  "vi", "zh",
};

QString cataloguePath(const QString &code)
{
    return QStringLiteral(":/lang/lang_") + code;
}

QString translated(const QTranslator &translator, const char *source)
{
    return translator.translate("QObject", source);
}

using Scripts = QVector<int>;
} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resourceDirectory();
    void missingLanguages_data();
    void missingLanguages();
    void catalogue_data();
    void catalogue();
    void languagesHaveOwnNames_data();
    void languagesHaveOwnNames();
    void equalizerPresetKeepsItsName_data();
    void equalizerPresetKeepsItsName();
    void catalogueWithoutLanguageName_data();
    void catalogueWithoutLanguageName();
};

void TestCatalogues::initTestCase()
{
    // The default fill logs the disable list; nothing to see here.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

void TestCatalogues::resourceDirectory()
{
    QStringList expected;
    for (const char *code : catalogueCodes)
        expected.append(QStringLiteral("lang_%1.qm").arg(QLatin1String(code)));

    QStringList entries = QDir(QStringLiteral(":/lang")).entryList();
    entries.sort();
    QCOMPARE(entries, expected);
}

void TestCatalogues::missingLanguages_data()
{
    QTest::addColumn<QString>("code");

    // Korean, Russian and traditional Chinese by the "cs" code have no
    // catalogue of their own; the language switch falls back to English.
    QTest::newRow("ko") << QStringLiteral("ko");
    QTest::newRow("be") << QStringLiteral("be");
    QTest::newRow("cs") << QStringLiteral("cs");
}

void TestCatalogues::missingLanguages()
{
    QFETCH(QString, code);

    QVERIFY(!QFile::exists(cataloguePath(code) + QStringLiteral(".qm")));
    QTranslator translator;
    QVERIFY(!translator.load(cataloguePath(code)));
}

void TestCatalogues::catalogue_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("titlesTranslated");
    // Scripts the language writes its own words in; empty means unchecked.
    QTest::addColumn<Scripts>("scripts");
    // Characters that betray the wrong script variant.
    QTest::addColumn<QString>("forbidden");
    // What the catalogue answers for Qt's layout direction; empty: nothing.
    QTest::addColumn<QString>("direction");

    const Scripts latin{QChar::Script_Latin};
    const Scripts han{QChar::Script_Han};
    const Scripts japanese{QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana};
    // Traditional forms that have a different simplified form, and the other way round.
    const QString traditionalOnly = QStringLiteral("體語樂電話設裝備簡韓義蘭導搖");
    const QString simplifiedOnly = QStringLiteral("体语乐电话设装备简韩义兰导摇");
    // Arabic yeh and kaf; Persian writes its own yeh and keheh.
    const QString arabicOnly = QStringLiteral("\u064A\u0643");
    const QString ltr = QStringLiteral("LTR");
    const QString rtl = QStringLiteral("RTL");

    // Arabic shows the source texts; so does English, which only names the
    // languages.
    QTest::newRow("ar") << "ar" << QString() << false << Scripts() << QString() << QString();
    QTest::newRow("en") << "en" << QString() << false << Scripts() << QString() << QString();
    QTest::newRow("cz") << "cz"
                        << "cs_CZ" << true << latin << QString() << ltr;
    QTest::newRow("de") << "de"
                        << "de_DE" << true << latin << QString() << ltr;
    QTest::newRow("dk") << "dk"
                        << "da_DK" << true << latin << QString() << ltr;
    QTest::newRow("es") << "es"
                        << "es_ES" << true << latin << QString() << ltr;
    QTest::newRow("fi") << "fi"
                        << "fi_FI" << true << latin << QString() << ltr;
    QTest::newRow("fr") << "fr"
                        << "fr_FR" << true << latin << QString() << ltr;
    QTest::newRow("ft") << "ft"
                        << "zh_TW" << true << han << simplifiedOnly << ltr;
    QTest::newRow("hbw") << "hbw"
                         << "he_IL" << true << Scripts{QChar::Script_Hebrew} << QString() << rtl;
    QTest::newRow("in") << "in"
                        << "id_ID" << true << latin << QString() << ltr;
    QTest::newRow("it") << "it"
                        << "it_IT" << true << latin << QString() << ltr;
    QTest::newRow("ja") << "ja"
                        << "ja_JP" << true << japanese << QString() << ltr;
    QTest::newRow("nl") << "nl"
                        << "nl_NL" << true << latin << QString() << ltr;
    QTest::newRow("no") << "no"
                        << "nb_NO" << true << latin << QString() << ltr;
    QTest::newRow("pl") << "pl"
                        << "pl_PL" << true << latin << QString() << ltr;
    QTest::newRow("ps") << "ps"
                        << "fa_IR" << true << Scripts{QChar::Script_Arabic} << arabicOnly << rtl;
    QTest::newRow("pt") << "pt"
                        << "pt_PT" << true << latin << QString() << ltr;
    QTest::newRow("sl") << "sl"
                        << "sl_SI" << true << latin << QString() << ltr;
    QTest::newRow("sw") << "sw"
                        << "sv_SE" << true << latin << QString() << ltr;
    QTest::newRow("th") << "th"
                        << "th_TH" << true << Scripts{QChar::Script_Thai} << QString() << ltr;
    QTest::newRow("tk") << "tk"
                        << "tr_TR" << true << latin << QString() << ltr;
    QTest::newRow("vi") << "vi"
                        << "vi_VN" << true << latin << QString() << ltr;
    QTest::newRow("zh") << "zh"
                        << "zh_CN" << true << han << traditionalOnly << ltr;
}

void TestCatalogues::catalogue()
{
    QFETCH(QString, code);
    QFETCH(QString, language);
    QFETCH(bool, titlesTranslated);
    QFETCH(Scripts, scripts);
    QFETCH(QString, forbidden);
    QFETCH(QString, direction);

    QTranslator translator;
    // Qt's translator accepts a catalogue without messages as loaded.
    QVERIFY(translator.load(cataloguePath(code)));
    QCOMPARE(translator.language(), language);
    QCOMPARE(translator.translate(layoutContext, layoutSource, layoutComment), direction);

    for (const char *title : entranceTitles) {
        const QString source = QLatin1String(title);
        const QString translation = translated(translator, title);
        const QByteArray what = source.toUtf8() + " -> " + translation.toUtf8();
        QVERIFY2(translation.isEmpty() != titlesTranslated, what.constData());
        if (translation.isEmpty())
            continue;

        QVERIFY2(translation.trimmed() == translation, what.constData());
        QVERIFY2(translation.normalized(QString::NormalizationForm_C) == translation, what.constData());
        if (!mayKeepSource(source))
            QVERIFY2(translation != source, what.constData());
        // A title that starts with a Latin product word would be laid out
        // left to right; "USB" is nothing but the product word.
        if (direction == QLatin1String("RTL") && source != QLatin1String("USB"))
            QVERIFY2(translation.isRightToLeft(), what.constData());

        // Letters are in the language's own script, apart from Latin-script
        // product words (CarPlay, GPS, SD), and the words the language
        // translates use that script.
        int ownScriptLetters = 0;
        for (const QChar ch : translation) {
            if (!ch.isLetter() || ch.script() == QChar::Script_Common || ch.script() == QChar::Script_Inherited)
                continue;
            if (scripts.contains(ch.script()))
                ++ownScriptLetters;
            else
                QVERIFY2(ch.script() == QChar::Script_Latin, what.constData());
            QVERIFY2(!forbidden.contains(ch), what.constData());
        }
        if (!mayKeepSource(source))
            QVERIFY2(ownScriptLetters > 0, what.constData());
    }
}

void TestCatalogues::languagesHaveOwnNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("named");

    // Only the empty Arabic catalogue leaves the names to the applications.
    for (const char *code : catalogueCodes)
        QTest::newRow(code) << QString::fromLatin1(code) << (qstrcmp(code, "ar") != 0);
}

// Every language is named in its own language, whatever the language of the
// interface, so that a user lost in a foreign interface finds their own.
void TestCatalogues::languagesHaveOwnNames()
{
    QFETCH(QString, code);
    QFETCH(bool, named);

    QTranslator translator;
    QVERIFY(translator.load(cataloguePath(code)));
    for (const LanguageName &name : languageNames) {
        const QString expected = named ? QString::fromUtf8(name.ownName) : QString();
        QCOMPARE(translated(translator, name.source), expected);
    }
}

void TestCatalogues::equalizerPresetKeepsItsName_data()
{
    QTest::addColumn<QString>("code");

    for (const char *code : catalogueCodes)
        QTest::newRow(code) << QString::fromLatin1(code);
}

// The default equalizer preset goes through tr() too, but its name is a
// stored setting: no catalogue may turn it into a name that, after the next
// switch, matches no preset.
void TestCatalogues::equalizerPresetKeepsItsName()
{
    QFETCH(QString, code);

    SysLanguage::exeLanguage(code);
    DataDefault::initDataDefault();

    const QVariant preset = DataDefault::getDefault(SetupStrIdConst::setupAEQ);
    QCOMPARE(preset.userType(), int(QMetaType::QString));
    QCOMPARE(preset.toString(), QStringLiteral("Rock"));
}

void TestCatalogues::catalogueWithoutLanguageName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("size");

    QTest::newRow("en") << "en" << qint64(755);
    QTest::newRow("ar") << "ar" << qint64(36);
}

// These two catalogues carry the plural rules of their language and nothing
// that names it.
void TestCatalogues::catalogueWithoutLanguageName()
{
    QFETCH(QString, code);
    QFETCH(qint64, size);

    const QString file = cataloguePath(code) + QStringLiteral(".qm");
    QCOMPARE(QFileInfo(file).size(), size);
    QTranslator translator;
    QVERIFY(translator.load(cataloguePath(code)));
    QVERIFY(translator.language().isEmpty());
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
