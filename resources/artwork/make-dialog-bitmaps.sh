#!/bin/bash
# Draws the pictures of the sound and decoder interface dialogs into the data
# folder layout:
#   make-dialog-bitmaps.sh OUTDIR  ->  OUTDIR/images/chargercourse.bmp  (load a sound, 32 x 32)
#                                      OUTDIR/images/Sons2.bmp          (listen, 32 x 32)
#                                      OUTDIR/images/voyantVert.bmp     (port open, 40 x 40)
#                                      OUTDIR/images/voyantRouge.bmp    (port not open, 40 x 40)
# The dialogs load them from file at their own size. Only shapes and solid
# colours, 24 bits per pixel, same bytes on every run.
set -euo pipefail

OUT=${1:?usage: make-dialog-bitmaps.sh OUTDIR}/images
mkdir -p "$OUT"

# The face colour of the buttons and of the dialog behind the lamp.
FACE='rgb(240,240,240)'

picture() {
    local name=$1; shift
    convert "$@" -alpha off -type TrueColor -compress None "BMP3:$OUT/$name.bmp"
}

# Load: an open yellow folder with a green arrow going into it.
picture chargercourse -size 32x32 "xc:$FACE" \
    -stroke 'rgb(150,110,20)' -strokewidth 1 \
    -fill 'rgb(230,180,60)' -draw "polygon 3,10 11,10 13,13 27,13 27,27 3,27" \
    -fill 'rgb(250,210,90)' -draw "polygon 3,27 7,17 31,17 27,27" \
    -stroke 'rgb(0,110,30)' -fill 'rgb(40,170,60)' \
    -draw "polygon 17,2 23,2 23,8 27,8 20,15 13,8 17,8"

# Listen: a dark loudspeaker with three sound waves.
picture Sons2 -size 32x32 "xc:$FACE" \
    -stroke 'rgb(30,30,30)' -strokewidth 1 -fill 'rgb(70,70,80)' \
    -draw "polygon 3,12 9,12 17,5 17,27 9,20 3,20" \
    -fill none -stroke 'rgb(30,80,200)' -strokewidth 2 \
    -draw "arc 13,11 23,21 -50,50" \
    -draw "arc 13,7 27,25 -55,55" \
    -draw "arc 12,3 31,29 -55,55"

# Lamps: a square grey housing with screws and a round lens, lit from the
# top left.
lamp() {
    local name=$1 rim=$2 lens=$3 shine=$4
    picture "$name" -size 40x40 "xc:$FACE" \
        -stroke 'rgb(90,90,90)' -strokewidth 1 -fill 'rgb(185,185,185)' \
        -draw "roundrectangle 1,1 38,38 6,6" \
        -stroke none -fill 'rgb(110,110,110)' \
        -draw "point 5,5" -draw "point 34,5" -draw "point 5,34" -draw "point 34,34" \
        -fill "$rim" -draw "circle 19.5,19.5 19.5,5" \
        -fill "$lens" -draw "circle 19.5,19.5 19.5,8" \
        -fill "$shine" -draw "ellipse 15,14 5,3 0,360"
}
lamp voyantVert 'rgb(0,80,20)' 'rgb(30,200,60)' 'rgb(190,255,200)'
lamp voyantRouge 'rgb(100,0,0)' 'rgb(220,30,30)' 'rgb(255,200,200)'
