// An application whose user interface follows the language that another
// process stores: it switches to the stored language at start, then to every
// new one that a SettingsWatcher reports.
//
//   followlanguage              follows; to show it, it starts a second process
//                               of itself that stores "fr", and ends after the switch
//   followlanguage --set CODE   the other process: stores the language and ends
#include <datadefault.h>
#include <datasavecontrol.h>
#include <entranceinfo.h>
#include <settingswatcher.h>
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

namespace
{
const QString group = QStringLiteral("setup");

void switchLanguage(QTextStream &out, const QString &language)
{
    SysLanguage::exeLanguage(language);
    out << "language " << language << ", codec " << SysLanguage::getLanguageCodec(language) << ", entrances:";
    const QSharedPointer<QList<EntranceInfo_t>> entrances = EntranceInfo::getEntranceInfos();
    for (const EntranceInfo_t &entrance : qAsConst(*entrances))
        out << ' ' << entrance.title;
    out << Qt::endl;
}

QString storedLanguage()
{
    const QVariant factory = DataDefault::getDefault(SetupStrIdConst::setupSysLang);
    return DataSaveControl::readSettingData(SetupStrIdConst::setupSysLang, factory, group).toString();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DataSaveControl::initQSettingPath();
    DataDefault::initDataDefault();
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--set")) {
        DataSaveControl::saveSettingData(SetupStrIdConst::setupSysLang, args.at(2), group, true);
        return 0;
    }

    QTextStream out(stdout);
    const QString atStart = storedLanguage();
    switchLanguage(out, atStart);

    SettingsWatcher watcher;
    QObject::connect(&watcher, &SettingsWatcher::settingChanged, &app,
                     [&](const QString &key, const QVariant &value, const QString &changedGroup) {
                         if (key != SetupStrIdConst::setupSysLang || changedGroup != group)
                             return;
                         // Removed by a reset: back to the factory default.
                         const QString language = value.isValid() ? value.toString() : storedLanguage();
                         out << "another process stored " << language << Qt::endl;
                         switchLanguage(out, language);
                         app.quit();
                     });

    // The other process of this demonstration.
    const QString next = atStart == QLatin1String("fr") ? QStringLiteral("de") : QStringLiteral("fr");
    QProcess::startDetached(app.applicationFilePath(), {QStringLiteral("--set"), next});
    QTimer::singleShot(10000, &app, [&] {
        out << "no change within 10 s" << Qt::endl;
        app.exit(1);
    });
    return app.exec();
}
