#!/usr/bin/env bash
# `./brenvik run` as a newcomer starts it on a machine without a display: the
# program runs on a virtual screen, and the run leaves a picture of the main
# window with its start-up box, then closes the program. Twice in a row: from
# a fresh Wine prefix, whose first Wine commands must already see the screen,
# then again in the prefix the first run prepared. The runs get a prefix, a
# cache and pictures of their own, never the user's; the pictures are kept as
# build/artifacts/headless-run-*.png.
here=$(dirname "$0")
source "$here/lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-e2e-headless-run.XXXXXX")
prefix=$work/run-wine
cleanup() {
  local status=$?
  set +e
  trap - ERR
  # Whatever a failed run left of its prefix ends here.
  [[ -d $prefix ]] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
artifacts=$BRENVIK_BUILD_DIR/artifacts
mkdir -p "$artifacts"

# Every Wine command of a run is logged with the display it was given: all
# must come after the virtual screen, since the Wine server and desktop that
# the first one starts keep their display for the program started next.
wine_log=$work/wine-commands.log
mkdir -p "$work/bin"
for tool in wine wineboot; do
  real=$(command -v "$tool") || e2e_fail "no $tool on the PATH"
  cat >"$work/bin/$tool" <<EOF
#!/bin/sh
printf '%s\t%s\n' "\${DISPLAY:-}" "$tool \$*" >>"$wine_log"
exec "$real" "\$@"
EOF
  chmod +x "$work/bin/$tool"
done

# The main window's background is colour 0 of the shipped display settings
# (their tenth line, a COLORREF 0x00BBGGRR), as "R G B".
colour=$(tr -d '\r' <"$BRENVIK_SOURCE_DIR/data/Private/RéglagesAffichage.rgsc" | sed -n 10p | cut -f1)
[[ $colour =~ ^[0-9]+$ ]] || e2e_fail "no background colour in the shipped display settings"
background="$((colour & 255)) $(((colour >> 8) & 255)) $(((colour >> 16) & 255))"
# The message box's face, as Wine draws it in a new prefix.
box_face="245 245 245"
# Pixels of colour "R G B" in an area of a picture.
count_colour() {
  e2e_pixels "$1" "$2" "$3" "$4" "$5" | awk -v c="$6" '$1 " " $2 " " $3 == c { n++ } END { print n + 0 }'
}

for run in first second; do
  shot=$work/$run.png
  : >"$wine_log"
  if ! env -u DISPLAY PATH="$work/bin:$PATH" BRENVIK_RUN_PREFIX="$prefix" BRENVIK_CACHE_DIR="$work/cache" \
    BRENVIK_RUN_SCREENSHOT="$shot" "$BRENVIK_SOURCE_DIR/brenvik" run en >"$work/$run.log" 2>&1; then
    cat "$work/$run.log" >&2
    e2e_fail "the $run headless run failed (output above)"
  fi
  grep -q . "$wine_log" || e2e_fail "the $run run's Wine commands were not logged"
  without=$(awk -F '\t' '$1 == "" { print $2 }' "$wine_log")
  [[ -z $without ]] || e2e_fail "Wine commands of the $run run before its virtual screen:"$'\n'"$without"
  [[ -s $shot ]] || { cat "$work/$run.log" >&2; e2e_fail "the $run run left no picture"; }
  cp "$shot" "$artifacts/headless-run-$run.png"
  spread=$(convert "$shot" -colorspace gray -format '%[fx:int(1000*standard_deviation)]' info:)
  ((spread > 20)) || e2e_fail "the $run run's picture is blank, see $artifacts/headless-run-$run.png"
  # The maximised main window: its background covers a good part of the screen.
  n=$(count_colour "$shot" 0 0 1600 900 "$background")
  ((n > 200000)) || e2e_fail "the main window is not on the $run run's picture ($n pixels of its background)"
  # The start-up box, centred on the board.
  n=$(count_colour "$shot" 600 380 400 140 "$box_face")
  ((n > 5000)) || e2e_fail "no start-up box in the middle of the $run run's picture ($n pixels of its face)"
  grep -q "start-up box: Decoder KX2 USB id.004660 connected." "$work/$run.log" ||
    { cat "$work/$run.log" >&2; e2e_fail "the $run run did not see the decoder's start-up box"; }
  grep -q 'brenvik closed' "$work/$run.log" || e2e_fail "the $run run did not close the program"
done
