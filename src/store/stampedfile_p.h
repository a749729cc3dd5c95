#ifndef DEDEDERUD_STORE_STAMPEDFILE_P_H
#define DEDEDERUD_STORE_STAMPEDFILE_P_H

#include <QByteArray>
#include <QString>

// The files that carry a CRC stamp of their content in their names,
// NAME_SSSSSSSS.ini.
namespace Store
{
// The CRC stamp of a file's content: the host's crc32 over the UTF-8 bytes
// of the text a text stream reads from it, as 8 upper-case hexadecimal
// digits.
QString crcStampOfContent(const QByteArray &bytes);

// Where a file name carries its stamp: the text between its last "_" and
// its last ".". `position` is -1 when the name has no stamp.
struct StampSpan {
    int position = -1;
    int length = 0;
    bool isNull() const { return position < 0; }
};
inline StampSpan stampSpan(const QString &fileName)
{
    const int underscore = fileName.lastIndexOf(QLatin1Char('_'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (underscore < 0 || dot < underscore)
        return {};
    return {underscore + 1, dot - underscore - 1};
}

// The file name carrying `stamp`: the name's stamp replaced, or "_" and
// the stamp added before the extension. Null for a name without ".".
QString stampedName(const QString &fileName, const QString &stamp);

// Whether the file name carries a stamp and it equals the stamp of the
// file's content.
bool stampMatchesContent(const QString &fileName, const QByteArray &content);
} // namespace Store

#endif
