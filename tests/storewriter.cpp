// Child process of the concurrency tests: writes general settings with
// re-stamping into the roots named by the environment (see testsupport.h).
#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const int writer = args.at(1).toInt();
    const int count = args.at(2).toInt();

    DataSaveControl::initQSettingPath();
    for (int k = 0; k < count; ++k) {
        // A save that found the directory locked for longer than a write
        // waits (as under valgrind, many times slower) is tried again: the
        // test is about what stored saves leave, not about the wait.
        do {
            DataSaveControl::saveSettingData(QStringLiteral("writer%1.key%2").arg(writer).arg(k), k,
                                             QStringLiteral("setup"), true);
        } while (DataSaveControl::lastWriteStatus() == DataSaveControl::LockTimedOut);
        if (DataSaveControl::lastWriteStatus() != DataSaveControl::WriteOk)
            return 1;
    }
    return 0;
}
