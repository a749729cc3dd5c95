#!/bin/sh
# Builds dedederud with its platform roots inside the build tree and walks
# the road of one general setting with "dedederudctl tour". The machine's
# own directories are never touched. Afterwards $BUILD/tools/dedederudctl
# works on the device under $BUILD/device as on a started unit.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-demo}
ROOT="$(pwd)/$BUILD/device"
cmake -S . -B "$BUILD" -G Ninja -DDEDEDERUD_BUILD_TESTS=OFF -DDEDEDERUD_BUILD_BENCHMARKS=OFF \
    -DDEDEDERUD_PERSISTENT_ROOT="$ROOT/nvm" \
    -DDEDEDERUD_VOLATILE_ROOT="$ROOT/tmp" \
    -DDEDEDERUD_FRAME_MONITOR_FILE="$ROOT/fb_mon"
cmake --build "$BUILD" -j"$(nproc)"
# What a started unit has: the flash mounted at the persistent root, a
# volatile root, and the settings directories in both.
mkdir -p "$ROOT/nvm/Korvane" "$ROOT/tmp/Korvane"
"$BUILD/tools/dedederudctl" tour "$@"
