// The INI text that a read keeps of a file holding values Qt's parser
// throws on: every other line byte for byte, and the dropped lines' keys
// in the file's own form with the section each stood in. Several such
// values in several sections, escaped keys, other line ends and serialised
// values that do parse are out of reach of a test through the library,
// which sees only whether a value reads.
#include "store/inifile_p.h"

#include <QtTest>

namespace
{
// A serialised list that claims a count no memory holds.
const QByteArray unparsable = "@Variant(\\0\\0\\0\\[1Rx1)";

QByteArray withUnparsable(const char *text)
{
    return QByteArray(text).replace("BAD", unparsable);
}
} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keepsAllButUnparsableLines_data();
    void keepsAllButUnparsableLines();
};

void TestIniFile::initTestCase()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QSKIP("Qt 6's parser reads these values instead of failing: nothing is dropped");
#endif
}

void TestIniFile::keepsAllButUnparsableLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<QList<QByteArray>>("dropped");

    QTest::newRow("between two good lines") << withUnparsable("[s]\na=1\nbroken=BAD\nb=2\n")
                                            << QByteArray("[s]\na=1\nb=2\n") << QList<QByteArray>{"s/broken"};
    QTest::newRow("one in each of two sections") << withUnparsable("[a]\nx=BAD\ny=1\n[b]\nx=BAD\n")
                                                 << QByteArray("[a]\ny=1\n[b]\n") << QList<QByteArray>{"a/x", "b/x"};
    QTest::newRow("escaped key and section") << withUnparsable("[a%20b]\nrec\\k%C3=BAD\n") << QByteArray("[a%20b]\n")
                                             << QList<QByteArray>{"a%20b/rec\\k%C3"};
    QTest::newRow("spaces around the key")
        << withUnparsable("[s]\n  k  =BAD\n") << QByteArray("[s]\n") << QList<QByteArray>{"s/k"};
    QTest::newRow("carriage returns, no final line end")
        << withUnparsable("[s]\r\na=1\r\nbroken=BAD\r\nlast=2") << QByteArray("[s]\r\na=1\r\nlast=2")
        << QList<QByteArray>{"s/broken"};
    QTest::newRow("last line without a line end")
        << withUnparsable("[s]\na=1\nbroken=BAD") << QByteArray("[s]\na=1\n") << QList<QByteArray>{"s/broken"};
    // A serialised value that parses, and the marker in plain text, stay.
    QTest::newRow("serialised number") << QByteArray("[s]\nk=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\n")
                                       << QByteArray("[s]\nk=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\n")
                                       << QList<QByteArray>();
    QTest::newRow("marker in quoted text")
        << QByteArray("[s]\nk=\"@Variant(x)\"\n") << QByteArray("[s]\nk=\"@Variant(x)\"\n") << QList<QByteArray>();
}

void TestIniFile::keepsAllButUnparsableLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, kept);
    QFETCH(QList<QByteArray>, dropped);
    const Store::ParsableText parsable = Store::parsableText(text);
    QCOMPARE(parsable.text, kept);
    QCOMPARE(parsable.droppedKeys, dropped);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
