#ifndef DEDEDERUDCTL_DOCGEN_H
#define DEDEDERUDCTL_DOCGEN_H

#include "command.h"

#include <QList>
#include <QMap>

// The bash completion and the man page, generated from the tool's own
// command list, help texts and key list (run at build time through the
// hidden options --generate-completion FILE and --generate-man FILE).
namespace DocGen
{
struct Help {
    QString tool;                    // the tool's help
    QMap<QString, QString> commands; // each command's help
};

QString completion(const QList<Command> &commands, const QList<QCommandLineOption> &globalOptions);
QString manPage(const QList<Command> &commands, const Help &help, const QString &version);
// Every setting key that completion offers: the factory defaults' and the
// key constants' texts, sorted.
QStringList settingKeys();
}

#endif
