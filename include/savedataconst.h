#ifndef DEDEDERUD_SAVEDATACONST_H
#define DEDEDERUD_SAVEDATACONST_H

#include <dedederud_export.h>

#include <QString>

/**
 * Record keys of the digital and analogue radio: presets, settings and
 * resume points.
 */
namespace DABSaveDataConst
{

// Digital-radio presets
DEDEDERUD_EXPORT extern const QString Preset;
DEDEDERUD_EXPORT extern const QString ServiceID;
DEDEDERUD_EXPORT extern const QString EnsembleID;
DEDEDERUD_EXPORT extern const QString ProgramName;
DEDEDERUD_EXPORT extern const QString ProgramShortName;
DEDEDERUD_EXPORT extern const QString EnsembleIndex;
DEDEDERUD_EXPORT extern const QString EnsembleEcc;

// Radio settings
DEDEDERUD_EXPORT extern const QString DABSetting;
DEDEDERUD_EXPORT extern const QString comfortScan;
DEDEDERUD_EXPORT extern const QString serviceFollowing;
DEDEDERUD_EXPORT extern const QString DABToFMFollowing;
DEDEDERUD_EXPORT extern const QString antennaPower;
DEDEDERUD_EXPORT extern const QString TPEGTimeValue;
DEDEDERUD_EXPORT extern const QString RadioAFOnOff;
DEDEDERUD_EXPORT extern const QString RadioREGOnOff;
DEDEDERUD_EXPORT extern const QString RadioTAOnOff;

// Digital-radio resume point
DEDEDERUD_EXPORT extern const QString DABResume;
DEDEDERUD_EXPORT extern const QString playindex;
DEDEDERUD_EXPORT extern const QString stationNameResume;
DEDEDERUD_EXPORT extern const QString lastStationEcc;

// Flags outside any group
DEDEDERUD_EXPORT extern const QString FactoryResetFlag;
DEDEDERUD_EXPORT extern const QString TPEGCountryCode;

// Analogue-radio presets
DEDEDERUD_EXPORT extern const QString STRadioPreset;
DEDEDERUD_EXPORT extern const QString STRadioBand;
DEDEDERUD_EXPORT extern const QString STRadioFrequency;
DEDEDERUD_EXPORT extern const QString STRadioPICode;
DEDEDERUD_EXPORT extern const QString STRadioPSName;
DEDEDERUD_EXPORT extern const QString STRadioAFFreqNum;
DEDEDERUD_EXPORT extern const QString STRadioAFFreqArr;

// Radio resume point (the STDAB keys are digital-radio entries of it)
DEDEDERUD_EXPORT extern const QString RadioResume;
DEDEDERUD_EXPORT extern const QString STDABFreqIndex;
DEDEDERUD_EXPORT extern const QString STDABEID;
DEDEDERUD_EXPORT extern const QString STDABECC;
DEDEDERUD_EXPORT extern const QString STDABLongName;
DEDEDERUD_EXPORT extern const QString STDABShortName;
DEDEDERUD_EXPORT extern const QString STDABSID;
DEDEDERUD_EXPORT extern const QString STDABPTY;
DEDEDERUD_EXPORT extern const QString STDABStaticPTY;
DEDEDERUD_EXPORT extern const QString STDABDynamicPTY;
DEDEDERUD_EXPORT extern const QString Frequency;
DEDEDERUD_EXPORT extern const QString PICode;
DEDEDERUD_EXPORT extern const QString RadioBand;
DEDEDERUD_EXPORT extern const QString EuropeRegion;

} // namespace DABSaveDataConst

/**
 * Record keys of the satellite radio ("SiriusXMSetting").
 */
namespace SiriusXMSaveDataConst
{

DEDEDERUD_EXPORT extern const QString SiriusXMSetting;
DEDEDERUD_EXPORT extern const QString SmartFavorites;
DEDEDERUD_EXPORT extern const QString CurrentPlaySID;
DEDEDERUD_EXPORT extern const QString CurrentBandID;
DEDEDERUD_EXPORT extern const QString TuneStart;
DEDEDERUD_EXPORT extern const QString ParentalPassword;
DEDEDERUD_EXPORT extern const QString ParentalControl;
DEDEDERUD_EXPORT extern const QString ParentalLockChannel;
DEDEDERUD_EXPORT extern const QString ParentalSkipChannel;
DEDEDERUD_EXPORT extern const QString ChannelLogoAssignment;
DEDEDERUD_EXPORT extern const QString PartialDisplayType;

} // namespace SiriusXMSaveDataConst

/**
 * Record keys of the vehicle tilt warnings ("Gyroscope").
 * Note "Gyroscope.PitchUoWarning": the stored text, not the name, counts.
 */
namespace GyroscopeSaveDataConst
{

DEDEDERUD_EXPORT extern const QString Gyroscope;
DEDEDERUD_EXPORT extern const QString PitchUpWarning;
DEDEDERUD_EXPORT extern const QString PitchDownWarning;
DEDEDERUD_EXPORT extern const QString RollWarning;
DEDEDERUD_EXPORT extern const QString CarColor;

} // namespace GyroscopeSaveDataConst

/**
 * Media playback: the record group and two suffixes, each beginning with a
 * dot, that callers append to another key.
 */
namespace MediaSaveDataConst
{

DEDEDERUD_EXPORT extern const QString MediaTypeStr;
DEDEDERUD_EXPORT extern const QString MediaRepeatStr;
DEDEDERUD_EXPORT extern const QString MediaShuffleStr;

} // namespace MediaSaveDataConst

#endif // DEDEDERUD_SAVEDATACONST_H
