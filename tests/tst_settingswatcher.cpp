// The change notification: a watcher in this process, the writes in a child
// process (tst_watchwriter) or in this one, against fresh roots per case.
//
// A case is over when the watcher has reported a marker key that is written
// last: every signal that the case's own writes cause comes before it, so
// "exactly once" is checked without waiting for a quiet moment.
#include "testsupport.h"
#include "watchline.h"

#include <datasavecontrol.h>
#include <settingswatcher.h>

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QString setup = QStringLiteral("setup");
const QString resetSignal = resetLine();
const QStringList markerWrite{QStringLiteral("stamp"), setup, QStringLiteral("zz.marker"), QStringLiteral("1")};
const QString markerSignal = QStringLiteral("setup/zz.marker=1");
constexpr int waitMs = 20000; // generous: the emulated build is slow

// Every signal of a watcher as a line (watchline.h).
class Recorder
{
public:
    explicit Recorder(SettingsWatcher &watcher)
    {
        QObject::connect(&watcher, &SettingsWatcher::settingChanged, &watcher,
                         [this](const QString &key, const QVariant &value, const QString &group) {
                             m_lines.append(changeLine(key, value, group));
                         });
        QObject::connect(&watcher, &SettingsWatcher::settingsReset, &watcher, [this] { m_lines.append(resetSignal); });
    }

    const QStringList &lines() const { return m_lines; }
    bool containsAll(const QStringList &expected) const
    {
        return std::all_of(expected.cbegin(), expected.cend(),
                           [this](const QString &line) { return m_lines.contains(line); });
    }

private:
    QStringList m_lines;
};

QStringList sorted(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

QStringList burstSignals(int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines.append(QStringLiteral("setup/burst.key%1=%1").arg(k));
    return lines;
}

QString writerProgram()
{
    return suiteProgram(QStringLiteral("tst_watchwriter"));
}

// Runs the writer with the operations of `arguments` in the roots' child
// environment; false when it failed.
bool runWriter(const TestRoots &roots, const QStringList &arguments)
{
    if (arguments.isEmpty())
        return true;
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedChannels);
    startInRoots(writer, roots, writerProgram(), arguments);
    return writer.waitForFinished(120000) && writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0;
}

QString currentGeneralFile(const TestRoots &roots)
{
    const QDir directory(roots.settingsDir());
    return directory.absoluteFilePath(directory.entryList({QStringLiteral("SETUPMENU*.ini")}, QDir::Files).value(0));
}

// What takes the place of the settings directory or of the general
// settings file while a watcher follows it.
enum class Replacement {
    DirectoryRecreated, // renamed away, a new one made (a backup tool)
    DirectoryRenamedIn, // renamed away, another renamed to its name (a restore)
    DirectoryLinked,    // renamed away, a link to another one in its place
    FileLinked,         // a link to a copy of it, renamed over it
    FileMadeDirectory,  // removed, a directory of its name made
};

bool replace(Replacement replacement, const TestRoots &roots)
{
    const QByteArray directory = QFile::encodeName(roots.settingsDir());
    const QByteArray file = QFile::encodeName(currentGeneralFile(roots));
    const QByteArray other = QFile::encodeName(roots.base()) + "/other";
    switch (replacement) {
    case Replacement::DirectoryRecreated:
        return ::rename(directory, directory + ".bak") == 0 && ::mkdir(directory, 0755) == 0;
    case Replacement::DirectoryRenamedIn:
        return ::mkdir(other, 0755) == 0 && ::rename(directory, directory + ".bak") == 0
            && ::rename(other, directory) == 0;
    case Replacement::DirectoryLinked:
        return ::mkdir(other, 0755) == 0 && ::rename(directory, directory + ".bak") == 0
            && ::symlink(other, directory) == 0;
    case Replacement::FileLinked: {
        const QByteArray copy = QFile::encodeName(roots.base()) + "/copy.ini";
        const QByteArray link = directory + "/link";
        return QFile::copy(QFile::decodeName(file), QFile::decodeName(copy)) && ::symlink(copy, link) == 0
            && ::rename(link, file) == 0;
    }
    case Replacement::FileMadeDirectory:
        return ::unlink(file) == 0 && ::mkdir(file, 0755) == 0;
    }
    return false;
}

// The watches of inotify that the process `pid` holds, as its descriptors'
// information lists them.
int inotifyWatchesOf(qint64 pid)
{
    const QString fdinfo = QStringLiteral("/proc/%1/fdinfo").arg(pid);
    int watches = 0;
    for (const QString &descriptor : QDir(fdinfo).entryList(QDir::Files))
        watches += readWholeFile(fdinfo + QLatin1Char('/') + descriptor).count("inotify wd:");
    return watches;
}
// The inotify instances the process holds.
int inotifyInstancesOfThisProcess()
{
    int instances = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &descriptor : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(descriptor)).endsWith(QLatin1String("inotify")))
            ++instances;
    }
    return instances;
}

int tasksOfThisProcess()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Lowers the process's limit of open files for its lifetime.
class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t soft)
    {
        m_valid = ::getrlimit(RLIMIT_NOFILE, &m_before) == 0;
        struct rlimit lowered = m_before;
        lowered.rlim_cur = std::min(soft, m_before.rlim_max);
        m_valid = m_valid && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit()
    {
        if (m_valid)
            ::setrlimit(RLIMIT_NOFILE, &m_before);
    }
    bool isValid() const { return m_valid; }

private:
    struct rlimit m_before = {};
    bool m_valid = false;
};
} // namespace

class TestSettingsWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void writesOfAnotherProcess_data();
    void writesOfAnotherProcess();
    void ownWrites();
    void removingLastEntryReportsIt();
    void incompleteFileReportsNothing_data();
    void incompleteFileReportsNothing();
    void stampedDomains_data();
    void stampedDomains();
    void slotMayDeleteWatcher();
    void replacedWhileWatched_data();
    void replacedWhileWatched();
    void refusedWatch();
    void thousandWatchersLeaveDescriptorsForSaves();
    void startsNoThread(); // before any test that starts threads
    void watchersInOtherThreads_data();
    void watchersInOtherThreads();

private:
    std::unique_ptr<TestRoots> m_roots;
};

void TestSettingsWatcher::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestSettingsWatcher::cleanup()
{
    m_roots.reset();
}

void TestSettingsWatcher::writesOfAnotherProcess_data()
{
    QTest::addColumn<bool>("withoutRoots");  // the persistent root is missing as well
    QTest::addColumn<QStringList>("before"); // the writer's operations before the watcher exists
    QTest::addColumn<QStringList>("change"); // and after
    QTest::addColumn<QStringList>("expected");

    const QStringList english{"stamp", "setup", "system.language", "en"};
    const QStringList twoKeys{"stamp", "setup", "a", "1", "stamp", "other", "b", "2"};

    QTest::newRow("re-stamped") << false << english << QStringList{"stamp", "setup", "system.language", "fr"}
                                << QStringList{"setup/system.language=fr"};
    QTest::newRow("not re-stamped") << false << english << QStringList{"save", "setup", "system.language", "fr"}
                                    << QStringList{"setup/system.language=fr"};
    QTest::newRow("added in another group")
        << false << english << QStringList{"stamp", "radio", "system.language", "de"}
        << QStringList{"radio/system.language=de"};
    QTest::newRow("same size, same modification time")
        << false << english << QStringList{"sametime", "setup", "system.language", "fr"}
        << QStringList{"setup/system.language=fr"};
    QTest::newRow("burst of 100 saves") << false << english << QStringList{"burst", "100"} << burstSignals(100);
    QTest::newRow("factory reset") << false << twoKeys << QStringList{"reset"}
                                   << QStringList{resetSignal, "setup/a removed", "other/b removed"};
    QTest::newRow("key removed") << false << twoKeys << QStringList{"remove", "other", "b"}
                                 << QStringList{"other/b removed"};
    QTest::newRow("write that changes nothing, re-stamped")
        << false << twoKeys << QStringList{"stamp", "other", "b", "2"} << QStringList();
    QTest::newRow("write that changes nothing, not re-stamped")
        << false << twoKeys << QStringList{"save", "setup", "a", "1"} << QStringList();
    QTest::newRow("directory created after the watcher")
        << false << QStringList() << QStringList{"stamp", "setup", "system.language", "fr"}
        << QStringList{"setup/system.language=fr"};
    QTest::newRow("root created after the watcher")
        << true << QStringList() << QStringList{"save", "setup", "system.language", "fr"}
        << QStringList{"setup/system.language=fr"};
}

void TestSettingsWatcher::writesOfAnotherProcess()
{
    QFETCH(bool, withoutRoots);
    QFETCH(QStringList, before);
    QFETCH(QStringList, change);
    QFETCH(QStringList, expected);
    QVERIFY(QFile::exists(writerProgram()));
    if (withoutRoots)
        QVERIFY(QDir(m_roots->persistentRoot()).removeRecursively());
    QVERIFY(runWriter(*m_roots, before));

    SettingsWatcher watcher;
    const Recorder recorder(watcher);
    QVERIFY(runWriter(*m_roots, change));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.containsAll(expected), waitMs);
    QVERIFY(runWriter(*m_roots, markerWrite));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines().contains(markerSignal), waitMs);

    QCOMPARE(sorted(recorder.lines()), sorted(expected << markerSignal));
    if (expected.contains(resetSignal))
        QCOMPARE(recorder.lines().first(), resetSignal); // before the keys it removed
}

void TestSettingsWatcher::ownWrites()
{
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("en"), setup, true);
    SettingsWatcher watcher;
    const Recorder recorder(watcher);
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("fr"), setup, true);
    DataSaveControl::saveSettingData(QStringLiteral("zz.marker"), 1, setup, false);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines().contains(markerSignal), waitMs);
    QCOMPARE(sorted(recorder.lines()), sorted({QStringLiteral("setup/system.language=fr"), markerSignal}));
}

// The store writes an empty file when the last entry goes: that is a state
// like any other.
void TestSettingsWatcher::removingLastEntryReportsIt()
{
    DataSaveControl::saveSettingData(QStringLiteral("only"), 1, setup, true);
    SettingsWatcher watcher;
    const Recorder recorder(watcher);
    DataSaveControl::removeSettingData(QStringLiteral("only"), setup, true);
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.lines().isEmpty(), waitMs);
    QCOMPARE(recorder.lines(), QStringList{QStringLiteral("setup/only removed")});
}

void TestSettingsWatcher::incompleteFileReportsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("cut off before its last line end") << QByteArray("[setup]\nsystem.language=fr\nsystem.Time");
}

// A file in the state that a writer leaves on its way (not the library's
// writes, which put every file in place whole) reports nothing; the file
// completed reports what changed since the last complete one.
void TestSettingsWatcher::incompleteFileReportsNothing()
{
    QFETCH(QByteArray, content);
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("en"), setup, true);
    const QString path = currentGeneralFile(*m_roots);
    SettingsWatcher watcher;
    const Recorder recorder(watcher);

    writeFile(path, content);
    // Nothing can mark the moment the watcher has read this file; it reads
    // within milliseconds, so this wait is ample.
    QTest::qWait(500);
    QCOMPARE(recorder.lines(), QStringList());

    writeFile(path, "[setup]\nsystem.language=fr\nzz.marker=1\n");
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines().contains(markerSignal), waitMs);
    QCOMPARE(sorted(recorder.lines()), sorted({QStringLiteral("setup/system.language=fr"), markerSignal}));
}

void TestSettingsWatcher::stampedDomains_data()
{
    QTest::addColumn<int>("domain");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("general settings") << int(SettingsWatcher::GeneralSettings)
                                      << QStringList{"setup/system.language=fr"};
    QTest::newRow("dash-cam options") << int(SettingsWatcher::DashCamOptions) << QStringList{"dvr/Resolution=1080"};
    QTest::newRow("plug-in switches") << int(SettingsWatcher::PluginSwitches)
                                      << QStringList{"plugins/radio/ActivityOnOff=false",
                                                     "plugins/radio/ModuleOnOff=true"};
}

// Each watcher reports its own domain's writes only, and its file's removal.
void TestSettingsWatcher::stampedDomains()
{
    QFETCH(int, domain);
    QFETCH(QStringList, expected);
    const auto write = [] {
        DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("fr"), setup, true);
        DataSaveControl::saveDVRData(QStringLiteral("dvr"), QStringLiteral("Resolution"), 1080, true);
        DataSaveControl::savePluginsInfo(QStringLiteral("plugins"),
                                         {{QStringLiteral("radio"),
                                           {{QStringLiteral("ModuleOnOff"), true},
                                            {QStringLiteral("ActivityOnOff"), false}}}},
                                         true);
    };
    SettingsWatcher watcher(static_cast<SettingsWatcher::Domain>(domain));
    QCOMPARE(int(watcher.domain()), domain);
    const Recorder recorder(watcher);

    write();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.containsAll(expected), waitMs);
    const QString names[] = {QStringLiteral("SETUPMENU"), QStringLiteral("DVRINFO"), QStringLiteral("PluginsInfo")};
    DataSaveControl::deleteConfigData(names[domain]);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines().contains(resetSignal), waitMs);

    QStringList removed{resetSignal};
    for (const QString &line : qAsConst(expected))
        removed.append(line.section(QLatin1Char('='), 0, 0) + QLatin1String(" removed"));
    QCOMPARE(recorder.lines(), expected + removed);
}

void TestSettingsWatcher::slotMayDeleteWatcher()
{
    auto *watcher = new SettingsWatcher;
    QPointer<SettingsWatcher> alive(watcher);
    int reports = 0;
    connect(watcher, &SettingsWatcher::settingChanged, this, [&] {
        ++reports;
        delete watcher;
    });
    DataSaveControl::saveSettingData(QStringLiteral("a"), 1, setup, true);
    DataSaveControl::saveSettingData(QStringLiteral("b"), 2, setup, true);
    QTRY_VERIFY_WITH_TIMEOUT(!alive, waitMs);
    QCOMPARE(reports, 1);
}

void TestSettingsWatcher::replacedWhileWatched_data()
{
    QTest::addColumn<int>("replacement");
    QTest::newRow("directory renamed away and re-created") << int(Replacement::DirectoryRecreated);
    QTest::newRow("directory renamed away, another renamed in") << int(Replacement::DirectoryRenamedIn);
    QTest::newRow("directory renamed away, a link to another in its place") << int(Replacement::DirectoryLinked);
    QTest::newRow("file replaced by a link") << int(Replacement::FileLinked);
    QTest::newRow("file replaced by a directory") << int(Replacement::FileMadeDirectory);
}

// Whatever takes the old one's place holds no settings for the store (a
// link or a directory at the file's name is not the domain's file): that
// is reported as the file's removal, and the watcher follows the new one.
void TestSettingsWatcher::replacedWhileWatched()
{
    QFETCH(int, replacement);
    DataSaveControl::saveSettingData(QStringLiteral("a"), 1, setup, true);
    DataSaveControl::saveSettingData(QStringLiteral("b"), 2, QStringLiteral("other"), true);
    SettingsWatcher watcher;
    const Recorder recorder(watcher);

    QVERIFY2(replace(Replacement(replacement), *m_roots), std::strerror(errno));
    const QStringList removed{resetSignal, QStringLiteral("other/b removed"), QStringLiteral("setup/a removed")};
    QTRY_VERIFY_WITH_TIMEOUT(recorder.containsAll(removed), waitMs);
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("a"), QStringLiteral("none"), setup),
             QVariant(QStringLiteral("none")));

    DataSaveControl::saveSettingData(QStringLiteral("a"), 3, setup, true);
    DataSaveControl::saveSettingData(QStringLiteral("zz.marker"), 1, setup, true);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines().contains(markerSignal), waitMs);
    const QStringList written{QStringLiteral("setup/a=3"), markerSignal};
    QCOMPARE(recorder.lines(), removed + written);
}

// inotify refuses the watches (its limit of watches is 0 in the watcher's
// own user namespace): the watcher says so once, and still reports every
// change; once the limit allows, it watches again.
void TestSettingsWatcher::refusedWatch()
{
    const QString limit = QStringLiteral("/proc/sys/user/max_inotify_watches");
    const QStringList inNamespace{QStringLiteral("unshare"), QStringLiteral("-U"),
                                  QStringLiteral("-r"),      QStringLiteral("sh"),
                                  QStringLiteral("-c"),      QStringLiteral("echo 0 > %1 && exec \"$@\"").arg(limit),
                                  QStringLiteral("sh")};
    if (QProcess::execute(inNamespace.first(), inNamespace.mid(1) << QStringLiteral("true")) != 0)
        QSKIP("no user namespace with an inotify limit of its own here (unshare -U -r, "
              "/proc/sys/user/max_inotify_watches): no watch can be refused");
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("en"), setup, true);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
    child.setProcessEnvironment(environment);
    startInRoots(child, *m_roots, suiteProgram(QStringLiteral("tst_watchrecorder")), {}, inNamespace);
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("ready\n"), waitMs);
    QCOMPARE(inotifyWatchesOf(child.processId()), 0);

    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("fr"), setup, true);
    DataSaveControl::saveSettingData(QStringLiteral("zz.marker"), 1, setup, false);
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains(markerSignal.toUtf8()), waitMs);
    const QStringList expected{QStringLiteral("ready"), QStringLiteral("setup/system.language=fr"), markerSignal};
    QCOMPARE(QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    // Once, with the path and the cause, in the watcher's category.
    const QStringList warnings = QString::fromLocal8Bit(child.readAllStandardError()).split(QLatin1Char('\n'));
    const QStringList naming = warnings.filter(m_roots->persistentRoot());
    QCOMPARE(naming.size(), 1);
    QVERIFY2(naming.first().startsWith(QLatin1String("dedederud.watcher: SettingsWatcher cannot watch ")),
             qPrintable(naming.first()));
    QVERIFY2(naming.first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(naming.first()));

    // The parent and the directory, watched once the namespace allows.
    const QStringList allow{QStringLiteral("-U"), QStringLiteral("-t"), QString::number(child.processId()),
                            QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo 100 > %1").arg(limit)};
    QCOMPARE(QProcess::execute(QStringLiteral("nsenter"), allow), 0);
    QTRY_COMPARE_WITH_TIMEOUT(inotifyWatchesOf(child.processId()), 2, waitMs);
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("de"), setup, true);
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("setup/system.language=de\n"), waitMs);
    child.kill();
    child.waitForFinished();
}

// Watchers share the process's one inotify instance: however many there
// are, they take no descriptor from the process's own saves.
void TestSettingsWatcher::thousandWatchersLeaveDescriptorsForSaves()
{
    constexpr int watchers = 1100;
    const OpenFileLimit limit(1024);
    QVERIFY(limit.isValid());
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("en"), setup, true);
    std::vector<std::unique_ptr<SettingsWatcher>> all;
    for (int i = 0; i < watchers; ++i)
        all.push_back(std::make_unique<SettingsWatcher>());
    const Recorder last(*all.back());
    QCOMPARE(inotifyInstancesOfThisProcess(), 1);

    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("fr"), setup, true);
    QCOMPARE(DataSaveControl::lastWriteStatus(), DataSaveControl::WriteOk);
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("system.language"), QVariant(), setup).toString(),
             QStringLiteral("fr"));
    QTRY_VERIFY_WITH_TIMEOUT(last.lines().contains(QStringLiteral("setup/system.language=fr")), waitMs);
}

void TestSettingsWatcher::watchersInOtherThreads_data()
{
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("mainThreadToo");
    QTest::newRow("made in the thread") << false << false;
    QTest::newRow("moved to the thread") << true << false;
    QTest::newRow("made in the thread, and one in the main thread") << false << true;
    QTest::newRow("moved to the thread, and one in the main thread") << true << true;
}

// Each thread's event loop reads the notifications for its own watchers,
// whether or not another thread has watchers too.
void TestSettingsWatcher::watchersInOtherThreads()
{
    QFETCH(bool, moved);
    QFETCH(bool, mainThreadToo);
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("en"), setup, true);
    const QString changed = QStringLiteral("setup/system.language=fr");
    QSemaphore signalled;
    std::promise<void> gone;
    // Connected in the watcher's thread, or before that thread starts: the
    // hand-overs of Qt's queues are invisible to the thread sanitizer.
    const auto madeWatcher = [&signalled, &gone, changed] {
        auto *const watcher = new SettingsWatcher;
        QObject::connect(watcher, &QObject::destroyed, [&gone] { gone.set_value(); });
        QObject::connect(watcher, &SettingsWatcher::settingChanged, watcher,
                         [&signalled, changed](const QString &key, const QVariant &value, const QString &group) {
                             if (changeLine(key, value, group) == changed)
                                 signalled.release();
                         });
        return watcher;
    };
    QThread thread;
    SettingsWatcher *away = nullptr;
    std::promise<void> made;
    if (moved) {
        away = madeWatcher();
        away->moveToThread(&thread);
        made.set_value();
    } else {
        QObject::connect(&thread, &QThread::started, [&] {
            away = madeWatcher();
            made.set_value();
        });
    }
    thread.start();
    made.get_future().wait();
    std::unique_ptr<SettingsWatcher> here(mainThreadToo ? new SettingsWatcher : nullptr);
    std::unique_ptr<Recorder> hereLines(here ? new Recorder(*here) : nullptr);

    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("fr"), setup, true);
    // Waits without running this thread's event loop: the watcher's own
    // thread reads its notifications.
    QVERIFY(signalled.tryAcquire(1, waitMs));
    if (hereLines)
        QTRY_VERIFY_WITH_TIMEOUT(hereLines->lines().contains(changed), waitMs);
    away->deleteLater();
    gone.get_future().wait();
    thread.quit();
    QVERIFY(thread.wait(waitMs));
}

// The notifications are read by the event loop of the watcher's thread:
// the library runs none of its own.
void TestSettingsWatcher::startsNoThread()
{
    const int tasks = tasksOfThisProcess();
    SettingsWatcher watcher;
    const Recorder recorder(watcher);
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("fr"), setup, true);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines().contains(QStringLiteral("setup/system.language=fr")), waitMs);
    QCOMPARE(tasksOfThisProcess(), tasks);
}

QTEST_GUILESS_MAIN(TestSettingsWatcher)
#include "tst_settingswatcher.moc"
