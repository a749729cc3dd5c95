#!/bin/sh
# Takes the language section out of a catalogue that lrelease compiled, in
# place; the plural rules of the language stay. lrelease writes the section
# right after the 16-byte file magic: the tag 0xa7, the length in four
# big-endian bytes, the language code.
#
#   strip-language.sh <file.qm>
set -eu
file=$1
tag=$(od -An -tx1 -j16 -N1 "$file" | tr -d ' \n')
if [ "$tag" != a7 ]; then
    echo "$file: no language section after the magic" >&2
    exit 1
fi
# shellcheck disable=SC2046
set -- $(od -An -tu1 -j17 -N4 "$file")
end=$((16 + 5 + (($1 * 256 + $2) * 256 + $3) * 256 + $4))
{
    head -c 16 "$file"
    tail -c +$((end + 1)) "$file"
} >"$file.tmp"
mv "$file.tmp" "$file"
