#include <QChar>
#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QVector>
#include <QtTest>

namespace
{
// Every text the library itself passes to tr() in the context "QObject":
// the entrance titles, the default equalizer preset and the language names.
const char *const libraryTexts[] = {
    "Phone", "Music", "USB", "Card", "Setup", "Device",
    "GPS in CarPlay", "Music in CarPlay", "Phone in CarPlay",
    "Rock",
    "Chinese", "Chinese_cn", "Chinese_cs", "Dutch", "English", "French", "German",
    "Italian", "Japanese", "Korean", "Portuguese", "Russian", "Spanish",
};
constexpr int libraryTextCount = int(sizeof(libraryTexts) / sizeof(libraryTexts[0]));

// Texts a translation may legitimately leave as they are: product words, and
// the preposition "in" is shared by several languages.
bool mayKeepSource(const QString &source)
{
    return source == QLatin1String("USB") || source == QLatin1String("Rock")
        || source == QLatin1String("GPS in CarPlay");
}

const char *const catalogueCodes[] = {
    "ar", "cz", "de", "dk", "en", "es", "fi", "fr", "ft", "hbw", "in", "it",
    "ja", "nl", "no", "pl", "ps", "pt", "sl", "sw", "th", "tk", "vi", "zh",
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
    void resourceDirectory();
    void missingLanguages_data();
    void missingLanguages();
    void catalogue_data();
    void catalogue();
    void englishCatalogue_data();
    void englishCatalogue();
};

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
    QTest::addColumn<int>("translatedCount");
    // Scripts the language writes its own words in; empty means unchecked.
    QTest::addColumn<Scripts>("scripts");
    // Characters that betray the wrong script variant.
    QTest::addColumn<QString>("forbidden");

    const Scripts latin{QChar::Script_Latin};
    const Scripts han{QChar::Script_Han};
    const Scripts japanese{QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana};
    // Traditional forms that have a different simplified form, and the other way round.
    const QString traditionalOnly = QStringLiteral("體語樂電話設裝備簡韓義蘭導搖");
    const QString simplifiedOnly = QStringLiteral("体语乐电话设装备简韩义兰导摇");
    // Arabic yeh and kaf; Persian writes its own yeh and keheh.
    const QString arabicOnly = QStringLiteral("\u064A\u0643");

    QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("ar") << 0 << Scripts() << QString();
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("en") << 13 << Scripts() << QString();
    QTest::newRow("cz") << QStringLiteral("cz") << QStringLiteral("cs_CZ") << libraryTextCount << latin << QString();
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("de_DE") << libraryTextCount << latin << QString();
    QTest::newRow("dk") << QStringLiteral("dk") << QStringLiteral("da_DK") << libraryTextCount << latin << QString();
    QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("es_ES") << libraryTextCount << latin << QString();
    QTest::newRow("fi") << QStringLiteral("fi") << QStringLiteral("fi_FI") << libraryTextCount << latin << QString();
    QTest::newRow("fr") << QStringLiteral("fr") << QStringLiteral("fr_FR") << libraryTextCount << latin << QString();
    QTest::newRow("ft") << QStringLiteral("ft") << QStringLiteral("zh_TW") << libraryTextCount << han << simplifiedOnly;
    QTest::newRow("hbw") << QStringLiteral("hbw") << QStringLiteral("he_IL") << libraryTextCount
                         << Scripts{QChar::Script_Hebrew} << QString();
    QTest::newRow("in") << QStringLiteral("in") << QStringLiteral("id_ID") << libraryTextCount << latin << QString();
    QTest::newRow("it") << QStringLiteral("it") << QStringLiteral("it_IT") << libraryTextCount << latin << QString();
    QTest::newRow("ja") << QStringLiteral("ja") << QStringLiteral("ja_JP") << libraryTextCount << japanese << QString();
    QTest::newRow("nl") << QStringLiteral("nl") << QStringLiteral("nl_NL") << libraryTextCount << latin << QString();
    QTest::newRow("no") << QStringLiteral("no") << QStringLiteral("nb_NO") << libraryTextCount << latin << QString();
    QTest::newRow("pl") << QStringLiteral("pl") << QStringLiteral("pl_PL") << libraryTextCount << latin << QString();
    QTest::newRow("ps") << QStringLiteral("ps") << QStringLiteral("fa_IR") << libraryTextCount
                        << Scripts{QChar::Script_Arabic} << arabicOnly;
    QTest::newRow("pt") << QStringLiteral("pt") << QStringLiteral("pt_PT") << libraryTextCount << latin << QString();
    QTest::newRow("sl") << QStringLiteral("sl") << QStringLiteral("sl_SI") << libraryTextCount << latin << QString();
    QTest::newRow("sw") << QStringLiteral("sw") << QStringLiteral("sv_SE") << libraryTextCount << latin << QString();
    QTest::newRow("th") << QStringLiteral("th") << QStringLiteral("th_TH") << libraryTextCount
                        << Scripts{QChar::Script_Thai} << QString();
    QTest::newRow("tk") << QStringLiteral("tk") << QStringLiteral("tr_TR") << libraryTextCount << latin << QString();
    QTest::newRow("vi") << QStringLiteral("vi") << QStringLiteral("vi_VN") << libraryTextCount << latin << QString();
    QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("zh_CN") << libraryTextCount << han << traditionalOnly;
}

void TestCatalogues::catalogue()
{
    QFETCH(QString, code);
    QFETCH(QString, language);
    QFETCH(int, translatedCount);
    QFETCH(Scripts, scripts);
    QFETCH(QString, forbidden);

    QTranslator translator;
    // Qt's translator accepts a catalogue without messages as loaded.
    QVERIFY(translator.load(cataloguePath(code)));
    QCOMPARE(translator.language(), language);
    QCOMPARE(translator.isEmpty(), translatedCount == 0);

    int count = 0;
    for (const char *text : libraryTexts) {
        const QString source = QLatin1String(text);
        const QString translation = translated(translator, text);
        if (translation.isEmpty())
            continue;
        ++count;

        if (scripts.isEmpty())
            continue;
        const QByteArray what = source.toUtf8() + " -> " + translation.toUtf8();
        QVERIFY2(translation.trimmed() == translation, what.constData());
        QVERIFY2(translation.normalized(QString::NormalizationForm_C) == translation, what.constData());
        if (!mayKeepSource(source))
            QVERIFY2(translation != source, what.constData());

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
    QCOMPARE(count, translatedCount);
}

void TestCatalogues::englishCatalogue_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");

    // The English catalogue names every language in that language.
    QTest::newRow("Chinese") << QStringLiteral("Chinese") << QStringLiteral("中文");
    QTest::newRow("Chinese_cn") << QStringLiteral("Chinese_cn") << QStringLiteral("简体中文");
    QTest::newRow("Chinese_cs") << QStringLiteral("Chinese_cs") << QStringLiteral("繁體中文");
    QTest::newRow("Dutch") << QStringLiteral("Dutch") << QStringLiteral("Nederlands");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("English");
    QTest::newRow("French") << QStringLiteral("French") << QStringLiteral("Français");
    QTest::newRow("German") << QStringLiteral("German") << QStringLiteral("Deutsch");
    QTest::newRow("Italian") << QStringLiteral("Italian") << QStringLiteral("Italiano");
    QTest::newRow("Japanese") << QStringLiteral("Japanese") << QStringLiteral("日本語");
    QTest::newRow("Korean") << QStringLiteral("Korean") << QStringLiteral("한국어");
    QTest::newRow("Portuguese") << QStringLiteral("Portuguese") << QStringLiteral("Português");
    QTest::newRow("Russian") << QStringLiteral("Russian") << QStringLiteral("Русский");
    QTest::newRow("Spanish") << QStringLiteral("Spanish") << QStringLiteral("Español");
    // Everything else shows its source text.
    for (const char *text : {"Phone", "Music", "USB", "Card", "Setup", "Device", "GPS in CarPlay",
                             "Music in CarPlay", "Phone in CarPlay", "Rock"})
        QTest::newRow(text) << QString::fromLatin1(text) << QString();
}

void TestCatalogues::englishCatalogue()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);

    QTranslator translator;
    QVERIFY(translator.load(cataloguePath(QStringLiteral("en"))));
    QCOMPARE(translator.translate("QObject", source.toUtf8().constData()), translation);
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
