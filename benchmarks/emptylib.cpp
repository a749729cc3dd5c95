// The reference of the load benchmark: a library linked like the real one
// (Qt Core, the C++ runtime) that holds nothing.
#include <QString>

extern "C" __attribute__((visibility("default"))) int dedederud_bench_empty()
{
    static const QString text = QStringLiteral("empty");
    return text.size() == 5 ? 1 : 0;
}
