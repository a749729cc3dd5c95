#include "initext_p.h"

#include <QSettings>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>

namespace
{
bool isHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

QByteArray hexEscape(char16_t ch)
{
    return "\\x" + QByteArray::number(ch, 16);
}

// Text as Qt 5 escapes it in a value: every UTF-16 unit from DEL up as a
// "\x" escape (a hexadecimal digit right after one escaped too, so that it
// does not lengthen it), quoted where a separator or an outer space would
// change its meaning.
void appendEscaped(const QString &text, QByteArray &out)
{
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(ch)) {
            out += hexEscape(ch);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        // clang-format off
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        // clang-format on
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || ch >= 0x7F) {
                out += hexEscape(ch);
                escapeNextIfDigit = true;
            } else {
                out += char(ch);
            }
        }
    }
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The head of a serialised map or list: its type and, from stream version
// 4.2 on, that it is not null.
void streamHead(QDataStream &stream, QMetaType::Type type)
{
    stream << quint32(type);
    if (stream.version() >= QDataStream::Qt_4_2)
        stream << qint8(0);
}

// A value serialised as Qt 5 does: the entries of a map in descending key
// order (Qt 5 streams a map from its end), in lists and maps at any depth.
void streamValue(QDataStream &stream, const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        streamHead(stream, QMetaType::QVariantMap);
        stream << quint32(map.size());
        for (auto it = map.constEnd(); it != map.constBegin();) {
            --it;
            stream << it.key();
            streamValue(stream, it.value());
        }
        break;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        streamHead(stream, QMetaType::QVariantList);
        stream << quint32(list.size());
        for (const QVariant &element : list)
            streamValue(stream, element);
        break;
    }
    default:
        stream << value;
    }
}

QString serialised(const char *tag, QDataStream::Version version, const QVariant &value)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(version);
        streamValue(stream, value);
    }
    return QLatin1String(tag) + QLatin1String(bytes) + QLatin1Char(')');
}

// One value as Qt 5's settings text: plain for text, numbers and bool (a
// float is not among them), tagged for the others.
QString valueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QLatin1String("@ByteArray(") + QLatin1String(value.toByteArray()) + QLatin1Char(')');
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    case QMetaType::QDateTime:
        return serialised("@DateTime(", QDataStream::Qt_5_6, value);
    default:
        return serialised("@Variant(", QDataStream::Qt_4_0, value);
    }
}

// A list of other than one element is a comma-separated line of its
// elements' texts (none: "@Invalid()").
QByteArray renderedValue(const QVariant &value)
{
    QByteArray out;
    if (value.userType() == QMetaType::QStringList
        || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList list = value.toList();
        if (list.isEmpty())
            out = "@Invalid()";
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i != 0)
                out += ", ";
            appendEscaped(valueText(list.at(i)), out);
        }
    } else {
        appendEscaped(valueText(value), out);
    }
    return out;
}

// A key or section name of the file as the settings object names it:
// "%XX" and "%UXXXX" escapes, "\" for "/".
QString unescapedKey(const QByteArray &key)
{
    QString result;
    qsizetype i = 0;
    while (i < key.size()) {
        const char ch = key.at(i);
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != '%' || i == key.size() - 1) {
            result += QLatin1Char(ch);
            ++i;
            continue;
        }
        const bool wide = key.at(i + 1) == 'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = first + digits <= key.size();
        const uint code = ok ? key.mid(first, digits).toUInt(&ok, 16) : 0;
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(char16_t(code));
        i = first + digits;
    }
    return result;
}

QString sectionPrefix(const QByteArray &line)
{
    const qsizetype end = line.lastIndexOf(']');
    const QString name = unescapedKey(line.mid(1, (end < 0 ? line.size() : end) - 1));
    if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return QString();
    if (name == QLatin1String("%General"))
        return QStringLiteral("General/");
    return name + QLatin1Char('/');
}

// The settings object's name of `key` in the section that the file names
// `prefix`. A group called "general" in any letter case is written as the
// section "[%General]", and the settings object that wrote it still names
// it as its caller did.
QString settingsKey(const QSettings &settings, const QString &prefix, const QString &key)
{
    const QString path = prefix + key;
    if (prefix != QLatin1String("General/") || settings.contains(path))
        return path;
    const QStringList groups = settings.childGroups();
    for (const QString &group : groups) {
        const QString other = group + QLatin1Char('/') + key;
        if (group.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0 && settings.contains(other))
            return other;
    }
    return path;
}
} // namespace
#endif

namespace Store
{
QByteArray withQt5Values(const QByteArray &written, const QSettings &settings)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QByteArray result;
    result.reserve(written.size() + written.size() / 4);
    QString prefix;
    const QList<QByteArray> lines = written.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (i != 0)
            result += '\n';
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('[')) {
            prefix = sectionPrefix(line);
            result += line;
        } else if (equals > 0) {
            const QString key = settingsKey(settings, prefix, unescapedKey(line.left(equals)));
            result += line.left(equals + 1);
            result += renderedValue(settings.value(key));
        } else {
            result += line;
        }
    }
    return result;
#else
    Q_UNUSED(settings);
    return written;
#endif
}
} // namespace Store
