/*
 * Creates the Qt application, names it and returns the exit code of Ctl::run().
 */
#include "ctl.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dedederudctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DEDEDERUDCTL_VERSION));
    return Ctl::run(QCoreApplication::arguments());
}
