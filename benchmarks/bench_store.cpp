// The settings store beside the same work done with QSettings directly.
// Every pair runs on a settings directory of the same shape, in the same
// run, so that the ratio of the two can be read off one run.

#include "testroots.h"

#include <datasavecontrol.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include <ctime>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

unsigned int crc32(const unsigned char *data, unsigned int length);

namespace
{
const QString organisation = QStringLiteral("Korvane");
const QString setupMenu = QStringLiteral("SETUPMENU");
const QString group = QStringLiteral("SetupMenu");
const QString languageKey = QStringLiteral("system.language");
const QString resumeGroup = QStringLiteral("MediaResume");

// The other files of a settings directory, as the unit has them.
const char *const domainFiles[] = {
    "ResumeInfo.ini", "SrcResume.ini", "HomeInfo.ini",    "MediaData.ini",        "DABData.ini",
    "Gyroscope.ini",  "SiriusXM.ini",  "BleTpmsInfo.ini", "DVRINFO_5A17C3E0.ini", "PluginsInfo_0B96D1F4.ini",
};

void writeText(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

// A settings directory holding `files` files (the general settings file
// among them) and a general settings file of `keys` keys, stamped by the
// library. `baseName` is its application name.
struct Store {
    TestRoots roots;
    QString baseName;

    Store(int files, int keys)
    {
        roots.makeDirectories();
        {
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, setupMenu);
            settings.beginGroup(group);
            for (int i = 0; i < keys - 1; ++i)
                settings.setValue(QStringLiteral("setting.key%1").arg(i), QStringLiteral("value %1").arg(i));
            settings.endGroup();
        }
        DataSaveControl::saveSettingData(languageKey, QStringLiteral("de"), group, true);

        const QString dir = roots.settingsDir();
        const QByteArray filler("[Resume]\nsource=1\nposition=42\n");
        int others = files - 1;
        for (const char *name : domainFiles) {
            if (others-- <= 0)
                break;
            writeText(dir + QLatin1Char('/') + QLatin1String(name), filler);
        }
        for (int i = 0; others-- > 0; ++i)
            writeText(dir + QStringLiteral("/Record%1.ini").arg(i, 4, 10, QLatin1Char('0')), filler);

        baseName = currentBaseName();
        if (QDir(dir).entryList(QDir::Files).size() != files)
            qFatal("settings directory has the wrong shape");
    }

    // Dates the directory's last change a minute back, as on the unit
    // between two changes of the settings, when the library may reuse its
    // last search of the directory.
    void settle() const
    {
        struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
        if (::utimensat(AT_FDCWD, QFile::encodeName(roots.settingsDir()).constData(), times, 0) != 0)
            qFatal("cannot date the settings directory back");
    }

    QString currentBaseName() const
    {
        const QStringList names =
            QDir(roots.settingsDir()).entryList({setupMenu + QLatin1String("*.ini")}, QDir::Files);
        return names.isEmpty() ? setupMenu : names.first().section(QLatin1Char('.'), 0, 0);
    }
};

void setLabel(benchmark::State &state)
{
    state.SetLabel(QStringLiteral("files=%1 keys=%2").arg(state.range(0)).arg(state.range(1)).toStdString());
}

// --- General settings: read -------------------------------------------------

// readSettingData of one key; `settled`: in a directory that has not
// changed for a minute.
void readSettingLoop(benchmark::State &state, bool settled)
{
    const Store store(int(state.range(0)), int(state.range(1)));
    if (settled)
        store.settle();
    const QVariant fallback(QStringLiteral("en"));
    for (auto _ : state) {
        const QVariant value = DataSaveControl::readSettingData(languageKey, fallback, group);
        benchmark::DoNotOptimize(value.constData());
    }
    if (DataSaveControl::readSettingData(languageKey, fallback, group) != QVariant(QStringLiteral("de")))
        state.SkipWithError("wrong value read");
    setLabel(state);
}

void ReadSetting_Library(benchmark::State &state)
{
    readSettingLoop(state, false);
}

void ReadSetting_LibrarySettled(benchmark::State &state)
{
    readSettingLoop(state, true);
}

void ReadSetting_QSettings(benchmark::State &state)
{
    const Store store(int(state.range(0)), int(state.range(1)));
    const QVariant fallback(QStringLiteral("en"));
    for (auto _ : state) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, store.baseName);
        settings.beginGroup(group);
        const QVariant value = settings.value(languageKey, fallback);
        settings.endGroup();
        benchmark::DoNotOptimize(value.constData());
    }
    setLabel(state);
}

// The QSettings read inside the shared lock of the settings directory that
// the library takes around it: the floor of the library's read.
void ReadSetting_QSettingsLocked(benchmark::State &state)
{
    const Store store(int(state.range(0)), int(state.range(1)));
    const QByteArray dir = QFile::encodeName(store.roots.settingsDir());
    const QVariant fallback(QStringLiteral("en"));
    for (auto _ : state) {
        const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int lock = ::openat(fd, ".dedederud.lock", O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ::flock(lock, LOCK_SH);
        {
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, store.baseName);
            settings.beginGroup(group);
            const QVariant value = settings.value(languageKey, fallback);
            settings.endGroup();
            benchmark::DoNotOptimize(value.constData());
        }
        if (lock >= 0)
            ::close(lock);
        ::close(fd);
    }
    setLabel(state);
}

// --- General settings: write, each with its flush -----------------------------

void SaveSetting_Library_Restamp(benchmark::State &state)
{
    const Store store(int(state.range(0)), int(state.range(1)));
    int counter = 0;
    for (auto _ : state)
        DataSaveControl::saveSettingData(languageKey, ++counter, group, true);
    if (!DataSaveControl::checkConfigData(setupMenu))
        state.SkipWithError("stamp does not match");
    setLabel(state);
}

void SaveSetting_Library_NoRestamp(benchmark::State &state)
{
    const Store store(int(state.range(0)), int(state.range(1)));
    int counter = 0;
    for (auto _ : state)
        DataSaveControl::saveSettingData(languageKey, ++counter, group, false);
    setLabel(state);
}

void SaveSetting_QSettings(benchmark::State &state)
{
    const Store store(int(state.range(0)), int(state.range(1)));
    int counter = 0;
    for (auto _ : state) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, store.baseName);
        settings.beginGroup(group);
        settings.setValue(languageKey, ++counter);
        settings.endGroup();
    }
    setLabel(state);
}

// The shape of the series: {files in the settings directory, keys in the
// general settings file}. 11 files and 165 keys is the unit's usual state.
void storeShapes(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMicrosecond);
    b->Args({11, 165});
    for (int files : {10, 100, 1000})
        b->Args({files, 165});
    for (int keys : {10, 1000, 10000})
        b->Args({11, keys});
}

BENCHMARK(ReadSetting_Library)->Apply(storeShapes);
BENCHMARK(ReadSetting_LibrarySettled)->Apply(storeShapes);
BENCHMARK(ReadSetting_QSettings)->Apply(storeShapes);
BENCHMARK(ReadSetting_QSettingsLocked)->Args({11, 165})->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveSetting_Library_Restamp)->Apply(storeShapes);
BENCHMARK(SaveSetting_Library_NoRestamp)->Apply(storeShapes);
BENCHMARK(SaveSetting_QSettings)->Apply(storeShapes);

// --- Parts of a general-settings access -----------------------------------------
// What the library adds to the QSettings work, each piece alone on the same
// directory: the listing, the directory lock, and the re-stamping steps.

void Step_ListingQDir(benchmark::State &state)
{
    const Store store(int(state.range(0)), 10);
    const QString dir = store.roots.settingsDir();
    for (auto _ : state) {
        const QStringList names = QDir(dir).entryList(QDir::Files, QDir::NoSort);
        benchmark::DoNotOptimize(names.size());
    }
}

void Step_DirectoryFlock(benchmark::State &state)
{
    const Store store(11, 10);
    const QByteArray dir = QFile::encodeName(store.roots.settingsDir());
    for (auto _ : state) {
        // The directory, then its lock file, as the library opens them.
        const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int lock = ::openat(fd, ".dedederud.lock", O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ::flock(lock, state.range(0) ? LOCK_EX : LOCK_SH);
        if (lock >= 0)
            ::close(lock);
        ::close(fd);
    }
    state.SetLabel(state.range(0) ? "exclusive" : "shared");
}

void Step_DirectoryFsync(benchmark::State &state)
{
    const Store store(11, 10);
    const QByteArray dir = QFile::encodeName(store.roots.settingsDir());
    for (auto _ : state) {
        const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(fd);
        ::close(fd);
    }
}

// Reading the file back as text and computing its stamp.
void Step_ReadAndStamp(benchmark::State &state)
{
    const Store store(11, int(state.range(0)));
    const QString path = store.roots.settingsDir() + QLatin1Char('/') + store.baseName + QLatin1String(".ini");
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QTextStream stream(&file);
        const QByteArray utf8 = stream.readAll().toUtf8();
        const unsigned int checksum = crc32(reinterpret_cast<const unsigned char *>(utf8.constData()),
                                            static_cast<unsigned int>(utf8.size()));
        const QString stamp = QStringLiteral("%1").arg(quint64(checksum), 8, 16, QLatin1Char('0')).toUpper();
        benchmark::DoNotOptimize(stamp.constData());
    }
}

// A rename there and back (two renames per iteration).
void Step_RenamePair(benchmark::State &state)
{
    const Store store(11, 10);
    const QString path = store.roots.settingsDir() + QLatin1Char('/') + store.baseName + QLatin1String(".ini");
    const QString other = store.roots.settingsDir() + QLatin1String("/SETUPMENU_00000000.ini");
    for (auto _ : state) {
        QFile::rename(path, other);
        QFile::rename(other, path);
    }
}

BENCHMARK(Step_ListingQDir)->Arg(11)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Step_DirectoryFlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Step_DirectoryFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(Step_ReadAndStamp)->Arg(165)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Step_RenamePair)->Unit(benchmark::kMicrosecond);

// --- Resume data: one key list against single reads -------------------------------

struct ResumeStore {
    TestRoots roots;
    QStringList keys;

    explicit ResumeStore(int count)
    {
        roots.makeDirectories();
        QHash<QString, QVariant> values;
        for (int i = 0; i < count; ++i) {
            keys.append(QStringLiteral("resume.entry%1").arg(i));
            values.insert(keys.last(), i * 7);
        }
        DataSaveControl::saveResumeData(resumeGroup, values, true);
    }
};

void ReadResume_KeyList(benchmark::State &state)
{
    const ResumeStore store(int(state.range(0)));
    for (auto _ : state) {
        const QHash<QString, QVariant> values = DataSaveControl::readResumeData(resumeGroup, store.keys, false, true);
        benchmark::DoNotOptimize(values.size());
    }
}

void ReadResume_SingleReads(benchmark::State &state)
{
    const ResumeStore store(int(state.range(0)));
    for (auto _ : state) {
        for (const QString &key : store.keys) {
            const QVariant value = DataSaveControl::readResumeData(resumeGroup, key, true);
            benchmark::DoNotOptimize(value.constData());
        }
    }
}

// The key list done with one QSettings object directly.
void ReadResume_QSettings(benchmark::State &state)
{
    const ResumeStore store(int(state.range(0)));
    for (auto _ : state) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, QStringLiteral("ResumeInfo"));
        settings.beginGroup(resumeGroup);
        QHash<QString, QVariant> values;
        for (const QString &key : store.keys)
            values.insert(key, settings.value(key));
        settings.endGroup();
        benchmark::DoNotOptimize(values.size());
    }
}

BENCHMARK(ReadResume_KeyList)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadResume_SingleReads)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadResume_QSettings)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace
