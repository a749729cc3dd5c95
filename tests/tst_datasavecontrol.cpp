/*
 * Tests DataSaveControl by writing and reading through it in temporary root directories, then
 * comparing the files on disk with an independent source. That source is a CRC-32 of its own for
 * the name stamps, plain QSettings objects for values and fallback order, and QDir for the file
 * search. Each test gets fresh roots from init(), reached through m_roots, and loses them in
 * cleanup(). The accessors of the separate domains share one table of wrappers, so data-driven
 * tests run the same steps on each domain. Some tests change files or directory times behind the
 * library's back, or start several writer processes, to show that nothing remembered from earlier
 * calls is used when it is out of date.
 */
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>
#endif
#include <QThread>
#include <QtTest>

#include <ctime>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using RecordSet = QMap<QString, QMap<QString, QVariant>>;

// Bitwise CRC-32 (reflected, polynomial 0xEDB88320), independent of the
// host shim the library calls.
quint32 referenceCrc32(const QByteArray &data)
{
    // The register starts as all ones and is inverted at the end. With no bytes the loop is
    // skipped and the result is ~0xFFFFFFFF = 0, so empty content has the stamp 00000000.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The cast matters for bytes from 0x80 up: where char is signed, 0xC3 would be widened to
        // 0xFFFFFFC3 and disturb the upper 24 bits of the register.
        crc ^= static_cast<unsigned char>(byte);
        // The polynomial is applied without a branch: 0u - (crc & 1u) is 0xFFFFFFFF when the
        // lowest bit is set and 0 when it is clear, so the mask keeps the whole polynomial or
        // nothing.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Gives the CRC in the form used in file names. QString::number() drops leading zeros, so the text
// is padded to eight digits: a CRC of 0x1A2B becomes 00001A2B.
QString referenceStamp(const QByteArray &content)
{
    return QString::number(referenceCrc32(content), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

// Applies the matching rule the tests expect of the library: the prefix is compared with case, the
// extension without it. SETUPMENU_1.INI is kept for the prefix SETUPMENU, setupmenu.ini is not.
QStringList filesWithPrefix(const QString &dir, const QString &prefix)
{
    QStringList result;
    const QStringList files = settingsFiles(dir);
    for (const QString &file : files) {
        if (file.startsWith(prefix) && file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            result.append(file);
    }
    return result;
}

// Reads one value through a QSettings object on the file itself, so a test sees what was stored
// without using the accessor under test. An absent key gives an invalid QVariant.
QVariant rawValue(const QString &path, const QString &group, const QString &key)
{
    QSettings raw(path, QSettings::IniFormat);
    return raw.value(group + QLatin1Char('/') + key);
}

// Captures the debug lines of the library.
struct CapturedMessage {
    QString text;
    QString file;
    QString function;
    QString category;
    int line = 0;
};
// A Qt message handler is a plain function without a context pointer, so it has to leave its
// results in a global. init() empties the list before each test.
QList<CapturedMessage> g_messages;

// Copies the strings out of the context, because the context is only good for the duration of the
// call. Messages of other types are dropped while this handler is installed, as nothing is passed
// on to the previous one.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg)
        g_messages.append({text, QString::fromUtf8(context.file), QString::fromUtf8(context.function),
                           QString::fromUtf8(context.category), context.line});
}

// One domain of the plain accessors: how to save and read one entry, which
// file it lands in, and what an absent key reads as.
struct Domain {
    const char *name;
    // The plain name without a stamp, since the table's save functions ask for none where the
    // accessor offers the choice.
    const char *fileName;
    // Tells which of the two directories must hold the file after a save: volatileDir() if true,
    // settingsDir() if false. The test also checks that the other directory stays without it.
    bool isVolatile;
    std::function<void(const QString &group, const QString &key, const QVariant &value)> save;
    std::function<QVariant(const QString &group, const QString &key, const QVariant &fallback)> read;
    // False for accessors that have no default parameter. Their wrapper ignores the fallback, and
    // an absent key must read as an invalid QVariant.
    bool readTakesDefault;
};

// Returns the table shared by the data-driven domain tests. It is static, so references to its
// entries stay valid while a test uses them.
const QList<Domain> &domains()
{
    using D = DataSaveControl;
    // The accessors differ in argument order: some take group, key, value and others key, value,
    // group. The lambdas bring them all to group first, so an entry added with the wrong order
    // stores its value under swapped names and fails in domainFileScopeAndDefault(). ResumeInfo
    // appears twice because its last flag selects the persistent or the volatile file.
    static const QList<Domain> table = {
        {"SrcResume", "SrcResume.ini", false, [](auto g, auto k, auto v) { D::saveSrcResume(g, k, v); },
         [](auto g, auto k, auto) { return D::readSrcResume(g, k); }, false},
        {"ResumeInfo persistent", "ResumeInfo.ini", false,
         [](auto g, auto k, auto v) { D::saveResumeData(g, k, v, true); },
         [](auto g, auto k, auto) { return D::readResumeData(g, k, true); }, false},
        {"ResumeInfo volatile", "ResumeInfo.ini", true,
         [](auto g, auto k, auto v) { D::saveResumeData(g, k, v, false); },
         [](auto g, auto k, auto) { return D::readResumeData(g, k, false); }, false},
        {"DVRINFO", "DVRINFO.ini", false, [](auto g, auto k, auto v) { D::saveDVRData(g, k, v, false); },
         [](auto g, auto k, auto) { return D::readDVRData(g, k); }, false},
        {"HomeInfo", "HomeInfo.ini", false, [](auto g, auto k, auto v) { D::saveHomeData(g, k, v); },
         [](auto g, auto k, auto) { return D::readHomeData(g, k); }, false},
        {"MediaData", "MediaData.ini", false, [](auto g, auto k, auto v) { D::saveMediaData(g, k, v); },
         [](auto g, auto k, auto d) { return D::readMediaData(g, k, d); }, true},
        {"Gyroscope", "Gyroscope.ini", false, [](auto g, auto k, auto v) { D::saveGyroscopeData(k, v, g); },
         [](auto g, auto k, auto d) { return D::readGyroscopeData(k, d, g); }, true},
        {"DABData", "DABData.ini", false, [](auto g, auto k, auto v) { D::saveDabData(k, v, g); },
         [](auto g, auto k, auto d) { return D::readDabData(k, d, g); }, true},
        {"BuiltDVRConfig", "BuiltDVRConfig.ini", false, [](auto g, auto k, auto v) { D::savebuiltDVRData(k, v, g); },
         [](auto g, auto k, auto d) { return D::readbuiltDVRData(k, d, g); }, true},
        {"SiriusXM", "SiriusXM.ini", false, [](auto g, auto k, auto v) { D::saveSiriusXMData(k, v, g); },
         [](auto g, auto k, auto d) { return D::readSiriusXMData(k, d, g); }, true},
        {"clusterInfo", "clusterInfo.ini", true, [](auto g, auto k, auto v) { D::saveClusterInfoData(k, v, g); },
         [](auto g, auto k, auto d) { return D::readClusterInfoData(k, d, g); }, true},
        {"UnableResetData", "UnableResetData.ini", false,
         [](auto g, auto k, auto v) { D::saveUnableResetStoreData(k, v, g); },
         [](auto g, auto k, auto d) { return D::readUnableResetStoreData(k, d, g); }, true},
        {"ResetStore", "ResetStore.ini", false, [](auto g, auto k, auto v) { D::saveResetStoreData(k, v, g); },
         [](auto g, auto k, auto d) { return D::readResetStoreData(k, d, g); }, true},
        {"SETUPMENU", "SETUPMENU.ini", false, [](auto g, auto k, auto v) { D::saveSettingData(k, v, g, false); },
         [](auto g, auto k, auto d) { return D::readSettingData(k, d, g); }, true},
    };
    return table;
}
} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot with the suffix _data
// only fills the table for the test of the same name, and init() and cleanup() run around each row
// of it, not just around each test.
class TestDataSaveControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void stampedWriteNamesFileAfterContent();
    void restampFollowsEveryStampedWrite();
    void unstampedWriteKeepsPlainOrOldName();
    void restampIgnoresUnderscoreAndDotInDirectories();
    void checkConfigData_data();
    void checkConfigData();
    void checkConfigDataUnderLocaleCodec_data();
    void checkConfigDataUnderLocaleCodec();
    void checkConfigDataOfUnreadableFileLogsReadFail();
    void prefixSearch_data();
    void prefixSearch();
    void prefixSearchListsLikeQDir_data();
    void prefixSearchListsLikeQDir();
    void searchSeesChangesOfSettledDirectory_data();
    void searchSeesChangesOfSettledDirectory();
    void searchSeesChangeWithinSameSecond();
    void deleteConfigDataRemovesFirstMatchOnly();
    void hostileNamesTouchNothing_data();
    void hostileNamesTouchNothing();

    void domainFileScopeAndDefault_data();
    void domainFileScopeAndDefault();
    void burstOfWritesReadsTheLatest_data();
    void burstOfWritesReadsTheLatest();
    void writeSeesFileChangedSinceItsLastWrite();
    void generalReadReturnsCallersDefault();
    void readsAsSettingsObject_data();
    void readsAsSettingsObject();
    void recordsReadAsSettingsObject();
    void fallbackFileMadeAfterReadsIsRead();
    void resumeVolatileFallback();
    void resumeHashAndKeyList();
    void resumeKeyListClearsAfterRead();
    void saveMultiplebuiltDVRData();
    void syncResetStoreDataWritesNothing();

    void concurrentProcessesKeepOneFile();

private:
    // The directories of the running test row. burstOfWritesReadsTheLatest() swaps them for others
    // in the middle of a test, so paths taken from the object must not be kept across such a
    // change.
    std::unique_ptr<TestRoots> m_roots;
};

// Sets up one test row. If the check here fails, Qt Test does not run the test function, so tests
// can use m_roots without checking it again.
void TestDataSaveControl::init()
{
    m_roots = std::make_unique<TestRoots>();
    QVERIFY(m_roots->isValid());
    // checkConfigDataOfUnreadableFileLogsReadFail() counts the messages exactly, so nothing may be
    // left over from an earlier row.
    g_messages.clear();
}

void TestDataSaveControl::cleanup()
{
    m_roots.reset();
}

// The last argument of saveSettingData() asks for a stamp. The test finds the resulting file by
// listing the directory, as its name cannot be known before the content is written.
void TestDataSaveControl::stampedWriteNamesFileAfterContent()
{
    DataSaveControl::saveSettingData(QStringLiteral("system.language"), QStringLiteral("de"), QStringLiteral("setup"),
                                     true);

    const QStringList files = settingsFiles(m_roots->settingsDir());
    QCOMPARE(files.size(), 1);
    // Exactly eight upper-case hexadecimal digits are accepted, so a stamp without its leading
    // zeros would fail here.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^SETUPMENU_([0-9A-F]{8})\\.ini$")).match(files.first());
    QVERIFY2(match.hasMatch(), qPrintable(files.first()));

    const QString path = m_roots->settingsDir() + QLatin1Char('/') + files.first();
    // The stamp must fit the bytes that finally lie on disk. Computing it here with separate code
    // keeps an error in the library's own checksum from confirming itself through
    // checkConfigData().
    QCOMPARE(match.captured(1), referenceStamp(readWholeFile(path)));
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    QCOMPARE(rawValue(path, QStringLiteral("setup"), QStringLiteral("system.language")).toString(),
             QStringLiteral("de"));
}

// Follows the file name over several stamped writes. Each write that changes the content has to
// move the file to a new name and keep the values written before.
void TestDataSaveControl::restampFollowsEveryStampedWrite()
{
    const QString group = QStringLiteral("setup");
    DataSaveControl::saveSettingData(QStringLiteral("a"), 1, group, true);
    const QStringList first = filesWithPrefix(m_roots->settingsDir(), QStringLiteral("SETUPMENU"));
    DataSaveControl::saveSettingData(QStringLiteral("b"), 2, group, true);
    const QStringList second = filesWithPrefix(m_roots->settingsDir(), QStringLiteral("SETUPMENU"));

    QCOMPARE(first.size(), 1);
    // A count of one shows that the second write replaced the file of the first. If the old name
    // were left behind, later searches by prefix would have two candidates.
    QCOMPARE(second.size(), 1);
    QVERIFY(first != second);
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("a"), QVariant(), group).toInt(), 1);
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("b"), QVariant(), group).toInt(), 2);

    // Writing the same value again gives the same content: the name stays.
    DataSaveControl::saveSettingData(QStringLiteral("b"), 2, group, true);
    QCOMPARE(filesWithPrefix(m_roots->settingsDir(), QStringLiteral("SETUPMENU")), second);
}

// Alternates writes with and without the stamp flag. A write without it must use whatever file the
// prefix search finds and leave the name alone, so a stamp can become outdated until the next
// stamped write.
void TestDataSaveControl::unstampedWriteKeepsPlainOrOldName()
{
    const QString group = QStringLiteral("setup");
    DataSaveControl::saveSettingData(QStringLiteral("a"), 1, group, false);
    QCOMPARE(settingsFiles(m_roots->settingsDir()), QStringList{QStringLiteral("SETUPMENU.ini")});
    // A name without a stamp has nothing to compare the content with and counts as a failed check,
    // though the values in the file are readable.
    QVERIFY(!DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("a"), QVariant(), group).toInt(), 1);

    DataSaveControl::saveSettingData(QStringLiteral("b"), 2, group, true);
    // The plain file must have been turned into the stamped one: two files with this prefix would
    // make the size check fail.
    const QStringList stamped = filesWithPrefix(m_roots->settingsDir(), QStringLiteral("SETUPMENU"));
    QCOMPARE(stamped.size(), 1);
    QVERIFY(stamped.first().startsWith(QLatin1String("SETUPMENU_")));
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));

    // A write without the flag changes the content under the old stamp.
    DataSaveControl::saveSettingData(QStringLiteral("c"), 3, group, false);
    QCOMPARE(filesWithPrefix(m_roots->settingsDir(), QStringLiteral("SETUPMENU")), stamped);
    QVERIFY(!DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    // Reading does not depend on the check: the value is returned although the stamp no longer
    // fits the content.
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("c"), QVariant(), group).toInt(), 3);

    // A stamped write brings name and content together again and must carry over the entries from
    // all three earlier writes, of which the first is checked.
    DataSaveControl::saveSettingData(QStringLiteral("d"), 4, group, true);
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("a"), QVariant(), group).toInt(), 1);
}

void TestDataSaveControl::restampIgnoresUnderscoreAndDotInDirectories()
{
    // The temporary root is named after the test binary, so its path holds
    // "_" before the file name: only the file's own name may carry a stamp.
    QVERIFY(m_roots->base().contains(QLatin1Char('_')));
    const QString group = QStringLiteral("g");
    // One record "r" with one key "k". The nesting is record name, then key, then value, and the
    // group is passed separately.
    const RecordSet records = {{QStringLiteral("r"), {{QStringLiteral("k"), 1}}}};
    DataSaveControl::savePluginsInfo(group, records, false);
    QCOMPARE(settingsFiles(m_roots->settingsDir()), QStringList{QStringLiteral("PluginsInfo.ini")});

    // The plain file already exists, so its path has to be turned into a stamped one. Cutting the
    // path at its last underscore without looking at the file name would cut inside a directory
    // name.
    DataSaveControl::savePluginsInfo(group, records, true);
    const QStringList files = settingsFiles(m_roots->settingsDir());
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^PluginsInfo_[0-9A-F]{8}\\.ini$")).match(files.first()).hasMatch(),
             qPrintable(files.first()));
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("PluginsInfo")));
}

// Each row is one file with its content and the expected verdict. In the names %1 stands for the
// correct stamp of the content and %2 for the same stamp in lower case; checkConfigData() fills
// them in.
void TestDataSaveControl::checkConfigData_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("expected");

    const QByteArray content = "[setup]\nsystem.language=de\n";
    QTest::newRow("stamp matches content") << "SETUPMENU_%1.ini" << content << true;
    QTest::newRow("upper-case extension") << "SETUPMENU_%1.INI" << content << true;
    // A well-formed stamp that belongs to other content, which separates a real comparison from a
    // mere test of the name's shape.
    QTest::newRow("stamp of other content") << "SETUPMENU_0BADF00D.ini" << content << false;
    QTest::newRow("unstamped") << "SETUPMENU.ini" << content << false;
    // The row depends on the stamp holding at least one of the letters A to F. With digits alone
    // both spellings would be the same name, and the check would pass, so keep this in mind when
    // changing the content.
    QTest::newRow("lower-case stamp") << "SETUPMENU_%2.ini" << content << false; // 8F466896
    QTest::newRow("lower-case prefix") << "setupmenu_%1.ini" << content << false;
    QTest::newRow("not an ini file") << "SETUPMENU_%1.bak" << content << false;
    // Empty content is valid: its CRC is 0, so the file is named SETUPMENU_00000000.ini and must
    // pass.
    QTest::newRow("empty file") << "SETUPMENU_%1.ini" << QByteArray() << true;
}

void TestDataSaveControl::checkConfigData()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, expected);

    const QString stamp = referenceStamp(content);
    // replace() changes fileName in place and returns it, so both replacements act on the same
    // string. A name without a placeholder, such as SETUPMENU.ini, stays as it is.
    fileName.replace(QLatin1String("%1"), stamp).replace(QLatin1String("%2"), stamp.toLower());
    writeFile(m_roots->settingsDir() + QLatin1Char('/') + fileName, content);
    QCOMPARE(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")), expected);
}

// Pairs each codec with two contents, one holding raw UTF-8 and one pure ASCII.
void TestDataSaveControl::checkConfigDataUnderLocaleCodec_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("content");

    // The text holds characters of two, three and four UTF-8 bytes. The literal is split before
    // the "e" because a hexadecimal escape takes all hex digits that follow: "\x9fe" would be read
    // as one value too large for a char.
    const QByteArray text = "[setup]\naudio.EQ=Gr\xc3\xb6\xc3\x9f"
                            "e \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x9a\x97\n";
    for (const char *codec : {"ISO-8859-1", "windows-1252", "ISO-8859-7", "UTF-8"}) {
        QTest::newRow(codec) << QByteArray(codec) << text;
        // The doubled backslashes put the escapes themselves into the file, so it holds ASCII
        // only. These codecs decode such bytes alike, which makes the row a control for the one
        // with raw UTF-8.
        QTest::addRow("%s, ASCII", codec) << QByteArray(codec) << QByteArray("[setup]\naudio.EQ=Gr\\xf6\\xdf\\x65\n");
    }
}

// The stamp is taken over the UTF-8 text: a file with raw UTF-8 in it
// passes the check in a process of any locale codec.
void TestDataSaveControl::checkConfigDataUnderLocaleCodec()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, content);
    QTextCodec *const localeCodec = QTextCodec::codecForName(codec);
    if (!localeCodec)
        QSKIP("this Qt has no such codec");
    // The locale codec belongs to the whole process. It is put back before QVERIFY, because a
    // failing check returns from the function at once and would leave the codec set for later
    // tests.
    QTextCodec *const previous = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(localeCodec);
    // The stamp is computed from the raw bytes, so it does not depend on the codec just set. A
    // library that decoded the file with the locale codec and encoded it again as UTF-8 would get
    // another value for non-ASCII text under ISO-8859-1.
    writeFile(m_roots->settingsDir() + QStringLiteral("/SETUPMENU_%1.ini").arg(referenceStamp(content)), content);
    const bool accepted = DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU"));
    QTextCodec::setCodecForLocale(previous);
    QVERIFY(accepted);
#else
    QSKIP("a Qt 6 text stream has no locale codec");
#endif
}

// Checks that a matching file which cannot be opened is refused and reported with exactly one
// debug message.
void TestDataSaveControl::checkConfigDataOfUnreadableFileLogsReadFail()
{
    // 00000000 is the stamp of empty content. If a failed read were treated as an empty text, this
    // name would match it and the check would wrongly succeed.
    const QString path = m_roots->settingsDir() + QStringLiteral("/SETUPMENU_00000000.ini");
    writeFile(path, "x=1\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // Root reads any file: the check then runs as an unprivileged user, who
    // may pass through the test's directories but not read the file.
    const bool asRoot = ::geteuid() == 0;
    // The effective user decides about file access. Only that one is changed, so the real user
    // stays root and the process may switch back afterwards.
    if (asRoot) {
        // Passing through a directory needs its execute bit for others. Without it the check would
        // fail at the directory, not at the file, and no longer test the intended case.
        for (const QString &dir : {m_roots->base(), m_roots->persistentRoot(), m_roots->settingsDir()})
            QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0755) == 0);
        QVERIFY(::seteuid(65534) == 0);
    }
    // The handler and the user are both restored before the results are checked, since a failing
    // QVERIFY or QCOMPARE leaves the function immediately.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    const bool accepted = DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU"));
    qInstallMessageHandler(previous);
    if (asRoot)
        QVERIFY(::seteuid(0) == 0);

    QVERIFY(!accepted);
    QCOMPARE(g_messages.size(), 1);
    QCOMPARE(g_messages.first().text, QStringLiteral("read fail"));
    // Pins the signature of the function that logs, as the compiler spells it. Renaming
    // readFile(), changing its parameters or moving it into a namespace changes this text. Qt
    // fills in function, file and line in release builds only if QT_MESSAGELOGCONTEXT is defined.
    QCOMPARE(g_messages.first().function, QStringLiteral("bool readFile(const QString&, QString&)"));
    QCOMPARE(g_messages.first().category, QStringLiteral("default"));
    QVERIFY(g_messages.first().file.endsWith(QLatin1String("datasavecontrol.cpp")));
    QVERIFY(g_messages.first().line > 0);
}

// Each row lists the files present, the prefix to search for and the file the operation must act
// on.
void TestDataSaveControl::prefixSearch_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("found"); // the file a stamped write rewrites

    QTest::newRow("upper-case extension") << QStringList{"A.INI"} << "A"
                                          << "A.INI";
    // setupmenu.ini does not match, so the write has to create a new SETUPMENU.ini beside it.
    QTest::newRow("prefix is case-sensitive") << QStringList{"setupmenu.ini"} << "SETUPMENU"
                                              << "SETUPMENU.ini";
    // The search compares the start of the name only and does not ask for an underscore or dot
    // after the prefix, so SETUPMENU2.ini is taken as the file for SETUPMENU.
    QTest::newRow("plain prefix") << QStringList{"SETUPMENU2.ini"} << "SETUPMENU"
                                  << "SETUPMENU2.ini";
    QTest::newRow("other extension ignored") << QStringList{"SETUPMENU.bak"} << "SETUPMENU"
                                             << "SETUPMENU.ini";
    // "." sorts before "_", so A.ini is listed ahead of A_5A5A5A5A.ini although it was created
    // after it.
    QTest::newRow("first listed wins") << QStringList{"A_5A5A5A5A.ini", "A.ini"} << "A"
                                       << "A.ini";
    // Without regard to case a2.ini comes before A_5A5A5A5A.ini, since "2" sorts before "_". It
    // fails the case-sensitive prefix, so the search must pass over it and go on to the next name.
    QTest::newRow("listing ignores case") << QStringList{"A_5A5A5A5A.ini", "a2.ini", "b.ini"} << "A"
                                          << "A_5A5A5A5A.ini";
}

// Uses a write for the prefix SETUPMENU and a deletion for other prefixes, as both have to pick
// the same file from a listing.
void TestDataSaveControl::prefixSearch()
{
    QFETCH(QStringList, files);
    QFETCH(QString, prefix);
    QFETCH(QString, found);

    for (const QString &file : files)
        writeFile(m_roots->settingsDir() + QLatin1Char('/') + file, "[old]\nkept=1\n");

    // The DVRINFO and SETUPMENU accessors search with fixed prefixes; use
    // the settings file of the prefix under test through a write.
    const QString path = m_roots->settingsDir() + QLatin1Char('/') + found;
    if (prefix == QLatin1String("SETUPMENU")) {
        // Without the stamp flag the file keeps its name, so the value must turn up in exactly the
        // file the row names.
        DataSaveControl::saveSettingData(QStringLiteral("k"), 7, QStringLiteral("g"), false);
        QCOMPARE(rawValue(path, QStringLiteral("g"), QStringLiteral("k")).toInt(), 7);
    } else {
        // checkConfigData and deleteConfigData walk the same listing.
        DataSaveControl::deleteConfigData(prefix);
        QVERIFY2(!QFile::exists(path), qPrintable(found));
        // Exactly one file may disappear: the others stay even if they match the prefix too.
        QCOMPARE(settingsFiles(m_roots->settingsDir()).size(), files.size() - 1);
    }
}

void TestDataSaveControl::prefixSearchListsLikeQDir_data()
{
    // Entries: "name" a file, "name/" a directory, "name>target" a symbolic
    // link. The search must find what the first match of QDir's listing of
    // regular files (by name ignoring case) is: a link is never a domain's
    // file, whatever it points to.
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("hidden file") << QStringList{".DVRINFO.ini", "DVRINFO_B.ini"};
    QTest::newRow("directory") << QStringList{"DVRINFO.ini/", "DVRINFO_B.ini"};
    QTest::newRow("link to a file") << QStringList{"DVRINFO_A.ini>other.txt", "other.txt", "DVRINFO_B.ini"};
    QTest::newRow("link to a directory") << QStringList{"DVRINFO_A.ini>sub/", "sub/", "DVRINFO_B.ini"};
    QTest::newRow("broken link") << QStringList{"DVRINFO_A.ini>missing", "DVRINFO_B.ini"};
    // DVRINFO_a.INI comes first in a listing without regard to case, so the two names that differ
    // only in case do not decide the result here. In the next row they are at the front and the
    // order between them matters.
    QTest::newRow("case-only difference") << QStringList{"DVRINFO_b.ini", "DVRINFO_B.ini", "DVRINFO_a.INI"};
    QTest::newRow("case-only tie first") << QStringList{"DVRINFO_b.ini", "DVRINFO_B.ini", "DVRINFO_c.ini"};
    QTest::newRow("many names") << QStringList{"DVRINFO_9.ini", "DVRINFO_10.ini", "DVRINFO_x.ini", "DVRINFO_X1.ini",
                                               "DVRINFO_.ini",  "DVRINFO_~.ini",  "DVRINFO__.ini"};
}

// Builds the row's entries in the settings directory, works out with QDir which file should be
// found, and lets deleteConfigData() show which one the library picked.
void TestDataSaveControl::prefixSearchListsLikeQDir()
{
    QFETCH(QStringList, entries);
    const QString dir = m_roots->settingsDir();
    QVERIFY(QDir().mkpath(dir));
    for (const QString &entry : entries) {
        // section() splits at ">": "DVRINFO_A.ini>other.txt" gives the name DVRINFO_A.ini and the
        // target other.txt. An entry without ">" has an empty target.
        const QString name = entry.section(QLatin1Char('>'), 0, 0);
        const QString target = entry.section(QLatin1Char('>'), 1);
        // The slash that marks a directory target is cut off, so "sub/" is linked as "sub". A link
        // may be made before its target exists, which the rows use by listing the link first.
        if (!target.isEmpty())
            QVERIFY(QFile::link(dir + QLatin1Char('/') + target.chopped(target.endsWith(QLatin1Char('/')) ? 1 : 0),
                                dir + QLatin1Char('/') + name));
        else if (name.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(dir).mkdir(name.chopped(1)));
        else
            writeFile(dir + QLatin1Char('/') + name, "a=1\n");
    }
    QString expected;
    // As an argument QDir::NoSort does not mean an unsorted list: entryList() then takes the
    // sorting of the QDir object, which by default is by name ignoring case.
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::NoSymLinks, QDir::NoSort)) {
        if (name.startsWith(QLatin1String("DVRINFO")) && name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) {
            expected = name;
            break;
        }
    }
    // Guards the row itself. With no expected name the path below would be the directory, and the
    // test would not say anything about the search.
    QVERIFY(!expected.isEmpty());

    DataSaveControl::deleteConfigData(QStringLiteral("DVRINFO"));
    QVERIFY2(!QFileInfo::exists(dir + QLatin1Char('/') + expected), qPrintable(expected));
    // Hidden and System are needed so that dot files and broken links are counted too; otherwise
    // the total would not agree with the number of entries created.
    QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.removeOne(QStringLiteral(".dedederud.lock")); // the lock the removal took
    // One entry fewer shows that a single name was removed. For the rows with links it also shows
    // that the link and its target are both still there.
    QCOMPARE(left.size(), entries.size() - 1);
}

void TestDataSaveControl::searchSeesChangesOfSettledDirectory_data()
{
    // What another process does to the directory between two reads.
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("expected");

    // The old name vanishes and a new one takes its place, so a remembered name would point to a
    // missing file and the read would return the default.
    QTest::newRow("re-stamped") << "SETUPMENU_11111111.ini"
                                << "SETUPMENU_22222222.ini" << 2;
    // The old file stays, but SETUPMENU.ini sorts before SETUPMENU_11111111.ini. A remembered
    // result would still name an existing file, yet the read must change from 1 to 2.
    QTest::newRow("earlier name added") << QString() << "SETUPMENU.ini" << 2;
    // No file is left for the prefix, so the read must return the caller's default of -1.
    QTest::newRow("removed") << "SETUPMENU_11111111.ini" << QString() << -1;
}

void TestDataSaveControl::searchSeesChangesOfSettledDirectory()
{
    QFETCH(QString, removed);
    QFETCH(QString, added);
    QFETCH(int, expected);
    const QString dir = m_roots->settingsDir();
    writeFile(dir + QStringLiteral("/SETUPMENU_11111111.ini"), "[g]\nk=1\n");
    // A directory left alone for a while, as between two changes of the
    // settings on the unit: its searches may be remembered.
    struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
    // UTIME_OMIT leaves the access time alone; the modification time goes back by 60 seconds. It
    // has to be done after writeFile(), because creating a file renews the directory's time.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(dir).constData(), times, 0), 0);
    // Two reads, so that the second has the chance to use whatever the first may have remembered.
    // Both must give the value from the file.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("k"), -1, QStringLiteral("g")).toInt(), 1);

    // Removing or adding a name gives the directory a new modification time, now about a minute
    // away from the one the earlier reads saw.
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(dir + QLatin1Char('/') + removed));
    if (!added.isEmpty())
        writeFile(dir + QLatin1Char('/') + added, "[g]\nk=2\n");
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("k"), -1, QStringLiteral("g")).toInt(), expected);
}

void TestDataSaveControl::searchSeesChangeWithinSameSecond()
{
    // A file system that keeps whole seconds dates a change in the same
    // second as the one before: the directory's time alone cannot show it.
    const QString dir = m_roots->settingsDir();
    writeFile(dir + QStringLiteral("/SETUPMENU_11111111.ini"), "[g]\nk=1\n");
    const QByteArray encodedDir = QFile::encodeName(dir);
    // The nanoseconds are zero, as on a file system that stores whole seconds only.
    struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, encodedDir.constData(), times, 0), 0);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("k"), -1, QStringLiteral("g")).toInt(), 1);

    writeFile(dir + QStringLiteral("/SETUPMENU.ini"), "[g]\nk=2\n");
    // Puts back the same modification time after the new file was added. Before and after the
    // change the directory shows equal times, so comparing them would wrongly suggest that nothing
    // happened.
    QCOMPARE(::utimensat(AT_FDCWD, encodedDir.constData(), times, 0), 0);
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("k"), -1, QStringLiteral("g")).toInt(), 2);
}

// Two files match the prefix and one belongs to another domain. DVRINFO.ini is the first match
// because "." sorts before "_".
void TestDataSaveControl::deleteConfigDataRemovesFirstMatchOnly()
{
    writeFile(m_roots->settingsDir() + QStringLiteral("/DVRINFO.ini"), "a=1\n");
    writeFile(m_roots->settingsDir() + QStringLiteral("/DVRINFO_12345678.ini"), "a=1\n");
    writeFile(m_roots->settingsDir() + QStringLiteral("/HomeInfo.ini"), "a=1\n");

    DataSaveControl::deleteConfigData(QStringLiteral("DVRINFO"));
    QCOMPARE(settingsFiles(m_roots->settingsDir()),
             (QStringList{QStringLiteral("DVRINFO_12345678.ini"), QStringLiteral("HomeInfo.ini")}));
    // A prefix without a match leaves the directory as it is.
    DataSaveControl::deleteConfigData(QStringLiteral("NoSuchDomain"));
    QCOMPARE(settingsFiles(m_roots->settingsDir()).size(), 2);
}

// The names are not usable as file prefixes, and neither the check nor the deletion may act on
// them.
void TestDataSaveControl::hostileNamesTouchNothing_data()
{
    QTest::addColumn<QString>("name");
    // Each file name starts with the empty string, so a plain prefix comparison would accept any
    // .ini file in the directory.
    QTest::newRow("empty") << QString();
    QTest::newRow("parent directory") << QStringLiteral("..");
    QTest::newRow("path outside") << QStringLiteral("../outside");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/x");
    // Taken as a file pattern, this and the two names below would match SETUPMENU files. The
    // prefix must be compared as literal text.
    QTest::newRow("wildcard star") << QStringLiteral("*");
    QTest::newRow("wildcard question") << QStringLiteral("?ETUPMENU");
    QTest::newRow("bracket") << QStringLiteral("[S]ETUPMENU");
}

// Places one correctly stamped file in the settings directory and one outside it, then passes the
// name to both the check and the deletion.
void TestDataSaveControl::hostileNamesTouchNothing()
{
    QFETCH(QString, name);
    const QString content = QStringLiteral("[g]\nk=1\n");
    // Both files carry their right stamp, so reaching either of them would make checkConfigData()
    // return true and be noticed.
    const QString stamp = referenceStamp(content.toUtf8());
    writeFile(m_roots->settingsDir() + QStringLiteral("/SETUPMENU_") + stamp + QStringLiteral(".ini"),
              content.toUtf8());
    writeFile(m_roots->persistentRoot() + QStringLiteral("/outside_") + stamp + QStringLiteral(".ini"),
              content.toUtf8());
    // The listings are taken before the calls, so the comparison below covers lost files as well
    // as new ones in either directory.
    const QStringList inside = settingsFiles(m_roots->settingsDir());
    const QStringList outside = settingsFiles(m_roots->persistentRoot());

    QVERIFY(!DataSaveControl::checkConfigData(name));
    DataSaveControl::deleteConfigData(name);

    QCOMPARE(settingsFiles(m_roots->settingsDir()), inside);
    QCOMPARE(settingsFiles(m_roots->persistentRoot()), outside);
}

// The rows hold only an index into domains(), and the test looks up the entry itself. The entry's
// name becomes the row name shown in the results.
void TestDataSaveControl::domainFileScopeAndDefault_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < domains().size(); ++i)
        QTest::newRow(domains().at(i).name) << i;
}

// Runs one domain through an absent read, a save and a second read, and checks the file's place
// and content in between.
void TestDataSaveControl::domainFileScopeAndDefault()
{
    QFETCH(int, index);
    const Domain &domain = domains().at(index);
    const QString group = QStringLiteral("Group A");
    const QString key = QStringLiteral("some.key");
    const QVariant fallback = QStringLiteral("fallback");

    // This read has to come before the save, while the key does not exist yet. The result depends
    // on whether the accessor takes a default.
    const QVariant absent = domain.read(group, key, fallback);
    if (domain.readTakesDefault)
        QCOMPARE(absent, fallback);
    else
        QVERIFY(!absent.isValid());

    domain.save(group, key, QStringLiteral("stored"));

    // The second directory is worked out as well, because a file in the wrong scope could still be
    // read back by the accessor and would otherwise go unnoticed.
    const QString home = domain.isVolatile ? m_roots->volatileDir() : m_roots->settingsDir();
    const QString other = domain.isVolatile ? m_roots->settingsDir() : m_roots->volatileDir();
    const QString path = home + QLatin1Char('/') + QLatin1String(domain.fileName);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QVERIFY(!QFile::exists(other + QLatin1Char('/') + QLatin1String(domain.fileName)));
    // The group is the section, the key the entry: an argument order mix-up
    // stores the value elsewhere.
    QCOMPARE(rawValue(path, group, key).toString(), QStringLiteral("stored"));
    QCOMPARE(domain.read(group, key, fallback).toString(), QStringLiteral("stored"));
    // With group and key exchanged nothing may be found. A save and read that both swapped the two
    // would agree with each other, so reading back alone could not show the mistake.
    QVERIFY(!domain.read(key, group, QVariant()).isValid());
}

void TestDataSaveControl::burstOfWritesReadsTheLatest_data()
{
    domainFileScopeAndDefault_data();
}

// Settings objects parse a file again only when its size or modification
// time differs from the state they parsed last. Writes of one size within
// a clock tick must still each look new, also against states before the
// one they replace.
void TestDataSaveControl::burstOfWritesReadsTheLatest()
{
    QFETCH(int, index);
    // On tmpfs writes are quick enough to share a clock tick.
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        QSKIP("needs a writable /dev/shm (tmpfs)");
    // The roots from init() lie in the usual temporary directory and are given up before new ones
    // are made on tmpfs.
    m_roots.reset();
    // TMPDIR is changed only while the new TestRoots is constructed and restored right after it,
    // before any check can leave the function. A null result means the variable was not set, so it
    // is removed again and not set to an empty text.
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/dev/shm");
    m_roots = std::make_unique<TestRoots>();
    if (temporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporary);
    QVERIFY(m_roots->isValid());

    const Domain &domain = domains().at(index);
    const QString group = QStringLiteral("g");
    const QString key = QStringLiteral("k");
    // The values are all four characters long, so after the first write the file keeps one size
    // and only its modification time can tell the states apart. Many rounds make it likely that
    // writes fall into the same clock tick.
    for (int round = 0; round < 100; ++round) {
        domain.save(group, key, QStringLiteral("aaaa"));
        QCOMPARE(domain.read(group, key, QVariant()).toString(), QStringLiteral("aaaa"));
        // "bbbb" is never read on purpose. If "cccc" got the same time as the earlier "aaaa"
        // state, a reader that had parsed "aaaa" would see an unchanged size and time and go on
        // returning it.
        domain.save(group, key, QStringLiteral("bbbb"));
        domain.save(group, key, QStringLiteral("cccc"));
        QCOMPARE(domain.read(group, key, QVariant()).toString(), QStringLiteral("cccc"));
    }
}

// A write starts from the file as it is, even when another program changed
// it since this process's last write without changing its size or times.
void TestDataSaveControl::writeSeesFileChangedSinceItsLastWrite()
{
    const QString group = QStringLiteral("setup");
    const QString dir = m_roots->settingsDir();
    DataSaveControl::saveSettingData(QStringLiteral("first"), QStringLiteral("aaaa"), group, true);
    // The write was stamped, so the name is not known in advance and is looked up by pattern.
    const QStringList files = QDir(dir).entryList({QStringLiteral("SETUPMENU*.ini")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString path = dir + QLatin1Char('/') + files.first();
    struct stat before;
    // The times are noted before the change, with their nanoseconds, so they can be put back
    // exactly.
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    QByteArray content = readWholeFile(path);
    // Both values have four characters, so the size stays the same. The file name is left alone
    // and its stamp no longer fits the content.
    content.replace("aaaa", "bbbb");
    {
        // ReadWrite opens the existing file without emptying it, and the new bytes overwrite the
        // old ones in place. The block closes the file before its times are set; a later flush
        // would renew them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
    // Access and modification time are restored. The change time of the file cannot be set in this
    // way and still moves on.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

    // If this write started from what the process remembered of its last one, it would write
    // "aaaa" back and undo the other program's change.
    DataSaveControl::saveSettingData(QStringLiteral("second"), QStringLiteral("cccc"), group, true);
    QCOMPARE(int(DataSaveControl::lastWriteStatus()), int(DataSaveControl::WriteOk));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("first"), QVariant(), group).toString(),
             QStringLiteral("bbbb"));
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("second"), QVariant(), group).toString(),
             QStringLiteral("cccc"));
}

void TestDataSaveControl::generalReadReturnsCallersDefault()
{
    // A list and a boolean are used as defaults to show that the caller's value comes back with
    // its type and not as text.
    const QVariant list = QStringList{QStringLiteral("1"), QStringLiteral("2")};
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("absent"), list, QStringLiteral("g")), list);
    QCOMPARE(DataSaveControl::readSettingData(QStringLiteral("absent"), true, QStringLiteral("g")), QVariant(true));
    // Reading must not leave an empty file behind, since that file would be found by later
    // searches.
    QVERIFY(settingsFiles(m_roots->settingsDir()).isEmpty());
}

namespace
{
// Written under another name, so that Qt's cache of this process holds no
// typed copy of the file: it is read as its text, as in any other process.
void writeSettings(const QString &path, const QVariantMap &values)
{
    // The directory may not exist yet, and several files of the fallback chain lie in different
    // ones.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString scratch = path + QLatin1String(".scratch");
    {
        // QSettings writes its changes at the latest when it is destroyed. The block ends its life
        // before the rename, so the complete file is moved.
        QSettings settings(scratch, QSettings::IniFormat);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            settings.setValue(value.key(), value.value());
    }
    // QFile::rename() does not replace an existing file, so each path can be written only once per
    // test with this function.
    QFile::rename(scratch, path);
}

// A domain file and every file a settings object on it falls back on, each
// holding a key of its own and one that an earlier file hides.
void writeFallbackChain(const TestRoots &roots, const QString &application)
{
    // The first file searched. "top" has no group and goes into the [General] section, while a
    // group really named General must be kept apart from it. "g/none" exists with an invalid
    // value, which is not the same as a missing key.
    writeSettings(roots.settingsDir() + QLatin1Char('/') + application + QLatin1String(".ini"),
                  {{QStringLiteral("top"), QStringLiteral("general section")},
                   {QStringLiteral("General/k"), QStringLiteral("a group named General")},
                   {QStringLiteral("g/k"), QStringLiteral("own")},
                   {QStringLiteral("g/list"), QStringList{QStringLiteral("a"), QStringLiteral("b")}},
                   {QStringLiteral("g/one"), QStringList{QStringLiteral("a")}},
                   {QStringLiteral("g/n"), 42},
                   {QStringLiteral("g/b"), true},
                   {QStringLiteral("g/none"), QVariant()},
                   {QStringLiteral("g/sub/deep"), QStringLiteral("deeper")},
                   {QStringLiteral("g/r1/ModuleOnOff"), true},
                   {QStringLiteral("g/r1/x/y"), QStringLiteral("record key with a slash")}});
    // Searched second, after the domain file. "g/k" is already there, so its value here must not
    // show, while "g/org" must come from this file. The record "r2" exists nowhere else.
    writeSettings(roots.persistentRoot() + QLatin1String("/Korvane.ini"),
                  {{QStringLiteral("g/k"), QStringLiteral("hidden")},
                   {QStringLiteral("g/org"), QStringLiteral("organisation")},
                   {QStringLiteral("g/r2/ModuleOnOff"), QStringLiteral("off")}});
    // Searched third. "g/org" is hidden by the file before, and "g/r1/fromVolatile" adds a key to
    // a record whose other keys are in the domain file, so the record has to be put together from
    // both.
    writeSettings(roots.volatileDir() + QLatin1Char('/') + application + QLatin1String(".ini"),
                  {{QStringLiteral("g/org"), QStringLiteral("hidden")},
                   {QStringLiteral("g/vol"), QStringLiteral("volatile application")},
                   {QStringLiteral("g/r1/fromVolatile"), 7}});
    // Searched last, so only a key that none of the other files has, "g/sysorg", is read from
    // here.
    writeSettings(roots.volatileRoot() + QLatin1String("/Korvane.ini"),
                  {{QStringLiteral("g/vol"), QStringLiteral("hidden")},
                   {QStringLiteral("g/sysorg"), QStringLiteral("volatile organisation")}});
}

// The types are compared first because in Qt 5 the == of QVariant converts its operands: the
// number 42 and the text "42" would count as equal.
bool sameVariant(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && a == b;
}
} // namespace

void TestDataSaveControl::readsAsSettingsObject_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");

    // Pairs of group and key that cover each file of the chain, hidden keys, missing keys, and
    // extra slashes at the start, end and middle. "'g' 'sub/deep'" and "'g/sub' 'deep'" name the
    // same entry. No results are listed, as the test takes them from QSettings.
    const QList<QPair<const char *, const char *>> rows = {
        {"g", "k"},       {"g", "list"},     {"g", "one"},      {"g", "n"},           {"g", "b"},   {"g", "none"},
        {"g", "missing"}, {"g", "org"},      {"g", "vol"},      {"g", "sysorg"},      {"/g/", "k"}, {"g//", "//k"},
        {"g", "k/"},      {"g", "sub/deep"}, {"g/sub", "deep"}, {"g//sub/", "/deep"}, {"", "top"},  {"/", "top"},
        {"General", "k"}, {"", "General/k"}, {"g", ""},         {"g", "/"},           {"", "/"},    {"", "g"},
        {"g", "r1/x/y"},  {"G", "k"},
    };
    for (const auto &row : rows) {
        QTest::newRow(qPrintable(QStringLiteral("'%1' '%2'").arg(QLatin1String(row.first), QLatin1String(row.second))))
            << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
    }
}

void TestDataSaveControl::readsAsSettingsObject()
{
    QFETCH(QString, group);
    QFETCH(QString, key);

    writeFallbackChain(*m_roots, QStringLiteral("MediaData"));
    const QVariant fallback(QStringLiteral("the caller's default"));
    // This object is the reference. With UserScope it searches the user's files first and then
    // falls back on the system ones, which is the order the accessor has to follow.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                       QStringLiteral("MediaData"));
    settings.beginGroup(group);
    const QVariant expected = settings.value(key, fallback);
    // The default is a text found in none of the files. It tells a key that is missing from one
    // that exists with an invalid value, such as "g/none".
    const QVariant read = DataSaveControl::readMediaData(group, key, fallback);
    QVERIFY2(sameVariant(read, expected),
             qPrintable(QStringLiteral("%1 (%2) instead of %3 (%4)")
                            .arg(read.toString(), QLatin1String(read.typeName()), expected.toString(),
                                 QLatin1String(expected.typeName()))));
}

void TestDataSaveControl::recordsReadAsSettingsObject()
{
    writeFallbackChain(*m_roots, QStringLiteral("PluginsInfo"));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                       QStringLiteral("PluginsInfo"));
    QMap<QString, QMap<QString, QVariant>> expected;
    settings.beginGroup(QStringLiteral("g"));
    // childGroups() also lists groups that exist only in a fallback file, so "r2" is among the
    // records.
    const QStringList records = settings.childGroups();
    for (const QString &record : records) {
        settings.beginGroup(record);
        // allKeys() descends into subgroups, so "x/y" appears as one key of the record "r1" and
        // not as a record or level of its own.
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            expected[record].insert(key, settings.value(key));
        settings.endGroup();
    }
    QMap<QString, QMap<QString, QVariant>> read;
    // The result is passed in as an empty map and filled by the call, to be compared as a whole
    // with the reference.
    DataSaveControl::readPluginsInfo(QStringLiteral("g"), read);
    QCOMPARE(read, expected);
    QVERIFY(read.contains(QStringLiteral("r2")));                     // from the organisation's file
    QVERIFY(!DataSaveControl::checkPluginsInfo(QStringLiteral("g"))); // its switch is "off"
}

void TestDataSaveControl::fallbackFileMadeAfterReadsIsRead()
{
    // Reads that found no fallback file, in directories left alone long
    // enough that their absence is remembered, then each fallback file made.
    m_roots->makeDirectories();
    const QString key = QStringLiteral("k");
    // Ordered from the file searched first to the one searched last. The domain file itself is
    // never made, so the values can only come from these.
    const QList<QPair<QString, QString>> files = {
        {m_roots->persistentRoot() + QLatin1String("/Korvane.ini"), QStringLiteral("organisation")},
        {m_roots->volatileDir() + QLatin1String("/MediaData.ini"), QStringLiteral("volatile application")},
        {m_roots->volatileRoot() + QLatin1String("/Korvane.ini"), QStringLiteral("volatile organisation")},
    };
    QVariant expected; // each file made hides those made before it
    // Goes through the list backwards, so each new file outranks those already there. The reads
    // give no value at first, then "volatile organisation", "volatile application" and finally
    // "organisation".
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        QThread::msleep(50);
        // Repeats the read after a pause, so the absence of the next file can be remembered before
        // that file is made.
        QCOMPARE(DataSaveControl::readMediaData(QStringLiteral("g"), key, QVariant()), expected);
        QThread::msleep(50);
        writeSettings(file->first, {{QStringLiteral("g/k"), file->second}});
        expected = file->second;
        QCOMPARE(DataSaveControl::readMediaData(QStringLiteral("g"), key, QVariant()), expected);
    }
}

// Both ResumeInfo files are used under one group. Reading with the flag true looks in the
// persistent file first and then in the volatile one; with false it looks in the volatile file
// only.
void TestDataSaveControl::resumeVolatileFallback()
{
    const QString group = QStringLiteral("file play");
    DataSaveControl::saveResumeData(group, QStringLiteral("volatileOnly"), 5, false);
    DataSaveControl::saveResumeData(group, QStringLiteral("persistentOnly"), 6, true);

    QCOMPARE(DataSaveControl::readResumeData(group, QStringLiteral("volatileOnly"), true).toInt(), 5);
    QVERIFY(!DataSaveControl::readResumeData(group, QStringLiteral("persistentOnly"), false).isValid());

    // A key in both files reads from the persistent one.
    DataSaveControl::saveResumeData(group, QStringLiteral("volatileOnly"), 7, true);
    QCOMPARE(DataSaveControl::readResumeData(group, QStringLiteral("volatileOnly"), true).toInt(), 7);
    // The persistent write of 7 must not have reached the volatile file, which still holds 5.
    QCOMPARE(DataSaveControl::readResumeData(group, QStringLiteral("volatileOnly"), false).toInt(), 5);

    // Read and cleared, a key of the volatile file alone still comes back
    // once; the clearing writes the persistent file only.
    const QStringList keys = {QStringLiteral("fallback")};
    DataSaveControl::saveResumeData(group, QStringLiteral("fallback"), 8, false);
    // The first flag asks to clear the keys after reading, the second selects the persistent file
    // with its fallback. The value 8 comes from the volatile file.
    QCOMPARE(DataSaveControl::readResumeData(group, keys, true, true).value(keys.first()).toInt(), 8);
    // The clearing left an entry with an invalid value in the persistent file. It now hides the 8
    // in the volatile file, so the fallback is not reached a second time.
    QVERIFY(!DataSaveControl::readResumeData(group, keys, true, true).value(keys.first()).isValid());
    QCOMPARE(DataSaveControl::readResumeData(group, keys.first(), false).toInt(), 8);
}

void TestDataSaveControl::resumeHashAndKeyList()
{
    const QString group = QStringLiteral("streaming play");
    DataSaveControl::saveResumeData(group,
                                    QHash<QString, QVariant>{{QStringLiteral("a"), 1},
                                                             {QStringLiteral("b"), QStringLiteral("x y")}},
                                    true);
    // The list names "a" twice and one key that does not exist. Four names give three entries:
    // duplicates fall together, and a missing key is still present with an invalid value.
    const QHash<QString, QVariant> values =
        DataSaveControl::readResumeData(group,
                                        QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("missing"),
                                                    QStringLiteral("a")},
                                        false, true);

    QCOMPARE(values.size(), 3);
    QCOMPARE(values.value(QStringLiteral("a")).toInt(), 1);
    QCOMPARE(values.value(QStringLiteral("b")).toString(), QStringLiteral("x y"));
    QVERIFY(values.contains(QStringLiteral("missing")));
    QVERIFY(!values.value(QStringLiteral("missing")).isValid());
    // Neither the persistent save nor the read that may fall back on the volatile file is allowed
    // to create that file.
    QVERIFY(!QFile::exists(m_roots->volatileDir() + QStringLiteral("/ResumeInfo.ini")));
}

void TestDataSaveControl::resumeKeyListClearsAfterRead()
{
    const QString group = QStringLiteral("file play");
    // "never" was not saved before. The names are in alphabetical order because the list is
    // compared with childKeys() below, which returns them sorted.
    const QStringList keys = {QStringLiteral("a"), QStringLiteral("never")};
    DataSaveControl::saveResumeData(group, QStringLiteral("a"), 1, false);

    const QHash<QString, QVariant> first = DataSaveControl::readResumeData(group, keys, true, false);
    QCOMPARE(first.value(QStringLiteral("a")).toInt(), 1);

    // Every listed key stays in the file, with an invalid value.
    QSettings raw(m_roots->volatileDir() + QStringLiteral("/ResumeInfo.ini"), QSettings::IniFormat);
    // Looks into the file directly, since through the accessor a key with an invalid value and a
    // missing key would look the same.
    raw.beginGroup(group);
    QCOMPARE(raw.childKeys(), keys);
    raw.endGroup();

    const QHash<QString, QVariant> second = DataSaveControl::readResumeData(group, keys, true, false);
    QCOMPARE(second.size(), 2);
    for (const QVariant &value : second)
        QVERIFY(!value.isValid());
}

// The outer map goes from group name to that group's entries, so one call writes several sections
// of BuiltDVRConfig.ini.
void TestDataSaveControl::saveMultiplebuiltDVRData()
{
    DataSaveControl::saveMultiplebuiltDVRData(
        {{QStringLiteral("front"), {{QStringLiteral("fps"), 30}}},
         {QStringLiteral("rear"), {{QStringLiteral("fps"), 15}, {QStringLiteral("isAudio"), true}}}});
    const QString path = m_roots->settingsDir() + QStringLiteral("/BuiltDVRConfig.ini");
    QCOMPARE(rawValue(path, QStringLiteral("front"), QStringLiteral("fps")).toInt(), 30);
    QCOMPARE(rawValue(path, QStringLiteral("rear"), QStringLiteral("fps")).toInt(), 15);
    // Compared as text, because a boolean read from an INI file comes back as the string "true",
    // and a real boolean would convert to the same text.
    QCOMPARE(DataSaveControl::readbuiltDVRData(QStringLiteral("isAudio"), QVariant(), QStringLiteral("rear"))
                 .toString(),
             QStringLiteral("true"));
}

void TestDataSaveControl::syncResetStoreDataWritesNothing()
{
    // Called first without any file, when it must not create one, and later with a file, whose
    // bytes must stay exactly the same.
    DataSaveControl::SyncResetStoreData();
    QVERIFY(settingsFiles(m_roots->settingsDir()).isEmpty());
    DataSaveControl::saveResetStoreData(QStringLiteral("k"), 1, QStringLiteral("g"));
    const QByteArray before = readWholeFile(m_roots->settingsDir() + QStringLiteral("/ResetStore.ini"));
    DataSaveControl::SyncResetStoreData();
    QCOMPARE(readWholeFile(m_roots->settingsDir() + QStringLiteral("/ResetStore.ini")), before);
}

// Lets several processes write stamped settings to the same directory at once and then checks that
// one valid file with all their entries remains.
void TestDataSaveControl::concurrentProcessesKeepOneFile()
{
    const int processes = 6;
    const int keysEach = 50;
    const QString writer = suiteProgram(QStringLiteral("tst_storewriter"));
    QVERIFY(QFile::exists(writer));

    QList<QProcess *> children;
    for (int i = 0; i < processes; ++i) {
        // The parent object makes sure the processes are deleted even if one of the checks below
        // ends the test early.
        auto child = new QProcess(this);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // All the processes are started before the first one is waited for, so their writes
        // overlap. Each gets its own number and the count of keys to write.
        startInRoots(*child, *m_roots, writer, {QString::number(i), QString::number(keysEach)});
        children.append(child);
    }
    for (QProcess *child : qAsConst(children)) {
        QVERIFY(child->waitForFinished(120000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }
    qDeleteAll(children);

    // A process that renamed or recreated the file without regard to the others could leave a
    // second stamped one.
    QCOMPARE(filesWithPrefix(m_roots->settingsDir(), QStringLiteral("SETUPMENU")).size(), 1);
    QVERIFY(DataSaveControl::checkConfigData(QStringLiteral("SETUPMENU")));
    // All 6 x 50 = 300 keys must be there. A process that wrote from an outdated copy would drop
    // keys that another had just added. The key names have to be the ones the writer program uses.
    for (int i = 0; i < processes; ++i) {
        for (int k = 0; k < keysEach; ++k) {
            const QString key = QStringLiteral("writer%1.key%2").arg(i).arg(k);
            QCOMPARE(DataSaveControl::readSettingData(key, QVariant(), QStringLiteral("setup")).toInt(), k);
        }
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDataSaveControl)
#include "tst_datasavecontrol.moc"
