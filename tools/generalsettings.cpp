#include "generalsettings.h"

#include "toolroots.h"

#include "store/directorylisting_p.h"
#include "store/domains_p.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

QString GeneralSettings::directory()
{
    return ToolRoots::settingsDirectory();
}

QStringList GeneralSettings::directoryFiles()
{
    return QDir(directory()).entryList(QDir::Files, QDir::NoSort);
}

QString GeneralSettings::currentFile(const QString &prefix)
{
    return Store::firstMatchingFileName(directory(), prefix);
}

QStringList GeneralSettings::stampedDomains()
{
    QStringList names;
    for (const Store::Domain *domain : Store::allDomains) {
        if (domain->stamped)
            names.append(domain->name);
    }
    return names;
}

QString GeneralSettings::directoryProblem(const QString &directory)
{
    const QFileInfo info(directory);
    if (!info.exists())
        return QStringLiteral("%1 does not exist (nothing stored yet, or the flash is not mounted)").arg(directory);
    if (!info.isDir())
        return QStringLiteral("%1 is not a directory").arg(directory);
    if (::access(QFile::encodeName(directory).constData(), R_OK | X_OK) != 0)
        return QStringLiteral("%1 cannot be read (no permission)").arg(directory);
    return QString();
}
