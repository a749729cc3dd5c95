// dedederudctl seen from a shell: exit codes, output and the files it
// leaves. Each case runs the tool built with roots from the environment
// (DEDEDERUD_TEST_BASE) in a fresh platform root.
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
// The exit code stays -1 when the tool did not start, did not finish in time or crashed. The tool
// itself exits with 0, 1 or 2 in these tests, so such a run cannot be mistaken for an expected
// result.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

using Commands = QList<QStringList>;

// What the store looks like on disk: every file of both directories with
// its content.
using Snapshot = QMap<QString, QByteArray>;

// Keys are full paths, so a name present in both directories, such as ResumeInfo.ini, makes two
// entries. A file renamed for a new stamp counts as a change even if its content is the same.
Snapshot snapshot(const TestRoots &roots)
{
    Snapshot files;
    for (const QString &dir : {roots.settingsDir(), roots.volatileDir()}) {
        for (const QString &file : settingsFiles(dir))
            files.insert(dir + '/' + file, readWholeFile(dir + '/' + file));
    }
    return files;
}

// Runs the tool once to its end and collects what it printed. `prefix` is put in front of the
// command line, for instance to start the tool as another user. A run that fails to start or
// finish returns the untouched Result.
Result runTool(const TestRoots &roots, const QStringList &arguments, const QByteArray &input = QByteArray(),
               const QStringList &prefix = QStringList())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Logging rules inherited from the developer's shell could add lines to the error output, and
    // many cases require that output to be empty.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    process.setProcessEnvironment(environment);
    startInRoots(process, roots, QStringLiteral(DEDEDERUDCTL_TESTABLE), arguments, prefix);
    Result result;
    if (!process.waitForStarted(30000))
        return result;
    process.write(input);
    // Closing the channel marks the end of the input. Without it an import that reads standard
    // input would wait for more until the time limit below.
    process.closeWriteChannel();
    // A tool that hangs is given two minutes. On a time-out the function returns without output,
    // and the destructor of QProcess kills the process.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Runs the commands that prepare a case; false if one of them fails.
bool prepare(const TestRoots &roots, const Commands &commands)
{
    // The commands run in the order given and the first failure ends the loop, so a later command
    // may build on an earlier one, such as an unset of a key just set.
    for (const QStringList &command : commands) {
        const Result result = runTool(roots, command);
        if (result.exitCode != 0) {
            // The caller learns just true or false, so the command and the tool's own message are
            // logged here.
            qWarning() << "preparation" << command << "failed:" << result.err;
            return false;
        }
    }
    return true;
}

// A failed command and output that is no JSON object both give an empty object, whose members read
// as undefined.
QJsonObject runJson(const TestRoots &roots, const QStringList &arguments)
{
    const Result result = runTool(roots, arguments);
    if (result.exitCode != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

// Returns the first element whose field has the value, or an empty object. A member of the empty
// object is undefined, which isNull() does not accept, so a test asking for an explicit null also
// fails when the element itself is missing.
QJsonObject findByField(const QJsonArray &array, const QString &field, const QString &value)
{
    for (const QJsonValue &element : array) {
        if (element.toObject().value(field).toString() == value)
            return element.toObject();
    }
    return QJsonObject();
}

// Finds the general settings' file whatever its stamp, and an unstamped one too. Tests need this
// because the stamp in the name changes with the content.
QStringList setupMenuFiles(const TestRoots &roots)
{
    return settingsFiles(roots.settingsDir()).filter(QRegularExpression(QStringLiteral("^SETUPMENU")));
}

// The dot also matches line ends, so one pattern can span the whole output. Without the multiline
// option ^ and $ refer to the whole text, though $ also matches just before a final line end.
bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(text).hasMatch();
}

// The platform the rows start from.
enum class Fixture {
    Store,          // the settings directory exists
    NoDirectory,    // the persistent root exists, the settings directory not
    NoRoot,         // not even the persistent root (flash not mounted)
    NoVolatileRoot, // the settings directory exists, the volatile root not
    Damaged,        // the general settings' file holds random bytes under a stamp that does not match
    TopLevelKeys,   // the home screen's file holds a key outside any section and a group named General
};

// NoDirectory needs no action here, since the roots start with both root directories in place and
// without the settings directory. The other fixtures either add to that or take a root away.
void setUpFixture(const TestRoots &roots, Fixture fixture)
{
    if (fixture == Fixture::Store || fixture == Fixture::NoVolatileRoot || fixture == Fixture::Damaged
        || fixture == Fixture::TopLevelKeys)
        QDir().mkpath(roots.settingsDir());
    if (fixture == Fixture::Damaged) {
        // The array contains a zero byte, so its length is passed explicitly. A constructor that
        // stops at the first zero would write just one byte. One is subtracted for the terminator
        // that the compiler adds.
        static const char damaged[] = "\x89\x00[\xff\xfe\x01=\n\x1b[[";
        writeFile(roots.settingsDir() + "/SETUPMENU_12345678.ini", QByteArray(damaged, sizeof damaged - 1));
    }
    // Three groups result: rootkey under '', k=named under General and k=v under h. The percent
    // sign is what keeps the group named General apart from Qt's own [General] section.
    if (fixture == Fixture::TopLevelKeys)
        writeFile(roots.settingsDir() + "/HomeInfo.ini", "[General]\nrootkey=1\n\n[%General]\nk=named\n\n[h]\nk=v\n");
    if (fixture == Fixture::NoRoot)
        QDir(roots.persistentRoot()).removeRecursively();
    if (fixture == Fixture::NoVolatileRoot)
        QDir(roots.volatileRoot()).removeRecursively();
}

// A mount namespace of this process's own, so that the test may mount over
// its settings directory; false when the machine does not allow it.
// The export `text` with its first setting made an int of the JSON number
// `value`, the checksum renewed as the tool computes it: only the value is
// wrong.
QString withIntValue(const QString &text, const QString &value)
{
    QJsonObject document = QJsonDocument::fromJson(text.toUtf8()).object();
    QJsonArray settings = document.value("settings").toArray();
    QJsonObject first = settings.first().toObject();
    first.insert("type", "int");
    // The number is parsed inside an array because a JSON document is read here from an array or
    // an object. This also keeps its spelling up to the parser, so 1e10 and 1.5 can both be passed
    // as text.
    first.insert("value", QJsonDocument::fromJson("[" + value.toUtf8() + "]").array().first());
    // The arrays and objects taken out above are copies, so the changed setting has to be put back
    // into the array and the array into the document.
    settings.replace(0, first);
    document.insert("settings", settings);
    // The checksum covers the settings array alone in compact form, so it must be computed after
    // the replacement. The other members of the document do not enter it.
    const QByteArray compact = QJsonDocument(settings).toJson(QJsonDocument::Compact);
    document.insert("checksum", QString::fromLatin1(
                                    "sha256:" + QCryptographicHash::hash(compact, QCryptographicHash::Sha256).toHex()));
    return QString::fromUtf8(QJsonDocument(document).toJson());
}

bool enterMountNamespace()
{
    // A static, so the namespace is entered once and later rows reuse the answer. Making every
    // mount private keeps the test's mounts from spreading to the rest of the machine, and tools
    // started afterwards inherit the namespace.
    static const bool entered = ::unshare(CLONE_NEWNS) == 0
                             && ::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr)
                                    == 0; // names memcheck can read
    return entered;
}

bool remountReadOnly(const QString &dir)
{
    // Two steps are needed because the kernel does not apply the read-only flag while it creates a
    // bind mount. The directory is first bound onto itself, which makes it a mount point, and that
    // mount is then remounted read-only.
    const QByteArray path = QFile::encodeName(dir);
    // The kernel ignores the type of a bind mount; memcheck reads it.
    return ::mount(path.constData(), path.constData(), "none", MS_BIND, nullptr) == 0
        && ::mount("none", path.constData(), "none", MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// A tmpfs of 64 KiB on the directory, its files copied in, then filled up.
bool mountFullFileSystem(const QString &dir)
{
    // The files are read before the mount, since the new file system hides what lies beneath it.
    // They are then written back, so the tool finds the same store on a disk without room.
    QMap<QString, QByteArray> files;
    for (const QString &file : settingsFiles(dir))
        files.insert(file, readWholeFile(dir + '/' + file));
    const QByteArray path = QFile::encodeName(dir);
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") != 0)
        return false;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(dir + '/' + it.key(), it.value());
    QFile filler(dir + "/.filler");
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    // The flush matters: QFile buffers, so a write alone would report success with no space left.
    // With blocks of 4 KiB a file system of 64 KiB is full after 16 of them at the latest.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

// The file of the store's lock of a directory.
QString lockFileOf(const QString &dir)
{
    // This must be the same name the tool locks; otherwise the lock holders below would block
    // nothing.
    return dir + QStringLiteral("/.dedederud.lock");
}

// The store's lock of a directory, as another process's store write holds it.
class HeldLock
{
public:
    // Creates the lock file if needed and waits until the exclusive lock is granted. O_CLOEXEC
    // matters because a flock lock belongs to the open file, and a tool started by the test would
    // otherwise inherit a share in it.
    explicit HeldLock(const QString &dir)
        : m_fd(::open(QFile::encodeName(lockFileOf(dir)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            // Marks the lock as not held, so isHeld() reports the failure and the destructor does
            // not close the descriptor again.
            m_fd = -1;
        }
    }
    // Closing the descriptor releases the lock, as nothing else refers to the open file.
    ~HeldLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isHeld() const { return m_fd >= 0; }

private:
    // Descriptor of the locked file, or -1 when the lock is not held.
    int m_fd;
};

// Whether some process holds the store's lock of the directory so that it
// excludes a write.
bool isLockedByOther(const QString &dir)
{
    // Probes with a descriptor of its own. The file is not created, so a directory without a lock
    // file counts as free.
    const int fd = ::open(QFile::encodeName(lockFileOf(dir)).constData(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB turns the wait into an immediate refusal, and EWOULDBLOCK tells that refusal from
    // other errors. If the attempt succeeds, the probe itself holds the lock until the close
    // below.
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0)
        ::close(fd);
    return locked;
}

// How another process holds the directory's lock.
enum class Hold {
    None,
    UntilStopped, // until stopHolder()
    ForAMoment,   // for 1.5 s
    Busy,         // for 2 ms every 7 ms or so, as a busy writer
};

// flock(1) holding the store's lock in a process of its own; false
// when flock(1) is missing or fails. With -o the lock stays with flock
// itself, so that it goes when flock ends.
bool holdLockInOtherProcess(QProcess &holder, const QString &dir, Hold hold)
{
    if (QStandardPaths::findExecutable("flock").isEmpty())
        return false;
    const QString lock = lockFileOf(dir);
    // The kinds differ in what keeps flock alive: cat runs until its input closes, sleep for a
    // fixed time, and the shell loop until it is killed. The loop gets the lock's path as $0, so
    // the path needs no quoting inside the script.
    if (hold == Hold::UntilStopped)
        holder.start("flock", {"-o", "-x", lock, "cat"}); // ends at the end of its input
    else if (hold == Hold::ForAMoment)
        holder.start("flock", {"-o", "-x", lock, "sleep", "1.5"});
    else
        holder.start("sh", {"-c", "while :; do flock -o -x \"$0\" sleep 0.002; sleep 0.005; done", lock});
    if (!holder.waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // A started process has not necessarily taken the lock yet, so the lock itself is polled. The
    // step is 1 ms because the busy writer holds it for about 2 ms at a time; the whole wait is
    // bounded by 10 s.
    while (!isLockedByOther(dir) && clock.elapsed() < 10000)
        QThread::msleep(1);
    return holder.state() == QProcess::Running;
}

// Ends the holder; a busy writer, which reads no input, is killed.
void stopHolder(QProcess &holder)
{
    // Also called when no holder was started. The wait then returns false at once and kill() has
    // no process to act on.
    holder.closeWriteChannel();
    if (!holder.waitForFinished(1000)) {
        holder.kill();
        holder.waitForFinished();
    }
}

// The domains as --domain names them, in the order the tool lists them,
// with the file each one reaches.
struct ToolDomain {
    // This is the name the tool must print as well as accept, and the order of the table is part
    // of what infoListsEveryDomain() compares.
    const char *name;
    const char *file; // the file's name, before any stamp
    bool isVolatile;
    // Set for the two domains that hold records below a group. The tool refuses to write them, so
    // everyDomainReachesItsFile() lays down their file by hand.
    bool holdsRecords; // read only
};

// resume and resume-volatile share the file name ResumeInfo and differ in the directory alone. A
// test that looks for a domain's file must therefore look in both directories.
constexpr ToolDomain toolDomains[] = {
    {"general", "SETUPMENU", false, false},
    {"dashcam", "DVRINFO", false, false},
    {"dashcam-config", "BuiltDVRConfig", false, false},
    {"plugins", "PluginsInfo", false, true},
    {"tyre-sensors", "BleTpmsInfo", false, true},
    {"resume", "ResumeInfo", false, false},
    {"resume-volatile", "ResumeInfo", true, false},
    {"source-resume", "SrcResume", false, false},
    {"home", "HomeInfo", false, false},
    {"media", "MediaData", false, false},
    {"gyroscope", "Gyroscope", false, false},
    {"dab", "DABData", false, false},
    {"siriusxm", "SiriusXM", false, false},
    {"cluster", "clusterInfo", true, false},
    {"unable-reset", "UnableResetData", false, false},
    {"reset-store", "ResetStore", false, false},
};

// The files of `dir` that belong to the domain file `name`.
QStringList domainFiles(const QString &dir, const QString &name)
{
    // The pattern is anchored at both ends and allows one optional stamp. DVRINFO thus finds
    // DVRINFO.ini and DVRINFO_1A2B3C4D.ini, but no longer name that begins the same way.
    return settingsFiles(dir).filter(QRegularExpression('^' + name + "(_[0-9A-F]{8})?\\.ini$"));
}
} // namespace

// Lets the enums travel through a QtTest column and QFETCH. The macro has to stand at file scope,
// after the enum is defined.
Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(Hold)

class TestDedederudCtl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void failingWrites_data();
    void failingWrites();
    void noPermission();
    void lockWaitIsBounded();
    void timeoutBoundsOnlyTheWait_data();
    void timeoutBoundsOnlyTheWait();
    void tinyTimeoutsNeverCutAWrite();
    void hostileValuesRoundTrip_data();
    void hostileValuesRoundTrip();
    void exportImportRestoresExactly();
    void exportImportKeysOutsideSections_data();
    void exportImportKeysOutsideSections();
    void importRefusesDamagedFile_data();
    void importRefusesDamagedFile();
    void importEditedFile_data();
    void importEditedFile();
    void jsonShape_data();
    void jsonShape();
    void diffJson();
    void filesJson_data();
    void filesJson();
    void resetRemovesGeneralSettings();
    void infoListsEveryDomain();
    void everyDomainReachesItsFile_data();
    void everyDomainReachesItsFile();
    void tourLeavesStoreAlone();
    void completion_data();
    void completion();
    void manPage();
    void waitFrame_data();
    void waitFrame();
};

void TestDedederudCtl::commands_data()
{
    QTest::addColumn<Fixture>("fixture");
    // These commands run before the first snapshot, so the last column speaks of the tested
    // command alone and not of its preparation.
    QTest::addColumn<Commands>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // pattern; a failing command must print nothing
    QTest::addColumn<QString>("err");  // pattern
    QTest::addColumn<bool>("changes"); // whether the store's files change

    const QString lang = QStringLiteral("system.language");
    const QString text = QStringLiteral("system.HDBDVersion"); // any text
    const Fixture store = Fixture::Store;
    // Reads and writes.
    QTest::newRow("get default") << store << Commands{} << QStringList{"get", lang} << 0
                                 << "^system.language = en \\(factory default, string\\)\n$"
                                 << "^$" << false;
    QTest::newRow("get stored") << store << Commands{{"set", lang, "de"}} << QStringList{"get", lang} << 0
                                << "^system.language = de \\(stored, string\\)\n$"
                                << "^$" << false;
    QTest::newRow("get --value") << store << Commands{{"set", lang, "de"}} << QStringList{"get", "--value", lang} << 0
                                 << "^de\n$"
                                 << "^$" << false;
    QTest::newRow("group is separate") << store << Commands{{"set", lang, "de", "--group", "other"}}
                                       << QStringList{"get", lang} << 0 << "= en \\(factory default"
                                       << "^$" << false;
    QTest::newRow("group option") << store << Commands{{"set", lang, "de", "--group", "other"}}
                                  << QStringList{"--group", "other", "get", lang} << 0 << "= de \\(stored"
                                  << "^$" << false;
    // For the general settings an unknown group is no error when reading: the factory default
    // answers with exit 0, and the suggestion goes to the error output.
    QTest::newRow("group not in the file")
        << store << Commands{{"set", lang, "de"}} << QStringList{"get", lang, "--group", "setpu"} << 0
        << "= en \\(factory default"
        << "holds no group 'setpu' \\(did you mean setup\\?\\); its groups: setup\n"
        << false;
    QTest::newRow("set bool") << store << Commands{} << QStringList{"set", "system.Beep", "true"} << 0
                              << "= true \\(bool, stored in SETUPMENU_[0-9A-F]{8}\\.ini\\)"
                              << "^$" << true;
    QTest::newRow("bool spellings") << store << Commands{{"set", "system.Beep", "On"}}
                                    << QStringList{"get", "system.Beep"} << 0 << "= true \\(stored, bool\\)"
                                    << "^$" << false;
    // Stores true first, so the false has to replace a stored value. The factory default is false
    // too, and the word "stored" in the pattern tells the two apart.
    QTest::newRow("bool as 0") << store << Commands{{"set", "system.Beep", "1"}, {"set", "system.Beep", "0"}}
                               << QStringList{"get", "system.Beep"} << 0 << "= false \\(stored, bool\\)"
                               << "^$" << false;
    // A word that is a negative number is taken as a value without the -- separator. The "-x" row
    // further down shows that other words with a dash are not.
    QTest::newRow("negative number") << store << Commands{} << QStringList{"set", "system.TimeZone", "-60"} << 0
                                     << "^system.TimeZone = -60 \\(int"
                                     << "^$" << true;
    QTest::newRow("negative number after --") << store << Commands{{"set", "system.TimeZone", "--", "-90"}}
                                              << QStringList{"get", "system.TimeZone"} << 0 << "= -90 \\(stored, int\\)"
                                              << "^$" << false;
    // Elements are quoted just where a shell would split them: the blank in the first needs
    // quotes, the comma in the second does not.
    QTest::newRow("stringlist") << store << Commands{{"set", "system.AAMacAdr", "a b", "c,d"}}
                                << QStringList{"get", "system.AAMacAdr"} << 0 << "= 'a b' c,d \\(stored, stringlist\\)"
                                << "^$" << false;
    // What get shows after "=" is what set takes back: for an empty list, no word.
    QTest::newRow("empty stringlist") << store << Commands{{"set", "system.AAMacAdr"}}
                                      << QStringList{"get", "system.AAMacAdr"} << 0
                                      << "^system.AAMacAdr = \\(stored, empty stringlist\\)\n$"
                                      << "^$" << false;
    // The pattern uses \A and \z because ^$ would also accept a single line end. The next row
    // prints exactly that, so the two rows separate an empty list from a list with one empty text.
    QTest::newRow("--value of an empty list")
        << store << Commands{} << QStringList{"get", "--value", "system.SaveAddr"} << 0 << "\\A\\z"
        << "^$" << false; // no line at all
    QTest::newRow("--value of one empty text") << store << Commands{{"set", "system.SaveAddr", ""}}
                                               << QStringList{"get", "--value", "system.SaveAddr"} << 0 << "^\n$"
                                               << "^$" << false;
    QTest::newRow("empty text is quoted")
        << store << Commands{{"set", text, ""}} << QStringList{"get", text} << 0 << "^system.HDBDVersion = '' \\(stored"
        << "^$" << false;
    // The stored text is two double quotes. Shown inside single quotes it cannot be confused with
    // the empty text of the row above.
    QTest::newRow("quotes are not empty") << store << Commands{{"set", text, "\"\""}} << QStringList{"get", text} << 0
                                          << "^system.HDBDVersion = '\"\"' \\(stored"
                                          << "^$" << false;
    QTest::newRow("blanks at the ends") << store << Commands{{"set", text, " de "}} << QStringList{"get", text} << 0
                                        << "^system.HDBDVersion = ' de ' \\(stored"
                                        << "^$" << false;
    // Shown in the shell's $'...' form, where the line end is a backslash and an n. The value
    // stays on one line, so the output has one line per setting.
    QTest::newRow("line end") << store << Commands{{"set", text, "a\nb"}} << QStringList{"get", text} << 0
                              << "^system.HDBDVersion = \\$'a\\\\nb' \\(stored, string\\)\n$"
                              << "^$" << false;
    QTest::newRow("forced language") << store << Commands{} << QStringList{"set", lang, "xx", "--force"} << 0
                                     << "^system.language = xx \\(string, stored"
                                     << "^$" << true;
    QTest::newRow("parental level of its set")
        << store << Commands{} << QStringList{"set", "disc.diParental", "disc.diParental.3"} << 0
        << "= disc.diParental.3 \\(string"
        << "^$" << true;
    // The general settings already hold the group setup, so a second group needs --force. Compare
    // the next row, where the same situation without it is refused.
    QTest::newRow("new group, forced") << store << Commands{{"set", lang, "de"}}
                                       << QStringList{"set", "--group", "other", "system.Beep", "true", "--force"} << 0
                                       << "= true \\(bool, stored"
                                       << "^$" << true;
    QTest::newRow("mistyped group is refused")
        << store << Commands{{"set", lang, "de"}} << QStringList{"set", "--group", "setpu", lang, "fr"} << 2 << ""
        << "^dedederudctl: SETUPMENU_[0-9A-F]{8}.ini holds no group 'setpu' \\(did "
           "you mean setup\\?\\); its groups: setup \\(--force creates it\\)\n"
        << false;
    // Outside the general settings an unknown group is created with a note and exit 0, where the
    // row above refused it with exit 2.
    QTest::newRow("new group of another domain is noted")
        << store << Commands{{"set", "--domain", "home", "--group", "h", "k", "v"}}
        << QStringList{"set", "--domain", "home", "--group", "hh", "k", "v"} << 0 << "= v \\(string"
        << "^dedederudctl: HomeInfo.ini holds no group 'hh' \\(did you mean h\\?\\); its groups: h; creating it"
        << true;
    QTest::newRow("--group where no group is used")
        << store << Commands{} << QStringList{"export", "--group", "foo"} << 2 << ""
        << "^dedederudctl: export: unknown option '--group'" << false;
    // --force is needed to store an unknown key but not to read it back, since the key is then
    // found in the file.
    QTest::newRow("forced unknown key") << store << Commands{{"set", "no.such.key", "x", "--force"}}
                                        << QStringList{"get", "no.such.key"} << 0
                                        << "^no.such.key = x \\(stored, string\\)"
                                        << "^$" << false;
    // The blank at the end belongs to the key. It is a known key, hence the type int without
    // --type and no --force, and it is quoted on output so that the blank can be seen.
    QTest::newRow("key with trailing blank")
        << store << Commands{{"set", "system.gpstrackinfo ", "7"}} << QStringList{"get", "system.gpstrackinfo "} << 0
        << "^'system.gpstrackinfo ' = 7 \\(stored, int\\)"
        << "^$" << false;
    QTest::newRow("unset") << store << Commands{{"set", lang, "de"}} << QStringList{"unset", lang} << 0
                           << "= en \\(factory default, string; removed from SETUPMENU_"
                           << "^$" << true;
    QTest::newRow("unset gives the default") << store << Commands{{"set", lang, "de"}, {"unset", lang}}
                                             << QStringList{"get", lang} << 0 << "= en \\(factory default"
                                             << "^$" << false;
    // Removing what is not stored succeeds and leaves the files as they were, so an unset can be
    // repeated.
    QTest::newRow("unset of nothing") << store << Commands{} << QStringList{"unset", lang} << 0 << "was not stored"
                                      << "^$" << false;
    // The pattern asks for a default value first and a stored one later, so it checks that the
    // list mixes both kinds and marks each as what it is.
    QTest::newRow("list") << store << Commands{{"set", lang, "de"}} << QStringList{"list"} << 0
                          << "\nsystem.TimeZone +default +int +480\n.*\nsystem.language +stored +string +de\n"
                          << "^$" << false;
    QTest::newRow("describe --json names one constant")
        << store << Commands{} << QStringList{"describe", "--json", "audio.systemVolume"} << 0
        << "\"aliases\": \\[\n +\"SetupStrIdConst::setupSysVolume\"\n +\\],\n +\"constant\": \"ComStrIdConst::systemVolume\","
        << "^$" << false;
    QTest::newRow("describe the values") << store << Commands{} << QStringList{"describe", "SetupWifi.Frequency"} << 0
                                         << "\nvalues: +SetupWifi.Frequency.Frequency5GHz, "
                                            "SetupWifi.Frequency.Frequency2_4GHz\n"
                                         << "^$" << false;
    QTest::newRow("describe")
        << store << Commands{} << QStringList{"describe", lang} << 0
        << "constant: +SetupStrIdConst::setupSysLang\ntype: +string\ndefault: +en\nvalues: +ar, cz, de, .*, zh\ndisabled: +no"
        << "^$" << false;
    QTest::newRow("keys") << store << Commands{} << QStringList{"keys"} << 0
                          << "\nSetupStrIdConst::setupSysLang +system.language\n"
                          << "^$" << false;
    QTest::newRow("defaults quote keys") << store << Commands{} << QStringList{"defaults"} << 0
                                         << "\n'system.gpstrackinfo ' +int"
                                         << "^$" << false;
    // Keys of this domain are not in the table of known settings, so the value keeps the type
    // string although it looks like a number.
    QTest::newRow("dashcam domain") << store << Commands{{"set", "--domain", "dashcam", "--group", "dvr", "mode", "2"}}
                                    << QStringList{"get", "--domain", "dashcam", "--group", "dvr", "mode"} << 0
                                    << "^mode = 2 \\(stored, string\\)"
                                    << "^$" << false;
    QTest::newRow("volatile domain") << store << Commands{}
                                     << QStringList{"set", "--domain", "cluster", "--group", "c", "speed", "5"} << 0
                                     << "stored in clusterInfo.ini"
                                     << "^$" << true;
    QTest::newRow("list of a domain") << store << Commands{{"set", "--domain", "home", "--group", "h", "k", "v"}}
                                      << QStringList{"list", "--domain", "home"} << 0 << "^h +k +stored +string +v\n$"
                                      << "^$" << false;
    // The keys outside any section (Qt's "[General]") are the group '', apart from a group named General.
    const Fixture topLevel = Fixture::TopLevelKeys;
    // The three groups of the fixture come out as '', General and h, which shows that the keys
    // outside any section are not mixed with the group named General.
    QTest::newRow("list of keys outside any section")
        << topLevel << Commands{} << QStringList{"list", "--domain", "home"} << 0
        << "^'' +rootkey +stored +string +1\nGeneral +k +stored +string "
           "+named\nh +k +stored +string +v\n$"
        << "^$" << false;
    QTest::newRow("list --json of keys outside any section")
        << topLevel << Commands{} << QStringList{"list", "--domain", "home", "--group", "", "--json"} << 0
        << "\"group\": \"\",\n *\"key\": \"rootkey\""
        << "^$" << false;
    QTest::newRow("get of a key outside any section")
        << topLevel << Commands{} << QStringList{"get", "--domain", "home", "--group", "", "rootkey"} << 0
        << "^rootkey = 1 \\(stored, string\\)\n$"
        << "^$" << false;
    QTest::newRow("set of a key outside any section")
        << topLevel << Commands{{"set", "--domain", "home", "--group", "", "rootkey", "2"}}
        << QStringList{"get", "--domain", "home", "--group", "", "rootkey"} << 0 << "^rootkey = 2 \\(stored"
        << "^$" << false;
    // Unlike the general settings, this domain has no factory default to fall back on, so a read
    // from an unknown group exits with 1. The group '' is quoted in the list so that it can be
    // seen.
    QTest::newRow("groups name the keys outside any section")
        << topLevel << Commands{} << QStringList{"get", "--domain", "home", "--group", "hh", "k"} << 1 << ""
        << "holds no group 'hh' \\(did you mean h\\?\\); its groups: '', General, h\n"
        << false;
    // The warning goes to the error output, so the export on standard output stays a document that
    // import can read.
    QTest::newRow("export says it holds secrets")
        << store << Commands{{"set", "SetupWifi.WifiPassword", "hunter2"}} << QStringList{"export", "--json"} << 0
        << "\"key\": \"SetupWifi.WifiPassword\",\n +\"type\": \"string\",\n +\"value\": \"hunter2\""
        // with --json, the diagnostics are JSON too
        << "^\\{\"warning\":\"exported 1 settings; it holds secrets \\(SetupWifi.WifiPassword\\): keep it private "
           "\\('export FILE' makes the file readable for its owner only\\)\"\\}\n$"
        << false;
    // The last column is false: the dry run names the file that would go and leaves it in place.
    QTest::newRow("reset --dry-run") << store << Commands{{"set", lang, "de"}} << QStringList{"reset", "--dry-run"} << 0
                                     << "^would remove SETUPMENU_[0-9A-F]{8}\\.ini\n$"
                                     << "^$" << false;
    QTest::newRow("reset of nothing") << store << Commands{} << QStringList{"reset", "--yes"} << 0
                                      << "^nothing to remove: no stored settings that a reset deletes\n$"
                                      << "^$" << false;
    QTest::newRow("export to -") << store << Commands{{"set", lang, "de"}} << QStringList{"export", "-"} << 0
                                 << "^\\{\n.*\"format\": \"dedederud-settings\""
                                 << "^$" << false;
    QTest::newRow("info") << store << Commands{} << QStringList{"info"} << 0
                          << "settings directory: +/.*/nvm/Korvane\n.*monitor file: +/.*/fb_mon\n.*catalogues: +24"
                          << "^$" << false;
    QTest::newRow("language is a preview")
        << store << Commands{} << QStringList{"language", "de"} << 0 << "preview.*codec: +CP273\n.*btphone +Telefon\n"
        << "^$" << false;
    // There is no Korean catalogue, so the English one supplies the text, Phone instead of Telefon
    // in the German row. The error output names the file that was used.
    QTest::newRow("language without catalogue") << store << Commands{} << QStringList{"language", "ko"} << 0
                                                << "^language: +ko \\(preview only; 'set system.language' takes ar, "
                                                   ".*\ncodec: +EUC-KR\n.*btphone +Phone\n"
                                                << "lang_en\\.qm" << false;
    // The empty error pattern matches any text, so this row makes no claim about the error output.
    QTest::newRow("language in capitals, preview") << store << Commands{} << QStringList{"language", "DE"} << 0
                                                   << "^language: +DE \\(preview only; 'set system.language' takes "
                                                   << "" << false;
    // The tour writes to a scratch copy, hence no change in the store. With --in-place two rows
    // down, the same steps do change it.
    QTest::newRow("tour") << store << Commands{} << QStringList{"tour"} << 0
                          << "scratch copy.*checkConfigData\\(SETUPMENU\\): ok\n.*: de\n.*CP273\n.*Telefon"
                          << "^$" << false;
    QTest::newRow("tour in French") << store << Commands{} << QStringList{"tour", "fr"} << 0
                                    << "default en\\): fr\n.*cp1252\n"
                                    << "^$" << false;
    QTest::newRow("tour in place") << store << Commands{} << QStringList{"tour", "--in-place"} << 0 << "real store"
                                   << "^$" << true;
    // Secrets are masked unless asked for.
    const QString noWifiPassword = "^(?!.*BvblRlmo)";
    QTest::newRow("defaults mask secrets")
        << store << Commands{} << QStringList{"defaults"} << 0
        << noWifiPassword
               + "(?!.*9274).*\nSetupWifi.WifiPassword +string +\\*{8}\n.*SiriusXMSetting.ParentalPassword +string +\\*{8}\n"
        << "^$" << false;
    QTest::newRow("--show-secrets") << store << Commands{} << QStringList{"defaults", "--show-secrets"} << 0
                                    << "\nSetupWifi.WifiPassword +string +BvblRlmo-6234703406\n"
                                    << "^$" << false;
    QTest::newRow("get masks a secret") << store << Commands{} << QStringList{"get", "others.FactoryResetPassword"} << 0
                                        << "^others.FactoryResetPassword = \\*{8} \\(factory default, string; masked, "
                                           "--show-secrets shows it\\)\n$"
                                        << "^$" << false;
    // A masked value would be useless to a script that reads --value, so the tool refuses with
    // exit 2 instead of printing asterisks.
    QTest::newRow("get --value of a secret") << store << Commands{{"set", "SetupWifi.WifiPassword", "hunter2"}}
                                             << QStringList{"get", "--value", "SetupWifi.WifiPassword"} << 2 << ""
                                             << "^dedederudctl: SetupWifi.WifiPassword is a secret: --value prints it "
                                                "only with --show-secrets\n"
                                             << false;
    QTest::newRow("get --value --show-secrets")
        << store << Commands{{"set", "SetupWifi.WifiPassword", "hunter2"}}
        << QStringList{"get", "--value", "--show-secrets", "SetupWifi.WifiPassword"} << 0 << "^hunter2\n$"
        << "^$" << false;
    QTest::newRow("list masks a stored secret")
        << store << Commands{{"set", "SetupWifi.WifiPassword", "hunter2"}} << QStringList{"list"} << 0
        << "^(?!.*hunter2).*\nSetupWifi.WifiPassword +stored +string +\\*{8}\n"
        << "^$" << false;
    // A diff shows the stored value beside the default, so two lookaheads are needed: neither of
    // the two may appear.
    QTest::newRow("diff masks a stored secret") << store << Commands{{"set", "SetupWifi.WifiPassword", "hunter2"}}
                                                << QStringList{"diff"} << 0 << "^(?!.*hunter2)(?!.*BvblRlmo).*\\*{8}"
                                                << "^$" << false;
    QTest::newRow("describe masks a secret")
        << store << Commands{} << QStringList{"describe", "SiriusXMSetting.ParentalPassword"} << 0
        << "^(?!.*6294).*\ndefault: +\\*{8}\n"
        << "^$" << false;
    // Relies on the empty error pattern: any debug line from the library would fail it. The next
    // row asks for these lines and finds one.
    QTest::newRow("library debug lines stay out")
        << store << Commands{} << QStringList{"defaults"} << 0 << "system.language"
        << "^$" << false;
    QTest::newRow("--verbose shows them")
        << store << Commands{} << QStringList{"defaults", "--verbose"} << 0 << "system.language"
        << "qDisable Settings" << false;

    // Faults found: exit 1.
    QTest::newRow("missing directory, get")
        << Fixture::NoDirectory << Commands{} << QStringList{"get", lang} << 0
        << "^system.language = en \\(factory default, string\\)\n$"
        << "^dedederudctl: the settings directory .*/nvm/Korvane does not exist yet "
           "\\(nothing stored\\)\n$"
        << false;
    QTest::newRow("missing directory, list")
        << Fixture::NoDirectory << Commands{} << QStringList{"list"} << 0 << "\nsystem.language +default +string +en\n"
        << "^dedederudctl: the settings directory .*/nvm/Korvane does not exist yet "
           "\\(nothing stored\\)\n$"
        << false;
    QTest::newRow("missing directory, diff") << Fixture::NoDirectory << Commands{} << QStringList{"diff"} << 0 << "^$"
                                             << "does not exist yet \\(nothing stored\\)\n$" << false;
    // Reading settings from a missing directory is answered with the defaults, but this command
    // lists files and has nothing to list, so it exits with 1.
    QTest::newRow("missing directory, files") << Fixture::NoDirectory << Commands{} << QStringList{"files"} << 1 << ""
                                              << "does not exist" << false;
    QTest::newRow("flash not mounted") << Fixture::NoRoot << Commands{} << QStringList{"set", lang, "de"} << 1 << ""
                                       << "not stored: the root .*/nvm does not exist" << false;
    // Here even the parent of the settings directory is gone. The tool must not answer with
    // defaults as if nothing had been stored, because stored values may lie on the flash that is
    // not mounted.
    QTest::newRow("flash not mounted, get")
        << Fixture::NoRoot << Commands{} << QStringList{"get", lang} << 1 << ""
        << "^dedederudctl: the settings directory /.*/nvm/Korvane does not exist: the root /.*/nvm does not exist "
           "\\(is the flash mounted\\?\\)\n$"
        << false;
    // The volatile root is no flash: nothing to mount there.
    QTest::newRow("volatile root missing")
        << Fixture::NoVolatileRoot << Commands{}
        << QStringList{"set", "--domain", "cluster", "--group", "c", "speed", "5"} << 1 << ""
        << "^dedederudctl: speed not stored: the volatile root /.*/tmp does not exist\n$" << false;
    // The fixture creates the settings directory alone, so the volatile one is missing. This
    // domain has no defaults, so the read exits with 1 where the general settings would answer
    // with exit 0.
    QTest::newRow("volatile directory missing")
        << store << Commands{} << QStringList{"get", "--domain", "cluster", "--group", "c", "speed"} << 1 << ""
        << "^dedederudctl: the volatile directory /.*/tmp/Korvane does not exist \\(nothing stored yet\\)\n$" << false;
    // A damaged file is warned about; the values are still what the library reads (exit 0).
    const QString damaged =
        "^dedederudctl: SETUPMENU_12345678.ini fails its stamp check .*the values shown are what the "
        "library reads from it\n$";
    // The exit code stays 0 because the library does read the file; the language it yields is the
    // default. The warning on the error output is the sign that the stamp did not match.
    QTest::newRow("damaged file, get") << Fixture::Damaged << Commands{} << QStringList{"get", lang} << 0
                                       << "^system.language = en \\(factory default" << damaged << false;
    QTest::newRow("damaged file, list") << Fixture::Damaged << Commands{} << QStringList{"list"} << 0
                                        << "system.language" << damaged << false;
    QTest::newRow("damaged file, diff") << Fixture::Damaged << Commands{} << QStringList{"diff"} << 0 << "^$" << damaged
                                        << false;
    // --force lets the unknown key through the check of names, but nothing is stored under it and
    // no default exists, so the result is exit 1 and not the 2 of a wrong command line.
    QTest::newRow("forced get of nothing")
        << store << Commands{} << QStringList{"get", "no.such.key", "--force"} << 1 << ""
        << "not stored" << false;

    // Wrong command lines: exit 2, with the problem in one line and where help is.
    QTest::newRow("bad bool")
        << store << Commands{} << QStringList{"set", "system.Beep", "maybe"} << 2 << ""
        << "'maybe' is not a bool \\(true/false, yes/no, on/off or 1/0\\)\nTry 'dedederudctl help set'" << false;
    QTest::newRow("bad int") << store << Commands{} << QStringList{"set", "system.TimeZone", "abc"} << 2 << ""
                             << "'abc' is not an int" << false;
    // The number is one above the largest 32-bit int, 2147483647, so it must be refused and not
    // wrapped around to a negative value.
    QTest::newRow("int out of range") << store << Commands{} << QStringList{"set", "system.TimeZone", "2147483648"} << 2
                                      << ""
                                      << "'2147483648' is not an int: out of its range -2147483648 to 2147483647"
                                      << false;
    QTest::newRow("type mismatch") << store << Commands{} << QStringList{"set", lang, "5", "--type", "int"} << 2 << ""
                                   << "system.language is a string setting; --type int does not fit" << false;
    QTest::newRow("an int setting") << store << Commands{}
                                    << QStringList{"set", "system.TimeZone", "5", "--type", "string"} << 2 << ""
                                    << "system.TimeZone is an int setting; --type string" << false;
    QTest::newRow("language outside the catalogues")
        << store << Commands{} << QStringList{"set", lang, "german"} << 2 << ""
        << "^dedederudctl: set system.language: 'german' is not a value of system.language; it takes ar, cz, de, .*, zh "
           "\\(--force stores it anyway\\)\n"
        << false;
    // Values are compared by exact case, so DE is refused, though the suggestion still finds the
    // codes that resemble it.
    QTest::newRow("language in capitals")
        << store << Commands{} << QStringList{"set", lang, "DE"} << 2 << ""
        << "'DE' is not a value of system.language \\(did you mean de, dk\\?\\)" << false;
    QTest::newRow("parental level outside its set")
        << store << Commands{} << QStringList{"set", "disc.diParental", "9"} << 2 << ""
        << "it takes disc.diParental.8, .*, disc.diParental.1 \\(--force" << false;
    QTest::newRow("wifi band outside its set")
        << store << Commands{} << QStringList{"set", "SetupWifi.Frequency", "5GHz"} << 2 << ""
        << "it takes SetupWifi.Frequency.Frequency5GHz, SetupWifi.Frequency.Frequency2_4GHz" << false;
    QTest::newRow("unknown type") << store << Commands{} << QStringList{"set", lang, "de", "--type", "strng"} << 2 << ""
                                  << "unknown type 'strng' \\(did you mean string\\?\\)" << false;
    QTest::newRow("two values for a scalar") << store << Commands{} << QStringList{"set", lang, "de", "fr"} << 2 << ""
                                             << "takes one VALUE" << false;
    QTest::newRow("unknown key") << store << Commands{} << QStringList{"get", "system.langauge"} << 2 << ""
                                 << "unknown key system.langauge \\(did you mean system.language\\?\\)" << false;
    // The key is both a known key and stored in the file. The pattern closes the question right
    // after one name, so a suggestion that listed the key twice would fail.
    QTest::newRow("a key once in did you mean")
        << store << Commands{{"set", "Screen.ScreenSaver", "true"}} << QStringList{"get", "Screen.ScreenSavr"} << 2
        << ""
        << "unknown key Screen.ScreenSavr \\(did you mean Screen.ScreenSaver\\?\\):" << false;
    QTest::newRow("key ending in a blank")
        << store << Commands{} << QStringList{"get", "system.gpstrackinfo"} << 2 << ""
        << "did you mean 'system.gpstrackinfo '\\?" << false;
    QTest::newRow("set unknown key") << store << Commands{} << QStringList{"set", "no.such.key", "x"} << 2 << ""
                                     << "unknown key no.such.key" << false;
    QTest::newRow("describe unknown key") << store << Commands{} << QStringList{"describe", "no.such.key"} << 2 << ""
                                          << "unknown key no.such.key" << false;
    QTest::newRow("get without key") << store << Commands{} << QStringList{"get"} << 2 << ""
                                     << "missing argument KEY" << false;
    QTest::newRow("set without value") << store << Commands{} << QStringList{"set", lang} << 2 << ""
                                       << "missing VALUE" << false;
    QTest::newRow("unknown option") << store << Commands{} << QStringList{"get", lang, "--bogus"} << 2 << ""
                                    << "^dedederudctl: get: unknown option '--bogus'\nTry 'dedederudctl help get'.\n$"
                                    << false;
    // With --json the error is one JSON line on the error output, holding the exit code and the
    // help command as members. Standard output stays empty as for any failure.
    QTest::newRow("JSON error")
        << store << Commands{} << QStringList{"get", "--json", "system.langauge"} << 2 << ""
        << "^\\{\"error\":\"unknown key system.langauge \\(did you mean system.language\\?\\): .*\","
           "\"exitCode\":2,\"help\":\"dedederudctl help get\"\\}\n$"
        << false;
    // The unknown option stands after --json, so the form of the error must be settled even though
    // the command line as a whole cannot be parsed.
    QTest::newRow("JSON error of the command line")
        << store << Commands{} << QStringList{"get", lang, "--json", "--bogus"} << 2 << ""
        << "^\\{\"error\":\"get: unknown option '--bogus'\",\"exitCode\":2,\"help\":\"dedederudctl help get\"\\}\n$"
        << false;
    QTest::newRow("unknown option alone")
        << store << Commands{} << QStringList{"--bogus"} << 2 << ""
        << "^dedederudctl: unknown option '--bogus'\nTry 'dedederudctl --help'.\n$" << false;
    // Since -x is neither a number nor an option of the command, the message shows how to pass it
    // as a value.
    QTest::newRow("a dash value goes after --")
        << store << Commands{} << QStringList{"set", lang, "-x"} << 2 << ""
        << "^dedederudctl: set: unknown option '-x'; a value that begins with '-' goes "
           "after '--': dedederudctl set KEY -- -x\n"
        << false;
    QTest::newRow("option begun") << store << Commands{} << QStringList{"reset", "--dry"} << 2 << ""
                                  << "unknown option '--dry' \\(did you mean --dry-run\\?\\)" << false;
    QTest::newRow("unset has no --domain")
        << store << Commands{} << QStringList{"unset", "k", "--domain", "home"} << 2 << ""
        << "unset: unknown option '--domain'" << false;
    QTest::newRow("option close to one") << store << Commands{} << QStringList{"get", lang, "--jsn"} << 2 << ""
                                         << "unknown option '--jsn' \\(did you mean --json\\?\\)" << false;
    QTest::newRow("unknown command") << store << Commands{} << QStringList{"stet"} << 2 << ""
                                     << "unknown command 'stet' \\(did you mean set\\?\\)" << false;
    QTest::newRow("unknown domain") << store << Commands{} << QStringList{"get", lang, "--domain", "dashcm"} << 2 << ""
                                    << "unknown domain 'dashcm' \\(did you mean dashcam\\?\\)" << false;
    QTest::newRow("domain needs a group")
        << store << Commands{} << QStringList{"get", "k", "--domain", "home"} << 2 << ""
        << "--domain home needs --group NAME" << false;
    // The domain is known and its group is given, so the refusal comes from the kind of domain:
    // records can be read but not set.
    QTest::newRow("record domain is read only")
        << store << Commands{} << QStringList{"set", "--domain", "plugins", "--group", "g", "a/b", "x"} << 2 << ""
        << "reads it only" << false;
    QTest::newRow("bad timeout") << store << Commands{} << QStringList{"get", lang, "--timeout", "soon"} << 2 << ""
                                 << "--timeout: 'soon' is not a number of seconds" << false;
    QTest::newRow("no command") << store << Commands{} << QStringList{} << 2 << ""
                                << "no command given" << false;
    // Deleting needs an explicit --yes. The settings prepared here must still be there afterwards,
    // as the last column demands.
    QTest::newRow("reset needs --yes") << store << Commands{{"set", lang, "de"}} << QStringList{"reset"} << 2 << ""
                                       << "--yes to confirm, or --dry-run" << false;

    // Help and version.
    QTest::newRow("help") << store << Commands{} << QStringList{"--help"} << 0 << "wait-frame.*Exit status.*--json"
                          << "^$" << false;
    QTest::newRow("help names the commands' options")
        << store << Commands{} << QStringList{"--help"} << 0
        << "\nOptions of every command:\n.*\nOptions of some commands \\(see 'help COMMAND'\\):\n.*--show-secrets, --timeout,"
        << "^$" << false;
    QTest::newRow("help of a command") << store << Commands{} << QStringList{"help", "set"} << 0
                                       << "^Usage: dedederudctl set \\[options\\] KEY VALUE\\.\\.\\..*--type"
                                       << "^$" << false;
    QTest::newRow("--help of a command") << store << Commands{} << QStringList{"get", "--help"} << 0
                                         << "^Usage: dedederudctl get"
                                         << "^$" << false;
    QTest::newRow("help help") << store << Commands{} << QStringList{"help", "help"} << 0 << "^Usage: dedederudctl help"
                               << "^$" << false;
    QTest::newRow("help json") << store << Commands{} << QStringList{"help", "json"} << 0 << "\"settings\""
                               << "^$" << false;
    QTest::newRow("help of nothing") << store << Commands{} << QStringList{"help", "gte"} << 2 << ""
                                     << "unknown command \\(did you mean get\\?\\)" << false;
    // The version is printed even though get lacks its key: -v is handled before the arguments of
    // the command are checked.
    QTest::newRow("-v after a command") << store << Commands{} << QStringList{"get", "-v"} << 0
                                        << "^dedederudctl [0-9.]+\n$"
                                        << "^$" << false;
}

void TestDedederudCtl::commands()
{
    QFETCH(Fixture, fixture);
    QFETCH(Commands, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, changes);

    const TestRoots roots;
    QVERIFY(roots.isValid());
    setUpFixture(roots, fixture);
    QVERIFY(prepare(roots, setup));
    // Taken after the preparation and before the tested command, so the final comparison sees the
    // effect of that one command.
    const Snapshot before = snapshot(roots);

    const Result result = runTool(roots, arguments);
    QCOMPARE(result.exitCode, exitCode);
    // The error output is checked for successful runs too, so an unexpected warning fails a row
    // whose pattern is ^$.
    QVERIFY2(matches(err, result.err), qPrintable(result.err));
    if (exitCode != 0)
        QCOMPARE(result.out, QString());
    else
        QVERIFY2(matches(out, result.out), qPrintable(result.out));
    // Compares both ways: a command that must write has to change something, and one that must not
    // write has to leave every name and byte alone.
    QCOMPARE(snapshot(roots) != before, changes);
}

// A write that cannot reach the disk: never "stored", exit 1, the files as
// they were. These need the store's write status or its read-back.
void TestDedederudCtl::failingWrites_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");

    for (const QString fault : {"read-only", "full"}) {
        // The cause as the system names it.
        const QString cause = fault == "read-only" ? "Read-only file system" : "No space left on device";
        QTest::addRow("%s: set", qPrintable(fault))
            << fault << QStringList{"set", "system.language", "fr"} << "system.language not stored: .*" + cause;
        QTest::addRow("%s: unset", qPrintable(fault))
            << fault << QStringList{"unset", "system.language"} << "system.language not removed: .*" + cause;
        // Deleting a file needs a writable directory but no free block, so a reset can fail on the
        // read-only mount alone.
        if (fault == "read-only") // a full file system still deletes
            QTest::addRow("%s: reset", qPrintable(fault))
                << fault << QStringList{"reset", "--yes"} << "reset incomplete: .*SETUPMENU_";
        // Imports are checked for being reported as incomplete; unlike the set and unset rows,
        // this pattern does not ask for the cause.
        QTest::addRow("%s: import", qPrintable(fault)) << fault << QStringList{"import"} << "import incomplete";
    }
}

void TestDedederudCtl::failingWrites()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);

    const TestRoots roots;
    // Two keys, so that the file keeps content after an unset: an empty file
    // needs no block even on a full disk.
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}, {"set", "system.TimeZone", "60"}}));
    QByteArray input;
    // The export is taken while system.Beep is stored, and the key is then removed. The import
    // therefore has something to write; with an identical store it could succeed without touching
    // the disk.
    if (arguments.first() == "import") {
        QVERIFY(prepare(roots, {{"set", "system.Beep", "true"}}));
        input = runTool(roots, {"export"}).out.toUtf8();
        QVERIFY(prepare(roots, {{"unset", "system.Beep"}}));
    }
    // Entered after the preparation, since the commands above need a store they can write to. The
    // test is skipped on machines that refuse the namespace.
    if (!enterMountNamespace())
        QSKIP("no mount namespace of its own here (needs root and unshare)");
    const bool mounted = fault == "read-only" ? remountReadOnly(roots.settingsDir())
                                              : mountFullFileSystem(roots.settingsDir());
    if (!mounted)
        QSKIP("cannot mount over the settings directory here");
    // Taken with the mount in place, so that before and after both describe the mounted directory
    // that the tool works on.
    const Snapshot before = snapshot(roots);

    const Result result = runTool(roots, arguments, input);
    // Read before the unmount, which brings the original directory back into view. The unmount in
    // turn comes before the checks, because a failed check leaves the function at once and the
    // mount would stay.
    const Snapshot after = snapshot(roots);
    ::umount2(QFile::encodeName(roots.settingsDir()).constData(), MNT_DETACH);
    QCOMPARE(result.exitCode, 1);
    // Neither word of success may appear on standard output when nothing reached the disk.
    QVERIFY2(!result.out.contains("stored in") && !result.out.contains("removed"), qPrintable(result.out));
    QVERIFY2(matches(err, result.err), qPrintable(result.err));
    // The file is named as the domain's own, not as the hidden copy the store wrote into.
    QVERIFY2(!result.err.contains(".new-"), qPrintable(result.err));
    QCOMPARE(after, before);
}

void TestDedederudCtl::noPermission()
{
    // Changing to another user needs root, and root in turn passes permission checks that an
    // ordinary user does not. So the store is prepared as root and the tool then runs without that
    // right.
    if (::geteuid() != 0)
        QSKIP("runs the tool as another user, which needs root");
    if (QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("setpriv is not installed");
    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}}));
    // Everybody may read the store, only its owner write it.
    for (const QString &dir : {roots.base(), roots.persistentRoot(), roots.settingsDir()})
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                       | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // Drops the user, the group and the supplementary groups; a group kept from root could still
    // grant access. The final -- separates the options of setpriv from the tool's command line.
    const QStringList asNobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    const Snapshot before = snapshot(roots);

    // The read comes first to show that the tool can run at all as this user. Without it a tool
    // that cannot be started would look like a refused write.
    const Result read = runTool(roots, {"get", "system.language"}, QByteArray(), asNobody);
    if (read.exitCode != 0)
        QSKIP("the tool cannot run as another user here (its build directory is not readable for others)");
    QCOMPARE(read.out, QString("system.language = de (stored, string)\n"));
    const Result write = runTool(roots, {"set", "system.language", "fr"}, QByteArray(), asNobody);
    QCOMPARE(write.exitCode, 1);
    QCOMPARE(write.out, QString());
    // The pattern leaves out the first letter of "permission", so it accepts the word with a
    // capital or a small p.
    QVERIFY2(matches("system.language not stored: .*(ermission|denied)", write.err), qPrintable(write.err));
    QCOMPARE(snapshot(roots), before);
}

void TestDedederudCtl::lockWaitIsBounded()
{
    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}}));
    // Taken after the preparation, as a set would otherwise wait for it too. The test process
    // itself is the holder, which is why its own process number is expected in the message below.
    const HeldLock lock(roots.settingsDir());
    QVERIFY(lock.isHeld());
    const Snapshot before = snapshot(roots);

    const Result result = runTool(roots, {"set", "system.language", "fr", "--timeout", "2"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    // Two lines are expected in this order: first a note naming the directory and the holder, then
    // the time-out. Someone waiting at a terminal thus learns the reason before the wait is over.
    QVERIFY2(matches("waiting for the lock on .*Korvane, held by process " + QString::number(::getpid())
                         + ".*\n.*timed out after 2 s",
                     result.err),
             qPrintable(result.err));
    QCOMPARE(snapshot(roots), before);
}

// --timeout bounds the wait for another process's lock, never the command
// once it runs: with the lock free even --timeout 0 does the whole job.
void TestDedederudCtl::timeoutBoundsOnlyTheWait_data()
{
    QTest::addColumn<Hold>("hold");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::addColumn<bool>("changes");

    // The closing words matter: a command that gives up has not done part of its work.
    const QString timedOut = "timed out after 0 s waiting for the lock on .*Korvane, held by .*; nothing was done";
    QTest::newRow("free: set, one try") << Hold::None << QStringList{"set", "--timeout", "0", "system.TimeZone", "2"}
                                        << 0 << "^$" << true;
    QTest::newRow("free: unset, one try")
        << Hold::None << QStringList{"unset", "--timeout", "0", "system.language"} << 0 << "^$" << true;
    // Reads take the lock as well, so they appear both here with the lock free and below with the
    // lock held.
    QTest::newRow("free: get, one try") << Hold::None << QStringList{"get", "--timeout", "0", "system.language"} << 0
                                        << "^$" << false;
    QTest::newRow("free: reset, one try")
        << Hold::None << QStringList{"reset", "--yes", "--timeout", "0"} << 0 << "^$" << true;
    QTest::newRow("held: set, one try") << Hold::UntilStopped
                                        << QStringList{"set", "--timeout", "0", "system.TimeZone", "2"} << 1 << timedOut
                                        << false;
    // A read behind a held lock fails like a write does, instead of returning values that a writer
    // may be changing.
    QTest::newRow("held: get, one try") << Hold::UntilStopped << QStringList{"get", "--timeout", "0", "system.language"}
                                        << 1 << timedOut << false;
    QTest::newRow("held: files, one try")
        << Hold::UntilStopped << QStringList{"files", "--timeout", "0"} << 1 << timedOut << false;
    QTest::newRow("held: set --json, one try")
        << Hold::UntilStopped << QStringList{"set", "--json", "--timeout", "0", "system.TimeZone", "2"} << 1
        << "^\\{\"error\":\"timed out after 0 s waiting for the lock on .*; nothing was done\",\"exitCode\":1\\}\n$"
        << false;
    // The lock goes after about 1.5 s, well within the 60 s allowed. The lookahead forbids a
    // time-out message but lets a note about waiting pass.
    QTest::newRow("released while waiting: set")
        << Hold::ForAMoment << QStringList{"set", "--timeout", "60", "system.TimeZone", "2"} << 0 << "^(?!.*timed out)"
        << true;
}

void TestDedederudCtl::timeoutBoundsOnlyTheWait()
{
    QFETCH(Hold, hold);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QFETCH(bool, changes);

    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}}));
    QProcess holder;
    // Started after the preparation, which needs the lock for itself. Rows without a holder leave
    // the QProcess unstarted.
    if (hold != Hold::None && !holdLockInOtherProcess(holder, roots.settingsDir(), hold))
        QSKIP("cannot hold the lock through flock(1) (is util-linux installed?)");
    const Snapshot before = snapshot(roots);

    const Result result = runTool(roots, arguments);
    // Stopped before the checks, since the last one runs the tool again and that run has to get
    // the lock.
    stopHolder(holder);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(matches(err, result.err), qPrintable(result.err));
    QCOMPARE(snapshot(roots) != before, changes);
    // Reads the value back, so exit 0 after a wait or with a zero timeout also means that the new
    // number was stored.
    if (exitCode == 0 && arguments.first() == "set")
        QCOMPARE(runTool(roots, {"get", "--value", "system.TimeZone"}).out, QString("2\n"));
}

// Timeouts from shorter to longer than a write, against a writer that takes the lock
// over and over: each run either stores its value and exits 0, or stores
// nothing and exits 1, and the general settings' file always passes its
// stamp check.
void TestDedederudCtl::tinyTimeoutsNeverCutAWrite()
{
    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.TimeZone", "0"}}));
    QProcess writer;
    if (!holdLockInOtherProcess(writer, roots.settingsDir(), Hold::Busy))
        QSKIP("cannot hold the lock through flock(1) (is util-linux installed?)");

    // The value the store must hold at this moment. It moves on only with a run that exited 0, so
    // a value written by a run that reported failure is noticed too.
    QString stored = "0";
    QMap<int, int> exitCodes;
    for (int run = 0; run < 40; ++run) {
        // The numbers 1000 to 1039 are all different, so a value left over from an earlier run
        // cannot pass as the current one.
        const QString value = QString::number(1000 + run);
        // The factor doubles with each run and starts again after seven: run 0 gets 0.0004 s, run
        // 3 gets 0.0032 s, run 6 gets 0.0256 s and run 7 gets 0.0004 s again. Forty runs thus try
        // every length at least five times.
        const QString timeout = QString::number(0.0004 * (1 << (run % 7))); // 0.4 to 25.6 ms
        const int exitCode = runTool(roots, {"set", "--timeout", timeout, "system.TimeZone", value}).exitCode;
        ++exitCodes[exitCode];
        QVERIFY2(exitCode == 0 || exitCode == 1, qPrintable(QString::number(exitCode)));
        if (exitCode == 0)
            stored = value;
        // The check has to compete with the busy writer as well, so it gets a generous timeout of
        // its own, and a failure here is not due to the short one.
        QCOMPARE(runTool(roots, {"get", "--value", "--timeout", "10", "system.TimeZone"}).out, stored + '\n');
        // The files command exits with 1 when a stamp does not match the content, which is how a
        // write cut off halfway would show.
        const Result check = runTool(roots, {"files", "--timeout", "10"});
        QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
    }
    stopHolder(writer);
    // How many runs fail depends on the speed of the machine, so the counts are logged for the
    // reader and not checked.
    qInfo() << "exit codes of the runs:" << exitCodes;
}

void TestDedederudCtl::hostileValuesRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("values");

    const QString text = QStringLiteral("system.HDBDVersion");
    const QString list = QStringLiteral("system.AAMacAdr");
    QTest::newRow("empty") << text << QStringList{""};
    // Two double quotes and no text at all are close in an ini file, so this row and the one above
    // must come back as different values.
    QTest::newRow("quotes") << text << QStringList{"\"\""};
    QTest::newRow("blanks at the ends") << text << QStringList{"  a  "};
    QTest::newRow("line ends") << text << QStringList{"one\ntwo\r\nthree"};
    QTest::newRow("tab and backslash") << text << QStringList{"a\tb\\c"};
    // Contains a section header, an equals sign, a semicolon and a hash. Stored without escapes,
    // the text would be read as further lines of the file.
    QTest::newRow("ini syntax") << text << QStringList{"[setup]\nkey=value;#x"};
    // Qt's ini format uses this very spelling for an invalid value, so the text has to be escaped
    // to return as text.
    QTest::newRow("variant syntax") << text << QStringList{"@Invalid()"};
    QTest::newRow("comma") << text << QStringList{"a,b"};
    QTest::newRow("unicode") << text << QStringList{"Grüße 日本語"};
    QTest::newRow("list with commas") << list << QStringList{"a,b", "c"};
    // The last element is empty and has to be kept, so the list comes back with three elements and
    // not two.
    QTest::newRow("list with blanks") << list << QStringList{" a", "b ", ""};
    QTest::newRow("list of one empty text") << list << QStringList{""};
}

void TestDedederudCtl::hostileValuesRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(QStringList, values);

    const TestRoots roots;
    // The values are appended as separate arguments, so no shell touches them on the way in. The
    // shell comes into play later, for the human form.
    QVERIFY(prepare(roots, {QStringList{"set", key} + values}));
    const Result bare = runTool(roots, {"get", "--value", key});
    QCOMPARE(bare.exitCode, 0);
    // One line per element, so the list of " a", "b " and "" ends in an empty line of its own.
    // Line ends inside a text are printed as they are.
    QCOMPARE(bare.out, values.join('\n') + '\n');

    const QJsonObject document = runJson(roots, {"get", "--json", key});
    const QJsonValue value = document.value("settings").toArray().first().toObject().value("value");
    // The type of the key decides the JSON form, not the number of values: a list with one empty
    // text is still an array, while a text setting gives a plain string.
    QCOMPARE(value, values.size() == 1 && key == "system.HDBDVersion" ? QJsonValue(values.first())
                                                                      : QJsonValue(QJsonArray::fromStringList(values)));

    // The human form, given back to set as a shell would split it, stores the same.
    const Result shown = runTool(roots, {"get", key});
    // Cuts the value out of "KEY = VALUE (stored, TYPE)". The first cut keeps everything after the
    // first equals sign with blanks around it, so a later one in the value would survive.
    const QString word = shown.out.section(" = ", 1).section(" (stored", 0, 0);
    QProcess shell;
    const QString tool = helperCommandLine(QStringLiteral(DEDEDERUDCTL_TESTABLE), {}).join(' ');
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The shell is started directly and not through runTool(), so it has to be told the test's
    // roots here. Both calls of the tool inherit the variable.
    environment.insert(QString::fromLatin1(TestRoots::environmentName()), roots.base());
    shell.setProcessEnvironment(environment);
    // The shell undoes the quoting of the shown value, and -- keeps a value with a leading dash
    // from being read as an option. The output of set is dropped, so what remains is the second
    // get, which must equal the first.
    shell.start("bash", {"-c", tool + " set " + key + " -- " + word + " >/dev/null && " + tool + " get " + key});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), shown.out);
}

void TestDedederudCtl::exportImportRestoresExactly()
{
    const TestRoots roots;
    // The six settings cover a text with a line end, a list with an empty element, an empty list,
    // a bool, a number in another group and an unknown key with an empty value. The count returns
    // in the import's message below.
    QVERIFY(prepare(roots, {{"set", "system.HDBDVersion", "a\nb "},
                            {"set", "system.AAMacAdr", "x,y", ""},
                            {"set", "system.SaveAddr"},
                            {"set", "system.Beep", "yes"},
                            {"set", "system.TimeZone", "-60", "--group", "other", "--force"},
                            {"set", "no.such.key", "", "--force"}}));
    const QString file = setupMenuFiles(roots).first();
    const QByteArray content = readWholeFile(roots.settingsDir() + '/' + file);
    const Result exported = runTool(roots, {"export"});
    QCOMPARE(exported.exitCode, 0);

    // Changed in every way: a value, a key added, a key removed.
    QVERIFY(
        prepare(roots, {{"set", "system.language", "fr"}, {"set", "system.TimeZone", "5"}, {"unset", "system.Beep"}}));
    // The import has to do more than overwrite: the language added above is not in the export and
    // must disappear for the file to match.
    const Result imported = runTool(roots, {"import"}, exported.out.toUtf8());
    QCOMPARE(imported.exitCode, 0);
    QVERIFY2(imported.out.startsWith("imported 6 settings into SETUPMENU_"), qPrintable(imported.out));
    QCOMPARE(setupMenuFiles(roots), QStringList{file}); // same content, so the same stamp
    // Compared byte for byte, not setting by setting, so the order and the escaping of the entries
    // must be restored as well.
    QCOMPARE(readWholeFile(roots.settingsDir() + '/' + file), content);
    QCOMPARE(runJson(roots, {"files", "--json"}).value("files").toArray().first().toObject().value("check"),
             QJsonValue("ok"));

    // Through a file as well.
    QTemporaryDir dir;
    QCOMPARE(runTool(roots, {"export", dir.filePath("saved.json")}).exitCode, 0);
    // The file must hold the same bytes as the output of the first export. This also shows that
    // the import above left a store that exports identically.
    QCOMPARE(readWholeFile(dir.filePath("saved.json")), exported.out.toUtf8());
    QCOMPARE(runTool(roots, {"import", dir.filePath("saved.json")}).exitCode, 0);
    QCOMPARE(readWholeFile(roots.settingsDir() + '/' + file), content);
}

// A key outside any section is the group "" of an export, apart from a
// group named General, and goes back to where it was.
void TestDedederudCtl::exportImportKeysOutsideSections_data()
{
    QTest::addColumn<QByteArray>("content");
    // Lists the group of every exported setting in order, so it fixes the number of settings too.
    QTest::addColumn<QStringList>("groups"); // of the exported settings

    QTest::newRow("a key outside any section") << QByteArray("[General]\nrootkey=1\n") << QStringList{""};
    QTest::newRow("and a group named General")
        << QByteArray("[General]\nrootkey=1\n\n[%General]\nrootkey=2\n") << QStringList{"", "General"};
}

void TestDedederudCtl::exportImportKeysOutsideSections()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, groups);

    const TestRoots roots;
    QDir().mkpath(roots.settingsDir());
    // The content is laid down by hand under a stamp that was not computed from it. The export has
    // to read it all the same, and the file check at the end asks for a matching stamp after the
    // import.
    writeFile(roots.settingsDir() + "/SETUPMENU_00000000.ini", content);
    const Result exported = runTool(roots, {"export"});
    QCOMPARE(exported.exitCode, 0);
    QStringList exportedGroups;
    const QJsonArray settings = QJsonDocument::fromJson(exported.out.toUtf8()).object().value("settings").toArray();
    for (const QJsonValue &setting : settings)
        exportedGroups.append(setting.toObject().value("group").toString());
    // The key outside any section appears with the empty group name. With rootkey in both places,
    // the group is all that keeps the two settings apart in the second row.
    QCOMPARE(exportedGroups, groups);

    // Adds a key in another group, so the import has to take something away to get back to the
    // original bytes.
    QVERIFY(prepare(roots, {{"set", "system.language", "fr"}}));
    const Result imported = runTool(roots, {"import"}, exported.out.toUtf8());
    QCOMPARE(imported.exitCode, 0);
    const QStringList files = setupMenuFiles(roots);
    // The new stamp gives the file a new name, so this also checks that the file with the old name
    // is gone.
    QCOMPARE(files.size(), 1);
    QCOMPARE(readWholeFile(roots.settingsDir() + '/' + files.first()), content);
    QCOMPARE(runTool(roots, {"files"}).exitCode, 0);
}

void TestDedederudCtl::importRefusesDamagedFile_data()
{
    // Normally the text to replace in a good export. CUT, ALL and INT are markers instead: keep
    // the first half, replace the whole text, or turn the first setting into an int with a renewed
    // checksum.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("err");

    QTest::newRow("value changed") << "\"de\""
                                   << "\"fr\""
                                   << "checksum does not match";
    QTest::newRow("cut short") << "CUT"
                               << ""
                               << "is damaged";
    QTest::newRow("not json") << "ALL"
                              << "hello"
                              << "is damaged";
    // The format's name lies outside the settings array and so outside the checksum. The refusal
    // therefore has to come from the check of the format itself.
    QTest::newRow("other format") << "dedederud-settings"
                                  << "something"
                                  << "not an export of the general settings";
    QTest::newRow("type does not fit") << "\"string\""
                                       << "\"int\""
                                       << "checksum does not match";
    // The checksum is valid here, so the import reaches the check of the value. 1e10 is a whole
    // number but far above 2147483647.
    QTest::newRow("int out of range") << "INT"
                                      << "1e10"
                                      << "does not fit";
    QTest::newRow("int not whole") << "INT"
                                   << "1.5"
                                   << "does not fit";
    // An empty input is named as such, which is more helpful than a parser's message about a
    // missing document.
    QTest::newRow("empty") << "ALL"
                           << ""
                           << "is damaged, nothing imported: it is empty\n";
    // The second line begins at offset 2, so offset 15 is column 15 - 2 + 1 = 14. The position
    // lies just behind the comma that stands where a value belongs.
    QTest::newRow("JSON error has a position") << "ALL"
                                               << "{\n  \"format\": ,\n}"
                                               << "not JSON at line 2, column 14 \\(offset 15\\): illegal value";
}

// An export edited by hand: refused for its checksum unless
// --ignore-checksum, which checks each value against its key instead.
void TestDedederudCtl::importEditedFile_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("exitCode");
    // The store is set to "it" before the import, so this column tells the outcomes apart: "it"
    // means nothing was imported, "de" or "fr" that the file's value arrived.
    QTest::addColumn<QString>("language"); // system.language afterwards
    QTest::addColumn<QString>("err");

    QTest::newRow("value edited") << "\"de\""
                                  << "\"fr\"" << 0 << "fr"
                                  << "^$";
    // The export carries the bool as the text "true", so the edit keeps the quotes. The language
    // returns to "de" because the file still holds that value.
    QTest::newRow("bool as the file holds it") << "\"true\""
                                               << "\"false\"" << 0 << "de"
                                               << "^$";
    // The language in the file is valid, yet it stays "it": one value that does not fit refuses
    // the whole import.
    QTest::newRow("bool that is none") << "\"true\""
                                       << "\"maybe\"" << 1 << "it"
                                       << "system.Beep in group 'setup': 'maybe' does not fit a bool";
    QTest::newRow("language outside the catalogues") << "\"de\""
                                                     << "\"german\"" << 1 << "it"
                                                     << "'german' is not a value of system.language";
    // The replacement has no quotes, so the value becomes a number while its type still says
    // string.
    QTest::newRow("type and value apart") << "\"de\""
                                          << "5" << 1 << "it"
                                          << "a value of type 'string' does not fit";
}

void TestDedederudCtl::importEditedFile()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, exitCode);
    QFETCH(QString, language);
    QFETCH(QString, err);

    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}, {"set", "system.Beep", "true"}}));
    QString text = runTool(roots, {"export"}).out;
    // Guards the row itself: if the export no longer contained the text, the replacement would do
    // nothing and an unedited file would be tested.
    QVERIFY(text.contains(from));
    text.replace(from, to);
    QVERIFY(prepare(roots, {{"set", "system.language", "it"}}));
    // The same text is first imported without the option and must be refused, which shows that the
    // success below is owed to --ignore-checksum.
    const Result plain = runTool(roots, {"import"}, text.toUtf8());
    QCOMPARE(plain.exitCode, 1);
    QVERIFY2(plain.err.contains("checksum does not match its settings (an edited file needs --ignore-checksum)"),
             qPrintable(plain.err));

    const Result edited = runTool(roots, {"import", "--ignore-checksum"}, text.toUtf8());
    QCOMPARE(edited.exitCode, exitCode);
    QVERIFY2(matches(err, edited.err), qPrintable(edited.err));
    QCOMPARE(runTool(roots, {"get", "--value", "system.language"}).out, language + '\n');
    // After an accepted import the file must also pass its stamp check. A refused one is covered
    // by the unchanged language.
    if (exitCode == 0)
        QCOMPARE(runTool(roots, {"files"}).exitCode, 0);
}

void TestDedederudCtl::importRefusesDamagedFile()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, err);

    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}}));
    QString text = runTool(roots, {"export"}).out;
    if (from == "CUT")
        text.truncate(text.size() / 2);
    else if (from == "ALL")
        text = to;
    else if (from == "INT")
        text = withIntValue(text, to);
    else
        text.replace(from, to);
    // Makes the store differ from the export, so an import that went through in spite of the
    // damage would change the files.
    QVERIFY(prepare(roots, {{"set", "system.language", "it"}}));
    const Snapshot before = snapshot(roots);

    const Result result = runTool(roots, {"import"}, text.toUtf8());
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QVERIFY2(matches(err, result.err), qPrintable(result.err));
    // Refusal must be complete: not even a part of the settings that could still be read may be
    // stored.
    QCOMPARE(snapshot(roots), before);
}

void TestDedederudCtl::jsonShape_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Names the array to look into, as the commands do not share one: settings, files, catalogues,
    // entrances or steps.
    QTest::addColumn<QString>("member"); // the array the command fills

    QTest::newRow("get") << QStringList{"get", "system.language"} << "settings";
    QTest::newRow("set") << QStringList{"set", "system.Beep", "true"} << "settings";
    QTest::newRow("unset") << QStringList{"unset", "system.TimeZone"} << "settings";
    QTest::newRow("list") << QStringList{"list"} << "settings";
    QTest::newRow("list of a domain") << QStringList{"list", "--domain", "home"} << "settings";
    QTest::newRow("describe") << QStringList{"describe", "system.language"} << "settings";
    QTest::newRow("defaults") << QStringList{"defaults"} << "settings";
    QTest::newRow("diff") << QStringList{"diff"} << "settings";
    QTest::newRow("keys") << QStringList{"keys"} << "settings";
    QTest::newRow("files") << QStringList{"files"} << "files";
    QTest::newRow("reset --dry-run") << QStringList{"reset", "--dry-run"} << "files";
    QTest::newRow("info") << QStringList{"info"} << "catalogues";
    QTest::newRow("language") << QStringList{"language", "de"} << "entrances";
    QTest::newRow("export") << QStringList{"export"} << "settings";
    QTest::newRow("tour") << QStringList{"tour"} << "steps";
}

void TestDedederudCtl::jsonShape()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, member);

    const TestRoots roots;
    // Gives every row something to report. The time zone -60 differs from its default 480, so diff
    // has an entry, and the home domain has a key to list.
    QVERIFY(prepare(roots, {{"set", "system.TimeZone", "-60"}, {"set", "--domain", "home", "--group", "h", "k", "v"}}));
    const Result result = runTool(roots, arguments + QStringList{"--json"});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isObject());
    const QJsonArray array = document.object().value(member).toArray();
    QVERIFY(!array.isEmpty());
    // The further checks hold for settings alone; the elements of the other arrays have a shape of
    // their own.
    if (member != "settings")
        return;
    for (const QJsonValue &element : array) {
        const QJsonObject setting = element.toObject();
        QVERIFY(setting.value("key").isString());
        // Asks just for the presence of the member, because its type varies with the setting.
        QVERIFY(setting.contains("value"));
        QVERIFY2(QStringList({"bool", "int", "string", "stringlist", "none"})
                     .contains(setting.value("type").toString()),
                 qPrintable(setting.value("type").toString()));
    }
}

void TestDedederudCtl::diffJson()
{
    const TestRoots roots;
    // Two of the four stored values equal their factory defaults, en and 480. They test that diff
    // compares values and does not simply list what is stored.
    QVERIFY(prepare(roots, {{"set", "system.Beep", "true"},
                            {"set", "system.language", "en"},
                            {"set", "system.TimeZone", "480"},
                            {"set", "no.such.key", "x", "--force"}}));
    const QJsonObject document = runJson(roots, {"diff", "--json"});
    QCOMPARE(document.value("group"), QJsonValue("setup"));
    const QJsonArray settings = document.value("settings").toArray();
    QStringList keys;
    for (const QJsonValue &entry : settings)
        keys << entry.toObject().value("key").toString();
    QCOMPARE(keys, QStringList({"no.such.key", "system.Beep"})); // equal to their defaults: not listed
    const QJsonObject beep = findByField(settings, "key", "system.Beep");
    QCOMPARE(beep.value("type"), QJsonValue("bool"));
    QCOMPARE(beep.value("value"), QJsonValue(true));
    QCOMPARE(beep.value("default"), QJsonValue(false));
    // The default must be present as null: for a missing entry or member the value would be
    // undefined and isNull() false.
    QVERIFY(findByField(settings, "key", "no.such.key").value("default").isNull());

    QCOMPARE(runJson(roots, {"diff", "--json", "--group", "other"}).value("settings").toArray(), QJsonArray());
}

void TestDedederudCtl::filesJson_data()
{
    QTest::addColumn<Commands>("setup");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("stamped") << Commands{{"set", "system.language", "de"}} << "ok" << 0;
    // The second set changes the content but leaves the file name alone, so the name still carries
    // the stamp computed for "de".
    QTest::newRow("stamp left behind") << Commands{{"set", "system.language", "de"},
                                                   {"set", "system.language", "fr", "--no-stamp"}}
                                       << "failed" << 1;
    // The library's check fails on a file without stamp as well.
    QTest::newRow("never stamped") << Commands{{"set", "system.language", "de", "--no-stamp"}} << "unstamped" << 1;
}

void TestDedederudCtl::filesJson()
{
    QFETCH(Commands, setup);
    QFETCH(QString, check);
    QFETCH(int, exitCode);

    const TestRoots roots;
    QVERIFY(prepare(roots, setup));
    // A second file that carries no stamp by design. Its check must be null and must not affect
    // the exit code.
    writeFile(roots.settingsDir() + "/HomeInfo.ini", "[home]\nx=1\n");
    const Result result = runTool(roots, {"files", "--json"});
    QCOMPARE(result.exitCode, exitCode);
    const QJsonObject listing = QJsonDocument::fromJson(result.out.toUtf8()).object();
    // Both paths are resolved first, since the temporary directory may be reached through a
    // symbolic link and the spellings could then differ.
    QCOMPARE(QDir(listing.value("directory").toString()).canonicalPath(), QDir(roots.settingsDir()).canonicalPath());
    const QJsonArray files = listing.value("files").toArray();
    // Exactly the two settings files; the hidden lock file in the same directory is not listed.
    QCOMPARE(files.size(), 2);
    const QStringList setupMenu = setupMenuFiles(roots);
    QCOMPARE(setupMenu.size(), 1);
    const QJsonObject general = findByField(files, "name", setupMenu.first());
    QCOMPARE(general.value("check"), QJsonValue(check));
    QVERIFY(general.value("size").toInt() > 0);
    QVERIFY(findByField(files, "name", "HomeInfo.ini").value("check").isNull());
    QCOMPARE(result.err.contains("stamp check failed"), exitCode != 0);
}

void TestDedederudCtl::resetRemovesGeneralSettings()
{
    const TestRoots roots;
    QVERIFY(prepare(roots, {{"set", "system.language", "de"}}));
    // An unstamped file beside the stamped one, so the reset has two general files to remove. The
    // dash-cam file below is there to survive it.
    writeFile(roots.settingsDir() + "/SETUPMENU.ini", "[setup]\nx=1\n");
    writeFile(roots.settingsDir() + "/DVRINFO.ini", "[dvr]\nx=1\n");
    const QStringList general = setupMenuFiles(roots);
    QCOMPARE(general.size(), 2);

    const Result dryRun = runTool(roots, {"reset", "--dry-run"});
    QCOMPARE(dryRun.exitCode, 0);
    QCOMPARE(setupMenuFiles(roots), general);

    const Result result = runTool(roots, {"reset", "--yes"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(settingsFiles(roots.settingsDir()), QStringList{"DVRINFO.ini"});
    // The real run must report the same files in the same order as the dry run, with nothing but
    // the verb changed. The dry run is thereby a reliable preview.
    QCOMPARE(result.out, QString(dryRun.out).replace("would remove", "removed"));
    for (const QString &file : general)
        QVERIFY2(result.out.contains("removed " + file + '\n'), qPrintable(result.out));
    // With the files gone the setting answers with its factory default, not with an error.
    QVERIFY(runTool(roots, {"get", "system.language"}).out.contains("= en (factory default"));
}

void TestDedederudCtl::infoListsEveryDomain()
{
    const TestRoots roots;
    const Result result = runTool(roots, {"info"});
    QCOMPARE(result.exitCode, 0);
    QStringList listed;
    // Takes the names from rows that begin with two blanks and end the name with a colon. The
    // multiline option lets ^ match at each row and not just at the start of the output.
    const QRegularExpression row(QStringLiteral("^  ([a-z-]+): "), QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(result.out); match.hasNext();)
        listed.append(match.next().captured(1));
    QStringList expected;
    for (const ToolDomain &domain : toolDomains)
        expected.append(domain.name);
    // Lists are compared in order, so a domain that is missing, added or moved in the tool's
    // output fails here.
    QCOMPARE(listed, expected);
}

void TestDedederudCtl::everyDomainReachesItsFile_data()
{
    QTest::addColumn<int>("index");
    // The row carries the position in the table, found by subtracting addresses. That works
    // because the loop variable is a reference to the element and not a copy.
    for (const ToolDomain &domain : toolDomains)
        QTest::newRow(domain.name) << int(&domain - toolDomains);
}

// Each name reaches its own file in its own directory and no other: what
// the tool writes lands there and what is there is what it reads.
void TestDedederudCtl::everyDomainReachesItsFile()
{
    QFETCH(int, index);
    const ToolDomain &domain = toolDomains[index];
    const TestRoots roots;
    // Both directories exist from the start, so a file that lands in the wrong one is found there.
    roots.makeDirectories();
    const QString dir = domain.isVolatile ? roots.volatileDir() : roots.settingsDir();
    const QString otherDir = domain.isVolatile ? roots.settingsDir() : roots.volatileDir();
    // The general settings accept known keys and need a typed, named group; the other domains take
    // any key. The test therefore uses system.language in setup for the one and k in g for the
    // rest.
    const bool general = qstrcmp(domain.name, "general") == 0;
    const QString group = general ? "setup" : "g";
    const QString key = general ? "system.language" : "k";
    const QStringList where{"--domain", domain.name, "--group", group};

    if (domain.holdsRecords) {
        // A record is a level below the group. The file writes it as rec\k, and the tool addresses
        // it as rec/k.
        writeFile(dir + '/' + domain.file + ".ini", "[g]\nrec\\k=de\n");
        QCOMPARE(runTool(roots, QStringList{"set", "rec/k", "x"} + where).exitCode, 2);
        QCOMPARE(runTool(roots, QStringList{"get", "--value", "rec/k"} + where).out, QString("de\n"));
        return;
    }
    QCOMPARE(runTool(roots, QStringList{"set", key, "de"} + where).exitCode, 0);
    const QStringList files = domainFiles(dir, domain.file);
    QCOMPARE(files.size(), 1);
    QVERIFY(domainFiles(otherDir, domain.file).isEmpty());
    // One file in both directories together means that no other domain's file was created on the
    // way.
    QCOMPARE(settingsFiles(dir).size() + settingsFiles(otherDir).size(), 1);
    const QByteArray content = readWholeFile(dir + '/' + files.first());
    QVERIFY2(content.contains(QString("[%1]\n%2=de\n").arg(group, key).toUtf8()), content.constData());

    // Changes the value behind the tool's back under the same name. Reading "fr" then shows that
    // the tool takes it from this very file.
    writeFile(dir + '/' + files.first(), QString("[%1]\n%2=fr\n").arg(group, key).toUtf8());
    QCOMPARE(runTool(roots, QStringList{"get", "--value", key} + where).out, QString("fr\n"));
}

void TestDedederudCtl::tourLeavesStoreAlone()
{
    const TestRoots roots;
    // Fills both directories, so the snapshots would reveal a tour that touched the volatile store
    // as well.
    QVERIFY(
        prepare(roots, {{"set", "system.language", "it"}, {"set", "--domain", "cluster", "--group", "c", "k", "v"}}));
    const Snapshot before = snapshot(roots);
    // There is no catalogue for "xx", and the tour must still run to its end and show the stored
    // word.
    const Result result = runTool(roots, {"tour", "xx"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("scratch copy"), qPrintable(result.out));
    QVERIFY2(result.out.contains("default en): xx\n"), qPrintable(result.out));
    QCOMPARE(snapshot(roots), before);
    QCOMPARE(runTool(roots, {"get", "--value", "system.language"}).out, QString("it\n"));
}

void TestDedederudCtl::completion_data()
{
    QTest::addColumn<QString>("line"); // the words typed so far; the last is being completed
    QTest::addColumn<QString>("replies");

    QTest::newRow("command") << "dedederudctl un"
                             << "unset\n";
    QTest::newRow("commands") << "dedederudctl de"
                              << "defaults\ndescribe\n";
    // Completion is offered for the last word, so the expected reply is the full word and not the
    // missing rest.
    QTest::newRow("key") << "dedederudctl get system.langu"
                         << "system.language\n";
    QTest::newRow("key after an option") << "dedederudctl --group setup set system.TimeZ"
                                         << "system.TimeZone\n";
    // The blank that ends this key comes back with a backslash; otherwise the shell would take it
    // for the end of the word.
    QTest::newRow("key with a blank") << "dedederudctl get system.gpstrack"
                                      << "system.gpstrackinfo\\ \n";
    QTest::newRow("option") << "dedederudctl get --va"
                            << "--value\n";
    QTest::newRow("domain") << "dedederudctl list --domain dash"
                            << "dashcam\ndashcam-config\n";
    QTest::newRow("type") << "dedederudctl set --type str"
                          << "string\nstringlist\n";
    QTest::newRow("help topic") << "dedederudctl help js"
                                << "json\n";
    // The key is already there, so what follows is a value, and no key may be offered although
    // "sys" begins many of them.
    QTest::newRow("no key for a value") << "dedederudctl set system.language sys"
                                        << "";
    // Value words of the key constants are no keys.
    QTest::newRow("no language code") << "dedederudctl get ar"
                                      << "";
    QTest::newRow("no filter word") << "dedederudctl set thr"
                                    << "";
    // The levels of the parental lock share this prefix with a real key. The key is the single
    // reply.
    QTest::newRow("no values of a set") << "dedederudctl set disc.diParental."
                                        << "disc.diParental.unlock\n";
    // The working directory holds saved.json and sample.ini.
    QTest::newRow("import a file") << "dedederudctl import sa"
                                   << "sample.ini\nsaved.json\n";
    // The 3 belongs to --timeout and must not count as the file, so the word after it is still
    // completed as a file name.
    QTest::newRow("export a file") << "dedederudctl export --timeout 3 save"
                                   << "saved.json\n";
    // import takes one file, so there is no offer for a second although sample.ini and saved.json
    // both begin with s.
    QTest::newRow("one file only") << "dedederudctl import saved.json s"
                                   << "";
}

void TestDedederudCtl::completion()
{
    QFETCH(QString, line);
    QFETCH(QString, replies);

    const TestRoots roots;
    QTemporaryDir dir;
    const QString script = dir.filePath("dedederudctl.bash");
    QCOMPARE(runTool(roots, {"--generate-completion", script}).exitCode, 0);
    QString words = line;
    // The shell array below would drop a trailing blank, so an empty quoted word stands for the
    // word about to be typed.
    if (line.endsWith(' '))
        words += "''";
    // A directory of its own, so the file names offered depend on these two files and not on where
    // the test is started.
    QTemporaryDir work;
    writeFile(work.filePath("saved.json"), "{}");
    writeFile(work.filePath("sample.ini"), "");
    QProcess bash;
    bash.setWorkingDirectory(work.path());
    // Does what the shell does on a press of Tab: it fills COMP_WORDS, points COMP_CWORD at the
    // last word and calls the function. "dedederudctl get --va" gives three words and the index 2.
    // The grep removes the empty line that printf prints when there is no reply.
    bash.start("bash", {"-c", QString("source %1 && COMP_WORDS=(%2) && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) "
                                      "&& _dedederudctl && printf '%s\\n' \"${COMPREPLY[@]}\" | sort | grep -v '^$'")
                                  .arg(script, words)});
    QVERIFY(bash.waitForFinished(60000));
    // Errors are checked first, since a script that fails to load would also give no replies,
    // which is just what some rows expect.
    QCOMPARE(QString::fromUtf8(bash.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()), replies);
}

void TestDedederudCtl::manPage()
{
    const TestRoots roots;
    QTemporaryDir dir;
    const QString file = dir.filePath("dedederudctl.1");
    QCOMPARE(runTool(roots, {"--generate-man", file}).exitCode, 0);
    const QString page = QString::fromUtf8(readWholeFile(file));
    QVERIFY(page.startsWith(".TH DEDEDERUDCTL 1 "));
    for (const QString command : {"get", "set", "unset", "list", "export", "import", "reset", "info", "tour"})
        QVERIFY2(page.contains(".SS " + command), qPrintable(command));
    QVERIFY(page.contains("SetupStrIdConst::setupSysLang = system.language\n"));
    // In roff a plain hyphen may be shown as a typographic one. The escaped form keeps options
    // such as --timeout fit for copying from the page.
    QVERIFY(page.contains("\\-\\-timeout"));
    for (const QString section : {"DESCRIPTION", "OPTIONS", "COMMANDS", "EXIT STATUS", "EXAMPLES", "KEYS", "FILES"})
        QVERIFY2(page.contains(".SH " + section + '\n'), qPrintable(section));
    // The paths the library was configured with, whatever the tool's roots.
    QVERIFY(matches("\n\\.SH FILES\n\\.TP\n/[^\n]*/Korvane\n", page));
    // The help texts begin with this word, so finding it would mean that one was copied in whole
    // instead of being turned into sections.
    QVERIFY(!page.contains("Usage:"));
    // The checks of the text have already run here, so without groff just the formatting remains
    // unchecked.
    if (QStandardPaths::findExecutable("groff").isEmpty())
        QSKIP("groff is not installed: the page's roff is not checked");
    QProcess groff;
    // -ww turns on all warnings and -z suppresses the page, so whatever arrives on the error
    // output is a complaint about the roff.
    groff.start("groff", {"-man", "-Tutf8", "-ww", "-z", file});
    QVERIFY(groff.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(groff.readAllStandardError()), QString());

    // As man shows it on a terminal of 80 columns.
    QProcess rendered;
    // The last options switch off colour, bold, overstriking and underlining. The output is then
    // plain text, and the length of a line equals the columns it fills.
    rendered.start("groff", {"-man", "-Tutf8", "-rLL=78n", "-P-cbou", file});
    QVERIFY(rendered.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(rendered.readAllStandardOutput()).split('\n');
    // Without a minimum, an empty rendering would pass the loop below because there would be no
    // line to measure.
    QVERIFY(lines.size() > 100);
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

// Only the driver's report passes; the monitor's fallback timer, which
// signals after 4 s whether a frame was shown or not, exits 1.
void TestDedederudCtl::waitFrame_data()
{
    QTest::addColumn<QByteArray>("monitor"); // the monitor file; empty: none
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The second line is the driver's report. The fallback row keeps the first line and drops the
    // second, so this line alone makes the difference.
    const QByteArray report = "layer0: on\nflush_done: yes\n";
    QTest::newRow("driver report") << report << QStringList{"wait-frame", "--poll", "50"} << 0
                                   << "^first frame after [0-9]+ ms \\(reported by the display driver\\)\n$"
                                   << "^$";
    QTest::newRow("driver report, json")
        << report << QStringList{"wait-frame", "--json"} << 0
        << "\"firstFrame\": true,\n +\"milliseconds\": [0-9]+,\n +\"source\": \"driver\""
        << "^$";
    // The monitor file exists but does not report the frame, so the tool must go on polling until
    // the fallback timer signals and then exit with 1.
    QTest::newRow("fallback") << QByteArray("layer0: on\n") << QStringList{"wait-frame", "--poll", "50"} << 1 << "^$"
                              << "^dedederudctl: the display driver reported no frame; the monitor's fallback timer "
                                 "signalled after [0-9]+ ms\n$";
    QTest::newRow("fallback, json") << QByteArray() << QStringList{"wait-frame", "--json"} << 1 << "^$"
                                    << "^\\{\"error\":\"the display driver reported no frame; .*\"exitCode\":1\\}\n$";
    // The limit of 0.3 s lies well below the 4 s of the fallback timer, so the tool's own time-out
    // is what ends this run.
    QTest::newRow("time-out in seconds") << QByteArray() << QStringList{"wait-frame", "--timeout", "0.3"} << 1 << "^$"
                                         << "no first frame within 0.3 s";
    // The report is there from the start, but with polling off nobody reads it, and the run ends
    // with the fallback as if the driver were silent.
    QTest::newRow("--poll 0 never asks the driver") << report << QStringList{"wait-frame", "--poll", "0"} << 1 << "^$"
                                                    << "the display driver reported no frame; the monitor's fallback";
}

void TestDedederudCtl::waitFrame()
{
    QFETCH(QByteArray, monitor);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const TestRoots roots;
    // Written before the tool starts, so the report does not have to arrive during the wait. An
    // empty column leaves the file missing, which is a case of its own.
    if (!monitor.isEmpty())
        writeFile(roots.frameMonitorFile(), monitor);
    const Result result = runTool(roots, arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(matches(out, result.out), qPrintable(result.out));
    QVERIFY2(matches(err, result.err), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestDedederudCtl)
#include "tst_dedederudctl.moc"
