#!/bin/bash
# Draws the board's finish and abandon flags into the data folder layout:
#   make-board-flags.sh OUTDIR  ->  OUTDIR/images/drapeauArrivee.bmp
#                                   OUTDIR/images/drapeauAbandon.bmp
# The board loads them at (screen width / 64) x 16 pixels, 25 x 16 on the
# 1600-wide design screen: that is their size here, so checks stay sharp there.
# Only shapes and solid colours, same bytes on every run.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
OUT=$1/images
mkdir -p "$OUT"

bmp24() {
    local name=$1; shift
    convert "$@" -alpha off -type TrueColor -compress None "BMP3:$OUT/$name.bmp"
}

# Chequered flag: 5 x 4 checks of 5 x 4 pixels, black in the top-left corner,
# edged so the white checks do not melt into a light grid.
checks=""
for r in 0 1 2 3; do
    for c in 0 1 2 3 4; do
        if [ $(( (r + c) % 2 )) -eq 0 ]; then
            x=$((c * 5)); y=$((r * 4))
            checks="$checks rectangle $x,$y $((x + 4)),$((y + 3))"
        fi
    done
done
bmp24 drapeauArrivee -size 25x16 xc:white +antialias -fill black -draw "$checks" \
    -stroke 'rgb(70,70,70)' -strokewidth 1 -fill none -draw "rectangle 0,0 24,15"

# Abandon flag: red cloth with a white cross, dark edge, readable from afar.
bmp24 drapeauAbandon -size 25x16 'xc:rgb(215,0,0)' +antialias \
    -stroke white -strokewidth 3 -draw "line 3,2 21,13" -draw "line 3,13 21,2" \
    -stroke 'rgb(90,0,0)' -strokewidth 1 -fill none -draw "rectangle 0,0 24,15"
