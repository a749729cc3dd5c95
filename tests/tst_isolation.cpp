// What other users and other containers can do to the store: writers in
// pid namespaces of their own sharing memory, groups and keys around the
// write's proof of completeness, the mode of every file a write creates,
// another user's locks, a flooded /dev/shm, and a volatile directory and
// fallback files made by another user.
#include "domainops.h"
#include "workerclient.h"

#include <QtTest>

#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int helperTimeout = 120000; // only against hangs

const QString group = DomainOps::group();

bool hasProgram(const char *name)
{
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

// The command line that runs the worker as the user nobody.
QStringList asNobody()
{
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
            QStringLiteral("--clear-groups")};
}

QString firstLine(QProcess &process)
{
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(helperTimeout))
            return QString();
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

// Lets every user pass through the directories down to `path`, as the
// settings directory of a unit is.
bool openWayTo(const QString &base, const QString &path)
{
    for (QString level = path; level.startsWith(base); level = QFileInfo(level).path()) {
        if (::chmod(QFile::encodeName(level).constData(), 0755) != 0)
            return false;
        if (level == base)
            break;
    }
    return true;
}

QString currentFileOf(const QString &dir, const QString &domain)
{
    const QStringList files = domainFiles(dir, domain);
    return files.size() == 1 ? dir + QLatin1Char('/') + files.first() : QString();
}
} // namespace

class TestIsolation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void writersInOtherPidNamespaces_data();
    void writersInOtherPidNamespaces();
    void groupsAroundTheEndMark_data();
    void groupsAroundTheEndMark();
    void newFilesCarryTheirFinalMode_data();
    void newFilesCarryTheirFinalMode();
    void anotherUsersLockHoldsNoWriter_data();
    void anotherUsersLockHoldsNoWriter();
    void floodedMemoryIsNeverListed();
    void crowdedDirectoryIsListedOnlyWhenEventsWereLost();
    void othersVolatilePathsAreRefused_data();
    void othersVolatilePathsAreRefused();

private:
    void skipUnlessNobodyExists();

    std::unique_ptr<TestRoots> m_roots;
};

void TestIsolation::initTestCase()
{
    if (underEmulator())
        QSKIP("these cases use namespaces, other users and strace, natively only (DEDEDERUD_TEST_EMULATOR is set)");
}

void TestIsolation::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
}

void TestIsolation::cleanup()
{
    m_roots.reset();
}

void TestIsolation::skipUnlessNobodyExists()
{
    if (::geteuid() != 0)
        QSKIP("acting as another user needs root (CI runs as root)");
    if (!hasProgram("setpriv"))
        QSKIP("setpriv (util-linux) is missing: no other user");
    if (!::getpwnam("nobody"))
        QSKIP("there is no user nobody");
}

void TestIsolation::writersInOtherPidNamespaces_data()
{
    QTest::addColumn<QList<int>>("pids"); // each writer's process id in its own pid namespace

    QTest::newRow("pid 5 next to pid 1") << QList<int>{5, 1};
    QTest::newRow("four that are pid 1") << QList<int>{1, 1, 1, 1};
}

// Writers of one user in pid namespaces of their own, each with its own
// flash, share /dev/shm and the temporary directory as containers on one
// unit may: none loses a value or sees another's.
void TestIsolation::writersInOtherPidNamespaces()
{
    QFETCH(QList<int>, pids);
    if (::geteuid() != 0 || !hasProgram("unshare"))
        QSKIP("pid namespaces need root and unshare (util-linux)");

    constexpr int saves = 150;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int index = 0; index < pids.size(); ++index) {
        const QString base = m_roots->base() + QStringLiteral("/container%1").arg(index);
        QVERIFY(QDir().mkpath(base + QStringLiteral("/nvm")) && QDir().mkpath(base + QStringLiteral("/tmp")));
        // The shell is pid 1; each program it starts first takes the next pid.
        QString script = QStringLiteral("exec \"$0\" \"$@\"");
        if (pids.at(index) > 1)
            script = QStringLiteral("/bin/true; ").repeated(pids.at(index) - 2)
                   + QStringLiteral("\"$0\" \"$@\"; exit $?");
        const QString first = QStringLiteral("first%1").arg(index);
        auto writer = std::make_unique<QProcess>();
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(TestRoots::environmentName()), base);
        writer->setProcessEnvironment(environment);
        writer->start(QStringLiteral("unshare"),
                      {QStringLiteral("-p"), QStringLiteral("-f"), QStringLiteral("--mount-proc"), QStringLiteral("sh"),
                       QStringLiteral("-c"), script, suiteProgram(QStringLiteral("tst_storeworker")),
                       QStringLiteral("pid"), QStringLiteral("save SETUPMENU %1 v 1").arg(first),
                       QStringLiteral("save HomeInfo %1 v 0").arg(first),
                       QStringLiteral("saves SETUPMENU k %1").arg(saves),
                       QStringLiteral("saves HomeInfo h %1").arg(saves), QStringLiteral("dump SETUPMENU"),
                       QStringLiteral("fresh dump HomeInfo")});
        writers.push_back(std::move(writer));
    }
    for (int index = 0; index < pids.size(); ++index) {
        QProcess &writer = *writers.at(size_t(index));
        QVERIFY(writer.waitForFinished(helperTimeout));
        WorkerReport report;
        report.finished = true;
        report.exitCode = writer.exitCode();
        for (const QByteArray &line : writer.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                report.lines.append(QString::fromUtf8(line));
        }
        if (index == 0 && report.fact(QStringLiteral("pid")).isNull())
            QSKIP(qPrintable(QStringLiteral("no pid namespace could be made: ") + report.text()));
        QCOMPARE(report.fact(QStringLiteral("pid")).toInt(), pids.at(index));
        QCOMPARE(report.exitCode, 0);
        for (const QString &saved : report.all(QStringLiteral("saved")))
            QVERIFY2(saved.endsWith(QLatin1String(" 0")), qPrintable(report.text()));
        // The stamped domain and the plain one hold the writer's own values, and no other's.
        const QHash<QString, QString> stamped = report.entries();
        const QHash<QString, QString> plain = report.entries(QStringLiteral("fresh "));
        for (int other = 0; other < pids.size(); ++other) {
            const QString key = group + QStringLiteral("/first%1").arg(other);
            QCOMPARE(stamped.contains(key), other == index);
            QCOMPARE(plain.contains(key), other == index);
        }
        QCOMPARE(stamped.size(), saves + 1);
        QCOMPARE(plain.size(), saves + 1);
    }
}

void TestIsolation::groupsAroundTheEndMark_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QByteArray>("existing"); // the domain's file before the save; empty: none
    QTest::addColumn<QString>("keptGroup");   // the group of its key "kept"
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");

    const QString last(QChar(0xffff));
    for (const QString domain : {"SETUPMENU", "HomeInfo"}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(domain + QLatin1String(", ") + QLatin1String(name))) << domain;
        };
        row("key end in the group U+FFFF") << QByteArray() << QString() << last << QStringLiteral("end");
        row("key U+FFFF/end outside any group")
            << QByteArray() << QString() << QString() << last + QStringLiteral("/end");
        row("group U+FFFF") << QByteArray() << QString() << last << QStringLiteral("k");
        row("group U+FFFF x") << QByteArray() << QString() << last + QStringLiteral(" x") << QStringLiteral("k");
        row("group U+FFFF U+FFFF a") << QByteArray() << QString() << last + last + QStringLiteral("a")
                                     << QStringLiteral("k");
        row("file holding [%UFFFFx]") << QByteArray("[%UFFFFx]\nkept=1\n") << last + QStringLiteral("x") << group
                                      << QStringLiteral("k");
        row("file holding [%UFFFF]") << QByteArray("[%UFFFF]\nkept=1\n") << last << group << QStringLiteral("k");
    }
}

// Every group and key a caller can pass is stored, next to whatever
// sections the file held, and later writes still go through.
void TestIsolation::groupsAroundTheEndMark()
{
    QFETCH(QString, domain);
    QFETCH(QByteArray, existing);
    QFETCH(QString, keptGroup);
    QFETCH(QString, group);
    QFETCH(QString, key);

    m_roots->makeDirectories();
    const QString dir = m_roots->settingsDir();
    if (!existing.isEmpty())
        writeFile(dir + QLatin1Char('/') + domain + QStringLiteral(".ini"), existing);
    const auto save = [&](const QString &inGroup, const QString &name, const QString &value) {
        if (domain == QLatin1String("SETUPMENU"))
            DataSaveControl::saveSettingData(name, value, inGroup, true);
        else
            DataSaveControl::saveHomeData(inGroup, name, value);
        return DataSaveControl::lastWriteStatus();
    };
    QCOMPARE(int(save(group, key, QStringLiteral("stored"))), int(DataSaveControl::WriteOk));
    QCOMPARE(int(save(DomainOps::group(), QStringLiteral("later"), QStringLiteral("too"))),
             int(DataSaveControl::WriteOk));

    const QString path = currentFileOf(dir, domain);
    QVERIFY2(!path.isEmpty(), qPrintable(settingsFiles(dir).join(QLatin1Char(' '))));
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(group);
    QCOMPARE(file.value(key).toString(), QStringLiteral("stored"));
    file.endGroup();
    QCOMPARE(file.value(DomainOps::group() + QStringLiteral("/later")).toString(), QStringLiteral("too"));
    if (!existing.isEmpty())
        QCOMPARE(file.value(keptGroup + QStringLiteral("/kept")).toString(), QStringLiteral("1"));
    // Nothing but the entries: no proof of the write is left in the file.
    QSet<QString> groups{(group + QLatin1Char('/') + key).section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty),
                         DomainOps::group()};
    if (!keptGroup.isEmpty())
        groups.insert(keptGroup);
    const QStringList written = file.childGroups();
    QCOMPARE(QSet<QString>(written.cbegin(), written.cend()), groups);
    QCOMPARE(DomainOps::read(domain, QStringLiteral("later")).toString(), QStringLiteral("too"));
    if (domain == QLatin1String("SETUPMENU"))
        QVERIFY(DataSaveControl::checkConfigData(domain));
}

void TestIsolation::newFilesCarryTheirFinalMode_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("mode"); // of the domain's file

    QTest::newRow("SETUPMENU at 0600") << QStringLiteral("SETUPMENU") << 0600;
    QTest::newRow("SETUPMENU at 0640") << QStringLiteral("SETUPMENU") << 0640;
    QTest::newRow("PluginsInfo at 0600") << QStringLiteral("PluginsInfo") << 0600;
    QTest::newRow("HomeInfo at 0600") << QStringLiteral("HomeInfo") << 0600;
}

// Another user watching the settings directory may open every new entry
// the moment it appears: each file a write creates there is created with
// the permissions it keeps (the new file those of the file it replaces,
// the store's own files owner-only), never opened wider and restricted
// afterwards.
void TestIsolation::newFilesCarryTheirFinalMode()
{
    QFETCH(QString, domain);
    QFETCH(int, mode);
    if (!hasProgram("strace"))
        QSKIP("strace is missing: the modes of the creating calls cannot be seen");

    QVERIFY(DomainOps::save(domain, QStringLiteral("before"), QStringLiteral("1"), true));
    const QString dir = m_roots->settingsDir();
    QVERIFY(::chmod(QFile::encodeName(currentFileOf(dir, domain)).constData(), mode_t(mode)) == 0);
    QFile::remove(dir + QStringLiteral("/.dedederud.lock")); // made again by the traced writes

    const QString log = m_roots->base() + QStringLiteral("/strace.log");
    const WorkerReport report =
        runWorker(m_roots->base(),
                  {QStringLiteral("save %1 a 1 1").arg(domain), QStringLiteral("save %1 b 2 0").arg(domain),
                   QStringLiteral("save %1 c 3 1").arg(domain)},
                  {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                   QStringLiteral("-o"), log, QStringLiteral("-e"), QStringLiteral("trace=open,openat,creat")});
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    for (const QString &status : report.all(QStringLiteral("status")))
        QVERIFY2(status.startsWith(QLatin1String("0 ")), qPrintable(report.text()));

    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly | QIODevice::Text));
    // A path, or a name in a directory descriptor shown with its path (-y).
    const QString escaped = QRegularExpression::escape(dir);
    const QRegularExpression creation(
        QStringLiteral("(?:\"%1/|<%1>, \")([^\"]*)\", [^)]*O_CREAT[^)]*, (0[0-7]+)\\)").arg(escaped));
    int created = 0;
    for (const QString &line : QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = creation.match(line);
        if (!match.hasMatch())
            continue;
        ++created;
        const QString name = match.captured(1);
        const int expected = name.startsWith(QLatin1Char('.') + domain + QStringLiteral(".new-")) ? mode : 0600;
        QVERIFY2(match.captured(2).toInt(nullptr, 8) == expected, qPrintable(line));
    }
    QVERIFY2(created >= 4, "the new files and the lock file were not seen created"); // three new files, one lock
    struct stat state;
    QVERIFY(::stat(QFile::encodeName(currentFileOf(dir, domain)).constData(), &state) == 0);
    QCOMPARE(int(state.st_mode & 07777), mode);
}

void TestIsolation::anotherUsersLockHoldsNoWriter_data()
{
    QTest::addColumn<QString>("what"); // "directory" or "lockfile"
    QTest::addColumn<QString>("mode"); // "shared" or "exclusive"

    for (const QString what : {"directory", "lockfile"}) {
        for (const QString mode : {"shared", "exclusive"})
            QTest::newRow(qPrintable(what + QLatin1Char(' ') + mode)) << what << mode;
    }
}

// Another user who may read the settings directory, but not write it,
// holds up no write: it cannot take the store's lock, and a lock of its
// own on the directory is no lock of the store's.
void TestIsolation::anotherUsersLockHoldsNoWriter()
{
    QFETCH(QString, what);
    QFETCH(QString, mode);
    skipUnlessNobodyExists();

    for (const QString &domain : {QStringLiteral("SETUPMENU"), QStringLiteral("HomeInfo")})
        QVERIFY(DomainOps::save(domain, QStringLiteral("k"), QStringLiteral("before"), true));
    QVERIFY(openWayTo(m_roots->base(), m_roots->settingsDir()));

    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startInRoots(holder, *m_roots, suiteProgram(QStringLiteral("tst_storeworker")),
                 {QStringLiteral("hold-lock %1 %2").arg(what, mode)}, asNobody());
    QVERIFY(holder.waitForStarted(helperTimeout));
    const QString answer = firstLine(holder);
    // Only the directory itself can be locked by someone who may not write it.
    QVERIFY2(answer
                 == (what == QLatin1String("directory") ? QLatin1String("locked")
                                                        : QLatin1String("lock-failed Permission denied")),
             qPrintable(answer));

    for (const QString &domain : {QStringLiteral("SETUPMENU"), QStringLiteral("HomeInfo")}) {
        QVERIFY(DomainOps::save(domain, QStringLiteral("k"), QStringLiteral("after"), true));
        QCOMPARE(int(DataSaveControl::lastWriteStatus()), int(DataSaveControl::WriteOk));
        QCOMPARE(DomainOps::read(domain, QStringLiteral("k")).toString(), QStringLiteral("after"));
    }
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(helperTimeout));
}

// Names in memory shared with every user cost a write nothing: a write
// lists no shared directory, however many names another user made there.
void TestIsolation::floodedMemoryIsNeverListed()
{
    if (::geteuid() != 0 || !hasProgram("unshare") || !hasProgram("strace"))
        QSKIP("a private /dev/shm needs root and unshare (util-linux), the calls strace");

    const QString log = m_roots->base() + QStringLiteral("/strace.log");
    const QString temp = m_roots->base() + QStringLiteral("/scratch");
    const WorkerReport report =
        runWorker(m_roots->base(),
                  {QStringLiteral("mount-at /dev/shm tmpfs size=16m"), QStringLiteral("temp-dir %1").arg(temp),
                   QStringLiteral("names-at /dev/shm 20000"), QStringLiteral("names-at %1 2000").arg(temp),
                   QStringLiteral("save SETUPMENU a 1 1"), QStringLiteral("save SETUPMENU b 2 1"),
                   QStringLiteral("save HomeInfo a 1 0"), QStringLiteral("save HomeInfo b 2 0"),
                   QStringLiteral("fresh save SETUPMENU c 3 1")},
                  {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("--propagation"),
                   QStringLiteral("private"), QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
                   QStringLiteral("-o"), log, QStringLiteral("-e"), QStringLiteral("trace=open,openat")});
    if (report.skipped())
        QSKIP(qPrintable(report.fact(QStringLiteral("skip"))));
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("named 20000")), qPrintable(report.text()));
    QCOMPARE(report.all(QStringLiteral("status")).size() + report.all(QStringLiteral("fresh status")).size(), 5);
    for (const QString &status : report.all(QStringLiteral("status")) + report.all(QStringLiteral("fresh status")))
        QVERIFY2(status.startsWith(QLatin1String("0 ")), qPrintable(report.text()));

    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(calls.readAll());
    for (const QString &shared : {QStringLiteral("/dev/shm"), temp}) {
        const QString opened = QLatin1Char('"') + shared + QStringLiteral("\", ");
        for (const QString &line : text.split(QLatin1Char('\n')))
            QVERIFY2(!(line.contains(opened) && line.contains(QLatin1String("O_DIRECTORY"))), qPrintable(line));
    }
}

// A write learns the domain's file, and what killed writers left beside
// it, from the kernel's notifications of the settings directory's changes,
// however many other files it holds: it reads the directory only where the
// notifications were lost (here the queue overflowed under the names
// another program made), and then once.
void TestIsolation::crowdedDirectoryIsListedOnlyWhenEventsWereLost()
{
    if (!hasProgram("strace"))
        QSKIP("strace is missing: the directory's readings cannot be seen");

    const QString dir = m_roots->settingsDir();
    const QString log = m_roots->base() + QStringLiteral("/strace.log");
    // Opens that fail, seen in the log between the phases.
    const auto mark = [&](const char *name) {
        return QStringLiteral("names-at %1/%2 1").arg(m_roots->base(), QLatin1String(name));
    };
    const WorkerReport report =
        runWorker(m_roots->base(),
                  {QStringLiteral("save SETUPMENU a 1 1"), QStringLiteral("save HomeInfo a 1 0"),
                   QStringLiteral("names-at %1 10000").arg(dir), mark("lost"), QStringLiteral("save SETUPMENU b 2 1"),
                   mark("between"), QStringLiteral("save HomeInfo b 2 0"), mark("current"),
                   QStringLiteral("put .SETUPMENU.new-killed x"), QStringLiteral("put .HomeInfo.new-killed x"),
                   QStringLiteral("save SETUPMENU c 3 1"), QStringLiteral("save HomeInfo c 3 0"),
                   QStringLiteral("save SETUPMENU d 4 0"), mark("end"), QStringLiteral("list %1").arg(dir)},
                  {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                   QStringLiteral("-o"), log, QStringLiteral("-e"), QStringLiteral("trace=getdents64,openat")});
    QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.text()));
    QVERIFY2(report.has(QStringLiteral("named 10000")), qPrintable(report.text()));
    const QStringList statuses = report.all(QStringLiteral("status"));
    QCOMPARE(statuses.size(), 7);
    for (const QString &status : statuses)
        QVERIFY2(status.startsWith(QLatin1String("0 ")), qPrintable(report.text()));
    // What killed writers left, made while the notifications were followed,
    // is removed all the same.
    const QStringList entries = report.all(QStringLiteral("in ") + dir);
    QVERIFY2(entries.size() > 10000, qPrintable(report.text()));
    for (const QString &entry : entries)
        QVERIFY2(!entry.endsWith(QLatin1String(".new-killed")), qPrintable(entry));

    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly | QIODevice::Text));
    // Per phase: the directory's readings to its end, and every getdents64 call.
    QHash<QString, int> readings;
    QHash<QString, int> reads;
    QString phase;
    const QString directory = QLatin1Char('<') + dir + QLatin1Char('>');
    for (const QString &line : QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'))) {
        for (const char *name : {"lost", "between", "current", "end"}) {
            if (line.contains(QLatin1String("openat("))
                && line.contains(m_roots->base() + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('/')))
                phase = QLatin1String(name);
        }
        if (!line.contains(QLatin1String("getdents64(")))
            continue;
        ++reads[phase];
        if (line.contains(directory) && line.endsWith(QLatin1String(" = 0")))
            ++readings[phase];
    }
    QCOMPARE(readings.value(QStringLiteral("lost")), 1);
    QCOMPARE(readings.value(QStringLiteral("between")), 1); // another domain's names: not followed since the loss
    QCOMPARE(reads.value(QStringLiteral("current")), 0);
    QVERIFY2(readings.value(QString()) >= 1, "the first writes did not read the directory");
}

void TestIsolation::othersVolatilePathsAreRefused_data()
{
    QTest::addColumn<QString>("made");        // what another user made, or made open to all
    QTest::addColumn<QString>("refused");     // the path refused, relative to the test's base
    QTest::addColumn<bool>("volatileWrites"); // whether a volatile write still goes through

    QTest::newRow("volatile directory of another user") << "directory of nobody"
                                                        << "tmp/Korvane" << false;
    QTest::newRow("volatile directory writable by all") << "directory open to all"
                                                        << "tmp/Korvane" << false;
    QTest::newRow("volatile directory a link") << "link"
                                               << "tmp/Korvane" << false;
    QTest::newRow("plain file as volatile directory") << "plain file"
                                                      << "tmp/Korvane" << false;
    QTest::newRow("system organisation file of another user") << "tmp/Korvane.ini"
                                                              << "tmp/Korvane.ini" << true;
    QTest::newRow("organisation file of another user") << "nvm/Korvane.ini"
                                                       << "nvm/Korvane.ini" << true;
    QTest::newRow("system application file writable by all") << "tmp/Korvane/SETUPMENU.ini"
                                                             << "tmp/Korvane/SETUPMENU.ini" << true;
}

// The volatile directory and the fallback files lie where every user may
// make them (/tmp): what another user made, or may change, is never read
// nor written; it reads as absent and is warned of once.
void TestIsolation::othersVolatilePathsAreRefused()
{
    QFETCH(QString, made);
    QFETCH(QString, refused);
    QFETCH(bool, volatileWrites);
    if (::geteuid() != 0 || !::getpwnam("nobody"))
        QSKIP("files of another user need root and the user nobody");
    const uid_t nobody = ::getpwnam("nobody")->pw_uid;

    const QString base = m_roots->base();
    const QString volatileDir = m_roots->volatileDir();
    const QByteArray attacker("[rel]\nk=attacker\n");
    const auto plant = [&](const QString &path, uid_t owner, mode_t mode) {
        writeFile(path, attacker);
        return ::chown(QFile::encodeName(path).constData(), owner, owner) == 0
            && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    QVERIFY(QDir().mkpath(m_roots->settingsDir()));
    const QByteArray encodedDir = QFile::encodeName(volatileDir);
    if (made.startsWith(QLatin1String("directory"))) {
        QVERIFY(::mkdir(encodedDir.constData(), 0755) == 0);
        const bool ofNobody = made.endsWith(QLatin1String("nobody"));
        QVERIFY(::chown(encodedDir.constData(), ofNobody ? nobody : 0, ofNobody ? nobody : 0) == 0);
        QVERIFY(::chmod(encodedDir.constData(), ofNobody ? 0755 : 0777) == 0);
        QVERIFY(plant(volatileDir + QStringLiteral("/clusterInfo.ini"), ofNobody ? nobody : 0, 0644));
        QVERIFY(plant(volatileDir + QStringLiteral("/SETUPMENU.ini"), ofNobody ? nobody : 0, 0644));
    } else if (made == QLatin1String("link")) {
        const QString elsewhere = base + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(plant(elsewhere + QStringLiteral("/clusterInfo.ini"), 0, 0644));
        QVERIFY(QFile::link(elsewhere, volatileDir));
    } else if (made == QLatin1String("plain file")) {
        writeFile(volatileDir, QByteArray());
    } else {
        QVERIFY(QDir().mkpath(volatileDir));
        const bool ofNobody = !made.endsWith(QLatin1String("SETUPMENU.ini"));
        QVERIFY(plant(base + QLatin1Char('/') + made, ofNobody ? nobody : 0, ofNobody ? 0644 : 0666));
    }
    const QString refusedPath = base + QLatin1Char('/') + refused;
    const QByteArray before = readWholeFile(volatileDir + QStringLiteral("/clusterInfo.ini"));

    const WarningCatcher catcher;
    const QString absent = QStringLiteral("absent");
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("k"), absent, group).toString(), absent);
    QCOMPARE(DataSaveControl::readClusterInfoData(QStringLiteral("k"), absent, group).toString(), absent);
    DataSaveControl::saveClusterInfoData(QStringLiteral("mine"), QStringLiteral("v"), group);
    QCOMPARE(DataSaveControl::lastWriteStatus() == DataSaveControl::WriteOk, volatileWrites);
    if (volatileWrites) {
        QCOMPARE(DataSaveControl::readClusterInfoData(QStringLiteral("mine"), absent, group).toString(),
                 QStringLiteral("v"));
    } else {
        QCOMPARE(int(DataSaveControl::lastWriteStatus()), int(DataSaveControl::PermissionDenied));
        QCOMPARE(readWholeFile(volatileDir + QStringLiteral("/clusterInfo.ini")), before);
    }
    const auto warningsOfRefusal = [&] {
        int count = 0;
        for (const QString &warning : qAsConst(WarningCatcher::warnings()))
            count += warning.startsWith(refusedPath + QStringLiteral(" is not used: ")) ? 1 : 0;
        return count;
    };
    QVERIFY2(warningsOfRefusal() == 1, qPrintable(WarningCatcher::warnings().join(QLatin1Char('\n'))));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("k"), absent, group).toString(), absent);
    QCOMPARE(DataSaveControl::readClusterInfoData(QStringLiteral("k"), absent, group).toString(), absent);
    QCOMPARE(warningsOfRefusal(), 1);
}

QTEST_GUILESS_MAIN(TestIsolation)
#include "tst_isolation.moc"
