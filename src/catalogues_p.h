#ifndef DEDEDERUD_CATALOGUES_P_H
#define DEDEDERUD_CATALOGUES_P_H

#include <QLatin1String>
#include <QString>

// The translation catalogues built into the library's resources: one file
// "lang_<code>.qm" for each language that has one, in ":/lang".
namespace Catalogues
{
constexpr char directoryName[] = ":/lang";
constexpr char prefix[] = "lang_";
constexpr char suffix[] = ".qm";

// The resource directory that holds the catalogues.
inline QString directory()
{
    return QLatin1String(directoryName);
}

// The catalogue of language `code` without its suffix, ":/lang/lang_<code>",
// as a translator is given it (it appends ".qm" itself).
inline QString pathWithoutSuffix(const QString &code)
{
    return directory() + QLatin1Char('/') + QLatin1String(prefix) + code;
}

// The resource path of the catalogue of language `code`.
inline QString resource(const QString &code)
{
    return pathWithoutSuffix(code) + QLatin1String(suffix);
}

// The language code of a catalogue's file name "lang_<code>.qm", or a null
// string when `fileName` names no catalogue.
inline QString codeOf(const QString &fileName)
{
    const QLatin1String head(prefix);
    const QLatin1String tail(suffix);
    if (fileName.size() <= head.size() + tail.size() || !fileName.startsWith(head) || !fileName.endsWith(tail))
        return QString();
    return fileName.mid(head.size(), fileName.size() - head.size() - tail.size());
}
} // namespace Catalogues

#endif
