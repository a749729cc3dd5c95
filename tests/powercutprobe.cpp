// The library's side of the power-cut test on a real kernel
// (powercut-vm.sh). It runs in a virtual machine whose disk holds the
// roots named by the environment (see testsupport.h); the host kills the
// machine while it runs a sequence of calls, boots it again and asks for
// the verdict.
//
//   tst_powercutprobe prepare
//       creates the roots, flushes them and prints "ready"
//   tst_powercutprobe run <seed> <count>
//       prepares as above, then runs the first <count> calls of the
//       sequence of <seed>, printing
//       "begin <i> <call>" before and "ack <i> <status> <ms>" after call i
//       (from 1), then "idle", and waits to be killed
//   tst_powercutprobe verify <seed> <count> <acknowledged>
//       reads every domain through the library and compares it with what
//       the first <acknowledged> calls leave; a call after them that the
//       run began may have happened or not. Prints one line per domain and
//       "verdict pass" or "verdict fail <domains>"
//   tst_powercutprobe list <seed> <count>
//       prints the calls of the sequence
//
// The sequence starts with one call of each kind in an order of its own,
// then draws kinds by weight. Every value written is new, so that a file
// shows which call left it.
#include "storecheck.h"
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using D = DataSaveControl;
using Records = QMap<QString, QMap<QString, QVariant>>;

// Every value, record and read of the probe uses this one group, so `observe()` looks where
// `perform()` wrote.
const QString group = QStringLiteral("pc");
// Keys run from k0 to k2. `anyKey()` draws from this range and `observe()` reads exactly this
// range back, so both must use the same bound. So small a number makes overwrites and removals of
// stored keys frequent.
constexpr int keysPerDomain = 3;

// --- Domains -------------------------------------------------------------

enum class Shape { Values, Plugins, Sensors };

// What the model needs to know of a domain: `shape` chooses the accessors used to read it back,
// `stamped` says whether `checkConfigData()` is asked about it, and `keptByReset` exempts it from
// the model's Reset.
struct Domain {
    QString name;
    Shape shape;
    bool stamped;
    bool keptByReset;
};

// The order is part of the sequence: `make()` draws domains by index, so moving, adding or
// removing a row changes what a given seed produces. The names serve three uses: to choose an
// accessor, as the file name prefix in `removeFiles()`, and as the argument of
// `deleteConfigData()`.
const QVector<Domain> &domains()
{
    static const QVector<Domain> all = {
        {QStringLiteral("SETUPMENU"), Shape::Values, true, false},
        {QStringLiteral("DVRINFO"), Shape::Values, true, true},
        {QStringLiteral("PluginsInfo"), Shape::Plugins, true, true},
        {QStringLiteral("BleTpmsInfo"), Shape::Sensors, false, false},
        {QStringLiteral("BuiltDVRConfig"), Shape::Values, false, true},
        {QStringLiteral("ResumeInfo"), Shape::Values, false, false},
        {QStringLiteral("HomeInfo"), Shape::Values, false, false},
        {QStringLiteral("SrcResume"), Shape::Values, false, false},
        {QStringLiteral("MediaData"), Shape::Values, false, false},
        {QStringLiteral("Gyroscope"), Shape::Values, false, false},
        {QStringLiteral("DABData"), Shape::Values, false, false},
        {QStringLiteral("SiriusXM"), Shape::Values, false, false},
        {QStringLiteral("UnableResetData"), Shape::Values, false, false},
        {QStringLiteral("ResetStore"), Shape::Values, false, false},
    };
    return all;
}

// The plain domains with one value per call: every domain of shape Values
// but the general settings and the dash-cam options.
QStringList plainDomains()
{
    // The result keeps the order of `domains()`, and `make()` picks from it by index.
    QStringList names;
    for (const Domain &d : domains()) {
        if (d.shape == Shape::Values && !d.stamped)
            names.append(d.name);
    }
    return names;
}

// Only the general settings and the dash-cam options pass `restamp` on; for the other domains it
// has no effect, and `make()` leaves it false for them. A new domain of shape Values needs a
// branch here and one in `readValue()`, or `qFatal()` ends the probe.
void saveValue(const QString &name, const QString &key, const QString &value, bool restamp)
{
    if (name == QLatin1String("SETUPMENU"))
        D::saveSettingData(key, value, group, restamp);
    else if (name == QLatin1String("DVRINFO"))
        D::saveDVRData(group, key, value, restamp);
    else if (name == QLatin1String("BuiltDVRConfig"))
        D::savebuiltDVRData(key, value, group);
    else if (name == QLatin1String("ResumeInfo"))
        D::saveResumeData(group, key, value, true);
    else if (name == QLatin1String("HomeInfo"))
        D::saveHomeData(group, key, value);
    else if (name == QLatin1String("SrcResume"))
        D::saveSrcResume(group, key, value);
    else if (name == QLatin1String("MediaData"))
        D::saveMediaData(group, key, value);
    else if (name == QLatin1String("Gyroscope"))
        D::saveGyroscopeData(key, value, group);
    else if (name == QLatin1String("DABData"))
        D::saveDabData(key, value, group);
    else if (name == QLatin1String("SiriusXM"))
        D::saveSiriusXMData(key, value, group);
    else if (name == QLatin1String("UnableResetData"))
        D::saveUnableResetStoreData(key, value, group);
    else if (name == QLatin1String("ResetStore"))
        D::saveResetStoreData(key, value, group);
    else
        qFatal("no value accessor for %s", qPrintable(name));
}

// The counterpart of `saveValue()`, with the same choice by name. Where the accessor takes a
// default it gets an invalid QVariant, because `observe()` takes an invalid value to mean that the
// key is absent.
QVariant readValue(const QString &name, const QString &key)
{
    if (name == QLatin1String("SETUPMENU"))
        return D::readSettingData(key, QVariant(), group);
    if (name == QLatin1String("DVRINFO"))
        return D::readDVRData(group, key);
    if (name == QLatin1String("BuiltDVRConfig"))
        return D::readbuiltDVRData(key, QVariant(), group);
    if (name == QLatin1String("ResumeInfo"))
        return D::readResumeData(group, key, true);
    if (name == QLatin1String("HomeInfo"))
        return D::readHomeData(group, key);
    if (name == QLatin1String("SrcResume"))
        return D::readSrcResume(group, key);
    if (name == QLatin1String("MediaData"))
        return D::readMediaData(group, key, QVariant());
    if (name == QLatin1String("Gyroscope"))
        return D::readGyroscopeData(key, QVariant(), group);
    if (name == QLatin1String("DABData"))
        return D::readDabData(key, QVariant(), group);
    if (name == QLatin1String("SiriusXM"))
        return D::readSiriusXMData(key, QVariant(), group);
    if (name == QLatin1String("UnableResetData"))
        return D::readUnableResetStoreData(key, QVariant(), group);
    if (name == QLatin1String("ResetStore"))
        return D::readResetStoreData(key, QVariant(), group);
    qFatal("no value accessor for %s", qPrintable(name));
}

QString keyName(int i)
{
    return QStringLiteral("k%1").arg(i);
}

// --- The model: what the store holds after a prefix of the sequence ------

// Per domain: entry (key, or record/field) -> text, and whether the stamp
// check holds. A write without re-stamping keeps the file's stamp, so the
// check holds wherever the content is the one the last re-stamping write
// left, also when a later write brought it back.
struct DomainState {
    QMap<QString, QString> entries;
    bool stampHolds = false;
    // The model's: the content the file's stamp was made for, if any.
    bool stamped = false;
    // Meaningful only while `stamped` is true. An empty map here could also be the content of a
    // file that was stamped when it held nothing.
    QMap<QString, QString> stampedFor;

    // Call this after `entries` has been changed, since it compares the new content. Example: a
    // re-stamping save of k0=a makes the check hold, a plain save of k1=b breaks it, and a plain
    // removal of k1 makes it hold again. The `stamped` test keeps a domain that was never stamped
    // from passing merely because both maps are empty.
    void written(bool restamp)
    {
        if (restamp) {
            stamped = true;
            stampedFor = entries;
        }
        stampHolds = stamped && stampedFor == entries;
    }
    // Compares only what can be observed from outside. `stamped` and `stampedFor` exist in the
    // model alone; `observe()` leaves them at their defaults, so comparing them would make equal
    // stores look different.
    bool operator==(const DomainState &other) const
    {
        return entries == other.entries && stampHolds == other.stampHolds;
    }
};
using State = QMap<QString, DomainState>;

// Turns record r1 with field Seq into the entry "r1/Seq", the form in which the model holds
// plug-in and sensor records. A stored bool true becomes the text "true", which is what
// `someRecords()` puts into the model.
QMap<QString, QString> flatten(const Records &records)
{
    QMap<QString, QString> entries;
    for (auto record = records.cbegin(); record != records.cend(); ++record) {
        for (auto field = record.value().cbegin(); field != record.value().cend(); ++field)
            entries.insert(record.key() + QLatin1Char('/') + field.key(), field.value().toString());
    }
    return entries;
}

// What a removal of files whose names start with `prefix` (any case)
// takes away.
void removeFiles(State &state, const QString &prefix)
{
    // Dropping the whole DomainState also forgets its stamp, so a later write without re-stamping
    // starts from an unstamped file. An empty prefix would match every domain; `apply()` therefore
    // filters empty names out first.
    for (const Domain &d : domains()) {
        if (d.name.startsWith(prefix, Qt::CaseInsensitive))
            state.remove(d.name);
    }
}

// --- Calls ---------------------------------------------------------------

enum class Kind {
    SaveStamped,   // general settings, re-stamped
    SavePlain,     // general settings, stamp left
    RemoveSetting, // removeSettingData
    SaveDvr,
    SavePlugins,
    SaveSensors,
    ClearSensors,
    SavePlainDomain,
    SaveBuiltMany,  // saveMultiplebuiltDVRData
    SaveResumeMany, // saveResumeData with a hash
    ClearingRead,   // readResumeData clearing its keys
    ClearFile,
    DeleteConfig,
    Reset,
};
// Relies on Reset being the last enumerator. A new kind goes before it, with its own entry at the
// same position in `kindNames` and in `weights`.
constexpr int kindCount = int(Kind::Reset) + 1;

// One step of the sequence, complete in itself: `make()` settles all random choices, so
// `perform()` and `apply()` carry out the same step, one on the store and one on the model. Which
// fields are filled depends on the kind; the rest stay empty.
struct Call {
    Kind kind;
    QString domain;
    QStringList names;              // keys, records, or clearFile's names
    QMap<QString, QString> entries; // what a save writes (key or record/field -> text)
    bool restamp = false;
    // A clearing read: what it must return.
    QMap<QString, QString> expectedRead;

    QString text() const;
};

// Produces for example "save-dvr DVRINFO k1=v7n4 restamp=1". The restamp flag is printed for the
// kinds where `make()` draws it at random; for the two general settings saves the name of the kind
// already tells it.
QString Call::text() const
{
    // Indexed by the value of Kind, so the names must stay in the order of the enumerators, one
    // for each.
    static const char *const kindNames[] = {"save-stamped",     "save-plain",    "remove-setting",
                                            "save-dvr",         "save-plugins",  "save-sensors",
                                            "clear-sensors",    "save-domain",   "save-built-many",
                                            "save-resume-many", "clearing-read", "clear-file",
                                            "delete-config",    "reset"};
    QStringList parts{QLatin1String(kindNames[int(kind)])};
    if (!domain.isEmpty())
        parts << domain;
    if (!names.isEmpty())
        parts << names.join(QLatin1Char(','));
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        parts << entry.key() + QLatin1Char('=') + entry.value();
    if (kind == Kind::SaveDvr || kind == Kind::SavePlugins || kind == Kind::RemoveSetting)
        parts << QStringLiteral("restamp=%1").arg(restamp ? 1 : 0);
    return parts.join(QLatin1Char(' '));
}

// The way back from the flat form: "r1/Seq" becomes field Seq of record r1. ModuleOnOff goes to
// the store as a real bool, whatever its text; that agrees with the model because `someRecords()`
// gives it no other text than "true".
Records recordsOf(const QMap<QString, QString> &entries)
{
    Records records;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const QString record = entry.key().section(QLatin1Char('/'), 0, 0);
        const QString field = entry.key().section(QLatin1Char('/'), 1);
        records[record].insert(field, field == QLatin1String("ModuleOnOff") ? QVariant(true) : QVariant(entry.value()));
    }
    return records;
}

// Makes the one library call that a step stands for. What it does to the store must match what
// `apply()` does to the model; a change to one without the other turns into false verdicts.
void perform(const Call &call)
{
    switch (call.kind) {
    case Kind::SaveStamped:
    case Kind::SavePlain:
    case Kind::SaveDvr:
    case Kind::SavePlainDomain:
        // These kinds carry exactly one entry, so the first is the whole save.
        return saveValue(call.domain, call.entries.firstKey(), call.entries.first(), call.restamp);
    case Kind::RemoveSetting:
        return D::removeSettingData(call.names.first(), group, call.restamp);
    case Kind::SavePlugins:
        return D::savePluginsInfo(group, recordsOf(call.entries), call.restamp);
    case Kind::SaveSensors:
        return D::saveBleTpmsInfo(recordsOf(call.entries), group);
    case Kind::ClearSensors:
        return D::clearBleTpmsInfo(group);
    case Kind::SaveBuiltMany: {
        QMap<QString, QMap<QString, QVariant>> values;
        for (auto entry = call.entries.cbegin(); entry != call.entries.cend(); ++entry)
            values[group].insert(entry.key(), entry.value());
        return D::saveMultiplebuiltDVRData(values);
    }
    case Kind::SaveResumeMany: {
        QHash<QString, QVariant> values;
        for (auto entry = call.entries.cbegin(); entry != call.entries.cend(); ++entry)
            values.insert(entry.key(), entry.value());
        return D::saveResumeData(group, values, true);
    }
    case Kind::ClearingRead:
        // Performed by run(), which checks what it returns.
        return;
    case Kind::ClearFile:
        // The order of the names is kept, the empty one included, so the empty name can arrive in
        // any of the four positions.
        return D::clearFile(call.names.value(0), call.names.value(1), call.names.value(2), call.names.value(3));
    case Kind::DeleteConfig:
        return D::deleteConfigData(call.domain);
    case Kind::Reset:
        return D::clearSettingData();
    }
}

// Applies a step to the model without touching the store. It is used while the sequence is being
// made, to know what is stored at each point, and again by `verify()` to compute the expected
// state.
void apply(const Call &call, State &state)
{
    switch (call.kind) {
    case Kind::SaveStamped:
    case Kind::SavePlain:
    case Kind::SaveDvr:
    case Kind::SavePlainDomain:
    case Kind::SavePlugins:
    case Kind::SaveSensors:
    case Kind::SaveBuiltMany:
    case Kind::SaveResumeMany: {
        // `operator[]` creates a domain that was absent or removed as an empty, unstamped one. The
        // save then merges its entries in and leaves the others as they were.
        DomainState &d = state[call.domain];
        for (auto entry = call.entries.cbegin(); entry != call.entries.cend(); ++entry)
            d.entries.insert(entry.key(), entry.value());
        d.written(call.restamp);
        return;
    }
    case Kind::RemoveSetting: {
        DomainState &d = state[call.domain];
        d.entries.remove(call.names.first());
        d.written(call.restamp);
        return;
    }
    case Kind::ClearSensors:
        // Leaves a domain without entries rather than no domain. The two compare equal in
        // `judge()`, which looks up a missing domain as a default DomainState.
        state[call.domain].entries.clear();
        state[call.domain].written(false);
        return;
    case Kind::ClearingRead:
        for (const QString &key : call.names)
            state[call.domain].entries.remove(key);
        // ResumeInfo is not a stamped domain, so this leaves `stampHolds` false, as `observe()`
        // reports it.
        state[call.domain].written(false);
        return;
    case Kind::ClearFile:
        for (const QString &name : call.names) {
            // An empty name is a prefix of every domain and would wipe the whole model.
            if (!name.isEmpty())
                removeFiles(state, name);
        }
        return;
    case Kind::DeleteConfig:
        // Takes away exactly the named domain, without the prefix match that ClearFile uses, and
        // also when the domain is one that Reset keeps.
        state.remove(call.domain);
        return;
    case Kind::Reset:
        for (const Domain &d : domains()) {
            if (!d.keptByReset)
                state.remove(d.name);
        }
        return;
    }
}

// --- The sequence ----------------------------------------------------------

class Sequence
{
public:
    // The same seed gives the same calls in every run of the program, which is how `verify` after
    // a reboot knows what `run` did without any record of it. Calls are made one at a time, so a
    // smaller count yields the beginning of the longer sequence.
    Sequence(quint32 seed, int count);
    const QVector<Call> &calls() const { return m_calls; }

private:
    Kind drawKind();
    Call make(Kind kind);
    // Names the seed and the number of the call being made, counted from 1 as in the "begin"
    // lines: with seed 7 the fourth call writes "v7n4". This works because the call is appended to
    // `m_calls` only after `make()` has returned.
    QString newValue() { return QStringLiteral("v%1n%2").arg(m_seed).arg(m_calls.size() + 1); }
    QString anyKey() { return keyName(int(m_random.bounded(keysPerDomain))); }
    QStringList someKeys();
    QMap<QString, QString> someRecords(bool plugins);

    quint32 m_seed;
    QRandomGenerator m_random;
    QVector<Call> m_calls;
    // `make()` consults it to choose a stored setting to remove and to predict what a clearing
    // read returns.
    State m_state; // after the calls made so far
};

Sequence::Sequence(quint32 seed, int count)
    : m_seed(seed)
    , m_random(seed)
{
    QVector<Kind> first;
    for (int i = 0; i < kindCount; ++i)
        first.append(Kind(i));
    std::shuffle(first.begin(), first.end(), m_random);
    while (m_calls.size() < count) {
        // The shuffled list covers the first `kindCount` calls, after which the weights decide. A
        // count below `kindCount` uses only part of the list.
        const Kind kind = m_calls.size() < first.size() ? first.at(m_calls.size()) : drawKind();
        // `make()` must see the state before its own call, so the model is advanced only
        // afterwards: a clearing read predicts the values that are stored until it clears them.
        const Call call = make(kind);
        apply(call, m_state);
        m_calls.append(call);
    }
}

Kind Sequence::drawKind()
{
    // Saves dominate, as on the unit; every removal stays frequent enough to
    // be cut often.
    static const int weights[kindCount] = {16, 8, 6, 8, 8, 5, 3, 18, 4, 4, 6, 4, 4, 3};
    int total = 0;
    for (int w : weights)
        total += w;
    // The weights add up to 97, so `pick` is between 0 and 96. A pick of 20 is not below 16,
    // becomes 4, and 4 is below 8: the result is SavePlain.
    int pick = int(m_random.bounded(total));
    for (int i = 0; i < kindCount; ++i) {
        if (pick < weights[i])
            return Kind(i);
        pick -= weights[i];
    }
    // Not reached, since `pick` starts below the sum of the weights; it gives the function a value
    // on every path.
    return Kind::SaveStamped;
}

// Returns one or two different keys in sorted order. The coin is tossed only when the second draw
// differs from the first, so two keys come out in about one case of three.
QStringList Sequence::someKeys()
{
    QStringList keys{anyKey()};
    const QString other = anyKey();
    if (other != keys.first() && m_random.bounded(2) == 0)
        keys.append(other);
    keys.sort();
    return keys;
}

// Makes one or two records. Both draws may give the same name, and then the second replaces the
// first. Within a domain a record always has the same two fields, so saving it again overwrites
// all of it, and the model need not know whether the store merges or replaces a record.
QMap<QString, QString> Sequence::someRecords(bool plugins)
{
    QMap<QString, QString> entries;
    const int records = 1 + int(m_random.bounded(2));
    for (int i = 0; i < records; ++i) {
        const QString record = QStringLiteral("r%1").arg(m_random.bounded(keysPerDomain));
        // The suffix keeps two records of one call apart: "v7n4r0" and "v7n4r1".
        const QString value = newValue() + QLatin1Char('r') + QString::number(i);
        if (plugins) {
            entries.insert(record + QStringLiteral("/ModuleOnOff"), QStringLiteral("true"));
            entries.insert(record + QStringLiteral("/Seq"), value);
        } else {
            entries.insert(record + QStringLiteral("/Id"), value);
            entries.insert(record + QStringLiteral("/Psi"), QString::number(30 + i));
        }
    }
    return entries;
}

// Every draw advances the shared generator, so adding, dropping or reordering a draw in any case
// changes all later calls of a seed. `run` and `verify` must therefore come from the same build.
Call Sequence::make(Kind kind)
{
    Call call{kind, {}, {}, {}, false, {}};
    switch (kind) {
    case Kind::SaveStamped:
    case Kind::SavePlain:
        call.domain = QStringLiteral("SETUPMENU");
        call.restamp = kind == Kind::SaveStamped;
        call.entries.insert(anyKey(), newValue());
        break;
    case Kind::RemoveSetting: {
        // Only a stored key: removing an absent one may or may not rewrite
        // the file, and the stamp check after it would be a guess.
        const QStringList stored = m_state.value(QStringLiteral("SETUPMENU")).entries.keys();
        // With no setting stored, the step becomes a re-stamping save, so the sequence still gets
        // a call in this place.
        if (stored.isEmpty())
            return make(Kind::SaveStamped);
        call.domain = QStringLiteral("SETUPMENU");
        call.names = QStringList{stored.at(int(m_random.bounded(stored.size())))};
        call.restamp = m_random.bounded(2) == 0;
        break;
    }
    case Kind::SaveDvr:
        call.domain = QStringLiteral("DVRINFO");
        // Re-stamps in two cases of three; the third leaves content that differs from what the
        // stamp was made for.
        call.restamp = m_random.bounded(3) != 0;
        call.entries.insert(anyKey(), newValue());
        break;
    case Kind::SavePlugins:
        call.domain = QStringLiteral("PluginsInfo");
        call.restamp = m_random.bounded(3) != 0;
        call.entries = someRecords(true);
        break;
    case Kind::SaveSensors:
        call.domain = QStringLiteral("BleTpmsInfo");
        call.entries = someRecords(false);
        break;
    case Kind::ClearSensors:
        call.domain = QStringLiteral("BleTpmsInfo");
        break;
    case Kind::SavePlainDomain: {
        const QStringList plain = plainDomains();
        call.domain = plain.at(int(m_random.bounded(plain.size())));
        call.entries.insert(anyKey(), newValue());
        break;
    }
    case Kind::SaveBuiltMany:
    case Kind::SaveResumeMany:
        call.domain = kind == Kind::SaveBuiltMany ? QStringLiteral("BuiltDVRConfig") : QStringLiteral("ResumeInfo");
        // The key is appended because `newValue()` returns the same text throughout one call: k0
        // gets "v7n4k0" and k2 gets "v7n4k2".
        for (const QString &key : someKeys())
            call.entries.insert(key, newValue() + key);
        break;
    case Kind::ClearingRead: {
        call.domain = QStringLiteral("ResumeInfo");
        call.names = someKeys();
        const QMap<QString, QString> stored = m_state.value(call.domain).entries;
        // A key that is not stored is expected as an empty string, the form `clearingRead()` gives
        // to an invalid value.
        for (const QString &key : qAsConst(call.names))
            call.expectedRead.insert(key, stored.value(key));
        break;
    }
    case Kind::ClearFile: {
        // Two domains and a name the device keeps files under; one name
        // empty, which is skipped.
        QStringList names = {domains().at(int(m_random.bounded(domains().size()))).name,
                             domains().at(int(m_random.bounded(domains().size()))).name, QStringLiteral("KRMA7702Info"),
                             QString()};
        std::shuffle(names.begin(), names.end(), m_random);
        call.names = names;
        break;
    }
    case Kind::DeleteConfig:
        call.domain = domains().at(int(m_random.bounded(domains().size()))).name;
        break;
    case Kind::Reset:
        break;
    }
    return call;
}

// --- Output ----------------------------------------------------------------

void say(const QString &line)
{
    reportLine(line.toUtf8());
}

QString basePath()
{
    // Empty when the variable is not set, which `main()` refuses before anything uses the path.
    return QFile::decodeName(qgetenv(TestRoots::environmentName()));
}

QString settingsDirectory()
{
    return basePath() + QStringLiteral("/nvm/Korvane");
}

QString describe(const QMap<QString, QString> &entries)
{
    QStringList parts;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        parts << entry.key() + QLatin1Char('=') + entry.value();
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// --- Modes -----------------------------------------------------------------

bool flushDirectory(const QString &path)
{
    // A directory is opened read-only just to get a descriptor for `fsync()`, which makes the
    // entries created in it durable.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is taken before `close()`, so the descriptor is released on failure too.
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// Succeeds as well when the directories already exist, so `run` can follow a separate `prepare`.
int prepare()
{
    const QString base = basePath();
    const QString parent = QFileInfo(base).absolutePath();
    if (!QDir().mkpath(base + QStringLiteral("/nvm")) || !QDir().mkpath(base + QStringLiteral("/tmp"))) {
        say(QStringLiteral("error cannot create the roots below ") + base);
        return 1;
    }
    ::sync();
    // The entries nvm and tmp are in `base`, but the entry of `base` itself is in its parent, so
    // both need a flush. Only then is "ready" printed: a cut after that line must not cost the
    // roots themselves.
    if (!flushDirectory(base) || !flushDirectory(parent)) {
        say(QStringLiteral("error cannot flush the roots"));
        return 1;
    }
    say(QStringLiteral("ready"));
    return 0;
}

// Returns nothing when the read was right, otherwise a remark with a leading space that `run()`
// appends to the "ack" line. A wrong result does not stop the run.
QString clearingRead(const Call &call)
{
    const QHash<QString, QVariant> read = D::readResumeData(group, call.names, true, true);
    QMap<QString, QString> got;
    // Invalid values become empty strings to match `expectedRead`. A key missing from the result
    // altogether still counts as wrong, because the maps then differ in size.
    for (auto value = read.cbegin(); value != read.cend(); ++value)
        got.insert(value.key(), value.value().isValid() ? value.value().toString() : QString());
    return got == call.expectedRead
             ? QString()
             : QStringLiteral(" read-wrong expected=%1 got=%2").arg(describe(call.expectedRead), describe(got));
}

int run(const Sequence &sequence)
{
    if (prepare() != 0)
        return 1;
    int i = 0;
    for (const Call &call : sequence.calls()) {
        ++i;
        // Printed before the call starts, so that a cut during the call leaves a "begin" without
        // its "ack". The numbers count from 1: after "ack 5" the first five calls are
        // acknowledged, and the one possibly in flight is at index 5.
        say(QStringLiteral("begin %1 %2").arg(i).arg(call.text()));
        QElapsedTimer timer;
        timer.start();
        QString remark;
        if (call.kind == Kind::ClearingRead)
            remark = clearingRead(call);
        else
            perform(call);
        const qint64 ms = timer.elapsed();
        // Read straight after the call, before another store call can replace it.
        const int status = D::lastWriteStatus();
        say(QStringLiteral("ack %1 %2 %3%4")
                .arg(i)
                .arg(status == D::WriteOk ? QStringLiteral("ok") : QString::number(status))
                .arg(ms)
                .arg(remark));
    }
    say(QStringLiteral("idle"));
    // `pause()` returns after a handled signal, hence the loop. The process never leaves this mode
    // by itself.
    for (;;)
        ::pause();
}

// Reads a domain through the library into the form the model uses. For shape Values it asks for
// the known keys alone, so a key outside k0 to k2 would go unnoticed; the record domains are read
// as a whole group.
DomainState observe(const Domain &d)
{
    DomainState seen;
    if (d.shape == Shape::Values) {
        for (int i = 0; i < keysPerDomain; ++i) {
            const QVariant value = readValue(d.name, keyName(i));
            if (value.isValid())
                seen.entries.insert(keyName(i), value.toString());
        }
    } else {
        Records records;
        if (d.shape == Shape::Plugins)
            D::readPluginsInfo(group, records);
        else
            D::readBleTpmsInfo(records, group);
        seen.entries = flatten(records);
    }
    // Domains without a stamp are not checked and report false, which is what the model holds for
    // them, since no call re-stamps them.
    seen.stampHolds = d.stamped && D::checkConfigData(d.name);
    return seen;
}

// The verdict for one domain: the state after the acknowledged calls, or
// after the call in flight too. A re-stamping write cut between its two
// renames leaves its new content under the old stamp.
bool judge(const Domain &d, const State &acknowledged, const State *inFlight, const Call *flying)
{
    const DomainState seen = observe(d);
    const QStringList files = domainFiles(settingsDirectory(), d.name);
    const QString prefix = QStringLiteral("domain %1 ").arg(d.name);
    const DomainState before = acknowledged.value(d.name);
    // More than one file for a domain fails even if the values read are right, so this comes
    // before any comparison of content.
    if (files.size() > 1) {
        say(prefix + QStringLiteral("FAIL split files=") + files.join(QLatin1Char(',')));
        return false;
    }
    // Tested first, so a domain that the call in flight does not change is reported as
    // acknowledged.
    if (seen == before) {
        say(prefix + QStringLiteral("acknowledged %1").arg(describe(seen.entries)));
        return true;
    }
    if (inFlight) {
        const DomainState after = inFlight->value(d.name);
        if (seen == after) {
            say(prefix + QStringLiteral("in-flight %1").arg(describe(seen.entries)));
            return true;
        }
        // Restricted to the domain the call in flight writes; in any other domain a failing stamp
        // check has no such excuse. Example: k0=a was acknowledged and a re-stamping save of k0=b
        // is cut. Reading k0=b with a failing check is accepted here, while k0=b with a passing
        // check has already matched `after`.
        const bool restamping = flying->domain == d.name && flying->restamp;
        if (restamping && seen.entries == after.entries && !seen.stampHolds) {
            say(prefix + QStringLiteral("window new content under the old stamp %1").arg(describe(seen.entries)));
            return true;
        }
    }
    // Named against the acknowledged state: what is missing or changed
    // (lost), and what is there that it does not hold (came back, or was
    // never written).
    QMap<QString, QString> lost;
    // A changed value appears in both maps: if k0=a was acknowledged and k0=b is read, `lost` has
    // k0=a and `extra` has k0=b. If only the stamp differs, both are empty and the two stamp
    // fields of the line show the difference.
    QMap<QString, QString> extra;
    for (auto entry = before.entries.cbegin(); entry != before.entries.cend(); ++entry) {
        if (seen.entries.value(entry.key()) != entry.value())
            lost.insert(entry.key(), entry.value());
    }
    for (auto entry = seen.entries.cbegin(); entry != seen.entries.cend(); ++entry) {
        if (before.entries.value(entry.key()) != entry.value())
            extra.insert(entry.key(), entry.value());
    }
    say(prefix
        + QStringLiteral("FAIL lost=%1 extra=%2 expected=%3 stamp=%4 got=%5 stamp=%6 files=%7")
              .arg(describe(lost), describe(extra), describe(before.entries))
              .arg(before.stampHolds ? 1 : 0)
              .arg(describe(seen.entries))
              .arg(seen.stampHolds ? 1 : 0)
              .arg(files.join(QLatin1Char(','))));
    return false;
}

// Rebuilds the expected state from the sequence alone, so it needs the seed and count that `run`
// was given. The result is in the printed verdict: the return value is 0 for a failed verdict too.
int verify(const Sequence &sequence, int acknowledged)
{
    const QVector<Call> &calls = sequence.calls();
    State before;
    // The second bound covers an acknowledged number larger than the sequence.
    for (int i = 0; i < acknowledged && i < calls.size(); ++i)
        apply(calls.at(i), before);
    // False when every call was acknowledged; then no change beyond `before` is accepted.
    const bool flying = acknowledged < calls.size();
    State after = before;
    if (flying)
        apply(calls.at(acknowledged), after);
    QStringList failed;
    // Each domain is judged by itself, so a Reset or ClearFile cut halfway may have removed some
    // domains and not others. The loop goes on after a failure in order to name every failed
    // domain.
    for (const Domain &d : domains()) {
        if (!judge(d, before, flying ? &after : nullptr, flying ? &calls.at(acknowledged) : nullptr))
            failed.append(d.name);
    }
    say(failed.isEmpty() ? QStringLiteral("verdict pass")
                         : QStringLiteral("verdict fail ") + failed.join(QLatin1Char(',')));
    return 0;
}

int list(const Sequence &sequence)
{
    int i = 0;
    for (const Call &call : sequence.calls())
        say(QStringLiteral("call %1 %2").arg(++i).arg(call.text()));
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    // Checked before the library is set up, so the probe does not touch a store when no roots are
    // given. Wrong usage returns 2, unlike the 1 of a failed preparation.
    if (basePath().isEmpty()) {
        say(QStringLiteral("error no roots: set ") + QLatin1String(TestRoots::environmentName()));
        return 2;
    }
    DataSaveControl::initQSettingPath();
    if (mode == QLatin1String("prepare"))
        return prepare();
    // Missing or unreadable numbers become 0, and a count of 0 gives an empty sequence.
    const Sequence sequence(arguments.value(1).toUInt(), arguments.value(2).toInt());
    if (mode == QLatin1String("run"))
        return run(sequence);
    if (mode == QLatin1String("verify"))
        return verify(sequence, arguments.value(3).toInt());
    if (mode == QLatin1String("list"))
        return list(sequence);
    say(QStringLiteral("error unknown mode ") + mode);
    return 2;
}
