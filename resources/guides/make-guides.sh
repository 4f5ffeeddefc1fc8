#!/usr/bin/env bash
# The help guides of the "?" menu, made from the groff -ms sources beside this
# script with pictures of the real program:
#   make-guides.sh OUTDIR   -> OUTDIR/guides/HelpMotocrossFR.pdf (French)
#                              OUTDIR/guides/HelpMotocrossGB.pdf (English)
# OUTDIR is build/data-generated; the build folder is its parent unless
# BRENVIK_BUILD_DIR says otherwise. The programs and the driver must be built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${1:?usage: make-guides.sh OUTDIR}")
export BRENVIK_SOURCE_DIR=${BRENVIK_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
export BRENVIK_BUILD_DIR=${BRENVIK_BUILD_DIR:-$(dirname "$out")}
work=$BRENVIK_BUILD_DIR/guides-work
pictures="board grid results chart report interface"

mkdir -p "$out/guides"
for pair in fr:FR en:GB; do
  lang=${pair%%:*}
  suffix=${pair#*:}
  shots=$work/shots-$lang
  rm -rf "$shots"
  mkdir -p "$shots"
  echo "guides: pictures of brenvik-$lang" >&2
  "$here/take-screenshots.sh" "$lang" "$shots" ||
    { echo "guides: the pictures of brenvik-$lang could not be taken" >&2; exit 1; }
  for name in $pictures; do
    [[ -s $shots/$name.png ]] || { echo "guides: picture $name of $lang missing" >&2; exit 1; }
    convert "$shots/$name.png" eps2:"$shots/$name.eps"
  done
  # -k: the UTF-8 source (accents) goes through preconv.
  groff -k -ms -mpspic -Tps -dpaper=a4 -P-pa4 -dshots="$shots/" "$here/guide-$lang.ms" \
    >"$work/guide-$lang.ps" 2>"$work/guide-$lang.log"
  if grep -q . "$work/guide-$lang.log"; then
    cat "$work/guide-$lang.log" >&2
    echo "guides: groff complained about guide-$lang.ms" >&2
    exit 1
  fi
  # Lossless pictures: the texts in them stay sharp.
  ps2pdf -sPAPERSIZE=a4 -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode \
    "$work/guide-$lang.ps" "$out/guides/HelpMotocross$suffix.pdf"
done
