#!/bin/sh
# Runs the test processes of the suite under valgrind's memcheck, helper
# processes included (--trace-children), and fails on a memory error or a
# definite leak in any of them, or on a failing test.
#
#   BUILD   build directory (default build-memcheck: an ordinary build,
#           release with debug information, benchmarks off)
#   JOBS    tests run at once (default: the number of processors)
#
# The logs, one per process, stay in $BUILD/memcheck/.
#
# Left out:
# - package_prerequisites and package_consumer: they run cmake and the
#   compiler, not the library's code;
# - the tests labelled "heavy" (tests/reliability.cmake): their helpers run
#   with preloaded libraries and in mount namespaces, and they run natively
#   in scripts/test.sh;
# - the tests labelled "script": CMake scripts and checks of the sources,
#   which run no code of the library either;
# - the tests labelled "host": the example hosts, which a CMake script runs
#   on roots it makes for them (the suite runs them natively and under qemu).
#
# The crash test kills its writers 5 times per domain instead of 200: under
# valgrind every writer needs about a second to start, and a killed process
# never reaches valgrind's leak check.
set -eu

# One test: its processes each write $LOGS/<test>.<pid>.log. System
# programs a process may start (QtTest's crash handler runs gdb) are not
# traced.
run_one() {
    test=$1
    shift
    start=$(date +%s)
    set -- valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
        --show-leak-kinds=definite --error-exitcode=1 --num-callers=30 \
        --trace-children=yes --trace-children-skip='/usr/bin/*,/bin/*,/usr/sbin/*' \
        --child-silent-after-fork=yes --log-file="$LOGS/$test.%p.log" \
        --suppressions="$VALGRIND_SUPPRESSIONS" \
        "$BUILD_TESTS/$test" "$@"
    if (cd "$BUILD_TESTS" && "$@") >"$LOGS/$test.out" 2>&1; then
        echo "passed  $test ($(($(date +%s) - start)) s)"
    else
        echo "FAILED  $test ($(($(date +%s) - start)) s), output in $LOGS/$test.out"
        touch "$LOGS/$test.failed"
    fi
}
# The script runs itself for each test (see below).
if [ "${1:-}" = --one ]; then
    shift
    run_one "$@"
    exit 0
fi

cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD:-build-memcheck}
JOBS=${JOBS:-$(nproc)}
LOGS="$ROOT/$BUILD/memcheck"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEDEDERUD_BUILD_BENCHMARKS=OFF \
    -DDEDEDERUD_WARNINGS_AS_ERRORS=ON
cmake --build "$BUILD" -j"$(nproc)"

rm -rf "$LOGS"
mkdir -p "$LOGS"

# The test names as ctest has them; each test of the suite runs the
# executable of its name in tests/ (dedederud_add_test).
tests=$(ctest --test-dir "$BUILD" -N -LE 'heavy|script|host' | sed -n 's/^ *Test *#[0-9]*: *//p' | grep -v '^package_')
if [ -z "$tests" ]; then
    echo "no tests found in $BUILD"
    exit 1
fi
list="$LOGS/tests.txt"
: >"$list"
for test in $tests; do
    if [ ! -x "$BUILD/tests/$test" ]; then
        echo "$test: no executable $BUILD/tests/$test; this script does not know how to run it"
        exit 1
    fi
    echo "$test" >>"$list"
done

# What every test process gets: the test environment of dedederud_add_test,
# and a function timeout of QtTest that allows for valgrind's slowdown.
# PCRE2's just-in-time code, which QRegularExpression uses, reads memory
# in ways memcheck cannot follow: the interpreter gives the same results.
export QT_ENABLE_REGEXP_JIT=0
export QT_QPA_PLATFORM=offscreen DEDEDERUD_TEST_EMULATOR='' QTEST_FUNCTION_TIMEOUT=1800000
export DEDEDERUD_CRASH_KILLS=5
export BUILD_TESTS="$ROOT/$BUILD/tests" LOGS
export VALGRIND_SUPPRESSIONS="$ROOT/scripts/valgrind.supp"


# Run JOBS tests at a time.
xargs -P "$JOBS" -L 1 sh "$ROOT/scripts/memcheck.sh" --one <"$list"

status=0
for failed in "$LOGS"/*.failed; do
    [ -e "$failed" ] || continue
    test=$(basename "$failed" .failed)
    echo "== $test failed:"
    tail -n 30 "$LOGS/$test.out"
    status=1
done
# A helper's errors do not always reach its test's result (a helper that is
# killed, or one whose exit code the test does not look at): every log is
# read.
for log in "$LOGS"/*.log; do
    if grep -Eq 'ERROR SUMMARY: [1-9]|definitely lost: [1-9]' "$log"; then
        echo "== memory errors or definite leaks in $log:"
        cat "$log"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "memcheck passed: $(wc -l <"$list") tests, $(find "$LOGS" -name '*.log' | wc -l) processes checked"
exit "$status"
