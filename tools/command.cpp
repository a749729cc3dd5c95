#include "command.h"

#include "domainaccess.h"
#include "settingvalue.h"

#include <QJsonDocument>

Invocation::Invocation(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
    : parser(parser)
    , out(out)
    , err(err)
{
}

bool Invocation::json() const
{
    return parser.optionNames().contains(QString::fromLatin1(Option::json));
}

QString Invocation::group() const
{
    return value(Option::group);
}

bool Invocation::groupGiven() const
{
    return isSet(Option::group);
}

const DomainAccess &Invocation::domain() const
{
    // Only commands with --domain have the option; the others read the general settings.
    if (!parser.optionNames().contains(QString::fromLatin1(Option::domain)))
        return Domains::general();
    const DomainAccess *chosen = Domains::find(value(Option::domain));
    return chosen ? *chosen : Domains::general();
}

int Invocation::fail(int code, const QString &message) const
{
    warn(message);
    return code;
}

int Invocation::usage(const QString &message) const
{
    warn(message);
    err << "Try '" << toolName << " help " << commandName << "'.\n";
    return ExitUsage;
}

void Invocation::warn(const QString &message) const
{
    err << toolName << ": " << message << '\n';
}

void Invocation::print(const QJsonObject &document) const
{
    out << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

QCommandLineOption Option::jsonOption()
{
    return QCommandLineOption(QString::fromLatin1(json), QStringLiteral("Write the output as JSON (see 'help json')."));
}

QCommandLineOption Option::forceOption(const QString &description)
{
    return QCommandLineOption(QString::fromLatin1(force), description);
}

QCommandLineOption Option::domainOption()
{
    return QCommandLineOption(QString::fromLatin1(domain),
                              QStringLiteral("Settings domain: %1 [default: general].")
                                  .arg(Domains::names().join(QLatin1String(", "))),
                              QStringLiteral("DOMAIN"), QStringLiteral("general"));
}

QCommandLineOption Option::lockTimeoutOption()
{
    return QCommandLineOption(QString::fromLatin1(timeout),
                              QStringLiteral("Give up after SECONDS waiting for the settings directory's lock "
                                             "[default: no limit of its own; the library gives up after 5 s]."),
                              QStringLiteral("SECONDS"));
}

QString defaultGroup()
{
    return QStringLiteral("setup");
}

QJsonObject settingJson(const QString &key, const QVariant &value, const QJsonObject &more)
{
    QJsonObject setting = more;
    setting.insert(QStringLiteral("key"), key);
    setting.insert(QStringLiteral("value"), SettingValue::toJson(value));
    setting.insert(QStringLiteral("type"), SettingValue::typeName(value));
    return setting;
}
