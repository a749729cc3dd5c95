// The tour: the road of one general setting, from write to language switch.
#include "command.h"
#include "generalsettings.h"
#include "languagecommands.h"
#include "settingvalue.h"
#include "toolroots.h"

#include "store/domains_p.h"

#include <datadefault.h>
#include <datasavecontrol.h>
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QDir>

namespace
{
const char inPlaceOption[] = "in-place";

int walk(Invocation &call);

int runTour(Invocation &call)
{
    if (call.isSet(inPlaceOption)) {
        call.out << "Working on the real store in " << GeneralSettings::directory() << " (--in-place).\n";
        return walk(call);
    }
    const ScratchRoots scratch;
    if (!scratch.isValid())
        return call.fail(ExitFailure, QStringLiteral("cannot make a scratch copy of the store: %1").arg(scratch.errorString()));
    call.out << "Working on a scratch copy of the store in " << scratch.path()
             << "; the real store is left as it is (--in-place changes it).\n";
    return walk(call);
}

int walk(Invocation &call)
{
    const QString &key = SetupStrIdConst::setupSysLang;
    const QString language = call.arguments.value(0, SetupStrIdConst::setupLangGerman);
    const QString group = call.group();
    QTextStream &out = call.out;
    out << "The road of one general setting (group \"" << group << "\"):\n";

    DataSaveControl::initQSettingPath();
    out << "1. initQSettingPath(): settings directory " << GeneralSettings::directory() << '\n';

    DataDefault::initDataDefault();
    QHash<QString, QVariant> defaults;
    DataDefault::getDefault(defaults);
    const QVariant factory = DataDefault::getDefault(key);
    out << "2. initDataDefault(): " << defaults.size() << " factory defaults; " << key << " defaults to "
        << SettingValue::display(factory) << '\n';

    DataSaveControl::saveSettingData(key, language, group, true);
    out << "3. saveSettingData(" << key << " = " << language << ", re-stamp): "
        << GeneralSettings::currentFile(Store::setupMenu.name) << '\n';

    const bool stampOk = DataSaveControl::checkConfigData(Store::setupMenu.name);
    out << "4. checkConfigData(SETUPMENU): " << (stampOk ? "ok" : "FAILED") << '\n';

    const QString value = DataSaveControl::readSettingData(key, factory, group).toString();
    const QString file = QDir(GeneralSettings::directory()).absoluteFilePath(
        GeneralSettings::currentFile(Store::setupMenu.name));
    out << "5. readSettingData(" << key << ", default " << SettingValue::display(factory) << "): " << value << '\n'
        << "   file: " << file << '\n';

    Language::switchLanguage(call, value);
    const QString catalogue = Language::loadedCatalogue();
    out << "6. exeLanguage(" << value << "): " << (catalogue.isEmpty() ? QStringLiteral("no catalogue") : catalogue)
        << '\n'
        << "   getLanguageCodec(" << value << "): " << QString::fromLatin1(SysLanguage::getLanguageCodec(value)) << '\n'
        << "   entrance titles: " << Language::entranceTitles().join(QLatin1String(", ")) << '\n';

    if (!stampOk)
        return call.fail(ExitFailure, QStringLiteral("the stamp of the general settings file does not match"));
    if (value != language)
        return call.fail(ExitFailure, QStringLiteral("read back '%1' instead of '%2'").arg(value, language));
    return ExitSuccess;
}
} // namespace

QList<Command> tourCommands()
{
    return {
        {QStringLiteral("tour"), QStringLiteral("[CODE]"),
         QStringLiteral("Walk the road of one general setting, on a scratch copy of the store."),
         QStringLiteral("Copies the settings and volatile directories into a temporary directory and\n"
                        "points the library there (through its path hook, which the tool defines), then\n"
                        "stores system.language = CODE [default: de] with a new stamp, checks the\n"
                        "stamp, reads the value back with its factory default as fallback, shows the\n"
                        "file, switches the language and prints its codec and entrance titles. The\n"
                        "copy is removed afterwards. --in-place walks on the real store instead."),
         {QCommandLineOption(QString::fromLatin1(inPlaceOption),
                             QStringLiteral("Work on the real store: system.language stays changed."))},
         0, 1, runTour},
    };
}
