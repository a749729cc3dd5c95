#include "stampedfile_p.h"

#include <QTextStream>

// The checksum of the stamps. The process that loads the library supplies it.
unsigned int crc32(const unsigned char *data, unsigned int length);

namespace
{
constexpr int stampLength = 8;

QString stampOfUtf8(const QByteArray &utf8)
{
    const unsigned int checksum = crc32(reinterpret_cast<const unsigned char *>(utf8.constData()),
                                        static_cast<unsigned int>(utf8.size()));
    return QStringLiteral("%1").arg(quint64(checksum), stampLength, 16, QLatin1Char('0')).toUpper();
}

bool isAscii(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (uchar(byte) >= 0x80)
            return false;
    }
    return true;
}

// The stamp of a text: the host's crc32 over its UTF-8 bytes.
QString crcStamp(const QString &text)
{
    return stampOfUtf8(text.toUtf8());
}

// A file's bytes as the text a text stream reads from them, over which
// the stamp is taken. The stream decodes UTF-8 (with its detection of a
// byte order mark), whatever the locale: a stamp that held in one process
// holds in every other.
QString textOf(const QByteArray &bytes)
{
    QTextStream stream(bytes);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    stream.setCodec("UTF-8"); // a Qt 6 stream's only default
#endif
    return stream.readAll();
}
} // namespace

namespace Store
{
// A text stream reads ASCII (which has no byte order mark) as it is, so its
// text encodes back to the same bytes; QSettings writes INI files in ASCII.
QString crcStampOfContent(const QByteArray &bytes)
{
    return isAscii(bytes) ? stampOfUtf8(bytes) : crcStamp(textOf(bytes));
}

QString stampedName(const QString &fileName, const QString &stamp)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const StampSpan span = stampSpan(fileName);
    QString name = fileName;
    if (!span.isNull() && span.length == stampLength)
        name.replace(span.position, span.length, stamp);
    else
        name.insert(dot, QLatin1Char('_') + stamp);
    return name;
}

bool stampMatchesContent(const QString &fileName, const QByteArray &content)
{
    const StampSpan span = stampSpan(fileName);
    return !span.isNull() && crcStampOfContent(content) == QStringView(fileName).mid(span.position, span.length);
}
} // namespace Store
