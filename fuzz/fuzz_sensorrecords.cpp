// The sensor records "BleTpmsInfo.ini" (tyre-pressure sensors paired over
// Bluetooth LE, stored as group/record/key) with the input as its content,
// read the way the sensor service reads them: merged into a record set that
// already holds a record.
#include "fuzzroots.h"

#include <datasavecontrol.h>

#include <cstdio>
#include <cstdlib>

namespace
{
using Records = QMap<QString, QMap<QString, QVariant>>;

// Record names and their key names; values need not compare equal (a
// stored @Variant may be of a type without comparison).
QMap<QString, QStringList> shape(const Records &records)
{
    QMap<QString, QStringList> names;
    for (auto record = records.cbegin(); record != records.cend(); ++record)
        names.insert(record.key(), record->keys());
    return names;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzInput(data, size);
    const FuzzRoots roots;
    roots.writeSettingsFile(QStringLiteral("BleTpmsInfo.ini"), input);

    QStringList groups = {QStringLiteral("BleTpms")};
    groups += inputNames(input, 3).groups;
    for (const QString &group : qAsConst(groups)) {
        Records read;
        if (DataSaveControl::readBleTpmsInfo(read, group).isValid())
            std::abort();
        for (const auto &entries : qAsConst(read)) {
            for (const QVariant &value : entries)
                value.toString();
        }

        // A record of the caller's stays unless the file has one of its name.
        const QString kept = QStringLiteral("kept");
        Records merged;
        merged.insert(kept, {{QStringLiteral("Id"), 1}});
        DataSaveControl::readBleTpmsInfo(merged, group);
        QMap<QString, QStringList> expected = shape(read);
        if (!expected.contains(kept))
            expected.insert(kept, {QStringLiteral("Id")});
        if (shape(merged) != expected) {
            std::fprintf(stderr, "readBleTpmsInfo(%s) did not merge into the caller's records\n", qPrintable(group));
            std::abort();
        }
    }
    return 0;
}
