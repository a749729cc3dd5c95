#!/bin/sh
# Checks that the C and C++ sources of the tree follow .clang-format: lists
# every tracked file under src/ include/ tools/ tests/ benchmarks/
# examples/ fuzz/ testing/ and host/ that clang-format would change, and
# exits 1 when there is one (0 when all are formatted, 2 when clang-format
# is missing). Other clang-format versions break some lines differently:
# the style is checked with clang-format 14 (Debian 12's clang-format,
# scripts/install-check-deps.sh).
#
#   scripts/check-format.sh              check the tree
#   scripts/check-format.sh FILE...      check these files only
#
#   CLANG_FORMAT  the program (default clang-format-14, else clang-format)
#
# To format a file as the check wants it: clang-format-14 -i FILE.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${CLANG_FORMAT:-}" ]; then
    CLANG_FORMAT=clang-format
    command -v clang-format-14 >/dev/null 2>&1 && CLANG_FORMAT=clang-format-14
fi
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
    echo "check-format: $CLANG_FORMAT not found: install clang-format (scripts/install-check-deps.sh)" >&2
    exit 2
fi
case $("$CLANG_FORMAT" --version) in
*"version 14."*) ;;
*) echo "check-format: $("$CLANG_FORMAT" --version) is not clang-format 14; it may disagree with the tree" >&2 ;;
esac

list=$(mktemp)
trap 'rm -f "$list"' EXIT
if [ $# -gt 0 ]; then
    printf '%s\n' "$@" >"$list"
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- src include tools tests benchmarks examples fuzz testing host \
        | grep -E '\.(c|cc|cpp|h|hpp)$' >"$list" || true
else
    find src include tools tests benchmarks examples fuzz testing host -type f \
        \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) | sort >"$list"
fi

unformatted=""
count=0
while IFS= read -r file; do
    count=$((count + 1))
    if ! "$CLANG_FORMAT" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
        unformatted="$unformatted $file"
    fi
done <"$list"

if [ -n "$unformatted" ]; then
    echo "not formatted as .clang-format says (clang-format-14 -i FILE formats one):"
    printf '  %s\n' $unformatted
    exit 1
fi
echo "check-format: $count files formatted"
