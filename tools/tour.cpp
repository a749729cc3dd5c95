// The tour: the road of one general setting, from write to language switch.
#include "command.h"
#include "domainaccess.h"
#include "languagecommands.h"
#include "settingrules.h"
#include "settingvalue.h"
#include "toolroots.h"

#include "platformpaths_p.h"
#include "store/domains_p.h"

#include <datadefault.h>
#include <datasavecontrol.h>
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QVector>

namespace
{
const char inPlaceOption[] = "in-place";

// One step of the road: the library call and what it gave.
struct Step {
    // Text for display, with one catch: printRoad() recognises the reading step by how this text
    // begins.
    QString call;
    QString result;
};

struct Road {
    // Not filled by walk(), which does not know whether it works on a copy; walkAndPrint() adds it
    // afterwards.
    QString store; // the directory the walk works on
    QString group;
    QVector<Step> steps;
    bool stampOk = false;
    // What was asked for. walkAndPrint() compares it with the value read back to judge the walk.
    QString language; // written
    QString value;    // read back
    QString file;
    QString catalogue;
    QString codec;
    QStringList titles;
};

// Makes the library calls in the order a setting needs them and notes each with its result. It
// does not stop at a failed step: the outcome is kept in the Road, and walkAndPrint() judges it
// after printing.
Road walk(Invocation &call)
{
    Road road;
    const QString &key = SetupStrIdConst::setupSysLang;
    // Without a CODE argument the list is empty, and value() then gives the German code instead of
    // running out of range.
    road.language = call.arguments.value(0, SetupStrIdConst::setupLangGerman);
    road.group = call.group();

    // Comes first, since the later steps use the settings directory. With a scratch copy, the
    // roots must already point there when this runs.
    DataSaveControl::initQSettingPath();
    road.steps.append({QStringLiteral("initQSettingPath()"),
                       QStringLiteral("settings directory %1").arg(PlatformPaths::settingsDirectory())});

    // Has to precede the lookups below, which count the factory defaults and fetch the one for the
    // language.
    DataDefault::initDataDefault();
    const QHash<QString, QVariant> defaults = SettingRules::allDefaults();
    const QVariant factory = DataDefault::getDefault(key);
    road.steps.append({QStringLiteral("initDataDefault()"), QStringLiteral("%1 factory defaults; %2 defaults to %3")
                                                                .arg(defaults.size())
                                                                .arg(key, SettingValue::display(factory))});

    // The last argument asks for a new stamp. Without it the file would change under its old stamp
    // and the check in the next step would fail.
    DataSaveControl::saveSettingData(key, road.language, road.group, true);
    road.steps.append({QStringLiteral("saveSettingData(%1 = %2, re-stamp)").arg(key, road.language),
                       Domains::general().currentFile()});

    road.stampOk = DataSaveControl::checkConfigData(Domains::general().domain->name);
    road.steps.append(
        {QStringLiteral("checkConfigData(SETUPMENU)"), road.stampOk ? QStringLiteral("ok") : QStringLiteral("FAILED")});

    // The factory default is the fallback, so a lost write does not show as an empty value: asked
    // for fr, the walk would read back the default, and the comparison with the written language
    // brings it to light.
    road.value = DataSaveControl::readSettingData(key, factory, road.group).toString();
    road.file = QDir(PlatformPaths::settingsDirectory()).absoluteFilePath(Domains::general().currentFile());
    road.steps.append(
        {QStringLiteral("readSettingData(%1, default %2)").arg(key, SettingValue::display(factory)), road.value});

    // Switches to the value read back, not to the argument, so that the walk really passes through
    // the store. The catalogue and the titles are fetched after it because they depend on the
    // language now loaded.
    Language::switchLanguage(call, road.value);
    road.catalogue = Language::loadedCatalogue();
    road.codec = QString::fromLatin1(SysLanguage::getLanguageCodec(road.value));
    road.titles = Language::entranceTitles();
    road.steps.append({QStringLiteral("exeLanguage(%1)").arg(road.value),
                       road.catalogue.isEmpty() ? QStringLiteral("no catalogue") : road.catalogue});
    return road;
}

// The JSON form holds every result as a member of its own beside the steps, while the text form
// hangs the details below the step they belong to.
void printRoad(Invocation &call, const Road &road, bool inPlace)
{
    if (call.json()) {
        QJsonArray steps;
        for (const Step &step : road.steps)
            steps.append(QJsonObject{{QStringLiteral("call"), step.call}, {QStringLiteral("result"), step.result}});
        call.print(QJsonObject{{QStringLiteral("store"), road.store},
                               {QStringLiteral("inPlace"), inPlace},
                               {QStringLiteral("group"), road.group},
                               {QStringLiteral("steps"), steps},
                               {QStringLiteral("stampCheck"), road.stampOk},
                               {QStringLiteral("language"), road.value},
                               {QStringLiteral("file"), road.file},
                               {QStringLiteral("catalogue"),
                                road.catalogue.isEmpty() ? QJsonValue() : QJsonValue(road.catalogue)},
                               {QStringLiteral("codec"), road.codec},
                               {QStringLiteral("entranceTitles"), QJsonArray::fromStringList(road.titles)}});
        return;
    }
    QTextStream &out = call.out;
    if (inPlace)
        out << "Working on the real store in " << road.store << " (--in-place).\n";
    else
        out << "Working on a scratch copy of the store in " << road.store
            << "; the real store is left as it is (--in-place changes it).\n";
    out << "The road of one general setting (group \"" << road.group << "\"):\n";
    for (int i = 0; i < road.steps.size(); ++i) {
        out << i + 1 << ". " << road.steps.at(i).call << ": " << road.steps.at(i).result << '\n';
        // The file is not part of the step itself, so its line is added here by matching the
        // step's text. If walk() words that step differently, the line vanishes without an error.
        if (road.steps.at(i).call.startsWith(QLatin1String("readSettingData")))
            out << "   file: " << road.file << '\n';
    }
    out << "   getLanguageCodec(" << road.value << "): " << road.codec << '\n'
        << "   entrance titles: " << road.titles.join(QLatin1String(", ")) << '\n';
}

// Prints before it judges, so a failed walk still shows how far things went. The stamp is tested
// first; if both tests would fail, the stamp is the one reported.
int walkAndPrint(Invocation &call, const QString &store, bool inPlace)
{
    Road road = walk(call);
    road.store = store;
    printRoad(call, road, inPlace);
    if (!road.stampOk)
        return call.fail(ExitFailure, QStringLiteral("the stamp of the general settings file does not match"));
    if (road.value != road.language)
        return call.fail(ExitFailure, QStringLiteral("read back '%1' instead of '%2'").arg(road.value, road.language));
    return ExitSuccess;
}

int runTour(Invocation &call)
{
    // The directory is asked for before the walk, and no scratch copy is made on this path.
    if (call.isSet(inPlaceOption))
        return walkAndPrint(call, PlatformPaths::settingsDirectory(), true);
    // Has to live until walkAndPrint() has returned: its destructor points the roots back and
    // removes the copy. As a local object it does so on each way out of the function.
    const ScratchRoots scratch;
    if (!scratch.isValid())
        return call.fail(ExitFailure,
                         QStringLiteral("cannot make a scratch copy of the store: %1").arg(scratch.errorString()));
    return walkAndPrint(call, scratch.path(), false);
}
} // namespace

// CODE may be left out, hence 0 to 1 arguments; walk() supplies the default.
QList<Command> tourCommands()
{
    return {
        {QStringLiteral("tour"),
         QStringLiteral("[CODE]"),
         QStringLiteral("Walk the road of one general setting, on a scratch copy of the store."),
         QStringLiteral("Copies the settings and volatile directories into a temporary directory and\n"
                        "points the library there (through its path hook, which the tool defines), then\n"
                        "stores system.language = CODE [default: de] with a new stamp, checks the\n"
                        "stamp, reads the value back with its factory default as fallback, shows the\n"
                        "file, switches the language and prints its codec and entrance titles. The\n"
                        "copy is removed afterwards. --in-place walks on the real store instead.\n"
                        "--json prints the steps as \"steps\" (each a \"call\" and its \"result\") with\n"
                        "the store, the file, the stamp check, the language read back, its codec,\n"
                        "catalogue and entrance titles."),
         {QCommandLineOption(QString::fromLatin1(inPlaceOption),
                             QStringLiteral("Work on the real store: system.language stays changed.")),
          Option::groupOption(), Option::jsonOption()},
         0,
         1,
         runTour},
    };
}
