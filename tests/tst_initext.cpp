// The INI text of the store's files, the same from both Qt majors: for the
// values, keys and sections that the two majors write apart, the text a
// settings object wrote becomes the bytes Qt 5 writes. A Qt 5 build checks
// that its settings objects write these bytes themselves (and that the
// text passes unchanged), a Qt 6 build that its text becomes them. The
// values that a test across builds takes through the library are not
// repeated here.
#include "store/initext_p.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

class TestIniText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writesTheBytesOfQt5_data();
    void writesTheBytesOfQt5();

private:
    QTemporaryDir m_dir;
};

void TestIniText::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestIniText::writesTheBytesOfQt5_data()
{
    QTest::addColumn<QVariantMap>("values"); // key path -> value
    QTest::addColumn<QByteArray>("expected");

    // Keys and sections, each with a value the majors write apart.
    const QString e = text("\xc3\xa9");
    QTest::newRow("key of a wide letter")
        << QVariantMap{{text("s/\xe4\xb8\xad"), e}} << QByteArray("[s]\n%U4E2D=\\xe9\n");
    QTest::newRow("section of a wide letter")
        << QVariantMap{{text("\xe4\xb8\xad/k"), e}} << QByteArray("[%U4E2D]\nk=\\xe9\n");
    QTest::newRow("key outside any section") << QVariantMap{{"k", e}} << QByteArray("[General]\nk=\\xe9\n");
    QTest::newRow("section named General") << QVariantMap{{"General/k", e}} << QByteArray("[%General]\nk=\\xe9\n");
    QTest::newRow("section named general") << QVariantMap{{"general/k", e}} << QByteArray("[%General]\nk=\\xe9\n");
    QTest::newRow("sections named General and GENERAL")
        << QVariantMap{{"General/a", e}, {"GENERAL/b", text("\xc3\xbc")}}
        << QByteArray("[%General]\nb=\\xfc\n\n[%General]\na=\\xe9\n");
    QTest::newRow("key with a slash") << QVariantMap{{"s/a/b", e}} << QByteArray("[s]\na\\b=\\xe9\n");
    QTest::newRow("one key in two sections")
        << QVariantMap{{"a/k", e}, {"b/k", text("\xc3\xbc")}, {"k", text("\xc3\xb6")}}
        << QByteArray("[General]\nk=\\xf6\n\n[a]\nk=\\xe9\n\n[b]\nk=\\xfc\n");

    // Escapes where one would run on into the next character.
    QTest::newRow("NUL before a hex digit") << QVariantMap{{"s/k", QString(QStringLiteral("a") + QChar(0) + "b")}}
                                            << QByteArray("[s]\nk=@String(a\\0\\x62)\n");
    QTest::newRow("control before a hex digit") << QVariantMap{{"s/k", text("\x01"
                                                                            "f")}}
                                                << QByteArray("[s]\nk=\\x1\\x66\n");
    QTest::newRow("escape before a non-digit")
        << QVariantMap{{"s/k", text("\xc3\xa9g")}} << QByteArray("[s]\nk=\\xe9g\n");
    QTest::newRow("space after an escape")
        << QVariantMap{{"s/k", text("\xc3\xa9 ")}} << QByteArray("[s]\nk=\"\\xe9 \"\n");

    // Lists and the values that stand for none.
    QTest::newRow("empty list") << QVariantMap{{"s/k", QStringList()}} << QByteArray("[s]\nk=@Invalid()\n");
    QTest::newRow("empty variant list") << QVariantMap{{"s/k", QVariantList()}} << QByteArray("[s]\nk=@Invalid()\n");
    QTest::newRow("one-item variant list")
        << QVariantMap{{"s/k", QVariantList{e}}}
        << QByteArray("[s]\nk=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\n\\0\\0\\0\\x2\\0\\xe9)\n");
    QTest::newRow("one-item text list") << QVariantMap{{"s/k", QStringList{e}}} << QByteArray("[s]\nk=\\xe9\n");
    QTest::newRow("list items with a comma and an at sign")
        << QVariantMap{{"s/k", QStringList{"a,b", "@x", e}}} << QByteArray("[s]\nk=\"a,b\", @@x, \\xe9\n");
    QTest::newRow("list of numbers and text")
        << QVariantMap{{"s/k", QVariantList{1, e, 2.5}}} << QByteArray("[s]\nk=1, \\xe9, 2.5\n");
    QTest::newRow("invalid value") << QVariantMap{{"s/k", QVariant()}, {"s/t", e}}
                                   << QByteArray("[s]\nk=@Invalid()\nt=\\xe9\n");
}

void TestIniText::writesTheBytesOfQt5()
{
    QFETCH(QVariantMap, values);
    QFETCH(QByteArray, expected);

    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".ini");
    QSettings settings(path, QSettings::IniFormat);
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        settings.setValue(value.key(), value.value());
    settings.sync();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();

    QCOMPARE(Store::withQt5Values(written, settings), expected);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCOMPARE(written, expected);
#endif
}

QTEST_GUILESS_MAIN(TestIniText)
#include "tst_initext.moc"
