// Child process of the watcher tests: changes the general settings of the
// roots named by the environment (see testsupport.h), one operation after
// the other, as another application of the unit would.
//
//   stamp GROUP KEY VALUE     saveSettingData with re-stamping
//   save GROUP KEY VALUE      saveSettingData without re-stamping
//   sametime GROUP KEY VALUE  save without re-stamping, then give the file the
//                             modification time it had before (a file system
//                             whose clock ticks in whole seconds)
//   burst COUNT               COUNT re-stamped saves of setup/burst.keyN = N
//   remove GROUP KEY          removes the key from the file with QSettings, as
//                             a tool that is not the library would
//   reset                     the factory reset
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
QString currentFile()
{
    const QDir directory(QFile::decodeName(qgetenv(TestRoots::environmentName())) + QStringLiteral("/nvm/Korvane"));
    const QStringList files = directory.entryList({QStringLiteral("SETUPMENU*.ini")}, QDir::Files);
    return files.isEmpty() ? QString() : directory.absoluteFilePath(files.first());
}

bool modificationTime(const QString &path, struct timespec *time)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    *time = status.st_mtim;
    return true;
}

bool saveKeepingTime(const QString &group, const QString &key, const QString &value)
{
    struct timespec times[2];
    if (!modificationTime(currentFile(), &times[1]))
        return false;
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    DataSaveControl::saveSettingData(key, value, group, false);
    return ::utimensat(AT_FDCWD, QFile::encodeName(currentFile()).constData(), times, 0) == 0;
}

bool removeKey(const QString &group, const QString &key)
{
    const QString path = currentFile();
    if (path.isEmpty())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.remove(group + QLatin1Char('/') + key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// Runs the operation at the front of `args` and removes it; false on a
// mistake in the command line or a failed operation.
bool runFirst(QStringList &args)
{
    const QString operation = args.takeFirst();
    const auto take = [&args](int count, QStringList *taken) {
        if (args.size() < count)
            return false;
        *taken = args.mid(0, count);
        args = args.mid(count);
        return true;
    };
    QStringList a;
    if (operation == QLatin1String("stamp") || operation == QLatin1String("save")) {
        if (!take(3, &a))
            return false;
        DataSaveControl::saveSettingData(a.at(1), a.at(2), a.at(0), operation == QLatin1String("stamp"));
        return DataSaveControl::lastWriteStatus() == DataSaveControl::WriteOk;
    }
    if (operation == QLatin1String("sametime"))
        return take(3, &a) && saveKeepingTime(a.at(0), a.at(1), a.at(2));
    if (operation == QLatin1String("burst")) {
        if (!take(1, &a))
            return false;
        for (int k = 0; k < a.at(0).toInt(); ++k)
            DataSaveControl::saveSettingData(QStringLiteral("burst.key%1").arg(k), k, QStringLiteral("setup"), true);
        return true;
    }
    if (operation == QLatin1String("remove"))
        return take(2, &a) && removeKey(a.at(0), a.at(1));
    if (operation == QLatin1String("reset")) {
        DataSaveControl::clearSettingData();
        return true;
    }
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    DataSaveControl::initQSettingPath();
    while (!args.isEmpty()) {
        if (!runFirst(args))
            return 1;
    }
    return 0;
}
