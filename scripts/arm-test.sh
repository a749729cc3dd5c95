#!/bin/sh
# Cross-builds dedederud, its tools, examples and the whole test suite for
# the unit's 32-bit ARM (armhf) and runs the suite under qemu-arm.
#
#   scripts/arm-test.sh            (as root or through sudo for the install)
#
# BUILD names the build directory (default build-armhf). NATIVE_BUILD names
# a native build (default build, as scripts/test.sh leaves it) whose
# library's exported symbols the ARM library must match; the comparison is
# skipped when that build has no library.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-armhf}
NATIVE_BUILD=${NATIVE_BUILD:-build}
JOBS=$(nproc)

sh scripts/install-arm-deps.sh

cmake -S . -B "$BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-armhf.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEDEDERUD_WARNINGS_AS_ERRORS=ON
cmake --build "$BUILD" -j"$JOBS"

# The library is a 32-bit ARM hard-float shared object.
LIB="$BUILD/lib/dedederud.so.1"
readelf -h "$LIB" | grep -q 'Class: *ELF32' || { echo "$LIB: not ELF32" >&2; exit 1; }
readelf -h "$LIB" | grep -q 'Machine: *ARM' || { echo "$LIB: not ARM" >&2; exit 1; }
readelf -A "$LIB" | grep -q 'Tag_ABI_VFP_args: VFP registers' \
    || { echo "$LIB: not hard-float" >&2; exit 1; }
file -L "$LIB"

# The ARM library exports the same names as the native one. Types whose
# width follows the architecture (size_t, ptrdiff_t: unsigned int/int on
# ARM, unsigned long/long on x86-64) may appear in signatures; they are
# mapped onto one spelling before the comparison.
exports() {
    nm -DC --defined-only "$1" | sed 's/^[0-9a-f]* [A-Za-z] //' \
        | sed -e 's/unsigned long/unsigned int/g' -e 's/\blong\b/int/g' | LC_ALL=C sort -u
}
if [ -f "$NATIVE_BUILD/lib/dedederud.so.1" ]; then
    exports "$NATIVE_BUILD/lib/dedederud.so.1" >"$BUILD/exports-native.txt"
    exports "$LIB" >"$BUILD/exports-armhf.txt"
    if ! diff -u "$BUILD/exports-native.txt" "$BUILD/exports-armhf.txt"; then
        echo "the ARM library's exports differ from $NATIVE_BUILD's" >&2
        exit 1
    fi
    echo "exports match $NATIVE_BUILD: $(wc -l <"$BUILD/exports-armhf.txt") names"
fi

# Emulated test functions run several times slower than native ones; give
# them more than QtTest's five minutes. The heavy reliability tests
# (preloaded fault injection, mounts, power-cut replay) run natively only.
QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-900000} \
    ctest --test-dir "$BUILD" -j"$JOBS" --output-on-failure -LE heavy
