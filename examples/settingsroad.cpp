// The road of one general setting: store the language with a fresh stamp,
// check the stamp, read the value back, show the file it lives in, then
// switch the user interface to that language.
#include <datasavecontrol.h>
#include <entranceinfo.h>
#include <syslanguage.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString group = QStringLiteral("setup");
    const QString key = QStringLiteral("system.language");

    DataSaveControl::initQSettingPath();
    DataSaveControl::saveSettingData(key, QStringLiteral("de"), group, true);
    const bool stampOk = DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU"));
    const QString value = DataSaveControl::readSettingData(key, QStringLiteral("en"), group).toString();

    out << "stored " << key << " = " << value << '\n';
    // The settings objects resolve files in the settings directory now.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                          QStringLiteral("probe"));
    const QDir directory = QFileInfo(probe.fileName()).dir();
    const QStringList files = directory.entryList({QStringLiteral("SETUPMENU*.ini")}, QDir::Files);
    out << "file: " << directory.absoluteFilePath(files.value(0)) << '\n';
    out << "stamp check: " << (stampOk ? "ok" : "FAILED") << '\n';

    SysLanguage::exeLanguage(value);
    out << "codec: " << SysLanguage::getLanguageCodec(value) << '\n';
    out << "entrances:\n";
    const QSharedPointer<QList<EntranceInfo_t>> entrances = EntranceInfo::getEntranceInfos();
    for (const EntranceInfo_t &entrance : qAsConst(*entrances))
        out << "  " << entrance.name << ": " << entrance.title << '\n';
    return stampOk && value == QLatin1String("de") ? 0 : 1;
}
