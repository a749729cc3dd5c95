#ifndef DEDEDERUD_QSETTINGSREAD_H
#define DEDEDERUD_QSETTINGSREAD_H

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <new>
#include <optional>

// How a per-call QSettings reads INI text, as the reference for the store's
// own parser (tests and fuzz targets). Header-only, so that a program that
// links the store's archive needs nothing else.
namespace QSettingsRead
{
using Entries = QMap<QString, QVariant>;

// Every key of allKeys() with what value() returns for it, of a settings
// object in INI format on a new file `<directory>/<n>.ini` holding `text`;
// nullopt where Qt's parser throws std::bad_alloc. Each call takes a path
// no earlier call used: QSettings keeps parsed files by path.
inline std::optional<Entries> entries(const QString &directory, const QByteArray &text)
{
    static int calls = 0;
    const QString path = QStringLiteral("%1/%2.ini").arg(directory).arg(++calls);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    std::optional<Entries> result;
    try {
        QSettings settings(path, QSettings::IniFormat);
        Entries read;
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            read.insert(key, settings.value(key));
        result = std::move(read);
    } catch (const std::bad_alloc &) {
    }
    QFile::remove(path);
    return result;
}

// A value's type and its QDataStream form: equal only where the two values
// are the same stored value, null strings, nested lists and NaN included.
inline QByteArray identity(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << qint32(value.userType()) << value;
    return bytes;
}

// The first difference between two readings, as a line; empty where they
// are the same: the same keys with the same values.
inline QString difference(const std::optional<Entries> &expected, const std::optional<Entries> &actual)
{
    if (!expected || !actual) {
        if (bool(expected) == bool(actual))
            return QString();
        return expected ? QStringLiteral("expected entries, got unparsable")
                        : QStringLiteral("expected unparsable, got entries");
    }
    const auto describe = [](const QVariant &value) {
        return QStringLiteral("%1 %2 (%3)")
            .arg(QLatin1String(value.typeName() ? value.typeName() : "invalid"),
                 QString::fromLatin1(identity(value).toHex()), value.toString());
    };
    for (auto entry = expected->cbegin(); entry != expected->cend(); ++entry) {
        if (!actual->contains(entry.key()))
            return QStringLiteral("missing key \"%1\"").arg(entry.key());
        const QVariant &got = actual->value(entry.key());
        if (identity(got) != identity(entry.value()))
            return QStringLiteral("key \"%1\": expected %2, got %3")
                .arg(entry.key(), describe(entry.value()), describe(got));
    }
    for (auto entry = actual->cbegin(); entry != actual->cend(); ++entry) {
        if (!expected->contains(entry.key()))
            return QStringLiteral("unexpected key \"%1\"").arg(entry.key());
    }
    return QString();
}
} // namespace QSettingsRead

#endif
