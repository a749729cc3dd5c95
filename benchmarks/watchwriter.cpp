// Writer process of bench_watcher: for every line "KEY VALUE RESTAMP" on its
// input it saves a general setting and answers with the monotonic clock's
// reading (nanoseconds) taken as the save returned. Its roots lie under
// the test roots of the benchmark that started it (testing/).
#include <datasavecontrol.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <ctime>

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
