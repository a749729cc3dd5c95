#!/bin/sh
# Regenerates the translation sources resources/lang/lang_*.ts with Qt's
# lupdate from the texts that src/ marks for translation (tr() and
# QT_TRANSLATE_NOOP): a new text comes in unfinished, a text that left the
# sources is marked vanished, every translation is kept. The files record no
# source locations, so that moving code around leaves them alone.
#
#   scripts/update-translations.sh          rewrites resources/lang/*.ts
#   scripts/update-translations.sh --check  changes nothing; fails and shows
#                                           the difference when the files
#                                           are not what lupdate makes of them
#
#   LUPDATE  the lupdate program (default: Qt 5's)
set -eu
cd "$(dirname "$0")/.."
if [ -z "${LUPDATE:-}" ]; then
    if [ -x /usr/lib/qt5/bin/lupdate ]; then
        LUPDATE=/usr/lib/qt5/bin/lupdate
    else
        LUPDATE=lupdate
        export QT_SELECT=qt5
    fi
fi

update() {
    "$LUPDATE" -silent -locations none -extensions cpp,h src -ts "$@"
}

if [ "${1:-}" != --check ]; then
    update resources/lang/lang_*.ts
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp resources/lang/lang_*.ts "$work/"
update "$work"/lang_*.ts
status=0
for file in resources/lang/lang_*.ts; do
    diff -u "$file" "$work/$(basename "$file")" || status=1
done
if [ "$status" -ne 0 ]; then
    echo "resources/lang is out of date with the sources: run scripts/update-translations.sh" >&2
fi
exit "$status"
