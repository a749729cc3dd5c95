/*
 * Gives the tests file access, child processes and a record of Qt's warnings. Both start functions
 * build their command through helperCommandLine(), which puts a configured emulator in front;
 * startInRoots() also hands the child the base directory through the environment. The catcher and
 * its message handler share one static list.
 */
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariant>

#include <unistd.h>

QStringList settingsFiles(const QString &dir)
{
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeOne(QStringLiteral(".dedederud.lock")); // the store's lock, no settings file
    return files;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString suiteProgram(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

void reportLine(const QByteArray &line)
{
    const QByteArray text = line + '\n';
    qint64 written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.constData() + written, size_t(text.size() - written));
        if (n <= 0)
            ::_exit(3); // the parent is gone
        written += n;
    }
}

QStringList helperCommandLine(const QString &program, const QStringList &arguments)
{
    // Unset gives an empty list, so the program itself comes first; "emu -L /sys" gives emu, -L,
    // /sys, then the program.
    QStringList command = QProcess::splitCommand(QString::fromLocal8Bit(qgetenv("DEDEDERUD_TEST_EMULATOR")));
    command << program << arguments;
    return command;
}

namespace
{
void startCommand(QProcess &process, const QStringList &command)
{
    process.start(command.first(), command.mid(1));
}
} // namespace

void startHelper(QProcess &process, const QString &program, const QStringList &arguments)
{
    startCommand(process, helperCommandLine(program, arguments));
}

void startInRoots(QProcess &process, const TestRoots &roots, const QString &program, const QStringList &arguments,
                  const QStringList &prefix)
{
    QProcessEnvironment environment = process.processEnvironment();
    // Inserting into an empty environment would leave the child with that single variable, without
    // PATH and the rest.
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(TestRoots::environmentName()), roots.base());
    process.setProcessEnvironment(environment);

    // The prefix stands before the emulator and so runs outside it.
    startCommand(process, prefix + helperCommandLine(program, arguments));
}

namespace
{
void collectWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Compared by name because QtInfoMsg has a higher number than QtWarningMsg; a ">=" test would
    // let it through.
    if (type != QtDebugMsg && type != QtInfoMsg)
        WarningCatcher::warnings().append(text);
}
}

WarningCatcher::WarningCatcher()
    : m_previous(qInstallMessageHandler(&collectWarning))
{
    // The list outlives each catcher, so the previous one's texts have to go.
    warnings().clear();
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(m_previous);
}

QStringList &WarningCatcher::warnings()
{
    static QStringList collected;
    return collected;
}
