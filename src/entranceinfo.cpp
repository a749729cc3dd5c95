/*
 * Builds the list of home screen entrances from a constant table, in the table's order.
 * getEntranceInfos() turns each row into an EntranceInfo_t through toEntranceInfo() and returns a
 * new list on each call. Titles are translated during that call, so a list fetched before a change
 * of language keeps its old titles and has to be fetched again.
 */
#include "entranceinfo.h"

#include <QObject>

namespace
{
// The numbers reach callers through EntranceInfo_t::type, so renumbering an entry changes what
// they receive.
enum EntranceType {
    OwnFunction = 1,
    CarPlayApplication = 4,
    Projection = 16,
};

// Holds plain pointers to literals, so the table needs no QString before toEntranceInfo() runs.
struct Entrance {
    const char *name;
    const char *icon;
    const char *title; // source text in context "QObject"; null: no title
    EntranceType type;
};

// The home screen's entrances in display order.
const Entrance entrances[] = {
    {"btphone", ":/images/01_phone", QT_TRANSLATE_NOOP("QObject", "Phone"), OwnFunction},
    {"btMusicMode", ":/images/01_bt_music", QT_TRANSLATE_NOOP("QObject", "Music"), OwnFunction},
    {"usb", ":/images/01_usb", QT_TRANSLATE_NOOP("QObject", "USB"), OwnFunction},
    {"card", ":/images/01_card", QT_TRANSLATE_NOOP("QObject", "Card"), OwnFunction},
    {"setup", ":/images/01_setup", QT_TRANSLATE_NOOP("QObject", "Setup"), OwnFunction},
    {"device", ":/images/01_device", QT_TRANSLATE_NOOP("QObject", "Device"), OwnFunction},
    {"carplay", ":/images/01_carplay_icon", nullptr, Projection},
    {"AndroidAuto", ":/images/01_android_auto", nullptr, Projection},
    {"cpapp_gps", ":/images/01_gps_01", QT_TRANSLATE_NOOP("QObject", "GPS in CarPlay"), CarPlayApplication},
    {"cpapp_music", ":/images/01_music", QT_TRANSLATE_NOOP("QObject", "Music in CarPlay"), CarPlayApplication},
    {"cpapp_phone", ":/images/01_phone_01", QT_TRANSLATE_NOOP("QObject", "Phone in CarPlay"), CarPlayApplication},
};

// An entrance without a title keeps the default, empty one; "carplay" and "AndroidAuto" are such
// rows.
EntranceInfo_t toEntranceInfo(const Entrance &entrance)
{
    EntranceInfo_t info;
    info.name = QString::fromLatin1(entrance.name);
    info.icon = QString::fromLatin1(entrance.icon);
    // Translated now, so that the list follows the current language.
    if (entrance.title)
        info.title = QObject::tr(entrance.title);
    info.type = entrance.type;
    return info;
}
}

QSharedPointer<QList<EntranceInfo_t> > EntranceInfo::getEntranceInfos()
{
    QSharedPointer<QList<EntranceInfo_t> > infos(new QList<EntranceInfo_t>);
    for (const Entrance &entrance : entrances)
        infos->append(toEntranceInfo(entrance));
    return infos;
}
