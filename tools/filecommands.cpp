// Commands on the settings directory as a whole: its files, export and
// import, the factory reset and the tool's view of the platform.
#include "command.h"
#include "domainaccess.h"
#include "generalsettings.h"
#include "settingrules.h"
#include "settingvalue.h"
#include "storeaccess.h"
#include "storedfile.h"
#include "toolroots.h"

#include "catalogues_p.h"
#include "platformpaths_p.h"
#include "store/toolinterface_p.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cstdio>

using namespace StoreAccess;

namespace
{
const char yesOption[] = "yes";
const char dryRunOption[] = "dry-run";
const char ignoreChecksumOption[] = "ignore-checksum";
// runExport() writes this and exportVersion, and parseExport() compares them; changing either
// makes existing export files refused.
const QString exportFormat = QStringLiteral("dedederud-settings");
constexpr int exportVersion = 1;

// FILE of export and import, or empty for the standard stream ("-" too).
QString fileArgument(const Invocation &call)
{
    // value(0) gives an empty string when no argument was passed, so callers test for empty to
    // choose the standard stream.
    const QString file = call.arguments.value(0);
    return file == QLatin1String("-") ? QString() : file;
}

// --- files -----------------------------------------------------------------

struct CheckResult {
    QString text; // empty for a file of no stamped domain
    // Stays true where checkResult() gives no verdict, so that an ignored file or one of no
    // stamped domain does not make runFiles() fail.
    bool passes = true;
};

// The stamp check of one file: "ok" or "failed" for the file the library
// uses for a stamped domain, "unstamped" when that file carries no stamp
// (the library's check fails on it as well), "ignored" for a further file
// of such a domain.
CheckResult checkResult(const QString &file)
{
    // The first stamped domain whose file name pattern fits decides. A file that fits none falls
    // through to an empty text with passes still true.
    for (const DomainAccess &domain : Domains::all()) {
        const QString prefix = domain.domain->name;
        if (!domain.isStamped() || !ToolInterface::isDomainFileName(file, prefix))
            continue;
        // Has to come before the check: checkConfigData() takes the domain's name, not a file, so
        // its verdict can only be attached to the current file.
        if (file != domain.currentFile())
            return {QStringLiteral("ignored")};
        const bool passes = DataSaveControl::checkConfigData(prefix);
        // The verdict is kept beside the text, so that runFiles() counts an unstamped file as
        // failed when the library's check fails on it.
        if (!ToolInterface::carriesStamp(file))
            return {QStringLiteral("unstamped"), passes};
        return {passes ? QStringLiteral("ok") : QStringLiteral("failed"), passes};
    }
    return {};
}

int runFiles(Invocation &call)
{
    const QDir directory(PlatformPaths::settingsDirectory());
    // A status other than 0 is an exit code to return at once, 0 means go on. runReset() and
    // runExport() use the call in the same way.
    if (const int status = checkDirectory(call, Domains::general()))
        return status;
    const QStringList files = sorted(GeneralSettings::directoryFiles());
    QJsonArray list;
    QVector<QStringList> rows;
    QStringList failed;
    for (const QString &file : files) {
        const CheckResult result = checkResult(file);
        const QString &check = result.text;
        // The error line already says that the check failed, so the text is added only where it
        // differs, as in "a.ini, b.ini (unstamped)".
        if (!result.passes)
            failed.append(check == QLatin1String("failed") ? file : QStringLiteral("%1 (%2)").arg(file, check));
        const qint64 size = QFileInfo(directory, file).size();
        // A file outside the stamped domains gets null as its check here and a dash in the table,
        // which keeps it apart from a file that was checked.
        list.append(QJsonObject{{QStringLiteral("name"), file},
                                {QStringLiteral("size"), size},
                                {QStringLiteral("check"), check.isEmpty() ? QJsonValue() : QJsonValue(check)}});
        rows.append({QStringLiteral(" "), SettingValue::shellWord(file), QString::number(size),
                     check.isEmpty() ? QStringLiteral("-") : check});
    }
    if (call.json()) {
        call.print(QJsonObject{{QStringLiteral("directory"), directory.path()}, {QStringLiteral("files"), list}});
    } else {
        call.out << directory.path() << ":\n";
        printTable(call.out, rows);
    }
    // Comes after the output, so that the full list is printed even when the command exits with a
    // failure.
    if (!failed.isEmpty())
        return call.fail(ExitFailure,
                         QStringLiteral("the stamp check failed: %1").arg(failed.join(QLatin1String(", "))));
    return ExitSuccess;
}

// --- reset -----------------------------------------------------------------

// The files that a reset removes: the reset run on a scratch copy.
bool filesRemovedByReset(const Invocation &call, QStringList *removed)
{
    // One listing is taken before the reset and one after it, while scratch is still in scope; the
    // difference is what a reset removes. With a, b and c before and only c after, removed holds a
    // and b.
    const QStringList before = GeneralSettings::directoryFiles();
    const ScratchRoots scratch;
    // Must return before clearSettingData(), which would otherwise run with no scratch copy in
    // place. The error is reported here, so runReset() only has to pass on the exit code.
    if (!scratch.isValid()) {
        call.fail(ExitFailure, scratch.errorString());
        return false;
    }
    DataSaveControl::clearSettingData();
    const QStringList remaining = GeneralSettings::directoryFiles();
    const QSet<QString> after(remaining.cbegin(), remaining.cend());
    removed->clear();
    for (const QString &file : sorted(before)) {
        if (!after.contains(file))
            removed->append(file);
    }
    return true;
}

int runReset(Invocation &call)
{
    const bool dryRun = call.isSet(dryRunOption);
    // Either option is enough to go on. With both set the dry run wins, since the steps below look
    // at dryRun alone.
    if (!dryRun && !call.isSet(yesOption))
        return call.usage(QStringLiteral("reset deletes the stored settings of the unit; repeat with --yes to "
                                         "confirm, or --dry-run to see what it removes"));
    if (const int status = checkDirectory(call, Domains::general()))
        return status;
    QStringList expected;
    // Runs before a real reset too: the list says which files ought to go, and the directory is
    // compared with it afterwards.
    if (!filesRemovedByReset(call, &expected))
        return ExitFailure;
    // The expected files that are still there after the reset. It stays empty in a dry run, so the
    // text output then names each expected file as one that a reset would remove.
    QStringList remaining;
    if (!dryRun) {
        DataSaveControl::clearSettingData();
        const QStringList present = GeneralSettings::directoryFiles();
        for (const QString &file : qAsConst(expected)) {
            if (present.contains(file))
                remaining.append(file);
        }
    }
    if (call.json()) {
        QJsonArray files;
        // In a dry run removed is false for each file, as nothing has gone yet; dryRun in the same
        // object tells this from a reset that failed.
        for (const QString &file : qAsConst(expected))
            files.append(QJsonObject{{QStringLiteral("name"), file},
                                     {QStringLiteral("removed"), !dryRun && !remaining.contains(file)}});
        call.print(QJsonObject{{QStringLiteral("directory"), PlatformPaths::settingsDirectory()},
                               {QStringLiteral("dryRun"), dryRun},
                               {QStringLiteral("files"), files}});
    } else {
        for (const QString &file : qAsConst(expected)) {
            if (!remaining.contains(file))
                call.out << (dryRun ? "would remove " : "removed ") << SettingValue::shellWord(file) << '\n';
        }
        if (expected.isEmpty())
            call.out << "nothing to remove: no stored settings that a reset deletes\n";
    }
    // Asked only after a real reset. A dry run has called clearSettingData() as well, but on the
    // scratch copy, and that outcome must not fail the command. The test comes before the one for
    // leftover files, so its message is the one given when both apply.
    if (!dryRun && DataSaveControl::lastWriteStatus() != DataSaveControl::WriteOk)
        return call.fail(ExitFailure, QStringLiteral("reset incomplete: %1").arg(writeErrorString(Domains::general())));
    if (!remaining.isEmpty()) {
        // The reason is optional: when no problem is found in the directory, the message ends
        // after the file names.
        const QString problem = StoredFile::writeProblem(PlatformPaths::settingsDirectory());
        return call.fail(ExitFailure, QStringLiteral("reset incomplete: %1 could not be removed%2")
                                          .arg(remaining.join(QLatin1String(", ")),
                                               problem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(problem)));
    }
    return ExitSuccess;
}

// --- export and import -----------------------------------------------------

QByteArray checksumOf(const QJsonArray &settings)
{
    // The hash covers the settings array in compact form, not the text of the file. An export that
    // is only indented differently therefore still matches, while a changed value or a changed
    // order of the settings does not. parseExport() computes it again from the parsed array.
    return "sha256:"
         + QCryptographicHash::hash(QJsonDocument(settings).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
               .toHex();
}

// Every stored general setting of every group, as the file holds it;
// false and @p error when the file cannot be read or holds what an export
// cannot carry. @p secrets: the secret keys among them.
bool storedSettings(QJsonArray *settings, QStringList *secrets, QString *error)
{
    Store::RecordSet entries;
    // Reads all groups in one go, so the export is made from a single reading of the file.
    if (!readGroupedEntries(Domains::general(), &entries)) {
        *error = QStringLiteral("%1 cannot be read").arg(Domains::general().currentFile());
        return false;
    }
    for (auto group = entries.cbegin(); group != entries.cend(); ++group) {
        for (auto entry = group->cbegin(); entry != group->cend(); ++entry) {
            const QString type = SettingValue::typeName(entry.value());
            // The type name "none" is let through beside those of typeNames(). A value of another
            // type ends the whole export, so that no setting is dropped without notice.
            if (type != QLatin1String("none") && !SettingValue::typeNames().contains(type)) {
                *error = QStringLiteral("%1 in group '%2' holds %3, which an export cannot carry")
                             .arg(SettingValue::shellWord(entry.key()), group.key(), SettingValue::withArticle(type));
                return false;
            }
            // The same key can stand in several groups but is named once. Only the names are
            // collected, for the note that runExport() prints.
            if (SettingRules::isSecret(entry.key()) && !secrets->contains(entry.key()))
                secrets->append(entry.key());
            settings->append(settingJson(entry.key(), entry.value(), {{QStringLiteral("group"), group.key()}}));
        }
    }
    return true;
}

// The whole document is put together in memory first, so a setting that cannot be carried ends the
// command before the target file is opened and truncated.
int runExport(Invocation &call)
{
    if (const int status = checkDirectory(call, Domains::general()))
        return status;
    QJsonArray settings;
    QStringList secrets;
    QString error;
    if (!storedSettings(&settings, &secrets, &error))
        return call.fail(ExitFailure, error);
    const QJsonObject document{{QStringLiteral("format"), exportFormat},
                               {QStringLiteral("version"), exportVersion},
                               {QStringLiteral("domain"), Domains::general().name},
                               {QStringLiteral("settings"), settings},
                               {QStringLiteral("checksum"), QString::fromLatin1(checksumOf(settings))}};
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    // The export must restore the store, so it keeps the secrets as they are.
    const QString secretNote =
        secrets.isEmpty()
            ? QString()
            : QStringLiteral("; it holds secrets (%1): keep it private").arg(secrets.join(QLatin1String(", ")));
    if (fileArgument(call).isEmpty()) {
        // The JSON goes to call.out and the note through call.warn(), so that a redirected export
        // holds nothing but the document. Without secrets there is no note at all here, whereas an
        // export to a file is always reported.
        call.out << QString::fromUtf8(text);
        if (!secretNote.isEmpty())
            call.warn(
                QStringLiteral("exported %1 settings%2 ('export FILE' makes the file readable for its owner only)")
                    .arg(settings.size())
                    .arg(secretNote));
        return ExitSuccess;
    }
    QFile file(fileArgument(call));
    // The tests run in order and stop at the first that fails. write() may take fewer bytes than
    // it was given, and flush() brings out an error that buffered data would otherwise show only
    // on closing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        return call.fail(ExitFailure, QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    if (!secrets.isEmpty())
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    call.warn(QStringLiteral("exported %1 settings to %2%3").arg(settings.size()).arg(file.fileName(), secretNote));
    return ExitSuccess;
}

// One setting as parseExport() accepted it. The list keeps the order of the export, and
// runImport() writes from it only after the whole input has been parsed.
struct Imported {
    QString group;
    QString key;
    QVariant value;
};

// Where a JSON parser stopped, for people: "line 3, column 7".
QString positionOf(const QByteArray &text, int offset)
{
    const QByteArray before = text.left(offset);
    const int line = before.count('\n') + 1;
    const int column = offset - (before.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// For an edited export: a value must also be one that the key's factory
// default allows, as set would check it. Empty when it is.
QString checkEditedValue(const QString &key, const QVariant &value)
{
    const QVariant factory = DataDefault::getDefault(key);
    // A key without a factory default has nothing to be measured against, and an invalid value has
    // no type to compare, so both pass.
    if (!factory.isValid() || !value.isValid())
        return QString();
    // asTypeOf() is asked to bring the value to the default's type; a result of another type means
    // that it does not fit. There is one exception: text for a key whose default is a string list
    // goes on to the check of known values.
    const QVariant typed = SettingValue::asTypeOf(value, factory);
    const bool listAsText = factory.userType() == QMetaType::QStringList && value.userType() == QMetaType::QString;
    if (typed.userType() != factory.userType() && !listAsText)
        return QStringLiteral("'%1' does not fit %2, the type of its default")
            .arg(SettingValue::display(value), SettingValue::withArticle(SettingValue::typeName(factory)));
    return SettingRules::checkKnownValue(key, typed);
}

// The settings of an export file; false and @p error when it is damaged.
// @p edited: the checksum is not checked, each value against its key's
// default instead.
bool parseExport(const QByteArray &text, bool edited, QVector<Imported> *settings, QString *error)
{
    // The checks go from the outside in: some text, valid JSON, an object, the header, the
    // checksum, then each setting. The first problem ends the parse. Entries found before it may
    // already be in settings, so the caller must not use the list after a false.
    if (text.trimmed().isEmpty()) {
        *error = QStringLiteral("it is empty");
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON at %1 (offset %2): %3")
                     .arg(positionOf(text, parseError.offset))
                     .arg(parseError.offset)
                     .arg(parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject object = document.object();
    // A missing member reads as an empty string or 0 and so fails here as well. A version written
    // as the text "1" also reads as 0 and is refused.
    if (object.value(QStringLiteral("format")).toString() != exportFormat
        || object.value(QStringLiteral("version")).toInt() != exportVersion
        || object.value(QStringLiteral("domain")).toString() != Domains::general().name) {
        *error = QStringLiteral("not an export of the general settings (format %1, version %2)")
                     .arg(exportFormat)
                     .arg(exportVersion);
        return false;
    }
    const QJsonArray array = object.value(QStringLiteral("settings")).toArray();
    if (!edited && object.value(QStringLiteral("checksum")).toString().toLatin1() != checksumOf(array)) {
        *error = QStringLiteral("the checksum does not match its settings (an edited file needs --%1)")
                     .arg(QLatin1String(ignoreChecksumOption));
        return false;
    }
    for (const QJsonValue &element : array) {
        const QJsonObject setting = element.toObject();
        // The group "" holds the keys outside any section.
        const QJsonValue groupValue = setting.value(QStringLiteral("group"));
        const QString group = groupValue.toString();
        const QString key = setting.value(QStringLiteral("key")).toString();
        // isString() tells an empty group, which is allowed, from a missing one, as both read as
        // an empty string. A key must not be empty.
        if (!groupValue.isString() || key.isEmpty()) {
            *error = QStringLiteral("a setting without group or key");
            return false;
        }
        QString valueError;
        // valueError stays empty when the value fits its stated type. Only then does the check
        // against the default run, so the first problem found is the one reported.
        const QVariant value = SettingValue::fromJson(setting.value(QStringLiteral("type")).toString(),
                                                      setting.value(QStringLiteral("value")), &valueError);
        if (valueError.isEmpty() && edited)
            valueError = checkEditedValue(key, value);
        if (!valueError.isEmpty()) {
            *error = QStringLiteral("%1 in group '%2': %3").arg(SettingValue::shellWord(key), group, valueError);
            return false;
        }
        settings->append({group, key, value});
    }
    return true;
}

bool readInput(const Invocation &call, QByteArray *text, QString *error)
{
    QFile file;
    const bool fromStdin = fileArgument(call).isEmpty();
    // The comma expression names the file before opening it. Standard input is opened from the C
    // stream and has no file name, hence its own wording in the message.
    if (fromStdin ? !file.open(stdin, QIODevice::ReadOnly)
                  : (file.setFileName(fileArgument(call)), !file.open(QIODevice::ReadOnly))) {
        *error = QStringLiteral("cannot read %1: %2")
                     .arg(fromStdin ? QStringLiteral("standard input") : file.fileName(), file.errorString());
        return false;
    }
    *text = file.readAll();
    return true;
}

// Works in four steps: parse the whole input, remove the stored keys that it lacks, save its
// settings, then read the file back and compare. The store is not written until parsing has
// succeeded. A write that fails later ends the command with the changes made so far left in place,
// which is why those messages say incomplete.
int runImport(Invocation &call)
{
    QByteArray text;
    QString error;
    if (!readInput(call, &text, &error))
        return call.fail(ExitFailure, error);
    QVector<Imported> settings;
    const QString source = fileArgument(call).isEmpty() ? QStringLiteral("the input") : fileArgument(call);
    if (!parseExport(text, call.isSet(ignoreChecksumOption), &settings, &error))
        return call.fail(ExitFailure, QStringLiteral("%1 is damaged, nothing imported: %2").arg(source, error));

    // Keys that the export does not hold go, so that the file ends up as exported.
    Store::RecordSet present;
    // Read before the first change and not refreshed, so the removal loop walks this copy while
    // the stored file changes.
    if (!readGroupedEntries(Domains::general(), &present))
        return call.fail(ExitFailure, QStringLiteral("%1 cannot be read").arg(Domains::general().currentFile()));
    Store::RecordSet wanted;
    // When a group and key occur twice, the later value replaces the earlier one. The saving loop
    // follows the same order, so the file ends up with that value too and the comparison at the
    // end still holds.
    for (const Imported &setting : qAsConst(settings))
        wanted[setting.group].insert(setting.key, setting.value);
    int removed = 0;
    for (auto group = present.cbegin(); group != present.cend(); ++group) {
        for (auto entry = group->cbegin(); entry != group->cend(); ++entry) {
            // value() gives an empty record for a group that the export lacks, so all keys of that
            // group go. With a and b stored in group x and only a wanted there, b is removed and a
            // is left for the saving loop to overwrite.
            if (!wanted.value(group.key()).contains(entry.key())) {
                // The last argument is true only when no save follows. The saving loop passes true
                // with its last setting, so in both cases the final write of the run carries it.
                DataSaveControl::removeSettingData(entry.key(), group.key(), settings.isEmpty());
                ++removed;
                // Asked after each write, because the status is that of the last one: a later
                // success would hide an earlier failure.
                if (DataSaveControl::lastWriteStatus() != DataSaveControl::WriteOk)
                    return call.fail(ExitFailure,
                                     QStringLiteral("import incomplete: %1").arg(writeErrorString(Domains::general())));
            }
        }
    }
    for (int i = 0; i < settings.size(); ++i) {
        const Imported &setting = settings.at(i);
        DataSaveControl::saveSettingData(setting.key, setting.value, setting.group, i == settings.size() - 1);
        if (DataSaveControl::lastWriteStatus() != DataSaveControl::WriteOk)
            return call.fail(ExitFailure,
                             QStringLiteral("import incomplete: %1").arg(writeErrorString(Domains::general())));
    }

    Store::RecordSet result;
    // Compares complete contents, so a key too many, a missing key or a value that reads back
    // changed is caught, even when the writes themselves reported success.
    if (!readGroupedEntries(Domains::general(), &result) || result != wanted)
        return call.fail(ExitFailure,
                         QStringLiteral("import incomplete: the file in %1 does not hold the exported settings")
                             .arg(PlatformPaths::settingsDirectory()));
    // An empty export onto an empty store has written nothing, so there may be no stamp to check.
    // After any save or removal the stamp must match.
    if ((!settings.isEmpty() || removed > 0) && !DataSaveControl::checkConfigData(Domains::general().domain->name))
        return call.fail(ExitFailure, QStringLiteral("import incomplete: the stamp of %1 does not match its content")
                                          .arg(Domains::general().currentFile()));
    if (call.json()) {
        // imported counts the entries of the export and removed the keys that were deleted; a key
        // that was overwritten counts only as imported.
        call.print(QJsonObject{{QStringLiteral("domain"), Domains::general().name},
                               {QStringLiteral("file"), Domains::general().currentFile()},
                               {QStringLiteral("imported"), settings.size()},
                               {QStringLiteral("removed"), removed}});
        return ExitSuccess;
    }
    call.out << "imported " << settings.size() << " settings into " << Domains::general().currentFile() << " ("
             << removed << " removed)\n";
    return ExitSuccess;
}

// --- info ------------------------------------------------------------------

QStringList catalogues()
{
    // A directory that does not exist gives an empty list, so info then shows 0 catalogues and
    // does not fail.
    return QDir(Catalogues::directory()).entryList(QDir::Files, QDir::Name);
}

int runInfo(Invocation &call)
{
    QJsonObject files;
    // A domain without a current file is still listed, with null in JSON and a dash in the table.
    for (const DomainAccess &domain : Domains::all())
        files.insert(domain.name, domain.currentFile().isEmpty() ? QJsonValue() : QJsonValue(domain.currentFile()));
    // The same facts are put together twice, as this object and as the table rows below, so a new
    // entry has to be added to both. The roots at the top are those in force; the ones under
    // configured are those set when the library was configured.
    const QJsonObject info{
        {QStringLiteral("version"), QCoreApplication::applicationVersion()},
        {QStringLiteral("persistentRoot"), PlatformPaths::persistentRoot()},
        {QStringLiteral("volatileRoot"), PlatformPaths::volatileRoot()},
        {QStringLiteral("settingsDirectory"), PlatformPaths::settingsDirectory()},
        {QStringLiteral("volatileDirectory"), PlatformPaths::volatileDirectory()},
        {QStringLiteral("frameMonitorFile"), PlatformPaths::frameMonitorFile()},
        {QStringLiteral("configured"),
         QJsonObject{{QStringLiteral("persistentRoot"), PlatformPaths::configuredPersistentRoot()},
                     {QStringLiteral("volatileRoot"), PlatformPaths::configuredVolatileRoot()},
                     {QStringLiteral("frameMonitorFile"), PlatformPaths::configuredFrameMonitorFile()}}},
        {QStringLiteral("catalogues"), QJsonArray::fromStringList(catalogues())},
        {QStringLiteral("files"), files},
    };
    if (call.json()) {
        call.print(info);
        return ExitSuccess;
    }
    const auto row = [](const char *name, const QString &value) {
        return QStringList{QString::fromLatin1(name), value};
    };
    QVector<QStringList> rows{
        row("version:", QCoreApplication::applicationVersion()),
        row("persistent root:", PlatformPaths::persistentRoot()),
        row("volatile root:", PlatformPaths::volatileRoot()),
        row("settings directory:", PlatformPaths::settingsDirectory()),
        row("volatile directory:", PlatformPaths::volatileDirectory()),
        row("monitor file:", PlatformPaths::frameMonitorFile()),
        row("configured roots:",
            QStringLiteral("%1, %2, %3")
                .arg(PlatformPaths::configuredPersistentRoot(), PlatformPaths::configuredVolatileRoot(),
                     PlatformPaths::configuredFrameMonitorFile())),
        row("catalogues:",
            QStringLiteral("%1 (%2)").arg(catalogues().size()).arg(catalogues().join(QLatin1String(", ")))),
    };
    for (const DomainAccess &domain : Domains::all())
        rows.append({QStringLiteral("  %1:").arg(domain.name),
                     domain.currentFile().isEmpty() ? QStringLiteral("-") : domain.currentFile()});
    printTable(call.out, rows);
    return ExitSuccess;
}
} // namespace

// The commands are filled by position: name, argument syntax, summary, description, options, the
// least and the most arguments, and the function to run. An optional [FILE] is thus written as 0
// and 1.
QList<Command> fileCommands()
{
    const QCommandLineOption json = Option::jsonOption();
    const QCommandLineOption timeout = Option::lockTimeoutOption();
    Command files{QStringLiteral("files"),
                  QString(),
                  QStringLiteral("List the settings directory with the stamp check of each stamped file."),
                  QStringLiteral("Check results: ok, failed (content and stamp differ, or unreadable; exit 1),\n"
                                 "unstamped (no stamp in the name, so the library's check fails too; exit 1),\n"
                                 "ignored (a further file of the domain, which the store does not use), - (a\n"
                                 "domain without stamp)."),
                  {json, timeout},
                  0,
                  0,
                  runFiles};
    Command exportCommand{QStringLiteral("export"),
                          QStringLiteral("[FILE]"),
                          QStringLiteral("Write every stored general setting to FILE (default or -: standard output)."),
                          QStringLiteral("JSON in any case (--json is accepted and changes nothing): every group and\n"
                                         "key of the general settings' file with its value as the file holds it,\n"
                                         "and a checksum. 'import' restores it exactly. Secrets are kept, since the\n"
                                         "file must restore the store: a file that holds any is said so on stderr\n"
                                         "and made readable for its owner only. The format: an object with \"format\"\n"
                                         "(\"dedederud-settings\"), \"version\" (1), \"domain\" (\"general\"),\n"
                                         "\"settings\" (objects with \"group\", \"key\", \"type\" and \"value\") and\n"
                                         "\"checksum\": \"sha256:\" and the hex SHA-256 of the \"settings\" array\n"
                                         "written as compact JSON (no blanks, members sorted by name)."),
                          {json, timeout},
                          0,
                          1,
                          runExport};
    // runImport() hands the state of --ignore-checksum to parseExport() as edited, which replaces
    // the checksum test by a test of each value.
    Command
        importCommand{QStringLiteral("import"),
                      QStringLiteral("[FILE]"),
                      QStringLiteral("Restore the general settings from an export (default or -: standard input)."),
                      QStringLiteral("Replaces the stored general settings by those of the export: keys it does\n"
                                     "not hold are removed. The file is re-stamped and checked. A damaged export\n"
                                     "(empty, bad JSON with its line and column, wrong format, checksum or\n"
                                     "value) is refused with exit 1 before anything is written. An export edited\n"
                                     "by hand needs --ignore-checksum: each value must then fit its type and its\n"
                                     "key's factory default as 'set' checks it (type and known values)."),
                      {QCommandLineOption(QString::fromLatin1(ignoreChecksumOption),
                                          QStringLiteral(
                                              "Accept an edited export: check each value instead of the checksum.")),
                       json, timeout},
                      0,
                      1,
                      runImport};
    // The stores in this text are listed by hand, while --dry-run finds the files by running the
    // reset. A change in what a reset deletes has to be carried over into the text.
    Command reset{QStringLiteral("reset"),
                  QString(),
                  QStringLiteral("Factory reset of the stored settings (needs --yes)."),
                  QStringLiteral("Deletes the files of the general settings, resume data, home,\n"
                                 "media, radio, gyroscope, satellite radio, tyre-pressure sensors and reset\n"
                                 "stores. The dash-cam and plug-in files and the volatile directory stay.\n"
                                 "Prints the removed files; a file that stays exits 1. --dry-run runs the\n"
                                 "reset on a scratch copy and prints what it would remove."),
                  {QCommandLineOption(QString::fromLatin1(yesOption), QStringLiteral("Confirm the reset.")),
                   QCommandLineOption(QString::fromLatin1(dryRunOption),
                                      QStringLiteral("Only show what the reset removes.")),
                   json, timeout},
                  0,
                  0,
                  runReset};
    Command info{QStringLiteral("info"),
                 QString(),
                 QStringLiteral("Show the version, the roots, the monitor file, the catalogues and the files."),
                 QStringLiteral("The roots are fixed when the library is configured; the current file of\n"
                                "each domain is listed with them."),
                 {json},
                 0,
                 0,
                 runInfo};
    // The flags are set through pointers to the objects themselves, before the list returned below
    // copies them; a later change would not reach the copies. info offers no lock timeout and is
    // left out.
    for (Command *command : {&files, &exportCommand, &importCommand, &reset})
        command->waitsForLock = true;
    // export is not marked as writing: it only reads the store, even when it writes its result to
    // a file.
    importCommand.writes = reset.writes = true;
    return {files, exportCommand, importCommand, reset, info};
}
