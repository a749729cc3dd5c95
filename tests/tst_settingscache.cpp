// What the store relies on of the settings objects' cache of parsed files,
// which is Qt's own and documented nowhere: a Qt that behaves otherwise
// fails here rather than in the writes and reads that build on it.
//
// Within one process, a settings object on a path takes the entries that
// the last settings object of that path parsed or wrote, without reading
// the file, as long as the file has that object's size and modification
// time to the millisecond; the file may even have been removed and made
// again in between. The writes of stamped domains hand their copies to
// settings objects this way, so that an unchanged copy is not parsed again.
// A file of another size, or with a time one millisecond later, is parsed
// again: the reads, and the new files of the writes, depend on that.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class SettingsCache : public QObject
{
    Q_OBJECT

private slots:
    void fileStateDecidesParse_data();
    void fileStateDecidesParse();
};

void SettingsCache::fileStateDecidesParse_data()
{
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<qint64>("laterNs");
    QTest::addColumn<QString>("expected");

    // The replacement has the size of what the settings object wrote
    // ("[General]\nkey=old\n") unless the row is about the size.
    QTest::newRow("same size and time: cached entries")
        << QByteArray("[General]\nkey=new\n") << qint64(0) << QStringLiteral("old");
    QTest::newRow("same size and time, sub-millisecond later: cached entries")
        << QByteArray("[General]\nkey=new\n") << qint64(1) << QStringLiteral("old");
    QTest::newRow("one millisecond later: parsed again")
        << QByteArray("[General]\nkey=new\n") << qint64(1000000) << QStringLiteral("new");
    QTest::newRow("another size: parsed again")
        << QByteArray("[General]\nkey=newer\n") << qint64(0) << QStringLiteral("newer");
}

void SettingsCache::fileStateDecidesParse()
{
    QFETCH(QByteArray, replacement);
    QFETCH(qint64, laterNs);
    QFETCH(QString, expected);

    const QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("domain.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("key"), QStringLiteral("old"));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    struct stat written;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
    // The time is set to a point within its millisecond, so that a few
    // nanoseconds later stay within it.
    struct timespec time = written.st_mtim;
    time.tv_nsec = time.tv_nsec / 1000000 * 1000000;
    {
        QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("key")).toString(), QStringLiteral("old"));
    }

    // Made again at the same path, as the writes make their copies.
    QVERIFY(QFile::remove(path));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, replacement.constData(), size_t(replacement.size())), ssize_t(replacement.size()));
    time.tv_nsec += long(laterNs);
    const struct timespec times[2] = {{0, UTIME_OMIT}, time};
    QCOMPARE(::futimens(fd, times), 0);
    QCOMPARE(::close(fd), 0);

    const QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("key")).toString(), expected);
}

QTEST_GUILESS_MAIN(SettingsCache)
#include "tst_settingscache.moc"
