#include "datadefault.h"

#include "dedederud_config_p.h"
#include "ownedtext_p.h"

#include <savedataconst.h>
#include <setupstridconst.h>

#include <QDebug>
#include <QMessageLogger>
#include <QObject>

// The only static objects of this file; they are created empty when the
// library is loaded.
QHash<QString, QVariant> DataDefaultPrivate::gDefSetting;
// Holds setting keys, not values, in the order in which the rules of initDisableSetting() add
// them.
QStringList DataDefaultPrivate::gDisableSettings;

namespace
{
void put(const QString &key, const QVariant &value)
{
    // insert() replaces the value of a key that is already present, so when two runs name the same
    // key the later one wins. The literal's type becomes the variant's type: false is stored as a
    // bool, 0 as an int.
    DataDefaultPrivate::gDefSetting.insert(key, value);
}

// The fallback stands in for a missing key only. A key that is present but holds an invalid
// variant returns that variant, which toBool() reads as false and toInt() as 0.
QVariant defaultOr(const QString &key, const QVariant &fallback)
{
    return DataDefaultPrivate::gDefSetting.value(key, fallback);
}

// The elements share one text.
QStringList repeated(const QString &text, int count)
{
    // QString is implicitly shared, so the list costs one handle for each element until one of
    // them is modified. A count of 0 gives an empty list.
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(text);
    return list;
}

// Looked up when the fill runs, so that these defaults follow the
// translator installed at that moment.
QString translated(const char *sourceText)
{
    // The meta-object looks the text up in the context "QObject", which is why strings marked for
    // translation here must name that same context. Without a matching entry the source text
    // itself comes back. The -1 means that no plural form is chosen.
    return QObject::staticMetaObject.tr(sourceText, nullptr, -1);
}

// The general defaults come in three runs around the other tables. The
// disable rules see the first two runs only.
void insertFirstRun()
{
    using namespace SetupStrIdConst;

    // system
    put(setupAALastConnected, false);
    put(setupSplitLastMode, false);
    put(setupSysLang, setupLangEnglish);
    put(setupTimeAMPM, false);
    // Read back by initDisableSetting(): false leaves setupTimeAMPM editable as far as this rule
    // goes, while true would put that key on the disable list.
    put(setupTimeMode, false);
    put(setupRightDrive, false);
    put(setupTimeZone, 480);
    put(setupParking, true);
    put(setupSysBeep, false);
    put(setupSpeechOnOff, true);
    put(setupSysBeeptype, 1);
    put(setupMicroMode, false);
    put(setupBTExtMicPGAGain, -1);
    put(setupBTIntMicPGAGain, 3);
    put(setupCPExtMicPGAGain, -1);
    put(setupCPIntMicPGAGain, 3);
    put(setupAutoLinkOnOff, true);
    put(setup360Camera, false);
    put(setupReverseFunctionSelect, 0);
    put(setupReverseLine, false);
    put(setupReverseLineCam2, false);
    put(setupCamDefaultNum, false);
    put(setupWallPaper, ownedText(":/images/wallpaper/default.png")); // from the application's resources
    put(setupWallPaperList, 6);
    put(setupCurSourceList, 4);
    put(setupRadioScanType, false);
    put(setupRadioRegion, 0);
    put(setupHDBDVersion, ownedText("")); // an empty text, not a null string
    put(setupPasswordFunction, false);
    put(setupSyncRdsTime, false);
    put(setupBSDPopup, true);
    put(setupgpstrackinfo, 1); // the key ends in a blank
    put(setupCalendarType, 1);
    put(setupRadioAntPower, 0);
    put(setupFavouriteItem, 0);
    put(setupCigaretteLightLeft, 0);
    put(setupCigaretteLightRight, 0);
    put(setupSystemLogo, 0);

    // others
    put(setupFactoryResetPassword, translated(DEDEDERUD_FACTORY_RESET_CODE));

    // SetupWifi
    put(setupSysWifiCfg, 36);

    // keys without a group
    put(SetupCarPlaySyncTime, false);
    put(setupprogvolume, 0);
    put(showhidetpms, 0);

    // panel
    put(setupPanelBrightness, 12);
    put(setupPanelContrast, 10);
    put(setupPanelChromaticity, 12);
    put(setupPanelSaturation, 12);
    put(setupDimmer, 0);
    put(setupDimmerAutoModeCtrl, 0);
    put(setupDurationDay, 12);
    put(setupDurationNight, 12);
    put(setupCameraRatio, 0);
    put(setupDimmerLevel, 10);
    put(setupBrightNess, 20);
    put(setupDayBrightNess, 20);
    put(setupNightBrightNess, 6);
    // Stored as the int 16777215, so readers get a number and not a text or a colour object.
    put(setupKeyColor, 0xFFFFFF);
    put(setupVideoBrightness, 12);
    put(setupVideoContrast, 12);
    put(setupVideoHue, 12);
    put(setupVideoSaturation, 12);

    // Secondary Panel
    put(setupSecondaryPanelSwitch, true);
    put(setupClusterNavSwitch, false);

    // cvbs
    put(setupCvbsOutSwitch, true);
    put(setupCvbsBrightness, 12);
    put(setupCvbsContrast, 12);
    put(setupCvbsChromaticity, 12);
    put(setupCvbsSaturation, 12);

    // audio
    put(ComStrIdConst::systemMute, false);
    put(setupABalanceMode, 4);
    put(setupABalance, 0);
    put(setupAFader, 0);
    put(setupABassDefault, 0);
    put(setupATrebleDefault, 0);
    put(setupSysVolume, 40);
    put(setupAlterVolume, 18);
    put(setupWeblinkVolume, 10);
    // Every catalogue keeps "Rock" as it is: the stored preset name must not
    // change with the language.
    put(setupAEQ, translated(QT_TRANSLATE_NOOP("QObject", "Rock")));
    put(setupCarPlayVolume, 25);
    put(setupLoudness, false);
    // Has to be in the table before the disable rules run; with true, setupSubwooferGain stays off
    // the list.
    put(setupSubwooferState, true);
    put(setupSubwooferGain, 0);
    put(setupSubwooferSlope, 24);
    put(setupSubwooferCutFreq, 160);
    put(setupSubwooferHPFCutFreq, 0);
    put(setupSubwooferPhase, 0);
    put(setupBackEarphone, true);
    put(setupReverseMute, false);
    put(setupMicroVolume, 6);
    put(setupexpertmode, false);
    put(setupeTimeAlignment, false);
    put(setupeAudioAmplification, 0);
    put(setupMediaGain, 0);
    put(setupRadioGain, 0);
    put(setupDABGain, 0);
    put(setupUSBSDGain, 0);
    put(setupBTMusicGain, 0);
    put(setupDiscGain, 0);
    put(setupIpodGain, 0);
    put(setupAuxGain, 0);
    put(setupHDMIGain, 0);
    put(setupVolumeGain, 0);
    put(setupReduceVolumePercent, 5);
}

void insertSecondRun()
{
    using namespace SetupStrIdConst;

    // disc
    put(setupSubtitleLanguage, setupSubtitleLanguageEn);
    put(setupAudioLanguage, setupAudioLanguageEn);
    put(setupMenuLanguage, setupMenuLanguageEn);
    put(setupDiParentalCtrl, setupDi8); // the level's key text, not the number 8
    put(setupDiPCtrlUnlock, 0);

    // alexa.setting
    put(setupAlexaSettingHansfree, true);
    put(setupAlexaSettingAssistant, true);
    put(setupAlexaSettingNotifiction, false);
    put(setupAlexaSettingStartRequest, false);
    put(setupAlexaSettingEndRequest, false);

    // smartphone
    put(setupSPAlexaAuto, false);
    put(setupSPWeblink, false);
    put(setupSPCarlife, false);
    put(setupSPCarlifeWifiIos, false);
    put(setupSPCarlifeWifiAndroid, false);
    put(setupSPAndroidAuto, true);
    put(setupSPWifiAndroidAuto, true);
    put(setupSPAutoLink, false);
    put(setupSPIpod, true);
    put(setupSPMiracast, false);
    put(setupSPHiCar, false);
    put(setupSPCarplay, true);
    put(setupSPIosMirror, false);
    put(setupSPAirPlay, false);
    put(setupSPEasyConnect, false);
    put(setupSPEasyWifiIos, false);
    put(setupSPEasyWifiAndroid, false);

    // system
    put(setupAndroidDeviceItem, 1);
    put(setupAppleDeviceItem, 1);
    put(setupMenuMode, false);
    put(setupVolumePopUp, true);
    put(setupTPMSOnOff, true);
    put(setupSysALT, 0);
    put(setupSysALTLong, 0);
    put(setupCameraPassword, true);

    // bluetooth
    put(setupBtOnOff, true);
    // Input of the Bluetooth disable rule, so it belongs to a run that comes before
    // initDisableSetting().
    put(setupBtScanMode, true);
    put(setupBtSetDefRingTone, true);
    put(setupBtVisibility, true);

    // btphone
    put(AutoAnswerMode, false);
    put(AutoLoadPbkMode, true);
    put(AutoConnectMode, true);
    put(ContactOrder, 0);

    // factory
    put(setupAECQuality, setupEnhanced);

    // navi
    put(setupNaviGPSTime, false);
    put(setupNaviSoundMix, true);

    // Screen
    put(SetupTFTStandby, false);
    put(setupScreenBkg, 0);
    put(setupDrivingDoorAutoLock, false);
    put(SetupScreenSaver, false);

    // others
    put(setupResetFactoryTimes, 0);
}

void insertThirdRun()
{
    using namespace SetupStrIdConst;

    // factory
    put(setupFAudioAdjustPort, ownedText("ttyS0"));
    put(setupFAudioAdjustBaudRate, ownedText("115200"));

    // system
    put(setupAndroidAutoMacAdr, QStringList{ownedText("mac1")});
    put(setupSaveAddr, QStringList());
    put(setupCPAAAutoShow, false);
    put(setupAutoLaunchAndroidAuto, true);
    put(setupAndroidAutoAttachType, 0);
    put(setupBtContactIsDownLoadAll, 0);

    // SetupWifi
    put(Frequency, Frequency5GHz);
    put(SetupWifiSwitch, true);
    put(SetupWifiPassword, QString::fromUtf8(DEDEDERUD_WIFI_PASSWORD));
}
// A list in the debug lines as Qt 5's QDebug prints one, ("a", "b"), in
// the builds for both Qt majors (Qt 6 writes QList("a", "b")).
struct DebugList {
    const QStringList &list;
};

QDebug operator<<(QDebug debug, const DebugList &printed)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << '(';
    for (int i = 0; i < printed.list.size(); ++i)
        debug << (i == 0 ? "" : ", ") << printed.list.at(i);
    debug << ')';
    return debug;
}

} // namespace

// --- DataDefault ---------------------------------------------------------

void DataDefault::initDataDefault()
{
    // Run this again after a language switch to refresh the translated defaults. The containers do
    // no locking, so a fill must not overlap with a read on another thread.
    DataDefaultPrivate::initDefaultSetting();
}

void DataDefault::getDefault(QHash<QString, QVariant> &defaults)
{
    // Replaces whatever the caller's table held; nothing is merged. The data is shared until
    // either side writes, so later changes to one table do not show in the other.
    defaults = DataDefaultPrivate::gDefSetting;
}

// An unknown key gives an invalid QVariant, which isValid() tells apart from a stored false, 0 or
// empty text.
QVariant DataDefault::getDefault(QString key)
{
    // value(), not operator[]: a lookup must never add the key.
    return DataDefaultPrivate::gDefSetting.value(key);
}

void DataDefault::setDefault(QString key, QVariant value)
{
    // Adds the key if it is missing. The disable list is not recalculated here, and the next
    // initDataDefault() discards the change.
    DataDefaultPrivate::gDefSetting.insert(key, value);
}

const QStringList &DataDefault::getDisableList()
{
    // A reference to the live list: its content changes with the next fill, so copy it to keep a
    // snapshot.
    return DataDefaultPrivate::gDisableSettings;
}

void DataDefault::getGroupDefaultData(const QString &group, QHash<QString, QVariant> &defaults)
{
    // For another group the caller's table keeps its content; it is not emptied.
    if (group != ComStrIdConst::mainVolumeGroup)
        return;

    // From here on the result is exactly the seven entries below, whatever the caller passed in.
    defaults.clear();
    defaults.insert(ownedText("media"), 10);
    defaults.insert(ownedText("phone"), 10);
    defaults.insert(ownedText("ringtone"), 10);
    defaults.insert(ownedText("voice"), 10);
    defaults.insert(ownedText("other"), 10);
    defaults.insert(ownedText("systemsound"), 10);
    defaults.insert(ownedText("keysound"), 20);
}

// --- DataDefaultPrivate --------------------------------------------------

void DataDefaultPrivate::initDefaultSetting()
{
    // Drops values set through setDefault() too, so a fill starts from nothing and leaves no stale
    // keys.
    gDefSetting.clear();
    insertFirstRun();
    initEQDefaultSetting();
    initAudioSetting();
    insertSecondRun();
    // The rules read subwoofer, GPS time, time mode and Bluetooth from the
    // runs above; nothing inserted below is seen by them.
    initDisableSetting();
    initSiriusXMSetting();
    insertThirdRun();
}

void DataDefaultPrivate::initEQDefaultSetting()
{
    using namespace SetupStrIdConst;

    put(setupAEQModeDefault, 0);
    const QStringList flat = repeated(ownedText("0"), 16);
    put(setupAEQCustom, flat);
    put(setupAEQCustomDefault, flat);
    put(setupAEQQGainCustomDefault, repeated(ownedText("2"), 16));
    // Band centre frequencies in Hz, band 1 first.
    put(setupAEQFreqCustomDefault,
        QStringList{ownedText("50"), ownedText("80"), ownedText("125"), ownedText("200"), ownedText("320"),
                    ownedText("500"), ownedText("800"), ownedText("1000"), ownedText("1200"), ownedText("2000"),
                    ownedText("3000"), ownedText("5000"), ownedText("7000"), ownedText("9000"), ownedText("12000"),
                    ownedText("15000")});
}

void DataDefaultPrivate::initAudioSetting()
{
    using namespace SetupStrIdConst;

    const QStringList filter{setupAFilterThrough, ownedText("12"), ownedText("0"), ownedText("0.0"), ownedText("100")};
    put(setupAudioFrontFilter, filter);
    put(setupAudioRearFilter, filter);
    put(setupAudioSubFilter, filter);
    put(setupAudioDelay, repeated(ownedText("0"), 6));
    put(setupAudioDelayCustom, repeated(ownedText("0"), 24));
    put(setupAudioDelayMode, 0);
    put(setupDpsState, true);
    put(setupStereoState, true);
    put(setupProfileMode, setupProfileDefault);
    put(setupDpsUserGain, -15);
    put(setupSpeedVolume, 0);
    put(setupReverseVolume, 3);
    put(Setup3DSound, 0);
}

void DataDefaultPrivate::initSiriusXMSetting()
{
    using namespace SiriusXMSaveDataConst;

    put(SmartFavorites, repeated(ownedText("1"), 18));
    put(CurrentPlaySID, 1);
    put(CurrentBandID, 0);
    put(TuneStart, 1);
    put(ParentalPassword, QString::fromUtf8(DEDEDERUD_SIRIUSXM_PARENTAL_PASSWORD)); // digits, kept as text
    put(ParentalControl, 0);
    put(PartialDisplayType, 0);
}

// These entries last until the table is next cleared, so a call made before initDefaultSetting()
// has no lasting effect.
void DataDefaultPrivate::initGyroscopeSetting()
{
    using namespace GyroscopeSaveDataConst;

    put(PitchUpWarning, 30);
    put(PitchDownWarning, 30);
    put(RollWarning, 30);
    put(CarColor, 1);
}

void DataDefaultPrivate::initDisableSetting()
{
    using namespace SetupStrIdConst;

    gDisableSettings.clear();

    // An absent default counts as the fallback given to defaultOr().
    if (!defaultOr(setupSubwooferState, true).toBool()) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).debug() << "subwooferstate off";
        gDisableSettings.append(setupSubwooferGain);
    }

    // "2" is the pass-through filter, which has no cut-off frequency.
    if (defaultOr(setupAudioFilterType, 2).toInt() == 2) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).debug() << "filter type through";
        gDisableSettings.append(setupAudioFilterCFFreq);
    }

    // Date and time come from the GPS receiver.
    if (defaultOr(setupNaviGPSTime, false).toBool()) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).debug() << "GPS time syc";
        gDisableSettings << setupSetDate << setupSetTime << setupSetDateTime << setupTimeAMPM;
    }

    if (defaultOr(setupTimeMode, false).toBool()) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).debug() << "time mode";
        if (!gDisableSettings.contains(setupTimeAMPM))
            gDisableSettings.append(setupTimeAMPM);
    }

    if (!defaultOr(setupBtOnOff, true).toBool()) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).debug() << "setup Bt On";
        gDisableSettings.append(setupBtOnOff);
    }

    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).debug()
        << "============qDisable Settings" << DebugList{gDisableSettings};
}
