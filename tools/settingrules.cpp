/*
 * Answers which values a setting may take and which settings are masked, from the factory
 * defaults, the key constants and the library's catalogues. knownValues() picks the source for one
 * key; checkKnownValue() and allKnownValues() build on it and read an empty list as "any text".
 * shown() masks by the list in secretKeys().
 */
#include "settingrules.h"

#include "keytable.h"
#include "suggest.h"

#include "catalogues_p.h"

#include <datadefault.h>
#include <savedataconst.h>
#include <setupstridconst.h>

#include <QDir>

namespace
{
QStringList catalogueLanguages()
{
    QStringList codes;
    const QStringList files = QDir(Catalogues::directory()).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString code = Catalogues::codeOf(file);
        if (!code.isNull())
            codes.append(code);
    }
    return codes;
}

// The constants that extend @p key ("disc.diParental.1" ... for
// "disc.diParental") and have no default of their own, in the headers'
// order.
QStringList extensionValues(const QString &key)
{
    // The dot keeps out constants that merely begin with the same letters as the key.
    const QString prefix = key + QLatin1Char('.');
    QStringList values;
    for (int i = 0; i < keyConstantCount; ++i) {
        const QString &text = *keyConstants[i].text;
        // A constant with a default is a key itself, not a value; the last test drops a second
        // constant with the same text.
        if (text.startsWith(prefix) && !DataDefault::getDefault(text).isValid() && !values.contains(text))
            values.append(text);
    }
    return values;
}
} // namespace

namespace SettingRules
{
QHash<QString, QVariant> allDefaults()
{
    QHash<QString, QVariant> defaults;
    DataDefault::getDefault(defaults);
    return defaults;
}

QStringList knownValues(const QString &key)
{
    if (key == SetupStrIdConst::setupSysLang)
        return catalogueLanguages();
    const QVariant factory = DataDefault::getDefault(key);
    // A key without a default gives an invalid variant here and so counts as open to any text.
    if (factory.userType() != QMetaType::QString || !factory.toString().startsWith(key + QLatin1Char('.')))
        return QStringList();
    return extensionValues(key);
}

QStringList allKnownValues()
{
    const QHash<QString, QVariant> defaults = allDefaults();
    QStringList values;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        values += knownValues(it.key());
    // The defaults come from a hash, so the order of the result is not stable.
    values.removeDuplicates();
    return values;
}

QString checkKnownValue(const QString &key, const QVariant &value)
{
    const QStringList values = knownValues(key);
    // Values that are not strings pass unchecked; strings are compared with regard to case.
    if (values.isEmpty() || value.userType() != QMetaType::QString || values.contains(value.toString()))
        return QString();
    return QStringLiteral("'%1' is not a value of %2%3; it takes %4")
        .arg(value.toString(), key, Suggest::didYouMean(value.toString(), values), values.join(QLatin1String(", ")));
}

QStringList secretKeys()
{
    return {SetupStrIdConst::SetupWifiPassword, SetupStrIdConst::setupFactoryResetPassword,
            SiriusXMSaveDataConst::ParentalPassword};
}

bool isSecret(const QString &key)
{
    return secretKeys().contains(key);
}

QString maskedText()
{
    // The length is fixed, so the mask does not tell how long the secret is.
    return QStringLiteral("********");
}

QVariant shown(const QString &key, const QVariant &value, bool show)
{
    // An invalid value passes unmasked, or an unset password would look as if one were stored.
    if (show || !value.isValid() || !isSecret(key))
        return value;
    return maskedText();
}
} // namespace SettingRules
