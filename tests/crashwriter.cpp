// Child process of the crash and failing-disk tests. It works in the roots
// named by the environment (see testsupport.h) and reports on stdout, one
// line per completed operation, so that the parent knows what returned
// before it killed the child.
//
//   saves <domain> <first>
//                         entry "crash/key<i>" = i of the domain (a name of
//                         storedomains.h; a record also holds ModuleOnOff
//                         true), re-stamped where the domain is stamped, for
//                         i = first, first + 1, ... until killed
//   once <key> <value>    one re-stamped general setting "crash/<key>"
//   hold-lock <path>      takes a QLockFile and waits to be killed
//   full-disk <limit> <domain> <size>
//                         with files limited to <limit> bytes, writes a value
//                         of <size> bytes to "crash/big" of the domain
//                         (a name of storedomains.h)
//   mixed <writer> <saves>
//                         reports "ready", waits for a line on stdin, then
//                         runs writer number <writer> of the concurrency
//                         test (see mixedwriter.h) for <saves> saves; reports
//                         each problem it saw, then "done"; exit code 1 when
//                         there were problems
#include "mixedwriter.h"
#include "storedomains.h"
#include "testsupport.h"

#include <datasavecontrol.h>

#include <QCoreApplication>
#include <QLockFile>
#include <QStringList>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace
{
const QString group = QStringLiteral("crash");

void report(const QByteArray &line)
{
    reportLine(line);
}

int runSaves(const StoreDomains::Domain &domain, qint64 first)
{
    for (qint64 i = first; i < first + 1000000; ++i) {
        StoreDomains::saveWithSwitch(domain, group, QStringLiteral("key%1").arg(i), i);
        report(QByteArray::number(i));
    }
    return 0;
}

int holdLock(const QString &path)
{
    QLockFile lock(path);
    if (!lock.lock())
        return 1;
    report("locked");
    for (;;)
        ::pause();
}

int fullDisk(rlim_t limit, const QString &domain, int size)
{
    std::signal(SIGXFSZ, SIG_IGN); // a failed write returns EFBIG instead
    const struct rlimit fileSize = {limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        return 1;
    StoreDomains::saveWithSwitch(StoreDomains::domain(domain), group, QStringLiteral("big"),
                                 QString(size, QLatin1Char('x')));
    report("done");
    return 0;
}

int runMixed(int writer, int saves)
{
    report("ready");
    // The parent starts every writer at once; start-up times differ a lot,
    // under an emulator most of all.
    char c = 0;
    do {
        if (::read(STDIN_FILENO, &c, 1) != 1)
            return 3; // the parent is gone
    } while (c != '\n');
    const QStringList problems = MixedWriter::run(writer, saves);
    for (const QString &problem : problems)
        report(problem.toUtf8());
    report("done");
    return problems.isEmpty() ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    DataSaveControl::initQSettingPath();

    if (mode == QLatin1String("saves") && args.size() == 4 && StoreDomains::exists(args.at(2)))
        return runSaves(StoreDomains::domain(args.at(2)), args.at(3).toLongLong());
    if (mode == QLatin1String("once") && args.size() == 4) {
        DataSaveControl::saveSettingData(args.at(2), args.at(3), group, true);
        report("done");
        return 0;
    }
    if (mode == QLatin1String("hold-lock") && args.size() == 3)
        return holdLock(args.at(2));
    if (mode == QLatin1String("full-disk") && args.size() == 5 && StoreDomains::exists(args.at(3)))
        return fullDisk(rlim_t(args.at(2).toULongLong()), args.at(3), args.at(4).toInt());
    if (mode == QLatin1String("mixed") && args.size() == 4)
        return runMixed(args.at(2).toInt(), args.at(3).toInt());
    return 2;
}
