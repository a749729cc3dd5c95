#include "command.h"

#include <QJsonDocument>

Invocation::Invocation(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
    : parser(parser)
    , out(out)
    , err(err)
{
}

QString Invocation::group() const
{
    return parser.value(QString::fromLatin1(Option::group));
}

int Invocation::fail(int code, const QString &message) const
{
    warn(message);
    return code;
}

void Invocation::warn(const QString &message) const
{
    err << toolName << ": " << message << '\n';
}

void Invocation::print(const QJsonDocument &document) const
{
    out << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

QCommandLineOption Option::jsonOption()
{
    return QCommandLineOption(QString::fromLatin1(json), QStringLiteral("Write the listing as JSON."));
}

QCommandLineOption Option::forceOption(const QString &description)
{
    return QCommandLineOption(QString::fromLatin1(force), description);
}

QString defaultGroup()
{
    return QStringLiteral("setup");
}
