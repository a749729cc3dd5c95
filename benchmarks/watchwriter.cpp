// Writer process of bench_watcher: for every line "KEY VALUE RESTAMP" on its
// input it saves a general setting and answers with the monotonic clock's
// reading (nanoseconds) taken as the save returned. Its roots lie under
// DEDEDERUD_BENCH_BASE, as those of the benchmark that started it.
#include <datasavecontrol.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <ctime>

extern "C" __attribute__((visibility("default"))) const char *dedederud_test_path(int which)
{
    static const QByteArray base = qgetenv("DEDEDERUD_BENCH_BASE");
    static const QByteArray paths[] = {base + "/nvm", base + "/tmp", base + "/fb_mon"};
    if (base.isEmpty() || which < 0 || which > 2)
        return "/nonexistent-dedederud-bench-root";
    return paths[which].constData();
}

int main()
{
    DataSaveControl::initQSettingPath();
    char key[256];
    char value[256];
    int restamp = 0;
    while (std::scanf("%255s %255s %d", key, value, &restamp) == 3) {
        DataSaveControl::saveSettingData(QString::fromUtf8(key), QString::fromUtf8(value), QStringLiteral("setup"),
                                         restamp != 0);
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }
    return 0;
}
