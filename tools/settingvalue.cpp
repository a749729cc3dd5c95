#include "settingvalue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace
{
const QString boolType = QStringLiteral("bool");
const QString intType = QStringLiteral("int");
const QString stringType = QStringLiteral("string");
const QString stringListType = QStringLiteral("stringlist");

QVariant parseBool(const QString &text, QString *error)
{
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    *error = QStringLiteral("'%1' is not a bool (true or false)").arg(text);
    return QVariant();
}

QVariant parseInt(const QString &text, QString *error)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int number = decimal.match(text).hasMatch() ? text.toInt(&ok) : 0;
    if (ok)
        return number;
    *error = QStringLiteral("'%1' is not an int").arg(text);
    return QVariant();
}
}

QStringList SettingValue::typeNames()
{
    return {boolType, intType, stringType, stringListType};
}

QString SettingValue::typeName(const QVariant &value)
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
        return QStringLiteral("none");
    default:
        return QString::fromLatin1(value.typeName());
    }
}

QVariant SettingValue::parse(const QString &type, const QStringList &texts, QString *error)
{
    if (type == stringListType)
        return texts;
    if (!typeNames().contains(type)) {
        *error = QStringLiteral("unknown type '%1' (one of %2)").arg(type, typeNames().join(QLatin1String(", ")));
        return QVariant();
    }
    if (texts.size() != 1) {
        *error = texts.isEmpty() ? QStringLiteral("missing VALUE")
                                 : QStringLiteral("a %1 takes one VALUE, not %2").arg(type).arg(texts.size());
        return QVariant();
    }
    if (type == boolType)
        return parseBool(texts.first(), error);
    if (type == intType)
        return parseInt(texts.first(), error);
    return texts.first();
}

QVariant SettingValue::asTypeOf(const QVariant &stored, const QVariant &like)
{
    if (!stored.isValid() && like.userType() == QMetaType::QStringList)
        return QStringList(); // an empty list is stored as an invalid value
    if (stored.userType() != QMetaType::QString && stored.userType() != QMetaType::QStringList)
        return stored;
    QString unused;
    switch (like.userType()) {
    case QMetaType::Bool: {
        const QVariant value = parseBool(stored.toString(), &unused);
        return value.isValid() ? value : stored;
    }
    case QMetaType::Int: {
        const QVariant value = parseInt(stored.toString(), &unused);
        return value.isValid() ? value : stored;
    }
    case QMetaType::QStringList:
        return stored.toStringList();
    default:
        return stored;
    }
}

bool SettingValue::same(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && a == b;
}

QString SettingValue::display(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QStringList:
        return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value.toStringList())).toJson(QJsonDocument::Compact));
    case QMetaType::UnknownType:
        return QStringLiteral("(invalid)");
    default: {
        const QString text = value.toString();
        return text.isEmpty() ? QStringLiteral("\"\"") : text;
    }
    }
}

QJsonValue SettingValue::toJson(const QVariant &value)
{
    return QJsonValue::fromVariant(value);
}
