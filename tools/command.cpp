#include "command.h"

#include "domainaccess.h"
#include "settingrules.h"
#include "settingvalue.h"

#include "store/directorylock_p.h"

#include <QJsonDocument>

namespace
{
// Not part of Invocation: errors in parsing the command line are reported before one exists.
bool g_jsonDiagnostics = false;

void writeJsonLine(QTextStream &err, const QJsonObject &object)
{
    err << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}
} // namespace

namespace Diagnostics
{
void setJson(bool json)
{
    g_jsonDiagnostics = json;
}

void warning(QTextStream &err, const QString &message)
{
    if (g_jsonDiagnostics)
        writeJsonLine(err, {{QStringLiteral("warning"), message}});
    else
        err << toolName << ": " << message << '\n';
}

int error(QTextStream &err, int code, const QString &message, const QString &helpTopic)
{
    const QString help = helpTopic.isNull()  ? QString()
                       : helpTopic.isEmpty() ? QStringLiteral("%1 --help").arg(QLatin1String(toolName))
                                             : QStringLiteral("%1 help %2").arg(QLatin1String(toolName), helpTopic);
    if (g_jsonDiagnostics) {
        QJsonObject object{{QStringLiteral("error"), message}, {QStringLiteral("exitCode"), code}};
        if (!help.isEmpty())
            object.insert(QStringLiteral("help"), help);
        writeJsonLine(err, object);
        return code;
    }
    err << toolName << ": " << message << '\n';
    if (!help.isEmpty())
        err << "Try '" << help << "'.\n";
    return code;
}
} // namespace Diagnostics

Invocation::Invocation(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
    : parser(parser)
    , out(out)
    , err(err)
{
}

bool Invocation::json() const
{
    // optionNames() lists just the options that were given, so this is false, without a Qt
    // warning, for a command that does not define --json.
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
    // An unknown name falls back here; the option check in ctl.cpp refuses it before the command
    // runs.
    return chosen ? *chosen : Domains::general();
}

int Invocation::fail(int code, const QString &message) const
{
    return Diagnostics::error(err, code, message);
}

int Invocation::usage(const QString &message) const
{
    // commandName becomes the help topic, so it has to be set before the first call.
    return Diagnostics::error(err, ExitUsage, message, commandName);
}

void Invocation::warn(const QString &message) const
{
    Diagnostics::warning(err, message);
}

bool Invocation::showSecrets() const
{
    return parser.optionNames().contains(QString::fromLatin1(Option::showSecrets));
}

QVariant Invocation::shown(const QString &key, const QVariant &value) const
{
    return SettingRules::shown(key, value, showSecrets());
}

void Invocation::print(const QJsonObject &document) const
{
    out << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

namespace Option
{
QCommandLineOption jsonOption()
{
    return QCommandLineOption(QString::fromLatin1(json), QStringLiteral("Write the output as JSON (see 'help json')."));
}

QCommandLineOption showSecretsOption()
{
    return QCommandLineOption(QString::fromLatin1(showSecrets),
                              QStringLiteral("Show the Wi-Fi password, the parental password and the factory-reset "
                                             "code instead of masking them."));
}

QCommandLineOption forceOption(const QString &description)
{
    return QCommandLineOption(QString::fromLatin1(force), description);
}

QCommandLineOption domainOption()
{
    const QString fallback = Domains::general().name;
    return QCommandLineOption(QString::fromLatin1(domain),
                              QStringLiteral("Settings domain: %1 [default: %2].")
                                  .arg(Domains::names().join(QLatin1String(", ")), fallback),
                              QStringLiteral("DOMAIN"), fallback);
}

QCommandLineOption groupOption()
{
    return QCommandLineOption(QString::fromLatin1(group),
                              QStringLiteral("Group (INI section; empty: the keys outside any section) [default: %1].")
                                  .arg(defaultGroup()),
                              QStringLiteral("NAME"), defaultGroup());
}

QCommandLineOption lockTimeoutOption()
{
    return QCommandLineOption(QString::fromLatin1(timeout),
                              QStringLiteral("Give up after SECONDS (0: one try) while another process holds the "
                                             "settings directory's lock, with exit 1 and nothing done; a command "
                                             "that got the lock always finishes [default: %1 for a write; a read "
                                             "reads without the lock after a moment].")
                                  .arg(Store::writeLockTimeoutMs / 1000.0),
                              QStringLiteral("SECONDS"));
}
} // namespace Option

QString defaultGroup()
{
    return QStringLiteral("setup");
}

QJsonObject settingJson(const QString &key, const QVariant &value, const QJsonObject &more)
{
    // Starting from `more` lets key, value and type replace entries of the same name in it.
    QJsonObject setting = more;
    setting.insert(QStringLiteral("key"), key);
    setting.insert(QStringLiteral("value"), SettingValue::toJson(value));
    setting.insert(QStringLiteral("type"), SettingValue::typeName(value));
    return setting;
}
