#ifndef DEDEDERUD_STORE_DOMAINS_P_H
#define DEDEDERUD_STORE_DOMAINS_P_H

#include <QLatin1String>
#include <QSettings>
#include <QString>

// The settings domains of the store: one INI file each, named after the
// domain (its QSettings application name).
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
    QLatin1String name;
    Scope scope;
    // The file carries a CRC stamp in its name (NAME_SSSSSSSS.ini).
    bool stamped;
    // The file is the first "<name>*.ini" of the directory, so that a
    // stamped file is found under its present name.
    bool foundByPrefix;

    // This domain in the scope chosen by the caller.
    constexpr Domain in(Scope chosen) const { return {name, chosen, stamped, foundByPrefix}; }
};

inline constexpr Domain setupMenu{latin1("SETUPMENU"), Scope::Settings, true, true};
inline constexpr Domain srcResume{latin1("SrcResume"), Scope::Settings, false, false};
inline constexpr Domain resumeInfo{latin1("ResumeInfo"), Scope::ByCaller, false, false};
inline constexpr Domain dvrInfo{latin1("DVRINFO"), Scope::Settings, true, true};
inline constexpr Domain homeInfo{latin1("HomeInfo"), Scope::Settings, false, false};
inline constexpr Domain mediaData{latin1("MediaData"), Scope::Settings, false, false};
inline constexpr Domain gyroscope{latin1("Gyroscope"), Scope::Settings, false, false};
inline constexpr Domain dabData{latin1("DABData"), Scope::Settings, false, false};
inline constexpr Domain builtDvrConfig{latin1("BuiltDVRConfig"), Scope::Settings, false, false};
inline constexpr Domain siriusXm{latin1("SiriusXM"), Scope::Settings, false, false};
inline constexpr Domain clusterInfo{latin1("clusterInfo"), Scope::Volatile, false, false};
inline constexpr Domain unableResetData{latin1("UnableResetData"), Scope::Settings, false, false};
inline constexpr Domain resetStore{latin1("ResetStore"), Scope::Settings, false, false};
inline constexpr Domain pluginsInfo{latin1("PluginsInfo"), Scope::Settings, true, true};
inline constexpr Domain bleTpmsInfo{latin1("BleTpmsInfo"), Scope::Settings, false, false};

// Every domain, in the order above.
inline constexpr const Domain *allDomains[] = {
    &setupMenu, &srcResume, &resumeInfo, &dvrInfo, &homeInfo, &mediaData, &gyroscope, &dabData,
    &builtDvrConfig, &siriusXm, &clusterInfo, &unableResetData, &resetStore, &pluginsInfo, &bleTpmsInfo,
};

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
