#!/bin/sh
# Builds the Qt 6 build (dedederud-qt6.so.1) with its tests in build-qt6 and
# runs its suite as scripts/test.sh does (arguments go to ctest). The
# real-kernel power-cut test is left to the Qt 5 run: it cuts the same
# flushes of the same store code, and takes minutes. QT5_BUILD names the
# Qt 5 build whose worker tst_crossversion runs against this one (default
# build, as scripts/test.sh leaves it); without it that test skips.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-qt6}
export BUILD
QT5_BUILD=${QT5_BUILD:-build}
if [ -d "$QT5_BUILD" ]; then
    QT5_BUILD=$(cd "$QT5_BUILD" && pwd)
fi
CMAKE_OPTIONS="-DDEDEDERUD_QT_MAJOR=6 -DDEDEDERUD_OTHER_BUILD=$QT5_BUILD ${CMAKE_OPTIONS:-}"
export CMAKE_OPTIONS
exec sh scripts/test.sh -E '^powercut_vm$' "$@"
