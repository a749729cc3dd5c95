/*
 * Builds two texts from the command list and the setting tables, a bash completion script and a
 * roff man page, and returns each as a string without writing a file. Both builders walk the same
 * commands: the completion turns names and options into arms of bash case statements, the man page
 * into headed sections with option entries. The completion takes its keys from settingKeys(),
 * while the man page prints the whole table of key constants. Shell quoting goes through
 * SettingValue::shellWord(), roff escaping through roff() and filled().
 */
#include "docgen.h"

#include "domainaccess.h"
#include "keytable.h"
#include "settingrules.h"
#include "settingvalue.h"

#include "platformpaths_p.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace
{
// Option names are held without dashes, so the length decides here: "h" becomes "-h", "json"
// becomes "--json".
QString spelling(const QString &name)
{
    return name.size() == 1 ? QLatin1Char('-') + name : QLatin1String("--") + name;
}

QStringList spellings(const QList<QCommandLineOption> &options)
{
    QStringList result;
    for (const QCommandLineOption &option : options) {
        for (const QString &name : option.names())
            result.append(spelling(name));
    }
    return result;
}

// An option counts as taking a value when its valueName() is set. completion() needs the list so
// that the word after such an option is not taken for the command or an argument.
QStringList valueOptions(const QList<Command> &commands, const QList<QCommandLineOption> &globalOptions)
{
    QList<QCommandLineOption> options = globalOptions;
    for (const Command &command : commands)
        options += command.options;
    QStringList result;
    for (const QCommandLineOption &option : qAsConst(options)) {
        if (!option.valueName().isEmpty())
            result += spellings({option});
    }
    // Several commands share an option such as the lock timeout, which would otherwise be repeated
    // within one case pattern.
    result.removeDuplicates();
    return result;
}

QString words(const QStringList &list)
{
    QStringList quoted;
    for (const QString &word : list)
        quoted.append(SettingValue::shellWord(word));
    return quoted.join(QLatin1Char(' '));
}

// Text for roff: backslashes and leading dots or quotes escaped.
QString roff(const QString &text)
{
    QString escaped = text;
    // Backslashes go first: the later steps add some of their own, which would be escaped again.
    // The text a\b-c ends as a\eb\-c.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\e"));
    escaped.replace(QLatin1Char('-'), QLatin1String("\\-"));
    // Multiline matching lets ^ stand at the start of each line. Roff would read a line that
    // begins with a dot or quote as a request, so the zero-width \& goes before it.
    static const QRegularExpression lineStart(QStringLiteral("^([.'])"), QRegularExpression::MultilineOption);
    escaped.replace(lineStart, QStringLiteral("\\&\\1"));
    return escaped;
}

// Help text as filled paragraphs: its line ends are only where the help
// wraps, blank lines part paragraphs.
QString filled(const QString &text)
{
    QStringList paragraphs = text.trimmed().split(QStringLiteral("\n\n"));
    // simplified() joins the lines of a paragraph before roff() looks for line starts, so only its
    // first character can need the \& guard.
    for (QString &paragraph : paragraphs)
        paragraph = roff(paragraph.simplified());
    return paragraphs.join(QStringLiteral("\n.PP\n")) + QLatin1Char('\n');
}

QString optionEntries(const QList<QCommandLineOption> &options)
{
    QString text;
    for (const QCommandLineOption &option : options) {
        if (option.flags() & QCommandLineOption::HiddenFromHelp)
            continue;
        QStringList names;
        // Names are escaped before the font codes are added; roff() on the finished text would
        // turn \fB and \fR into visible backslashes.
        for (const QString &name : option.names())
            names.append(QStringLiteral("\\fB%1\\fR").arg(roff(spelling(name))));
        text += QStringLiteral(".TP\n") + names.join(QLatin1String(", "));
        if (!option.valueName().isEmpty())
            text += QStringLiteral(" \\fI%1\\fR").arg(roff(option.valueName()));
        text += QLatin1Char('\n') + roff(option.description()) + QLatin1Char('\n');
    }
    return text;
}

// An entry of the EXAMPLES section. Its texts reach the page without passing through roff(), so
// the dashes of options are already written as \- in command. A line break there parts two command
// lines, and exampleSection() puts the tool's name before each.
struct Example {
    const char *what;
    const char *command;
};

const Example examples[] = {
    {"Read a setting, then change it:", "get system.language\nset system.language fr"},
    {"Give up at once, with nothing written, when another process holds the lock:",
     "set \\-\\-timeout 0 system.TimeZone 60"},
    {"Keep the settings and restore them later (the file is readable for its owner only):",
     "export settings.json\nimport settings.json"},
    {"Check the stamps of the settings files (exit 1 when one fails):", "files"},
    {"Print each change of the general settings as JSON lines:", "watch \\-\\-json"},
    {"In a start-up script, wait at most 5 seconds for the first frame:", "wait\\-frame \\-\\-timeout 5"},
};

QString exampleSection()
{
    QString text = QStringLiteral(".SH EXAMPLES\n");
    for (const Example &example : examples) {
        QString lines;
        for (const QString &line : QString::fromLatin1(example.command).split(QLatin1Char('\n')))
            lines += QLatin1String(toolName) + QLatin1Char(' ') + line + QLatin1Char('\n');
        // lines ends with a line break, so that .fi starts a line of its own, as a roff request
        // must.
        text += QStringLiteral(".PP\n%1\n.RS\n.nf\n%2.fi\n.RE\n").arg(QString::fromLatin1(example.what), lines);
    }
    return text;
}

QString fileSection()
{
    // The configured roots are used, so the page does not depend on the roots in force while it is
    // generated.
    const QString settings = PlatformPaths::organisationDirectory(PlatformPaths::configuredPersistentRoot());
    const QString volatileDirectory = PlatformPaths::organisationDirectory(PlatformPaths::configuredVolatileRoot());
    return QStringLiteral(".SH FILES\n"
                          ".TP\n%1\nThe settings directory: the INI files of the general settings and the other "
                          "persistent domains, on the flash.\n"
                          ".TP\n%2\nThe volatile directory: the settings that do not outlive a restart.\n"
                          ".TP\n%3\nThe display driver's first-frame monitor file, read by \\fBwait\\-frame\\fR.\n"
                          ".PP\nThe paths are fixed when the library is configured; \\fB%4 info\\fR shows them.\n")
        .arg(roff(settings), roff(volatileDirectory), roff(PlatformPaths::configuredFrameMonitorFile()),
             QLatin1String(toolName));
}
} // namespace

namespace
{
// A constant's text that names a setting: "group.name". The constants
// also hold the values settings take ("on", "ar", "120s", "through") and
// bare group names ("audio"), which are no keys.
bool looksLikeKey(const QString &text)
{
    // The dot needs text on both sides: "audio", ".x" and "audio." are refused, "system.language"
    // passes.
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot > 0 && !text.endsWith(QLatin1Char('.'));
}
} // namespace

namespace DocGen
{
QStringList settingKeys()
{
    // The defaults' keys are taken as they are. Only the constants are filtered, by form and
    // against the known values, since a value can contain a dot as well.
    QStringList keys = SettingRules::allDefaults().keys();
    const QStringList values = SettingRules::allKnownValues();
    for (int i = 0; i < keyConstantCount; ++i) {
        const QString &text = *keyConstants[i].text;
        if (looksLikeKey(text) && !values.contains(text))
            keys.append(text);
    }
    keys.removeDuplicates();
    keys.removeAll(QString());
    std::sort(keys.begin(), keys.end());
    return keys;
}

QString completion(const QList<Command> &commands, const QList<QCommandLineOption> &globalOptions)
{
    QStringList names{QStringLiteral("help")};
    QStringList keyCommands;
    for (const Command &command : commands) {
        names.append(command.name);
        if (command.takesKey)
            keyCommands.append(command.name);
    }
    QString script;
    QTextStream s(&script);
    // The loop over the words before the cursor finds the command and counts the arguments after
    // it in position. The arm of the value options must come before -*, because it skips the next
    // word too. For "set --timeout 5 sys" with the cursor on the last word, 5 is skipped and
    // position stays 0, where a key is still offered. The case on prev then completes option
    // values: words for --domain and --type, nothing for the other value options.
    s << "# bash completion for " << toolName << "; generated from its help and key list.\n"
      << "_dedederudctl_keys=(" << words(settingKeys()) << ")\n\n"
      << "_dedederudctl()\n{\n"
      << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      << "    local command= position=0 i key\n"
      << "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
      << "        case ${COMP_WORDS[i]} in\n"
      << "        " << valueOptions(commands, globalOptions).join(QLatin1Char('|')) << ") ((i++)) ;;\n"
      << "        -*) ;;\n"
      << "        *) if [[ -z $command ]]; then command=${COMP_WORDS[i]}; else ((position++)); fi ;;\n"
      << "        esac\n"
      << "    done\n"
      << "    COMPREPLY=()\n"
      << "    case $prev in\n"
      << "    --domain) COMPREPLY=($(compgen -W " << SettingValue::shellWord(Domains::names().join(QLatin1Char(' ')))
      << " -- \"$cur\")); return ;;\n"
      << "    --type) COMPREPLY=($(compgen -W "
      << SettingValue::shellWord(SettingValue::typeNames().join(QLatin1Char(' '))) << " -- \"$cur\")); return ;;\n"
      << "    " << valueOptions(commands, globalOptions).join(QLatin1Char('|')) << ") return ;;\n"
      << "    esac\n"
      << "    if [[ $cur == -* ]]; then\n"
      << "        case $command in\n";
    // Each arm offers the global options with the command's own. The -- before $cur keeps compgen
    // from reading a word such as --js as an option to itself.
    for (const Command &command : commands) {
        s << "        " << command.name << ") COMPREPLY=($(compgen -W "
          << SettingValue::shellWord((spellings(globalOptions) + spellings(command.options)).join(QLatin1Char(' ')))
          << " -- \"$cur\")) ;;\n";
    }
    s << "        *) COMPREPLY=($(compgen -W "
      << SettingValue::shellWord(spellings(globalOptions).join(QLatin1Char(' '))) << " -- \"$cur\")) ;;\n"
      << "        esac\n"
      << "        return\n"
      << "    fi\n"
      << "    if [[ -z $command ]]; then\n"
      << "        COMPREPLY=($(compgen -W " << SettingValue::shellWord(names.join(QLatin1Char(' ')))
      << " -- \"$cur\"))\n"
      << "        return\n"
      << "    fi\n"
      << "    case $command in\n"
      << "    import|export)\n"
      << "        if ((position == 0)); then\n"
      << "            compopt -o filenames 2>/dev/null\n"
      << "            COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      << "        fi ;;\n"
      << "    help) ((position == 0)) && COMPREPLY=($(compgen -W "
      << SettingValue::shellWord((names + QStringList{QStringLiteral("json")}).join(QLatin1Char(' ')))
      << " -- \"$cur\")) ;;\n";
    // Without a command that takes a key the arm would have an empty pattern, which bash rejects.
    // The keys are matched in a loop over the array because compgen -W would split them at blanks;
    // printf %q quotes each match for the command line.
    if (!keyCommands.isEmpty()) {
        s << "    " << keyCommands.join(QLatin1Char('|')) << ")\n"
          << "        ((position == 0)) || return\n"
          << "        for key in \"${_dedederudctl_keys[@]}\"; do\n"
          << "            [[ $key == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$key\")\")\n"
          << "        done ;;\n";
    }
    s << "    esac\n"
      << "    return 0\n"
      << "}\n"
      << "complete -F _dedederudctl " << toolName << '\n';
    s.flush();
    return script;
}

QString manPage(const QList<Command> &commands, const Help &help, const QString &version)
{
    QString page;
    QTextStream s(&page);
    s << ".TH DEDEDERUDCTL 1 \"\" \"" << toolName << ' ' << version << "\" \"User Commands\"\n"
      << ".SH NAME\n"
      << toolName << " \\- read and write the head unit's settings store\n"
      << ".SH SYNOPSIS\n.B " << toolName << "\n.I COMMAND\n[\\fIoptions\\fR] [\\fIarguments\\fR]\n"
      << ".SH DESCRIPTION\n"
      << filled(help.description)
      << ".SH OPTIONS\nThese options are taken by every command; the others are listed with their commands.\n"
      << optionEntries(help.globalOptions) << ".SH COMMANDS\n";
    for (const Command &command : commands) {
        // The syntax may be empty, and trimmed() then drops the blank after the name.
        s << ".SS " << roff((command.name + QLatin1Char(' ') + command.syntax).trimmed()) << '\n'
          << filled(command.summary);
        if (!command.description.isEmpty())
            s << ".PP\n" << filled(command.description);
        s << optionEntries(command.options);
    }
    s << ".SH JSON OUTPUT\n"
      << filled(help.json) << ".SH EXIT STATUS\n"
      << filled(help.exitStatus) << exampleSection()
      << ".SH KEYS\nThe key constants of the installed headers and their texts:\n.PP\n";
    // Values and bare group names are listed here too, which settingKeys() filters out. The .br
    // keeps roff from filling the entries into one paragraph.
    for (int i = 0; i < keyConstantCount; ++i)
        s << roff(QString::fromLatin1(keyConstants[i].name)) << " = "
          << roff(SettingValue::shellWord(*keyConstants[i].text)) << "\n.br\n";
    s << fileSection() << ".SH SEE ALSO\nThe README of dedederud.\n";
    s.flush();
    return page;
}
} // namespace DocGen
