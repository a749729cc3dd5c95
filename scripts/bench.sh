#!/bin/sh
# Builds dedederud (release with debug information) and runs its benchmarks:
# every library operation beside the same work done with Qt directly, in one
# run, repeated and interleaved. Writes the medians and their ratios to
# benchmarks/RESULTS.md (the raw JSON stays in the build directory).
#
#   BUILD        build directory (default build-bench)
#   REPETITIONS  repetitions of every benchmark (default 10)
#   MIN_TIME     minimum seconds per repetition (default 0.2)
#   TMPDIR       file system of the temporary settings directories
#   PROFILE=1    also count the load's instructions with callgrind and its
#                allocations with valgrind, if installed
#
# bench_reads (scripts/bench-reads.sh) measures reads in alternating blocks
# of calls, the start of a process and a mix of sixteen processes, on tmpfs
# and on ext4 on a loop device (mounted as root in a mount namespace).
#
# bench_client runs a client's sequence in one process on tmpfs and on ext4
# on a loop device, which it mounts in a mount namespace of its own when run
# as root; elsewhere it says so and measures the file system of TMPDIR. Its
# --writes run times the writes alone and counts the bytes a save brings to
# the loop device.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
REPETITIONS=${REPETITIONS:-10}
MIN_TIME=${MIN_TIME:-0.2}
PROFILE=${PROFILE:-0}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEDEDERUD_BUILD_BENCHMARKS=ON
cmake --build "$BUILD" -j"$(nproc)" --target bench_store bench_defaults bench_language bench_load bench_client bench_reads

OUT="$BUILD/bench-results"
mkdir -p "$OUT"
for bench in bench_store bench_defaults bench_language bench_load; do
    echo "== $bench"
    QT_QPA_PLATFORM=offscreen "$BUILD/benchmarks/$bench" \
        --benchmark_repetitions="$REPETITIONS" \
        --benchmark_min_time="$MIN_TIME" \
        --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$OUT/$bench.json" --benchmark_out_format=json
done

echo "== bench_client"
"$BUILD/benchmarks/bench_client" --json "$OUT/client.json"
if ! grep -q '"state"' "$OUT/client.json"; then
    "$BUILD/benchmarks/bench_client" --file-system default --json "$OUT/client.json"
fi

echo "== bench_client --writes"
"$BUILD/benchmarks/bench_client" --writes --json "$OUT/writes.json"
if ! grep -q '"state"' "$OUT/writes.json"; then
    "$BUILD/benchmarks/bench_client" --writes --file-system default --json "$OUT/writes.json"
fi

if [ "$PROFILE" = 1 ] && command -v valgrind >/dev/null 2>&1; then
    echo "== load profile"
    valgrind --tool=callgrind --callgrind-out-file="$OUT/load.callgrind" \
        "$BUILD/benchmarks/bench_load" --load-once "$BUILD/lib/dedederud.so.1" >"$OUT/load-once.txt" 2>/dev/null || true
    callgrind_annotate --inclusive=yes "$OUT/load.callgrind" >"$OUT/load-callgrind.txt" 2>/dev/null || true
fi
"$BUILD/benchmarks/bench_load" --load-once "$BUILD/lib/dedederud.so.1" >"$OUT/load-once-native.txt" || true
readelf -r "$BUILD/lib/dedederud.so.1" >"$OUT/relocations.txt" 2>/dev/null || true

echo "== bench_reads"
BENCH_READS="$BUILD/benchmarks/bench_reads" scripts/bench-reads.sh "$OUT/reads.md"

python3 scripts/bench_table.py "$OUT" benchmarks/RESULTS.md
cat "$OUT/reads.md" >>benchmarks/RESULTS.md
echo "written: benchmarks/RESULTS.md"
