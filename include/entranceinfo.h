#ifndef DEDEDERUD_ENTRANCEINFO_H
#define DEDEDERUD_ENTRANCEINFO_H

#include <dedederud_export.h>

#include <QList>
#include <QSharedPointer>
#include <QString>

/// One entrance of the home screen.
struct EntranceInfo_t {
    QString name;  ///< identifier, such as "btphone"
    QString icon;  ///< resource path of the icon, in the caller's resources
    QString title; ///< translated title; empty for the projection entrances
    int type = 0;  ///< 1 own function, 4 application inside CarPlay, 16 projection
};

/// The entrances of the home screen.
class DEDEDERUD_EXPORT EntranceInfo
{
public:
    /// A new list of the eleven entrances in display order, with the titles
    /// translated by the translator installed at the time of the call. The
    /// list belongs to the caller.
    static QSharedPointer<QList<EntranceInfo_t> > getEntranceInfos();
};

#endif
