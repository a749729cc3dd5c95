#ifndef DEDEDERUDCTL_SETTINGVALUE_H
#define DEDEDERUDCTL_SETTINGVALUE_H

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>

// The four types of a setting's value, as the tool names them on its
// command line and in its output: bool, int, string and stringlist.
namespace SettingValue
{
QStringList typeNames();

// The type name of @p value; other types give their Qt name, an invalid
// value gives "none".
QString typeName(const QVariant &value);

// Builds a value of type @p type from the command line's texts: one text
// for the scalar types, any number for a stringlist. A bool is true/false,
// yes/no, on/off or 1/0 in any letter case. On failure returns an invalid
// QVariant and sets @p error.
QVariant parse(const QString &type, const QStringList &texts, QString *error);

// A value as read back from a settings file (numbers and booleans come
// back as text) in the type of @p like, its factory default. A text that
// the library's writer would not have produced for that type ("+5", "on")
// stays a text, so that nothing is shown other than it is stored.
QVariant asTypeOf(const QVariant &stored, const QVariant &like);

// A text as one shell word: unchanged when it is safe, in single quotes
// when it holds blanks, quotes or is empty, in $'...' with backslash
// escapes when it holds line ends or other control characters.
QString shellWord(const QString &text);

// A value for people: scalars as one shell word, lists as one shell word
// per element (an empty list as no word), so that "set KEY <shown value>"
// stores the value again; an invalid value as (none).
QString display(const QVariant &value);

// A value as `get --value` prints it: the text itself and a line end; a
// list one line per element, so that an empty list prints nothing and a
// list of one empty text one empty line.
QString bare(const QVariant &value);

// "a bool", "an int", ...
QString withArticle(const QString &type);
bool isEmptyList(const QVariant &value);

QJsonValue toJson(const QVariant &value);
// The value that toJson() gave @p json for @p type; an invalid QVariant
// and @p error set when the two do not fit.
QVariant fromJson(const QString &type, const QJsonValue &json, QString *error);
}

#endif
