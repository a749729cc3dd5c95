#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace
{
QtMessageHandler g_previousHandler = nullptr;

// The library's debug lines (the disable list, "read fail") are produced as
// usual but not printed, so that they do not flood the report.
void dropDebugMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    g_previousHandler(type, context, text);
}
}

// The benchmarks run inside an application object: the language switch
// installs its translators there.
int main(int argc, char **argv)
{
    g_previousHandler = qInstallMessageHandler(dropDebugMessages);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
