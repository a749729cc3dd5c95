#include "domainaccess.h"

#include "store/toolinterface_p.h"

#include <datasavecontrol.h>

namespace
{
// The store's domains, copied when the tool is compiled: the table points
// at these and the accessors are chosen by them, so that the tool holds
// none of the store's own objects.
constexpr Store::Domain setupMenu = Store::setupMenu;
constexpr Store::Domain srcResume = Store::srcResume;
constexpr Store::Domain resumeInfo = Store::resumeInfo;
constexpr Store::Domain dvrInfo = Store::dvrInfo;
constexpr Store::Domain homeInfo = Store::homeInfo;
constexpr Store::Domain mediaData = Store::mediaData;
constexpr Store::Domain gyroscope = Store::gyroscope;
constexpr Store::Domain dabData = Store::dabData;
constexpr Store::Domain builtDvrConfig = Store::builtDvrConfig;
constexpr Store::Domain siriusXm = Store::siriusXm;
constexpr Store::Domain clusterInfo = Store::clusterInfo;
constexpr Store::Domain unableResetData = Store::unableResetData;
constexpr Store::Domain resetStore = Store::resetStore;
constexpr Store::Domain pluginsInfo = Store::pluginsInfo;
constexpr Store::Domain bleTpmsInfo = Store::bleTpmsInfo;

// Default value that no settings file can produce: tells "not stored"
// apart from every stored value, an invalid one included.
struct NotStored {
};

// The records of a record domain: the sub-groups of each group.
Store::RecordSet records(const Store::Domain *domain, const QString &group)
{
    Store::RecordSet result;
    if (domain == &pluginsInfo)
        DataSaveControl::readPluginsInfo(group, result);
    else
        DataSaveControl::readBleTpmsInfo(result, group);
    return result;
}

bool isRecordDomain(const Store::Domain *domain)
{
    return domain == &pluginsInfo || domain == &bleTpmsInfo;
}

QVariant readThroughLibrary(const Store::Domain *domain, bool persistent, const QString &group, const QString &key,
                            const QVariant &marker)
{
    if (domain == &setupMenu)
        return DataSaveControl::readSettingData(key, marker, group);
    if (domain == &resumeInfo)
        return DataSaveControl::readResumeData(group, key, persistent);
    if (domain == &dvrInfo)
        return DataSaveControl::readDVRData(group, key);
    if (domain == &srcResume)
        return DataSaveControl::readSrcResume(group, key);
    if (domain == &homeInfo)
        return DataSaveControl::readHomeData(group, key);
    if (domain == &mediaData)
        return DataSaveControl::readMediaData(group, key, marker);
    if (domain == &gyroscope)
        return DataSaveControl::readGyroscopeData(key, marker, group);
    if (domain == &dabData)
        return DataSaveControl::readDabData(key, marker, group);
    if (domain == &builtDvrConfig)
        return DataSaveControl::readbuiltDVRData(key, marker, group);
    if (domain == &siriusXm)
        return DataSaveControl::readSiriusXMData(key, marker, group);
    if (domain == &clusterInfo)
        return DataSaveControl::readClusterInfoData(key, marker, group);
    if (domain == &unableResetData)
        return DataSaveControl::readUnableResetStoreData(key, marker, group);
    if (domain == &resetStore)
        return DataSaveControl::readResetStoreData(key, marker, group);
    const QString record = key.section(QLatin1Char('/'), 0, 0);
    const QString entry = key.section(QLatin1Char('/'), 1);
    const Store::RecordSet read = records(domain, group);
    return read.contains(record) && read[record].contains(entry) ? read[record][entry] : marker;
}
} // namespace

Q_DECLARE_METATYPE(NotStored)

bool DomainAccess::read(const QString &group, const QString &key, QVariant *value) const
{
    const QVariant marker = QVariant::fromValue(NotStored());
    const QVariant result = readThroughLibrary(domain, isPersistent(), group, key, marker);
    // Accessors without a default give an invalid value for an absent key.
    if (result.userType() == marker.userType() || (!result.isValid() && !keys(group).contains(key)))
        return false;
    *value = result;
    return true;
}

void DomainAccess::write(const QString &group, const QString &key, const QVariant &value, bool restamp) const
{
    if (domain == &setupMenu)
        DataSaveControl::saveSettingData(key, value, group, restamp);
    else if (domain == &resumeInfo)
        DataSaveControl::saveResumeData(group, key, value, isPersistent());
    else if (domain == &dvrInfo)
        DataSaveControl::saveDVRData(group, key, value, restamp);
    else if (domain == &srcResume)
        DataSaveControl::saveSrcResume(group, key, value);
    else if (domain == &homeInfo)
        DataSaveControl::saveHomeData(group, key, value);
    else if (domain == &mediaData)
        DataSaveControl::saveMediaData(group, key, value);
    else if (domain == &gyroscope)
        DataSaveControl::saveGyroscopeData(key, value, group);
    else if (domain == &dabData)
        DataSaveControl::saveDabData(key, value, group);
    else if (domain == &builtDvrConfig)
        DataSaveControl::savebuiltDVRData(key, value, group);
    else if (domain == &siriusXm)
        DataSaveControl::saveSiriusXMData(key, value, group);
    else if (domain == &clusterInfo)
        DataSaveControl::saveClusterInfoData(key, value, group);
    else if (domain == &unableResetData)
        DataSaveControl::saveUnableResetStoreData(key, value, group);
    else if (domain == &resetStore)
        DataSaveControl::saveResetStoreData(key, value, group);
}

QStringList DomainAccess::groups() const
{
    return ToolInterface::groupsOf(directory(), *domain);
}

QStringList DomainAccess::keys(const QString &group) const
{
    if (isRecordDomain(domain)) {
        QStringList names;
        const Store::RecordSet read = records(domain, group);
        for (auto record = read.cbegin(); record != read.cend(); ++record) {
            for (auto entry = record->cbegin(); entry != record->cend(); ++entry)
                names.append(record.key() + QLatin1Char('/') + entry.key());
        }
        return names;
    }
    return ToolInterface::keysOf(directory(), *domain, group);
}

QString DomainAccess::directory() const
{
    return ToolInterface::directoryOf(*domain, scope);
}

QString DomainAccess::currentFile() const
{
    return ToolInterface::currentFileName(directory(), *domain);
}

bool DomainAccess::isPersistent() const
{
    return scope == Store::Scope::Settings;
}

bool DomainAccess::isGeneral() const
{
    return domain == &setupMenu;
}

bool DomainAccess::isStamped() const
{
    return domain->stamped;
}

namespace
{
// An entry of the domain table; `scope` only for a domain whose callers
// choose it, everything else follows from the store's domain.
DomainAccess entry(const char *name, const char *description, const Store::Domain &domain,
                   Store::Scope scope = Store::Scope::ByCaller)
{
    Q_ASSERT((domain.scope == Store::Scope::ByCaller) == (scope != Store::Scope::ByCaller));
    const Store::Scope in = scope == Store::Scope::ByCaller ? domain.scope : scope;
    return {QString::fromLatin1(name), QString::fromLatin1(description), &domain, in, !isRecordDomain(&domain)};
}
} // namespace

namespace Domains
{
const QList<DomainAccess> &all()
{
    using Store::Scope;
    static const QList<DomainAccess> domains{
        entry("general", "the general settings (SETUPMENU)", setupMenu),
        entry("dashcam", "the dash-cam options (DVRINFO)", dvrInfo),
        entry("dashcam-config", "the built-in dash-cam configuration (BuiltDVRConfig)", builtDvrConfig),
        entry("plugins", "the plug-in switches (PluginsInfo, records; read only)", pluginsInfo),
        entry("tyre-sensors", "the tyre-pressure sensors (BleTpmsInfo, records; read only)", bleTpmsInfo),
        entry("resume", "the resume data (ResumeInfo)", resumeInfo, Scope::Settings),
        entry("resume-volatile", "the volatile resume data (ResumeInfo under the volatile root)", resumeInfo,
              Scope::Volatile),
        entry("source-resume", "the source resume (SrcResume)", srcResume),
        entry("home", "the home screen (HomeInfo)", homeInfo),
        entry("media", "the media data (MediaData)", mediaData),
        entry("gyroscope", "the gyroscope (Gyroscope)", gyroscope),
        entry("dab", "the digital radio (DABData)", dabData),
        entry("siriusxm", "the satellite radio (SiriusXM)", siriusXm),
        entry("cluster", "the instrument cluster (clusterInfo, volatile)", clusterInfo),
        entry("unable-reset", "the unable-reset data (UnableResetData)", unableResetData),
        entry("reset-store", "the reset store (ResetStore)", resetStore),
    };
    return domains;
}

QStringList names()
{
    QStringList result;
    for (const DomainAccess &domain : all())
        result.append(domain.name);
    return result;
}

const DomainAccess *find(const QString &name)
{
    for (const DomainAccess &domain : all()) {
        if (domain.name == name)
            return &domain;
    }
    return nullptr;
}

const DomainAccess &general()
{
    return all().first();
}
} // namespace Domains
