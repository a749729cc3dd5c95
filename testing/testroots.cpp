/*
 * Redirects the library's storage to a temporary directory while one object lives. The constructor
 * sets the base, creates both roots and then has the library set its QSettings paths; the
 * destructor clears the base. The path getters all derive from that one base.
 */
#include "testroots.h"

#include "testseam_p.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QSettings>

TestRoots::TestRoots()
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary directory under %s", qPrintable(QDir::tempPath()));
    TestSeam::setBase(m_dir.path());
    QDir().mkpath(persistentRoot());
    QDir().mkpath(volatileRoot());
    DataSaveControl::initQSettingPath();
    // Never let anything run against the device's directories.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                          QStringLiteral("probe"));
    // The slash matters: without it a sibling such as "<base>2" would pass as lying below the
    // base.
    if (!probe.fileName().startsWith(m_dir.path() + QLatin1Char('/')))
        qFatal("test seam not in effect: settings resolve to %s", qPrintable(probe.fileName()));
}

TestRoots::~TestRoots()
{
    // This body runs before m_dir is destroyed, so the base is cleared before its directory is
    // removed.
    TestSeam::clearBase();
}

QString TestRoots::persistentRoot() const
{
    return TestSeam::pathBelow(base(), SeamPersistentRoot);
}
QString TestRoots::volatileRoot() const
{
    return TestSeam::pathBelow(base(), SeamVolatileRoot);
}
QString TestRoots::settingsDir() const
{
    return persistentRoot() + QLatin1String("/Korvane");
}
QString TestRoots::volatileDir() const
{
    return volatileRoot() + QLatin1String("/Korvane");
}
QString TestRoots::frameMonitorFile() const
{
    return TestSeam::pathBelow(base(), SeamFrameMonitorFile);
}

void TestRoots::makeDirectories() const
{
    if (!QDir().mkpath(settingsDir()) || !QDir().mkpath(volatileDir()))
        qFatal("cannot create %s", qPrintable(settingsDir()));
}

const char *TestRoots::environmentName()
{
    return TestSeam::environmentName;
}
