// Commands on the language switch, the entrance list and the first-frame
// monitor.
#include "languagecommands.h"

#include "command.h"
#include "generalsettings.h"
#include "settingrules.h"
#include "settingvalue.h"

#include "catalogues_p.h"
#include "platformpaths_p.h"

#include <datadefault.h>
#include <datasavecontrol.h>
#include <entranceinfo.h>
#include <firstframemonitor.h>
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QTranslator>

#include <limits>

namespace
{
// Shared by the option definitions in languageCommands() and the lookups in runWaitFrame(), so
// that both sides use the same spelling.
const char timeoutOption[] = "timeout";
const char pollOption[] = "poll";

// --- language --------------------------------------------------------------

// How the previewed language is stored, or why it cannot be.
QString storeHint(const QString &language)
{
    const QString key = SetupStrIdConst::setupSysLang;
    if (SettingRules::checkKnownValue(key, language).isEmpty())
        return QStringLiteral("preview; 'set %1 %2' stores it").arg(key, language);
    return QStringLiteral("preview only; 'set %1' takes %2")
        .arg(key, SettingRules::knownValues(key).join(QLatin1String(", ")));
}

int runLanguage(Invocation &call)
{
    const QString language = call.arguments.at(0);
    Language::switchLanguage(call, language);
    const QString catalogue = Language::loadedCatalogue();
    const QString codec = QString::fromLatin1(SysLanguage::getLanguageCodec(language));
    const QSharedPointer<QList<EntranceInfo_t>> entrances = EntranceInfo::getEntranceInfos();
    if (call.json()) {
        QJsonArray list;
        for (const EntranceInfo_t &entrance : qAsConst(*entrances))
            list.append(
                QJsonObject{{QStringLiteral("name"), entrance.name}, {QStringLiteral("title"), entrance.title}});
        call.print(
            QJsonObject{{QStringLiteral("language"), language},
                        {QStringLiteral("codec"), codec},
                        {QStringLiteral("catalogue"), catalogue.isEmpty() ? QJsonValue() : QJsonValue(catalogue)},
                        {QStringLiteral("entrances"), list}});
        return ExitSuccess;
    }
    call.out << "language:  " << language << " (" << storeHint(language) << ")\n"
             << "codec:     " << codec << '\n'
             << "catalogue: " << (catalogue.isEmpty() ? QStringLiteral("(none)") : catalogue) << '\n'
             << "entrances:\n";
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

// --timeout in seconds, as for the other commands; --poll in milliseconds.
bool readDuration(const Invocation &call, const char *option, double scale, int *milliseconds)
{
    bool ok = false;
    const double value = call.value(option).toDouble(&ok) * scale;
    if (ok && value >= 0 && value <= std::numeric_limits<int>::max()) {
        *milliseconds = int(value);
        return true;
    }
    call.usage(QStringLiteral("--%1: '%2' is not a number of %3")
                   .arg(QLatin1String(option), call.value(option),
                        scale == 1 ? QStringLiteral("milliseconds") : QStringLiteral("seconds")));
    return false;
}

// Whether the driver's monitor file reports the first frame now.
bool driverReportsFrame()
{
    // The file is opened anew on each call, so the answer is current. A file that cannot be opened
    // counts as no frame, and the text may stand anywhere in it.
    QFile file(PlatformPaths::frameMonitorFile());
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("flush_done: yes");
}

// The monitor signals either when the driver reports the frame or on its
// fallback timer, whether a frame was shown or not. Only the first is a
// pass; the fallback exits 1.
int frameSignalled(Invocation &call, bool fromDriver, qint64 elapsed)
{
    if (!fromDriver)
        return call.fail(ExitFailure,
                         QStringLiteral("the display driver reported no frame; the monitor's fallback timer "
                                        "signalled after %1 ms")
                             .arg(elapsed));
    if (call.json())
        call.print(QJsonObject{{QStringLiteral("firstFrame"), true},
                               {QStringLiteral("source"), QStringLiteral("driver")},
                               {QStringLiteral("milliseconds"), elapsed}});
    else
        call.out << "first frame after " << elapsed << " ms (reported by the display driver)\n";
    return ExitSuccess;
}

int waitForFrame(Invocation &call, FirstFrameMonitor *monitor, int timeout, int poll)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool checking = false;
    bool done = false;
    int status = ExitSuccess;
    QObject::connect(monitor, &FirstFrameMonitor::procFlushDone, &loop, [&] {
        done = true;
        // The fallback may fire just as the driver reports: its file decides,
        // unless the driver is not to be asked at all.
        status = frameSignalled(call, checking || (poll > 0 && driverReportsFrame()), clock.elapsed());
        loop.exit(status);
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
        return status;
    deadline.start(timeout);
    loop.exec();
    if (done)
        return status;
    return call.fail(ExitFailure, QStringLiteral("no first frame within %1 s").arg(timeout / 1000.0));
}

int runWaitFrame(Invocation &call)
{
    int timeout = 0;
    int poll = 0;
    if (!readDuration(call, timeoutOption, 1000, &timeout) || !readDuration(call, pollOption, 1, &poll))
        return ExitUsage;
    FirstFrameMonitor *monitor = FirstFrameMonitor::getInstance();
    const int status = waitForFrame(call, monitor, timeout, poll);
    FirstFrameMonitor::releaseInstance();
    return status;
}

} // namespace

namespace Language
{
// The catalogue that the library's translator loaded, or an empty string.
QString loadedCatalogue()
{
    return gTranslator ? gTranslator->filePath() : QString();
}

// Switches the language and warns when the library fell back on another
// catalogue than the language's own.
void switchLanguage(const Invocation &call, const QString &language)
{
    // The loaded path is compared with the one expected for the language. If "xx" ends up with the
    // English catalogue, the path is not empty but differs from the resource for "xx", so the
    // second warning names the file in use.
    SysLanguage::exeLanguage(language);
    const QString catalogue = loadedCatalogue();
    if (catalogue.isEmpty())
        call.warn(QStringLiteral("no catalogue could be loaded for '%1'").arg(language));
    else if (catalogue != Catalogues::resource(language))
        call.warn(QStringLiteral("'%1' has no catalogue of its own; the library uses %2").arg(language, catalogue));
}

// Entrances without a title are left out, so a position in the result need not match the position
// in the entrance list.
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
} // namespace Language

QList<Command> languageCommands()
{
    return {
        {QStringLiteral("language"),
         QStringLiteral("CODE"),
         QStringLiteral("Preview a language: its codec and the translated entrance titles."),
         QStringLiteral("Loads the language's catalogue in this process only and shows what it gives;\n"
                        "nothing is stored. The stored switch is 'set system.language CODE'.\n"
                        "CODE is a language code of the unit: en, zh, de, fr, ja, ... An unknown\n"
                        "code falls back on the English catalogue, with a warning."),
         {Option::jsonOption()},
         1,
         1,
         runLanguage},
        {QStringLiteral("wait-frame"),
         QString(),
         QStringLiteral("Wait until the display has shown its first frame."),
         QStringLiteral("Asks the display driver every --poll milliseconds and exits 0 when it reports\n"
                        "the first frame. Without a report the library's monitor signals anyway,\n"
                        "about 4 seconds after it started (a coarse timer: 3.8 to 4.2 s); the tool\n"
                        "tells that apart and exits 1 (\"the display driver reported no frame\"), as\n"
                        "after --timeout. --poll 0 never asks the driver and so always ends in the\n"
                        "fallback. --json prints\n"
                        "{\"firstFrame\": true, \"source\": \"driver\", \"milliseconds\": N}."),
         {Option::jsonOption(),
          QCommandLineOption(QString::fromLatin1(timeoutOption), QStringLiteral("Give up after SECONDS [default: 10]."),
                             QStringLiteral("SECONDS"), QStringLiteral("10")),
          QCommandLineOption(QString::fromLatin1(pollOption),
                             QStringLiteral("Ask the display driver every MS milliseconds; 0: never [default: 100]."),
                             QStringLiteral("MS"), QStringLiteral("100"))},
         0,
         0,
         runWaitFrame},
    };
}
