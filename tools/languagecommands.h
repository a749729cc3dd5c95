#ifndef DEDEDERUDCTL_LANGUAGECOMMANDS_H
#define DEDEDERUDCTL_LANGUAGECOMMANDS_H

#include <QString>
#include <QStringList>

class Invocation;

// The language switch as the commands show it.
namespace Language
{
// The catalogue that the library's translator loaded, or an empty string.
QString loadedCatalogue();
// Switches the language and warns when the library fell back on another
// catalogue than the language's own.
void switchLanguage(const Invocation &call, const QString &language);
// The titles of the home screen's entrances in the current language.
QStringList entranceTitles();
}

#endif
