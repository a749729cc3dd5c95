// Commands on the settings store and the factory defaults.
#include "command.h"
#include "generalsettings.h"
#include "settingvalue.h"
#include "store/domains_p.h"
#include "store/stampedfile_p.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace
{
const char typeOption[] = "type";
const char noStampOption[] = "no-stamp";
const char yesOption[] = "yes";

// Keys with blanks at either end are shown quoted, so that they can be seen.
QString displayKey(const QString &key)
{
    return key.trimmed() == key ? key : QLatin1Char('"') + key + QLatin1Char('"');
}

// Writes rows of columns, each column but the last padded to its widest cell.
void printTable(QTextStream &out, const QVector<QStringList> &rows)
{
    QVector<int> widths;
    for (const QStringList &row : rows) {
        widths.resize(qMax(widths.size(), row.size()));
        for (int column = 0; column < row.size(); ++column)
            widths[column] = qMax(widths.at(column), row.at(column).size());
    }
    for (const QStringList &row : rows) {
        for (int column = 0; column < row.size(); ++column) {
            const bool last = column == row.size() - 1;
            out << (last ? row.at(column) : row.at(column).leftJustified(widths.at(column) + 2));
        }
        out << '\n';
    }
}

QHash<QString, QVariant> allDefaults()
{
    QHash<QString, QVariant> defaults;
    DataDefault::getDefault(defaults);
    return defaults;
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QString unknownKeyMessage(const QString &key)
{
    return QStringLiteral("unknown key '%1': it has no factory default (use --force to use it anyway)").arg(key);
}

// --- get -------------------------------------------------------------------

int runGet(Invocation &call)
{
    const QString key = call.arguments.at(0);
    const QVariant factory = DataDefault::getDefault(key);
    if (!factory.isValid() && !call.isSet(QString::fromLatin1(Option::force)))
        return call.fail(ExitUsage, unknownKeyMessage(key));
    QVariant stored;
    if (GeneralSettings::read(key, call.group(), &stored)) {
        const QVariant value = factory.isValid() ? SettingValue::asTypeOf(stored, factory) : stored;
        call.out << displayKey(key) << " = " << SettingValue::display(value) << " (stored, "
                 << SettingValue::typeName(value) << ")\n";
        return ExitSuccess;
    }
    if (!factory.isValid())
        return call.fail(ExitFailure, QStringLiteral("'%1' is not stored in group '%2' and has no factory default")
                                          .arg(key, call.group()));
    call.out << displayKey(key) << " = " << SettingValue::display(factory) << " (factory default, "
             << SettingValue::typeName(factory) << ")\n";
    return ExitSuccess;
}

// --- set -------------------------------------------------------------------

// The type a value of @p key is written as, or an empty string after an error.
QString typeToWrite(const Invocation &call, const QString &key, const QVariant &factory)
{
    const bool force = call.isSet(QString::fromLatin1(Option::force));
    if (!call.isSet(QString::fromLatin1(typeOption)))
        return factory.isValid() ? SettingValue::typeName(factory) : QStringLiteral("string");
    const QString type = call.value(QString::fromLatin1(typeOption));
    if (!SettingValue::typeNames().contains(type)) {
        call.warn(QStringLiteral("unknown type '%1' (one of %2)").arg(type, SettingValue::typeNames().join(QLatin1String(", "))));
        return QString();
    }
    const QString factoryType = SettingValue::typeName(factory);
    if (factory.isValid() && type != factoryType && !force) {
        call.warn(QStringLiteral("'%1' is a %2 setting; --type %3 does not fit (use --force to write it anyway)")
                      .arg(key, factoryType, type));
        return QString();
    }
    return type;
}

int runSet(Invocation &call)
{
    const QString key = call.arguments.at(0);
    const QVariant factory = DataDefault::getDefault(key);
    if (!factory.isValid() && !call.isSet(QString::fromLatin1(Option::force)))
        return call.fail(ExitUsage, unknownKeyMessage(key));
    const QString type = typeToWrite(call, key, factory);
    if (type.isEmpty())
        return ExitUsage;
    QString error;
    const QVariant value = SettingValue::parse(type, call.arguments.mid(1), &error);
    if (!value.isValid())
        return call.fail(ExitUsage, QStringLiteral("set %1: %2").arg(key, error));

    const bool restamp = !call.isSet(QString::fromLatin1(noStampOption));
    DataSaveControl::saveSettingData(key, value, call.group(), restamp);
    call.out << displayKey(key) << " = " << SettingValue::display(value) << " (" << type << ", stored in "
             << GeneralSettings::currentFile(Store::setupMenu.name) << ")\n";
    return ExitSuccess;
}

// --- defaults --------------------------------------------------------------

int runDefaults(Invocation &call)
{
    const QHash<QString, QVariant> defaults = allDefaults();
    const QStringList keys = sorted(defaults.keys());
    if (call.isSet(QString::fromLatin1(Option::json))) {
        QJsonArray list;
        for (const QString &key : keys) {
            const QVariant value = defaults.value(key);
            list.append(QJsonObject{{QStringLiteral("key"), key},
                                    {QStringLiteral("type"), SettingValue::typeName(value)},
                                    {QStringLiteral("value"), SettingValue::toJson(value)}});
        }
        call.print(QJsonDocument(list));
        return ExitSuccess;
    }
    QVector<QStringList> rows;
    for (const QString &key : keys) {
        const QVariant value = defaults.value(key);
        rows.append({displayKey(key), SettingValue::typeName(value), SettingValue::display(value)});
    }
    printTable(call.out, rows);
    return ExitSuccess;
}

// --- diff ------------------------------------------------------------------

struct Difference {
    QString key;
    QVariant stored;
    QVariant factory; // invalid: the key has no factory default
};

QVector<Difference> differences(const QString &group)
{
    const QHash<QString, QVariant> defaults = allDefaults();
    QStringList keys = defaults.keys() + GeneralSettings::storedKeys(group);
    keys.removeDuplicates();
    QVector<Difference> result;
    for (const QString &key : sorted(keys)) {
        QVariant stored;
        if (!GeneralSettings::read(key, group, &stored))
            continue;
        const QVariant factory = defaults.value(key);
        if (factory.isValid())
            stored = SettingValue::asTypeOf(stored, factory);
        if (!SettingValue::same(stored, factory))
            result.append({key, stored, factory});
    }
    return result;
}

int runDiff(Invocation &call)
{
    const QVector<Difference> changed = differences(call.group());
    if (call.isSet(QString::fromLatin1(Option::json))) {
        QJsonArray list;
        for (const Difference &difference : changed) {
            list.append(QJsonObject{{QStringLiteral("key"), difference.key},
                                    {QStringLiteral("type"), SettingValue::typeName(difference.stored)},
                                    {QStringLiteral("stored"), SettingValue::toJson(difference.stored)},
                                    {QStringLiteral("default"), difference.factory.isValid()
                                         ? SettingValue::toJson(difference.factory) : QJsonValue()}});
        }
        call.print(QJsonDocument(QJsonObject{{QStringLiteral("group"), call.group()},
                                             {QStringLiteral("settings"), list}}));
        return ExitSuccess;
    }
    QVector<QStringList> rows;
    for (const Difference &difference : changed) {
        const QString factory = difference.factory.isValid()
            ? QStringLiteral("(default %1)").arg(SettingValue::display(difference.factory))
            : QStringLiteral("(no default)");
        rows.append({displayKey(difference.key), SettingValue::typeName(difference.stored),
                     SettingValue::display(difference.stored), factory});
    }
    printTable(call.out, rows);
    return ExitSuccess;
}

// --- files -----------------------------------------------------------------

// The stamp check of one file: "ok" or "failed" for the file the library
// uses for a stamped domain, "unstamped" when that file carries no stamp,
// "ignored" for a further file of such a domain; empty for other files.
QString checkResult(const QString &file)
{
    const QStringList domains = GeneralSettings::stampedDomains();
    for (const QString &domain : domains) {
        if (!file.startsWith(domain) || !file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            continue;
        if (file != GeneralSettings::currentFile(domain))
            return QStringLiteral("ignored");
        if (Store::stampSpan(file).isNull())
            return QStringLiteral("unstamped");
        return DataSaveControl::checkConfigData(domain) ? QStringLiteral("ok") : QStringLiteral("failed");
    }
    return QString();
}

int runFiles(Invocation &call)
{
    const QDir directory(GeneralSettings::directory());
    if (!directory.exists())
        call.warn(QStringLiteral("the settings directory %1 does not exist").arg(directory.path()));
    const QStringList files = sorted(GeneralSettings::directoryFiles());
    if (call.isSet(QString::fromLatin1(Option::json))) {
        QJsonArray list;
        for (const QString &file : files) {
            const QString check = checkResult(file);
            list.append(QJsonObject{{QStringLiteral("name"), file},
                                    {QStringLiteral("size"), QFileInfo(directory, file).size()},
                                    {QStringLiteral("check"), check.isEmpty() ? QJsonValue() : QJsonValue(check)}});
        }
        call.print(QJsonDocument(QJsonObject{{QStringLiteral("directory"), directory.path()},
                                             {QStringLiteral("files"), list}}));
        return ExitSuccess;
    }
    call.out << directory.path() << ":\n";
    QVector<QStringList> rows;
    for (const QString &file : files) {
        const QString check = checkResult(file);
        rows.append({QStringLiteral(" "), file, QString::number(QFileInfo(directory, file).size()),
                     check.isEmpty() ? QStringLiteral("-") : check});
    }
    printTable(call.out, rows);
    return ExitSuccess;
}

// --- reset -----------------------------------------------------------------

int runReset(Invocation &call)
{
    if (!call.isSet(QString::fromLatin1(yesOption)))
        return call.fail(ExitUsage, QStringLiteral("reset deletes the stored settings of the unit; "
                                                   "repeat with --yes to confirm"));
    const QStringList before = GeneralSettings::directoryFiles();
    DataSaveControl::clearSettingData();
    const QStringList remaining = GeneralSettings::directoryFiles();
    const QSet<QString> after(remaining.cbegin(), remaining.cend());
    for (const QString &file : sorted(before)) {
        if (!after.contains(file))
            call.out << "removed " << file << '\n';
    }
    return ExitSuccess;
}
} // namespace

QList<Command> storeCommands()
{
    const QCommandLineOption json = Option::jsonOption();
    const QCommandLineOption forceUnknown = Option::forceOption(QStringLiteral("Accept a key without a factory default."));
    return {
        {QStringLiteral("get"), QStringLiteral("KEY"),
         QStringLiteral("Read a general setting, or its factory default when nothing is stored."),
         QStringLiteral("Prints KEY = VALUE and whether the value is stored or the factory default.\n"
                        "A key without a factory default is refused unless --force is given."),
         {forceUnknown}, 1, 1, runGet},
        {QStringLiteral("set"), QStringLiteral("KEY VALUE..."),
         QStringLiteral("Write a general setting and re-stamp its file."),
         QStringLiteral("The value's type is the factory default's unless --type names one; a bool is\n"
                        "true or false, an int a decimal number, a stringlist takes any number of\n"
                        "VALUEs (none: the empty list). Put -- before a negative number.\n"
                        "Example: dedederudctl set system.TimeZone -- -60"),
         {QCommandLineOption(QString::fromLatin1(typeOption),
                             QStringLiteral("Type of the value: bool, int, string or stringlist."), QStringLiteral("TYPE")),
          Option::forceOption(QStringLiteral("Accept a key without a factory default, or a type other than its default's.")),
          QCommandLineOption(QString::fromLatin1(noStampOption),
                             QStringLiteral("Keep the old stamp (the stamp check then fails)."))},
         1, -1, runSet},
        {QStringLiteral("defaults"), QString(), QStringLiteral("List every factory default with its type."),
         QString(), {json}, 0, 0, runDefaults},
        {QStringLiteral("diff"), QString(),
         QStringLiteral("List the general settings whose stored value differs from the factory default."),
         QStringLiteral("Stored keys without a factory default are listed as well."), {json}, 0, 0, runDiff},
        {QStringLiteral("files"), QString(),
         QStringLiteral("List the settings directory with the stamp check of each stamped file."),
         QStringLiteral("Check results: ok, failed (content and stamp differ, or unreadable),\n"
                        "unstamped, ignored (a further file of the domain, which the store does not use),\n"
                        "- (a domain without stamp)."),
         {json}, 0, 0, runFiles},
        {QStringLiteral("reset"), QString(), QStringLiteral("Factory reset of the stored settings (needs --yes)."),
         QStringLiteral("Empties and deletes the files of the general settings, resume data, home,\n"
                        "media, radio, gyroscope, satellite radio, tyre-pressure sensors and reset\n"
                        "stores. The dash-cam and plug-in files and the volatile directory stay.\n"
                        "Prints the names of the removed files."),
         {QCommandLineOption(QString::fromLatin1(yesOption), QStringLiteral("Confirm the reset."))}, 0, 0, runReset},
    };
}
