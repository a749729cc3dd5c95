/*
 * Hands the library its directories by index from three shared path slots. The constructor fills
 * the slots, raises the flag that publishes them, creates the directories, and then has the
 * library set its QSettings path. The destructor lowers the flag alone.
 */
#include "benchroots.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFile>
#include <QSettings>

namespace
{
// Owns the bytes behind the returned pointers, so a pointer kept from one object must not be used
// once the next constructor reassigns the slots.
QByteArray g_paths[3];
bool g_active = false;
}

// The library's test seam. Outside a BenchRoots object it points at a
// directory that cannot exist, never at the device's directories.
extern "C" __attribute__((visibility("default"))) const char *dedederud_test_path(int which)
{
    if (which < 0 || which > 2)
        return nullptr;
    if (!g_active) {
        static const QByteArray nowhere = QByteArrayLiteral("/nonexistent-dedederud-bench-root");
        return nowhere.constData();
    }
    return g_paths[which].constData();
}

BenchRoots::BenchRoots()
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary directory under %s", qPrintable(QDir::tempPath()));
    g_paths[0] = QFile::encodeName(persistentRoot());
    g_paths[1] = QFile::encodeName(volatileRoot());
    g_paths[2] = QFile::encodeName(m_dir.path() + QLatin1String("/fb_mon"));
    g_active = true;
    QDir().mkpath(settingsDir());
    QDir().mkpath(volatileDir());
    // Has to follow the flag: before it, the seam still answers with the nonexistent directory.
    DataSaveControl::initQSettingPath();
    // Nothing is written through the probe; its resolved file name shows whether the redirection
    // took hold, and the run aborts if not.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                          QStringLiteral("probe"));
    if (!probe.fileName().startsWith(m_dir.path()))
        qFatal("test seam not in effect: settings resolve to %s", qPrintable(probe.fileName()));
}

BenchRoots::~BenchRoots()
{
    g_active = false;
}

QString BenchRoots::persistentRoot() const { return m_dir.path() + QLatin1String("/nvm"); }
QString BenchRoots::volatileRoot() const { return m_dir.path() + QLatin1String("/tmp"); }
QString BenchRoots::settingsDir() const { return persistentRoot() + QLatin1String("/Korvane"); }
QString BenchRoots::volatileDir() const { return volatileRoot() + QLatin1String("/Korvane"); }
