#ifndef DEDEDERUD_VARIANTWIRE_H
#define DEDEDERUD_VARIANTWIRE_H

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QVariant>

// A value between the cross-build tests and their workers: base64 of a
// QDataStream in Qt 5.15's format, which both Qt majors write and read
// alike.
inline QByteArray wireText(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << value;
    return bytes.toBase64();
}

inline QVariant wireValue(const QByteArray &text)
{
    QByteArray bytes = QByteArray::fromBase64(text);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    QVariant value;
    stream >> value;
    return value;
}

#endif
