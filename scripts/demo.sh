#!/bin/sh
# Builds dedederud with its platform roots inside the build tree and walks
# the road of one general setting with "dedederudctl tour". The machine's
# own directories are never touched.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-demo}
ROOT="$(pwd)/$BUILD/device"
cmake -S . -B "$BUILD" -G Ninja -DDEDEDERUD_BUILD_TESTS=OFF \
    -DDEDEDERUD_PERSISTENT_ROOT="$ROOT/nvm" \
    -DDEDEDERUD_VOLATILE_ROOT="$ROOT/tmp" \
    -DDEDEDERUD_FRAME_MONITOR_FILE="$ROOT/fb_mon"
cmake --build "$BUILD" -j"$(nproc)"
"$BUILD/tools/dedederudctl" tour "$@"
