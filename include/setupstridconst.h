/*
 * Supplies the constant texts with which applications address the entries of the setup menu and
 * spell their fixed values. A key constant goes to the settings store together with a separate
 * group argument, and SettingsWatcher hands the same two texts back when the entry changes, so
 * both ends have to use the same constant. Keys, groups and values are all plain QString objects:
 * the compiler does not notice when a value is passed as a key, or when two keys are swapped.
 */
#ifndef DEDEDERUD_SETUPSTRIDCONST_H
#define DEDEDERUD_SETUPSTRIDCONST_H

#include <dedederud_export.h>

#include <QString>

/**
 * Group names of the volume defaults and the system volume keys.
 * "MainVolume" is the group whose channel volumes the default registry hands out.
 */
namespace ComStrIdConst
{

// A group is the first section of an entry's path, "group/key". The same channel key under this
// group and under mainVolumeSetDefGroup therefore makes two entries, and a write to one leaves the
// other as it was.
DEDEDERUD_EXPORT extern const QString mainVolumeGroup;
DEDEDERUD_EXPORT extern const QString mainVolumeSetDefGroup;
// Not interchangeable with SetupStrIdConst::setupSysVolume or setupSysSoundVolume, in spite of the
// similar names: each is a constant of its own.
DEDEDERUD_EXPORT extern const QString systemVolume;
DEDEDERUD_EXPORT extern const QString systemMute;

} // namespace ComStrIdConst

/**
 * Setting keys of the setup menu and the fixed values of settings.
 * A key is its group's text, a dot and the name ("system.language"); the
 * texts are what the settings files store. A few stored keys break that
 * scheme (no dot, two dots, a trailing blank, a group ending with a dot);
 * pass them as they are, never rebuilt by hand.
 */
namespace SetupStrIdConst
{

// Keys without a group and the switch values "on" and "off"
DEDEDERUD_EXPORT extern const QString setupView;
// Code that derives a group by cutting a key at its first dot must allow for keys like these:
// without a dot, QString::indexOf() returns -1.
DEDEDERUD_EXPORT extern const QString setupInitialized;
// Compare a stored switch with setupOn or setupOff instead of calling QVariant::toBool(). Qt
// converts a text to false only if it is empty, "0" or "false", so the text "off" would convert to
// true.
DEDEDERUD_EXPORT extern const QString setupOn;
DEDEDERUD_EXPORT extern const QString setupOff;
DEDEDERUD_EXPORT extern const QString showhidetpms;
DEDEDERUD_EXPORT extern const QString setupprogvolume;
// Distinct from setupProfileMode, which belongs to the sound enhancement keys further down.
DEDEDERUD_EXPORT extern const QString setupProfileDefault;
DEDEDERUD_EXPORT extern const QString setupDesktop;
DEDEDERUD_EXPORT extern const QString setupDivx;
DEDEDERUD_EXPORT extern const QString setupFactorycode;

// Language codes; they also name the translation catalogues
DEDEDERUD_EXPORT extern const QString setupLangEnglish;
// A code is stored as the language setting and also selects a catalogue. Changing one here means
// renaming its catalogue too, and units that already stored the old code would no longer match any
// constant.
DEDEDERUD_EXPORT extern const QString setupLangChinese;
DEDEDERUD_EXPORT extern const QString setupLangJapanese;
// A separate constant from setupLangChinese, as is setupLangFanTi. A test against only one of the
// three does not cover the others.
DEDEDERUD_EXPORT extern const QString setupLangChinese_cs;
DEDEDERUD_EXPORT extern const QString setupLangDutch;
DEDEDERUD_EXPORT extern const QString setupLangFrench;
DEDEDERUD_EXPORT extern const QString setupLangItalian;
DEDEDERUD_EXPORT extern const QString setupLangKorean;
DEDEDERUD_EXPORT extern const QString setupLangPortuguese;
DEDEDERUD_EXPORT extern const QString setupLangRussian;
DEDEDERUD_EXPORT extern const QString setupLangSpanish;
DEDEDERUD_EXPORT extern const QString setupLangThai;
DEDEDERUD_EXPORT extern const QString setupLangGerman;
DEDEDERUD_EXPORT extern const QString setupLangPoland;
DEDEDERUD_EXPORT extern const QString setupLangIndonesian;
DEDEDERUD_EXPORT extern const QString setupLangArab;
// Stands beside setupLangDutch as a constant of its own, so a list built from all these names gets
// an entry for each.
DEDEDERUD_EXPORT extern const QString setupLangNederlands;
DEDEDERUD_EXPORT extern const QString setupLangCzech;
DEDEDERUD_EXPORT extern const QString setupLangFinnish;
DEDEDERUD_EXPORT extern const QString setupLangDanish;
DEDEDERUD_EXPORT extern const QString setupLangNorwegian;
DEDEDERUD_EXPORT extern const QString setupLangSlovenian;
DEDEDERUD_EXPORT extern const QString setupLangSwedish;
DEDEDERUD_EXPORT extern const QString setupLangPersian;
DEDEDERUD_EXPORT extern const QString setupLangFanTi;
DEDEDERUD_EXPORT extern const QString setupLangHebrew;
DEDEDERUD_EXPORT extern const QString setupLangTurkish;
DEDEDERUD_EXPORT extern const QString setupLangVietnamese;

// Audio filter kinds
DEDEDERUD_EXPORT extern const QString setupAFilterHighPass;
DEDEDERUD_EXPORT extern const QString setupAFilterLowPass;
DEDEDERUD_EXPORT extern const QString setupAFilterThrough;
// Linkwitz and Butterworth describe the shape of a filter's slope, while high pass and low pass
// describe which side of the cut-off it lets through. One does not replace the other.
DEDEDERUD_EXPORT extern const QString setupAFilterLinkwitz;
DEDEDERUD_EXPORT extern const QString setupAFilterButterworth;

// Video norms and reverse-camera inputs
DEDEDERUD_EXPORT extern const QString setupNTSC;
DEDEDERUD_EXPORT extern const QString setupPAL;
// The inputs are numbered from 0, so the fourth and last one is setupRevCVBS3.
DEDEDERUD_EXPORT extern const QString setupRevCVBS0;
DEDEDERUD_EXPORT extern const QString setupRevCVBS1;
DEDEDERUD_EXPORT extern const QString setupRevCVBS2;
DEDEDERUD_EXPORT extern const QString setupRevCVBS3;

// Device records of the phone links
DEDEDERUD_EXPORT extern const QString AppleDeviceRscState;
DEDEDERUD_EXPORT extern const QString AppleDeviceSppList;
DEDEDERUD_EXPORT extern const QString AppleDevicePairList;
DEDEDERUD_EXPORT extern const QString AppleWirelessDeviceAutoConnect;
DEDEDERUD_EXPORT extern const QString SetupCarPlaySyncTime;
DEDEDERUD_EXPORT extern const QString setupWebLinkDevice;
DEDEDERUD_EXPORT extern const QString WebLinkKnownDeviceList;

// Values of the factory modes
DEDEDERUD_EXPORT extern const QString setupNormal;
DEDEDERUD_EXPORT extern const QString setupEnhanced;
// Ten values, numbered 0 to 9 without a gap. The names cannot be computed at run time, so going
// from a number to its text needs a table in this order, where index 3 yields setupBCMode3. The
// keys setupU0BCMode to setupU2BCMode are declared with the factory tests.
DEDEDERUD_EXPORT extern const QString setupBCMode0;
DEDEDERUD_EXPORT extern const QString setupBCMode1;
DEDEDERUD_EXPORT extern const QString setupBCMode2;
DEDEDERUD_EXPORT extern const QString setupBCMode3;
DEDEDERUD_EXPORT extern const QString setupBCMode4;
DEDEDERUD_EXPORT extern const QString setupBCMode5;
DEDEDERUD_EXPORT extern const QString setupBCMode6;
DEDEDERUD_EXPORT extern const QString setupBCMode7;
DEDEDERUD_EXPORT extern const QString setupBCMode8;
DEDEDERUD_EXPORT extern const QString setupBCMode9;
DEDEDERUD_EXPORT extern const QString setupNormalMode;
DEDEDERUD_EXPORT extern const QString setupTIDMode;
DEDEDERUD_EXPORT extern const QString setupMFIMode;

// Frozen-screen detection: what is watched and after how long
DEDEDERUD_EXPORT extern const QString setupFDTypeNone;
// The setupFDType names are choices of what is watched, not keys. The key for the type is
// setupFDetectType, declared with the frozen-screen tests below.
DEDEDERUD_EXPORT extern const QString setupFDTypeAll;
DEDEDERUD_EXPORT extern const QString setupFDTypeCluster;
DEDEDERUD_EXPORT extern const QString setupFDTypeIVI;
DEDEDERUD_EXPORT extern const QString setupFDTime7;
// The steps 7, 30, 66 and 120 are unevenly spaced, so the next choice has to be looked up in a
// list and cannot be computed from the present one. The key for the time is setupFDetectTime.
DEDEDERUD_EXPORT extern const QString setupFDTime30;
DEDEDERUD_EXPORT extern const QString setupFDTime66;
DEDEDERUD_EXPORT extern const QString setupFDTime120;

// Heartbeat states
DEDEDERUD_EXPORT extern const QString setupHBSTypeRunning;
// Mind the spelling: the states begin with setupHBSType, while the key for the state type is
// setupHBStsType. Both are QString objects, so mixing them up still compiles.
DEDEDERUD_EXPORT extern const QString setupHBSTypeHalt;
DEDEDERUD_EXPORT extern const QString setupHBSTypeMIPZHalt;
DEDEDERUD_EXPORT extern const QString setupHBSTypeCA55Halt;

// Radio data system items
DEDEDERUD_EXPORT extern const QString setupRT;
// These are apart from the radio's record keys for similar items, such as
// DABSaveDataConst::RadioTAOnOff and RadioAFOnOff. Writing one does not update the other.
DEDEDERUD_EXPORT extern const QString setupRDS;
DEDEDERUD_EXPORT extern const QString setupPS;
DEDEDERUD_EXPORT extern const QString setupPTY;
DEDEDERUD_EXPORT extern const QString setupTA;
DEDEDERUD_EXPORT extern const QString setupAF;
DEDEDERUD_EXPORT extern const QString setupST;

// General system settings ("system")
DEDEDERUD_EXPORT extern const QString setupSystem;
// The text "system.language" already contains its group's text, so it must not be joined to
// setupSystem again: that would give "system.system.language". Nor is "system" the group argument
// of the store. In the example of SettingsWatcher the group is "setup", which makes the path
// "setup/system.language"; the dot separates no sections there. A removed key arrives as an
// invalid value, for which that example falls back to "en".
DEDEDERUD_EXPORT extern const QString setupSysLang;
DEDEDERUD_EXPORT extern const QString setupSourceBeforeCPAA;
DEDEDERUD_EXPORT extern const QString setupAALastConnected;
DEDEDERUD_EXPORT extern const QString setupSplitLastMode;
DEDEDERUD_EXPORT extern const QString setupSetTime;
DEDEDERUD_EXPORT extern const QString setupSetDate;
// Time, date and the combination of both have a key each. A slot that reacts to settingChanged()
// for only one of them misses a change stored under another.
DEDEDERUD_EXPORT extern const QString setupSetDateTime;
DEDEDERUD_EXPORT extern const QString setupTimeAMPM;
DEDEDERUD_EXPORT extern const QString setupTimeMode;
DEDEDERUD_EXPORT extern const QString setupSpeechMode;
DEDEDERUD_EXPORT extern const QString setupSpeechOnOff;
DEDEDERUD_EXPORT extern const QString setupTimeZone;
DEDEDERUD_EXPORT extern const QString setupSummerTime;
DEDEDERUD_EXPORT extern const QString setupCityTimeZone;
DEDEDERUD_EXPORT extern const QString setupCalendarType;
DEDEDERUD_EXPORT extern const QString setupRightDrive;
DEDEDERUD_EXPORT extern const QString setupParking;
DEDEDERUD_EXPORT extern const QString setupParkingDetectMode;
DEDEDERUD_EXPORT extern const QString setupTouchCalibration;
DEDEDERUD_EXPORT extern const QString setupSystemVer;
DEDEDERUD_EXPORT extern const QString setupFactoryDef;
DEDEDERUD_EXPORT extern const QString setupKeyStudy;
DEDEDERUD_EXPORT extern const QString setupWallPaper;
DEDEDERUD_EXPORT extern const QString setupWallPaperList;
DEDEDERUD_EXPORT extern const QString setupCanSetting;
DEDEDERUD_EXPORT extern const QString setupGPLVer;
DEDEDERUD_EXPORT extern const QString setupQRcode;
DEDEDERUD_EXPORT extern const QString setupSysBeep;
DEDEDERUD_EXPORT extern const QString setupSysBeeptype;
DEDEDERUD_EXPORT extern const QString setupUserAppReboot;
DEDEDERUD_EXPORT extern const QString setupBeepFileSelect;
DEDEDERUD_EXPORT extern const QString setupExportSettings;
DEDEDERUD_EXPORT extern const QString setupImportSettings;
DEDEDERUD_EXPORT extern const QString setupPannelCarColor;
DEDEDERUD_EXPORT extern const QString setupMicroMode;
DEDEDERUD_EXPORT extern const QString setupBTExtMicPGAGain;
DEDEDERUD_EXPORT extern const QString setupCPExtMicPGAGain;
DEDEDERUD_EXPORT extern const QString setupCPAuxSpeechExtMicPGAGain;
DEDEDERUD_EXPORT extern const QString setupCPAuxSpeechExtMicPGAGainLevel;
// BT and CP each have one gain key for Ext and one for Int, so a change for one combination leaves
// the other three alone. The two CPAuxSpeech keys exist for Ext only; there is no Int counterpart
// to look for.
DEDEDERUD_EXPORT extern const QString setupBTIntMicPGAGain;
DEDEDERUD_EXPORT extern const QString setupCPIntMicPGAGain;
DEDEDERUD_EXPORT extern const QString setupNRAttenuation;
DEDEDERUD_EXPORT extern const QString setupEasyDriveMode;
DEDEDERUD_EXPORT extern const QString setupConnectivity;
DEDEDERUD_EXPORT extern const QString setupFavouriteItem;
DEDEDERUD_EXPORT extern const QString setupCigaretteLightLeft;
DEDEDERUD_EXPORT extern const QString setupCigaretteLightRight;
DEDEDERUD_EXPORT extern const QString SetupVersionSelectable;
DEDEDERUD_EXPORT extern const QString setupCockpitBacklight;
DEDEDERUD_EXPORT extern const QString setupRoadFinder;
DEDEDERUD_EXPORT extern const QString setupDaytimeRunningLights;
DEDEDERUD_EXPORT extern const QString setupRoadFinderTime;
DEDEDERUD_EXPORT extern const QString setupMuteOrVoiceBtn;
DEDEDERUD_EXPORT extern const QString setupReverseFunctionSelect;
DEDEDERUD_EXPORT extern const QString setupGnUserUpdate;
DEDEDERUD_EXPORT extern const QString setupOTAUpdate;
DEDEDERUD_EXPORT extern const QString setupAutoLinkOnOff;
DEDEDERUD_EXPORT extern const QString setupMenuMode;
DEDEDERUD_EXPORT extern const QString setupVolumePopUp;
DEDEDERUD_EXPORT extern const QString setupTPMSOnOff;
DEDEDERUD_EXPORT extern const QString setupSysALT;
DEDEDERUD_EXPORT extern const QString setupSysALTLong;
DEDEDERUD_EXPORT extern const QString setupCameraPassword;
DEDEDERUD_EXPORT extern const QString setup360Camera;
DEDEDERUD_EXPORT extern const QString setupReverseLine;
// For this setting the first camera's name carries no number and only the second one is marked.
// Code that builds a menu per camera has to map camera 1 to setupReverseLine.
DEDEDERUD_EXPORT extern const QString setupReverseLineCam2;
DEDEDERUD_EXPORT extern const QString setupCamDefaultNum;
DEDEDERUD_EXPORT extern const QString setupRadioScanType;
DEDEDERUD_EXPORT extern const QString setupRadioRegion;
DEDEDERUD_EXPORT extern const QString setupAMFMState;
DEDEDERUD_EXPORT extern const QString setupPasswordFunction;
DEDEDERUD_EXPORT extern const QString setupPowerOnPassword;
DEDEDERUD_EXPORT extern const QString setupSyncRdsTime;
DEDEDERUD_EXPORT extern const QString setupHintHideItem;
DEDEDERUD_EXPORT extern const QString setupNaviAutoRun;
DEDEDERUD_EXPORT extern const QString setupRadioAntPower;
DEDEDERUD_EXPORT extern const QString setupBSDPopup;
DEDEDERUD_EXPORT extern const QString setupgpstrackinfo;
DEDEDERUD_EXPORT extern const QString setupAndroidDeviceItem;
DEDEDERUD_EXPORT extern const QString setupAppleDeviceItem;
DEDEDERUD_EXPORT extern const QString setupSystemLogo;
DEDEDERUD_EXPORT extern const QString setupSDMode;
DEDEDERUD_EXPORT extern const QString setupAVMFormat;
DEDEDERUD_EXPORT extern const QString setupBtCheckRstCnt;
DEDEDERUD_EXPORT extern const QString setupAACertificationVariant;
DEDEDERUD_EXPORT extern const QString setupCurSourceList;
DEDEDERUD_EXPORT extern const QString setupHDBDVersion;
DEDEDERUD_EXPORT extern const QString setupAutoTestSwitch;
DEDEDERUD_EXPORT extern const QString setupSaveAddr;
DEDEDERUD_EXPORT extern const QString setupAndroidAutoMacAdr;
DEDEDERUD_EXPORT extern const QString setupCPAAAutoShow;
DEDEDERUD_EXPORT extern const QString setupAutoLaunchAndroidAuto;
DEDEDERUD_EXPORT extern const QString setupAndroidAutoAttachType;
DEDEDERUD_EXPORT extern const QString setupBtContactIsDownLoadAll;
DEDEDERUD_EXPORT extern const QString setupResetCustomVolumeOnBoot;

// Update sources; appended to "system.UserUpdate" without a dot
DEDEDERUD_EXPORT extern const QString setupGnUUUSB0;
// As no dot parts the source from "system.UserUpdate", splitting such a key at its dots leaves
// both in one piece. A search for entries beginning with "system.UserUpdate." finds none of them.
DEDEDERUD_EXPORT extern const QString setupGnUUUSB1;
DEDEDERUD_EXPORT extern const QString setupGnUUSD0;
DEDEDERUD_EXPORT extern const QString setupGnUUSD1;
DEDEDERUD_EXPORT extern const QString setupGnUUNAND;
DEDEDERUD_EXPORT extern const QString setupGnUUEMMC;
DEDEDERUD_EXPORT extern const QString setupGnUUAutoDetect;

// Display, dimmer and camera picture ("panel")
DEDEDERUD_EXPORT extern const QString setupPanel;
DEDEDERUD_EXPORT extern const QString setupPanelDisplay;
DEDEDERUD_EXPORT extern const QString setupDimmer;
DEDEDERUD_EXPORT extern const QString setupDimmerAutoModeCtrl;
DEDEDERUD_EXPORT extern const QString setupDimmerLevel;
DEDEDERUD_EXPORT extern const QString setupDimmerDuration;
// Day and night each have a duration key of their own, next to the general setupDimmerDuration.
// Code that changes one for the current mode must pick the matching key.
DEDEDERUD_EXPORT extern const QString setupDurationDay;
DEDEDERUD_EXPORT extern const QString setupDurationNight;
DEDEDERUD_EXPORT extern const QString setupBrightNess;
// This name, setupBrightNess and setupNightBrightNess have a capital N, unlike
// setupPanelBrightness and the other brightness names. C++ names are case-sensitive, so the
// spelling has to be copied exactly.
DEDEDERUD_EXPORT extern const QString setupDayBrightNess;
DEDEDERUD_EXPORT extern const QString setupNightBrightNess;
DEDEDERUD_EXPORT extern const QString setupKeyColor;
DEDEDERUD_EXPORT extern const QString setupCameraRatio;
DEDEDERUD_EXPORT extern const QString setupPanelBrightness;
DEDEDERUD_EXPORT extern const QString setupPanelContrast;
DEDEDERUD_EXPORT extern const QString setupPanelChromaticity;
DEDEDERUD_EXPORT extern const QString setupPanelSaturation;
// The picture controls exist several times over: for the panel, for video, for the camera and,
// further down, for the composite output. An adjustment page must read and write within one
// family, or it shows the value of one picture while changing another.
DEDEDERUD_EXPORT extern const QString setupVideoBrightness;
DEDEDERUD_EXPORT extern const QString setupVideoContrast;
DEDEDERUD_EXPORT extern const QString setupVideoHue;
DEDEDERUD_EXPORT extern const QString setupVideoSaturation;
DEDEDERUD_EXPORT extern const QString setupCamBrightness;
DEDEDERUD_EXPORT extern const QString setupCamContrast;
DEDEDERUD_EXPORT extern const QString setupCamStaturation;
DEDEDERUD_EXPORT extern const QString setupCamHue;
// Contrast and saturation occur twice for the camera, once as setupCam and once as setupCamVideo.
// Only the setupCamVideo pair has a counterpart for the second camera, namely setupCam2Video.
DEDEDERUD_EXPORT extern const QString setupCamVideoContrast;
DEDEDERUD_EXPORT extern const QString setupCamVideoSaturation;
DEDEDERUD_EXPORT extern const QString setupCam2VideoContrast;
DEDEDERUD_EXPORT extern const QString setupCam2VideoSaturation;
// Here both cameras are numbered, unlike the picture keys above, where the first camera has no
// number. A name for one setting cannot be inferred from the pattern of another.
DEDEDERUD_EXPORT extern const QString setupCamera1Page;
DEDEDERUD_EXPORT extern const QString setupCamera2Page;
DEDEDERUD_EXPORT extern const QString setupTSAutoStandby;
DEDEDERUD_EXPORT extern const QString setupAirscreenautohide;

// Audio settings ("audio")
DEDEDERUD_EXPORT extern const QString setupAudio;
DEDEDERUD_EXPORT extern const QString setupVolume;
DEDEDERUD_EXPORT extern const QString setupSysVolume;
DEDEDERUD_EXPORT extern const QString setupAlterVolume;
DEDEDERUD_EXPORT extern const QString setupWeblinkVolume;
DEDEDERUD_EXPORT extern const QString setupCarPlayVolume;
DEDEDERUD_EXPORT extern const QString setupMicroVolume;
DEDEDERUD_EXPORT extern const QString setupRadioGain;
DEDEDERUD_EXPORT extern const QString setupMediaGain;
DEDEDERUD_EXPORT extern const QString setupDABGain;
// USB and SD have a gain key each and a joint one, setupUSBSDGain. They are three separate
// entries, so storing the joint gain does not change what a reader of the single keys gets.
DEDEDERUD_EXPORT extern const QString setupUSBGain;
DEDEDERUD_EXPORT extern const QString setupSDGain;
DEDEDERUD_EXPORT extern const QString setupUSBSDGain;
DEDEDERUD_EXPORT extern const QString setupBTMusicGain;
DEDEDERUD_EXPORT extern const QString setupDiscGain;
DEDEDERUD_EXPORT extern const QString setupIpodGain;
DEDEDERUD_EXPORT extern const QString setupAuxGain;
DEDEDERUD_EXPORT extern const QString setupTailAuxGain;
DEDEDERUD_EXPORT extern const QString setupDTVGain;
DEDEDERUD_EXPORT extern const QString setupHDMIGain;
DEDEDERUD_EXPORT extern const QString setupVolumeGain;
DEDEDERUD_EXPORT extern const QString setupReduceVolumePercent;
DEDEDERUD_EXPORT extern const QString setupBackEarphone;
DEDEDERUD_EXPORT extern const QString setupReverseMute;
DEDEDERUD_EXPORT extern const QString setupReverseVolume;
// The combined name for fader and balance; the single values have the keys setupAFader and
// setupABalance below. setupeBlanceFader is yet another constant and no alias of this one.
DEDEDERUD_EXPORT extern const QString setupAFaderBalance;
DEDEDERUD_EXPORT extern const QString setupABassTreble;
DEDEDERUD_EXPORT extern const QString setupAEQ;
DEDEDERUD_EXPORT extern const QString setupLeftSUB;
DEDEDERUD_EXPORT extern const QString setupRightSUB;
DEDEDERUD_EXPORT extern const QString setupSubwoofer;
DEDEDERUD_EXPORT extern const QString setupLoudness;
DEDEDERUD_EXPORT extern const QString setupBongiovi;
DEDEDERUD_EXPORT extern const QString Setup3DSound;
DEDEDERUD_EXPORT extern const QString setupRadioICGain;
DEDEDERUD_EXPORT extern const QString setupAudioDelay;
DEDEDERUD_EXPORT extern const QString setupAudioFilter;
DEDEDERUD_EXPORT extern const QString setupSpeedVolume;
DEDEDERUD_EXPORT extern const QString setupexpertmode;
DEDEDERUD_EXPORT extern const QString setupeBlanceFader;
DEDEDERUD_EXPORT extern const QString setupextendedSubwoofer;
DEDEDERUD_EXPORT extern const QString setupeQuickAudioContol;
DEDEDERUD_EXPORT extern const QString setupeVolume;
// A start-up volume apart from the volumes used while running: storing a new media volume does not
// alter this entry.
DEDEDERUD_EXPORT extern const QString setupStartUpAudioVolume;
DEDEDERUD_EXPORT extern const QString setupeXOver;
DEDEDERUD_EXPORT extern const QString setupeTimeAlignment;
DEDEDERUD_EXPORT extern const QString setupeAudioAmplification;

// Channel volumes
DEDEDERUD_EXPORT extern const QString setupMediaVolume;
// One key per channel, so a level is changed for a single kind of sound. The group passed along
// matters as much as the key, because it decides which set of channel volumes is addressed.
DEDEDERUD_EXPORT extern const QString setupPhoneVolume;
DEDEDERUD_EXPORT extern const QString setupRingtoneVolume;
DEDEDERUD_EXPORT extern const QString setupVoiceVolume;
DEDEDERUD_EXPORT extern const QString setupOtherVolume;
DEDEDERUD_EXPORT extern const QString setupSysSoundVolume;
DEDEDERUD_EXPORT extern const QString setupKeySoundVolume;

// Fader and balance
DEDEDERUD_EXPORT extern const QString setupABalanceMode;
// The balance value itself; the mode has its own key above. A change of both is two entries and is
// reported by two settingChanged() signals, even when they were written together.
DEDEDERUD_EXPORT extern const QString setupABalance;
DEDEDERUD_EXPORT extern const QString setupAFader;

// Bass and treble
DEDEDERUD_EXPORT extern const QString setupABass;
// Value and default are separate entries, here and for the treble. Restoring a default means
// reading this key and storing the result under setupABass; removing or writing one has no effect
// on the other.
DEDEDERUD_EXPORT extern const QString setupABassDefault;
DEDEDERUD_EXPORT extern const QString setupATreble;
DEDEDERUD_EXPORT extern const QString setupATrebleDefault;

// Equalizer modes and custom curves
DEDEDERUD_EXPORT extern const QString setupAEQMode;
// The key that says which mode is selected. The names setupAEQOff to setupAEQCustom3 below are
// modes, whereas the QGain and Freq names carry curve data, so a loop over all setupAEQ names
// would mix the two kinds.
DEDEDERUD_EXPORT extern const QString setupAEQModeDefault;
DEDEDERUD_EXPORT extern const QString setupAEQOff;
DEDEDERUD_EXPORT extern const QString setupAEQRock;
DEDEDERUD_EXPORT extern const QString setupAEQCountry;
DEDEDERUD_EXPORT extern const QString setupAEQClassical;
DEDEDERUD_EXPORT extern const QString setupAEQCustom;
DEDEDERUD_EXPORT extern const QString setupAEQCustom2;
DEDEDERUD_EXPORT extern const QString setupAEQCustom3;
// There are three custom modes but only one constant for the custom QGain and one for the custom
// Freq. No numbered counterparts exist for setupAEQCustom2 and setupAEQCustom3.
DEDEDERUD_EXPORT extern const QString setupAEQQGainCustom;
DEDEDERUD_EXPORT extern const QString setupAEQFreqCustom;
DEDEDERUD_EXPORT extern const QString setupAEQCustomDefault;
DEDEDERUD_EXPORT extern const QString setupAEQQGainCustomDefault;
DEDEDERUD_EXPORT extern const QString setupAEQFreqCustomDefault;

// Left and right subwoofer data
DEDEDERUD_EXPORT extern const QString setupASUBLeftData;
// Left and right are stored apart, so a change meant for both sides takes two writes. These names
// are also different constants from setupLeftSUB and setupRightSUB above.
DEDEDERUD_EXPORT extern const QString setupASUBRightData;

// Subwoofer
DEDEDERUD_EXPORT extern const QString setupSubwooferState;
DEDEDERUD_EXPORT extern const QString setupSubwooferGain;
DEDEDERUD_EXPORT extern const QString setupSubwooferCutFreq;
// Separate from setupSubwooferCutFreq: two cut-off frequencies can be stored at once, and setting
// one does not move the other.
DEDEDERUD_EXPORT extern const QString setupSubwooferHPFCutFreq;
DEDEDERUD_EXPORT extern const QString setupSubwooferPhase;
DEDEDERUD_EXPORT extern const QString setupSubwooferSlope;

// Sound enhancement
DEDEDERUD_EXPORT extern const QString setupDpsState;
DEDEDERUD_EXPORT extern const QString setupStereoState;
// Only one letter sets this name apart from setupABass, and setupTreble from setupATreble. These
// two belong to the sound enhancement, those to the plain tone controls, and swapping them
// compiles without a warning.
DEDEDERUD_EXPORT extern const QString setupBass;
DEDEDERUD_EXPORT extern const QString setupTreble;
DEDEDERUD_EXPORT extern const QString setupBongioviOutput;
DEDEDERUD_EXPORT extern const QString setupProfileMode;
DEDEDERUD_EXPORT extern const QString setupDpsUserGain;

// Speaker delay
DEDEDERUD_EXPORT extern const QString setupAudioDelayMode;
// The custom delays have an entry apart from the mode, so selecting another mode need not
// overwrite them.
DEDEDERUD_EXPORT extern const QString setupAudioDelayCustom;

// Crossover filters; the first five follow "audio.filter" without a dot
DEDEDERUD_EXPORT extern const QString setupAudioFrontFilter;
DEDEDERUD_EXPORT extern const QString setupAudioRearFilter;
DEDEDERUD_EXPORT extern const QString setupAudioSubFilter;
DEDEDERUD_EXPORT extern const QString setupAudioFilterType;
DEDEDERUD_EXPORT extern const QString setupAudioFilterCFFreq;
// The Ext names are no longer part of the run that follows "audio.filter" directly. Code that
// selects filter keys by that beginning must not count on finding these four as well.
DEDEDERUD_EXPORT extern const QString setupExtAudioFrontFilter;
DEDEDERUD_EXPORT extern const QString setupExtAudioRearFilter;
DEDEDERUD_EXPORT extern const QString setupExtAudioFrontFilterSlope;
DEDEDERUD_EXPORT extern const QString setupExtAudioRearFilterSlope;

// Secondary display ("Secondary Panel", with a blank)
DEDEDERUD_EXPORT extern const QString setupSecondaryPanel;
// The blank in the group's text belongs to the key. Replacing it with an underscore, or leaving it
// out, addresses an entry that nobody else reads.
DEDEDERUD_EXPORT extern const QString setupSecondaryPanelSwitch;
DEDEDERUD_EXPORT extern const QString setupClusterNavSwitch;

// Composite video output ("cvbs")
DEDEDERUD_EXPORT extern const QString setupCvbs;
DEDEDERUD_EXPORT extern const QString setupCvbsOutSwitch;
DEDEDERUD_EXPORT extern const QString setupCvbsOutType;
DEDEDERUD_EXPORT extern const QString setupCvbsDisplay;
// The four picture controls here mirror the suffixes of the setupPanel names, from Brightness to
// Saturation. They are entries of their own, so the output's picture can differ from the panel's.
DEDEDERUD_EXPORT extern const QString setupCvbsBrightness;
DEDEDERUD_EXPORT extern const QString setupCvbsContrast;
DEDEDERUD_EXPORT extern const QString setupCvbsChromaticity;
DEDEDERUD_EXPORT extern const QString setupCvbsSaturation;
DEDEDERUD_EXPORT extern const QString setupCvbsFrontRatio;

// Bluetooth ("bluetooth")
DEDEDERUD_EXPORT extern const QString setupBlueTooth;
DEDEDERUD_EXPORT extern const QString setupBt;
DEDEDERUD_EXPORT extern const QString setupBtName;
DEDEDERUD_EXPORT extern const QString setupBtVisibility;
DEDEDERUD_EXPORT extern const QString setupBtOnOff;
DEDEDERUD_EXPORT extern const QString setupBtScanMode;
DEDEDERUD_EXPORT extern const QString setupBtSetDefRingTone;

// Hands-free phone ("btphone")
DEDEDERUD_EXPORT extern const QString BtPhone;
// "btphone" is a group apart from "bluetooth": a filter on the beginning "bluetooth" does not
// catch these keys. EntranceInfo_t uses the same word as an identifier of a home screen entrance,
// which is independent of the settings.
DEDEDERUD_EXPORT extern const QString AutoAnswerMode;
DEDEDERUD_EXPORT extern const QString AutoLoadPbkMode;
DEDEDERUD_EXPORT extern const QString AutoConnectMode;
DEDEDERUD_EXPORT extern const QString ContactOrder;

// Phone projection devices
DEDEDERUD_EXPORT extern const QString SetupCarPlayDevice;
DEDEDERUD_EXPORT extern const QString setupCp;
DEDEDERUD_EXPORT extern const QString HiCarDevice;
DEDEDERUD_EXPORT extern const QString HiCarConnectedBtAddr;

// Disc playback ("disc"); each language key is followed by its "en" and "zh" values
DEDEDERUD_EXPORT extern const QString setupDisc;
DEDEDERUD_EXPORT extern const QString setupSubtitleLanguage;
// A value, not a key: it is what gets stored under setupSubtitleLanguage. The name ending in Ch
// stands for the text "zh", so a comparison with "ch" would not match.
DEDEDERUD_EXPORT extern const QString setupSubtitleLanguageEn;
DEDEDERUD_EXPORT extern const QString setupSubtitleLanguageCh;
DEDEDERUD_EXPORT extern const QString setupAudioLanguage;
DEDEDERUD_EXPORT extern const QString setupAudioLanguageEn;
DEDEDERUD_EXPORT extern const QString setupAudioLanguageCh;
DEDEDERUD_EXPORT extern const QString setupMenuLanguage;
DEDEDERUD_EXPORT extern const QString setupMenuLanguageEn;
DEDEDERUD_EXPORT extern const QString setupMenuLanguageCh;
DEDEDERUD_EXPORT extern const QString setupDiscPassword;
DEDEDERUD_EXPORT extern const QString setupDiParentalCtrl;
DEDEDERUD_EXPORT extern const QString setupServoVersion;
DEDEDERUD_EXPORT extern const QString setupDiscPasswordValue;

// Parental control levels of discs
DEDEDERUD_EXPORT extern const QString setupDiPCtrlUnlock;
// The levels are declared downwards from 8 to 1, after the unlocked state. Position and level
// therefore differ: the first level in the list is setupDi8, and a menu index needs a table to
// find its value. The key for the setting is setupDiParentalCtrl.
DEDEDERUD_EXPORT extern const QString setupDi8;
DEDEDERUD_EXPORT extern const QString setupDi7;
DEDEDERUD_EXPORT extern const QString setupDi6;
DEDEDERUD_EXPORT extern const QString setupDi5;
DEDEDERUD_EXPORT extern const QString setupDi4;
DEDEDERUD_EXPORT extern const QString setupDi3;
DEDEDERUD_EXPORT extern const QString setupDi2;
DEDEDERUD_EXPORT extern const QString setupDi1;

// Driving and reverse camera ("driving")
DEDEDERUD_EXPORT extern const QString setupDriving;
DEDEDERUD_EXPORT extern const QString setupParkline;
DEDEDERUD_EXPORT extern const QString setupReverseChannel;
// The key for the format; the values declared next combine SD or AHD with NTSC or PAL.
// setupAVMFormat in the system section is a different entry.
DEDEDERUD_EXPORT extern const QString setupCameraFormat;

// Camera video formats
DEDEDERUD_EXPORT extern const QString setupSDNTSC;
// The plain setupNTSC and setupPAL further up name just the norm. A camera format also needs the
// SD or AHD part, so the plain ones are no substitute here.
DEDEDERUD_EXPORT extern const QString setupSDPAL;
DEDEDERUD_EXPORT extern const QString setupAHDNTSC;
DEDEDERUD_EXPORT extern const QString setupAHDPAL;

// Phone volume of the digital amplifier ("digital")
DEDEDERUD_EXPORT extern const QString setupDigital;
// Different from setupPhoneVolume among the channel volumes; this one concerns the digital
// amplifier.
DEDEDERUD_EXPORT extern const QString setupMobilePhoneVolume;

// Smartphone links ("smartphone")
DEDEDERUD_EXPORT extern const QString setupSmartPhone;
DEDEDERUD_EXPORT extern const QString setupSP;
DEDEDERUD_EXPORT extern const QString setupSPAlexaAuto;
DEDEDERUD_EXPORT extern const QString setupSPCarlife;
// Wi-Fi variants have keys of their own, split further by phone system. Switching a link off as a
// whole therefore means looking at its base key and at each variant.
DEDEDERUD_EXPORT extern const QString setupSPCarlifeWifiIos;
DEDEDERUD_EXPORT extern const QString setupSPCarlifeWifiAndroid;
DEDEDERUD_EXPORT extern const QString setupSPWeblink;
DEDEDERUD_EXPORT extern const QString setupSPAndroidAuto;
DEDEDERUD_EXPORT extern const QString setupSPWifiAndroidAuto;
DEDEDERUD_EXPORT extern const QString setupSPAutoLink;
DEDEDERUD_EXPORT extern const QString setupSPMiracast;
DEDEDERUD_EXPORT extern const QString setupSPHiCar;
DEDEDERUD_EXPORT extern const QString setupSPCarplay;
DEDEDERUD_EXPORT extern const QString setupSPIpod;
DEDEDERUD_EXPORT extern const QString setupSPIosMirror;
DEDEDERUD_EXPORT extern const QString setupSPAirPlay;
DEDEDERUD_EXPORT extern const QString setupSPEasyConnect;
DEDEDERUD_EXPORT extern const QString setupSPEasyWifiIos;
DEDEDERUD_EXPORT extern const QString setupSPEasyWifiAndroid;
DEDEDERUD_EXPORT extern const QString setupAndroidAutoAutoConn;
DEDEDERUD_EXPORT extern const QString setupCarPlayAutoConn;
DEDEDERUD_EXPORT extern const QString setupCarlifeDevice;
DEDEDERUD_EXPORT extern const QString setupSPCarLink;

// Wi-Fi ("SetupWifi")
DEDEDERUD_EXPORT extern const QString SetupWifi;
DEDEDERUD_EXPORT extern const QString SetupWifiSwitch;
DEDEDERUD_EXPORT extern const QString SetupWifiName;
DEDEDERUD_EXPORT extern const QString SetupWifiPassword;
// The name lacks the Setup prefix of its neighbours and also occurs in DvrStrIdConst and
// DABSaveDataConst. Write SetupStrIdConst::Frequency where more than one of these namespaces is in
// use, since the bare name would be ambiguous. The two bands declared below are its choices.
DEDEDERUD_EXPORT extern const QString Frequency;
DEDEDERUD_EXPORT extern const QString SetupWifiConnectList;
DEDEDERUD_EXPORT extern const QString SetupDeviceConnectView;
DEDEDERUD_EXPORT extern const QString setupSysWifiCfg;
DEDEDERUD_EXPORT extern const QString Frequency5GHz;
// The underscore stands for the decimal point of 2.4 GHz, which a C++ identifier cannot contain;
// do not derive the text from the name.
DEDEDERUD_EXPORT extern const QString Frequency2_4GHz;

// Factory tests ("factory"); four test groups end with a dot
DEDEDERUD_EXPORT extern const QString setupFactory;
// Since some group texts here already end with a dot, a helper that joins group and name with "."
// is wrong for them: "a.b." joined with "c" would become "a.b..c". Use the declared key constant
// instead of joining.
DEDEDERUD_EXPORT extern const QString setupUsbEyeTest;
DEDEDERUD_EXPORT extern const QString setupNcmTest;
DEDEDERUD_EXPORT extern const QString setupSensorFusionTest;
DEDEDERUD_EXPORT extern const QString setupSpeakerTest;
DEDEDERUD_EXPORT extern const QString setupCommandTest;
DEDEDERUD_EXPORT extern const QString setupLogLevelTest;
DEDEDERUD_EXPORT extern const QString setupScreenPanelTest;
DEDEDERUD_EXPORT extern const QString setupGPSTest;
DEDEDERUD_EXPORT extern const QString SetupTouchTest;
DEDEDERUD_EXPORT extern const QString setupWifiTest;
DEDEDERUD_EXPORT extern const QString setupBTTest;
DEDEDERUD_EXPORT extern const QString setupDiscTest;
DEDEDERUD_EXPORT extern const QString setupMicrophoneTest;
DEDEDERUD_EXPORT extern const QString setupServo;
DEDEDERUD_EXPORT extern const QString setupSystemDetection;
DEDEDERUD_EXPORT extern const QString setupAECQuality;
DEDEDERUD_EXPORT extern const QString setupFAudio;
DEDEDERUD_EXPORT extern const QString setupUSBTest;
DEDEDERUD_EXPORT extern const QString setupU0BCMode;
// The port numbers start at 0 and end at 2, while the values for these keys, setupBCMode0 to
// setupBCMode9, have a numbering of their own.
DEDEDERUD_EXPORT extern const QString setupU1BCMode;
DEDEDERUD_EXPORT extern const QString setupU2BCMode;
DEDEDERUD_EXPORT extern const QString setupTestMode;
DEDEDERUD_EXPORT extern const QString setupAVM;
DEDEDERUD_EXPORT extern const QString setupDigitalAmplifierInfo;
DEDEDERUD_EXPORT extern const QString setupGuardianTest;
DEDEDERUD_EXPORT extern const QString setupFrozenDetect;
DEDEDERUD_EXPORT extern const QString setupHeartBeatTest;
DEDEDERUD_EXPORT extern const QString setupFAudioAdjust;
DEDEDERUD_EXPORT extern const QString setupFAudioAdjustPort;
DEDEDERUD_EXPORT extern const QString setupFAudioAdjustBaudRate;

// Guardian test targets; two dots in a row
DEDEDERUD_EXPORT extern const QString setupGdTestIVI;
// The doubled dot is part of the stored key, so tidying it to a single one would miss the entry.
// QString::split('.') keeps empty parts by default: "a.b..c" gives "a", "b", an empty text and
// "c", which shifts the last part by one place.
DEDEDERUD_EXPORT extern const QString setupGdTestCluster;

// Frozen-screen detection and heartbeat tests
DEDEDERUD_EXPORT extern const QString setupFDetectType;
// Takes one of the setupFDType values above. Type and time are separate entries, so a reader of
// both may briefly see a new type with the old time if they are written one after the other.
DEDEDERUD_EXPORT extern const QString setupFDetectTime;
DEDEDERUD_EXPORT extern const QString setupFrozenDetectExe;
DEDEDERUD_EXPORT extern const QString setupHeartBeatSwitch;
// The key whose states are the setupHBSType names above, from Running to CA55Halt.
DEDEDERUD_EXPORT extern const QString setupHBStsType;
DEDEDERUD_EXPORT extern const QString setupHeartBeatExe;

// Reset counters, park assist and reverse camera ("others")
DEDEDERUD_EXPORT extern const QString setupOthers;
DEDEDERUD_EXPORT extern const QString setupResetFactoryTimes;
DEDEDERUD_EXPORT extern const QString setupFactoryResetPassword;
DEDEDERUD_EXPORT extern const QString setupGpsGyroUpdate;
DEDEDERUD_EXPORT extern const QString setupParkAssist;
DEDEDERUD_EXPORT extern const QString setupReverseCamLogic;
DEDEDERUD_EXPORT extern const QString setupReverseCamOffDelay;
DEDEDERUD_EXPORT extern const QString setupCameraPictureMirroring;
// The second camera's counterpart of setupCameraPictureMirroring; again only the second one
// carries a number. Mirroring is stored per camera, so turning it on for one leaves the other
// unmirrored.
DEDEDERUD_EXPORT extern const QString setupCamera2PictureMirroring;

// Navigation ("navi")
DEDEDERUD_EXPORT extern const QString setupNavi;
DEDEDERUD_EXPORT extern const QString setupNaviGPSTime;
DEDEDERUD_EXPORT extern const QString setupNaviSoundMix;
// Not the same entry as setupSummerTime in the system section. A change stored under one is not
// seen by code that reads the other.
DEDEDERUD_EXPORT extern const QString setupDayLightSavingTime;

// Units of the vehicle bus values; no dot after "canbus"
DEDEDERUD_EXPORT extern const QString setupCanbus;
// With no dot after "canbus", a search for keys beginning with "canbus." finds none of these
// units; the beginning has to be tested without the dot. Each quantity has its own unit entry, so
// distance and temperature can follow different systems.
DEDEDERUD_EXPORT extern const QString setupDistance;
DEDEDERUD_EXPORT extern const QString setupFuelConsumption;
DEDEDERUD_EXPORT extern const QString setupTemperature;
DEDEDERUD_EXPORT extern const QString setupPressure;

// Screen standby, background and saver ("Screen")
DEDEDERUD_EXPORT extern const QString setupScreen;
// The group's text "Screen" has a capital letter, unlike "panel" or "audio". QString compares
// case-sensitively by default, so "screen" does not match it.
DEDEDERUD_EXPORT extern const QString SetupTFTStandby;
DEDEDERUD_EXPORT extern const QString setupScreenBkg;
DEDEDERUD_EXPORT extern const QString setupScreenCopyBkg;
DEDEDERUD_EXPORT extern const QString setupDrivingDoorAutoLock;
DEDEDERUD_EXPORT extern const QString SetupScreenSaver;

// Equalizer presets outside expert mode ("AudioExpertOff")
DEDEDERUD_EXPORT extern const QString setupAudioExpertOff;
// The group "AudioExpertOff" is not a part of "audio". A case-insensitive test for the beginning
// "audio" would catch it by mistake; testing for "audio." with the dot keeps the two apart. These
// presets are also separate from the setupAEQ modes, although some names are alike.
DEDEDERUD_EXPORT extern const QString setupExpertClassic;
DEDEDERUD_EXPORT extern const QString setupExpertRock;
DEDEDERUD_EXPORT extern const QString setupExpertJazz;
DEDEDERUD_EXPORT extern const QString setupExpertElectric;
DEDEDERUD_EXPORT extern const QString setupExpertPop;
DEDEDERUD_EXPORT extern const QString setupExpertSoft;
DEDEDERUD_EXPORT extern const QString setupExpertDefault;
DEDEDERUD_EXPORT extern const QString setupExperteqCustom;

// Voice assistant ("alexa"); "alexaactived" has no dot
DEDEDERUD_EXPORT extern const QString setupAlexa;
DEDEDERUD_EXPORT extern const QString setupAlexaSetting;
DEDEDERUD_EXPORT extern const QString setupAlexaThingsToTry;
DEDEDERUD_EXPORT extern const QString setupAlexaSignIn;
// A test for the beginning "alexa." misses this key because it has no dot, while a test for
// "alexa" finds it along with the rest of the group.
DEDEDERUD_EXPORT extern const QString setupAlexaActived;

// Voice assistant settings
DEDEDERUD_EXPORT extern const QString setupAlexaSettingContactList;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingHansfree;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingAssistant;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingNotifiction;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingStartRequest;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingEndRequest;
// The assistant's language is stored apart from setupSysLang, so changing the language of the
// menus does not by itself change this entry.
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguage;

// Voice assistant languages
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguageEn;
// The assistant has its own, shorter list of eight languages. Use these constants with
// setupAlexaSettingLanguage and not the setupLang codes, which also name translation catalogues; a
// system language outside this list has no counterpart here.
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguageJap;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguageFr;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguageIta;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguagePor;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguageSpa;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguageGer;
DEDEDERUD_EXPORT extern const QString setupAlexaSettingLanguageHindi;

} // namespace SetupStrIdConst

#endif // DEDEDERUD_SETUPSTRIDCONST_H
