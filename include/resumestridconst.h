/*
 * Names the groups and entries under which the playback state is recorded, so that the code that
 * saves it and the code that restores it meet at the same texts. A reader needs the group as well
 * as the entry name. Blanks inside a text are part of it, so trimming or collapsing them addresses
 * a different entry.
 */
#ifndef DEDEDERUD_RESUMESTRIDCONST_H
#define DEDEDERUD_RESUMESTRIDCONST_H

#include <dedederud_export.h>

#include <QString>

/**
 * Media-resume records: the names ending in Group are record groups, the
 * others name a record's entries. Many texts hold blanks.
 */
namespace ResumeStrIdConst
{

DEDEDERUD_EXPORT extern const QString streamingGroup;
DEDEDERUD_EXPORT extern const QString fileGroup;
DEDEDERUD_EXPORT extern const QString mediaState;
DEDEDERUD_EXPORT extern const QString rearAudio;
DEDEDERUD_EXPORT extern const QString frontAudio;
DEDEDERUD_EXPORT extern const QString resVpp;
DEDEDERUD_EXPORT extern const QString resSecondDisp;
DEDEDERUD_EXPORT extern const QString mediaType;
DEDEDERUD_EXPORT extern const QString deviceType;
DEDEDERUD_EXPORT extern const QString playTime;
DEDEDERUD_EXPORT extern const QString offsetDir;
DEDEDERUD_EXPORT extern const QString devUuid;
DEDEDERUD_EXPORT extern const QString resumeData;
DEDEDERUD_EXPORT extern const QString filePath;
DEDEDERUD_EXPORT extern const QString fileName;
DEDEDERUD_EXPORT extern const QString videoPath;
DEDEDERUD_EXPORT extern const QString videoName;
// Separate from playTime above: a position saved under one name is not found under the other.
DEDEDERUD_EXPORT extern const QString videoPlayTime;
DEDEDERUD_EXPORT extern const QString photoPath;
DEDEDERUD_EXPORT extern const QString photoName;
DEDEDERUD_EXPORT extern const QString photoOffset;
// A group again, although entries stand before and after it; the declaration order does not mark
// where a group ends.
DEDEDERUD_EXPORT extern const QString activityGroup;
DEDEDERUD_EXPORT extern const QString activityName;
DEDEDERUD_EXPORT extern const QString deviceListGroup;
DEDEDERUD_EXPORT extern const QString avmAngle;

} // namespace ResumeStrIdConst

#endif // DEDEDERUD_RESUMESTRIDCONST_H
