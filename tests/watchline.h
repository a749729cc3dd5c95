#ifndef DEDEDERUD_TESTS_WATCHLINE_H
#define DEDEDERUD_TESTS_WATCHLINE_H

#include <QString>
#include <QVariant>

// A signal of a watcher as a line: "group/key=value", "group/key removed"
// or "reset".
inline QString resetLine()
{
    return QStringLiteral("reset");
}

inline QString changeLine(const QString &key, const QVariant &value, const QString &group)
{
    const QString path = group + QLatin1Char('/') + key;
    if (!value.isValid())
        return path + QLatin1String(" removed");
    if (value.userType() != QMetaType::QString)
        return path + QLatin1String("=<not as the file returns it: ") + QLatin1String(value.typeName()) + '>';
    return path + QLatin1Char('=') + value.toString();
}

#endif
