// The index of the settings directories kept by the kernel's notifications:
// what a change of an entry does to each prefix followed, which entries are
// files and which the writers' hidden ones, and what the index forgets (a
// directory moved away, one followed under another path, more directories
// than it keeps). Prefixes that are prefixes of one another, entries of
// every type and directories swapped under a reader are out of reach of a
// test through the library, whose domains and directories are fixed.
#include "store/directoryindex_p.h"
#include "store/directorylisting_p.h"
#include "store/fileio_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QString prefix = QStringLiteral("A");

// An entry of `type` named `name` in `directory`: "file", "directory",
// "fifo", "link" (to a file), "broken link" or "hard link" (a second name
// of a file). The files that links lead to lie beside the directory.
bool makeEntry(const QString &directory, const QString &name, const QString &type)
{
    const QString path = Store::pathOf(directory, name);
    const QByteArray encoded = QFile::encodeName(path);
    const QString target = directory + QStringLiteral("-target-") + name;
    if (type == QLatin1String("directory"))
        return QDir().mkdir(path);
    if (type == QLatin1String("fifo"))
        return ::mkfifo(encoded.constData(), 0600) == 0;
    if (type == QLatin1String("broken link"))
        return QFile::link(QStringLiteral("missing"), path);
    QFile file(type == QLatin1String("file") ? path : target);
    if (!file.open(QIODevice::WriteOnly) || file.write("a=1\n") != 4)
        return false;
    file.close();
    if (type == QLatin1String("link"))
        return QFile::link(target, path);
    if (type == QLatin1String("hard link"))
        return ::link(QFile::encodeName(target).constData(), encoded.constData()) == 0;
    return true;
}

void follow(Store::DirectoryIndex &index, const QString &directory, const QString &followed)
{
    const Store::FileDescriptor open(Store::openDirectory(directory));
    QVERIFY(open.get() >= 0);
    index.index(open.get(), directory, followed);
    QVERIFY(index.isIndexed(directory, followed));
}

// The first name the index knows, "unknown" where it knows none.
QString firstName(Store::DirectoryIndex &index, const QString &directory, const QString &followed)
{
    const std::optional<Store::DirectoryIndex::Answer> answer = index.first(directory, followed);
    return answer ? answer->name : QStringLiteral("unknown");
}
} // namespace

class TestDirectoryIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void prefixOfAnotherPrefix();
    void entriesOfEveryType_data();
    void entriesOfEveryType();
    void namesOnlyCaseApartAreUnknown();
    void directoryMovedAwayIsForgotten();
    void sameDirectoryUnderAnotherPath();
    void keepsAFewDirectories();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Store::DirectoryIndex> m_index;
};

void TestDirectoryIndex::initTestCase()
{
    if (!Store::KernelNotifications::isAvailable())
        QSKIP("this process can have no inotify instance");
}

void TestDirectoryIndex::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_index = std::make_unique<Store::DirectoryIndex>();
}

// A change of a name of the longer prefix touches both; one of the shorter
// prefix alone leaves the longer one as it was.
void TestDirectoryIndex::prefixOfAnotherPrefix()
{
    const QString dir = m_dir->path();
    const QString longer = QStringLiteral("AB");
    follow(*m_index, dir, prefix);
    follow(*m_index, dir, longer);
    QCOMPARE(firstName(*m_index, dir, prefix), QString());

    QVERIFY(makeEntry(dir, QStringLiteral("AB_1.ini"), QStringLiteral("file")));
    QCOMPARE(firstName(*m_index, dir, prefix), QStringLiteral("AB_1.ini"));
    QCOMPARE(firstName(*m_index, dir, longer), QStringLiteral("AB_1.ini"));
    const auto shorterBefore = *m_index->first(dir, prefix);
    const auto longerBefore = *m_index->first(dir, longer);

    QVERIFY(makeEntry(dir, QStringLiteral("A.ini"), QStringLiteral("file")));
    QVERIFY(makeEntry(dir, QStringLiteral("B.ini"), QStringLiteral("file")));
    QCOMPARE(firstName(*m_index, dir, prefix), QStringLiteral("A.ini"));
    QCOMPARE(firstName(*m_index, dir, longer), QStringLiteral("AB_1.ini"));
    QVERIFY(!m_index->unchangedSince(dir, prefix, shorterBefore));
    QVERIFY(m_index->unchangedSince(dir, longer, longerBefore));
}

void TestDirectoryIndex::entriesOfEveryType_data()
{
    QTest::addColumn<bool>("beforeIndex"); // listed when followed, or notified after
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("first"); // the prefix's file
    QTest::addColumn<bool>("hidden");   // among the writers' hidden entries

    const struct {
        const char *name;
        const char *type;
        bool file;
        bool hidden;
    } entries[] = {
        {"A_x.ini", "file", true, false},
        {"A_x.ini", "hard link", true, false},
        {"A_x.ini", "link", false, false},
        {"A_x.ini", "broken link", false, false},
        {"A_x.ini", "directory", false, false},
        {"A_x.ini", "fifo", false, false},
        {".A_x.ini", "file", false, true},
        {".A.tmp", "link", false, true},
        {".A", "file", false, true},
        {".A.tmp", "directory", false, false},
        {".A.tmp", "fifo", false, false},
        {".B.tmp", "file", false, false},
    };
    for (const bool beforeIndex : {true, false}) {
        for (const auto &entry : entries) {
            QTest::addRow("%s %s, %s", entry.type, entry.name, beforeIndex ? "listed" : "notified")
                << beforeIndex << QString::fromLatin1(entry.name) << QString::fromLatin1(entry.type)
                << (entry.file ? QString::fromLatin1(entry.name) : QString()) << entry.hidden;
        }
    }
}

void TestDirectoryIndex::entriesOfEveryType()
{
    QFETCH(bool, beforeIndex);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, first);
    QFETCH(bool, hidden);
    const QString dir = m_dir->filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkdir(dir));
    if (!beforeIndex)
        follow(*m_index, dir, prefix);
    QVERIFY(makeEntry(dir, name, type));
    const Store::FileDescriptor locked(Store::openDirectory(dir));
    const std::optional<Store::DirectoryIndex::Current> current = m_index->currentUnderLock(locked.get(), dir, prefix);
    QVERIFY(current);
    QCOMPARE(current->name, first);
    QCOMPARE(current->hidden, hidden ? QStringList{name} : QStringList());
}

void TestDirectoryIndex::namesOnlyCaseApartAreUnknown()
{
    const QString dir = m_dir->path();
    follow(*m_index, dir, prefix);
    QVERIFY(makeEntry(dir, QStringLiteral("A_b.ini"), QStringLiteral("file")));
    QVERIFY(makeEntry(dir, QStringLiteral("A_B.ini"), QStringLiteral("file")));
    QCOMPARE(firstName(*m_index, dir, prefix), QStringLiteral("unknown"));
    const Store::FileDescriptor locked(Store::openDirectory(dir));
    QVERIFY(!m_index->currentUnderLock(locked.get(), dir, prefix));

    QVERIFY(QFile::remove(Store::pathOf(dir, QStringLiteral("A_b.ini"))));
    QCOMPARE(firstName(*m_index, dir, prefix), QStringLiteral("A_B.ini"));
}

// Another directory at the path, with other entries: nothing of the old one
// is taken for it, and following it again lists it anew.
void TestDirectoryIndex::directoryMovedAwayIsForgotten()
{
    const QString dir = m_dir->filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkdir(dir));
    QVERIFY(makeEntry(dir, QStringLiteral("A.ini"), QStringLiteral("file")));
    follow(*m_index, dir, prefix);
    QCOMPARE(firstName(*m_index, dir, prefix), QStringLiteral("A.ini"));

    QVERIFY(QDir().rename(dir, m_dir->filePath(QStringLiteral("old"))));
    QVERIFY(QDir().mkdir(dir));
    QCOMPARE(firstName(*m_index, dir, prefix), QStringLiteral("unknown"));
    QVERIFY(!m_index->isIndexed(dir, prefix));

    const Store::FileDescriptor locked(Store::openDirectory(dir));
    const std::optional<Store::DirectoryIndex::Current> current = m_index->currentUnderLock(locked.get(), dir, prefix);
    QVERIFY(current);
    QCOMPARE(current->name, QString());
}

// The kernel gives a directory one watch, whatever the path it was asked
// by: the index follows it under the path it was last asked by.
void TestDirectoryIndex::sameDirectoryUnderAnotherPath()
{
    const QString dir = m_dir->filePath(QStringLiteral("settings"));
    const QString other = m_dir->filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkdir(dir));
    QVERIFY(QFile::link(dir, other));
    follow(*m_index, dir, prefix);
    follow(*m_index, other, prefix);
    QVERIFY(!m_index->isIndexed(dir, prefix));

    QVERIFY(makeEntry(dir, QStringLiteral("A.ini"), QStringLiteral("file")));
    QCOMPARE(firstName(*m_index, other, prefix), QStringLiteral("A.ini"));
    QCOMPARE(firstName(*m_index, dir, prefix), QStringLiteral("unknown"));
}

// A process that reads ever new directories follows a few of them at a
// time, the last it read among them.
void TestDirectoryIndex::keepsAFewDirectories()
{
    QStringList directories;
    for (int i = 0; i < 40; ++i) {
        directories << m_dir->filePath(QString::number(i));
        QVERIFY(QDir().mkdir(directories.last()));
        follow(*m_index, directories.last(), prefix);
    }
    int indexed = 0;
    for (const QString &directory : qAsConst(directories))
        indexed += m_index->isIndexed(directory, prefix) ? 1 : 0;
    QVERIFY2(indexed < 20, qPrintable(QString::number(indexed)));
    QVERIFY(!m_index->isIndexed(directories.first(), prefix));
    QVERIFY(m_index->isIndexed(directories.last(), prefix));

    QVERIFY(makeEntry(directories.last(), QStringLiteral("A.ini"), QStringLiteral("file")));
    QCOMPARE(firstName(*m_index, directories.last(), prefix), QStringLiteral("A.ini"));
}

QTEST_GUILESS_MAIN(TestDirectoryIndex)
#include "tst_directoryindex.moc"
