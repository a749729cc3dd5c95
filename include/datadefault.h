#ifndef DEDEDERUD_DATADEFAULT_H
#define DEDEDERUD_DATADEFAULT_H

#include <dedederud_export.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

/**
 * The factory defaults of the settings, held in memory for the whole
 * process, and the list of settings shown disabled under them.
 *
 * Call initDataDefault() once at start-up, before other threads read the
 * defaults; nothing here takes a lock. The registry never touches the
 * settings files: to read a stored value with its factory default as the
 * fallback, pass getDefault(key) to DataSaveControl::readSettingData().
 *
 * Debug lines: every fill (and every DataDefaultPrivate::initDisableSetting())
 * writes one line for each disable rule that applies and a closing line;
 * with the factory defaults "filter type through" and
 * "============qDisable Settings ("audio.filtercffreq")". They go through
 * qDebug() in Qt's default category "default", so they show on stderr
 * unless the application filters them. The logging rule
 * "default.debug=false" silences them, set in the environment
 * (QT_LOGGING_RULES=default.debug=false) or by the application:
 *
 * \code
 * QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
 * DataDefault::initDataDefault();
 * \endcode
 *
 * The rule also silences the application's own qDebug() lines that name no
 * category; warnings stay.
 */
class DEDEDERUD_EXPORT DataDefault
{
public:
    DataDefault() = delete;

    /// Fills the registry with the factory defaults and rebuilds the
    /// disable list. Discards every setDefault() change and the gyroscope
    /// defaults; the translated defaults follow the translator installed
    /// now. Safe to call again at any time.
    static void initDataDefault();

    /// Replaces @p defaults by all defaults. The copy is implicitly shared:
    /// later changes on either side do not show on the other.
    static void getDefault(QHash<QString, QVariant> &defaults);
    /// The default of @p key, or an invalid QVariant if it has none.
    static QVariant getDefault(QString key);
    /// Puts @p value under @p key, adding the key if needed. The disable
    /// list is not recomputed (see DataDefaultPrivate::initDisableSetting()).
    static void setDefault(QString key, QVariant value);

    /// The live disable list: setting keys, in the order of the rules.
    static const QStringList &getDisableList();

    /// For the group "MainVolume" (ComStrIdConst::mainVolumeGroup) replaces
    /// @p defaults by the default channel volumes ("media", "phone", ...,
    /// "keysound"). Any other group leaves @p defaults untouched.
    static void getGroupDefaultData(const QString &group, QHash<QString, QVariant> &defaults);
};

/**
 * The tables behind DataDefault and the initialisers that fill them. Each
 * initialiser puts the factory values of its own keys back and leaves every
 * other key alone.
 */
class DEDEDERUD_EXPORT DataDefaultPrivate
{
public:
    DataDefaultPrivate() = delete;

    /// Setting key -> factory default (bool, int, QString or QStringList).
    static QHash<QString, QVariant> gDefSetting;
    /// Keys of the settings to show disabled; see initDisableSetting().
    static QStringList gDisableSettings;

    /// The whole fill: clears the defaults, then puts the general, equalizer,
    /// audio and satellite-radio defaults and rebuilds the disable list.
    static void initDefaultSetting();
    static void initEQDefaultSetting();
    static void initAudioSetting();
    static void initSiriusXMSetting();
    /// Not part of the fill: call it after initDataDefault() when the
    /// gyroscope defaults are needed.
    static void initGyroscopeSetting();
    /// Rebuilds the disable list from the current defaults. Runs during the
    /// fill; call it again after setDefault() of a key its rules read.
    static void initDisableSetting();
};

#endif
