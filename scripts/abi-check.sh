#!/bin/sh
# Compares the exported interface of the built library with the committed
# reference abi/dedederud-<arch>.abi, natively and for armhf, with
# libabigail (abidw, abidiff; Debian's abigail-tools): the exported names
# and, as the debug information gives them, the types and layouts behind
# them that the exported headers and Qt's define (a private class behind a
# d-pointer is named, not laid out). Any removed or changed function, variable or symbol fails the check,
# and so does anything else abidiff reports, harmless changes included;
# additions are reported and pass. After an intended addition, --update
# takes it into the references. What the library exports for dedederudctl
# alone, under its private symbol version (src/dedederud.map), is no part of
# the interface: the descriptions and references leave it out.
#
# abidiff follows the types that the exported functions and variables name,
# but not into template arguments: a change of EntranceInfo_t, which the
# interface holds only inside QSharedPointer<QList<EntranceInfo_t> >, goes
# unseen.
#
#   scripts/abi-check.sh            check the builds
#   scripts/abi-check.sh --update   write the references from the builds
#
#   NATIVE_BUILD  native build (default build, as scripts/test.sh leaves it)
#   ARM_BUILD     armhf build (default build-armhf, as scripts/arm-test.sh
#                 leaves it)
#   ARCHES        the builds to use: native, armhf or both (default both)
#   QT_MAJOR      5 (default) for dedederud.so.1 and abi/dedederud-<arch>.abi,
#                 6 for the Qt 6 build's dedederud-qt6.so.1 and
#                 abi/dedederud-qt6-<arch>.abi
#
#   QT_MAJOR=6 NATIVE_BUILD=build-qt6 ARCHES=native scripts/abi-check.sh
set -eu
cd "$(dirname "$0")/.."
NATIVE_BUILD=${NATIVE_BUILD:-build}
ARM_BUILD=${ARM_BUILD:-build-armhf}
ARCHES=${ARCHES:-native armhf}
QT_MAJOR=${QT_MAJOR:-5}
case $QT_MAJOR in
5) LIBRARY=dedederud ;;
6) LIBRARY=dedederud-qt6 ;;
*)
    echo "QT_MAJOR is $QT_MAJOR: it must be 5 or 6" >&2
    exit 2
    ;;
esac
MODE=check
[ "${1:-}" = --update ] && MODE=update

# A libabigail suppression of every symbol that the library defines under a
# private version (DEDEDERUD_PRIVATE_<n>), read from the library itself.
private_symbols() {
    readelf --dyn-syms -W "$1" | awk '
        $7 != "UND" && $8 ~ /@@?DEDEDERUD_PRIVATE_/ {
            name = $8
            sub(/@.*/, "", name)
            printf "[suppress_%s]\n  symbol_name = %s\n  drop = yes\n", $4 == "OBJECT" ? "variable" : "function", name
        }'
}

# The headers whose types are part of the interface, as abidw options: the
# exported headers, the build's generated ones and those of the Qt the build
# compiled against. Every other type (a class's private data behind its
# d-pointer, the store's machinery) is described by its name alone, so that
# its layout may change.
public_header_dirs() {
    for dir in "$2/include" "$1/include" \
        $(cat "$1/build.ninja" "$1"/src/CMakeFiles/*/flags.make 2>/dev/null \
            | grep -o -- '-isystem [^ ]*' | sed 's/^-isystem //' | sort -u); do
        [ -d "$dir" ] && printf -- '--headers-dir %s\n' "$dir"
    done
}

# The interface as XML, without build paths or source lines, with type ids
# that depend on the types only: the same library gives the same file
# wherever it was built.
describe() {
    build_dir=$(cd "$(dirname "$1")/.." && pwd)
    source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build_dir/CMakeCache.txt")
    private_symbols "$1" >"$2.private"
    # shellcheck disable=SC2046
    abidw --suppressions "$2.private" --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash \
        $(public_header_dirs "$build_dir" "${source_dir:-$(pwd)}") --drop-private-types --out-file "$2" "$1"
    rm -f "$2.private"
    # Translation units are named by absolute paths: the build's generated
    # sources are named by the build directory's name and the sources
    # relative to the tree the build was configured from, so that the file
    # names no machine's directories, wherever the build and its tree lie.
    sed -i -e "s|path='$build_dir/|path='$(basename "$build_dir")/|g" \
        -e "s|path='${source_dir:-$(pwd)}/|path='|g" "$2"
}

# Reads abidiff's report: true when it holds additions and nothing else.
only_additions() {
    awk '
        /^$/ { next }
        / changes summary: / {
            if ($0 !~ /: 0 Removed/ || $0 ~ /filtered out/ || ($0 ~ / Changed/ && $0 !~ / 0 Changed/))
                bad = 1
            next
        }
        /^[0-9]+ Added / { added = 1; next }
        /^[ \t]/ { if (!added) bad = 1; next }
        { bad = 1; added = 0 }
        END { exit bad }
    ' "$1"
}

check() {
    lib=$1
    reference=$2
    current=$3
    report=$4
    if [ ! -f "$reference" ]; then
        echo "$reference: no reference; write it with scripts/abi-check.sh --update" >&2
        return 1
    fi
    describe "$lib" "$current"
    status=0
    abidiff --no-show-locs --harmless "$reference" "$current" >"$report" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
        echo "$lib: interface as in $reference"
        return 0
    fi
    cat "$report"
    # Bit 1: abidiff failed, bit 2: usage error; otherwise it found changes.
    if [ $((status & 3)) -ne 0 ] || ! only_additions "$report"; then
        echo "$lib: the interface differs from $reference beyond additions" >&2
        return 1
    fi
    echo "$lib: additions only; take them into $reference with scripts/abi-check.sh --update"
}

failed=0
for arch in $ARCHES; do
    case $arch in
    native)
        build=$NATIVE_BUILD
        name=$(uname -m)
        ;;
    armhf)
        build=$ARM_BUILD
        name=armhf
        ;;
    *)
        echo "unknown build '$arch' in ARCHES" >&2
        exit 2
        ;;
    esac
    lib="$build/lib/$LIBRARY.so.1"
    reference="abi/$LIBRARY-$name.abi"
    if [ ! -f "$lib" ]; then
        echo "$lib not found: build it first (scripts/test.sh, scripts/arm-test.sh)" >&2
        failed=1
        continue
    fi
    if [ "$MODE" = update ]; then
        mkdir -p abi
        describe "$lib" "$reference"
        echo "written: $reference"
    else
        check "$lib" "$reference" "$build/abi-current.abi" "$build/abi-report.txt" || failed=1
    fi
done
exit "$failed"
