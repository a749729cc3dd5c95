// The store's INI parser against QSettings on the same bytes: for any input
// both return the same keys with the same values (type and content), or
// both find it unparsable. Any difference aborts with the first one found.
#include "qsettingsread.h"
#include "store/iniparser_p.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// What QVariant's loader says of a broken stored variant is noise here; a
// fatal message still ends the run.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quietHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Below TMPDIR, which scripts/fuzz.sh points into the build directory.
    static const QTemporaryDir directory;
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));

    Store::Entries entries;
    std::optional<Store::Entries> parsed;
    if (Store::parseIni(text, entries) == Store::TextParse::Parsed)
        parsed = std::move(entries);
    const QString difference = QSettingsRead::difference(QSettingsRead::entries(directory.path(), text), parsed);
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "the parser and QSettings differ: %s\n", qPrintable(difference));
        std::abort();
    }
    return 0;
}
