// Commands on the language switch, the entrance list and the first-frame
// monitor, and the tour through the road of one general setting.
#include "command.h"
#include "generalsettings.h"
#include "settingvalue.h"

#include <datadefault.h>
#include <datasavecontrol.h>
#include <entranceinfo.h>
#include <firstframemonitor.h>
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QTranslator>

namespace
{
const char timeoutOption[] = "timeout";
const char pollOption[] = "poll";

// The catalogue that the library's translator loaded, or an empty string.
QString loadedCatalogue()
{
    return gTranslator ? gTranslator->filePath() : QString();
}

QString catalogueOf(const QString &language)
{
    return QStringLiteral(":/lang/lang_%1.qm").arg(language);
}

// Switches the language and warns when the library fell back on another
// catalogue than the language's own.
void switchLanguage(const Invocation &call, const QString &language)
{
    SysLanguage::exeLanguage(language);
    const QString catalogue = loadedCatalogue();
    if (catalogue.isEmpty())
        call.warn(QStringLiteral("no catalogue could be loaded for '%1'").arg(language));
    else if (catalogue != catalogueOf(language))
        call.warn(QStringLiteral("'%1' has no catalogue of its own; the library uses %2").arg(language, catalogue));
}

QStringList entranceTitles()
{
    QStringList titles;
    const QSharedPointer<QList<EntranceInfo_t>> entrances = EntranceInfo::getEntranceInfos();
    for (const EntranceInfo_t &entrance : qAsConst(*entrances)) {
        if (!entrance.title.isEmpty())
            titles.append(entrance.title);
    }
    return titles;
}

// --- language --------------------------------------------------------------

int runLanguage(Invocation &call)
{
    const QString language = call.arguments.at(0);
    switchLanguage(call, language);
    const QString catalogue = loadedCatalogue();
    call.out << "language:  " << language << '\n'
             << "codec:     " << QString::fromLatin1(SysLanguage::getLanguageCodec(language)) << '\n'
             << "catalogue: " << (catalogue.isEmpty() ? QStringLiteral("(none)") : catalogue) << '\n'
             << "entrances:\n";
    const QSharedPointer<QList<EntranceInfo_t>> entrances = EntranceInfo::getEntranceInfos();
    int width = 0;
    for (const EntranceInfo_t &entrance : qAsConst(*entrances))
        width = qMax(width, entrance.name.size());
    for (const EntranceInfo_t &entrance : qAsConst(*entrances)) {
        const QString title = entrance.title.isEmpty() ? QStringLiteral("(no title)") : entrance.title;
        call.out << "  " << entrance.name.leftJustified(width + 2) << title << '\n';
    }
    return ExitSuccess;
}

// --- wait-frame ------------------------------------------------------------

bool readMilliseconds(const Invocation &call, const char *option, int *milliseconds)
{
    bool ok = false;
    *milliseconds = call.value(QString::fromLatin1(option)).toInt(&ok);
    if (ok && *milliseconds >= 0)
        return true;
    call.warn(QStringLiteral("--%1: '%2' is not a number of milliseconds")
                  .arg(QLatin1String(option), call.value(QString::fromLatin1(option))));
    return false;
}

int waitForFrame(Invocation &call, FirstFrameMonitor *monitor, int timeout, int poll)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool checking = false;
    bool done = false;
    QObject::connect(monitor, &FirstFrameMonitor::procFlushDone, &loop, [&] {
        done = true;
        call.out << "first frame after " << clock.elapsed() << " ms ("
                 << (checking ? "reported by the display driver" : "the monitor's fallback timer") << ")\n";
        loop.exit(ExitSuccess);
    });
    const auto check = [&] {
        checking = true;
        monitor->checkFlushDoneState();
        checking = false;
    };
    QTimer pollTimer;
    QObject::connect(&pollTimer, &QTimer::timeout, &loop, check);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { loop.exit(ExitFailure); });

    if (poll > 0) {
        check();
        pollTimer.start(poll);
    }
    if (done)
        return ExitSuccess;
    deadline.start(timeout);
    if (loop.exec() == ExitSuccess)
        return ExitSuccess;
    return call.fail(ExitFailure, QStringLiteral("no first frame within %1 ms").arg(timeout));
}

int runWaitFrame(Invocation &call)
{
    int timeout = 0;
    int poll = 0;
    if (!readMilliseconds(call, timeoutOption, &timeout) || !readMilliseconds(call, pollOption, &poll))
        return ExitUsage;
    FirstFrameMonitor *monitor = FirstFrameMonitor::getInstance();
    const int status = waitForFrame(call, monitor, timeout, poll);
    FirstFrameMonitor::releaseInstance();
    return status;
}

// --- tour ------------------------------------------------------------------

int runTour(Invocation &call)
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
        << GeneralSettings::currentFile(QStringLiteral("SETUPMENU")) << '\n';

    const bool stampOk = DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU"));
    out << "4. checkConfigData(SETUPMENU): " << (stampOk ? "ok" : "FAILED") << '\n';

    const QString value = DataSaveControl::readSettingData(key, factory, group).toString();
    const QString file = QDir(GeneralSettings::directory()).absoluteFilePath(
        GeneralSettings::currentFile(QStringLiteral("SETUPMENU")));
    out << "5. readSettingData(" << key << ", default " << SettingValue::display(factory) << "): " << value << '\n'
        << "   file: " << file << '\n';

    switchLanguage(call, value);
    const QString catalogue = loadedCatalogue();
    out << "6. exeLanguage(" << value << "): " << (catalogue.isEmpty() ? QStringLiteral("no catalogue") : catalogue)
        << '\n'
        << "   getLanguageCodec(" << value << "): " << QString::fromLatin1(SysLanguage::getLanguageCodec(value)) << '\n'
        << "   entrance titles: " << entranceTitles().join(QLatin1String(", ")) << '\n';

    if (!stampOk)
        return call.fail(ExitFailure, QStringLiteral("the stamp of the general settings file does not match"));
    if (value != language)
        return call.fail(ExitFailure, QStringLiteral("read back '%1' instead of '%2'").arg(value, language));
    return ExitSuccess;
}
} // namespace

QList<Command> languageCommands()
{
    return {
        {QStringLiteral("language"), QStringLiteral("CODE"),
         QStringLiteral("Switch to a language; show its codec and the translated entrance titles."),
         QStringLiteral("CODE is a language code of the unit: en, zh, de, fr, ja, ... An unknown\n"
                        "code falls back on the English catalogue, with a warning."),
         {}, 1, 1, runLanguage},
        {QStringLiteral("wait-frame"), QString(), QStringLiteral("Wait until the display has shown its first frame."),
         QStringLiteral("Asks the display driver every --poll milliseconds; without a report the\n"
                        "monitor signals 4 seconds after it started. Fails after --timeout."),
         {QCommandLineOption(QString::fromLatin1(timeoutOption), QStringLiteral("Give up after MS milliseconds [default: 10000]."),
                             QStringLiteral("MS"), QStringLiteral("10000")),
          QCommandLineOption(QString::fromLatin1(pollOption),
                             QStringLiteral("Ask the display driver every MS milliseconds; 0: never [default: 100]."),
                             QStringLiteral("MS"), QStringLiteral("100"))},
         0, 0, runWaitFrame},
        {QStringLiteral("tour"), QStringLiteral("[CODE]"),
         QStringLiteral("Walk the road of one general setting (writes system.language)."),
         QStringLiteral("Stores system.language = CODE [default: de] with a new stamp, checks the\n"
                        "stamp, reads the value back with its factory default as fallback, shows the\n"
                        "file, switches the language and prints its codec and entrance titles."),
         {}, 0, 1, runTour},
    };
}
