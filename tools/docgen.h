#ifndef DEDEDERUDCTL_DOCGEN_H
#define DEDEDERUDCTL_DOCGEN_H

#include "command.h"

#include <QCommandLineOption>
#include <QList>

// The bash completion and the man page, generated from the tool's own
// command list, help texts and key list (run at build time through the
// hidden options --generate-completion FILE and --generate-man FILE).
namespace DocGen
{
// What the man page takes from the tool's help.
struct Help {
    QString description; // what the tool does, a paragraph
    QList<QCommandLineOption> globalOptions;
    QString exitStatus; // the exit codes, a paragraph
    QString json;       // the JSON output, a paragraph
};

QString completion(const QList<Command> &commands, const QList<QCommandLineOption> &globalOptions);
QString manPage(const QList<Command> &commands, const Help &help, const QString &version);
// Every setting key that completion offers: the factory defaults' and the
// key constants' texts, sorted.
QStringList settingKeys();
}

#endif
