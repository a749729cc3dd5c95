#ifndef DEDEDERUDCTL_COMMAND_H
#define DEDEDERUDCTL_COMMAND_H

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

class QJsonDocument;

// The tool's name in its messages.
const char *const toolName = "dedederudctl";

// Exit codes of the tool.
enum ExitCode {
    ExitSuccess = 0,
    ExitFailure = 1, // the operation ran and found a problem (stamp, time-out, nothing stored)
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

    bool isSet(const QString &option) const { return parser.isSet(option); }
    QString value(const QString &option) const { return parser.value(option); }
    QString group() const;

    // Writes "dedederudctl: <message>" to the diagnostics and returns @p code.
    int fail(int code, const QString &message) const;
    void warn(const QString &message) const;
    void print(const QJsonDocument &document) const;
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
};

// The tool's commands, in the order of the help text.
QList<Command> storeCommands();
QList<Command> languageCommands();
QList<Command> tourCommands();
QList<Command> watchCommands();

// Shared option names.
namespace Option
{
const char *const group = "group";
const char *const json = "json";
const char *const force = "force";
QCommandLineOption jsonOption();
QCommandLineOption forceOption(const QString &description);
}

// The group of the general settings when --group is not given.
QString defaultGroup();

#endif
