#include "ctl.h"

#include "command.h"
#include "docgen.h"
#include "domainaccess.h"
#include "lockwait.h"
#include "suggest.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace
{
bool g_verbose = false;

// The library logs through Qt's message logger (its defaults at debug
// level, write failures as warnings). The tool reports for itself, so
// those lines appear only with --verbose.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A fatal message is printed in either mode, since Qt aborts the program after it.
    if (!g_verbose && type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

QList<Command> allCommands()
{
    return storeCommands() + fileCommands() + languageCommands() + watchCommands() + tourCommands();
}

// The pointer refers into `commands`, so that list has to outlive it and stay unchanged; null when
// no name matches.
const Command *findCommand(const QList<Command> &commands, const QString &name)
{
    for (const Command &command : commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QStringList commandNames(const QList<Command> &commands)
{
    // help is handled in dispatch() and is no Command, so it is added by hand for the suggestions.
    QStringList names{QStringLiteral("help")};
    for (const Command &command : commands)
        names.append(command.name);
    return names;
}

QList<QCommandLineOption> globalOptions()
{
    return {
        QCommandLineOption(QString::fromLatin1(Option::verbose),
                           QStringLiteral("Show the library's own log messages.")),
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version.")),
    };
}

// Names of the options that take a value, so that their values are not
// taken for positional arguments.
QStringList valueOptionNames(const QList<Command> &commands)
{
    // The options of all commands are gathered because split() runs before the command is known. A
    // name that takes a value in one command is therefore treated so in all.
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

bool isNegativeNumber(const QString &argument)
{
    // A digit has to follow the dash: -60 is a value, while -x and --json stay options.
    static const QRegularExpression number(QStringLiteral("^-[0-9]"));
    return number.match(argument).hasMatch();
}

// The command line with its options first and its positional arguments
// after "--", so that a negative number ("set system.TimeZone -60") is
// taken as a value, not as options.
struct CommandLine {
    QStringList options;
    QStringList positionals;

    QStringList forParser(const QString &program) const
    {
        // QCommandLineParser::parse() skips the first element as the program name, and after "--"
        // it takes everything as positional, whatever it begins with.
        return QStringList{program} + options + QStringList{QStringLiteral("--")} + positionals;
    }
};

CommandLine split(const QStringList &arguments, const QStringList &valueOptions)
{
    // For 'dedederudctl --group radio set system.TimeZone -60 --json' the options become --group,
    // radio, --json and the positionals set, system.TimeZone, -60. The loop starts at 1 to leave
    // out the program name.
    CommandLine line;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            // The typed "--" is dropped, as forParser() puts in its own; what follows is kept
            // unexamined.
            line.positionals += arguments.mid(i + 1);
            break;
        }
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-") || isNegativeNumber(argument)) {
            line.positionals.append(argument);
            continue;
        }
        line.options.append(argument);
        // One or two dashes are cut to compare the bare name. '--group=radio' carries its value
        // already; after '--group' the next argument moves along with it, even if it begins with a
        // dash.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (!name.contains(QLatin1Char('=')) && valueOptions.contains(name) && i + 1 < arguments.size())
            line.options.append(arguments.at(++i));
    }
    return line;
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
    // The text is cut at its headings, so this depends on Qt's untranslated wording. Without
    // "Arguments:" the length is -1, which mid() reads as up to the end.
    const QString text = parser.helpText();
    const int options = text.indexOf(QLatin1String("Options:"));
    const int arguments = text.indexOf(QLatin1String("Arguments:"));
    if (options < 0)
        return QString();
    return text.mid(options, arguments < 0 ? -1 : arguments - options).trimmed() + QLatin1Char('\n');
}

void setUp(QCommandLineParser &parser, const Command *command)
{
    // Needs a newly made parser, as Qt refuses an option name that is added twice. Declaring the
    // positional argument does not make the parser require it; the counts are checked in
    // checkArgumentCount().
    parser.addOptions(globalOptions());
    if (command)
        parser.addOptions(command->options);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."));
}

const char toolDescription[] = "Reads and writes the head unit's settings store, lists the factory defaults,\n"
                               "previews languages and waits for the first frame, through the library.\n";

const char exitStatusText[] = "Exit status: 0 done; 1 the operation failed or found a fault (value not\n"
                              "stored, reset incomplete, stamp check failed in 'files', settings directory\n"
                              "missing or unreadable, time-out, no frame reported by the display); 2 wrong\n"
                              "command line (unknown command, option, key, type or value, missing\n"
                              "argument). Secrets (the Wi-Fi password, the parental password, the\n"
                              "factory-reset code) are masked unless --show-secrets.\n";

const char jsonText[] = "With --json (every command but help) a command prints one JSON object.\n"
                        "Settings are the array \"settings\", each an object with \"key\", \"value\" (a\n"
                        "JSON boolean, number, string, array of strings, or null for none) and \"type\"\n"
                        "(bool, int, string, stringlist, none), plus what the command adds: \"source\"\n"
                        "(stored or default), \"group\", \"default\", \"constant\", \"aliases\",\n"
                        "\"values\", \"disabled\", \"masked\". The object names the \"domain\" and \"group\"\n"
                        "it read; \"files\" lists files as objects with \"name\". An export file has\n"
                        "the same shape with \"format\", \"version\" and \"checksum\" (see 'help\n"
                        "export'). The diagnostics on stderr are then JSON too, one object a line:\n"
                        "{\"error\": TEXT, \"exitCode\": N, \"help\": ...} for the error that ends the\n"
                        "run (nothing on stdout), {\"warning\": TEXT} for a warning.\n";

// The options that only some commands take, wrapped as the help is.
QString commandOptionsLine(const QList<Command> &commands)
{
    QStringList names;
    for (const Command &command : commands) {
        for (const QCommandLineOption &option : command.options)
            names.append(QLatin1String("--") + option.names().constLast());
    }
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    QString text = QStringLiteral("Options of some commands (see 'help COMMAND'):");
    QString line;
    for (const QString &name : qAsConst(names)) {
        const QString word = name + (name == names.constLast() ? QStringLiteral(".") : QStringLiteral(","));
        if (line.size() + 1 + word.size() > 76) {
            text += QLatin1String("\n ") + line;
            line.clear();
        }
        line += QLatin1Char(' ') + word;
    }
    return text + QLatin1String("\n ") + line + QLatin1Char('\n');
}

void printToolHelp(QTextStream &stream, const QList<Command> &commands)
{
    QCommandLineParser parser;
    setUp(parser, nullptr);
    stream << "Usage: " << toolName << " COMMAND [options] [arguments]\n" << toolDescription << '\n' << "Commands:\n";
    const QString helpSynopsis = QStringLiteral("help [COMMAND|json]");
    int width = helpSynopsis.size();
    for (const Command &command : commands)
        width = qMax(width, command.name.size() + 1 + command.syntax.size());
    for (const Command &command : commands) {
        const QString synopsis = (command.name + QLatin1Char(' ') + command.syntax).trimmed();
        stream << "  " << synopsis.leftJustified(width + 2) << command.summary << '\n';
    }
    stream << "  " << helpSynopsis.leftJustified(width + 2) << "Show the help of a command, or of the JSON output.\n\n"
           << optionsHelp(parser).replace(QLatin1String("Options:"), QLatin1String("Options of every command:"))
           << commandOptionsLine(commands) << '\n'
           << exitStatusText << '\n'
           << jsonText << '\n'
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

void printHelpHelp(QTextStream &stream)
{
    stream << "Usage: " << toolName << " help [COMMAND|json]\n"
           << "Shows the list of commands, the help of COMMAND, or the shape of the JSON output.\n";
}

int usageError(QTextStream &err, const QString &message, const QString &topic = QString())
{
    // An empty but non-null topic makes error() point to the tool's own help; a null one would
    // drop the hint.
    return Diagnostics::error(err, ExitUsage, message, topic.isEmpty() ? QStringLiteral("") : topic);
}

int runHelp(const QStringList &topics, const QList<Command> &commands, QTextStream &out, QTextStream &err)
{
    if (topics.isEmpty()) {
        printToolHelp(out, commands);
        return ExitSuccess;
    }
    const QString &topic = topics.first();
    if (topic == QLatin1String("help")) {
        printHelpHelp(out);
        return ExitSuccess;
    }
    if (topic == QLatin1String("json")) {
        out << jsonText;
        return ExitSuccess;
    }
    const Command *command = findCommand(commands, topic);
    if (!command)
        return usageError(err, QStringLiteral("no help for '%1': unknown command%2")
                                   .arg(topic, Suggest::didYouMean(topic, commandNames(commands))));
    printCommandHelp(out, *command);
    return ExitSuccess;
}

int checkArgumentCount(const Command &command, const QStringList &arguments, QTextStream &err)
{
    if (arguments.size() < command.minArguments) {
        // The number of arguments given is the index of the first syntax word that is missing:
        // with the syntax 'KEY VALUE' and one argument, index 1 names VALUE. value() yields an
        // empty string if the syntax has fewer words.
        const QString missing = command.syntax.split(QLatin1Char(' ')).value(arguments.size());
        return usageError(err, QStringLiteral("%1: missing argument %2").arg(command.name, missing), command.name);
    }
    if (command.maxArguments >= 0 && arguments.size() > command.maxArguments) {
        const QString extra = arguments.at(command.maxArguments);
        return usageError(err, QStringLiteral("%1: unexpected argument '%2'").arg(command.name, extra), command.name);
    }
    return ExitSuccess;
}

QStringList optionSpellings(const Command *command)
{
    QList<QCommandLineOption> options = globalOptions();
    if (command)
        options += command->options;
    QStringList spellings;
    for (const QCommandLineOption &option : qAsConst(options)) {
        for (const QString &name : option.names())
            spellings.append(name.size() == 1 ? QLatin1Char('-') + name : QLatin1String("--") + name);
    }
    return spellings;
}

// " (did you mean ...?)" for an unknown option: the options it begins
// (--dry for --dry-run), else those a few edits away. A single letter is
// one edit from every other, so -x gets no letter suggested.
QString optionSuggestion(const QString &spelling, const QStringList &spellings)
{
    if (spelling.size() <= 2)
        return QString();
    // For '--ver' this finds --verbose and --version and names both; the comparison by edits is
    // tried only when nothing begins that way.
    QStringList begun;
    for (const QString &candidate : spellings) {
        if (candidate.startsWith(spelling))
            begun.append(candidate);
    }
    if (!begun.isEmpty())
        return QStringLiteral(" (did you mean %1?)").arg(begun.join(QLatin1String(", ")));
    return Suggest::didYouMean(spelling, spellings);
}

// Parses the line for @p command (null: no command); a usage error's code
// when it is wrong, else ExitSuccess.
int parse(QCommandLineParser &parser, const CommandLine &line, const Command *command, QTextStream &err)
{
    setUp(parser, command);
    const QString topic = command ? command->name : QString();
    if (parser.parse(line.forParser(QLatin1String(toolName))))
        return ExitSuccess;
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return usageError(err, parser.errorText(), topic);
    const QString spelling = (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                           + unknown.first();
    const QString where = command ? QStringLiteral("%1: ").arg(command->name) : QString();
    QString hint = optionSuggestion(spelling, optionSpellings(command));
    if (command && command->maxArguments < 0) // VALUE...: the option may have been meant as a value
        hint += QStringLiteral("; a value that begins with '-' goes after '--': %1 %2 KEY -- %3")
                    .arg(QLatin1String(toolName), command->name, spelling);
    return usageError(err, QStringLiteral("%1unknown option '%2'%3").arg(where, spelling, hint), topic);
}

int checkOptions(const Invocation &call, const Command &command, double *timeout)
{
    const bool hasDomain = call.parser.optionNames().contains(QString::fromLatin1(Option::domain));
    if (hasDomain && !Domains::find(call.value(Option::domain))) {
        const QString name = call.value(Option::domain);
        return call.usage(
            QStringLiteral("unknown domain '%1'%2 (one of %3)")
                .arg(name, Suggest::didYouMean(name, Domains::names()), Domains::names().join(QLatin1String(", "))));
    }
    *timeout = -1;
    if (command.waitsForLock && call.parser.optionNames().contains(QString::fromLatin1(Option::timeout))) {
        bool ok = false;
        *timeout = call.value(Option::timeout).toDouble(&ok);
        if (!ok || *timeout < 0)
            return call.usage(
                QStringLiteral("--timeout: '%1' is not a number of seconds").arg(call.value(Option::timeout)));
    }
    return ExitSuccess;
}

int runCommand(const Command &command, const CommandLine &line, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    if (const int status = parse(parser, line, &command, err))
        return status;
    if (parser.isSet(QStringLiteral("help"))) {
        printCommandHelp(out, command);
        return ExitSuccess;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << toolName << ' ' << QCoreApplication::applicationVersion() << '\n';
        return ExitSuccess;
    }
    Invocation call(parser, out, err);
    call.commandName = command.name;
    call.arguments = parser.positionalArguments().mid(1);
    if (const int status = checkArgumentCount(command, call.arguments, err))
        return status;
    double timeout = -1;
    if (const int status = checkOptions(call, command, &timeout))
        return status;

    DataSaveControl::initQSettingPath();
    DataDefault::initDataDefault();
    if (!command.waitsForLock)
        return command.run(call);
    const LockWait::Access access = command.writes ? LockWait::Access::Write : LockWait::Access::Read;
    return LockWait::run([&] { return command.run(call); }, access, timeout, call.domain().directory());
}

// The hidden build-time options: --generate-completion FILE and
// --generate-man FILE.
int generate(const QStringList &arguments, const QList<Command> &commands, QTextStream &err)
{
    const QString what = arguments.value(1);
    QFile file(arguments.value(2));
    if (arguments.size() != 3
        || (what != QLatin1String("--generate-completion") && what != QLatin1String("--generate-man")))
        return usageError(err, QStringLiteral("usage: %1 --generate-completion|--generate-man FILE")
                                   .arg(QLatin1String(toolName)));
    DataDefault::initDataDefault();
    QString text;
    if (what == QLatin1String("--generate-completion")) {
        text = DocGen::completion(commands, globalOptions());
    } else {
        DocGen::Help help;
        help.description = QString::fromLatin1(toolDescription);
        help.globalOptions = globalOptions();
        help.exitStatus = QString::fromLatin1(exitStatusText).mid(int(sizeof "Exit status: ") - 1);
        help.json = QString::fromLatin1(jsonText);
        text = DocGen::manPage(commands, help, QCoreApplication::applicationVersion());
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush())
        return usageError(err, QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    return ExitSuccess;
}

int dispatch(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QList<Command> commands = allCommands();
    // Tested on the raw arguments: without a command the parser knows just globalOptions() and
    // would refuse these as unknown.
    if (arguments.value(1).startsWith(QLatin1String("--generate-")))
        return generate(arguments, commands, err);
    const CommandLine line = split(arguments, valueOptionNames(commands));
    const QString name = line.positionals.value(0);
    if (name.isEmpty()) {
        // Without a command only the global options are valid, so '--json' alone ends as an
        // unknown option. Version wins when help is given too.
        QCommandLineParser parser;
        if (const int status = parse(parser, line, nullptr, err))
            return status;
        if (parser.isSet(QStringLiteral("version"))) {
            out << toolName << ' ' << QCoreApplication::applicationVersion() << '\n';
            return ExitSuccess;
        }
        if (parser.isSet(QStringLiteral("help")))
            return runHelp({}, commands, out, err);
        return usageError(err, QStringLiteral("no command given; usage: %1 COMMAND [options] [arguments]")
                                   .arg(QLatin1String(toolName)));
    }
    if (name == QLatin1String("help")) {
        QCommandLineParser parser;
        if (const int status = parse(parser, line, nullptr, err))
            return status;
        return runHelp(line.positionals.mid(1), commands, out, err);
    }
    const Command *command = findCommand(commands, name);
    if (!command)
        return usageError(err, QStringLiteral("unknown command '%1'%2")
                                   .arg(name, Suggest::didYouMean(name, commandNames(commands))));
    return runCommand(*command, line, out, err);
}
} // namespace

namespace Ctl
{
int run(const QStringList &arguments)
{
    g_verbose = arguments.contains(QLatin1String("--verbose"));
    const int end = arguments.indexOf(QLatin1String("--"));
    Diagnostics::setJson(arguments.mid(0, end < 0 ? arguments.size() : end).contains(QLatin1String("--json")));
    qInstallMessageHandler(messageHandler);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The tool speaks UTF-8 whatever the locale (Qt 6 streams always do).
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
#endif
    const int status = dispatch(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}
} // namespace Ctl
