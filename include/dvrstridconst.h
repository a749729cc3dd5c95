/*
 * Gives dash-cam code one shared set of texts for naming options, their choices and the recorder's
 * own keys. The two namespaces are separate vocabularies: DvrStrIdConst pairs an option with its
 * choices, while DVRSrtIdConst lists independent recorder entries. No identifier occurs in both,
 * so qualifying a name with the wrong namespace fails to compile instead of picking a wrong key.
 * The header only declares the objects; an edit to a text belongs at its definition.
 */
#ifndef DEDEDERUD_DVRSTRIDCONST_H
#define DEDEDERUD_DVRSTRIDCONST_H

#include <dedederud_export.h>

#include <QString>

/**
 * Dash-cam option names, each followed by its choices. The texts carry the
 * prefix "Dvr" without a dot.
 */
namespace DvrStrIdConst
{

DEDEDERUD_EXPORT extern const QString Resolution;
DEDEDERUD_EXPORT extern const QString Resolution1440P30;
DEDEDERUD_EXPORT extern const QString Resolution1296P30;
DEDEDERUD_EXPORT extern const QString Resolution1080P60;
DEDEDERUD_EXPORT extern const QString Resolution1080P30;
// The order is no ranking: 1080P60 stands before 1080P30, but 720P30 before 720P60, so a position
// must not be read as quality.
DEDEDERUD_EXPORT extern const QString Resolution720P30;
DEDEDERUD_EXPORT extern const QString Resolution720P60;

DEDEDERUD_EXPORT extern const QString VideoLength;
DEDEDERUD_EXPORT extern const QString VideoLength1M;
DEDEDERUD_EXPORT extern const QString VideoLength3M;
DEDEDERUD_EXPORT extern const QString VideoLength5M;

DEDEDERUD_EXPORT extern const QString VoiceRecording;

// Qualify this name: DABSaveDataConst and SetupStrIdConst declare a Frequency too, and importing
// two of these namespaces makes the bare name ambiguous.
DEDEDERUD_EXPORT extern const QString Frequency;
DEDEDERUD_EXPORT extern const QString Frequency50Hz;
DEDEDERUD_EXPORT extern const QString Frequency60Hz;

DEDEDERUD_EXPORT extern const QString Beep;

DEDEDERUD_EXPORT extern const QString Volume;

DEDEDERUD_EXPORT extern const QString GSensor;
DEDEDERUD_EXPORT extern const QString GSensorOff;
DEDEDERUD_EXPORT extern const QString GSensorHigh;
DEDEDERUD_EXPORT extern const QString GSensorMedium;
DEDEDERUD_EXPORT extern const QString GSensorLow;

DEDEDERUD_EXPORT extern const QString LDWS;

DEDEDERUD_EXPORT extern const QString FCWS;

DEDEDERUD_EXPORT extern const QString ParkingMode;
DEDEDERUD_EXPORT extern const QString ParkingModeOff;
DEDEDERUD_EXPORT extern const QString ParkingModeHigh;
DEDEDERUD_EXPORT extern const QString ParkingModeMedium;
DEDEDERUD_EXPORT extern const QString ParkingModeLow;

DEDEDERUD_EXPORT extern const QString AutoRecordingOnBoot;

} // namespace DvrStrIdConst

/**
 * Recorder configuration and status keys of the dash-cam, without a group.
 * Not to be confused with the option names of DvrStrIdConst.
 */
namespace DVRSrtIdConst
{

DEDEDERUD_EXPORT extern const QString front_resolution;
DEDEDERUD_EXPORT extern const QString front_fps;
DEDEDERUD_EXPORT extern const QString rear_resolution;
DEDEDERUD_EXPORT extern const QString rear_fps;
DEDEDERUD_EXPORT extern const QString format;
DEDEDERUD_EXPORT extern const QString file_length;
DEDEDERUD_EXPORT extern const QString bit_rate;
DEDEDERUD_EXPORT extern const QString isAudio;
DEDEDERUD_EXPORT extern const QString isLoop;
// A key of its own beside isAudio; reading one says nothing about the other.
DEDEDERUD_EXPORT extern const QString isAudioStatus;
DEDEDERUD_EXPORT extern const QString isRecordStatus;
DEDEDERUD_EXPORT extern const QString isFrondStatus;

} // namespace DVRSrtIdConst

#endif // DEDEDERUD_DVRSTRIDCONST_H
