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
    for (int k = 0; k < count; ++k)
        DataSaveControl::saveSettingData(QStringLiteral("writer%1.key%2").arg(writer).arg(k), k,
                                         QStringLiteral("setup"), true);
    return 0;
}
