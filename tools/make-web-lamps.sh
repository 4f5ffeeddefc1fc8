#!/bin/bash
# Draws the web publishing dialog's lamps, images/wifiVert.bmp (publishing on)
# and images/wifiRouge.bmp (off): 40 x 40, 24 bits per pixel, a wifi sign on
# a round lamp. Usage: make-web-lamps.sh OUTDIR (laid out like data/).
# Only shapes and solid colours, so every run gives the same bytes.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
OUT=$1/images
mkdir -p "$OUT"

# The dialog's face colour around the lamp.
BG='rgb(240,240,240)'

# The wifi sign's arcs: ring sectors from 225 to 315 degrees around (20, 28),
# as SVG paths (radius and width in pixels).
wave() {
    awk -v r="$1" -v w="$2" 'BEGIN {
        k = sqrt(0.5); ro = r + w / 2; ri = r - w / 2;
        printf "path \"M %.2f,%.2f A %.2f,%.2f 0 0,1 %.2f,%.2f L %.2f,%.2f A %.2f,%.2f 0 0,0 %.2f,%.2f Z\"",
            20 - ro * k, 28 - ro * k, ro, ro, 20 + ro * k, 28 - ro * k,
            20 + ri * k, 28 - ri * k, ri, ri, 20 - ri * k, 28 - ri * k;
    }'
}

lamp() {
    local name=$1 body=$2 rim=$3
    convert -size 40x40 "xc:$BG" \
        -fill "$rim" -draw "circle 20,20 20,1" \
        -fill "$body" -draw "circle 20,20 20,4" \
        -fill white \
        -draw "$(wave 16 3)" -draw "$(wave 10.5 3)" -draw "$(wave 5 3)" \
        -draw "circle 20,28 20,30" \
        -alpha off -type TrueColor -compress None "BMP3:$OUT/$name"
}

lamp wifiVert.bmp 'rgb(30,170,60)' 'rgb(10,100,30)'
lamp wifiRouge.bmp 'rgb(215,40,40)' 'rgb(130,15,15)'
