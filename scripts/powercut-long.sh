#!/bin/sh
# The long run of the power-cut test on a real kernel (tests/powercut-vm.sh):
# hundreds of cuts on each file system, several virtual machines at once.
#
#   CUTS          cuts per process (default 200)
#   PER_FS        processes per file system (default 1), each with a seed of
#                 its own
#   DURATION      seconds after which a process starts no further cut
#                 (default: none)
#   FILESYSTEMS   (default "ext4 ext4-writeback f2fs ubifs")
#   POWERCUT_SEED seed of the first process (default: from the clock); the
#                 others take the following numbers
#   BUILD         build directory (default build; the probe is built there)
#
# Each process logs to $BUILD/powercut-long/<fs>-<n>.log; the totals per file
# system close the run. Installs nothing: scripts/install-deps.sh
# brings qemu, the kernel package and its headers, busybox-static,
# f2fs-tools and mtd-utils.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
CUTS=${CUTS:-200}
PER_FS=${PER_FS:-1}
FILESYSTEMS=${FILESYSTEMS:-ext4 ext4-writeback f2fs ubifs}
SEED=${POWERCUT_SEED:-$(date +%s)}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target tst_powercutprobe tst_noflush
BUILD=$(cd "$BUILD" && pwd)
OUT=$BUILD/powercut-long
rm -rf "$OUT"
mkdir -p "$OUT"

# The processes run a copy, with the flash module's source beside it: bash
# reads a script while it runs it, and the run outlasts edits of the source
# tree.
cp tests/powercut-vm.sh "$OUT/powercut-vm.sh"
cp -r tests/powercut "$OUT/powercut"

start=$(date +%s)
pids=""
n=0
for fs in $FILESYSTEMS; do
    for slot in $(seq 1 "$PER_FS"); do
        POWERCUT_PROBE="$BUILD/tests/tst_powercutprobe" POWERCUT_NOFLUSH_SHIM="$BUILD/tests/libtst_noflush.so" \
            POWERCUT_WORK="$OUT/work-$fs-$slot" POWERCUT_FS="$fs" POWERCUT_CUTS="$CUTS" \
            POWERCUT_SEED=$((SEED + n)) POWERCUT_DURATION="${DURATION:-}" \
            bash "$OUT/powercut-vm.sh" >"$OUT/$fs-$slot.log" 2>&1 &
        pids="$pids $!"
        n=$((n + 1))
    done
done
status=0
for pid in $pids; do
    wait "$pid" || status=1
done

echo "== power cuts: $(($(date +%s) - start)) s, seeds $SEED to $((SEED + n - 1))"
for fs in $FILESYSTEMS; do
    logs=$(ls "$OUT/$fs"-*.log)
    # shellcheck disable=SC2086
    cuts=$(cat $logs | grep -c "^cut $fs #" || true)
    inside=$(cat $logs | grep "^cut $fs #" | grep -c "cut in flight" || true)
    passed=$(cat $logs | grep "^cut $fs #" | grep -c "verdict pass$" || true)
    windows=$(cat $logs | grep -c "window new content" || true)
    echo "$fs: $cuts cuts, $inside of them inside a call, $passed passed, $((cuts - passed)) lost or failed, $windows in the re-stamping window"
done
grep -h "FAIL\|SKIP" "$OUT"/*.log || true
exit "$status"
