#ifndef DEDEDERUD_STOREDOMAINS_H
#define DEDEDERUD_STOREDOMAINS_H

// The store's domains as the tests that run across them write and read
// single entries, and as tst_crashwriter names them on its command line.
// The record domains keep each entry as a record of that name with one
// key, "Seq".

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace StoreDomains
{
using Records = QMap<QString, QMap<QString, QVariant>>;

struct Domain {
    QString name;          // "settings", "dvr", "plugins" or "sensors"
    QString prefix;        // start of the file name; the argument of checkConfigData
    bool stamped;          // every save re-stamps the file
    bool readTakesDefault; // the read returns the caller's default, not an invalid QVariant
    void (*save)(const QString &group, const QString &key, const QVariant &value);
    QVariant (*read)(const QString &group, const QString &key, const QVariant &fallback);
    void (*readRecords)(const QString &group, Records &records);       // record domains only, else null
    void (*saveRecords)(const QString &group, const Records &records); // likewise

    // Where an entry sits in the file, as QSettings names its keys.
    QString keyPath(const QString &group, const QString &key) const;
};

const QList<Domain> &all();
// The domain of this name; a name no domain has ends the test.
const Domain &domain(const QString &name);
bool exists(const QString &name);
// The stamped domains, in the order of all().
QList<Domain> stamped();

// A record of one key, "Seq".
Records seqRecord(const QString &name, const QVariant &value);

// Saves the entry `key` = `value` as save() does; in a record domain the
// record also holds the switch "ModuleOnOff" = true, for the checks of the
// switches (DataSaveControl::checkPluginsInfo()).
void saveWithSwitch(const Domain &domain, const QString &group, const QString &key, const QVariant &value);
} // namespace StoreDomains

#endif
