#!/usr/bin/env bash
# Makes the demo railway with the program's own command-line tool, so that it is always what the
# program itself would save: the diagram from a grid file (compiled, with default addresses),
# then locomotives, trains, pictures, the standard occupancy, the turntable tracks and the
# contacts entered by a play script as a user would enter them.
#
#   make-demo.sh KORVAT4W-CLI GRID SCRIPT OUTDIR   (the pictures are in OUTDIR/bilder already)
set -euo pipefail
cli=${1:?Aufruf: make-demo.sh KORVAT4W-CLI RASTER SKRIPT AUSGABEORDNER}
grid=$2
script=$3
outdir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the user running the build may go into the demo, nor the build into the user's
# settings.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export KORVAT4W_USER_DIR="$work/user"
layout="$work/Beispielanlage.MDB"
"$cli" import-grid --format D "$grid" "$layout" >"$work/import.log" 2>&1 ||
    { cat "$work/import.log"; exit 1; }
# The pictures are named relative to the layout: play runs beside them.
(cd "$outdir" && "$cli" play --device sim --fake-clock "$layout" "$script") >"$work/play.log" 2>&1 ||
    { cat "$work/play.log"; exit 1; }
if grep -q "Laufzeitfehler\|^Zeile [0-9]*:\|Bitte korrigieren\|bitte erst löschen" "$work/play.log"; then
    cat "$work/play.log"
    exit 1
fi
mv -f "$layout" "$outdir/Beispielanlage.MDB"
