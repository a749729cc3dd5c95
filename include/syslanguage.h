#ifndef DEDEDERUD_SYSLANGUAGE_H
#define DEDEDERUD_SYSLANGUAGE_H

#include <dedederud_export.h>

#include <QByteArray>
#include <QString>

class QTranslator;

/**
 * The translator that the last SysLanguage::exeLanguage() call created,
 * installed or not; null before the first call. The library owns it and
 * replaces it at each switch. It is a child of the application object, so
 * it also goes away with that object, and the pointer is reset to null then.
 * Callers may read it; only exeLanguage() writes it.
 */
DEDEDERUD_EXPORT extern QTranslator *gTranslator;

/**
 * The user-interface language of the process and the 8-bit text codec of a
 * language. Languages are named by the language-code constants of
 * SetupStrIdConst ("en", "zh", "de", ...); codes are compared exactly and
 * case-sensitively.
 */
class DEDEDERUD_EXPORT SysLanguage
{
public:
    SysLanguage();

    /// Replaces the library's translator with the catalogue of @p language,
    /// compiled into the library as ":/lang/lang_<code>.qm". An unknown or
    /// empty code selects the English catalogue. The translator is
    /// installed only if its catalogue loads; either way the previous one
    /// is removed and deleted. Call from the application object's thread.
    static void exeLanguage(const QString &language);

    /// The name of the text codec of @p language, such as "CP273" for
    /// German; "ISO-8859-1" for English and for every unknown code. The
    /// name is not checked against the codecs available.
    static QByteArray getLanguageCodec(const QString &language);
};

#endif
