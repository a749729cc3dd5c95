#ifndef DEDEDERUDCTL_GENERALSETTINGS_H
#define DEDEDERUDCTL_GENERALSETTINGS_H

#include <QString>
#include <QStringList>

// The settings directory as the tool sees it through the library.
namespace GeneralSettings
{
// The files of the settings directory (PlatformPaths::settingsDirectory()), in the directory's own order (the
// order in which the library searches it).
QStringList directoryFiles();

// Why the root @p root of the persistent (flash) or the volatile settings
// is not there, or an empty string when it is.
QString rootProblem(const QString &root, bool persistent);

// Why @p directory, below the persistent or the volatile root, cannot serve
// reads ("does not exist", "cannot be read"), or an empty string when it can.
QString directoryProblem(const QString &directory, bool persistent);
}

#endif
