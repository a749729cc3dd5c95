// The directory listing that finds a domain's file: which names are a
// domain's, the order of QDir taken while names stream by in whatever order
// they come, the kernel's listing in batches, and the way back to QDir when
// a directory cannot be read. The orders of arrival, the directories of
// many batches and the reads that fail are out of reach of a test through
// the library, which sees the one order the file system gives.
#include "store/directorylisting_p.h"
#include "store/fileio_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
void makeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("a=1\n") != 4)
        qFatal("cannot write %s", qPrintable(path));
}
} // namespace

class TestDirectoryListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void domainFileNames_data();
    void domainFileNames();
    void firstInNameOrderWhateverTheArrival_data();
    void firstInNameOrderWhateverTheArrival();
    void everyEntryOnceInManyBatches();
    void unreadableListingAsksQDir();
    void plainFileNames_data();
    void plainFileNames();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDirectoryListing::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDirectoryListing::domainFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("matches");

    QTest::newRow("prefix of a longer name") << "SETUPMENU2.ini"
                                             << "SETUPMENU" << true;
    QTest::newRow("prefix of another domain's name") << "SETUPMENU.ini"
                                                     << "SETUP" << true;
    QTest::newRow("longer prefix than the name") << "SETUP.ini"
                                                 << "SETUPMENU" << false;
    QTest::newRow("mixed-case suffix") << "SETUPMENU.iNi"
                                       << "SETUPMENU" << true;
    QTest::newRow("suffix and more") << "SETUPMENU.ini.bak"
                                     << "SETUPMENU" << false;
    QTest::newRow("suffix without its dot") << "SETUPMENUini"
                                            << "SETUPMENU" << false;
    QTest::newRow("prefix reaching into the suffix") << "SETUPMENU.ini"
                                                     << "SETUPMENU.i" << true;
    QTest::newRow("hidden name of the prefix") << ".SETUPMENU.ini"
                                               << ".SETUPMENU" << false;
    QTest::newRow("non-ASCII prefix") << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                           "e_1.ini")
                                      << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                           "e")
                                      << true;
    QTest::newRow("non-ASCII prefix in another case") << QString::fromUtf8("GR\xc3\x9c\xc3\x9f"
                                                                           "e.ini")
                                                      << QString::fromUtf8("gr\xc3\xbc\xc3\x9f"
                                                                           "e")
                                                      << false;
    QTest::newRow("non-ASCII after the prefix") << QString::fromUtf8("SETUPMENU_\xc3\xa9.ini") << "SETUPMENU" << true;
    QTest::newRow("suffix with a dotless i") << QString::fromUtf8("SETUPMENU.\xc4\xb1ni") << "SETUPMENU" << false;
    QTest::newRow("suffix with a dotted capital I")
        << QString::fromUtf8("SETUPMENU.\xc4\xb0NI") << "SETUPMENU" << false;
}

// The name test on the decoded name and on the kernel's encoded one agree:
// the listing finds the file alone in its directory exactly when the name
// is the domain's.
void TestDirectoryListing::domainFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    QFETCH(bool, matches);
    QCOMPARE(Store::isDomainFileName(name, prefix), matches);

    makeFile(Store::pathOf(m_dir->path(), name));
    const QString expected = matches ? name : QString();
    QCOMPARE(Store::firstMatchingFileName(m_dir->path(), prefix), expected);
}

void TestDirectoryListing::firstInNameOrderWhateverTheArrival_data()
{
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("first"); // null: none offered
    QTest::addColumn<bool>("tied");

    QTest::newRow("none") << QStringList() << QString() << false;
    QTest::newRow("later name first") << QStringList{"b.ini", "a.ini"} << "a.ini" << false;
    QTest::newRow("letter case ignored") << QStringList{"a.ini", "B.ini"} << "a.ini" << false;
    QTest::newRow("letter case ignored, other arrival") << QStringList{"B.ini", "a.ini"} << "a.ini" << false;
    // Between the capitals and the small letters: ordered as lower case.
    QTest::newRow("underscore after a capital") << QStringList{"A_1.ini", "AZ.ini"} << "A_1.ini" << false;
    QTest::newRow("bracket after a capital") << QStringList{"Z.ini", "[.ini"} << "[.ini" << false;
    QTest::newRow("dot before an underscore") << QStringList{"A_1.ini", "a.ini"} << "a.ini" << false;
    QTest::newRow("case-only pair") << QStringList{"a.ini", "A.ini"} << "a.ini" << true;
    QTest::newRow("case-only pair, then an earlier name") << QStringList{"b.ini", "B.ini", "a.ini"} << "a.ini" << false;
    QTest::newRow("case-only pair after the first") << QStringList{"a.ini", "c.ini", "C.ini"} << "a.ini" << false;
    QTest::newRow("case-only pair, then a later name") << QStringList{"b.ini", "B.ini", "c.ini"} << "b.ini" << true;
}

void TestDirectoryListing::firstInNameOrderWhateverTheArrival()
{
    QFETCH(QStringList, offered);
    QFETCH(QString, first);
    QFETCH(bool, tied);
    Store::FirstInNameOrder order;
    for (const QString &name : qAsConst(offered))
        order.offer(name);
    QCOMPARE(order.isTied(), tied);
    if (!tied) {
        QCOMPARE(order.first(), first);
        QCOMPARE(order.first().isNull(), first.isNull());
    }
}

// More entries than the kernel hands over in one batch, and one of each
// type: each is visited once with its type, and a second walk of the same
// descriptor starts again at the beginning.
void TestDirectoryListing::everyEntryOnceInManyBatches()
{
    const QString dir = m_dir->path();
    QMap<QString, Store::EntryType> expected;
    const QString longName = QString(100, QLatin1Char('n'));
    for (int i = 0; i < 1500; ++i) {
        const QString name = QStringLiteral("%1_%2.ini").arg(longName).arg(i);
        makeFile(Store::pathOf(dir, name));
        expected.insert(name, Store::EntryType::RegularFile);
    }
    QVERIFY(QDir(dir).mkdir(QStringLiteral("directory.ini")));
    expected.insert(QStringLiteral("directory.ini"), Store::EntryType::Other);
    QVERIFY(QFile::link(QStringLiteral("missing"), Store::pathOf(dir, QStringLiteral("link.ini"))));
    expected.insert(QStringLiteral("link.ini"), Store::EntryType::SymbolicLink);
    QCOMPARE(::mkfifo(QFile::encodeName(Store::pathOf(dir, QStringLiteral("fifo.ini"))).constData(), 0600), 0);
    expected.insert(QStringLiteral("fifo.ini"), Store::EntryType::Other);
    makeFile(Store::pathOf(dir, QStringLiteral(".hidden.ini")));
    expected.insert(QStringLiteral(".hidden.ini"), Store::EntryType::RegularFile);

    const Store::FileDescriptor directory(Store::openDirectory(dir));
    QVERIFY(directory.get() >= 0);
    for (int walk = 0; walk < 2; ++walk) {
        QMap<QString, Store::EntryType> seen;
        int visits = 0;
        QVERIFY(Store::forEachEntry(directory.get(), [&](const char *name, Store::EntryType type) {
            seen.insert(QFile::decodeName(name), type);
            ++visits;
        }));
        QCOMPARE(visits, expected.size());
        QVERIFY(seen == expected);
    }
}

// A descriptor whose entries cannot be read (here one of a file) leaves the
// answer to QDir's listing of the path.
void TestDirectoryListing::unreadableListingAsksQDir()
{
    const QString dir = m_dir->path();
    makeFile(Store::pathOf(dir, QStringLiteral("SETUPMENU_0BADF00D.ini")));
    makeFile(Store::pathOf(dir, QStringLiteral("other.ini")));
    const QByteArray other = QFile::encodeName(Store::pathOf(dir, QStringLiteral("other.ini")));
    const Store::FileDescriptor file(::open(other.constData(), O_RDONLY | O_CLOEXEC));
    QVERIFY(file.get() >= 0);

    int visits = 0;
    QVERIFY(!Store::forEachEntry(file.get(), [&](const char *, Store::EntryType) { ++visits; }));
    QCOMPARE(visits, 0);
    QCOMPARE(Store::firstMatchingFileName(file.get(), dir, QStringLiteral("SETUPMENU")),
             QStringLiteral("SETUPMENU_0BADF00D.ini"));
}

void TestDirectoryListing::plainFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("this directory") << "." << false;
    QTest::newRow("three dots") << "..." << true;
    QTest::newRow("hidden name") << ".SETUPMENU" << true;
    QTest::newRow("trailing separator") << "SETUPMENU/" << false;
    QTest::newRow("separator alone") << "/" << false;
    QTest::newRow("NUL inside") << QString(QStringLiteral("SETUP") + QChar(0) + QStringLiteral("MENU")) << false;
    QTest::newRow("backslash") << "SETUP\\MENU" << true;
    QTest::newRow("spaces") << " SETUP MENU " << true;
}

void TestDirectoryListing::plainFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(Store::isPlainFileName(name), plain);
}

QTEST_GUILESS_MAIN(TestDirectoryListing)
#include "tst_directorylisting.moc"
