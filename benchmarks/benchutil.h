#ifndef DEDEDERUD_BENCHUTIL_H
#define DEDEDERUD_BENCHUTIL_H

// Small helpers of the benchmarks that time their own rounds.
#include <QProcess>
#include <QString>

#include <algorithm>
#include <ctime>
#include <vector>

namespace BenchUtil
{
inline const QString organisation = QStringLiteral("Korvane");
inline const QString setupMenu = QStringLiteral("SETUPMENU");
constexpr int generalSettings = 165; // as the unit has them

// The other files of a settings directory, as the unit has them.
constexpr const char *otherDomainFiles[] = {
    "ResumeInfo.ini", "SrcResume.ini", "HomeInfo.ini",    "MediaData.ini",        "DABData.ini",
    "Gyroscope.ini",  "SiriusXM.ini",  "BleTpmsInfo.ini", "DVRINFO_5A17C3E0.ini", "PluginsInfo_0B96D1F4.ini",
};

inline qint64 nowNs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The type of the file system that holds `path`, as stat -f names it.
inline QString fileSystemOf(const QString &path)
{
    QProcess stat;
    stat.start(QStringLiteral("stat"), {QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("%T"), path});
    stat.waitForFinished();
    return QString::fromLocal8Bit(stat.readAllStandardOutput()).trimmed();
}
} // namespace BenchUtil

#endif
