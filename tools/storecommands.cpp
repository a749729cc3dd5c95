// Commands on single settings and the factory defaults.
#include "command.h"
#include "domainaccess.h"
#include "generalsettings.h"
#include "keytable.h"
#include "settingrules.h"
#include "settingvalue.h"
#include "storeaccess.h"
#include "suggest.h"

#include "platformpaths_p.h"

#include "store/toolinterface_p.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QJsonArray>

using namespace StoreAccess;

namespace
{
// These names serve twice: storeCommands() registers the options under them and the run functions
// query call.isSet() or call.value() with them, so both sides must go through the constants.
const char typeOption[] = "type";
const char noStampOption[] = "no-stamp";
const char valueOption[] = "value";

// The word scripts find under "source" in the JSON output, and people in the second column of
// list. runUnset passes false in every case, since the default applies once the key is gone.
QString sourceName(bool stored)
{
    return stored ? QStringLiteral("stored") : QStringLiteral("default");
}

// The frame of the JSON output for commands that work on a group. describe, keys and defaults read
// no group and print a bare "settings" object instead.
QJsonObject documentOf(const Invocation &call, const QJsonArray &settings)
{
    return QJsonObject{{QStringLiteral("domain"), call.domain().name},
                       {QStringLiteral("group"), call.group()},
                       {QStringLiteral("settings"), settings}};
}

// One setting in the JSON output, a secret masked and marked as such.
QJsonObject shownJson(const Invocation &call, const QString &key, const QVariant &value,
                      QJsonObject more = QJsonObject())
{
    // call.shown() gives back either the value itself or something in its place, so masking is
    // found by comparing the two. An unmasked setting gets no "masked" member at all, not one that
    // is false.
    const QVariant visible = call.shown(key, value);
    if (visible != value)
        more.insert(QStringLiteral("masked"), true);
    // The visible value goes on from here, not the real one, so the secret cannot reach the
    // document by this path.
    return settingJson(key, visible, more);
}

// A value as people see it, a secret masked.
QString shownText(const Invocation &call, const QString &key, const QVariant &value)
{
    // The same comparison as in shownJson(), but people get the fixed mask text in place of
    // whatever call.shown() returned.
    const QVariant visible = call.shown(key, value);
    return visible != value ? SettingRules::maskedText() : SettingValue::display(value);
}

// Where the type stands in the brackets: Back gives "(NOTE, TYPE)", Front gives "(TYPE, NOTE)".
// runSet takes Front because its note ends in a file name.
enum class TypeIn { Front, Back };

// "KEY = VALUE (NOTE, TYPE)" as get, set and unset show a value. An empty
// list shows no word, so that what follows "=" stores the same value again.
QString shownLine(const Invocation &call, const QString &key, const QVariant &value, const QString &note,
                  TypeIn typeIn = TypeIn::Back, const QString &more = QString())
{
    // Compared here once more although shownText() masks by itself, because the hint on
    // --show-secrets at the end of the line depends on it.
    const QVariant visible = call.shown(key, value);
    const bool masked = visible != value;
    QString type = SettingValue::typeName(value);
    // Since an empty list leaves nothing after "=", the brackets have to say that it is empty and
    // not missing.
    if (SettingValue::isEmptyList(value))
        type.prepend(QLatin1String("empty "));
    const QString details = typeIn == TypeIn::Front ? type + QLatin1String(", ") + note
                                                    : note + QLatin1String(", ") + type;
    QString shown = shownText(call, key, value);
    // The blank belongs to the value, not to the format: a value 60 gives "KEY = 60 (...", an
    // empty list gives "KEY = (..." without a second blank.
    if (!shown.isEmpty())
        shown += QLatin1Char(' ');
    // One arg() call with all five texts replaces the markers in a single pass. Chained calls
    // would take a "%1" inside a stored value for a marker and garble the line.
    return QStringLiteral("%1 = %2(%3%4%5)\n")
        .arg(SettingValue::shellWord(key), shown, details, more,
             masked ? QStringLiteral("; masked, --show-secrets shows it") : QString());
}

// Other domains than the general settings have no default group.
int checkGroupGiven(const Invocation &call)
{
    // For the general settings call.group() is used even when no --group was given. Callers test
    // the returned status as a condition, so they go on just when it is ExitSuccess, that is zero.
    if (call.domain().isGeneral() || call.groupGiven())
        return ExitSuccess;
    return call.usage(QStringLiteral("--domain %1 needs --group NAME").arg(call.domain().name));
}

// --- get -------------------------------------------------------------------

int printGot(const Invocation &call, const QString &key, const QVariant &value, bool stored)
{
    // --value is tested first and so wins over --json. The value still passes through
    // call.shown(), though runGet has already refused a secret that would come out masked.
    if (call.isSet(valueOption))
        call.out << SettingValue::bare(call.shown(key, value));
    else if (call.json())
        call.print(documentOf(call, {shownJson(call, key, value, {{QStringLiteral("source"), sourceName(stored)}})}));
    else
        call.out << shownLine(call, key, value, stored ? QStringLiteral("stored") : QStringLiteral("factory default"));
    // A factory default counts as success like a stored value; a script that must tell them apart
    // reads "source" in the JSON output.
    return ExitSuccess;
}

// Works from cheap to costly: the arguments are checked first, then the directory, and the store
// is read last. Wrong usage is thus reported as such even where the settings directory is
// unusable.
int runGet(Invocation &call)
{
    const QString key = call.arguments.at(0);
    const DomainAccess &domain = call.domain();
    if (const int status = checkGroupGiven(call))
        return status;
    // The keys of the other domains have no list of factory defaults to be checked against, so a
    // mistyped key there shows up later as not stored.
    if (domain.isGeneral()) {
        if (const int status = checkKnownKey(call, key))
            return status;
    }
    // A script reading --value would take the mask for the secret.
    if (call.isSet(valueOption) && SettingRules::isSecret(key) && !call.showSecrets())
        return call.usage(QStringLiteral("%1 is a secret: --value prints it only with --show-secrets")
                              .arg(SettingValue::shellWord(key)));
    // Stays invalid for the other domains and for general keys without a default. The code below
    // takes an invalid factory value as "nothing to fall back on".
    const QVariant factory = domain.isGeneral() ? DataDefault::getDefault(key) : QVariant();
    if (const int status = checkDirectoryForReads(call, domain))
        return status;
    // Both warnings leave the exit status alone: the value is still printed as the library reads
    // it, and the user learns why it may surprise.
    warnUnknownGroup(call, domain, call.group());
    warnDamagedFile(call, domain);
    QVariant value;
    const bool stored = domain.read(call.group(), key, &value);
    // Reached, for example, by an unknown general key that --force let past checkKnownKey() but
    // that no one has stored. An existing default would have made this a success.
    if (!stored && !factory.isValid())
        return call.fail(ExitFailure,
                         QStringLiteral("%1 is not stored in group '%2'%3")
                             .arg(SettingValue::shellWord(key), call.group(),
                                  domain.isGeneral() ? QStringLiteral(" and has no factory default") : QString()));
    // Three cases: a stored value with a factory default is brought to the type of that default,
    // so that get shows the type the setting is meant to have; a stored value without one is shown
    // as read; otherwise the default itself is the value.
    value = stored ? (factory.isValid() ? SettingValue::asTypeOf(value, factory) : value) : factory;
    return printGot(call, key, value, stored);
}

// --- set -------------------------------------------------------------------

// The type a value of @p key is written as, or an empty string after an error.
QString typeToWrite(const Invocation &call, const QString &key, const QVariant &factory)
{
    // Without --type the factory default decides, and a key that has none is written as a string.
    // That covers every key of the other domains, for which runSet passes an invalid factory
    // value.
    if (!call.isSet(typeOption))
        return factory.isValid() ? SettingValue::typeName(factory) : QStringLiteral("string");
    const QString type = call.value(typeOption);
    // The message is printed here and the status of call.usage() is dropped, because this function
    // returns a type name. runSet turns the empty string into ExitUsage.
    if (!SettingValue::typeNames().contains(type)) {
        call.usage(QStringLiteral("unknown type '%1'%2 (one of %3)")
                       .arg(type, Suggest::didYouMean(type, SettingValue::typeNames()),
                            SettingValue::typeNames().join(QLatin1String(", "))));
        return QString();
    }
    const QString factoryType = SettingValue::typeName(factory);
    // With an int default, --type string is refused unless --force is given, while --type int
    // passes. A key without a factory default accepts each of the known types, as there is nothing
    // to contradict.
    if (factory.isValid() && type != factoryType && !call.isSet(Option::force)) {
        call.usage(QStringLiteral("%1 is %2 setting; --type %3 does not fit (--force writes it anyway)")
                       .arg(SettingValue::shellWord(key), SettingValue::withArticle(factoryType), type));
        return QString();
    }
    return type;
}

// The checks on arguments, value, root and group all come before domain.write(), so a refused
// command has not touched the setting. Success is reported after verifyWrite() has looked at the
// result, not after the write itself.
int runSet(Invocation &call)
{
    const QString key = call.arguments.at(0);
    const DomainAccess &domain = call.domain();
    if (const int status = checkGroupGiven(call))
        return status;
    // Tested before the value is parsed: for a domain that is read only, no value could be right,
    // and a message about the value would mislead.
    if (!domain.writable)
        return call.usage(QStringLiteral("the domain %1 holds records; the tool reads it only").arg(domain.name));
    if (domain.isGeneral()) {
        if (const int status = checkKnownKey(call, key))
            return status;
    }
    // Does two jobs below: it gives the type to write when --type is absent, and it is what an
    // explicit --type is measured against.
    const QVariant factory = domain.isGeneral() ? DataDefault::getDefault(key) : QVariant();
    const QString type = typeToWrite(call, key, factory);
    // The error has already been printed by typeToWrite(); a second message here would double it.
    if (type.isEmpty())
        return ExitUsage;
    QString error;
    // Everything after the key is the value, so "set KEY a b" hands over {a, b} and "set KEY" an
    // empty list of words. The latter is how a stringlist is set to the empty list.
    const QVariant value = SettingValue::parse(type, call.arguments.mid(1), &error);
    // Validity of the QVariant is the sign of success, not its content: an empty string or an
    // empty list is a valid value and passes.
    if (!value.isValid())
        return call.usage(QStringLiteral("set %1: %2").arg(SettingValue::shellWord(key), error));
    // Known values exist for general settings alone. An empty answer means no objection, which
    // includes settings that take any value.
    const QString unknownValue = domain.isGeneral() ? SettingRules::checkKnownValue(key, value) : QString();
    if (!unknownValue.isEmpty() && !call.isSet(Option::force))
        return call.usage(
            QStringLiteral("set %1: %2 (--force stores it anyway)").arg(SettingValue::shellWord(key), unknownValue));

    // Persistent and volatile domains lie below different roots, and the one that matters is the
    // one this domain writes to.
    const QString root = domain.isPersistent() ? PlatformPaths::persistentRoot() : PlatformPaths::volatileRoot();
    // Asked before the write, so that a missing or unusable root is named as the cause and does
    // not surface as a value that failed to arrive.
    const QString rootProblem = GeneralSettings::rootProblem(root, domain.isPersistent());
    if (!rootProblem.isEmpty())
        return call.fail(ExitFailure,
                         QStringLiteral("%1 not stored: %2").arg(SettingValue::shellWord(key), rootProblem));
    // The last check before the write. A mistyped group would otherwise create a new one: the
    // general settings refuse it without --force, the other domains go on with a note.
    if (const int status = checkNewGroup(call, domain, call.group()))
        return status;
    // The option is negative, the parameter positive. The same flag goes to the write and to its
    // verification, so both agree on whether the file should carry a new stamp.
    const bool restamp = !call.isSet(noStampOption);
    // The write reports no outcome here. Whether the value reached the file is found out by
    // verifyWrite(), which must therefore follow directly and gets the same group, key and value.
    domain.write(call.group(), key, value, restamp);
    if (const int status = verifyWrite(call, domain, call.group(), key, &value, restamp))
        return status;
    // The output shows the value as parsed, which verifyWrite() has just confirmed, together with
    // the file it went to.
    if (call.json())
        call.print(documentOf(call, {shownJson(call, key, value, {{QStringLiteral("file"), domain.currentFile()}})}));
    else
        call.out << shownLine(call, key, value, QStringLiteral("stored in %1").arg(domain.currentFile()),
                              TypeIn::Front);
    return ExitSuccess;
}

// --- unset -----------------------------------------------------------------

int runUnset(Invocation &call)
{
    // unset is registered without --domain, so everything here concerns the general settings. That
    // is why the tests on isGeneral() and on a given group, which runGet and runSet need, are
    // absent.
    const QString key = call.arguments.at(0);
    if (const int status = checkKnownKey(call, key))
        return status;
    // Must pass before the key is looked up: without a usable directory, "not stored" would say
    // nothing about the setting.
    if (const int status = checkDirectory(call, call.domain()))
        return status;
    const DomainAccess &domain = call.domain();
    warnUnknownGroup(call, domain, call.group());
    // read() wants a place for the value, but just its return value counts here.
    QVariant unused;
    const bool wasStored = domain.read(call.group(), key, &unused);
    // A key that is not stored leaves the file untouched, stamp included, and the command still
    // succeeds. Running unset twice is thus harmless: the second run reports "was not stored".
    if (wasStored) {
        const bool restamp = !call.isSet(noStampOption);
        // Goes to the library directly and not through DomainAccess as the write in runSet does,
        // since removal exists for the general settings alone.
        DataSaveControl::removeSettingData(key, call.group(), restamp);
        // The null pointer stands in the place of the expected value: after a removal there is
        // none, and the key is to be gone from the file.
        if (const int status = verifyWrite(call, domain, call.group(), key, nullptr, restamp))
            return status;
    }
    // What reads give from now on, whether or not something was removed just before.
    const QVariant factory = DataDefault::getDefault(key);
    if (call.json()) {
        // "source" is the default in both cases; "removed" is what tells a real removal from a key
        // that was not there.
        QJsonObject more{{QStringLiteral("source"), sourceName(false)}, {QStringLiteral("removed"), wasStored}};
        call.print(documentOf(call, {shownJson(call, key, factory, more)}));
        return ExitSuccess;
    }
    const QString what = wasStored ? QStringLiteral("removed from %1").arg(domain.currentFile())
                                   : QStringLiteral("was not stored");
    // For an int default of 60 and a key that was not stored, the line reads "KEY = 60 (factory
    // default, int; was not stored)".
    call.out << shownLine(call, key, factory, QStringLiteral("factory default"), TypeIn::Back,
                          QStringLiteral("; ") + what);
    return ExitSuccess;
}

// --- list ------------------------------------------------------------------

struct Entry {
    // Kept for each entry because domainEntries() may gather several groups into one vector.
    QString group;
    QString key;
    // The value in force, already chosen between stored and default, so the callers need not
    // choose again.
    QVariant value;
    // False means that value is the factory default. Entries of the other domains have it true
    // throughout, as they have no defaults.
    bool stored;
};

// Merges the factory defaults with the stored keys of the group. With defaults for a and b and
// stored values for b and c, the result is a as default, b and c as stored. runList shows all of
// them, runDiff filters them.
QVector<Entry> generalEntries(const Invocation &call)
{
    const QHash<QString, QVariant> defaults = SettingRules::allDefaults();
    const DomainAccess &domain = call.domain();
    QStringList keys = defaults.keys() + domain.keys(call.group());
    // A key that has a default and is stored as well comes from both lists; without this step it
    // would be listed twice.
    keys.removeDuplicates();
    QVector<Entry> entries;
    // Sorting is needed for a steady order, since the keys of a QHash come in no particular one.
    for (const QString &key : sorted(keys)) {
        QVariant value;
        // Invalid for a stored key that has no factory default; such a key keeps its value as
        // read.
        const QVariant factory = defaults.value(key);
        const bool stored = domain.read(call.group(), key, &value);
        // The same conversion as in runGet, so get and list agree on the type. runDiff relies on
        // it too, as it compares the value with the default.
        if (stored && factory.isValid())
            value = SettingValue::asTypeOf(value, factory);
        entries.append({call.group(), key, stored ? value : factory, stored});
    }
    return entries;
}

// Lists what is stored and nothing else. Keys are sorted within each group, while the groups keep
// the order in which the domain names them.
QVector<Entry> domainEntries(const Invocation &call)
{
    const DomainAccess &domain = call.domain();
    // A given --group is taken as it is, even if the domain does not hold it; runList warns about
    // that beforehand.
    const QStringList groups = call.groupGiven() ? QStringList{call.group()} : domain.groups();
    QVector<Entry> entries;
    for (const QString &group : groups) {
        for (const QString &key : sorted(domain.keys(group))) {
            QVariant value;
            // A key that is listed but cannot be read is left out, since there is no default to
            // show in its place.
            if (domain.read(group, key, &value))
                entries.append({group, key, value, true});
        }
    }
    return entries;
}

// Chooses how to collect the entries by the kind of domain, then prints all of them in one of two
// forms. An empty result is a success as well.
int runList(Invocation &call)
{
    const DomainAccess &domain = call.domain();
    if (const int status = checkDirectoryForReads(call, domain))
        return status;
    // In another domain without --group every group is listed, so call.group() plays no part and a
    // warning about it would be wrong.
    if (domain.isGeneral() || call.groupGiven())
        warnUnknownGroup(call, domain, call.group());
    warnDamagedFile(call, domain);
    const QVector<Entry> entries = domain.isGeneral() ? generalEntries(call) : domainEntries(call);
    if (call.json()) {
        QJsonArray settings;
        for (const Entry &entry : entries)
            settings.append(shownJson(call, entry.key, entry.value,
                                      {{QStringLiteral("source"), sourceName(entry.stored)},
                                       {QStringLiteral("group"), entry.group}}));
        QJsonObject document = documentOf(call, settings);
        // documentOf() has put in a single group, which would be false for a listing that spans
        // them all.
        if (!domain.isGeneral() && !call.groupGiven())
            document.remove(QStringLiteral("group"));
        call.print(document);
        return ExitSuccess;
    }
    QVector<QStringList> rows;
    for (const Entry &entry : entries) {
        QStringList row{SettingValue::shellWord(entry.key), sourceName(entry.stored),
                        SettingValue::typeName(entry.value), shownText(call, entry.key, entry.value)};
        // The general settings show one group at a time, so the extra column appears for the other
        // domains alone. It goes in front, ahead of the key.
        if (!domain.isGeneral())
            row.prepend(SettingValue::shellWord(entry.group));
        rows.append(row);
    }
    printTable(call.out, rows);
    return ExitSuccess;
}

// --- describe and keys -----------------------------------------------------

QStringList constantsOf(const QString &key)
{
    // Several constants may have the same text, hence a list. It keeps the order of the table, and
    // runDescribe takes the first as the constant and the rest as aliases.
    QStringList names;
    for (int i = 0; i < keyConstantCount; ++i) {
        // The table holds pointers to the QString constants, so the text has to be dereferenced
        // before it is compared.
        if (*keyConstants[i].text == key)
            names.append(QString::fromLatin1(keyConstants[i].name));
    }
    return names;
}

// Gives the second half of the candidates for "did you mean" in runDescribe; the first half are
// the keys with a factory default. Texts that several constants share stay in more than once.
QStringList constantTexts()
{
    QStringList texts;
    for (int i = 0; i < keyConstantCount; ++i)
        texts.append(*keyConstants[i].text);
    return texts;
}

// Works from the built-in defaults and the constants and does not read the store. So it needs no
// check of the settings directory, and works before one exists.
int runDescribe(Invocation &call)
{
    const QString key = call.arguments.at(0);
    const QVariant factory = DataDefault::getDefault(key);
    const QStringList constants = constantsOf(key);
    // One of the two is enough: a key may have a default and no constant, or a constant and no
    // default.
    if (!factory.isValid() && constants.isEmpty())
        return call.usage(QStringLiteral("unknown key %1%2: no factory default and no constant")
                              .arg(SettingValue::shellWord(key),
                                   Suggest::didYouMean(key, SettingRules::allDefaults().keys() + constantTexts())));
    // Disabling is separate from the default: a disabled key is described in full like the others,
    // with this as one more fact.
    const bool disabled = DataDefault::getDisableList().contains(key);
    if (call.json()) {
        // A default-constructed QJsonValue is null, so "constant" is present even where there is
        // none and scripts need not test for the member.
        QJsonObject more{{QStringLiteral("constant"),
                          constants.isEmpty() ? QJsonValue() : QJsonValue(constants.first())},
                         {QStringLiteral("disabled"), disabled}};
        // With constants A and B of the same text, "constant" is A and "aliases" is [B]. With one
        // constant the member is left out.
        if (constants.size() > 1)
            more.insert(QStringLiteral("aliases"), QJsonArray::fromStringList(constants.mid(1)));
        const QStringList values = SettingRules::knownValues(key);
        // Left out when there is no known set; the table below says "any" in that case.
        if (!values.isEmpty())
            more.insert(QStringLiteral("values"), QJsonArray::fromStringList(values));
        // An array with one element, so that scripts find the setting under "settings" as with the
        // other commands.
        call.print(QJsonObject{{QStringLiteral("settings"), QJsonArray{shownJson(call, key, factory, more)}}});
        return ExitSuccess;
    }
    const QStringList values = SettingRules::knownValues(key);
    // The default needs three cases: an invalid value and an empty list would both leave the
    // column without a useful text, so each gets words of its own.
    printTable(call.out,
               {{QStringLiteral("key:"), SettingValue::shellWord(key)},
                {QStringLiteral("constant:"),
                 constants.isEmpty() ? QStringLiteral("(none)") : constants.join(QLatin1String(", "))},
                {QStringLiteral("type:"), SettingValue::typeName(factory)},
                {QStringLiteral("default:"), !factory.isValid() ? QStringLiteral("(no factory default)")
                                             : SettingValue::isEmptyList(factory) ? QStringLiteral("(empty list)")
                                                                                  : shownText(call, key, factory)},
                {QStringLiteral("values:"),
                 values.isEmpty() ? QStringLiteral("any") : values.join(QLatin1String(", "))},
                {QStringLiteral("disabled:"),
                 disabled ? QStringLiteral("yes, shown disabled") : QStringLiteral("no")}});
    return ExitSuccess;
}

// Gives one entry per constant, not per key: a text shared by two constants appears twice, each
// time under its own name. The table's order is kept.
int runKeys(Invocation &call)
{
    if (call.json()) {
        QJsonArray settings;
        for (int i = 0; i < keyConstantCount; ++i) {
            const QString &key = *keyConstants[i].text;
            // The default is looked up by the constant's text, and not every constant names a
            // setting, so the lookup may well find none.
            settings.append(shownJson(call, key, DataDefault::getDefault(key),
                                      {{QStringLiteral("constant"), QString::fromLatin1(keyConstants[i].name)}}));
        }
        call.print(QJsonObject{{QStringLiteral("settings"), settings}});
        return ExitSuccess;
    }
    QVector<QStringList> rows;
    // The table shows names and texts but no defaults, so --show-secrets makes a difference in the
    // JSON output alone.
    for (int i = 0; i < keyConstantCount; ++i)
        rows.append({QString::fromLatin1(keyConstants[i].name), SettingValue::shellWord(*keyConstants[i].text)});
    printTable(call.out, rows);
    return ExitSuccess;
}

// --- defaults --------------------------------------------------------------

int runDefaults(Invocation &call)
{
    // Taken once and used for both the keys and their values, so each key in the loops below is
    // sure to have its default.
    const QHash<QString, QVariant> defaults = SettingRules::allDefaults();
    const QStringList keys = sorted(defaults.keys());
    if (call.json()) {
        QJsonArray settings;
        for (const QString &key : keys)
            settings.append(shownJson(call, key, defaults.value(key)));
        call.print(QJsonObject{{QStringLiteral("settings"), settings}});
        return ExitSuccess;
    }
    QVector<QStringList> rows;
    // Columns are key, type and value; a secret default is masked here just as a stored one would
    // be.
    for (const QString &key : keys) {
        const QVariant value = defaults.value(key);
        rows.append({SettingValue::shellWord(key), SettingValue::typeName(value), shownText(call, key, value)});
    }
    printTable(call.out, rows);
    return ExitSuccess;
}

// --- diff ------------------------------------------------------------------

int runDiff(Invocation &call)
{
    // diff has no --domain option, so the domain here is that of the general settings, the one
    // kind with defaults to compare with.
    if (const int status = checkDirectoryForReads(call, call.domain()))
        return status;
    warnUnknownGroup(call, call.domain(), call.group());
    warnDamagedFile(call, call.domain());
    const QHash<QString, QVariant> defaults = SettingRules::allDefaults();
    QJsonArray settings;
    QVector<QStringList> rows;
    // The entries come with their values already brought to the type of the default. Otherwise a
    // number stored as text could count as different from the same number.
    for (const Entry &entry : generalEntries(call)) {
        const QVariant factory = defaults.value(entry.key);
        // Drops keys that are not stored and those stored with the very value of the default. A
        // stored key without a default is compared with an invalid value and stays in.
        if (!entry.stored || ToolInterface::sameValue(entry.value, factory))
            continue;
        // The default of a secret needs masking as much as the stored value, and it goes into the
        // document outside shownJson(), which would have done it.
        const QVariant shownFactory = call.shown(entry.key, factory);
        // Both forms are filled in the same loop, so the JSON output and the table cannot differ
        // in which settings they list.
        settings.append(shownJson(call, entry.key, entry.value,
                                  {{QStringLiteral("source"), sourceName(true)},
                                   {QStringLiteral("default"),
                                    factory.isValid() ? SettingValue::toJson(shownFactory) : QJsonValue()}}));
        // Columns are key, type, stored value and the default in brackets.
        rows.append({SettingValue::shellWord(entry.key), SettingValue::typeName(entry.value),
                     shownText(call, entry.key, entry.value),
                     factory.isValid() ? QStringLiteral("(default %1)").arg(shownText(call, entry.key, factory))
                                       : QStringLiteral("(no default)")});
    }
    if (call.json())
        call.print(documentOf(call, settings));
    else
        printTable(call.out, rows);
    // Differences do not change the exit status. A script has to look at the output to learn
    // whether there were any.
    return ExitSuccess;
}
} // namespace

// Ties each command's texts, options and argument limits to its run function. The run functions
// rely on this table: they index arguments without testing the count and query just the options
// registered for them.
QList<Command> storeCommands()
{
    // The options that several commands share are made once, so their names and help texts are the
    // same everywhere.
    const QCommandLineOption json = Option::jsonOption();
    const QCommandLineOption domain = Option::domainOption();
    const QCommandLineOption group = Option::groupOption();
    const QCommandLineOption timeout = Option::lockTimeoutOption();
    const QCommandLineOption secrets = Option::showSecretsOption();
    // For get and unset, where --force has this one meaning. set builds its own force option
    // because there it also covers types, values and groups.
    const QCommandLineOption forceUnknown =
        Option::forceOption(QStringLiteral("Accept a key without a factory default."));
    const QCommandLineOption noStamp(QString::fromLatin1(noStampOption),
                                     QStringLiteral("Keep the old stamp (the stamp check then fails)."));
    // The two numbers before the run function are the least and the greatest count of arguments.
    // runGet takes arguments.at(0) unchecked, so the minimum of 1 is what keeps that access in
    // range.
    Command get{QStringLiteral("get"),
                QStringLiteral("KEY"),
                QStringLiteral("Read a setting, or its factory default when nothing is stored."),
                QStringLiteral("Prints KEY = VALUE and whether the value is stored or the factory default;\n"
                               "values that hold blanks, quotes or line ends, or are empty, are quoted as\n"
                               "one shell word, lists as one word per element. --value prints the bare\n"
                               "value (a list one element per line: an empty list prints nothing); for a\n"
                               "secret it needs --show-secrets (else exit 2). A general key without a\n"
                               "factory default is refused unless it is stored or --force is given. A\n"
                               "settings directory not created yet gives the factory default, with a note;\n"
                               "a missing root or an unreadable directory is an error (exit 1). A file\n"
                               "that fails its stamp check or cannot be parsed is warned about, and the\n"
                               "value is still given as the library reads it (exit 0). Secrets (the Wi-Fi\n"
                               "password, the parental password, the factory-reset code) are masked\n"
                               "unless --show-secrets is given."),
                {QCommandLineOption(QString::fromLatin1(valueOption), QStringLiteral("Print the bare value only.")),
                 json, domain, group, forceUnknown, secrets, timeout},
                1,
                1,
                runGet};
    // A maximum of -1 sets no upper limit, as a stringlist takes any number of words. The minimum
    // stays 1, the key alone, since that is how the empty list is written.
    Command set{QStringLiteral("set"),
                QStringLiteral("KEY VALUE..."),
                QStringLiteral("Write a setting (the general settings' file is re-stamped)."),
                QStringLiteral("The value's type is the factory default's unless --type names one; a bool is\n"
                               "true/false, yes/no, on/off or 1/0 in any letter case, an int a decimal\n"
                               "number (negative ones too: set system.TimeZone -60), a stringlist takes any\n"
                               "number of VALUEs (none: the empty list), as 'get' shows them. A value that\n"
                               "begins with '-' and is no number goes after '--' (set KEY -- -x).\n"
                               "system.language takes the codes of the catalogues (en, de, fr, ...), and a\n"
                               "setting whose default is one of a set of constants (disc.diParental,\n"
                               "SetupWifi.Frequency) one of that set; another value is refused (exit 2)\n"
                               "unless --force is given. 'describe KEY' lists the values. The value is read\n"
                               "back from the file; a write that did not reach it exits 1. A --group that\n"
                               "the general settings' file does not hold yet is refused (exit 2) unless\n"
                               "--force creates it; in the other domains it is created with a note.\n"
                               "Other domains (--domain) need --group and take strings unless --type."),
                {Option::forceOption(QStringLiteral("Accept a key without a factory default, a type other than its "
                                                    "default's, a value outside its known values, a new group.")),
                 QCommandLineOption(QString::fromLatin1(typeOption),
                                    QStringLiteral("Type of the value: bool, int, string or stringlist."),
                                    QStringLiteral("TYPE")),
                 noStamp, domain, group, json, secrets, timeout},
                1,
                -1,
                runSet};
    // Has no --domain option, and runUnset depends on that: it uses the general settings' removal
    // and defaults without testing the domain.
    Command unset{QStringLiteral("unset"),
                  QStringLiteral("KEY"),
                  QStringLiteral("Remove a stored general setting: back to its factory default."),
                  QStringLiteral("Removes the stored value and re-stamps the file; reads then give the factory\n"
                                 "default. A key that is not stored is left as it is (exit 0). General\n"
                                 "settings only: the library removes no key of the other domains."),
                  {forceUnknown, noStamp, group, json, secrets, timeout},
                  1,
                  1,
                  runUnset};
    Command list{QStringLiteral("list"),
                 QString(),
                 QStringLiteral("List every effective value and whether it is stored or the default."),
                 QStringLiteral("The general settings: every factory default and every stored key of the\n"
                                "group. Other domains (--domain): every stored key, of every group unless\n"
                                "--group is given. A file that fails its stamp check or cannot be parsed is\n"
                                "warned about (exit 0). Before the settings directory exists, the general\n"
                                "settings are the factory defaults, with a note. Secrets are masked unless\n"
                                "--show-secrets."),
                 {domain, group, json, secrets, timeout},
                 0,
                 0,
                 runList};
    // Offers neither --group nor a lock timeout, as the answer does not depend on what is stored.
    Command describe{QStringLiteral("describe"),
                     QStringLiteral("KEY"),
                     QStringLiteral("Describe a key: constant name, type, default, disabled or not."),
                     QStringLiteral("Also the values the setting takes, where they are a known set (see 'set').\n"
                                    "JSON: \"constant\" is the constant's name (null for none), \"aliases\" the\n"
                                    "other constants of the same text, \"values\" the known values."),
                     {json, secrets},
                     1,
                     1,
                     runDescribe};
    Command keys{QStringLiteral("keys"),
                 QString(),
                 QStringLiteral("List the key constants of the headers with their texts."),
                 QStringLiteral("JSON: \"settings\", one per constant, each with \"constant\" and the factory\n"
                                "default of its text (null where it has none, as for the value words)."),
                 {json, secrets},
                 0,
                 0,
                 runKeys};
    Command defaults{QStringLiteral("defaults"),
                     QString(),
                     QStringLiteral("List every factory default with its type."),
                     QStringLiteral("Secrets are masked unless --show-secrets."),
                     {json, secrets},
                     0,
                     0,
                     runDefaults};
    // Takes --group but no --domain, because the comparison needs factory defaults.
    Command diff{QStringLiteral("diff"),
                 QString(),
                 QStringLiteral("List the general settings whose stored value differs from the factory default."),
                 QStringLiteral("Stored keys without a factory default are listed as well. A file that fails\n"
                                "its stamp check or cannot be parsed is warned about (exit 0); a settings\n"
                                "directory that does not exist yet lists nothing, with a note. Secrets are\n"
                                "masked unless --show-secrets."),
                 {group, json, secrets, timeout},
                 0,
                 0,
                 runDiff};
    // These flags are set on the local objects after construction, so it has to happen before the
    // return statement copies them into the list. The four marked here are those whose first
    // argument is a key.
    for (Command *command : {&get, &set, &unset, &describe})
        command->takesKey = true;
    // The commands that read or write the store, and the same five that register the lock timeout.
    // describe, keys and defaults do without the store and so need not wait. A new command that
    // touches the store belongs in both places.
    for (Command *command : {&get, &set, &unset, &list, &diff})
        command->waitsForLock = true;
    set.writes = unset.writes = true;
    return {get, set, unset, list, describe, keys, defaults, diff};
}
