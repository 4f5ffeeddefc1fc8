#!/bin/bash
# Draws the program icon and the menu/button bitmaps with ImageMagick.
# Usage: make-artwork.sh OUTDIR
# Only shapes and solid colours: no fonts, no source images, same output every run.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
OUT=$1
mkdir -p "$OUT"

# (version text read whole first: grep -q closing the pipe early would trip pipefail)
version=$(convert -version 2>/dev/null || true)
if [[ $version != *ImageMagick* ]]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q imagemagick
fi

BG='rgb(200,200,200)'

# Windows 3.x style BMP, 24 bits per pixel, no alpha.
bmp24() {
    local id=$1; shift
    convert "$@" -alpha off -type TrueColor -compress None "BMP3:$OUT/bmp$id.bmp"
}

# Outline of a gear wheel as "x,y x,y ..." for -draw polygon.
# args: cx cy rOuter rInner teeth [phase]
gear_points() {
    awk -v cx="$1" -v cy="$2" -v ro="$3" -v ri="$4" -v n="$5" -v ph="${6:-0}" 'BEGIN {
        pi = atan2(0, -1); s = "";
        for (i = 0; i < n; i++) {
            a = 2 * pi * i / n + ph; p = 2 * pi / n;
            # each tooth: root, tip, tip, root; the rest of the period is the gap
            r[1] = ri; r[2] = ro; r[3] = ro; r[4] = ri;
            d[1] = -0.30 * p; d[2] = -0.17 * p; d[3] = 0.17 * p; d[4] = 0.30 * p;
            for (k = 1; k <= 4; k++)
                s = s sprintf("%.2f,%.2f ", cx + r[k]*cos(a+d[k]), cy + r[k]*sin(a+d[k]));
        }
        print s;
    }'
}

# Thick arc (ring sector) as polygon points: cx cy radius width fromDeg toDeg.
# Stroked arcs come out closed by a chord at these sizes, so arcs are filled shapes.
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

# --- 2, 3: lamps (a lit disc in a dark bezel) --------------------------------
lamp() {
    local id=$1 dark=$2 mid=$3 lit=$4 glow=$5
    bmp24 "$id" -size 40x39 "xc:$BG" \
        -fill 'rgb(70,70,70)' -draw "circle 19.5,19 19.5,1.5" \
        -fill 'rgb(150,150,150)' -draw "circle 19.5,19 19.5,3.5" \
        -fill "$dark" -draw "circle 19.5,19 19.5,5" \
        -fill "$mid" -draw "circle 18.5,18 18.5,7" \
        -fill "$lit" -draw "circle 17.5,16.5 17.5,9.5" \
        -fill "$glow" -draw "ellipse 15,13 4,2.5 0,360"
}
lamp 2 'rgb(0,90,0)' 'rgb(0,170,0)' 'rgb(60,230,60)' 'rgb(210,255,210)'
lamp 3 'rgb(110,0,0)' 'rgb(200,0,0)' 'rgb(250,60,60)' 'rgb(255,210,210)'

# --- 4: eraser (two-tone block seen at an angle) -----------------------------
# drawn around its centre, tilted; the darker band under it is its thickness
bmp24 4 -size 62x40 "xc:$BG" \
    -stroke 'rgb(60,60,60)' -strokewidth 1 \
    -draw "translate 31,19 rotate -16
           fill rgb(170,70,90) polygon -25,-2 -25,7 0,7 0,-2
           fill rgb(30,60,140) polygon 0,-2 0,7 25,7 25,-2
           fill rgb(240,120,140) rectangle -25,-9 0,2
           fill rgb(60,110,220) rectangle 0,-9 25,2" \
    -stroke none -fill 'rgb(255,190,200)' \
    -draw "translate 31,19 rotate -16 rectangle -23,-7 -3,-5" \
    -fill 'rgb(150,180,250)' \
    -draw "translate 31,19 rotate -16 rectangle 3,-7 23,-5" \
    -fill 'rgb(150,80,95)' \
    -draw "circle 5,36 6,36" -draw "circle 10,37.5 10.8,37.5" -draw "circle 2,33 2.8,33"

# --- 5: folder with a green arrow (8-bit palette) ----------------------------
convert -size 24x24 "xc:$BG" \
    -stroke 'rgb(120,80,0)' -strokewidth 1 \
    -fill 'rgb(220,170,40)' -draw "polygon 1.5,6.5 8.5,6.5 10.5,8.5 17.5,8.5 17.5,21.5 1.5,21.5" \
    -fill 'rgb(255,215,90)' -draw "polygon 1.5,21.5 4.5,11.5 20.5,11.5 17.5,21.5" \
    -stroke 'rgb(0,90,0)' -fill 'rgb(40,190,40)' \
    -draw "polygon 13.5,9.5 13.5,5.5 10.5,5.5 16.5,0.5 22.5,5.5 19.5,5.5 19.5,9.5" \
    -stroke none -fill 'rgb(150,240,150)' -draw "line 15,3 16.5,1.8" \
    -alpha off -type Palette -colors 256 -compress None "BMP3:$OUT/bmp5.bmp"

# --- 6: floppy disk -----------------------------------------------------------
bmp24 6 -size 20x20 "xc:$BG" +antialias \
    -fill 'rgb(20,20,40)' -draw "polygon 1,1 17,1 18,2 18,18 1,18" \
    -fill 'rgb(40,70,170)' -draw "polygon 2,2 16,2 17,3 17,17 2,17" \
    -fill 'rgb(190,190,200)' -draw "rectangle 5,2 14,7" \
    -fill 'rgb(40,70,170)' -draw "rectangle 11,3 12,6" \
    -fill 'rgb(250,250,250)' -draw "rectangle 4,10 15,17" \
    -fill 'rgb(200,60,60)' -draw "rectangle 4,10 15,10" \
    -fill 'rgb(160,160,170)' -draw "line 5,13 14,13" -draw "line 5,15 14,15"

# --- 7: red cross ------------------------------------------------------------
bmp24 7 -size 16x16 "xc:$BG" \
    -stroke 'rgb(120,0,0)' -strokewidth 4.5 \
    -draw "line 3.5,3.5 11.5,11.5" -draw "line 11.5,3.5 3.5,11.5" \
    -stroke 'rgb(230,20,20)' -strokewidth 2.5 \
    -draw "line 3.5,3.5 11.5,11.5" -draw "line 11.5,3.5 3.5,11.5"

# --- 8: motocross bike (side view) -------------------------------------------
bmp24 8 -size 30x30 "xc:$BG" \
    -fill none -stroke 'rgb(25,25,25)' -strokewidth 2.5 \
    -draw "circle 6.5,22 6.5,17.5" -draw "circle 23.5,22 23.5,17.5" \
    -stroke 'rgb(140,140,140)' -strokewidth 1 -draw "line 6.5,22 12,17" \
    -stroke 'rgb(110,110,120)' -strokewidth 2 -draw "line 23.5,22 20,10" \
    -stroke 'rgb(60,60,60)' -strokewidth 1.5 \
    -draw "line 20,10 18,8" -draw "line 17,8 21,7.5" \
    -stroke none -fill 'rgb(80,80,80)' \
    -draw "polygon 11,16 16,15 17,20 12,21" \
    -fill 'rgb(240,110,0)' \
    -draw "polygon 2,15 9,12 19,11 21,9 24,12 22,13 14,15 9,16" \
    -fill 'rgb(30,30,30)' -draw "polygon 5,12.5 13,11 12.5,12.5 6,13.8" \
    -fill 'rgb(240,110,0)' -draw "polygon 20.5,14.5 27,14 26,15.5 21.5,16" \
    -fill 'rgb(255,255,255)' -draw "polygon 21,9 24,12 25,10"

# --- 9: house ------------------------------------------------------------------
bmp24 9 -size 30x29 "xc:$BG" \
    -fill 'rgb(120,60,40)' -draw "rectangle 20,4 23,12" \
    -stroke 'rgb(90,50,30)' -strokewidth 1 \
    -fill 'rgb(245,235,200)' -draw "rectangle 5.5,13.5 24.5,27.5" \
    -stroke 'rgb(120,20,20)' -fill 'rgb(210,40,30)' -draw "polygon 1,14.5 15,2 29,14.5 25,14.5 15,6 5,14.5" \
    -stroke 'rgb(90,50,30)' -fill 'rgb(150,90,40)' -draw "rectangle 8.5,18.5 13.5,27.5" \
    -fill 'rgb(120,180,240)' -draw "rectangle 16.5,17.5 22.5,22.5" \
    -stroke 'rgb(90,50,30)' -draw "line 19.5,17.5 19.5,22.5" -draw "line 16.5,20 22.5,20" \
    -stroke none -fill 'rgb(245,235,200)' -draw "polygon 6,14 15,7 24,14" \
    -fill 'rgb(250,220,60)' -draw "point 12,23"

# --- 10: rider's helmet (motocross: peak, goggles, chin bar; facing right) ---------
# drawn at 4x and scaled down so the curved outline stays smooth
bmp24 10 -size 120x120 "xc:$BG" -draw "scale 4,4
    stroke rgb(15,30,80) stroke-width 0.8
    fill rgb(30,90,210) path 'M 7,26 C 1,17 4,4 15,4 C 20,4 23,6 24,9 L 24,17 L 29,21 L 26,26.5 Z'
    stroke none fill rgb(250,250,250) polygon 5,19 14,17.5 13.5,20 6,21.5
    stroke rgb(15,30,80) stroke-width 0.8 line 15,19 24,17
    stroke rgb(20,20,20) stroke-width 1.2 line 20,21.5 25.5,20.5 line 21,24 26.5,23
    stroke none fill rgb(20,20,20) rectangle 4,11.5 18,14.5
    stroke rgb(20,20,20) stroke-width 1.2 fill rgb(255,170,0) rectangle 17.5,10.5 26,16
    stroke none fill rgb(255,235,170) rectangle 19,11.5 22,12.5
    stroke rgb(120,10,10) stroke-width 0.8 fill rgb(230,30,30) polygon 11,4.6 29.5,7 28.5,10.2 18,9.5" \
    -filter Triangle -resize 30x30

# --- 11: chequered flag on a pole -----------------------------------------------
flag=""
for r in 0 1 2 3; do
    for c in 0 1 2 3 4 5 6; do
        if [ $(( (r + c) % 2 )) -eq 0 ]; then
            x=$((4 + c * 3)); y=$((1 + r * 3))
            flag="$flag rectangle $x,$y $((x + 2)),$((y + 2))"
        fi
    done
done
bmp24 11 -size 25x16 "xc:$BG" +antialias \
    -fill white -draw "rectangle 4,1 24,12" \
    -fill black -draw "$flag" \
    -fill 'rgb(90,60,30)' -draw "rectangle 2,0 3,15"

# --- 12: clock with a green arrow turning round it ---------------------------------
bmp24 12 -size 32x27 "xc:$BG" \
    -stroke 'rgb(40,40,40)' -strokewidth 2 -fill white -draw "circle 12.5,13.5 12.5,4" \
    -stroke 'rgb(40,40,40)' -strokewidth 1 \
    -draw "line 12.5,6.5 12.5,7.5" -draw "line 12.5,19.5 12.5,20.5" -draw "line 5.5,13.5 6.5,13.5" -draw "line 18.5,13.5 19.5,13.5" \
    -strokewidth 1.6 -draw "line 12.5,13.5 12.5,8" -draw "line 12.5,13.5 16.5,15.5" \
    -stroke 'rgb(0,90,0)' -strokewidth 1 -fill 'rgb(40,190,40)' \
    -draw "polygon $(arc_points 12.5 13.5 15 2.6 -68 18)" \
    -draw "polygon 31,19.5 22.2,16.5 24.6,24.5"

# --- 13: gear wheel -------------------------------------------------------------------
bmp24 13 -size 30x31 "xc:$BG" \
    -stroke 'rgb(50,50,60)' -strokewidth 1 -fill 'rgb(150,155,170)' \
    -draw "polygon $(gear_points 14.5 15 14 10 8 0.2)" \
    -stroke 'rgb(90,90,100)' -fill 'rgb(180,185,200)' -draw "circle 14.5,15 14.5,7.5" \
    -stroke 'rgb(50,50,60)' -fill "$BG" -draw "circle 14.5,15 14.5,11"

# --- 14: podium with three trophies (2nd left, 1st middle, 3rd right) ------------------
bmp24 14 -size 31x29 "xc:$BG" \
    -stroke 'rgb(20,40,100)' -strokewidth 1 \
    -fill 'rgb(70,110,210)' -draw "rectangle 0.5,17.5 10.5,28.5" \
    -fill 'rgb(90,140,240)' -draw "rectangle 10.5,12.5 20.5,28.5" \
    -fill 'rgb(50,90,180)'  -draw "rectangle 20.5,20.5 30.5,28.5" \
    -stroke 'rgb(120,120,130)' -fill 'rgb(215,215,225)' -draw "polygon 2.5,9.5 8.5,9.5 7.5,12.5 6,13.5 6,15.5 7.5,16.5 3.5,16.5 5,15.5 5,13.5 3.5,12.5" \
    -stroke 'rgb(140,100,0)' -fill 'rgb(255,205,0)' -draw "polygon 12.5,3.5 18.5,3.5 17.5,7 16,8.5 16,10.5 17.5,11.5 13.5,11.5 15,10.5 15,8.5 13.5,7" \
    -fill none -draw "path 'M 12.5,4.5 Q 10.5,4.5 11.5,6.5 L 13,7'" -draw "path 'M 18.5,4.5 Q 20.5,4.5 19.5,6.5 L 18,7'" \
    -stroke 'rgb(110,60,20)' -fill 'rgb(205,127,50)' -draw "polygon 22.5,12.5 28.5,12.5 27.5,15.5 26,16.5 26,18 27.5,19.5 23.5,19.5 25,18 25,16.5 23.5,15.5" \
    -stroke none -fill 'rgb(255,250,200)' -draw "line 13.8,4.6 14.3,6.4"

# --- 16: loudspeaker with sound waves -------------------------------------------
bmp24 16 -size 30x32 "xc:$BG" \
    -stroke 'rgb(20,20,20)' -strokewidth 1 -fill 'rgb(70,70,80)' \
    -draw "polygon 1.5,11.5 6.5,11.5 13.5,5 13.5,27 6.5,20.5 1.5,20.5" \
    -stroke none -fill 'rgb(140,140,150)' -draw "polygon 7,12.5 12.5,7.5 12.5,10.5 7,15" \
    -fill 'rgb(30,90,210)' \
    -draw "polygon $(arc_points 10 16 7.5 2.4 -38 38)" \
    -draw "polygon $(arc_points 10 16 12 2.4 -45 45)" \
    -draw "polygon $(arc_points 10 16 16.5 2.4 -48 48)"

# --- 17: flat screen on a stand ----------------------------------------------------
bmp24 17 -size 35x32 "xc:$BG" \
    -fill 'rgb(30,30,35)' -draw "roundrectangle 1,2 33,24 2,2" \
    -fill 'rgb(20,60,160)' -draw "rectangle 3,4 31,21" \
    -fill 'rgb(60,120,220)' -draw "polygon 3,4 22,4 8,21 3,21" \
    -fill 'rgb(110,170,240)' -draw "polygon 3,4 12,4 3,13" \
    -fill 'rgb(60,220,60)' -draw "point 30,23" \
    -fill 'rgb(60,60,70)' -draw "polygon 14,24 20,24 21,28 13,28" \
    -fill 'rgb(40,40,45)' -draw "roundrectangle 8,28 26,30 1,1"

# --- 18: circuit board ---------------------------------------------------------------
# chip legs: short grey stubs every 2 px on both sides
pins=""
for y in 7 9 11 13 15 17; do pins="$pins line 10,$y 11,$y line 19,$y 20,$y"; done
bmp24 18 -size 30x25 "xc:$BG" +antialias \
    -fill 'rgb(0,110,40)' -draw "rectangle 1,1 28,23" \
    -fill 'rgb(0,140,55)' -draw "rectangle 2,2 27,22" \
    -stroke 'rgb(220,170,40)' -strokewidth 1 -fill none \
    -draw "polyline 4,5 8,5 10,7" -draw "polyline 4,19 8,19 10,17" \
    -draw "polyline 20,7 22,5 26,5" -draw "polyline 20,17 22,19 26,19" \
    -draw "line 4,12 9,12" -draw "line 21,12 26,12" \
    -stroke none -fill 'rgb(230,190,60)' \
    -draw "rectangle 3,4 4,6" -draw "rectangle 3,18 4,20" -draw "rectangle 25,4 26,6" \
    -draw "rectangle 25,18 26,20" -draw "rectangle 3,11 4,13" -draw "rectangle 25,11 26,13" \
    -stroke 'rgb(200,200,200)' -draw "$pins" \
    -stroke none -fill 'rgb(25,25,25)' -draw "rectangle 12,6 18,18" \
    -fill 'rgb(90,90,90)' -draw "point 13,7"

# --- 19, 20: wireless signal (dot and three arcs) -------------------------------------
wireless() {
    local id=$1 col=$2 dark=$3 r arcs=()
    for r in 8 14 20; do arcs+=(-draw "polygon $(arc_points 15 26 $r 3.2 225 315)"); done
    bmp24 "$id" -size 30x30 "xc:$BG" \
        -stroke "$dark" -strokewidth 1 -fill "$col" "${arcs[@]}" \
        -draw "circle 15,25 15,22"
}
wireless 19 'rgb(235,30,30)' 'rgb(120,0,0)'
wireless 20 'rgb(30,200,30)' 'rgb(0,100,0)'

# --- 21: coloured blocks -------------------------------------------------------------
args=()
block() { # x y size light face dark
    local x=$1 y=$2 s=$3
    args+=(-fill "$6" -draw "rectangle $x,$y $((x + s - 1)),$((y + s - 1))"
           -fill "$4" -draw "rectangle $x,$y $((x + s - 2)),$((y + s - 2))"
           -fill "$5" -draw "rectangle $((x + 2)),$((y + 2)) $((x + s - 3)),$((y + s - 3))")
}
block 1 1 14 'rgb(255,150,150)' 'rgb(220,30,30)' 'rgb(120,0,0)'
block 17 1 14 'rgb(150,240,150)' 'rgb(30,170,30)' 'rgb(0,90,0)'
block 1 17 14 'rgb(150,180,255)' 'rgb(40,80,220)' 'rgb(10,30,120)'
block 17 17 14 'rgb(255,245,150)' 'rgb(240,200,0)' 'rgb(140,110,0)'
bmp24 21 -size 32x32 "xc:$BG" +antialias "${args[@]}"

# --- icon: chequered flag with a stopwatch (16, 32, 48) ----------------------------
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
# master drawn at 96 px, then scaled down
iflag=""
for r in 0 1 2 3 4; do
    for c in 0 1 2 3 4 5; do
        if [ $(( (r + c) % 2 )) -eq 0 ]; then
            x=$((12 + c * 9)); y=$((6 + r * 9))
            iflag="$iflag rectangle $x,$y $((x + 8)),$((y + 8))"
        fi
    done
done
convert -size 96x96 xc:none \
    -fill 'rgb(90,60,30)' -draw "rectangle 5,2 10,92" \
    -fill white -stroke 'rgb(30,30,30)' -strokewidth 2 -draw "rectangle 11,5 66,50" \
    -stroke none -fill black -draw "$iflag" \
    -fill 'rgb(60,60,60)' -draw "rectangle 56,30 66,38" -draw "roundrectangle 50,24 72,31 2,2" \
    -stroke 'rgb(30,30,30)' -strokewidth 5 -fill 'rgb(200,200,210)' -draw "circle 61,63 61,33" \
    -stroke none -fill white -draw "circle 61,63 61,38" \
    -stroke 'rgb(30,30,30)' -strokewidth 3 \
    -draw "line 61,41 61,46" -draw "line 61,80 61,85" -draw "line 39,63 44,63" -draw "line 78,63 83,63" \
    -stroke 'rgb(220,0,0)' -strokewidth 5 -draw "line 61,63 73,48" \
    -stroke none -fill 'rgb(30,30,30)' -draw "circle 61,63 61,59" \
    "$TMP/master.png"
for s in 48 32; do
    convert "$TMP/master.png" -filter Lanczos -resize ${s}x${s} "$TMP/icon$s.png"
done
# 16 px drawn pixel by pixel: scaling the master down blurs the checks
iflag=""
for r in 0 1 2 3; do
    for c in 0 1 2 3 4; do
        if [ $(( (r + c) % 2 )) -eq 0 ]; then
            x=$((2 + c * 2)); y=$((1 + r * 2))
            iflag="$iflag rectangle $x,$y $((x + 1)),$((y + 1))"
        fi
    done
done
convert -size 16x16 xc:none +antialias \
    -fill 'rgb(90,60,30)' -draw "rectangle 0,0 1,15" \
    -fill white -draw "rectangle 2,1 11,8" -fill black -draw "$iflag" \
    -fill 'rgb(60,60,60)' -draw "rectangle 9,3 11,4" \
    -antialias -fill 'rgb(30,30,30)' -draw "circle 10.5,10.5 10.5,5" \
    -fill white -draw "circle 10.5,10.5 10.5,6.6" \
    +antialias -fill 'rgb(220,0,0)' -draw "line 10,10 12,8" -draw "point 11,9" \
    -fill 'rgb(30,30,30)' -draw "rectangle 10,10 11,11" \
    "$TMP/icon16.png"
convert "$TMP/icon16.png" "$TMP/icon32.png" "$TMP/icon48.png" "$OUT/icon1.ico"
