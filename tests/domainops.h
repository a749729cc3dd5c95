#ifndef DEDEDERUD_DOMAINOPS_H
#define DEDEDERUD_DOMAINOPS_H

// One entry of a domain, written and read the same way whatever the
// domain: the reliability tests name a domain by its file prefix and run
// the same case on each. Entries live in the group "rel"; a plug-in entry
// is a record of the key's name holding the value as "Seq" beside a true
// "ModuleOnOff".

#include <datasavecontrol.h>

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace DomainOps
{
inline QString group()
{
    return QStringLiteral("rel");
}

inline const QStringList &names()
{
    static const QStringList all = {QStringLiteral("SETUPMENU"), QStringLiteral("DVRINFO"),
                                    QStringLiteral("PluginsInfo"), QStringLiteral("HomeInfo")};
    return all;
}

inline bool isStamped(const QString &domain)
{
    return domain != QLatin1String("HomeInfo");
}

inline QMap<QString, QMap<QString, QVariant>> pluginRecord(const QString &key, const QString &value)
{
    return {{key, {{QStringLiteral("ModuleOnOff"), true}, {QStringLiteral("Seq"), value}}}};
}

// False for an unknown domain.
inline bool save(const QString &domain, const QString &key, const QString &value, bool restamp)
{
    using D = DataSaveControl;
    if (domain == QLatin1String("SETUPMENU"))
        D::saveSettingData(key, value, group(), restamp);
    else if (domain == QLatin1String("DVRINFO"))
        D::saveDVRData(group(), key, value, restamp);
    else if (domain == QLatin1String("PluginsInfo"))
        D::savePluginsInfo(group(), pluginRecord(key, value), restamp);
    else if (domain == QLatin1String("HomeInfo"))
        D::saveHomeData(group(), key, value);
    else
        return false;
    return true;
}

// The stored value, or an invalid QVariant.
inline QVariant read(const QString &domain, const QString &key)
{
    using D = DataSaveControl;
    if (domain == QLatin1String("SETUPMENU"))
        return D::readSettingData(key, QVariant(), group());
    if (domain == QLatin1String("DVRINFO"))
        return D::readDVRData(group(), key);
    if (domain == QLatin1String("PluginsInfo")) {
        QMap<QString, QMap<QString, QVariant>> records;
        D::readPluginsInfo(group(), records);
        return records.value(key).value(QStringLiteral("Seq"));
    }
    if (domain == QLatin1String("HomeInfo"))
        return D::readHomeData(group(), key);
    return QVariant();
}

// The entries (full key path -> text) that saving key = value leaves in
// the domain's file.
inline QHash<QString, QString> entriesOf(const QString &domain, const QString &key, const QString &value)
{
    if (domain == QLatin1String("PluginsInfo")) {
        const QString record = group() + QLatin1Char('/') + key + QLatin1Char('/');
        return {{record + QStringLiteral("ModuleOnOff"), QStringLiteral("true")},
                {record + QStringLiteral("Seq"), value}};
    }
    return {{group() + QLatin1Char('/') + key, value}};
}

inline const char *statusName(int status)
{
    static const char *const names[] = {"WriteOk",         "PermissionDenied", "ReadOnlyFileSystem",
                                        "NoSpace",         "IoError",          "LockTimedOut",
                                        "LockUnavailable", "Unreadable",       "NotVerified"};
    return status >= 0 && status < int(sizeof names / sizeof *names) ? names[status] : "unknown";
}
} // namespace DomainOps

#endif
