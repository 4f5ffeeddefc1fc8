#!/bin/bash
# Draws the closing report's print button picture into the data folder layout:
#   make-report-pictures.sh OUTDIR  ->  OUTDIR/images/impression.bmp
# 40 x 40, 24 bits per pixel: a printer with a sheet coming out, on the
# dialog's face colour. Only shapes and solid colours, same bytes every run.
set -euo pipefail

OUT=${1:?usage: make-report-pictures.sh OUTDIR}/images
mkdir -p "$OUT"

convert -size 40x40 'xc:rgb(240,240,240)' +antialias \
    -stroke 'rgb(60,60,60)' -strokewidth 1 \
    -fill white -draw "rectangle 11,3 28,16" \
    -fill 'rgb(120,125,135)' -draw "rectangle 4,14 35,29" \
    -fill 'rgb(80,85,95)' -draw "rectangle 8,24 31,27" \
    -fill white -draw "rectangle 11,26 28,37" \
    -stroke 'rgb(150,150,150)' -draw "line 14,30 25,30" -draw "line 14,33 25,33" \
    -stroke none -fill 'rgb(40,190,70)' -draw "rectangle 29,17 32,19" \
    -alpha off -type TrueColor -compress None "BMP3:$OUT/impression.bmp"
