/*
 * Converts setting values between command-line texts, QVariant, shell-quoted output, plain output
 * and JSON. parse() goes from text to value, and display() back through shellWord(); asTypeOf()
 * gives a value read from a file, where numbers are text, the type of its default again. toJson()
 * and fromJson() form a second pair, which needs the type name beside the JSON. parse() and
 * fromJson() report failure by an invalid QVariant and write through the error pointer, which must
 * not be null.
 */
#include "settingvalue.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace
{
const QString boolType = QStringLiteral("bool");
const QString intType = QStringLiteral("int");
const QString stringType = QStringLiteral("string");
const QString stringListType = QStringLiteral("stringlist");
// Stands for an invalid value. It is not among typeNames(), so parse() refuses it, while
// fromJson() takes it.
const QString noneType = QStringLiteral("none");

QVariant parseBool(const QString &text, QString *error)
{
    static const QStringList yes{QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on"),
                                 QStringLiteral("1")};
    static const QStringList no{QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off"),
                                QStringLiteral("0")};
    // Lower case serves the lookup alone; the error quotes the text as typed. Blanks are not
    // trimmed.
    const QString word = text.toLower();
    if (yes.contains(word))
        return true;
    if (no.contains(word))
        return false;
    *error = QStringLiteral("'%1' is not a bool (true/false, yes/no, on/off or 1/0)").arg(text);
    return QVariant();
}

// Tells two failures apart: 12a fails the pattern and is just not an int, while 2147483648 matches
// it, fails in toInt() and gets the range added to its message.
QVariant parseInt(const QString &text, QString *error)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const bool isDecimal = decimal.match(text).hasMatch();
    bool ok = false;
    const int number = isDecimal ? text.toInt(&ok) : 0;
    if (ok)
        return number;
    *error = QStringLiteral("'%1' is not an int").arg(text);
    if (isDecimal)
        *error += QStringLiteral(": out of its range %1 to %2")
                      .arg(std::numeric_limits<int>::min())
                      .arg(std::numeric_limits<int>::max());
    return QVariant();
}

// The pattern wants at least one character, so an empty text fails it and shellWord() goes on to
// give ''. Characters that the shell expands, such as ~, * and $, are not in the set.
bool isSafeInShell(const QString &text)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_.,:/=+@%^-]+$"));
    return safe.match(text).hasMatch();
}

// Uses the same ranges as the default branch of escapedForShell(); the two must change together.
bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Backslash and single quote need escapes too: the one starts an escape and the other would end
// the word.
QString escapedForShell(const QString &text)
{
    QString result = QStringLiteral("$'");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '\'':
            result += QLatin1String("\\'");
            break;
        default:
            // Two digits are needed: code 1 before the letter a must give \x01a, because \x1a
            // would be read as code 26.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                result += c;
        }
    }
    return result + QLatin1Char('\'');
}
} // namespace

namespace SettingValue
{
QStringList typeNames()
{
    return {boolType, intType, stringType, stringListType};
}

QString typeName(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return boolType;
    case QMetaType::Int:
        return intType;
    case QMetaType::QString:
        return stringType;
    case QMetaType::QStringList:
        return stringListType;
    case QMetaType::UnknownType:
        return noneType;
    default:
        return QString::fromLatin1(value.typeName());
    }
}

QVariant parse(const QString &type, const QStringList &texts, QString *error)
{
    // Comes before the count check, since a list takes any number of texts, none included.
    if (type == stringListType)
        return texts;
    // Checked before the number of texts, so a mistyped type is reported as such even when VALUE
    // is missing.
    if (!typeNames().contains(type)) {
        *error = QStringLiteral("unknown type '%1' (one of %2)").arg(type, typeNames().join(QLatin1String(", ")));
        return QVariant();
    }
    if (texts.size() != 1) {
        *error = texts.isEmpty()
                   ? QStringLiteral("missing VALUE")
                   : QStringLiteral("%1 takes one VALUE, not %2").arg(withArticle(type)).arg(texts.size());
        return QVariant();
    }
    if (type == boolType)
        return parseBool(texts.first(), error);
    if (type == intType)
        return parseInt(texts.first(), error);
    return texts.first();
}

QVariant asTypeOf(const QVariant &stored, const QVariant &like)
{
    if (!stored.isValid() && like.userType() == QMetaType::QStringList)
        return QStringList(); // an empty list is stored as an invalid value
    // A value that has a type of its own already, or an invalid one, goes back untouched.
    if (stored.userType() != QMetaType::QString && stored.userType() != QMetaType::QStringList)
        return stored;
    // A list of exactly one element gives that element here; any other list gives an empty text,
    // which fits neither bool nor int and so leaves the list as stored.
    const QString text = stored.toString();
    switch (like.userType()) {
    case QMetaType::Bool:
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return text == QLatin1String("true");
        return stored;
    case QMetaType::Int: {
        QString unused;
        const QVariant number = parseInt(text, &unused);
        // Writing the number out again must give the stored text: 5 becomes an int, but +5 and 007
        // stay texts.
        return number.isValid() && QString::number(number.toInt()) == text ? number : stored;
    }
    case QMetaType::QStringList:
        // A single text becomes a list of one element.
        return stored.toStringList();
    default:
        return stored;
    }
}

QString shellWord(const QString &text)
{
    if (isSafeInShell(text))
        return text;
    // Looked for before plain quoting, because single quotes would leave control characters raw in
    // the output.
    if (hasControlCharacters(text))
        return escapedForShell(text);
    QString quoted = text;
    // Nothing can be escaped inside single quotes, so the word is closed, an escaped quote added
    // and the word reopened: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString display(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QStringList: {
        QStringList words;
        const QStringList elements = value.toStringList();
        // A list of one empty text gives '' and so differs from an empty list.
        for (const QString &element : elements)
            words.append(shellWord(element));
        return words.join(QLatin1Char(' ')); // an empty list: no word at all, as set takes it
    }
    case QMetaType::UnknownType:
        return QStringLiteral("(none)");
    default:
        return shellWord(value.toString());
    }
}

QString bare(const QVariant &value)
{
    if (value.userType() == QMetaType::QStringList) {
        QString lines;
        const QStringList elements = value.toStringList();
        for (const QString &element : elements)
            lines += element + QLatin1Char('\n');
        return lines;
    }
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true\n") : QStringLiteral("false\n");
    // An invalid value gives a lone line end, as its toString() is empty.
    return value.toString() + QLatin1Char('\n');
}

QString withArticle(const QString &type)
{
    return (type == intType ? QStringLiteral("an ") : QStringLiteral("a ")) + type;
}

// False for an invalid value; asTypeOf() has to turn that into a list first.
bool isEmptyList(const QVariant &value)
{
    return value.userType() == QMetaType::QStringList && value.toStringList().isEmpty();
}

QJsonValue toJson(const QVariant &value)
{
    return QJsonValue::fromVariant(value);
}

QVariant fromJson(const QString &type, const QJsonValue &json, QString *error)
{
    // Sets the error and returns the invalid QVariant in one step, so that a branch can end in it.
    const auto mismatch = [&] {
        *error = QStringLiteral("a value of type '%1' does not fit").arg(type);
        return QVariant();
    };
    if (type == boolType)
        return json.isBool() ? QVariant(json.toBool()) : mismatch();
    if (type == intType) {
        const double number = json.toDouble();
        const bool whole = json.isDouble() && number >= std::numeric_limits<int>::min()
                        && number <= std::numeric_limits<int>::max() && number == std::trunc(number);
        return whole ? QVariant(int(number)) : mismatch();
    }
    if (type == stringType)
        return json.isString() ? QVariant(json.toString()) : mismatch();
    // A member missing from a JSON object reads as undefined, not null, and so does not fit.
    if (type == noneType)
        return json.isNull() ? QVariant() : mismatch();
    if (type == stringListType) {
        if (!json.isArray())
            return mismatch();
        QStringList list;
        const QJsonArray array = json.toArray();
        for (const QJsonValue &element : array) {
            // One element of another type fails the whole list; it is neither converted nor
            // skipped.
            if (!element.isString())
                return mismatch();
            list.append(element.toString());
        }
        return list;
    }
    *error = QStringLiteral("unknown type '%1'").arg(type);
    return QVariant();
}
} // namespace SettingValue
