#ifndef DEDEDERUDCTL_COMMAND_H
#define DEDEDERUDCTL_COMMAND_H

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

struct DomainAccess;

// The tool's name in its messages.
const char *const toolName = "dedederudctl";

// Exit codes of the tool.
enum ExitCode {
    ExitSuccess = 0,
    ExitFailure = 1, // the operation failed or found a fault (not stored, stamp, directory, time-out)
    ExitUsage = 2,   // the command line was wrong: command, argument, option, key or value
};

// One run of one command: its parsed command line and the output streams.
class Invocation
{
public:
    Invocation(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);

    const QCommandLineParser &parser;
    QStringList arguments; // the positional arguments after the command name
    QTextStream &out;      // data
    QTextStream &err;      // diagnostics

    bool isSet(const char *option) const { return parser.isSet(QString::fromLatin1(option)); }
    QString value(const char *option) const { return parser.value(QString::fromLatin1(option)); }
    bool json() const;
    // --group, and whether it was given at all.
    QString group() const;
    bool groupGiven() const;
    // The domain that --domain names (general when not given).
    const DomainAccess &domain() const;

    // Writes "dedederudctl: <message>" to the diagnostics and returns @p code.
    int fail(int code, const QString &message) const;
    // A wrong command line: the message and where help is; returns ExitUsage.
    int usage(const QString &message) const;
    void warn(const QString &message) const;
    // Whether --show-secrets was given; @p value as the output may show it.
    bool showSecrets() const;
    QVariant shown(const QString &key, const QVariant &value) const;
    // The one JSON shape of the tool: an object, settings as "settings".
    void print(const QJsonObject &document) const;

    QString commandName;
};

struct Command {
    QString name;
    QString syntax;      // the positional arguments, as shown in the usage line
    QString summary;     // one line for the command list
    QString description; // the rest of the command's help
    QList<QCommandLineOption> options;
    int minArguments;
    int maxArguments; // -1: no limit
    int (*run)(Invocation &call);
    // Arguments that are setting keys, for completion and suggestions.
    bool takesKey = false;
    // The command may wait for the settings directory's lock (--timeout),
    // the exclusive one when it writes.
    bool waitsForLock = false;
    bool writes = false;
};

// The diagnostics on stderr: "dedederudctl: <message>" lines, or with
// --json one JSON object per line, {"error": ..., "exitCode": ..., "help":
// ...} for the error that ends the run and {"warning": ...} otherwise.
namespace Diagnostics
{
void setJson(bool json);
void warning(QTextStream &err, const QString &message);
// @p helpTopic: the command whose help is named ("" the tool's own), or
// a null string for none.
int error(QTextStream &err, int code, const QString &message, const QString &helpTopic = QString());
}

// The tool's commands, in the order of the help text.
QList<Command> storeCommands();
QList<Command> fileCommands();
QList<Command> languageCommands();
QList<Command> tourCommands();
QList<Command> watchCommands();

// Shared option names.
namespace Option
{
const char *const group = "group";
const char *const domain = "domain";
const char *const json = "json";
const char *const force = "force";
const char *const timeout = "timeout";
const char *const verbose = "verbose";
const char *const showSecrets = "show-secrets";
QCommandLineOption jsonOption();
QCommandLineOption showSecretsOption();
QCommandLineOption forceOption(const QString &description);
QCommandLineOption domainOption();
// The INI section the command works on.
QCommandLineOption groupOption();
// Bounds the wait for the settings directory's lock.
QCommandLineOption lockTimeoutOption();
}

// The group of the general settings when --group is not given.
QString defaultGroup();

// One setting in the tool's JSON: key, value and type, and what the
// command adds.
QJsonObject settingJson(const QString &key, const QVariant &value, const QJsonObject &more = QJsonObject());

#endif
