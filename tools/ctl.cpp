#include "ctl.h"

#include "command.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>

namespace
{
const char verboseOption[] = "verbose";

QList<Command> allCommands()
{
    return storeCommands() + languageCommands() + watchCommands() + tourCommands();
}

const Command *findCommand(const QList<Command> &commands, const QString &name)
{
    for (const Command &command : commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QList<QCommandLineOption> globalOptions()
{
    return {
        QCommandLineOption(QString::fromLatin1(Option::group),
                           QStringLiteral("Group (INI section) of the general settings [default: %1].").arg(defaultGroup()),
                           QStringLiteral("NAME"), defaultGroup()),
        QCommandLineOption(QString::fromLatin1(verboseOption), QStringLiteral("Show the library's debug messages.")),
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version.")),
    };
}

// Names of the options that take a value, so that their values are not
// taken for the command name.
QStringList valueOptionNames(const QList<Command> &commands)
{
    QList<QCommandLineOption> options = globalOptions();
    for (const Command &command : commands)
        options += command.options;
    QStringList names;
    for (const QCommandLineOption &option : qAsConst(options)) {
        if (!option.valueName().isEmpty())
            names += option.names();
    }
    return names;
}

// The first argument that is neither an option nor an option's value.
QString commandName(const QStringList &arguments, const QStringList &valueOptions)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            return arguments.value(i + 1);
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            return argument;
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (!name.contains(QLatin1Char('=')) && valueOptions.contains(name))
            ++i;
    }
    return QString();
}

QString usageLine(const Command &command)
{
    QString line = QStringLiteral("Usage: %1 %2 [options]").arg(QLatin1String(toolName), command.name);
    if (!command.syntax.isEmpty())
        line += QLatin1Char(' ') + command.syntax;
    return line;
}

// QCommandLineParser's help from its option list on.
QString optionsHelp(const QCommandLineParser &parser)
{
    const QString text = parser.helpText();
    const int options = text.indexOf(QLatin1String("Options:"));
    const int arguments = text.indexOf(QLatin1String("Arguments:"));
    if (options < 0)
        return QString();
    return text.mid(options, arguments < 0 ? -1 : arguments - options).trimmed() + QLatin1Char('\n');
}

void setUp(QCommandLineParser &parser, const Command *command)
{
    parser.addOptions(globalOptions());
    if (command)
        parser.addOptions(command->options);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."));
}

void printToolHelp(QTextStream &stream, const QList<Command> &commands)
{
    QCommandLineParser parser;
    setUp(parser, nullptr);
    stream << "Usage: " << toolName << " COMMAND [options] [arguments]\n"
           << "Reads and writes the head unit's settings store, lists the factory defaults,\n"
           << "switches the language and waits for the first frame, through the library.\n\n"
           << "Commands:\n";
    const QString helpSynopsis = QStringLiteral("help [COMMAND]");
    int width = helpSynopsis.size();
    for (const Command &command : commands)
        width = qMax(width, command.name.size() + 1 + command.syntax.size());
    for (const Command &command : commands) {
        const QString synopsis = (command.name + QLatin1Char(' ') + command.syntax).trimmed();
        stream << "  " << synopsis.leftJustified(width + 2) << command.summary << '\n';
    }
    stream << "  " << helpSynopsis.leftJustified(width + 2) << "Show the help of a command.\n\n"
           << optionsHelp(parser)
           << "\nExit status: 0 success; 1 the operation failed (stamp check, time-out,\n"
           << "nothing stored); 2 wrong command line (unknown command, key, type or value,\n"
           << "missing argument).\n"
           << "Run '" << toolName << " help COMMAND' for the options of a command.\n";
}

void printCommandHelp(QTextStream &stream, const Command &command)
{
    QCommandLineParser parser;
    setUp(parser, &command);
    stream << usageLine(command) << '\n' << command.summary << "\n\n";
    if (!command.description.isEmpty())
        stream << command.description << "\n\n";
    stream << optionsHelp(parser);
}

int usageError(QTextStream &err, const QString &message, const QString &command = QString())
{
    const QString topic = command.isEmpty() ? QString() : QLatin1Char(' ') + command;
    err << toolName << ": " << message << '\n'
        << "Try '" << toolName << " help" << topic << "'.\n";
    return ExitUsage;
}

int runHelp(const QStringList &topics, const QList<Command> &commands, QTextStream &out, QTextStream &err)
{
    if (topics.isEmpty()) {
        printToolHelp(out, commands);
        return ExitSuccess;
    }
    const Command *command = findCommand(commands, topics.first());
    if (!command)
        return usageError(err, QStringLiteral("unknown command '%1'").arg(topics.first()));
    printCommandHelp(out, *command);
    return ExitSuccess;
}

int checkArgumentCount(const Command &command, const QStringList &arguments, QTextStream &err)
{
    if (arguments.size() < command.minArguments) {
        const QString missing = command.syntax.split(QLatin1Char(' ')).value(arguments.size());
        return usageError(err, QStringLiteral("%1: missing argument %2").arg(command.name, missing), command.name);
    }
    if (command.maxArguments >= 0 && arguments.size() > command.maxArguments) {
        const QString extra = arguments.at(command.maxArguments);
        return usageError(err, QStringLiteral("%1: unexpected argument '%2'").arg(command.name, extra), command.name);
    }
    return ExitSuccess;
}

int runCommand(const Command &command, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    setUp(parser, &command);
    if (!parser.parse(arguments))
        return usageError(err, parser.errorText(), command.name);
    if (parser.isSet(QStringLiteral("help"))) {
        printCommandHelp(out, command);
        return ExitSuccess;
    }
    Invocation call(parser, out, err);
    call.arguments = parser.positionalArguments().mid(1);
    if (const int status = checkArgumentCount(command, call.arguments, err))
        return status;
    if (call.group().isEmpty())
        return usageError(err, QStringLiteral("the group must not be empty"), command.name);

    // The library logs its defaults at debug level; keep that out of the way.
    if (!parser.isSet(QString::fromLatin1(verboseOption)))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    DataSaveControl::initQSettingPath();
    DataDefault::initDataDefault();
    return command.run(call);
}

int dispatch(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QList<Command> commands = allCommands();
    const QString name = commandName(arguments, valueOptionNames(commands));
    if (name.isEmpty()) {
        if (arguments.contains(QLatin1String("--version")) || arguments.contains(QLatin1String("-v"))) {
            out << toolName << ' ' << QCoreApplication::applicationVersion() << '\n';
            return ExitSuccess;
        }
        if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h")))
            return runHelp({}, commands, out, err);
        printToolHelp(err, commands);
        return ExitUsage;
    }
    if (name == QLatin1String("help")) {
        QCommandLineParser parser;
        setUp(parser, nullptr);
        parser.parse(arguments);
        return runHelp(parser.positionalArguments().mid(1), commands, out, err);
    }
    const Command *command = findCommand(commands, name);
    if (!command)
        return usageError(err, QStringLiteral("unknown command '%1'").arg(name));
    return runCommand(*command, arguments, out, err);
}
} // namespace

int Ctl::run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    const int status = dispatch(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}
