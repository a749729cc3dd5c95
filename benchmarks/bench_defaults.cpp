// The default registry beside the same work done on a QHash directly.

#include <datadefault.h>
#include <setupstridconst.h>

#include <benchmark/benchmark.h>

#include <QHash>
#include <QVariant>

namespace
{
// A plain hash holding the same defaults as the registry.
QHash<QString, QVariant> snapshot()
{
    DataDefault::initDataDefault();
    QHash<QString, QVariant> defaults;
    DataDefault::getDefault(defaults);
    defaults.detach();
    return defaults;
}

void GetDefaultKey_Library(benchmark::State &state)
{
    DataDefault::initDataDefault();
    const QString key = SetupStrIdConst::setupSysLang;
    for (auto _ : state) {
        const QVariant value = DataDefault::getDefault(key);
        benchmark::DoNotOptimize(value.constData());
    }
    if (!DataDefault::getDefault(key).isValid())
        state.SkipWithError("no default for the language");
}

void GetDefaultKey_QHash(benchmark::State &state)
{
    const QHash<QString, QVariant> defaults = snapshot();
    const QString key = SetupStrIdConst::setupSysLang;
    for (auto _ : state) {
        // The library's accessor takes the key by value; so does this copy.
        const QString copy = key;
        const QVariant value = defaults.value(copy);
        benchmark::DoNotOptimize(value.constData());
    }
}

void GetDefaultHash_Library(benchmark::State &state)
{
    DataDefault::initDataDefault();
    for (auto _ : state) {
        QHash<QString, QVariant> defaults;
        DataDefault::getDefault(defaults);
        benchmark::DoNotOptimize(defaults.size());
    }
    state.counters["entries"] = DataDefaultPrivate::gDefSetting.size();
}

void GetDefaultHash_QHash(benchmark::State &state)
{
    const QHash<QString, QVariant> source = snapshot();
    for (auto _ : state) {
        QHash<QString, QVariant> defaults;
        defaults = source;
        benchmark::DoNotOptimize(defaults.size());
    }
}

void InitDataDefault_Library(benchmark::State &state)
{
    for (auto _ : state)
        DataDefault::initDataDefault();
    state.counters["entries"] = DataDefaultPrivate::gDefSetting.size();
}

// Filling a cleared hash with the same entries, one insert each, from a
// prepared list (the library builds its values as it goes).
void InitDataDefault_QHash(benchmark::State &state)
{
    const QHash<QString, QVariant> source = snapshot();
    QVector<QPair<QString, QVariant>> entries;
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        entries.append(qMakePair(it.key(), it.value()));
    QHash<QString, QVariant> target;
    for (auto _ : state) {
        target.clear();
        for (const auto &entry : qAsConst(entries))
            target.insert(entry.first, entry.second);
        benchmark::DoNotOptimize(target.size());
    }
}

BENCHMARK(GetDefaultKey_Library);
BENCHMARK(GetDefaultKey_QHash);
BENCHMARK(GetDefaultHash_Library);
BENCHMARK(GetDefaultHash_QHash);
BENCHMARK(InitDataDefault_Library)->Unit(benchmark::kMicrosecond);
BENCHMARK(InitDataDefault_QHash)->Unit(benchmark::kMicrosecond);
} // namespace
