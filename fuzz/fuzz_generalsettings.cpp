// The general-settings file "SETUPMENU_SSSSSSSS.ini" with the input as its
// content, read the way applications read it: a few values, then the
// stamp check.
#include "fuzzroots.h"

#include <datasavecontrol.h>
#include <setupstridconst.h>

#include <cstdio>
#include <cstdlib>

// The host's checksum (dedederud::hostcrc), the one the stamps are made of.
unsigned int crc32(const unsigned char *data, unsigned int length);

namespace
{
bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzInput(data, size);
    const FuzzRoots roots;

    // Named with the stamp of the bytes. The store stamps the file's text,
    // decoded and encoded again as UTF-8; for 7-bit input that is the same
    // bytes, so the check must accept it.
    const unsigned int checksum = crc32(reinterpret_cast<const unsigned char *>(input.constData()),
                                        static_cast<unsigned int>(input.size()));
    const QString stamp = QStringLiteral("%1").arg(checksum, 8, 16, QLatin1Char('0')).toUpper();
    roots.writeSettingsFile(QStringLiteral("SETUPMENU_") + stamp + QStringLiteral(".ini"), input);

    const QString group = QStringLiteral("setup");
    const QString keys[] = {SetupStrIdConst::setupSysLang, QStringLiteral("SetupMenuVersion"),
                            QStringLiteral("others.FactoryResetPassword")};
    for (const QString &key : keys)
        DataSaveControl::readSettingData(key, QStringLiteral("default"), group).toString();
    // Whatever sections and keys the input names, so that they are parsed.
    const InputNames names = inputNames(input, 4);
    for (const QString &section : names.groups) {
        for (const QString &key : names.keys)
            DataSaveControl::readSettingData(key, QVariant(), section).toString();
        DataSaveControl::readSettingData(QStringLiteral("x"), QVariant(), section);
    }

    const bool stampAccepted = DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU"));
    if (isAscii(input) && !stampAccepted) {
        std::fprintf(stderr, "checkConfigData rejected the correct stamp %s\n", qPrintable(stamp));
        std::abort();
    }
    return 0;
}
