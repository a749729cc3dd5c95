// Uses the library without touching any settings file: every installed
// header, a key constant, the codec of a language and the change
// notification's signal (linked, not connected: a watcher would read the
// unit's settings directory).
#include <datadefault.h>
#include <datasavecontrol.h>
#include <dedederud_export.h>
#include <dvrstridconst.h>
#include <entranceinfo.h>
#include <firstframemonitor.h>
#include <resumestridconst.h>
#include <savedataconst.h>
#include <settingswatcher.h>
#include <setupstridconst.h>
#include <syslanguage.h>

#include <QMetaEnum>
#include <QMetaMethod>
#include <QTextStream>

int main()
{
    QTextStream out(stdout);
    out << SetupStrIdConst::setupSysLang << ' ' << SysLanguage::getLanguageCodec(QStringLiteral("de")) << '\n';

    const QMetaMethod changed = QMetaMethod::fromSignal(&SettingsWatcher::settingChanged);
    const QMetaEnum domains = QMetaEnum::fromType<SettingsWatcher::Domain>();
    out << SettingsWatcher::staticMetaObject.className() << "::" << changed.methodSignature() << ' '
        << domains.valueToKey(SettingsWatcher::DashCamOptions) << '\n';
    return 0;
}
