// A plug-in host loads the library, keeps copies of keys and defaults and
// unloads it again. The copies must stay readable afterwards.
//
// This executable does not link the library: it loads it with dlopen()
// (DEDEDERUD_LIBRARY_FILE), so that dlclose() really unmaps it.

#include <QDataStream>
#include <QHash>
#include <QVariant>
#include <QtTest>

#include <utility>

#include <dlfcn.h>

namespace
{
using Hash = QHash<QString, QVariant>;

// The library, loaded while the object lives or until unload().
class LoadedLibrary
{
public:
    LoadedLibrary()
        : m_handle(dlopen(DEDEDERUD_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~LoadedLibrary()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    bool isLoaded() const { return m_handle; }

    template <typename T>
    T symbol(const QByteArray &name) const
    {
        return reinterpret_cast<T>(dlsym(m_handle, name.constData()));
    }

    // True when the library is gone from the process afterwards.
    bool unload()
    {
        if (dlclose(std::exchange(m_handle, nullptr)) != 0)
            return false;
        void *stillThere = dlopen(DEDEDERUD_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
        if (stillThere)
            dlclose(stillThere);
        return !stillThere;
    }

private:
    void *m_handle;
};

// The symbol of a namespace-scope constant, `scope::name`.
QByteArray constantSymbol(const QByteArray &scope, const QByteArray &name)
{
    return "_ZN" + QByteArray::number(scope.size()) + scope + QByteArray::number(name.size()) + name + 'E';
}

QByteArray serialised(const Hash &hash)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << hash;
    return bytes;
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) { }
} // namespace

class TestUnloadedLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyCopyOutlivesLibrary_data();
    void keyCopyOutlivesLibrary();
    void defaultCopiesOutliveLibrary();
};

void TestUnloadedLibrary::keyCopyOutlivesLibrary_data()
{
    QTest::addColumn<QByteArray>("scope");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("literal") << QByteArray("SetupStrIdConst") << QByteArray("setupOn") << "on";
    QTest::newRow("literal group") << QByteArray("ComStrIdConst") << QByteArray("mainVolumeGroup") << "MainVolume";
    QTest::newRow("literal record key") << QByteArray("DvrStrIdConst") << QByteArray("Resolution") << "DvrResolution";
    QTest::newRow("literal resume key") << QByteArray("ResumeStrIdConst") << QByteArray("streamingGroup")
                                        << "streaming play";
    QTest::newRow("copy of a literal") << QByteArray("SetupStrIdConst") << QByteArray("setupMenuLanguageEn") << "en";
    QTest::newRow("extension") << QByteArray("SetupStrIdConst") << QByteArray("setupSysLang") << "system.language";
}

void TestUnloadedLibrary::keyCopyOutlivesLibrary()
{
    QFETCH(QByteArray, scope);
    QFETCH(QByteArray, name);
    QFETCH(QString, text);

    LoadedLibrary library;
    QVERIFY2(library.isLoaded(), dlerror());
    const auto *constant = library.symbol<const QString *>(constantSymbol(scope, name));
    QVERIFY(constant);
    const QString copy = *constant;

    QVERIFY(library.unload());
    QCOMPARE(copy, text);
}

// Every key and value of the filled default hash, a single default built
// from a literal, and the channel volumes of the main-volume group.
void TestUnloadedLibrary::defaultCopiesOutliveLibrary()
{
    using Fill = void (*)();
    using Lookup = QVariant (*)(QString);
    using WholeHash = void (*)(Hash &);
    using GroupDefaults = void (*)(const QString &, Hash &);

    LoadedLibrary library;
    QVERIFY2(library.isLoaded(), dlerror());
    const auto fill = library.symbol<Fill>("_ZN11DataDefault15initDataDefaultEv");
    const auto lookup = library.symbol<Lookup>("_ZN11DataDefault10getDefaultE7QString");
    const auto wholeHash = library.symbol<WholeHash>("_ZN11DataDefault10getDefaultER5QHashI7QString8QVariantE");
    const auto groupDefaults =
        library.symbol<GroupDefaults>("_ZN11DataDefault19getGroupDefaultDataERK7QStringR5QHashIS0_8QVariantE");
    QVERIFY(fill && lookup && wholeHash && groupDefaults);

    const QtMessageHandler previous = qInstallMessageHandler(ignoreMessage);
    fill();
    qInstallMessageHandler(previous);

    const QVariant port = lookup(QStringLiteral("factory.FAudio.FAdjust.FPort"));
    Hash defaults;
    wholeHash(defaults);
    Hash volumes;
    groupDefaults(QStringLiteral("MainVolume"), volumes);
    QCOMPARE(defaults.size(), 190);
    QCOMPARE(volumes.size(), 7);
    const QByteArray defaultsBefore = serialised(defaults);
    const QByteArray volumesBefore = serialised(volumes);

    QVERIFY(library.unload());
    QCOMPARE(port.userType(), int(QMetaType::QString));
    QCOMPARE(port.toString(), QStringLiteral("ttyS0"));
    QCOMPARE(serialised(defaults), defaultsBefore);
    QCOMPARE(serialised(volumes), volumesBefore);
}

QTEST_GUILESS_MAIN(TestUnloadedLibrary)
#include "tst_unloadedlibrary.moc"
