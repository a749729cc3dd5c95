// The library builds its static objects in one order when it is loaded:
// the key constants first (extensions read their bases), then the resume
// keys, the default tables and last the registration of the translation
// catalogues; it destroys them in the reverse order. The linker takes that
// order from the order of the library's sources, which nothing else holds.
//
// This executable loads the library with dlopen() and watches, while it
// loads, the order in which the library's objects register their
// destructors (__cxa_atexit) and the catalogues register their data, both
// called by the library through this executable's definitions below.

#include <QtTest>

#include <dlfcn.h>

namespace
{
constexpr int mostObjects = 8192;
const void *g_registered[mostObjects];
int g_count = 0;
int g_resourcesAt = -1;
bool g_watching = false;

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The position among the watched registrations of the object at `address`;
// -1 when it registered no destructor.
int positionOf(const void *address)
{
    for (int i = 0; i < g_count; ++i) {
        if (g_registered[i] == address)
            return i;
    }
    return -1;
}
} // namespace

extern "C" int __cxa_atexit(void (*destructor)(void *), void *object, void *dso)
{
    using Real = int (*)(void (*)(void *), void *, void *);
    static Real real = nullptr;
    if (!real)
        real = next<Real>("__cxa_atexit");
    if (g_watching && g_count < mostObjects)
        g_registered[g_count++] = object;
    return real(destructor, object, dso);
}

bool qRegisterResourceData(int version, const unsigned char *tree, const unsigned char *names,
                           const unsigned char *data)
{
    using Real = bool (*)(int, const unsigned char *, const unsigned char *, const unsigned char *);
    static Real real = nullptr;
    if (!real)
        real = next<Real>("_Z21qRegisterResourceDataiPKhS0_S0_");
    if (g_watching && g_resourcesAt < 0)
        g_resourcesAt = g_count;
    return real(version, tree, names, data);
}

class TestStartUpOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void objectsAreBuiltInStartUpOrder();

private:
    // The position of the namespace-scope object or static member `scope::name`.
    int positionOfObject(const QByteArray &scope, const QByteArray &name) const;

    void *m_library = nullptr;
};

void TestStartUpOrder::initTestCase()
{
    g_watching = true;
    m_library = dlopen(DEDEDERUD_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    g_watching = false;
    QVERIFY2(m_library, dlerror());
    QVERIFY2(g_count < mostObjects, "more registrations than this test holds");
}

void TestStartUpOrder::cleanupTestCase()
{
    if (m_library)
        dlclose(m_library);
}

int TestStartUpOrder::positionOfObject(const QByteArray &scope, const QByteArray &name) const
{
    const QByteArray symbol = "_ZN" + QByteArray::number(scope.size()) + scope + QByteArray::number(name.size()) + name
                            + 'E';
    const void *address = dlsym(m_library, symbol.constData());
    return address ? positionOf(address) : -1;
}

void TestStartUpOrder::objectsAreBuiltInStartUpOrder()
{
    // One object of each source: the objects of one source are built by one
    // function, together.
    const int firstKey = positionOfObject("ComStrIdConst", "mainVolumeGroup");
    const int lastKey = positionOfObject("SetupStrIdConst", "setupAlexaSettingLanguageHindi");
    const int resumeKey = positionOfObject("ResumeStrIdConst", "deviceType");
    const int defaults = positionOfObject("DataDefaultPrivate", "gDefSetting");
    const int disableList = positionOfObject("DataDefaultPrivate", "gDisableSettings");

    QVERIFY2(firstKey >= 0 && lastKey >= 0, "the key constants were not seen being built");
    QVERIFY2(resumeKey >= 0, "the resume keys were not seen being built");
    QVERIFY2(defaults >= 0 && disableList >= 0, "the default tables were not seen being built");
    QVERIFY2(g_resourcesAt >= 0, "the catalogues were not seen being registered");

    QVERIFY2(firstKey < lastKey, "the key constants are not built in their written order");
    QVERIFY2(lastKey < resumeKey, "the resume keys are built before the key constants");
    QVERIFY2(resumeKey < defaults && resumeKey < disableList, "the default tables are built before the resume keys");
    QVERIFY2(defaults < g_resourcesAt && disableList < g_resourcesAt,
             "the catalogues are registered before the default tables are built");
}

QTEST_GUILESS_MAIN(TestStartUpOrder)
#include "tst_startuporder.moc"
