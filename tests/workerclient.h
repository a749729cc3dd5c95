#ifndef DEDEDERUD_WORKERCLIENT_H
#define DEDEDERUD_WORKERCLIENT_H

// The test's side of tst_storeworker (see storeworker.cpp): runs a script
// of steps in a child process and reads its report.

#include "storecheck.h"

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct WorkerReport {
    bool finished = false;
    int exitCode = -1;
    QStringList lines;

    bool skipped() const { return finished && exitCode == 77; }

    // The rest of the first line that starts with `prefix` and a space;
    // a null string when there is none.
    QString fact(const QString &prefix) const
    {
        const QString start = prefix + QLatin1Char(' ');
        for (const QString &line : lines) {
            if (line.startsWith(start))
                return line.mid(start.size());
        }
        return QString();
    }

    bool has(const QString &line) const { return lines.contains(line); }

    // Every line that starts with `prefix` and a space, without it.
    QStringList all(const QString &prefix) const
    {
        QStringList result;
        const QString start = prefix + QLatin1Char(' ');
        for (const QString &line : lines) {
            if (line.startsWith(start))
                result.append(line.mid(start.size()));
        }
        return result;
    }

    // The write status of the first "status" line (-1 when there is none).
    int status(const QString &prefix = QString()) const
    {
        const QString text = fact(prefix.isEmpty() ? QStringLiteral("status") : prefix + QStringLiteral(" status"));
        return text.isNull() ? -1 : text.section(QLatin1Char(' '), 0, 0).toInt();
    }

    // The entries of "entry" lines under `prefix` ("" or "fresh ", "peer ").
    QHash<QString, QString> entries(const QString &prefix = QString()) const
    {
        QHash<QString, QString> result;
        for (const QString &line : all(prefix + QStringLiteral("entry")))
            result.insert(line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 1));
        return result;
    }

    QString text() const { return lines.join(QLatin1String(" | ")); }
};

// Runs the worker on the roots under `base` (TestRoots::base()) with `steps`; `wrapper` goes before the
// worker's command line (such as "unshare -m"), `environment` is added to
// the test's own.
inline WorkerReport runWorker(const QString &base, const QStringList &steps, const QStringList &wrapper = {},
                              const QHash<QString, QString> &environment = {}, int timeout = 120000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(TestRoots::environmentName()), base);
    for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
        env.insert(variable.key(), variable.value());
    process.setProcessEnvironment(env);
    const QString worker = suiteProgram(QStringLiteral("tst_storeworker"));
    if (wrapper.isEmpty()) {
        startHelper(process, worker, steps);
    } else {
        process.start(wrapper.first(), wrapper.mid(1) + QStringList(worker) + steps);
    }
    WorkerReport report;
    report.finished = process.waitForFinished(timeout);
    if (!report.finished) {
        process.kill();
        process.waitForFinished(timeout);
    }
    report.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            report.lines.append(QString::fromUtf8(line));
    }
    return report;
}

// Whether this run is under an emulator (the cross build's suite), where
// preloaded libraries and mounts are not the target's.
inline bool underEmulator()
{
    return !qEnvironmentVariableIsEmpty("DEDEDERUD_TEST_EMULATOR");
}

#endif
