#!/bin/sh
# Every script that the README tells a user to run is executable as a clone
# checks it out: the git index holds it with its run bit (or, outside a git
# checkout, the file has it). The commands are read from the README itself:
# those of its code lines and of its `...` spans that start with scripts/,
# at the start of a command (after "&&", "||", ";" or "|", a "$ " prompt,
# variable assignments and sudo).
#
#   readmescripts.sh <source directory>
set -eu
cd "$1"

commands=$(awk '
    function commands(text,    parts, n, i, words) {
        gsub(/&&|\|\||;|\|/, "\n", text)
        n = split(text, parts, "\n")
        for (i = 1; i <= n; i++) {
            sub(/^[ \t]*(\$[ \t]+)?/, "", parts[i])
            while (parts[i] ~ /^([A-Za-z_][A-Za-z0-9_]*=[^ \t]*|sudo)[ \t]+/)
                sub(/^[^ \t]+[ \t]+/, "", parts[i])
            split(parts[i], words, /[ \t]+/)
            if (words[1] ~ /^scripts\/[^\/]+$/)
                print words[1]
        }
    }
    /^```/ { fenced = !fenced; next }
    fenced || /^    / { commands($0); next }
    {
        line = $0
        while (match(line, /`[^`]+`/)) {
            commands(substr(line, RSTART + 1, RLENGTH - 2))
            line = substr(line, RSTART + RLENGTH)
        }
    }
' README.md | sort -u)

status=0
for expected in scripts/install-deps.sh scripts/demo.sh scripts/test.sh; do
    if ! printf '%s\n' "$commands" | grep -qx "$expected"; then
        echo "the README's quick start command $expected was not found: the parse misses commands" >&2
        status=1
    fi
done
for script in $commands; do
    if [ ! -f "$script" ]; then
        echo "$script: the README runs it, but there is no such file" >&2
        status=1
        continue
    fi
    mode=$(git ls-files --stage -- "$script" 2>/dev/null | cut -d' ' -f1)
    if [ -n "$mode" ]; then
        if [ "$mode" != 100755 ]; then
            echo "$script: committed without its run bit (mode $mode); git update-index --chmod=+x $script" >&2
            status=1
        fi
    elif [ ! -x "$script" ]; then
        echo "$script: not executable" >&2
        status=1
    fi
done
[ "$status" -ne 0 ] || echo "executable: $(echo $commands)"
exit "$status"
