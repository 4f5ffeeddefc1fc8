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

# Ring sector as polygon points: cx cy radius width fromDeg toDeg.
arc_points() {
    awk -v cx="$1" -v cy="$2" -v r="$3" -v w="$4" -v a0="$5" -v a1="$6" 'BEGIN {
        pi = atan2(0, -1); n = 24; s = "";
        for (i = 0; i <= n; i++) {
            a = (a0 + (a1 - a0) * i / n) * pi / 180;
            s = s sprintf("%.2f,%.2f ", cx + (r + w/2)*cos(a), cy + (r + w/2)*sin(a));
        }
        for (i = n; i >= 0; i--) {
            a = (a0 + (a1 - a0) * i / n) * pi / 180;
            s = s sprintf("%.2f,%.2f ", cx + (r - w/2)*cos(a), cy + (r - w/2)*sin(a));
        }
        print s;
    }'
}

lamp() {
    local name=$1 body=$2 rim=$3
    convert -size 40x40 "xc:$BG" \
        -fill "$rim" -draw "circle 20,20 20,1" \
        -fill "$body" -draw "circle 20,20 20,4" \
        -fill white \
        -draw "polygon $(arc_points 20 28 16 3 225 315)" \
        -draw "polygon $(arc_points 20 28 10.5 3 225 315)" \
        -draw "polygon $(arc_points 20 28 5 3 225 315)" \
        -draw "circle 20,28 20,30" \
        -alpha off -type TrueColor -compress None "BMP3:$OUT/$name"
}

lamp wifiVert.bmp 'rgb(30,170,60)' 'rgb(10,100,30)'
lamp wifiRouge.bmp 'rgb(215,40,40)' 'rgb(130,15,15)'
