#include "syslanguage.h"

#include "catalogues_p.h"

#include <setupstridconst.h>

#include <QCoreApplication>
#include <QTranslator>

QTranslator *gTranslator = nullptr;

namespace
{
// The languages with a catalogue of their own, in the order they are tried.
// clang-format off
const QString *const cataloguedLanguages[] = {
    &SetupStrIdConst::setupLangEnglish,
    &SetupStrIdConst::setupLangChinese,
    &SetupStrIdConst::setupLangSpanish,
    &SetupStrIdConst::setupLangPortuguese,
    &SetupStrIdConst::setupLangPoland,
    &SetupStrIdConst::setupLangIndonesian,
    &SetupStrIdConst::setupLangGerman,
    &SetupStrIdConst::setupLangJapanese,
    &SetupStrIdConst::setupLangFrench,
    &SetupStrIdConst::setupLangItalian,
    &SetupStrIdConst::setupLangNederlands,
    &SetupStrIdConst::setupLangCzech,
    &SetupStrIdConst::setupLangFinnish,
    &SetupStrIdConst::setupLangDanish,
    &SetupStrIdConst::setupLangNorwegian,
    &SetupStrIdConst::setupLangSlovenian,
    &SetupStrIdConst::setupLangSwedish,
    &SetupStrIdConst::setupLangArab,
    &SetupStrIdConst::setupLangThai,
    &SetupStrIdConst::setupLangPersian,
    &SetupStrIdConst::setupLangFanTi,
    &SetupStrIdConst::setupLangHebrew,
    &SetupStrIdConst::setupLangTurkish,
    &SetupStrIdConst::setupLangVietnamese,
};
// clang-format on

struct LanguageCodec {
    const QString *language;
    const char *codec;
};

// Tried in this order; the first equal code wins.
// clang-format off
const LanguageCodec languageCodecs[] = {
    {&SetupStrIdConst::setupLangEnglish, "ISO-8859-1"},
    {&SetupStrIdConst::setupLangChinese, "GBK"},
    {&SetupStrIdConst::setupLangChinese_cs, "Big5"},
    {&SetupStrIdConst::setupLangFanTi, "Big5"},
    {&SetupStrIdConst::setupLangJapanese, "Shift-JIS"},
    {&SetupStrIdConst::setupLangDutch, "cp1252"},
    {&SetupStrIdConst::setupLangFrench, "cp1252"},
    {&SetupStrIdConst::setupLangItalian, "cp1252"},
    {&SetupStrIdConst::setupLangKorean, "EUC-KR"},
    {&SetupStrIdConst::setupLangPortuguese, "cp860"},
    {&SetupStrIdConst::setupLangRussian, "KOI8-R"},
    {&SetupStrIdConst::setupLangSpanish, "CP850"},
    {&SetupStrIdConst::setupLangThai, "TIS-620"},
    {&SetupStrIdConst::setupLangGerman, "CP273"},
    {&SetupStrIdConst::setupLangCzech, "CP273"},
    {&SetupStrIdConst::setupLangFinnish, "CP273"},
    {&SetupStrIdConst::setupLangDanish, "CP273"},
    {&SetupStrIdConst::setupLangNorwegian, "CP273"},
    {&SetupStrIdConst::setupLangSlovenian, "CP273"},
    {&SetupStrIdConst::setupLangSwedish, "CP273"},
    {&SetupStrIdConst::setupLangArab, "ISO-8859-6"},
    {&SetupStrIdConst::setupLangPersian, "ISO-8859-6"},
    {&SetupStrIdConst::setupLangVietnamese, "CP1258"},
};
// clang-format on

const char fallbackCodec[] = "ISO-8859-1";

// Texts that only the catalogues use, marked here so that lupdate keeps
// them in every catalogue.
//
// The names under which the applications' language pickers list the
// languages. Every catalogue gives each language its own name ("Deutsch",
// "Français"), so that a user stuck in a foreign interface finds theirs.
[[maybe_unused]] const char *const languageNames[] = {
    QT_TRANSLATE_NOOP("QObject", "Chinese"),    QT_TRANSLATE_NOOP("QObject", "Chinese_cn"),
    QT_TRANSLATE_NOOP("QObject", "Chinese_cs"), QT_TRANSLATE_NOOP("QObject", "Dutch"),
    QT_TRANSLATE_NOOP("QObject", "English"),    QT_TRANSLATE_NOOP("QObject", "French"),
    QT_TRANSLATE_NOOP("QObject", "German"),     QT_TRANSLATE_NOOP("QObject", "Italian"),
    QT_TRANSLATE_NOOP("QObject", "Japanese"),   QT_TRANSLATE_NOOP("QObject", "Korean"),
    QT_TRANSLATE_NOOP("QObject", "Portuguese"), QT_TRANSLATE_NOOP("QObject", "Russian"),
    QT_TRANSLATE_NOOP("QObject", "Spanish"),
};
// Qt takes an application's layout direction from this entry of the
// installed catalogues: "RTL" in those of right-to-left languages.
[[maybe_unused]] const char *const layoutDirection[] =
    QT_TRANSLATE_NOOP3("QGuiApplication", "QT_LAYOUT_DIRECTION",
                       "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in "
                       "right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.");

// The language whose catalogue serves `language`: its own, else English.
QString catalogueLanguage(const QString &language)
{
    for (const QString *candidate : cataloguedLanguages) {
        if (language == *candidate)
            return *candidate;
    }
    return SetupStrIdConst::setupLangEnglish;
}

void discardTranslator()
{
    if (!gTranslator)
        return;
    // Without an application object there is nothing to remove it from,
    // and asking would only make Qt warn.
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(gTranslator);
    delete gTranslator;
    gTranslator = nullptr;
}

// The application object deletes its children when it goes away, the
// translator among them; forget it then instead of deleting it again later.
QTranslator *createTranslator()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    QObject::connect(translator, &QObject::destroyed, [translator] {
        if (gTranslator == translator)
            gTranslator = nullptr;
    });
    return translator;
}
}

SysLanguage::SysLanguage() = default;

void SysLanguage::exeLanguage(const QString &language)
{
    const QString path = Catalogues::pathWithoutSuffix(catalogueLanguage(language));

    discardTranslator();
    gTranslator = createTranslator();

    // Empty suffix: the translator finds the file by appending ".qm".
    if (gTranslator->load(path, QString(), QString(), QString()) && QCoreApplication::instance())
        QCoreApplication::installTranslator(gTranslator);
}

QByteArray SysLanguage::getLanguageCodec(const QString &language)
{
    for (const LanguageCodec &entry : languageCodecs) {
        if (language == *entry.language)
            return QByteArray(entry.codec);
    }
    return QByteArray(fallbackCodec);
}
