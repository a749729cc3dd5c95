// The plug-in switches "PluginsInfo.ini" with the input as its content:
// the records of a group read and the switches checked, as the plug-in
// manager does at start-up.
#include "fuzzroots.h"

#include <datasavecontrol.h>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzInput(data, size);
    const FuzzRoots roots;
    roots.writeSettingsFile(QStringLiteral("PluginsInfo.ini"), input);

    QStringList groups = {QStringLiteral("plugins")};
    groups += inputNames(input, 3).groups;
    for (const QString &group : qAsConst(groups)) {
        QMap<QString, QMap<QString, QVariant>> records;
        DataSaveControl::readPluginsInfo(group, records);
        bool switchesValid = true;
        for (const auto &entries : qAsConst(records)) {
            for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
                const QString text = entry.value().toString();
                if ((entry.key() == QLatin1String("ModuleOnOff") || entry.key() == QLatin1String("ActivityOnOff"))
                    && text != QLatin1String("true") && text != QLatin1String("false"))
                    switchesValid = false;
            }
        }
        // The check reads the same records and judges them the same way,
        // except that a switch Qt cannot parse (only a stored "@Variant(...)"
        // can be one) also makes it false, though it reads as absent.
        const bool checked = DataSaveControl::checkPluginsInfo(group);
        const bool mayHoldUnparsable = input.contains("@Variant(");
        if (checked != switchesValid && !(mayHoldUnparsable && !checked)) {
            std::fprintf(stderr, "checkPluginsInfo(%s) disagrees with the records read\n", qPrintable(group));
            std::abort();
        }
    }
    return 0;
}
