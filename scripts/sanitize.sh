#!/bin/sh
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test; then builds it with ThreadSanitizer and runs the tests
# labelled "concurrency". Each build has its own directory, benchmarks off.
# Qt itself is not instrumented: scripts/tsan.supp says what that costs.
#
#   ASAN_BUILD   build directory of the ASan+UBSan build (default build-asan)
#   TSAN_BUILD   build directory of the TSan build (default build-tsan)
#   CXX          compiler (default g++)
#   SKIP_ASAN=1 / SKIP_TSAN=1   leave one of the two out
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
ASAN_BUILD=${ASAN_BUILD:-build-asan}
TSAN_BUILD=${TSAN_BUILD:-build-tsan}
CXX=${CXX:-g++}
JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen

configure() {
    dir=$1
    sanitizers=$2
    # The library is loaded by the test executables and by their helper
    # processes: the option instruments every target of the build alike.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="$CXX" -DDEDEDERUD_SANITIZE="$sanitizers" \
        -DDEDEDERUD_BUILD_BENCHMARKS=OFF -DDEDEDERUD_WARNINGS_AS_ERRORS=ON
    cmake --build "$dir" -j"$JOBS"
}

# Left out of both runs:
# - package_prerequisites and package_consumer: the consumer they build
#   links the instrumented library with an ordinary compiler command line,
#   without the sanitizer runtime, and cannot start.
EXCLUDE='^package_.*$'
# - the tests labelled "heavy": they preload libraries of their own into
#   helper processes, which the sanitizer runtimes do not allow, and they
#   run natively in scripts/test.sh.

if [ "${SKIP_ASAN:-0}" != 1 ]; then
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
    configure "$ASAN_BUILD" address,undefined
    # Helper processes inherit these settings. An error ends the process
    # with exit code 1 (ASan) or through abort (UBSan prints the stack).
    # A failing allocation returns null, as it does on the unit, so that Qt
    # throws std::bad_alloc for an absurd size read from a file and the
    # library shows how it copes, instead of the sanitizer stopping first.
    ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1:detect_invalid_pointer_pairs=1:allocator_may_return_null=1"
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
    # Qt needs no leak suppressions: what it keeps at exit stays reachable
    # from its globals. Should that change, scripts/lsan.supp is read if it
    # exists (one entry per allocation, each with its reason).
    LSAN_OPTIONS="print_suppressions=0"
    if [ -f scripts/lsan.supp ]; then
        LSAN_OPTIONS="$LSAN_OPTIONS:suppressions=$ROOT/scripts/lsan.supp"
    fi
    export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
    ctest --test-dir "$ASAN_BUILD" -j"$JOBS" --output-on-failure --no-tests=error -E "$EXCLUDE" -LE heavy
    unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
fi

if [ "${SKIP_TSAN:-0}" != 1 ]; then
    echo "== ThreadSanitizer"
    configure "$TSAN_BUILD" thread
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4:suppressions=$ROOT/scripts/tsan.supp"
    export TSAN_OPTIONS
    ctest --test-dir "$TSAN_BUILD" -j"$JOBS" --output-on-failure --no-tests=error -L concurrency -LE heavy -E "$EXCLUDE"
fi
