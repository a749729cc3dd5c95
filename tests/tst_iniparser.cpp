// The store's INI parser against QSettings itself: for every case of the
// format, the parser returns the keys and values (type and content) that a
// per-call QSettings in INI format returns for a file of the same bytes, or
// like it finds the text unparsable.
#include "qsettingsread.h"
#include "store/iniparser_p.h"

#include <QDate>
#include <QDateTime>
#include <QLine>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>
#include <QUuid>
#include <QtTest>

namespace
{
// The text QSettings writes for `values` (key path -> value).
QByteArray writtenByQt(const QString &directory, const QVariantMap &values)
{
    // All rows share this one file name, and QSettings loads a file that already exists. Left in
    // place, the keys of an earlier row would turn up in the text of the next.
    const QString path = directory + QLatin1String("/written.ini");
    QFile::remove(path);
    {
        // The block ends the life of the QSettings object before the file is read. Its destructor
        // writes the pending changes, so without the inner scope the file could still be missing
        // or incomplete below.
        QSettings settings(path, QSettings::IniFormat);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            settings.setValue(value.key(), value.value());
    }
    QFile file(path);
    // QVERIFY can't be used here, as it returns without a value and this function returns the
    // text. qFatal ends the whole run instead.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("QSettings wrote no %s", qPrintable(path));
    return file.readAll();
}

// A literal with the NUL bytes it holds.
template <std::size_t size>
QByteArray bytes(const char (&text)[size])
{
    // `size` counts the NUL that closes the literal: "a\0b" has size 4 and gives 3 bytes.
    // Converting the literal straight to QByteArray would stop at the first NUL and keep only "a".
    return QByteArray(text, int(size) - 1);
}

// Gives no value for a text the store can't parse, and entries, possibly none, for one it can. The
// two outcomes must stay apart, or an unparsable text would pass for an empty one.
std::optional<Store::Entries> parsedByStore(const QByteArray &text)
{
    Store::Entries entries;
    if (Store::parseIni(text, entries) != Store::TextParse::Parsed)
        return std::nullopt;
    return entries;
}
} // namespace

// Qt Test runs each private slot as a test, once for every row that the slot of the same name
// ending in _data adds. Most rows only supply input: the expected result is worked out at run time
// by letting QSettings read the same bytes, so a new case needs no expected value.
class TestIniParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsAsQSettings_data();
    void readsAsQSettings();
    void readsWhatQSettingsWrites_data();
    void readsWhatQSettingsWrites();
    void unparsableWhereQtThrows_data();
    void unparsableWhereQtThrows();

private:
    // Kept out of the slots so that Qt Test doesn't run it as a test of its own.
    void compareWithQSettings(const QByteArray &text);

    // One directory serves the whole run, for the files written here and for the reads through
    // QSettingsRead. It is removed along with the test object.
    QTemporaryDir m_dir;
};

void TestIniParser::initTestCase()
{
    // If this fails, Qt Test skips the test functions, which all need the directory or its path.
    QVERIFY(m_dir.isValid());
}

void TestIniParser::compareWithQSettings(const QByteArray &text)
{
    const std::optional<Store::Entries> expected = QSettingsRead::entries(m_dir.path(), text);
    const QString difference = QSettingsRead::difference(expected, parsedByStore(text));
    // An empty text means that both reads agree. On failure QVERIFY2 leaves only this helper, not
    // the test that called it, so the call has to stay the last statement of a test.
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestIniParser::readsAsQSettings_data()
{
    QTest::addColumn<QByteArray>("text");
    // A plain literal passed as `text` is converted up to its first NUL, so rows that hold NUL
    // bytes have to go through bytes().
    const auto row = [](const char *name, const QByteArray &text) { QTest::newRow(name) << text; };

    // Sections
    row("keys outside any section", "a=1\nb=two\n[s]\nc=3\n");
    row("[General] in any case", "[General]\na=1\n[general]\nb=2\n[GENERAL]\nc=3\n");
    row("[%General] is a section", "[%General]\na=1\n[%gEnErAl]\nb=2\n");
    // [General] stands for no section at all, so it has to end [s]: the second key is b, not s/b.
    row("[General] after a section", "[s]\na=1\n[General]\nb=2\n");
    row("section escapes", "[a%20b]\nk=1\n[%U00E9t%E9]\nk=2\n[a\\b]\nk=3\n[x%2Fy]\nk=4\n");
    row("broken section escapes", "[%]\nk=1\n[a%]\nk=2\n[%4]\nk=3\n[%zz]\nk=4\n[%U12]\nk=5\n[%-1]\nk=6\n");
    row("odd section lines", "[ spaced\t]\nk=1\n[]\nk=2\n[open\nk=3\n[a]junk=x\nk=4\n[b] ;c\nk=5\n");
    row("section cut by ';' or quotes", "[a;b]\nk=1\n[\"q]\"]\nk=2\n[\"x\ny]\"\nk=3\n");
    row("nul in a section name", bytes("[gen\0eral]\nk=1\n[%gen\0eral]\nk=2\n"));
    // The second [s] adds to the first instead of replacing it: b=1 stays beside the new a=2.
    row("repeated sections", "[s]\na=1\nb=1\n[t]\nx=1\n[s]\na=2\n");
    row("sections differing in case", "[s]\nk=1\n[S]\nk=2\n");
    // A backslash in a section or key of the file stands for a slash, so all three lines name the
    // key a/b/c.
    row("one key from two sections", "[a\\b]\nc=2\n[a]\nb\\c=1\n[a]\nb/c=3\n");
    row("section without keys at the end", "k=1\n[s]");

    // Keys
    row("key escapes", "a%20b=1\n%U0101x=2\na\\b=3\n%2F=4\nx%7e=5\n");
    row("broken key escapes", "%=1\na%=2\n%4=3\n%GG=4\n%U12=5\n%UZZZZ=6\n");
    // A sign, a leading space and 0x are no hexadecimal digits, yet common conversions in base 16
    // accept them. A parser that checks digit by digit can therefore differ from one that converts
    // the text after the '%' as a whole.
    row("key escapes with signs, spaces and 0x", "%-1=1\n%+F=2\n% 1=3\n%1 =4\n%0x=5\n%U-001=6\n%U0x1F=7\n");
    row("spaces around keys", "  k  =  v  \nt\tk\t=\tv\t\n");
    row("case of keys", "K=1\nk=2\n[Sec]\nKey=3\nkey=4\n");
    row("repeated keys", "k=1\nk=2\n[s]\nk=1\nk=3\n");
    // An unquoted line splits at its first '=' and later ones belong to the value: k==v gives k
    // the value "=v", and k2 gets "a=b".
    row("'=' in keys", "\"a=b\"=c\nk==v\nk2=a=b\n");
    row("empty and slashed keys", "=empty\n\\=slash\n\\k=1\nk=2\nk\\=3\na\\\\b=4\na/b=5\n[s]\n=6\n\\=7\n");
    row("slashed keys, no normal form", "\\only=1\nonly2\\=2\n[s]\n\\x=3\n");
    row("raw bytes in keys", "k\xe9=1\n[\xe9t\xe9]\n\xff=2\n");

    // Lines, comments and continuations
    row("comments", ";c\nk=1 ;c\nk2=\"a;b\"\n  ;indented\nk3=1;c\n; k4=1\n");
    row("broken lines", "garbage\nk=1\n[s]\njunk\n k\n  =  \n=\n");
    row("line endings", "a=1\r\nb=2\rc=3\n\rd=4\r\n\r\ne=5");
    row("no final line end", "k=1\nlast=v");
    // A backslash takes the whole line end after it, and \n\r counts as one just as \r\n does.
    // \r\r is two, so in k5 the second one ends the line and b stands on a line of its own.
    row("continuation lines", "k=a\\\nb\nk2=a\\\r\nb\nk3=a\\\n\rb\nk4=a \\\n  b\nk5=a\\\r\rb\n");
    row("continued key", "ke\\\ny=1\n");
    // Inside quotes a line end is part of the value. The quote opened in k2 is never closed, so k2
    // takes in all the rest of the text, and [s] opens no section.
    row("lines of quotes", "k=\"multi\nline\"\nk2=\"unterminated\nnext=1\n[s]\nx=1\n");
    row("whitespace only", " \n\t\n\r\n");
    row("comments only", ";a\n;b");
    row("empty", "");
    row("form feed and other controls", "\fk=1\nk2=\fv\x01\nk3=\x7f\n");
    row("nul in lines", bytes("k=a\0b\nk\0x=2\n%4\0=3\n"));

    // Values
    row("spaces around values", "k= v \nk2=\"  padded  \"\nk3=\t\tv\t\t\nk4= \"a\" \nk5=\"a\" b \n");
    row("quotes within values", "k=a\"b\"c\nk2=\"a\"\"b\"\nk3=\"\"\nk4=a\"  \"\n");
    row("simple escapes", "k=a\\nb\\tc\\r\\a\\b\\f\\v\nk2=\\\\\\\"\\?\\'\n");
    // An escape takes as many hexadecimal digits as follow, not just two: \x4142z is one character
    // and then z. The nine digits of k3 are more than the 16 bits of a QChar can hold.
    row("hexadecimal escapes", "k=\\x41\nk2=\\x4142z\nk3=\\x123456789\nk4=\\xZ\nk5=\\x\nk6=\\xe9\\xff\\x100\n");
    // The digit 8 isn't octal, so in k4 the escape ends after \0 and the 8 is ordinary text.
    row("octal escapes", "k=\\101\nk2=\\0\nk3=\\7777777\nk4=\\08\nk5=\\1\n");
    row("other escapes", "k=a\\qb\nk2=\\8\nk3=a\\\nk4=x\\ \nk5=a \\t\n");
    row("spaces kept at the end", "k=a \\x41  \nk2=a  \\\nk3=a \\x\nk4=a \\7\nk5=\"a  \nk6=a\\  \n");
    row("raw bytes in values", "k=caf\xe9\nk2=\xc3\xa9\nk3=\x80\xff\n");
    row("empty values", "k=\nk2= \nk3=\"\"\n");

    // Lists
    row("lists", "k=a,b,c\nk2=a, b ,c \nk3=\"a\",\"b\"\nk4=\"a,b\",c\nk5=a\\,b\n");
    row("lists with empty items", "k=,\nk2=a,\nk3=,a\nk4= , ,\nk5=\"\",\"\"\n");
    // A leading '@' marks a stored type and '@@' a literal '@'. This holds for each item, not only
    // for the start of the value: k4 is a list of a rectangle and the text x.
    row("lists of '@' items", "k=@@a,b\nk2=a,@@b\nk3=@Invalid(),a\nk4=@Rect(1 2 3 4),x\nk5=@x,y\nk6=a,@ByteArray(b)\n");
    row("lists with quotes and escapes", "k= \"x\" , y\nk2=a\\n,b\\x41\nk3=\"a\" b,c\nk4=a\"b,c\"d\n");

    // Stored types
    row("@ values", "k=@Invalid()\nk2=@ByteArray(abc)\nk3=@ByteArray()\nk4=@String(x)\nk5=@String()\n"
                    "k6=@@at\nk7=@\nk8=@Unknown(1)\nk9=@Invalid()x\nk10=@ByteArray(\\x100\\xe9)\n");
    row("@ values unclosed", "k=@ByteArray(abc\nk2=@String(\nk3=@Rect(1 2 3 4\nk4=@Invalid(\n");
    row("geometry", "r=@Rect(1 2 3 4)\ns=@Size(1 2)\np=@Point(-1 2)\n");
    // Covers too few numbers, text in place of numbers, a number too large for a 32-bit int (s2),
    // and stray spaces, which give an empty item when the text is split at single spaces.
    row("broken geometry",
        "r=@Rect(1 2 3)\nr2=@Rect(a b c d)\nr3=@Rect( 1 2 3 4)\ns=@Size(1)2)\ns2=@Size(99999999999 1)\n"
        "p=@Point(1  2)\np2=@Point()\ns3=@Size(1 2))\n");
    // k3 and k4 break off a serialised number before its value. Such short data is a case apart
    // from the values Qt throws on, which have a test of their own below.
    row("variants broken", "k=@Variant()\nk2=@Variant(xyz)\nk3=@Variant(\\0\\0\\0\\x2)\nk4=@Variant(\\0\\0\\0\\x2\\0)\n"
                           "k5=@DateTime()\nk6=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\0\\x3\x41\x42\\0)\n");

    // The byte-order mark
    row("UTF-8 after a byte-order mark", "\xef\xbb\xbfk=\xc3\xa9\n[s]\nv=\xc3\xa9t\xc3\xa9\n");
    // The mark has to be taken off before the line is examined, or the line wouldn't begin with
    // '[' and the section would be lost.
    row("byte-order mark before a section", "\xef\xbb\xbf[s]\nk=1\n");
    // In k2 an escape stands between the two bytes that together would encode one character, so it
    // matters whether the bytes are decoded before or after the escapes are resolved.
    row("byte-order mark and broken UTF-8", "\xef\xbb\xbfk=\xff\xc3\nk2=\xc3\\n\xa9\nk3=@ByteArray(\xc3\xa9)\n");
    row("byte-order mark alone", "\xef\xbb\xbf");
    row("byte-order mark before a comment", "\xef\xbb\xbf;c\nk=1\n");
    // Here the three bytes start the second line, not the text, so they are no byte-order mark but
    // part of the key.
    row("byte-order mark later", "k=1\n\xef\xbb\xbfk2=2\n");
}

void TestIniParser::readsAsQSettings()
{
    QFETCH(QByteArray, text);
    compareWithQSettings(text);
}

void TestIniParser::readsWhatQSettingsWrites_data()
{
    QTest::addColumn<QVariantMap>("values");
    // A fixed time in UTC keeps the written text the same on every run and in every time zone. The
    // milliseconds show whether a fraction of a second survives.
    const QDateTime when(QDate(2026, 3, 14), QTime(15, 9, 26, 535), Qt::UTC);
    QTest::newRow("numbers and text") << QVariantMap{{"int", -7},
                                                     {"uint", 7u},
                                                     {"long", qlonglong(-1099511627776)},
                                                     {"double", 1.5},
                                                     {"nan", qQNaN()},
                                                     {"bool", true},
                                                     {"text", "a, b; c = d"},
                                                     {"at", "@x"},
                                                     {"spaces", " x "},
                                                     {"controls", QString::fromUtf8("\t\n\x01\x7f")},
                                                     {"nul", QString(QChar(0)) + "x"},
                                                     {"unicode",
                                                      QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")},
                                                     {"escape", "\\\"'?"},
                                                     {"empty", QString()}};
    // The length has to be given because the first byte is NUL. The parentheses in the data check
    // that the end of @ByteArray(...) isn't taken from the first ')' found.
    QTest::newRow("bytes and lists") << QVariantMap{{"bytes", QByteArray("\0\x01\xff)(", 5)},
                                                    {"noBytes", QByteArray()},
                                                    {"list", QStringList{"a", "b,c", " d ", "@e", "\"f\""}},
                                                    {"oneItem", QStringList{"only"}},
                                                    {"noItems", QStringList{}},
                                                    {"mixed", QVariantList{1, "two", QByteArray("3"), QVariantList{4}}},
                                                    {"map", QVariantMap{{"x", 1}, {"y", QStringList{"z"}}}}};
    // QRect, QSize and QPoint are written in readable forms such as @Rect(1 -2 3 4), while types
    // like QRectF and QLine go into the file as escaped serialised bytes.
    QTest::newRow("other types") << QVariantMap{{"rect", QRect(1, -2, 3, 4)},
                                                {"size", QSize(5, 6)},
                                                {"point", QPoint(-7, 8)},
                                                {"rectF", QRectF(0.5, 1, 2, 3)},
                                                {"pointF", QPointF(1.25, 2)},
                                                {"line", QLine(1, 2, 3, 4)},
                                                {"when", when},
                                                {"date", when.date()},
                                                {"time", when.time()},
                                                {"url", QUrl("http://host/a b?c=d")},
                                                {"uuid", QUuid("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")},
                                                {"char", QChar(0xe9)},
                                                {"invalid", QVariant()}};
    // The first slash parts the section from the key, so a/b/c/d is written as b\c\d under [a].
    // General/x needs the section [%General], since [General] holds keys without a section, such
    // as plain.
    QTest::newRow("key and section names")
        << QVariantMap{{"plain", 1},     {"a b/c d", 2},           {QString::fromUtf8("\xc3\xa9/\xe2\x82\xac"), 3},
                       {"General/x", 4}, {"general/y", 5},         {"%/%", 6},
                       {"a/b/c/d", 7},   {"semi;colon/eq=ual", 8}, {"[br]/ack", 9}};
}

void TestIniParser::readsWhatQSettingsWrites()
{
    QFETCH(QVariantMap, values);
    // The values read aren't compared with the map itself, because the format doesn't keep every
    // type: the int -7 is written as plain text and reads back as a string. What counts is that
    // both readers return the same for these bytes.
    compareWithQSettings(writtenByQt(m_dir.path(), values));
}

// A stored list that claims more items than can be allocated: Qt throws,
// and the store takes the text as unparsable rather than as empty.
void TestIniParser::unparsableWhereQtThrows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("alone") << QByteArray("[junk]\nbroken=@Variant(\\0\\0\\0\\[1Rx1)\n");
    // One such value makes the whole text unparsable, although the sections before and after it
    // are good.
    QTest::newRow("beside good sections")
        << QByteArray("[a]\nk=1\n[junk]\nplain=1\nbroken\\Seq=@Variant(\\0\\0\\0\\[1Rx1)\n[z]\nk=2\n");
    QTest::newRow("in a list") << QByteArray("k=a,@Variant(\\0\\0\\0\\[1Rx1)\n");
}

void TestIniParser::unparsableWhereQtThrows()
{
    QFETCH(QByteArray, text);
    // compareWithQSettings would also pass if both sides parsed the text. Checking each side on
    // its own shows that Qt really fails on the row and that the store does too.
    QVERIFY(!QSettingsRead::entries(m_dir.path(), text));
    QVERIFY(!parsedByStore(text));
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The .moc file has
// to be included after it because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_GUILESS_MAIN(TestIniParser)
#include "tst_iniparser.moc"
