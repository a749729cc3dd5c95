// The key constants of every domain but the resume records.
//
// The initialisers of this file run first in the library, so that every
// other static object may read a key. Within the file they run top to
// bottom, and an extension reads its base while it is built: keep each
// base above its extensions and each copy below its source.
//
// Every text is heap data (ownedText() for the literals, the concatenation
// for the extensions), so that a caller's copy of a key stays valid after
// the library is unloaded.

#include "ownedtext_p.h"

#include "dvrstridconst.h"
#include "savedataconst.h"
#include "setupstridconst.h"

namespace ComStrIdConst
{

// Used as groups, these two texts let one key hold two independent values, since a value is found
// by group and key together.
const QString mainVolumeGroup = ownedText("MainVolume");
const QString mainVolumeSetDefGroup = ownedText("mainVolumeSetDef");
// Spelled out and not built from setupAudio, which stands further down and does not exist yet at
// this point. The text equals that of setupSysVolume, "audio" + ".systemVolume", so in one group
// and domain both constants name the same value. Change the two together.
const QString systemVolume = ownedText("audio.systemVolume");
const QString systemMute = ownedText("audio.systemMute");

} // namespace ComStrIdConst

namespace SetupStrIdConst
{

const QString setupView = ownedText("setup.view");
// The space belongs to the key. QSettings escapes it in an INI file, where the entry reads
// setup%20init, so search the file for that form.
const QString setupInitialized = ownedText("setup init");
// Compare a stored text with these constants and do not use QVariant::toBool(): for a string, only
// an empty text, "0" and "false" give false, so "off" would convert to true.
const QString setupOn = ownedText("on");
const QString setupOff = ownedText("off");
const QString showhidetpms = ownedText("showhidetpms");
const QString setupprogvolume = ownedText("setupprogvolume");
const QString setupProfileDefault = ownedText("profiledefault");
const QString setupDesktop = ownedText("desktop");
const QString setupDivx = ownedText("divx");
const QString setupFactorycode = ownedText("factorycode");

// These texts are the program's own and do not follow ISO 639 throughout: "cs" is
// setupLangChinese_cs here, while Czech is "cz". A code taken from QLocale therefore needs a
// mapping before it is compared with them.
const QString setupLangEnglish = ownedText("en");
const QString setupLangChinese = ownedText("zh");
const QString setupLangJapanese = ownedText("ja");
const QString setupLangChinese_cs = ownedText("cs");
const QString setupLangDutch = ownedText("nl");
const QString setupLangFrench = ownedText("fr");
const QString setupLangItalian = ownedText("it");
const QString setupLangKorean = ownedText("ko");
const QString setupLangPortuguese = ownedText("pt");
const QString setupLangRussian = ownedText("be");
const QString setupLangSpanish = ownedText("es");
const QString setupLangThai = ownedText("th");
const QString setupLangGerman = ownedText("de");
const QString setupLangPoland = ownedText("pl");
const QString setupLangIndonesian = ownedText("in");
const QString setupLangArab = ownedText("ar");
// Same text as setupLangDutch. A comparison cannot tell the two apart, and in a chain of tests the
// one tested first wins.
const QString setupLangNederlands = ownedText("nl");
const QString setupLangCzech = ownedText("cz");
const QString setupLangFinnish = ownedText("fi");
const QString setupLangDanish = ownedText("dk");
const QString setupLangNorwegian = ownedText("no");
const QString setupLangSlovenian = ownedText("sl");
const QString setupLangSwedish = ownedText("sw");
const QString setupLangPersian = ownedText("ps");
const QString setupLangFanTi = ownedText("ft");
const QString setupLangHebrew = ownedText("hbw");
const QString setupLangTurkish = ownedText("tk");
const QString setupLangVietnamese = ownedText("vi");

// Complete texts, not extensions of setupAudioFilter further down; a change of that base does not
// reach them.
const QString setupAFilterHighPass = ownedText("high pass");
const QString setupAFilterLowPass = ownedText("low pass");
const QString setupAFilterThrough = ownedText("through");
const QString setupAFilterLinkwitz = ownedText("linkwitz");
const QString setupAFilterButterworth = ownedText("butterworth");

// Upper case and without a prefix, unlike the camera format keys further down: setupNTSC is
// "NTSC", setupSDNTSC is "driving.cameraformat.sdntsc". Neither can be derived from the other by
// cutting off the base.
const QString setupNTSC = ownedText("NTSC");
const QString setupPAL = ownedText("PAL");
// These begin with upper-case "CVBS" and are no extensions of setupCvbs, whose text is the
// lower-case "cvbs".
const QString setupRevCVBS0 = ownedText("CVBS0");
const QString setupRevCVBS1 = ownedText("CVBS1");
const QString setupRevCVBS2 = ownedText("CVBS2");
const QString setupRevCVBS3 = ownedText("CVBS3");

const QString AppleDeviceRscState = ownedText("AppleDeviceRscState");
const QString AppleDeviceSppList = ownedText("AppleDeviceSppList");
const QString AppleDevicePairList = ownedText("AppleDevicePairList");
const QString AppleWirelessDeviceAutoConnect = ownedText("AppleWirelessDeviceAutoConnect");
const QString SetupCarPlaySyncTime = ownedText("SetupCarPlaySyncTime");
// The text drops the "setup" of the constant's name: the key is "WebLinkDevice". A search of a
// settings file has to go by the text, since the names of the constants do not appear there.
const QString setupWebLinkDevice = ownedText("WebLinkDevice");
const QString WebLinkKnownDeviceList = ownedText("WebLinkKnownDeviceList");

// "Normal" is also the beginning of setupNormalMode, "NormalMode". Compare whole texts;
// startsWith() would take one for the other.
const QString setupNormal = ownedText("Normal");
const QString setupEnhanced = ownedText("Enhanced");
// The ten texts differ in their last character only, so "BCMode7" yields 7 when the first six
// characters are cut off. A further "BCMode10" would break code that reads one digit, and would
// also start with the text of setupBCMode1.
const QString setupBCMode0 = ownedText("BCMode0");
const QString setupBCMode1 = ownedText("BCMode1");
const QString setupBCMode2 = ownedText("BCMode2");
const QString setupBCMode3 = ownedText("BCMode3");
const QString setupBCMode4 = ownedText("BCMode4");
const QString setupBCMode5 = ownedText("BCMode5");
const QString setupBCMode6 = ownedText("BCMode6");
const QString setupBCMode7 = ownedText("BCMode7");
const QString setupBCMode8 = ownedText("BCMode8");
const QString setupBCMode9 = ownedText("BCMode9");
const QString setupNormalMode = ownedText("NormalMode");
const QString setupTIDMode = ownedText("TIDMode");
const QString setupMFIMode = ownedText("MFIMode");

const QString setupFDTypeNone = ownedText("DetectNone");
const QString setupFDTypeAll = ownedText("DetectAll");
const QString setupFDTypeCluster = ownedText("DetectCluster");
const QString setupFDTypeIVI = ownedText("DetectIVI");
// The unit is part of the text. QString("30s").toInt() fails and returns 0, so the "s" has to be
// removed before the number is converted.
const QString setupFDTime7 = ownedText("7s");
const QString setupFDTime30 = ownedText("30s");
const QString setupFDTime66 = ownedText("66s");
const QString setupFDTime120 = ownedText("120s");

// "Halt" is also the end of "MIPZHalt" and "CA55Halt": a test with contains() or endsWith() would
// match three of these four texts, so compare for equality.
const QString setupHBSTypeRunning = ownedText("Running");
const QString setupHBSTypeHalt = ownedText("Halt");
const QString setupHBSTypeMIPZHalt = ownedText("MIPZHalt");
const QString setupHBSTypeCA55Halt = ownedText("CA55Halt");

// All seven texts share the prefix "RDS " with its space, which is why setupRDS reads "RDS RDS".
// In an INI file QSettings writes the space as %20, giving RDS%20RT for this one.
const QString setupRT = ownedText("RDS RT");
const QString setupRDS = ownedText("RDS RDS");
const QString setupPS = ownedText("RDS PS");
const QString setupPTY = ownedText("RDS PTY");
const QString setupTA = ownedText("RDS TA");
const QString setupAF = ownedText("RDS AF");
const QString setupST = ownedText("RDS ST");

} // namespace SetupStrIdConst

// The domain record keys extend no setup key. They stand among the setup
// keys, here and further down, because the order in which all keys are
// built and destroyed is fixed.
namespace DVRSrtIdConst
{

const QString front_resolution = ownedText("front_resolution");
const QString front_fps = ownedText("front_fps");
const QString rear_resolution = ownedText("rear_resolution");
const QString rear_fps = ownedText("rear_fps");
const QString format = ownedText("format");
const QString file_length = ownedText("file_length");
const QString bit_rate = ownedText("bit_rate");
// "isAudio" is the beginning of isAudioStatus, yet the two are independent keys.
// QSettings::remove() takes away a key and what follows it after a slash, so removing "isAudio"
// leaves "isAudioStatus" in place.
const QString isAudio = ownedText("isAudio");
const QString isLoop = ownedText("isLoop");
const QString isAudioStatus = ownedText("isAudioStatus");
const QString isRecordStatus = ownedText("isRecordStatus");
const QString isFrondStatus = ownedText("isFrondStatus");

} // namespace DVRSrtIdConst

namespace SetupStrIdConst
{

// Base of the "system." keys, here and in the later part of this namespace. It has to be built
// before the first of them: an extension copies the text at the moment it is built and does not
// follow the base afterwards.
const QString setupSystem = ownedText("system");
// Gives "system.language". The dot is plain text to QSettings, which divides groups at a slash
// only. The key is thus one flat entry, and removing "system" does not remove it.
const QString setupSysLang = setupSystem + ".language";
// Three keys in a row keep the word "setup" inside the text: this one is
// "system.setupSourceBeforeCPAA". The neighbours drop it, so a text cannot be worked out from a
// constant's name by rule.
const QString setupSourceBeforeCPAA = setupSystem + ".setupSourceBeforeCPAA";
const QString setupAALastConnected = setupSystem + ".setupAALastConnected";
const QString setupSplitLastMode = setupSystem + ".setupSplitLastMode";
// Time, date and date with time are three separate entries; a save to one of them leaves the other
// two as they were.
const QString setupSetTime = setupSystem + ".time";
const QString setupSetDate = setupSystem + ".date";
const QString setupSetDateTime = setupSystem + ".datetime";
const QString setupTimeAMPM = setupSystem + ".AMPM";
const QString setupTimeMode = setupSystem + ".TimeMode";
const QString setupSpeechMode = setupSystem + ".SpeechMode";
const QString setupSpeechOnOff = setupSystem + ".SpeechOnOff";
const QString setupTimeZone = setupSystem + ".TimeZone";
const QString setupSummerTime = setupSystem + ".SummerTime";
const QString setupCityTimeZone = setupSystem + ".CityTimeZone";
const QString setupCalendarType = setupSystem + ".CalendarType";
const QString setupRightDrive = setupSystem + ".RightDrive";
const QString setupParking = setupSystem + ".Parking";
// The text is shorter than the name: "system.ParkingDtMode". It also begins differently from
// setupParking only after "system.Parking", so a prefix search for that key finds both.
const QString setupParkingDetectMode = setupSystem + ".ParkingDtMode";
const QString setupTouchCalibration = setupSystem + ".TouchCalibration";
const QString setupSystemVer = setupSystem + ".systemVer";
const QString setupFactoryDef = setupSystem + ".factoryDef";
const QString setupKeyStudy = setupSystem + ".keyStudy";
// "system.wallpaper" is a prefix of "system.wallpaperList"; the two are stored and removed
// independently.
const QString setupWallPaper = setupSystem + ".wallpaper";
const QString setupWallPaperList = setupSystem + ".wallpaperList";
const QString setupCanSetting = setupSystem + ".canSetting";
const QString setupGPLVer = setupSystem + ".gplVer";
const QString setupQRcode = setupSystem + ".QRcode";
// Three keys start with "system.Beep": this one, "system.Beeptype" and "system.BeepFileSelect".
// Code that filters keys by this prefix gets all three.
const QString setupSysBeep = setupSystem + ".Beep";
const QString setupSysBeeptype = setupSystem + ".Beeptype";
const QString setupUserAppReboot = setupSystem + ".UserAppReboot";
const QString setupBeepFileSelect = setupSystem + ".BeepFileSelect";
const QString setupExportSettings = setupSystem + ".ExportSettings";
const QString setupImportSettings = setupSystem + ".ImportSettings";
const QString setupPannelCarColor = setupSystem + ".CarColorSwtich";
const QString setupMicroMode = setupSystem + ".MicroMode";
const QString setupBTExtMicPGAGain = setupSystem + ".BTExtMicPGAGain";
const QString setupCPExtMicPGAGain = setupSystem + ".CPExtMicPGAGain";
// This key and the next leave out the "PGA" of their names: "system.CPAuxSpeechExtMicGain" and the
// same text followed by "Level". The microphone keys around them keep it.
const QString setupCPAuxSpeechExtMicPGAGain = setupSystem + ".CPAuxSpeechExtMicGain";
const QString setupCPAuxSpeechExtMicPGAGainLevel = setupSystem + ".CPAuxSpeechExtMicGainLevel";
const QString setupBTIntMicPGAGain = setupSystem + ".BTIntMicPGAGain";
const QString setupCPIntMicPGAGain = setupSystem + ".CPIntMicPGAGain";
const QString setupNRAttenuation = setupSystem + ".NRAttenuation";
const QString setupEasyDriveMode = setupSystem + ".EasyDriveMode";
const QString setupConnectivity = setupSystem + ".connectivity";
const QString setupFavouriteItem = setupSystem + ".Favourite";
const QString setupCigaretteLightLeft = setupSystem + ".CigaretteLightLeft";
const QString setupCigaretteLightRight = setupSystem + ".CigaretteLightRight";
const QString SetupVersionSelectable = setupSystem + ".VersionSelectable";
const QString setupCockpitBacklight = setupSystem + ".CockpitBacklight";
const QString setupRoadFinder = setupSystem + ".RoadFinder";
const QString setupDaytimeRunningLights = setupSystem + ".DaytimeRunningLights";
const QString setupRoadFinderTime = setupSystem + ".RoadFinderTime";
const QString setupMuteOrVoiceBtn = setupSystem + ".MuteOrVoiceBtn";
const QString setupReverseFunctionSelect = setupSystem + ".ReverseFunctionSelect";
// Both a key of its own, "system.UserUpdate", and the base of the setupGnUU keys further down.
// Renaming it renames those seven as well, and values saved under the old texts are no longer
// found.
const QString setupGnUserUpdate = setupSystem + ".UserUpdate";
const QString setupOTAUpdate = setupSystem + ".OTAUpdate";
const QString setupAutoLinkOnOff = setupSystem + ".autoLinkOnOff";
const QString setupMenuMode = setupSystem + ".MenuMode";
const QString setupVolumePopUp = setupSystem + ".VolumePopUp";
const QString setupTPMSOnOff = setupSystem + ".TPMSOnOff";
const QString setupSysALT = setupSystem + ".SysALT";
const QString setupSysALTLong = setupSystem + ".SysALTLong";
const QString setupCameraPassword = setupSystem + ".CameraPassword";
// The digit can start this part of the text because it follows the dot; only the C++ name needs
// letters in front. The key is "system.360Camera".
const QString setup360Camera = setupSystem + ".360Camera";
// The second camera has a key of its own, formed by "Cam2" at the end: "system.ReverseLineCam2".
// The first has no number in its key.
const QString setupReverseLine = setupSystem + ".ReverseLine";
const QString setupReverseLineCam2 = setupSystem + ".ReverseLineCam2";
const QString setupCamDefaultNum = setupSystem + ".CamDefaultNum";
const QString setupRadioScanType = setupSystem + ".RadioScanType";
const QString setupRadioRegion = setupSystem + ".RadioRegion";
const QString setupAMFMState = setupSystem + ".AMFMState";
const QString setupPasswordFunction = setupSystem + ".PasswordFunction";
const QString setupPowerOnPassword = setupSystem + ".PowerOnPassword";
const QString setupSyncRdsTime = setupSystem + ".SyncRdsTime";
const QString setupHintHideItem = setupSystem + ".HintHideItem";
const QString setupNaviAutoRun = setupSystem + ".NaviAutoRun";
const QString setupRadioAntPower = setupSystem + ".RadioAntPower";
const QString setupBSDPopup = setupSystem + ".BSDPopup";
const QString setupgpstrackinfo = setupSystem + ".gpstrackinfo ";
const QString setupAndroidDeviceItem = setupSystem + ".AndroidDeviceItem";
const QString setupAppleDeviceItem = setupSystem + ".AppleDeviceItem";
const QString setupSystemLogo = setupSystem + ".SystemLogo";
const QString setupSDMode = setupSystem + ".SDMode";
const QString setupAVMFormat = setupSystem + ".AVMFormat";
const QString setupBtCheckRstCnt = setupSystem + ".BtCheckRstCnt";
const QString setupAACertificationVariant = setupSystem + ".AACertificationVariant";
const QString setupCurSourceList = setupSystem + ".cursourceList";
const QString setupHDBDVersion = setupSystem + ".HDBDVersion";
const QString setupAutoTestSwitch = setupSystem + ".AutoTestSwitch";
const QString setupSaveAddr = setupSystem + ".SaveAddr";
// The text abbreviates the name: "system.AAMacAdr". setupAndroidAutoAttachType does the same with
// "system.AAAttachType", while setupAutoLaunchAndroidAuto writes the words out.
const QString setupAndroidAutoMacAdr = setupSystem + ".AAMacAdr";
const QString setupCPAAAutoShow = setupSystem + ".cpaaautoshow";
const QString setupAutoLaunchAndroidAuto = setupSystem + ".AutoLaunchAndroidAuto";
const QString setupAndroidAutoAttachType = setupSystem + ".AAAttachType";

} // namespace SetupStrIdConst

// Domain record keys, see above.
namespace DvrStrIdConst
{

// The texts below repeat "DvrResolution" as a literal. Unlike an extension, they do not change
// with this one, so an edit of the prefix has to be made in each. The text is also a prefix of all
// six, so look for the whole text and not for its beginning.
const QString Resolution = ownedText("DvrResolution");
const QString Resolution1440P30 = ownedText("DvrResolution1440P30");
const QString Resolution1296P30 = ownedText("DvrResolution1296P30");
const QString Resolution1080P60 = ownedText("DvrResolution1080P60");
const QString Resolution1080P30 = ownedText("DvrResolution1080P30");
const QString Resolution720P30 = ownedText("DvrResolution720P30");
const QString Resolution720P60 = ownedText("DvrResolution720P60");

const QString VideoLength = ownedText("DvrVideoLength");
// The number and its letter are the end of the text: "DvrVideoLength1M". Cutting off the text of
// VideoLength, "DvrVideoLength", leaves "1M", which does not convert to a number as it stands.
const QString VideoLength1M = ownedText("DvrVideoLength1M");
const QString VideoLength3M = ownedText("DvrVideoLength3M");
const QString VideoLength5M = ownedText("DvrVideoLength5M");

const QString VoiceRecording = ownedText("DvrVoiceRecording");

// Three namespaces of this file have a constant called Frequency: "DvrFrequency" here,
// "RadioResume.Frequency" in DABSaveDataConst and "SetupWifi.Frequency" in SetupStrIdConst. With
// more than one of them opened by a using directive the bare name is ambiguous, so write it
// qualified.
const QString Frequency = ownedText("DvrFrequency");
const QString Frequency50Hz = ownedText("DvrFrequency50Hz");
const QString Frequency60Hz = ownedText("DvrFrequency60Hz");

const QString Beep = ownedText("DvrBeep");

const QString Volume = ownedText("DvrVolume");

const QString GSensor = ownedText("DvrGSensor");
// The levels carry the name of their option: "DvrGSensorHigh" here and "DvrParkingModeHigh" below
// are different texts. A level of one option does not compare equal to the same level of the
// other.
const QString GSensorOff = ownedText("DvrGSensorOff");
const QString GSensorHigh = ownedText("DvrGSensorHigh");
const QString GSensorMedium = ownedText("DvrGSensorMedium");
const QString GSensorLow = ownedText("DvrGSensorLow");

const QString LDWS = ownedText("DvrLDWS");

const QString FCWS = ownedText("DvrFCWS");

const QString ParkingMode = ownedText("DvrParkingMode");
const QString ParkingModeOff = ownedText("DvrParkingModeOff");
const QString ParkingModeHigh = ownedText("DvrParkingModeHigh");
const QString ParkingModeMedium = ownedText("DvrParkingModeMedium");
const QString ParkingModeLow = ownedText("DvrParkingModeLow");

const QString AutoRecordingOnBoot = ownedText("DvrAutoRecordingOnBoot");

} // namespace DvrStrIdConst

namespace MediaSaveDataConst
{

const QString MediaTypeStr = ownedText("MediaData");
// The leading dot makes this a tail, and nothing here joins it to a base. Appended to MediaTypeStr
// it would give "MediaData.Repeat"; used alone, the key is ".Repeat", dot included.
const QString MediaRepeatStr = ownedText(".Repeat");
const QString MediaShuffleStr = ownedText(".Shuffle");

} // namespace MediaSaveDataConst

namespace GyroscopeSaveDataConst
{

// Base of the four keys below, so it has to stay above them. The prefix does not select the place
// of storage: saveGyroscopeData() goes to its own domain whatever key it is given.
const QString Gyroscope = ownedText("Gyroscope");
const QString PitchUpWarning = Gyroscope + ".PitchUoWarning";
const QString PitchDownWarning = Gyroscope + ".PitchDownWarning";
const QString RollWarning = Gyroscope + ".RollWarning";
// Gives "Gyroscope.CarColor". Code with several of these namespaces in use should still qualify
// such short names, since nothing in them tells where they belong.
const QString CarColor = Gyroscope + ".CarColor";

} // namespace GyroscopeSaveDataConst

namespace DABSaveDataConst
{

// The name is shorter than the text: Preset is "DABPreset", so ServiceID becomes
// "DABPreset.ServiceID". A value written with another base, such as "RadioResume.DABSID", is a
// separate entry.
const QString Preset = ownedText("DABPreset");
const QString ServiceID = Preset + ".ServiceID";
const QString EnsembleID = Preset + ".EnsembleID";
const QString ProgramName = Preset + ".ProgramName";
// The text shortens the name: "DABPreset.ProgShortName". Its neighbour ProgramName keeps the word
// whole, "DABPreset.ProgramName".
const QString ProgramShortName = Preset + ".ProgShortName";
const QString EnsembleIndex = Preset + ".EnsembleIndex";
const QString EnsembleEcc = Preset + ".EnsembleEcc";

// Second base of this namespace. Each base stands directly above its own extensions, so a block
// can be read, or moved, as one unit without an extension losing its source.
const QString DABSetting = ownedText("DABSetting");
const QString comfortScan = DABSetting + ".comfortScan";
const QString serviceFollowing = DABSetting + ".serviceFollowing";
const QString DABToFMFollowing = DABSetting + ".DABToFMFollowing";
const QString antennaPower = DABSetting + ".antennaPower";
const QString TPEGTimeValue = DABSetting + ".TPEGTimeValue";
// The text begins with "DABSetting." although the name speaks of the radio:
// "DABSetting.RadioAFOnOff". It is unrelated to setupAF, whose text is "RDS AF".
const QString RadioAFOnOff = DABSetting + ".RadioAFOnOff";
const QString RadioREGOnOff = DABSetting + ".RadioREGOnOff";
const QString RadioTAOnOff = DABSetting + ".RadioTAOnOff";

const QString DABResume = ownedText("DABResume");
const QString playindex = DABResume + ".playindex";
const QString stationNameResume = DABResume + ".stationNameResume";
const QString lastStationEcc = DABResume + ".lastStationEcc";

// This text and the next are written whole and have no dot after "DAB". They extend none of the
// bases here, so renaming a base leaves them unchanged.
const QString FactoryResetFlag = ownedText("DABFactoryResetFlag");
const QString TPEGCountryCode = ownedText("DABTPEGCountryCode");

const QString STRadioPreset = ownedText("STRadioPreset");
const QString STRadioBand = STRadioPreset + ".Band";
// Gives "STRadioPreset.Frequency". The constant Frequency below ends in the same word but has the
// base RadioResume, so the two hold separate values.
const QString STRadioFrequency = STRadioPreset + ".Frequency";
const QString STRadioPICode = STRadioPreset + ".PICode";
const QString STRadioPSName = STRadioPreset + ".PSName";
const QString STRadioAFFreqNum = STRadioPreset + ".AFFreqNum";
const QString STRadioAFFreqArr = STRadioPreset + ".AFFreqArr";

// Base for both the STDAB constants and the plainly named ones after them. As they share one
// prefix, their last parts must stay distinct, or two constants would name the same entry.
const QString RadioResume = ownedText("RadioResume");
// Of the STDAB constants this one has no "DAB" in its text: "RadioResume.FreqIndex". The next is
// "RadioResume.DABEID".
const QString STDABFreqIndex = RadioResume + ".FreqIndex";
const QString STDABEID = RadioResume + ".DABEID";
const QString STDABECC = RadioResume + ".DABECC";
const QString STDABLongName = RadioResume + ".DABLongName";
const QString STDABShortName = RadioResume + ".DABShortName";
const QString STDABSID = RadioResume + ".DABSID";
const QString STDABPTY = RadioResume + ".DABPTY";
const QString STDABStaticPTY = RadioResume + ".DABStaticPTY";
const QString STDABDynamicPTY = RadioResume + ".DABDynamicPTY";
const QString Frequency = RadioResume + ".Frequency";
const QString PICode = RadioResume + ".PICode";
const QString RadioBand = RadioResume + ".RadioBand";
const QString EuropeRegion = RadioResume + ".EuropeRegion";

} // namespace DABSaveDataConst

namespace SiriusXMSaveDataConst
{

// Base of the ten keys below. Which domain holds a value depends on the accessor: the same key
// passed to readSiriusXMData() and to readDabData() is looked up in two different domains.
const QString SiriusXMSetting = ownedText("SiriusXMSetting");
const QString SmartFavorites = SiriusXMSetting + ".SmartFavorites";
const QString CurrentPlaySID = SiriusXMSetting + ".CurrentPlaySID";
const QString CurrentBandID = SiriusXMSetting + ".CurrentBandID";
const QString TuneStart = SiriusXMSetting + ".TuneStart";
const QString ParentalPassword = SiriusXMSetting + ".ParentalPassword";
const QString ParentalControl = SiriusXMSetting + ".ParentalControl";
const QString ParentalLockChannel = SiriusXMSetting + ".ParentalLockChannel";
const QString ParentalSkipChannel = SiriusXMSetting + ".ParentalSkipChannel";
const QString ChannelLogoAssignment = SiriusXMSetting + ".ChannelLogoAssignment";
const QString PartialDisplayType = SiriusXMSetting + ".PartialDisplayType";

} // namespace SiriusXMSaveDataConst

namespace SetupStrIdConst
{

// setupSystem was built in an earlier block of this file, so it can be read here. Reopening the
// namespace changes nothing in the order: the definitions still run from top to bottom.
const QString setupBtContactIsDownLoadAll = setupSystem + ".BtContactIsDownLoadAll";
const QString setupResetCustomVolumeOnBoot = setupSystem + ".ResetVolumeOnBoot";

// The tails of these seven have no dot, so the text runs together: "system.UserUpdate" + "usb0"
// gives "system.UserUpdateusb0". Adding a dot would make a new key, under which values saved
// before are not found.
const QString setupGnUUUSB0 = setupGnUserUpdate + "usb0";
const QString setupGnUUUSB1 = setupGnUserUpdate + "usb1";
const QString setupGnUUSD0 = setupGnUserUpdate + "sd0";
const QString setupGnUUSD1 = setupGnUserUpdate + "sd1";
const QString setupGnUUNAND = setupGnUserUpdate + "nand";
const QString setupGnUUEMMC = setupGnUserUpdate + "emmc";
const QString setupGnUUAutoDetect = setupGnUserUpdate + "auto";

// Base of the panel keys. setupSecondaryPanel further down is a separate text, "Secondary Panel",
// and not an extension of this one.
const QString setupPanel = ownedText("panel");
const QString setupPanelDisplay = setupPanel + ".dispaly";
// "panel.Dimmer" is the beginning of four more keys, from "panel.DimmerAutoModeCtrl" to
// "panel.DimmerDuration". They are siblings and not children, so removing this one leaves them in
// place.
const QString setupDimmer = setupPanel + ".Dimmer";
const QString setupDimmerAutoModeCtrl = setupPanel + ".DimmerAutoModeCtrl";
const QString setupDimmerLevel = setupPanel + ".DimmerLevel";
const QString setupDimmerDuration = setupPanel + ".DimmerDuration";
const QString setupDurationDay = setupPanel + ".DurationDay";
const QString setupDurationNight = setupPanel + ".DurationNight";
// Gives "panel.BrightNess", which differs from setupPanelBrightness, "panel.brightness", in letter
// case only. The two are separate constants, and a comparison that ignored case would merge them.
const QString setupBrightNess = setupPanel + ".BrightNess";
const QString setupDayBrightNess = setupPanel + ".DayBrightNess";
const QString setupNightBrightNess = setupPanel + ".NightBrightNess";
const QString setupKeyColor = setupPanel + ".KeyColor";
const QString setupCameraRatio = setupPanel + ".CameraRadio";
const QString setupPanelBrightness = setupPanel + ".brightness";
const QString setupPanelContrast = setupPanel + ".contrast";
const QString setupPanelChromaticity = setupPanel + ".chromaticity";
const QString setupPanelSaturation = setupPanel + ".saturation";
// The same properties occur under several prefixes: "panel.videoBrightness" here,
// "panel.CamBrightness" below and "panel.brightness" above. Each is its own entry, so a save to
// one does not adjust the others.
const QString setupVideoBrightness = setupPanel + ".videoBrightness";
const QString setupVideoContrast = setupPanel + ".videoContrast";
const QString setupVideoHue = setupPanel + ".videoHue";
const QString setupVideoSaturation = setupPanel + ".videoSaturation";
const QString setupCamBrightness = setupPanel + ".CamBrightness";
const QString setupCamContrast = setupPanel + ".CamContrast";
const QString setupCamStaturation = setupPanel + ".CamStaturation";
const QString setupCamHue = setupPanel + ".CamHue";
const QString setupCamVideoContrast = setupPanel + ".CamVideoContrast";
const QString setupCamVideoSaturation = setupPanel + ".CamVideoSaturation";
// The second camera's keys insert the number after "Cam": "panel.Cam2VideoContrast" against
// "panel.CamVideoContrast". In setupReverseLineCam2 the number comes at the end, so there is no
// common rule for deriving one key from the other.
const QString setupCam2VideoContrast = setupPanel + ".Cam2VideoContrast";
const QString setupCam2VideoSaturation = setupPanel + ".Cam2VideoSaturation";
const QString setupCamera1Page = setupPanel + ".Camera1Page";
const QString setupCamera2Page = setupPanel + ".Camera2Page";
const QString setupTSAutoStandby = setupPanel + ".TSAutoStandby";
const QString setupAirscreenautohide = setupPanel + ".Airscreenautohide";

// Base of the audio keys and, through several of them, of the next level. Changing this one word
// would rename each of those keys, but not ComStrIdConst::systemVolume, which is a literal.
const QString setupAudio = ownedText("audio");
// A key and also the base of the setupVolume extensions below. Removing "audio.volume" through
// removeSettingData() does not remove "audio.volume.media", because QSettings sees no parent and
// child where there is no slash.
const QString setupVolume = setupAudio + ".volume";
const QString setupSysVolume = setupAudio + ".systemVolume";
const QString setupAlterVolume = setupAudio + ".alterVolume";
const QString setupWeblinkVolume = setupAudio + ".weblinkVolume";
const QString setupCarPlayVolume = setupAudio + ".carPlayVolume";
const QString setupMicroVolume = setupAudio + ".microVolume";
const QString setupRadioGain = setupAudio + ".RadioGain";
const QString setupMediaGain = setupAudio + ".MediaGain";
const QString setupDABGain = setupAudio + ".DABGain";
// USB, SD and both together have three separate keys, the last being "audio.USBSDGain". Nothing
// here keeps them in step; a caller that wants equal gains has to write each one.
const QString setupUSBGain = setupAudio + ".USBGain";
const QString setupSDGain = setupAudio + ".SDGain";
const QString setupUSBSDGain = setupAudio + ".USBSDGain";
const QString setupBTMusicGain = setupAudio + ".BTMusicGain";
const QString setupDiscGain = setupAudio + ".DiscGain";
const QString setupIpodGain = setupAudio + ".IpodGain";
const QString setupAuxGain = setupAudio + ".AuxGain";
const QString setupTailAuxGain = setupAudio + ".TailAuxGain";
const QString setupDTVGain = setupAudio + ".DTVGain";
const QString setupHDMIGain = setupAudio + ".HDMIGain";
const QString setupVolumeGain = setupAudio + ".VolumeGain";
const QString setupReduceVolumePercent = setupAudio + ".ReduceVolumePercent";
const QString setupBackEarphone = setupAudio + ".backEarphone";
const QString setupReverseMute = setupAudio + ".reverseMute";
const QString setupReverseVolume = setupAudio + ".reverseVolume";
// This key, the next and the equaliser key after them each serve as a base further down, so their
// definitions have to stay above those blocks.
const QString setupAFaderBalance = setupAudio + ".FaderBalance";
const QString setupABassTreble = setupAudio + ".bassTreble";
const QString setupAEQ = setupAudio + ".EQ";
const QString setupLeftSUB = setupAudio + ".LEFTSUB";
const QString setupRightSUB = setupAudio + ".RIGHTSUB";
const QString setupSubwoofer = setupAudio + ".subwoofer";
const QString setupLoudness = setupAudio + ".loudness";
const QString setupBongiovi = setupAudio + ".bongiovi";
const QString Setup3DSound = setupAudio + ".3DSound";
// Not the same as setupRadioGain: "audio.radioicgain" against "audio.RadioGain".
const QString setupRadioICGain = setupAudio + ".radioicgain";
const QString setupAudioDelay = setupAudio + ".delay";
const QString setupAudioFilter = setupAudio + ".filter";
const QString setupSpeedVolume = setupAudio + ".speedvolume";
const QString setupexpertmode = setupAudio + ".expertmode";
const QString setupeBlanceFader = setupAudio + ".blancefader";
const QString setupextendedSubwoofer = setupAudio + ".extendedsubwoofer";
const QString setupeQuickAudioContol = setupAudio + ".quickaudiocontrol";
// Easily confused with setupVolume, whose name differs by one letter. This is "audio.allvolume",
// while setupVolume is "audio.volume" and carries the extensions below.
const QString setupeVolume = setupAudio + ".allvolume";
const QString setupStartUpAudioVolume = setupAudio + ".StartUpAudioVolume";
const QString setupeXOver = setupAudio + ".XOver";
const QString setupeTimeAlignment = setupAudio + ".TimeAlignment";
const QString setupeAudioAmplification = setupAudio + ".AudioAmplification";

// Third level: "audio" + ".volume" + ".media" gives "audio.volume.media". The chain needs
// setupAudio, setupVolume and this constant to be built in that order.
const QString setupMediaVolume = setupVolume + ".media";
const QString setupPhoneVolume = setupVolume + ".phone";
const QString setupRingtoneVolume = setupVolume + ".ringtone";
const QString setupVoiceVolume = setupVolume + ".voice";
const QString setupOtherVolume = setupVolume + ".other";
const QString setupSysSoundVolume = setupVolume + ".systemsound";
const QString setupKeySoundVolume = setupVolume + ".keysound";

const QString setupABalanceMode = setupAFaderBalance + ".mode";
const QString setupABalance = setupAFaderBalance + ".balance";
const QString setupAFader = setupAFaderBalance + ".fader";

const QString setupABass = setupABassTreble + ".bass";
// "default" stands in front of the last part: "audio.bassTreble.defaultbass" beside
// "audio.bassTreble.bass". A default's key can therefore not be made by appending something to the
// normal key.
const QString setupABassDefault = setupABassTreble + ".defaultbass";
const QString setupATreble = setupABassTreble + ".treble";
const QString setupATrebleDefault = setupABassTreble + ".defaulttreble";

// Gives "audio.EQ.mode". setupAudioDelayMode, setupProfileMode and setupABalanceMode end in
// ".mode" too; only the middle part keeps the four apart.
const QString setupAEQMode = setupAEQ + ".mode";
const QString setupAEQModeDefault = setupAEQ + ".defaultmode";
const QString setupAEQOff = setupAEQ + ".off";
const QString setupAEQRock = setupAEQ + ".rock";
const QString setupAEQCountry = setupAEQ + ".country";
const QString setupAEQClassical = setupAEQ + ".classical";
// The first custom text has no number, the others are "audio.EQ.custom2" and "audio.EQ.custom3". A
// loop that builds the texts from 1 to 3 would miss this one.
const QString setupAEQCustom = setupAEQ + ".custom";
const QString setupAEQCustom2 = setupAEQ + ".custom2";
const QString setupAEQCustom3 = setupAEQ + ".custom3";
const QString setupAEQQGainCustom = setupAEQ + ".qgaincustom";
const QString setupAEQFreqCustom = setupAEQ + ".freqcustom";
const QString setupAEQCustomDefault = setupAEQ + ".defaultcustom";
const QString setupAEQQGainCustomDefault = setupAEQ + ".defaultqgaincustom";
const QString setupAEQFreqCustomDefault = setupAEQ + ".defaultfreqcustom";

// The side appears twice, in the base and in the tail: "audio.LEFTSUB.subleftdata". For the right
// side both parts change, giving "audio.RIGHTSUB.subrightdata".
const QString setupASUBLeftData = setupLeftSUB + ".subleftdata";

const QString setupASUBRightData = setupRightSUB + ".subrightdata";

const QString setupSubwooferState = setupSubwoofer + ".state";
const QString setupSubwooferGain = setupSubwoofer + ".gain";
// This and the next key differ in the start of their last part: "audio.subwoofer.CutFreq" and
// "audio.subwoofer.hpfCutFreq".
const QString setupSubwooferCutFreq = setupSubwoofer + ".CutFreq";
const QString setupSubwooferHPFCutFreq = setupSubwoofer + ".hpfCutFreq";
const QString setupSubwooferPhase = setupSubwoofer + ".Phase";
const QString setupSubwooferSlope = setupSubwoofer + ".Slope";

const QString setupDpsState = setupBongiovi + ".dps";
const QString setupStereoState = setupBongiovi + ".stereo";
// The name does not show the base: this is "audio.bongiovi.bass", while setupABass is
// "audio.bassTreble.bass". Mixing up the constants reads or writes the other setting without an
// error.
const QString setupBass = setupBongiovi + ".bass";
const QString setupTreble = setupBongiovi + ".treble";
const QString setupBongioviOutput = setupBongiovi + ".output";
const QString setupProfileMode = setupBongiovi + ".mode";
const QString setupDpsUserGain = setupBongiovi + ".usergain";

const QString setupAudioDelayMode = setupAudioDelay + ".mode";
const QString setupAudioDelayCustom = setupAudioDelay + ".custom";

// Five tails without a dot, giving "audio.filterfront", are followed by four with one, giving
// "audio.filter.extfront". Keep each form as it is, because values are found by the exact text.
const QString setupAudioFrontFilter = setupAudioFilter + "front";
const QString setupAudioRearFilter = setupAudioFilter + "rear";
const QString setupAudioSubFilter = setupAudioFilter + "sub";
const QString setupAudioFilterType = setupAudioFilter + "type";
const QString setupAudioFilterCFFreq = setupAudioFilter + "cffreq";
const QString setupExtAudioFrontFilter = setupAudioFilter + ".extfront";
const QString setupExtAudioRearFilter = setupAudioFilter + ".extrear";
const QString setupExtAudioFrontFilterSlope = setupAudioFilter + ".extfrontslope";
const QString setupExtAudioRearFilterSlope = setupAudioFilter + ".extrearslope";

// The space is part of the base and so of both extensions: "Secondary Panel.switch" is written as
// Secondary%20Panel.switch in an INI file.
const QString setupSecondaryPanel = ownedText("Secondary Panel");
const QString setupSecondaryPanelSwitch = setupSecondaryPanel + ".switch";
const QString setupClusterNavSwitch = setupSecondaryPanel + ".clusterNav";

const QString setupCvbs = ownedText("cvbs");
const QString setupCvbsOutSwitch = setupCvbs + ".switch";
const QString setupCvbsOutType = setupCvbs + ".type";
const QString setupCvbsDisplay = setupCvbs + ".display";
const QString setupCvbsBrightness = setupCvbs + ".brightness";
const QString setupCvbsContrast = setupCvbs + ".contrast";
const QString setupCvbsChromaticity = setupCvbs + ".chromaticity";
const QString setupCvbsSaturation = setupCvbs + ".saturation";
const QString setupCvbsFrontRatio = setupCvbs + ".FrontRatio";

const QString setupBlueTooth = ownedText("bluetooth");
// An intermediate level: "bluetooth.btSetup" is the base of the three keys in the next block,
// whereas setupBtName and setupBtVisibility extend "bluetooth" directly.
const QString setupBt = setupBlueTooth + ".btSetup";
const QString setupBtName = setupBlueTooth + ".btName";
const QString setupBtVisibility = setupBlueTooth + ".Visibility";

// Gives "bluetooth.btSetup.btOnOff". A shorter "bluetooth.btOnOff" is another text and finds
// nothing saved under this key.
const QString setupBtOnOff = setupBt + ".btOnOff";
const QString setupBtScanMode = setupBt + ".scanMode";
const QString setupBtSetDefRingTone = setupBt + ".setDefRingTone";

// The same text as the name of the first entrance in entranceinfo.cpp. The two are separate
// literals, so a change of one does not reach the other.
const QString BtPhone = ownedText("btphone");
const QString AutoAnswerMode = BtPhone + ".antoanswerMode";
const QString AutoLoadPbkMode = BtPhone + ".autoloadpbkmode";
const QString AutoConnectMode = BtPhone + ".antoConnectMode";
const QString ContactOrder = BtPhone + ".contactOrder";

const QString SetupCarPlayDevice = ownedText("CarPlayDevice");
const QString setupCp = SetupCarPlayDevice + ".cpSetup";

const QString HiCarDevice = ownedText("HiCarDevice");
const QString HiCarConnectedBtAddr = HiCarDevice + ".LastConnectedBtAddr";

const QString setupDisc = ownedText("disc");
const QString setupSubtitleLanguage = setupDisc + ".subtitleLanguage";
// A copy of setupLangEnglish, so the text is "en" and not "disc.subtitleLanguage.en". The audio
// and menu copies below hold the same "en"; a text alone does not tell which of the three settings
// it was meant for. The source stands far above, as a copy requires.
const QString setupSubtitleLanguageEn = setupLangEnglish;
const QString setupSubtitleLanguageCh = setupLangChinese;
const QString setupAudioLanguage = setupDisc + ".audioLanguage";
const QString setupAudioLanguageEn = setupLangEnglish;
const QString setupAudioLanguageCh = setupLangChinese;
const QString setupMenuLanguage = setupDisc + ".menuLanguage";
const QString setupMenuLanguageEn = setupLangEnglish;
const QString setupMenuLanguageCh = setupLangChinese;
const QString setupDiscPassword = setupDisc + ".password";
const QString setupDiParentalCtrl = setupDisc + ".diParental";
const QString setupServoVersion = setupDisc + ".servoVersion";

// Extends setupDiscPassword to "disc.password.value". Both texts are usable as keys of their own,
// and saving to one does not touch the other.
const QString setupDiscPasswordValue = setupDiscPassword + ".value";

const QString setupDiPCtrlUnlock = setupDiParentalCtrl + ".unlock";
// The number is the whole last part: "disc.diParental.8". The constants run down from 8 to 1, and
// their order in the file has no effect on the texts.
const QString setupDi8 = setupDiParentalCtrl + ".8";
const QString setupDi7 = setupDiParentalCtrl + ".7";
const QString setupDi6 = setupDiParentalCtrl + ".6";
const QString setupDi5 = setupDiParentalCtrl + ".5";
const QString setupDi4 = setupDiParentalCtrl + ".4";
const QString setupDi3 = setupDiParentalCtrl + ".3";
const QString setupDi2 = setupDiParentalCtrl + ".2";
const QString setupDi1 = setupDiParentalCtrl + ".1";

const QString setupDriving = ownedText("driving");
const QString setupParkline = setupDriving + ".parkline";
const QString setupReverseChannel = setupDriving + ".reverseChl";
// Gives "driving.cameraformat" and is the base of the four keys below, which are three levels
// deep, such as "driving.cameraformat.sdntsc".
const QString setupCameraFormat = setupDriving + ".cameraformat";

const QString setupSDNTSC = setupCameraFormat + ".sdntsc";
const QString setupSDPAL = setupCameraFormat + ".sdpal";
const QString setupAHDNTSC = setupCameraFormat + ".ahdntsc";
const QString setupAHDPAL = setupCameraFormat + ".ahdpal";

const QString setupDigital = ownedText("digital");
const QString setupMobilePhoneVolume = setupDigital + ".MobilePhoneVolume";

const QString setupSmartPhone = ownedText("smartphone");
const QString setupSP = setupSmartPhone + ".spSetup";
const QString setupSPAlexaAuto = setupSmartPhone + ".alexaauto";
const QString setupSPCarlife = setupSmartPhone + ".carlife";
const QString setupSPCarlifeWifiIos = setupSmartPhone + ".carlifewifiios";
const QString setupSPCarlifeWifiAndroid = setupSmartPhone + ".carlifewifiandroid";
const QString setupSPWeblink = setupSmartPhone + ".weblink";
// A short tail for a long name: "smartphone.aa". The wireless form is "smartphone.autowifiaa",
// which does not begin with this text, so a prefix search for one does not find the other.
const QString setupSPAndroidAuto = setupSmartPhone + ".aa";
const QString setupSPWifiAndroidAuto = setupSmartPhone + ".autowifiaa";
const QString setupSPAutoLink = setupSmartPhone + ".autolink";
const QString setupSPMiracast = setupSmartPhone + ".miracast";
const QString setupSPHiCar = setupSmartPhone + ".hicar";
const QString setupSPCarplay = setupSmartPhone + ".carplay";
const QString setupSPIpod = setupSmartPhone + ".ipod";
const QString setupSPIosMirror = setupSmartPhone + ".iosmirror";
const QString setupSPAirPlay = setupSmartPhone + ".airplay";
const QString setupSPEasyConnect = setupSmartPhone + ".easyconnectusb";
const QString setupSPEasyWifiIos = setupSmartPhone + ".easyconnectwifiios";
const QString setupSPEasyWifiAndroid = setupSmartPhone + ".easyconnectwifiandroid";
// Holds its value apart from setupAutoLaunchAndroidAuto: that key is
// "system.AutoLaunchAndroidAuto", this one "smartphone.AndroidAutoAutoConn".
const QString setupAndroidAutoAutoConn = setupSmartPhone + ".AndroidAutoAutoConn";
const QString setupCarPlayAutoConn = setupSmartPhone + ".CarPlayAutoConn";
const QString setupCarlifeDevice = setupSmartPhone + ".CarlifeDevice";
const QString setupSPCarLink = setupSmartPhone + ".carlink";

const QString SetupWifi = ownedText("SetupWifi");
const QString SetupWifiSwitch = SetupWifi + ".Switch";
const QString SetupWifiName = SetupWifi + ".WifiName";
const QString SetupWifiPassword = SetupWifi + ".WifiPassword";
// Inside this namespace the bare name Frequency means this constant, "SetupWifi.Frequency". It
// must stay above the two extensions in the next block, which read it by that name.
const QString Frequency = SetupWifi + ".Frequency";
const QString SetupWifiConnectList = SetupWifi + ".ConnList";
const QString SetupDeviceConnectView = SetupWifi + ".DevConnView";
const QString setupSysWifiCfg = SetupWifi + ".SysWifiCfg";

// The word is repeated in the text: "SetupWifi.Frequency" + ".Frequency5GHz" gives
// "SetupWifi.Frequency.Frequency5GHz".
const QString Frequency5GHz = Frequency + ".Frequency5GHz";
const QString Frequency2_4GHz = Frequency + ".Frequency2_4GHz";

const QString setupFactory = ownedText("factory");
const QString setupUsbEyeTest = setupFactory + ".usbEyeTest";
const QString setupNcmTest = setupFactory + ".ncmTest";
const QString setupSensorFusionTest = setupFactory + ".sensorfusionTest";
const QString setupSpeakerTest = setupFactory + ".speakerTest";
const QString setupCommandTest = setupFactory + ".commandTest";
const QString setupLogLevelTest = setupFactory + ".LogLevelTest";
const QString setupScreenPanelTest = setupFactory + ".ScreenPanelTest";
const QString setupGPSTest = setupFactory + ".GPSTest";
const QString SetupTouchTest = setupFactory + ".Touchtest";
const QString setupWifiTest = setupFactory + ".WifiTest";
const QString setupBTTest = setupFactory + ".BTTest";
const QString setupDiscTest = setupFactory + ".DiscTest";
const QString setupMicrophoneTest = setupFactory + ".microphoneTest";
const QString setupServo = setupFactory + ".servo";
const QString setupSystemDetection = setupFactory + ".detection";
const QString setupAECQuality = setupFactory + ".AECQuality";
const QString setupFAudio = setupFactory + ".FAudio";
const QString setupUSBTest = setupFactory + ".USBTest";
// The digit stands before "BCMode" in these three, as in "factory.U0BCMode". In the texts
// setupBCMode0 to setupBCMode9 it stands at the end, so the two series do not match each other.
const QString setupU0BCMode = setupFactory + ".U0BCMode";
const QString setupU1BCMode = setupFactory + ".U1BCMode";
const QString setupU2BCMode = setupFactory + ".U2BCMode";
// The text ends in a dot, "factory.TESTMode.", and so do those of setupGuardianTest,
// setupFrozenDetect and setupHeartBeatTest. The dot is part of the key when such a constant is
// used alone.
const QString setupTestMode = setupFactory + ".TESTMode.";
const QString setupAVM = setupFactory + ".AVM";
const QString setupDigitalAmplifierInfo = setupFactory + ".digitalAmplifierInfo";
const QString setupGuardianTest = setupFactory + ".GuardianTest.";
const QString setupFrozenDetect = setupFactory + ".FrozenDetect.";
const QString setupHeartBeatTest = setupFactory + ".HeartBeat.";

const QString setupFAudioAdjust = setupFAudio + ".FAdjust";

// The deepest chain of the factory keys: "factory", ".FAudio", ".FAdjust" and ".FPort" give
// "factory.FAudio.FAdjust.FPort". Each step reads the one before it, so the four definitions
// cannot be reordered.
const QString setupFAudioAdjustPort = setupFAudioAdjust + ".FPort";
const QString setupFAudioAdjustBaudRate = setupFAudioAdjust + ".FBaudRate";

const QString setupGdTestIVI = setupGuardianTest + ".IVI";
const QString setupGdTestCluster = setupGuardianTest + ".Cluster";

// The base brings the dot, so the tail has none: "factory.FrozenDetect." + "type" gives
// "factory.FrozenDetect.type". The heartbeat keys below are joined in the same way.
const QString setupFDetectType = setupFrozenDetect + "type";
const QString setupFDetectTime = setupFrozenDetect + "time";
const QString setupFrozenDetectExe = setupFrozenDetect + "exe";

const QString setupHeartBeatSwitch = setupHeartBeatTest + "switch";
const QString setupHBStsType = setupHeartBeatTest + "type";
const QString setupHeartBeatExe = setupHeartBeatTest + "exe";

const QString setupOthers = ownedText("others");
const QString setupResetFactoryTimes = setupOthers + ".ResetFactoryTimes";
const QString setupFactoryResetPassword = setupOthers + ".FactoryResetPassword";
const QString setupGpsGyroUpdate = setupOthers + ".GpsGyroUpdate";
const QString setupParkAssist = setupOthers + ".ParkAssist";
const QString setupReverseCamLogic = setupOthers + ".ReverseCamLogic";
const QString setupReverseCamOffDelay = setupOthers + ".ReverseCamOffDelay";
const QString setupCameraPictureMirroring = setupOthers + ".CameraPictureMirroring";
const QString setupCamera2PictureMirroring = setupOthers + ".Camera2PictureMirroring";

const QString setupNavi = ownedText("navi");
const QString setupNaviGPSTime = setupNavi + ".GPSTime";
const QString setupNaviSoundMix = setupNavi + ".navimix";
const QString setupDayLightSavingTime = setupNavi + ".DayLightSavingTime";

// The base of four keys whose tails have no dot: "canbusDistance", "canbusFuelConsumption" and so
// on. Code that splits a key at the first dot finds no prefix in them.
const QString setupCanbus = ownedText("canbus");
const QString setupDistance = setupCanbus + "Distance";
const QString setupFuelConsumption = setupCanbus + "FuelConsumption";
const QString setupTemperature = setupCanbus + "Temperature";
const QString setupPressure = setupCanbus + "Pressure";

const QString setupScreen = ownedText("Screen");
const QString SetupTFTStandby = setupScreen + ".TFTStandby";
const QString setupScreenBkg = setupScreen + ".ScreenBkg";
const QString setupScreenCopyBkg = setupScreen + ".ScreenCopyBkg";
const QString setupDrivingDoorAutoLock = setupScreen + ".DrivingDoorAutoLock";
const QString SetupScreenSaver = setupScreen + ".ScreenSaver";

// The base is the text "AudioExpertOff" and not an extension of setupAudio. Thus setupExpertRock
// is "AudioExpertOff.rock", which is unrelated to setupAEQRock, "audio.EQ.rock".
const QString setupAudioExpertOff = ownedText("AudioExpertOff");
const QString setupExpertClassic = setupAudioExpertOff + ".classic";
const QString setupExpertRock = setupAudioExpertOff + ".rock";
const QString setupExpertJazz = setupAudioExpertOff + ".jazz";
const QString setupExpertElectric = setupAudioExpertOff + ".electric";
const QString setupExpertPop = setupAudioExpertOff + ".pop";
const QString setupExpertSoft = setupAudioExpertOff + ".soft";
const QString setupExpertDefault = setupAudioExpertOff + ".default";
const QString setupExperteqCustom = setupAudioExpertOff + ".eqcustom";

const QString setupAlexa = ownedText("alexa");
const QString setupAlexaSetting = setupAlexa + ".setting";
const QString setupAlexaThingsToTry = setupAlexa + ".thing_to_try";
const QString setupAlexaSignIn = setupAlexa + ".sign_in";
// Joined without a dot, in contrast to the three keys above it: the text is "alexaactived".
const QString setupAlexaActived = setupAlexa + "actived";

// The tails from here on mix spellings, as in ".contact_list" and ".Alexa_Hansfree". Take the text
// from the constant and do not retype it: a difference in case or underscores gives another key.
const QString setupAlexaSettingContactList = setupAlexaSetting + ".contact_list";
const QString setupAlexaSettingHansfree = setupAlexaSetting + ".Alexa_Hansfree";
const QString setupAlexaSettingAssistant = setupAlexaSetting + ".Default_voice_assistant";
const QString setupAlexaSettingNotifiction = setupAlexaSetting + ".Notifications";
const QString setupAlexaSettingStartRequest = setupAlexaSetting + ".start_of_request_sound";
const QString setupAlexaSettingEndRequest = setupAlexaSetting + ".end_of_request_sound";
const QString setupAlexaSettingLanguage = setupAlexaSetting + ".language";

// Four levels: "alexa.setting.language.English". These language texts are full words below their
// setting and do not compare equal to codes such as setupLangEnglish, "en".
const QString setupAlexaSettingLanguageEn = setupAlexaSettingLanguage + ".English";
const QString setupAlexaSettingLanguageJap = setupAlexaSettingLanguage + ".Japanese";
const QString setupAlexaSettingLanguageFr = setupAlexaSettingLanguage + ".French";
const QString setupAlexaSettingLanguageIta = setupAlexaSettingLanguage + ".Italian";
const QString setupAlexaSettingLanguagePor = setupAlexaSettingLanguage + ".Portuguese";
const QString setupAlexaSettingLanguageSpa = setupAlexaSettingLanguage + ".Spanish";
const QString setupAlexaSettingLanguageGer = setupAlexaSettingLanguage + ".German";
const QString setupAlexaSettingLanguageHindi = setupAlexaSettingLanguage + ".Hindi";

} // namespace SetupStrIdConst
