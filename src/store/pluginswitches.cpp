#include "pluginswitches_p.h"

#include "readstate_p.h"

#include <algorithm>
#include <iterator>

namespace
{
using namespace Store;

const char *const switchKeys[] = {"ModuleOnOff", "ActivityOnOff"};

template <typename Predicate>
bool isAnySwitchKey(Predicate matches)
{
    return std::any_of(std::begin(switchKeys), std::end(switchKeys), matches);
}

bool isSwitchKey(const QString &key)
{
    return isAnySwitchKey([&](const char *name) { return key == QLatin1String(name); });
}

bool isSwitchValue(const QVariant &value)
{
    const QString text = value.toString();
    return text == QLatin1String("true") || text == QLatin1String("false");
}

bool switchesAreValid(const RecordSet &records)
{
    for (const auto &entries : records) {
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            if (isSwitchKey(entry.key()) && !isSwitchValue(entry.value()))
                return false;
        }
    }
    return true;
}

// Whether one of the keys that could not be parsed (as parsableText()
// names them, "section/record\key" in the file's own form) is an on/off
// switch of a record of `group`.
bool hasUnreadableSwitch(const QList<QByteArray> &unreadableKeys, const QString &group)
{
    const QByteArray section = group.toUtf8() + '/';
    for (const QByteArray &key : unreadableKeys) {
        if (key.startsWith(section)
            && isAnySwitchKey([&](const char *name) { return key.endsWith('\\' + QByteArray(name)); }))
            return true;
    }
    return false;
}
} // namespace

namespace Store
{
bool pluginSwitchesAreValid(const SettingsSnapshot &snapshot, const QString &group)
{
    return switchesAreValid(snapshot.records(group)) && !hasUnreadableSwitch(snapshot.unreadableKeys(), group);
}
} // namespace Store
