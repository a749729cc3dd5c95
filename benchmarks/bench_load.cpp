// The cost of loading the library into a process that already runs Qt:
// dlopen() until the library is usable (relocation, static initialisation,
// registration of the translation catalogues), and the heap allocations
// made meanwhile. Every sample loads the library into a fresh child
// process, as an application does once. The reference is a library of the
// same links that holds nothing (bench_emptylib).
//
// Besides the benchmarks: `bench_load --load-once <library>` loads the
// library once and prints the allocations, for a profiler run.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QResource>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

// --- Heap counter -------------------------------------------------------------
// The executable's malloc family forwards to the C library's and counts the
// calls while `g_counting` is set. Being defined in the executable, these
// functions take the place of the C library's for every library the process
// loads (and for the dynamic loader itself once it has started).

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

namespace
{
bool g_counting = false;
unsigned long g_allocations = 0;
unsigned long g_bytes = 0;

inline void count(size_t size)
{
    if (g_counting) {
        ++g_allocations;
        g_bytes += size;
    }
}
}

extern "C" {
__attribute__((visibility("default"))) void *malloc(size_t size)
{
    count(size);
    return __libc_malloc(size);
}
__attribute__((visibility("default"))) void *calloc(size_t count_, size_t size)
{
    count(count_ * size);
    return __libc_calloc(count_, size);
}
__attribute__((visibility("default"))) void *realloc(void *pointer, size_t size)
{
    count(size);
    return __libc_realloc(pointer, size);
}
__attribute__((visibility("default"))) void *memalign(size_t alignment, size_t size)
{
    count(size);
    return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) void *aligned_alloc(size_t alignment, size_t size)
{
    count(size);
    return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) int posix_memalign(void **result, size_t alignment, size_t size)
{
    count(size);
    void *pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}
__attribute__((visibility("default"))) void free(void *pointer)
{
    __libc_free(pointer);
}
}

namespace
{
struct LoadSample {
    double seconds = 0;
    unsigned long allocations = 0;
    unsigned long bytes = 0;
    bool usable = false;
};

double now()
{
    timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

// Loads the library and makes one call into it: the codec lookup of the
// library, or the empty library's one function.
LoadSample loadOnce(const char *path, int flags, bool library)
{
    LoadSample sample;
    const QString german = QStringLiteral("de");
    g_allocations = g_bytes = 0;
    g_counting = true;
    const double start = now();
    void *handle = dlopen(path, flags | RTLD_LOCAL);
    if (!handle)
        std::fprintf(stderr, "%s\n", dlerror());
    if (handle) {
        if (library) {
            using Codec = QByteArray (*)(const QString &);
            const auto codec = reinterpret_cast<Codec>(dlsym(handle, "_ZN11SysLanguage16getLanguageCodecERK7QString"));
            sample.usable = codec && codec(german) == "CP273";
        } else {
            using Probe = int (*)();
            const auto probe = reinterpret_cast<Probe>(dlsym(handle, "dedederud_bench_empty"));
            sample.usable = probe && probe() == 1;
        }
    }
    sample.seconds = now() - start;
    g_counting = false;
    sample.allocations = g_allocations;
    sample.bytes = g_bytes;
    return sample;
}

// One sample in a fresh child process.
bool sampleInChild(const char *path, int flags, bool library, LoadSample &sample)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const LoadSample result = loadOnce(path, flags, library);
        const ssize_t written = write(pipeFds[1], &result, sizeof result);
        _exit(written == ssize_t(sizeof result) ? 0 : 1);
    }
    close(pipeFds[1]);
    const bool ok = child > 0 && read(pipeFds[0], &sample, sizeof sample) == ssize_t(sizeof sample);
    close(pipeFds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 && sample.usable;
}

void load(benchmark::State &state, const char *path, bool library)
{
    const int flags = state.range(0) ? RTLD_NOW : RTLD_LAZY;
    LoadSample sample;
    double allocations = 0;
    double bytes = 0;
    for (auto _ : state) {
        if (!sampleInChild(path, flags, library, sample)) {
            state.SkipWithError("load failed");
            return;
        }
        state.SetIterationTime(sample.seconds);
        allocations += double(sample.allocations);
        bytes += double(sample.bytes);
    }
    state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["heap_bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
    state.SetLabel(flags == RTLD_NOW ? "RTLD_NOW" : "RTLD_LAZY");
}

void Load_Library(benchmark::State &state)
{
    load(state, DEDEDERUD_LIBRARY_FILE, true);
}

void Load_EmptyQtLibrary(benchmark::State &state)
{
    load(state, DEDEDERUD_EMPTY_LIBRARY_FILE, false);
}

BENCHMARK(Load_Library)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Load_EmptyQtLibrary)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    // Qt is running before the library comes, as in an application.
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--load-once") == 0) {
        const bool library = std::strstr(argv[2], "emptylib") == nullptr;
        const LoadSample sample = loadOnce(argv[2], RTLD_NOW, library);
        // The catalogues are registered, not unpacked: a compressed entry
        // still reports its compression after the load.
        const QResource german(QStringLiteral(":/lang/lang_de.qm"));
        std::printf("usable %d allocations %lu bytes %lu lang_de.qm %s (%lld bytes stored)\n", int(sample.usable),
                    sample.allocations, sample.bytes,
                    german.compressionAlgorithm() == QResource::ZlibCompression ? "zlib-compressed" : "not compressed",
                    static_cast<long long>(german.size()));
        return sample.usable ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
