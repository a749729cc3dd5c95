// Child process of the watcher tests: a watcher of the general settings of
// the roots named by the environment (see testsupport.h). Prints "ready"
// once the watcher exists, then a line for each signal (watchline.h),
// until it is ended.
#include "testsupport.h"
#include "watchline.h"

#include <datasavecontrol.h>
#include <settingswatcher.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DataSaveControl::initQSettingPath();
    SettingsWatcher watcher;
    QObject::connect(&watcher, &SettingsWatcher::settingChanged, &watcher,
                     [](const QString &key, const QVariant &value, const QString &group) {
                         reportLine(changeLine(key, value, group).toUtf8());
                     });
    QObject::connect(&watcher, &SettingsWatcher::settingsReset, &watcher, [] { reportLine(resetLine().toUtf8()); });
    reportLine("ready");
    return app.exec();
}
