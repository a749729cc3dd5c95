#!/bin/sh
# Runs bench_reads (reads in alternating blocks, the start of a process, a
# mix of sixteen processes) on tmpfs and on ext4 on a loop device, and
# writes its Markdown section to the file given as the first argument.
# As root it mounts both in a mount namespace of its own (unshare -m);
# elsewhere it says so and measures the file system of TMPDIR.
#
#   BENCH_READS  the benchmark (default build-bench/benchmarks/bench_reads)
#   FILES        settings directory sizes (default "11 1000 10000")
#   REFERENCE_LIBRARY  a directory holding another build's dedederud.so.1:
#                the mix is run with it too, for comparison
set -eu
OUTPUT=$1
BENCH_READS=${BENCH_READS:-build-bench/benchmarks/bench_reads}
FILES=${FILES:-11 1000 10000}

measure() {
    echo "### $1"
    echo
    echo "| file system | files | state | per-call QSettings | library | QSettings | ratio (lowest-highest) | target |"
    echo "|---|---|---|---|---|---|---|---|"
    for files in $FILES; do
        TMPDIR=$2 "$BENCH_READS" blocks "$files"
    done
    echo
    echo "| file system | process | library | 165 QSettings reads | ratio | target |"
    echo "|---|---|---|---|---|---|"
    TMPDIR=$2 "$BENCH_READS" start
    echo
    echo "| file system | reads by | reads | stale | median | 99 % | 99.9 % | longest |"
    echo "|---|---|---|---|---|---|---|---|"
    TMPDIR=$2 "$BENCH_READS" mix
    echo
    echo "The mix: 16 processes of 600 operations each, 10 % re-stamped writes of a key of their own, 90 %"
    echo "reads of a random process's key; a read older than that process's last acknowledged write is stale."
    if [ -n "${REFERENCE_LIBRARY:-}" ]; then
        TMPDIR=$2 LD_LIBRARY_PATH=$REFERENCE_LIBRARY "$BENCH_READS" mix --library-only | sed 's/| library |/| library before (reference build) |/'
    fi
    echo
}

if [ "${BENCH_READS_MOUNTED:-0}" = 1 ]; then
    base=$(mktemp -d /tmp/dedederud-reads-XXXXXX)
    mkdir "$base/tmpfs" "$base/ext4"
    mount -t tmpfs -o size=1g tmpfs "$base/tmpfs"
    measure tmpfs "$base/tmpfs"
    truncate -s 1G "$base/ext4.img"
    mkfs.ext4 -q -F "$base/ext4.img"
    mount -o loop "$base/ext4.img" "$base/ext4"
    measure "ext4 on a loop device" "$base/ext4"
    umount "$base/ext4" "$base/tmpfs"
    rm -rf "$base"
    exit 0
fi

{
    echo
    echo "## Reads in alternating blocks (bench_reads)"
    echo
    echo "165 general settings in a stamped file among FILES files. Each side makes blocks of 25 calls in turn"
    echo "(library readSettingData; a per-call QSettings on the file's path; a per-call QSettings with the"
    echo "organisation/application constructor), the order rotating, 7 rounds; the ratio is the median of"
    echo "the rounds' library/QSettings times. Settled: 1000 calls a side per round; right after another"
    echo "process's re-stamped save: 4 saves a round, one block a side after each."
    echo
    echo "Single reads: 300 rounds, in each of which every side makes one read right after a re-stamped save"
    echo "of another process made for it alone, timed read by read; the ratio is the median of five groups"
    echo "of 60 rounds, each the ratio of the groups' median reads."
    echo
    echo "Why blocks: Qt keeps few parsed files per process. Calls interleaved one by one evict each other's"
    echo "parsed copy, so both sides parse the file again at every call and the ratio approaches 1 whatever"
    echo "either costs: the library before this read path measured 1.08 (tmpfs) and 1.12 (ext4) against"
    echo "the constructor in the call-by-call sequence above, and 3.9 and 4.9 against the path, 1.19 and"
    echo "1.50 against the constructor in blocks. An application reads its keys in a row, which blocks"
    echo "reproduce."
    echo
    if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null 2>&1; then
        BENCH_READS_MOUNTED=1 BENCH_READS=$BENCH_READS FILES=$FILES unshare -m --propagation private sh "$0" "$OUTPUT"
    else
        echo "Not root: measured on the file system of TMPDIR only."
        echo
        measure "$(stat -f -c %T "${TMPDIR:-/tmp}")" "${TMPDIR:-/tmp}"
    fi
} >"$OUTPUT"
