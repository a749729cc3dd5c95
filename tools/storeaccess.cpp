/*
 * Provides the checks, warnings and table output around reading and writing a domain's settings.
 * The checks return an exit code, where ExitSuccess lets the command go on; the warn functions
 * just print a note. checkKnownKey() and checkNewGroup() belong before a write, as they compare
 * with what is stored now. verifyWrite() belongs right after it, before another write replaces the
 * library's last status. It shares readGroupedEntries() with warnDamagedFile() to look at the file
 * itself.
 */
#include "storeaccess.h"

#include "command.h"
#include "domainaccess.h"
#include "generalsettings.h"
#include "settingrules.h"
#include "settingvalue.h"
#include "storedfile.h"
#include "suggest.h"

#include "store/toolinterface_p.h"

#include <datadefault.h>
#include <datasavecontrol.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace
{
// The groups of a file for a message, each as one shell word: '' for the
// keys outside any section.
QString groupList(const QStringList &groups)
{
    if (groups.isEmpty())
        return QStringLiteral("(none)");
    QStringList words;
    for (const QString &group : groups)
        words.append(SettingValue::shellWord(group));
    return words.join(QLatin1String(", "));
}
} // namespace

namespace StoreAccess
{
// Works on a copy, so the caller's list keeps its order. Capitals sort before small letters, as
// the comparison goes by character code.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Goes over the rows twice, first for the widths, then for the output. With the cells "a" and
// "long" in a first column the width is 4, and "a" is padded to 6, which leaves a gap of two
// blanks after the widest cell.
void printTable(QTextStream &out, const QVector<QStringList> &rows)
{
    QVector<int> widths;
    for (const QStringList &row : rows) {
        // Rows may differ in length; the table grows to the longest, and new columns start at
        // width 0.
        widths.resize(qMax(widths.size(), row.size()));
        for (int column = 0; column < row.size(); ++column)
            widths[column] = qMax(widths.at(column), row.at(column).size());
    }
    for (const QStringList &row : rows) {
        for (int column = 0; column < row.size(); ++column) {
            // The last cell of this row, not of the table, so a short row gets no padding at its
            // end either.
            const bool last = column == row.size() - 1;
            out << (last ? row.at(column) : row.at(column).leftJustified(widths.at(column) + 2));
        }
        out << '\n';
    }
}

int checkDirectory(const Invocation &call, const DomainAccess &domain)
{
    // The text completes the sentence begun in the message below; an empty one means no problem.
    const QString problem = GeneralSettings::directoryProblem(domain.directory(), domain.isPersistent());
    if (problem.isEmpty())
        return ExitSuccess;
    return call.fail(ExitFailure,
                     QStringLiteral("the %1 directory %2")
                         .arg(domain.isPersistent() ? QStringLiteral("settings") : QStringLiteral("volatile"),
                              problem));
}

int checkDirectoryForReads(const Invocation &call, const DomainAccess &domain)
{
    const QFileInfo directory(domain.directory());
    // All three conditions must hold: a directory that exists but has a problem, or a root that
    // has one, still goes to checkDirectory() and its error.
    const bool notCreatedYet = domain.isGeneral() && !directory.exists()
                            && GeneralSettings::rootProblem(directory.path(), domain.isPersistent()).isEmpty();
    if (!notCreatedYet)
        return checkDirectory(call, domain);
    call.warn(QStringLiteral("the settings directory %1 does not exist yet (nothing stored)").arg(domain.directory()));
    return ExitSuccess;
}

void warnUnknownGroup(const Invocation &call, const DomainAccess &domain, const QString &group)
{
    if (!call.groupGiven())
        return;
    const QStringList groups = domain.groups();
    // Without a current file there are no groups to compare with, so nothing is said.
    if (domain.currentFile().isEmpty() || groups.contains(group))
        return;
    call.warn(QStringLiteral("%1 holds no group '%2'%3; its groups: %4")
                  .arg(domain.currentFile(), group, Suggest::didYouMean(group, groups), groupList(groups)));
}

int checkNewGroup(const Invocation &call, const DomainAccess &domain, const QString &group)
{
    if (!call.groupGiven() || call.isSet(Option::force))
        return ExitSuccess;
    const QStringList groups = domain.groups();
    // A missing file and the default group pass, so that a first write needs no --force.
    if (domain.currentFile().isEmpty() || groups.contains(group) || group == defaultGroup())
        return ExitSuccess;
    const QString found = QStringLiteral("%1 holds no group '%2'%3; its groups: %4")
                              .arg(domain.currentFile(), group, Suggest::didYouMean(group, groups), groupList(groups));
    if (domain.isGeneral())
        return call.usage(found + QStringLiteral(" (--force creates it)"));
    call.warn(found + QStringLiteral("; creating it (--force creates it without this note)"));
    return ExitSuccess;
}

void warnDamagedFile(const Invocation &call, const DomainAccess &domain)
{
    const QString file = domain.currentFile();
    if (file.isEmpty())
        return;
    QStringList problems;
    // A file of a stamped domain that carries no stamp is not reported here; the check is for a
    // stamp that is there and does not match.
    if (domain.isStamped() && ToolInterface::carriesStamp(file)
        && !DataSaveControl::checkConfigData(domain.domain->name))
        problems.append(QStringLiteral("fails its stamp check (its content does not match its stamp)"));
    // Read for the result alone; the entries are dropped.
    Store::RecordSet unused;
    if (!readGroupedEntries(domain, &unused))
        problems.append(QStringLiteral("cannot be parsed as an INI file"));
    if (problems.isEmpty())
        return;
    call.warn(QStringLiteral("%1 %2; the values shown are what the library reads from it")
                  .arg(file, problems.join(QLatin1String(" and "))));
}

// Swaps the temporary path inside the library's message for the domain's file. The prefix is
// escaped because a dot in it would otherwise match any character; the name is taken to end at a
// blank, slash, colon or semicolon.
QString writeErrorString(const DomainAccess &domain)
{
    // The path of the new copy that the store writes beside the file.
    const QRegularExpression temporary(
        QStringLiteral("[^ ]*/") + QRegularExpression::escape(ToolInterface::temporaryPrefixOf(domain.domain->name))
        + QStringLiteral("[^/ :;]*"));
    QString text = DataSaveControl::lastWriteErrorString();
    const QString file = domain.currentFile();
    // Without a current file there is no name to put in, and the message keeps the temporary path.
    if (!file.isEmpty())
        text.replace(temporary, QDir(domain.directory()).absoluteFilePath(file) + QStringLiteral(" (its new copy)"));
    return text;
}

int checkKnownKey(const Invocation &call, const QString &key)
{
    // A default or --force settles the matter before the store is read.
    if (DataDefault::getDefault(key).isValid() || call.isSet(Option::force))
        return ExitSuccess;
    // A key without a default is accepted when the group holds it already. These keys also join
    // the defaults as candidates for the close matches.
    const QStringList stored = Domains::general().keys(call.group());
    if (stored.contains(key))
        return ExitSuccess;
    return call.usage(QStringLiteral("unknown key %1%2: it has no factory default and is not stored in group '%3' "
                                     "(--force uses it anyway)")
                          .arg(SettingValue::shellWord(key),
                               Suggest::didYouMean(key, SettingRules::allDefaults().keys() + stored), call.group()));
}

bool readGroupedEntries(const DomainAccess &domain, Store::RecordSet *entries)
{
    return ToolInterface::readEntries(domain.directory(), *domain.domain, entries);
}

// Checks in three stages, each with its own message: the library's status, the entries read back
// from disk, then the stamp. A null @p expected asks for a removal; a pointer to an invalid value
// still demands that the key is there.
int verifyWrite(const Invocation &call, const DomainAccess &domain, const QString &group, const QString &key,
                const QVariant *expected, bool restamp)
{
    const QString what = expected ? QStringLiteral("%1 not stored").arg(SettingValue::shellWord(key))
                                  : QStringLiteral("%1 not removed").arg(SettingValue::shellWord(key));
    if (DataSaveControl::lastWriteStatus() != DataSaveControl::WriteOk)
        return call.fail(ExitFailure, QStringLiteral("%1: %2").arg(what, writeErrorString(domain)));
    Store::RecordSet entries;
    // Kept apart from the comparison: when the read fails for a removed key, the key may seem
    // absent and the removal would pass unproved.
    const bool readable = readGroupedEntries(domain, &entries);
    const bool present = entries.value(group).contains(key);
    // The file gives numbers and booleans as text, so an int 5 comes back as the text 5;
    // asTypeOf() turns it into an int before the two are compared. A missing group counts as a
    // missing key.
    const bool holds =
        expected ? present
                       && ToolInterface::sameValue(SettingValue::asTypeOf(entries.value(group).value(key), *expected),
                                                   *expected)
                 : !present;
    if (!readable || !holds) {
        // Looks for a cause to add to the message; the failure itself is already settled.
        const QString problem = StoredFile::writeProblem(domain.directory());
        return call.fail(ExitFailure, QStringLiteral("%1: the file in %2 %3%4")
                                          .arg(what, domain.directory(),
                                               readable ? QStringLiteral("does not hold the change")
                                                        : QStringLiteral("cannot be read back"),
                                               problem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(problem)));
    }
    // Skipped when @p restamp is false, since a write that does not renew the stamp can leave it
    // out of step with the content.
    if (domain.isStamped() && restamp && !DataSaveControl::checkConfigData(domain.domain->name))
        return call.fail(ExitFailure, QStringLiteral("%1: the stamp of %2 does not match its content")
                                          .arg(what, domain.currentFile()));
    return ExitSuccess;
}
} // namespace StoreAccess
