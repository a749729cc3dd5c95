#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, library instrumented too) in their own build
# directory and runs each for FUZZ_SECONDS on a copy of its seed corpus in
# fuzz/corpus/<target>. Fails on any crash, sanitizer report, leak or an
# input that takes longer than 10 seconds. The committed corpus is never
# written to; what a run found stays in $BUILD/fuzz-run/<target>.
#
#   BUILD         build directory (default build-fuzz)
#   FUZZ_SECONDS  seconds per target (default 60)
#   TARGETS       the targets to run (default: all four)
#   CXX           compiler (default clang++)
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
TARGETS=${TARGETS:-fuzz_generalsettings fuzz_pluginsinfo fuzz_sensorrecords fuzz_iniparser}
CXX=${CXX:-clang++}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$CXX" -DDEDEDERUD_SANITIZE=address,undefined \
    -DDEDEDERUD_BUILD_FUZZERS=ON -DDEDEDERUD_BUILD_TESTS=OFF -DDEDEDERUD_BUILD_EXAMPLES=OFF \
    -DDEDEDERUD_BUILD_TOOLS=OFF -DDEDEDERUD_BUILD_BENCHMARKS=OFF -DDEDEDERUD_WARNINGS_AS_ERRORS=ON
cmake --build "$BUILD" -j"$(nproc)" --target fuzzers

# Leaks are looked for after inputs that allocate more than they free, and
# at the end of every run. Qt needs no suppressions here: what it keeps
# stays reachable from its globals. Should that change, fuzz/lsan.supp is
# read if it exists (one entry per allocation, each with its reason).
# A failing allocation returns null, as it does on the unit, so that Qt
# throws std::bad_alloc for an absurd size read from a file and the
# library shows how it copes, instead of the sanitizer stopping first.
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:allocator_may_return_null=1"
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
LSAN_OPTIONS="print_suppressions=0"
if [ -f fuzz/lsan.supp ]; then
    LSAN_OPTIONS="$LSAN_OPTIONS:suppressions=$ROOT/fuzz/lsan.supp"
fi
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS LC_ALL=C.UTF-8
# Stacks with function names and lines: llvm-14 has the symbolizer, the
# llvm package only adds the unversioned name to PATH.
if ! command -v llvm-symbolizer >/dev/null 2>&1 && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

failed=""
for target in $TARGETS; do
    run="$ROOT/$BUILD/fuzz-run/$target"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/artifacts" "$run/tmp"
    cp "fuzz/corpus/$target"/* "$run/corpus/"
    echo "== $target: ${FUZZ_SECONDS}s"
    # TMPDIR keeps the settings directories of the inputs (and whatever a
    # crashed run leaves behind) inside the build directory.
    if TMPDIR="$run/tmp" "$BUILD/fuzz/$target" \
        -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=4096 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$run/artifacts/" \
        "$run/corpus" >"$run/log.txt" 2>&1; then
        tail -n 12 "$run/log.txt"
    else
        tail -n 80 "$run/log.txt"
        echo "!! $target failed; the input is in $run/artifacts/, the log in $run/log.txt"
        failed="$failed $target"
    fi
done

if [ -n "$failed" ]; then
    echo "fuzzing failed:$failed"
    exit 1
fi
echo "fuzzing passed: $TARGETS"
