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
// for the scalar types, any number for a stringlist. On failure returns an
// invalid QVariant and sets @p error.
QVariant parse(const QString &type, const QStringList &texts, QString *error);

// A value as read back from a settings file (numbers and booleans come
// back as text) in the type of @p like, its factory default. A text that
// does not fit that type stays as it is.
QVariant asTypeOf(const QVariant &stored, const QVariant &like);

// True when both values have the same type and content.
bool same(const QVariant &a, const QVariant &b);

// One-line text of a value: lists in JSON notation, an empty text as "".
QString display(const QVariant &value);
QJsonValue toJson(const QVariant &value);
}

#endif
