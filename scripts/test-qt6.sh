#!/bin/sh
# Builds the Qt 6 build (dedederud-qt6.so.1) with its tests in build-qt6 and
# runs its suite as scripts/test.sh does (arguments go to ctest). The
# real-kernel power-cut test is left to the Qt 5 run: it cuts the same
# flushes of the same store code, and takes minutes.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-qt6}
export BUILD
CMAKE_OPTIONS="-DDEDEDERUD_QT_MAJOR=6 ${CMAKE_OPTIONS:-}"
export CMAKE_OPTIONS
exec sh scripts/test.sh -E '^powercut_vm$' "$@"
