// The language switch beside loading and installing the same catalogue with
// QTranslator directly. Runs inside the application object of benchmain.cpp.

#include <syslanguage.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QResource>
#include <QTranslator>

#include <memory>

namespace
{
// English (a small plain entry), Japanese (a large plain entry), German and
// Thai (compressed entries, Thai the largest but one).
const char *const languages[] = {"en", "ja", "de", "th"};

QString languageOf(const benchmark::State &state)
{
    return QString::fromLatin1(languages[state.range(0)]);
}

void ExeLanguage_Library(benchmark::State &state)
{
    const QString language = languageOf(state);
    for (auto _ : state)
        SysLanguage::exeLanguage(language);
    const QResource entry(QStringLiteral(":/lang/lang_") + language + QStringLiteral(".qm"));
    state.SetLabel(
        QStringLiteral("%1 %2 bytes%3")
            .arg(language)
            .arg(entry.size())
            .arg(entry.compressionAlgorithm() != QResource::NoCompression ? QStringLiteral(" compressed") : QString())
            .toStdString());
    if (!gTranslator || gTranslator->isEmpty() != (language == QLatin1String("ar")))
        state.SkipWithError("catalogue not loaded");
}

// The same steps: remove and delete the previous translator, create one
// owned by the application, load the catalogue, install it.
void ExeLanguage_QTranslator(benchmark::State &state)
{
    const QString path = QStringLiteral(":/lang/lang_") + languageOf(state);
    QTranslator *translator = nullptr;
    for (auto _ : state) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(path, QString(), QString(), QString()))
            QCoreApplication::installTranslator(translator);
    }
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    state.SetLabel(languageOf(state).toStdString());
}

void GetLanguageCodec_Library(benchmark::State &state)
{
    const QString language = languageOf(state);
    for (auto _ : state) {
        const QByteArray codec = SysLanguage::getLanguageCodec(language);
        benchmark::DoNotOptimize(codec.constData());
    }
    state.SetLabel(language.toStdString());
}

BENCHMARK(ExeLanguage_Library)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExeLanguage_QTranslator)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetLanguageCodec_Library)->DenseRange(0, 3);
} // namespace
