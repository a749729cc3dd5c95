/*
 * Maps each domain name to the DataSaveControl calls that write and read it, so that tests can
 * loop over domains with one signature. Plain domains pass an entry straight through; record
 * domains wrap it with seqRecord() on saving and unwrap it with seqOf() on reading. Whether the
 * record pointers are null tells the two kinds apart, so a table row must set both or neither.
 */
#include "storedomains.h"

#include <datasavecontrol.h>

#include <algorithm>

namespace StoreDomains
{
namespace
{
using D = DataSaveControl;

// A missing record and a record without "Seq" both give an invalid QVariant, because QMap::value()
// falls back to an empty value.
QVariant seqOf(const Records &records, const QString &key)
{
    return records.value(key).value(QStringLiteral("Seq"));
}

// The lambdas must stay free of captures, or they would not convert to the function pointers in
// Domain.
const QList<Domain> domains = {
    {QStringLiteral("settings"), QStringLiteral("SETUPMENU"), true, true,
     [](const QString &g, const QString &k, const QVariant &v) { D::saveSettingData(k, v, g, true); },
     [](const QString &g, const QString &k, const QVariant &d) { return D::readSettingData(k, d, g); }, nullptr,
     nullptr},
    {QStringLiteral("dvr"), QStringLiteral("DVRINFO"), true, false,
     [](const QString &g, const QString &k, const QVariant &v) { D::saveDVRData(g, k, v, true); },
     [](const QString &g, const QString &k, const QVariant &) { return D::readDVRData(g, k); }, nullptr, nullptr},
    {QStringLiteral("plugins"), QStringLiteral("PluginsInfo"), true, false,
     [](const QString &g, const QString &k, const QVariant &v) { D::savePluginsInfo(g, seqRecord(k, v), true); },
     [](const QString &g, const QString &k, const QVariant &) {
         Records records;
         D::readPluginsInfo(g, records);
         return seqOf(records, k);
     },
     [](const QString &g, Records &records) { D::readPluginsInfo(g, records); },
     [](const QString &g, const Records &records) { D::savePluginsInfo(g, records, true); }},
    {QStringLiteral("sensors"), QStringLiteral("BleTpmsInfo"), false, false,
     [](const QString &g, const QString &k, const QVariant &v) { D::saveBleTpmsInfo(seqRecord(k, v), g); },
     [](const QString &g, const QString &k, const QVariant &) {
         Records records;
         D::readBleTpmsInfo(records, g);
         return seqOf(records, k);
     },
     [](const QString &g, Records &records) { D::readBleTpmsInfo(records, g); },
     [](const QString &g, const Records &records) { D::saveBleTpmsInfo(records, g); }},
};
} // namespace

// Group "g" and key "k" give "g/k" in "dvr" but "g/k/Seq" in "plugins".
QString Domain::keyPath(const QString &group, const QString &key) const
{
    const QString path = group + QLatin1Char('/') + key;
    return readRecords ? path + QStringLiteral("/Seq") : path;
}

const QList<Domain> &all()
{
    return domains;
}

bool exists(const QString &name)
{
    return std::any_of(domains.cbegin(), domains.cend(), [&name](const Domain &d) { return d.name == name; });
}

// The reference points into the static table, so it outlives the call.
const Domain &domain(const QString &name)
{
    for (const Domain &d : domains) {
        if (d.name == name)
            return d;
    }
    // qFatal() does not return, so no value is needed after it.
    qFatal("no store domain \"%s\"", qPrintable(name));
}

QList<Domain> stamped()
{
    QList<Domain> result;
    for (const Domain &d : domains) {
        if (d.stamped)
            result.append(d);
    }
    return result;
}

Records seqRecord(const QString &name, const QVariant &value)
{
    return {{name, {{QStringLiteral("Seq"), value}}}};
}

void saveWithSwitch(const Domain &domain, const QString &group, const QString &key, const QVariant &value)
{
    if (!domain.saveRecords) {
        domain.save(group, key, value);
        return;
    }
    // Both keys go in one save; read() still returns `value`, since seqOf() looks only at "Seq".
    domain.saveRecords(group, {{key, {{QStringLiteral("ModuleOnOff"), true}, {QStringLiteral("Seq"), value}}}});
}
} // namespace StoreDomains
