// The CRC stamp in a file's name: where a name carries it, the name a new
// stamp gives, and the text the stamp is taken over. The names that only a
// file put there by hand would carry (a stamp of the wrong length, extra
// dots, no suffix) and the content a text stream reads otherwise than its
// bytes are taken here, on the unit alone.
#include "store/stampedfile_p.h"

#include <QtTest>

// The host's checksum, as the library calls it.
unsigned int crc32(const unsigned char *data, unsigned int length);

namespace
{
QString hostStamp(const QByteArray &utf8)
{
    const unsigned int checksum = crc32(reinterpret_cast<const unsigned char *>(utf8.constData()),
                                        static_cast<unsigned int>(utf8.size()));
    return QString::number(checksum, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}
} // namespace

class TestStampedFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stampIsCrcOfReadText_data();
    void stampIsCrcOfReadText();
    void stampSpanOfName_data();
    void stampSpanOfName();
    void stampedNameReplacesOnlyAStamp_data();
    void stampedNameReplacesOnlyAStamp();
};

void TestStampedFile::stampIsCrcOfReadText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text"); // the UTF-8 a text stream reads from them

    QTest::newRow("ASCII") << QByteArray("123456789") << QByteArray("123456789");
    QTest::newRow("UTF-8") << QByteArray("k=\xc3\xa9t\xc3\xa9\n") << QByteArray("k=\xc3\xa9t\xc3\xa9\n");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf"
                                                   "123456789")
                                     << QByteArray("123456789");
    QTest::newRow("byte order mark, then UTF-8")
        << QByteArray("\xef\xbb\xbfk=\xc3\xa9\n") << QByteArray("k=\xc3\xa9\n");
    QTest::newRow("broken UTF-8") << QByteArray("k=\xff\n") << QByteArray("k=\xef\xbf\xbd\n");
}

void TestStampedFile::stampIsCrcOfReadText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(Store::crcStampOfContent(bytes), hostStamp(text));
    // The check value of CRC-32: the host's checksum is the standard one.
    QCOMPARE(hostStamp("123456789"), QStringLiteral("CBF43926"));
}

void TestStampedFile::stampSpanOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position"); // -1: no stamp
    QTest::addColumn<int>("length");

    QTest::newRow("stamped") << "SETUPMENU_0BADF00D.ini" << 10 << 8;
    QTest::newRow("unstamped") << "SETUPMENU.ini" << -1 << 0;
    QTest::newRow("empty stamp") << "SETUPMENU_.ini" << 10 << 0;
    QTest::newRow("short stamp") << "SETUPMENU_0BADF00.ini" << 10 << 7;
    QTest::newRow("long stamp") << "SETUPMENU_0BADF00D0.ini" << 10 << 9;
    QTest::newRow("two underscores") << "SETUP_MENU_0BADF00D.ini" << 11 << 8;
    QTest::newRow("dot before the stamp") << "SETUP.MENU_0BADF00D.ini" << 11 << 8;
    QTest::newRow("extra suffix after the stamp") << "SETUPMENU_0BADF00D.bak.ini" << 10 << 12;
    QTest::newRow("underscore after the last dot") << "SETUPMENU.ini_0BADF00D" << -1 << 0;
    QTest::newRow("no dot at all") << "SETUPMENU_0BADF00D" << -1 << 0;
    QTest::newRow("only a stamp") << "_0BADF00D.ini" << 1 << 8;
}

void TestStampedFile::stampSpanOfName()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(int, length);
    const Store::StampSpan span = Store::stampSpan(name);
    QCOMPARE(span.isNull(), position < 0);
    if (!span.isNull()) {
        QCOMPARE(span.position, position);
        QCOMPARE(span.length, length);
    }
}

void TestStampedFile::stampedNameReplacesOnlyAStamp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stamped"); // with the stamp 12345678; null: none

    QTest::newRow("unstamped") << "SETUPMENU.ini"
                               << "SETUPMENU_12345678.ini";
    QTest::newRow("stamped") << "SETUPMENU_0BADF00D.ini"
                             << "SETUPMENU_12345678.ini";
    // Any eight characters hold the place of a stamp; a stamp check later
    // tells whether they are the content's.
    QTest::newRow("lower-case stamp") << "SETUPMENU_0badf00d.ini"
                                      << "SETUPMENU_12345678.ini";
    QTest::newRow("eight non-digits") << "SETUPMENU_settings.ini"
                                      << "SETUPMENU_12345678.ini";
    QTest::newRow("upper-case suffix kept") << "SETUPMENU_0BADF00D.INI"
                                            << "SETUPMENU_12345678.INI";
    QTest::newRow("short stamp kept") << "SETUPMENU_0BADF00.ini"
                                      << "SETUPMENU_0BADF00_12345678.ini";
    QTest::newRow("long stamp kept") << "SETUPMENU_0BADF00D0.ini"
                                     << "SETUPMENU_0BADF00D0_12345678.ini";
    QTest::newRow("empty stamp kept") << "SETUPMENU_.ini"
                                      << "SETUPMENU__12345678.ini";
    QTest::newRow("dot before the stamp") << "SETUP.MENU_0BADF00D.ini"
                                          << "SETUP.MENU_12345678.ini";
    QTest::newRow("extra suffix after the stamp") << "SETUPMENU_0BADF00D.bak.ini"
                                                  << "SETUPMENU_0BADF00D.bak_12345678.ini";
    QTest::newRow("underscore after the last dot") << "SETUPMENU.ini_0BADF00D"
                                                   << "SETUPMENU_12345678.ini_0BADF00D";
    QTest::newRow("no dot") << "SETUPMENU_0BADF00D" << QString();
}

void TestStampedFile::stampedNameReplacesOnlyAStamp()
{
    QFETCH(QString, name);
    QFETCH(QString, stamped);
    const QString result = Store::stampedName(name, QStringLiteral("12345678"));
    QCOMPARE(result, stamped);
    QCOMPARE(result.isNull(), stamped.isNull());
}

QTEST_GUILESS_MAIN(TestStampedFile)
#include "tst_stampedfile.moc"
