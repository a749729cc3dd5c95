/*
 * Gives each test its own directory tree and hands its paths to the library through
 * dedederud_test_path(). A TestRoots object fills the shared path array and raises a flag; a child
 * process fills the same array from an environment variable instead. With neither, the library
 * gets a path that does not exist. The rest reads and writes files, starts helper programs and
 * gathers Qt's warnings in one static list.
 */
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <cstdlib>

namespace
{
// Indexed by the seam's argument: 0 persistent root, 1 volatile root, 2 monitor file. The seam
// returns pointers into these arrays, so the next setPaths() ends their validity.
QByteArray g_paths[3];
bool g_active = false;

void setPaths(const QString &base)
{
    g_paths[0] = QFile::encodeName(base + QLatin1String("/nvm"));
    g_paths[1] = QFile::encodeName(base + QLatin1String("/tmp"));
    g_paths[2] = QFile::encodeName(base + QLatin1String("/fb_mon"));
}

// A child process started by a test finds its roots in the environment.
bool takeEnvironment()
{
    const QByteArray base = qgetenv(TestRoots::environmentName());
    if (base.isEmpty())
        return false;
    setPaths(QFile::decodeName(base));
    return true;
}
}

// The library's test seam: never let a test fall back on the real paths.
extern "C" const char *dedederud_test_path(int which)
{
    // Read once, at the first call; a later change of the variable has no effect in this process.
    static const bool fromEnvironment = takeEnvironment();
    if (which < 0 || which > 2)
        return nullptr;
    if (!g_active && !fromEnvironment) {
        // Point at a directory that cannot exist rather than at the device.
        static const QByteArray nowhere = QByteArrayLiteral("/nonexistent-dedederud-test-root");
        return nowhere.constData();
    }
    return g_paths[which].constData();
}

TestRoots::TestRoots()
{
    // Paths and flag come before initQSettingPath(), so that a path requested from the seam there
    // already lies in m_dir.
    setPaths(m_dir.path());
    g_active = true;
    QDir().mkpath(persistentRoot());
    QDir().mkpath(volatileRoot());
    DataSaveControl::initQSettingPath();
    // Never let a test run against the device's directories.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"), QStringLiteral("probe"));
    if (!probe.fileName().startsWith(m_dir.path()))
        qFatal("test seam not in effect: settings resolve to %s", qPrintable(probe.fileName()));
}

TestRoots::~TestRoots()
{
    g_active = false;
}

QString TestRoots::persistentRoot() const { return m_dir.path() + QLatin1String("/nvm"); }
QString TestRoots::volatileRoot() const { return m_dir.path() + QLatin1String("/tmp"); }
QString TestRoots::settingsDir() const { return persistentRoot() + QLatin1String("/Korvane"); }
QString TestRoots::volatileDir() const { return volatileRoot() + QLatin1String("/Korvane"); }
QString TestRoots::frameMonitorFile() const { return m_dir.path() + QLatin1String("/fb_mon"); }

QStringList settingsFiles(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void writeFile(const QString &path, const QByteArray &content)
{
    // TestRoots creates only the two roots, so the settings directory below may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList helperCommandLine(const QString &program, const QStringList &arguments)
{
    // With "emu -x", program p and argument 5, the command is emu, -x, p, 5; without an emulator
    // the list starts with p.
    QStringList command = QProcess::splitCommand(QString::fromLocal8Bit(qgetenv("DEDEDERUD_TEST_EMULATOR")));
    command << program << arguments;
    return command;
}

void startHelper(QProcess &process, const QString &program, const QStringList &arguments)
{
    const QStringList command = helperCommandLine(program, arguments);
    process.start(command.first(), command.mid(1));
}

namespace
{
void collectWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        WarningCatcher::warnings().append(text);
}
}

WarningCatcher::WarningCatcher()
    : m_previous(qInstallMessageHandler(&collectWarning))
{
    // The list outlives each catcher, so text left by an earlier one must go.
    warnings().clear();
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(m_previous);
}

QStringList &WarningCatcher::warnings()
{
    static QStringList collected;
    return collected;
}
