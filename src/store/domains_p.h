#ifndef DEDEDERUD_STORE_DOMAINS_P_H
#define DEDEDERUD_STORE_DOMAINS_P_H

#include <QLatin1String>
#include <QSettings>
#include <QString>

// The settings domains of the store: one INI file each, named after the
// domain (its QSettings application name). Each is one row of the table
// below, from which the rest follows: the accessors find their domain by
// its name (domainNamed()), the factory reset deletes the files of the
// rows it marks, a SettingsWatcher follows the row that names its domain,
// and dedederudctl lists and reaches every row (ToolInterface).
namespace Store
{
// A QLatin1String of a literal, constant at compile time (the constructor
// from a bare pointer measures with strlen()).
template <int N>
constexpr QLatin1String latin1(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

enum class Scope {
    Settings, // persistent: the settings directory (QSettings' user scope)
    Volatile, // the volatile directory (QSettings' system scope)
    ByCaller, // chosen by the caller on every call
};

struct Domain {
    // The file's name (its settings objects' application name), and the
    // tool's name for the domain (--domain; a domain whose callers choose
    // its scope gives NAME and NAME-volatile).
    QLatin1String name;
    QLatin1String toolName;
    Scope scope;
    // The file carries a CRC stamp in its name (NAME_SSSSSSSS.ini), so it
    // is found as the first "<name>*.ini" of its directory, under whatever
    // stamp it has now; the file of an unstamped domain is "<name>.ini".
    bool stamped;
    // The factory reset deletes the file (in the settings directory: the
    // volatile directory is never touched).
    bool deletedByReset;
    // The file holds records, which the tool reads only.
    bool holdsRecords;
    // The key of the SettingsWatcher::Domain that follows the file, or
    // empty when no watcher does.
    QLatin1String watchedAs;

    // This domain in the scope chosen by the caller.
    constexpr Domain in(Scope chosen) const
    {
        Domain domain = *this;
        domain.scope = chosen;
        return domain;
    }
};

// Every domain, one row each. The first is the general settings; the tool
// lists the domains in this order.
// clang-format off
inline constexpr Domain domains[] = {
    // name                     tool name                 scope            stamp  reset  records watcher
    {latin1("SETUPMENU"),       latin1("general"),        Scope::Settings, true,  true,  false, latin1("GeneralSettings")},
    {latin1("DVRINFO"),         latin1("dashcam"),        Scope::Settings, true,  false, false, latin1("DashCamOptions")},
    {latin1("BuiltDVRConfig"),  latin1("dashcam-config"), Scope::Settings, false, false, false, {}},
    {latin1("PluginsInfo"),     latin1("plugins"),        Scope::Settings, true,  false, true,  latin1("PluginSwitches")},
    {latin1("BleTpmsInfo"),     latin1("tyre-sensors"),   Scope::Settings, false, true,  true,  {}},
    {latin1("ResumeInfo"),      latin1("resume"),         Scope::ByCaller, false, true,  false, {}},
    {latin1("SrcResume"),       latin1("source-resume"),  Scope::Settings, false, true,  false, {}},
    {latin1("HomeInfo"),        latin1("home"),           Scope::Settings, false, true,  false, {}},
    {latin1("MediaData"),       latin1("media"),          Scope::Settings, false, true,  false, {}},
    {latin1("Gyroscope"),       latin1("gyroscope"),      Scope::Settings, false, true,  false, {}},
    {latin1("DABData"),         latin1("dab"),            Scope::Settings, false, true,  false, {}},
    {latin1("SiriusXM"),        latin1("siriusxm"),       Scope::Settings, false, true,  false, {}},
    {latin1("clusterInfo"),     latin1("cluster"),        Scope::Volatile, false, false, false, {}},
    {latin1("UnableResetData"), latin1("unable-reset"),   Scope::Settings, false, true,  false, {}},
    {latin1("ResetStore"),      latin1("reset-store"),    Scope::Settings, false, true,  false, {}},
};
// clang-format on

namespace Detail
{
constexpr bool sameName(QLatin1String a, const char *b, int size)
{
    if (a.size() != size)
        return false;
    for (int i = 0; i < size; ++i) {
        if (a.data()[i] != b[i])
            return false;
    }
    return true;
}

// Left undefined: a name that is no row of the table does not build.
const Domain &noDomainOfThatName();
} // namespace Detail

// The row named `name`, found when the program is compiled where the
// result initialises a constant.
template <int N>
constexpr const Domain &domainNamed(const char (&name)[N])
{
    for (const Domain &domain : domains) {
        if (Detail::sameName(domain.name, name, N - 1))
            return domain;
    }
    return Detail::noDomainOfThatName();
}

// The one way the store opens a settings object: INI format, the
// organisation above, on the file `applicationName`.ini of the scope's
// directory (Scope::ByCaller is not a directory).
QSettings openSettings(Scope scope, const QString &applicationName);

// The directory of a domain's file in its scope.
QString directoryOf(const Domain &domain);

// The application name of a domain found by prefix: the base name of its
// current file `fileName`, or the domain's own name when it has none yet.
// The settings object opens "<application name>.ini", which is the found
// file itself unless its name holds another "." or its suffix is not in
// lower case.
QString applicationNameOf(const QString &fileName, const QString &prefix);

// The name of the file that a settings object on `applicationName` opens:
// "<application name>.ini".
QString settingsFileName(const QString &applicationName);

// The resume domain in the scope that the accessors' persistence flag picks.
constexpr Scope resumeScope(bool persistent)
{
    return persistent ? Scope::Settings : Scope::Volatile;
}
} // namespace Store

#endif
