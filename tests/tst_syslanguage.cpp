#include "testsupport.h"

#include <syslanguage.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Registration of the library's resource collection of catalogues.
int qInitResources_tamber();
int qCleanupResources_tamber();

namespace
{
// Texts of context "QObject" whose translations tell the catalogues apart:
// the entrance titles and some language names.
const char *const probeTexts[] = {
    "Phone",
    "Music",
    "USB",
    "Card",
    "Setup",
    "Device",
    "GPS in CarPlay",
    "Music in CarPlay",
    "Phone in CarPlay",
    "English",
    "German",
    "Dutch",
    "Japanese",
};

QString currentText(const char *source)
{
    return QCoreApplication::translate("QObject", source);
}

// What the catalogue @p name of the library's resources makes of each probe,
// read with a translator of the test's own.
QStringList catalogueTexts(const QString &name)
{
    QTranslator reference;
    // A catalogue that does not load leaves every probe untranslated, which
    // the comparison with the library's shows.
    (void)reference.load(QLatin1String(":/lang/") + name);
    QStringList texts;
    for (const char *source : probeTexts) {
        const QString translated = reference.translate("QObject", source);
        texts.append(translated.isEmpty() ? QString::fromLatin1(source) : translated);
    }
    return texts;
}

QStringList currentTexts()
{
    QStringList texts;
    for (const char *source : probeTexts)
        texts.append(currentText(source));
    return texts;
}

QStringList sourceTexts()
{
    QStringList texts;
    for (const char *source : probeTexts)
        texts.append(QString::fromLatin1(source));
    return texts;
}

// Whether the library's translator is in the application's list. Asks by
// taking it out, and puts it back in front.
bool libraryTranslatorInstalled()
{
    if (!QCoreApplication::removeTranslator(gTranslator))
        return false;
    QCoreApplication::installTranslator(gTranslator);
    return true;
}

// Counts the application's language-change events: Qt sends one for every
// translator installed into or removed from the application.
class LanguageChangeCounter : public QObject
{
public:
    explicit LanguageChangeCounter(QCoreApplication *app) { app->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        return false;
    }
};

// Takes the library's catalogues out of the resource system for a while.
class CataloguesUnregistered
{
public:
    CataloguesUnregistered() { qCleanupResources_tamber(); }
    ~CataloguesUnregistered() { qInitResources_tamber(); }
    CataloguesUnregistered(const CataloguesUnregistered &) = delete;
    CataloguesUnregistered &operator=(const CataloguesUnregistered &) = delete;
};

int g_argc = 1;
char g_arg0[] = "tst_syslanguage";
char *g_argv[] = {g_arg0, nullptr};
}

// Each test gets an application object of its own, so that the test can
// also destroy it.
class TestSysLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Must stay first: it sees the state of a freshly loaded library.
    void firstCallFindsNoTranslator();
    void selectsCatalogue_data();
    void selectsCatalogue();
    void switchReplacesTranslator_data();
    void switchReplacesTranslator();
    void keepsApplicationTranslators();
    void failedLoadLeavesTranslatorUninstalled();
    void survivesDestroyedApplication();
    void switchesQuietlyWithoutApplication();
    void languageCodec_data();
    void languageCodec();
    void resourceRegistrationReturnsOne();

private:
    std::unique_ptr<QCoreApplication> m_app;
};

void TestSysLanguage::init()
{
    m_app = std::make_unique<QCoreApplication>(g_argc, g_argv);
}

void TestSysLanguage::cleanup()
{
    m_app.reset();
}

void TestSysLanguage::firstCallFindsNoTranslator()
{
    QVERIFY(!gTranslator);
    LanguageChangeCounter changes(m_app.get());

    SysLanguage::exeLanguage(QStringLiteral("de"));

    QVERIFY(gTranslator);
    QCOMPARE(gTranslator->parent(), m_app.get());
    QCOMPARE(changes.count, 1); // installed, nothing removed
    QCOMPARE(currentTexts(), catalogueTexts(QStringLiteral("lang_de")));
    QVERIFY(currentText("Phone") != QLatin1String("Phone"));
}

void TestSysLanguage::selectsCatalogue_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("catalogue");

    const char *const catalogued[] = {
        "en", "zh", "es", "pt", "pl", "in", "de", "ja", "fr", "it",  "nl", "cz",
        "fi", "dk", "no", "sl", "sw", "ar", "th", "ps", "ft", "hbw", "tk", "vi",
    };
    for (const char *code : catalogued)
        QTest::newRow(code) << QString::fromLatin1(code) << QLatin1String("lang_") + QLatin1String(code);

    // Languages without a catalogue, and codes that are not exactly a
    // language code, fall back on English.
    const char *const fallbacks[] = {"ko", "be", "cs", "", "EN", "De", "xx", " de", "lang_de"};
    for (const char *code : fallbacks)
        QTest::addRow("fallback '%s'", code) << QString::fromLatin1(code) << QStringLiteral("lang_en");
}

void TestSysLanguage::selectsCatalogue()
{
    QFETCH(QString, language);
    QFETCH(QString, catalogue);

    SysLanguage::exeLanguage(language);

    QVERIFY(gTranslator);
    QCOMPARE(gTranslator->parent(), m_app.get());
    QCOMPARE(currentTexts(), catalogueTexts(catalogue));
    if (catalogue == QLatin1String("lang_ar")) {
        // A catalogue without messages: everything shows in English. Whether
        // it counts as loaded, and so gets installed, is Qt's decision.
        QVERIFY(gTranslator->isEmpty());
        QCOMPARE(currentTexts(), sourceTexts());
    } else {
        QVERIFY(currentTexts() != sourceTexts());
        QVERIFY(libraryTranslatorInstalled());
    }
    if (catalogue == QLatin1String("lang_en")) {
        QCOMPARE(currentText("German"), QStringLiteral("Deutsch"));
        QCOMPARE(currentText("Phone"), QStringLiteral("Phone"));
    }
}

void TestSysLanguage::switchReplacesTranslator_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("catalogue");

    QTest::newRow("same language") << "de"
                                   << "de"
                                   << "lang_de";
    QTest::newRow("to English") << "de"
                                << "en"
                                << "lang_en";
    QTest::newRow("to fallback") << "nl"
                                 << "ko"
                                 << "lang_en";
    QTest::newRow("to empty catalogue") << "de"
                                        << "ar"
                                        << "lang_ar";
}

void TestSysLanguage::switchReplacesTranslator()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, catalogue);

    SysLanguage::exeLanguage(first);
    const QPointer<QTranslator> previous = gTranslator;
    QVERIFY(previous);

    SysLanguage::exeLanguage(second);

    QVERIFY(previous.isNull());
    QVERIFY(gTranslator);
    QCOMPARE(gTranslator->parent(), m_app.get());
    // Only the new catalogue speaks; a left-over translator would show
    // through where the new one has no translation.
    QCOMPARE(currentTexts(), catalogueTexts(catalogue));
}

void TestSysLanguage::keepsApplicationTranslators()
{
    QTranslator own;
    QVERIFY(own.load(QStringLiteral(":/lang/lang_en")));
    QCoreApplication::installTranslator(&own);

    SysLanguage::exeLanguage(QStringLiteral("de"));
    SysLanguage::exeLanguage(QStringLiteral("ar"));

    QVERIFY(gTranslator != &own);
    QCOMPARE(currentText("German"), QStringLiteral("Deutsch"));
    QCOMPARE(currentText("Phone"), QStringLiteral("Phone"));
}

void TestSysLanguage::failedLoadLeavesTranslatorUninstalled()
{
    SysLanguage::exeLanguage(QStringLiteral("de"));
    const QPointer<QTranslator> previous = gTranslator;
    LanguageChangeCounter changes(m_app.get());
    {
        const CataloguesUnregistered unregistered;
        SysLanguage::exeLanguage(QStringLiteral("de"));
    }

    QVERIFY(previous.isNull());
    QVERIFY(gTranslator);
    QVERIFY(gTranslator->isEmpty());
    QCOMPARE(gTranslator->parent(), m_app.get());
    QCOMPARE(changes.count, 1); // the old one removed
    QCOMPARE(currentTexts(), sourceTexts());
    QVERIFY(!libraryTranslatorInstalled());

    // The catalogues are back: the next switch works again.
    SysLanguage::exeLanguage(QStringLiteral("de"));
    QCOMPARE(currentTexts(), catalogueTexts(QStringLiteral("lang_de")));
}

void TestSysLanguage::survivesDestroyedApplication()
{
    SysLanguage::exeLanguage(QStringLiteral("de"));
    const QPointer<QTranslator> old = gTranslator;

    m_app.reset();
    QVERIFY(old.isNull());
    QVERIFY(!gTranslator);

    m_app = std::make_unique<QCoreApplication>(g_argc, g_argv);
    SysLanguage::exeLanguage(QStringLiteral("de"));

    QVERIFY(gTranslator);
    QCOMPARE(gTranslator->parent(), m_app.get());
    QCOMPARE(currentTexts(), catalogueTexts(QStringLiteral("lang_de")));
}

void TestSysLanguage::switchesQuietlyWithoutApplication()
{
    m_app.reset();
    const WarningCatcher catcher;

    SysLanguage::exeLanguage(QStringLiteral("de"));
    const QPointer<QTranslator> first = gTranslator;
    QVERIFY(first);
    QVERIFY(!first->parent());
    QVERIFY(!first->isEmpty());

    SysLanguage::exeLanguage(QStringLiteral("nl"));
    QVERIFY(first.isNull());
    QVERIFY(gTranslator);

    QVERIFY2(WarningCatcher::warnings().isEmpty(), qPrintable(WarningCatcher::warnings().join(QLatin1Char('\n'))));
}

void TestSysLanguage::languageCodec_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("codec");

    QTest::newRow("en") << "en" << QByteArray("ISO-8859-1");
    QTest::newRow("zh") << "zh" << QByteArray("GBK");
    QTest::newRow("cs") << "cs" << QByteArray("Big5");
    QTest::newRow("ft") << "ft" << QByteArray("Big5");
    QTest::newRow("ja") << "ja" << QByteArray("Shift-JIS");
    QTest::newRow("nl") << "nl" << QByteArray("cp1252");
    QTest::newRow("fr") << "fr" << QByteArray("cp1252");
    QTest::newRow("it") << "it" << QByteArray("cp1252");
    QTest::newRow("ko") << "ko" << QByteArray("EUC-KR");
    QTest::newRow("pt") << "pt" << QByteArray("cp860");
    QTest::newRow("be") << "be" << QByteArray("KOI8-R");
    QTest::newRow("es") << "es" << QByteArray("CP850");
    QTest::newRow("th") << "th" << QByteArray("TIS-620");
    QTest::newRow("de") << "de" << QByteArray("CP273");
    QTest::newRow("cz") << "cz" << QByteArray("CP273");
    QTest::newRow("fi") << "fi" << QByteArray("CP273");
    QTest::newRow("dk") << "dk" << QByteArray("CP273");
    QTest::newRow("no") << "no" << QByteArray("CP273");
    QTest::newRow("sl") << "sl" << QByteArray("CP273");
    QTest::newRow("sw") << "sw" << QByteArray("CP273");
    QTest::newRow("ar") << "ar" << QByteArray("ISO-8859-6");
    QTest::newRow("ps") << "ps" << QByteArray("ISO-8859-6");
    QTest::newRow("vi") << "vi" << QByteArray("CP1258");

    const char *const fallbacks[] = {"pl", "in", "hbw", "tk", "", "EN", "De", "xx"};
    for (const char *code : fallbacks)
        QTest::addRow("fallback '%s'", code) << QString::fromLatin1(code) << QByteArray("ISO-8859-1");
}

void TestSysLanguage::languageCodec()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, codec);

    QCOMPARE(SysLanguage::getLanguageCodec(language), codec);
}

// Both functions are part of the interface, and both answer 1.
void TestSysLanguage::resourceRegistrationReturnsOne()
{
    const QString catalogue = QStringLiteral(":/lang/lang_de.qm");
    QCOMPARE(qCleanupResources_tamber(), 1);
    QVERIFY(!QFile::exists(catalogue));
    QCOMPARE(qInitResources_tamber(), 1);
    QVERIFY(QFile::exists(catalogue));
}

QTEST_APPLESS_MAIN(TestSysLanguage)

#include "tst_syslanguage.moc"
