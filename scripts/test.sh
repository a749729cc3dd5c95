#!/bin/sh
# Builds dedederud with its tests and runs the whole suite (arguments go
# to ctest). A build directory configured without tests gets them switched
# on, a run that finds no test fails, and a test that skips is listed with
# what it printed (its reason). A compiler warning fails the build, as in
# CI. CMAKE_OPTIONS adds options to the configuration (scripts/test-qt6.sh
# chooses Qt 6 with it; -DDEDEDERUD_WARNINGS_AS_ERRORS=OFF lets a newer
# compiler's warnings pass).
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
# shellcheck disable=SC2086
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEDEDERUD_BUILD_TESTS=ON \
    -DDEDEDERUD_WARNINGS_AS_ERRORS=ON ${CMAKE_OPTIONS:-}
cmake --build "$BUILD" -j"$(nproc)"
summary=$(mktemp)
result=$(mktemp)
trap 'rm -f "$summary" "$result"' EXIT
# sh has no pipefail: ctest's status goes through a file of its own.
{
    if ctest --test-dir "$BUILD" -j"$(nproc)" --output-on-failure --no-tests=error "$@"; then
        echo 0 >"$result"
    else
        echo $? >"$result"
    fi
} | tee "$summary"
status=$(cat "$result")
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$summary")
for name in $skipped; do
    echo "--- $name skipped:"
    awk -v name="$name" '
        $0 ~ "^[0-9]+/[0-9]+ Test: " name "$" { test = 1 }
        test && /^<end of output>$/ { exit }
        test && output { print }
        test && /^-+$/ { output = 1 }
    ' "$BUILD/Testing/Temporary/LastTest.log"
done
exit "$status"
