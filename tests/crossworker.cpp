// Child process of the cross-build tests, built by each Qt major: saves and
// reads general settings in the roots named by the environment. Values
// travel as variantwire.h writes them.
//   crossworker save <group> <key> <value> [save ...]
//   crossworker read <group> <key>      prints the value, or "absent"
#include "testsupport.h"
#include "variantwire.h"

#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    DataSaveControl::initQSettingPath();
    if (args.size() == 3 && args.at(0) == QLatin1String("read")) {
        const QVariant value = DataSaveControl::readSettingData(args.at(2), QVariant(), args.at(1));
        reportLine(value.isValid() ? wireText(value) : QByteArray("absent"));
        return 0;
    }
    for (int i = 0; i + 3 < args.size() && args.at(i) == QLatin1String("save"); i += 4) {
        DataSaveControl::saveSettingData(args.at(i + 2), wireValue(args.at(i + 3).toLatin1()), args.at(i + 1), true);
        if (DataSaveControl::lastWriteStatus() != DataSaveControl::WriteOk)
            return 1;
    }
    return 0;
}
