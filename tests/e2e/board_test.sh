#!/usr/bin/env bash
# The running program paints its live board with the shipped display settings:
# a screenshot after start-up shows the frame, the header band's gradient, the
# board background with its watermark, no title (a race without a name), the
# clock texts and the countdown, on the window background.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
start_to_main_window fr
drv no-msgbox --for 1 || e2e_fail "a box showed after the printing warning"

state=$(drv window-state)
assert_eq "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}" "$(e2e_field screen "$state")" "screen size"
IFS=, read -r ox oy <<<"$(e2e_field client_origin "$state")"
e2e_screenshot board-fr
shot=$E2E_OUT/board-fr.png
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
cp "$shot" "$BRENVIK_BUILD_DIR/artifacts/board-running-program-fr.png"

# One pixel of the client area as "R G B".
pixel() { e2e_pixels "$shot" $((ox + $1)) $((oy + $2)) 1 1 | awk '{ print $1, $2, $3 }'; }
# Pixels of an area of the client area equal to "R G B".
count() {
  local x=$1 y=$2 w=$3 h=$4 rgb=$5
  e2e_pixels "$shot" $((ox + x)) $((oy + y)) "$w" "$h" | awk -v c="$rgb" '$1 " " $2 " " $3 == c { n++ } END { print n + 0 }'
}

# Shipped colours: 0 window (225,232,240), 2 board (246,248,251), header band
# from (60,100,160) down to (25,55,105); 1600 x 900 design grid, column widths
# adding up to 1450: frame 32..1570 x 115..610, header band 35..1560 x 123..145.
assert_eq "225 232 240" "$(pixel 1000 800)" "window background below the controls"
assert_eq "246 248 251" "$(pixel 800 520)" "board background"
assert_eq "0 0 0" "$(pixel 32 400)" "board frame, left"
assert_eq "0 0 0" "$(pixel 1569 400)" "board frame, right"
# Header band, in the name column right of its label: line 3 of 22 of the gradient.
assert_eq "55 94 152" "$(pixel 400 126)" "header band gradient, line 3"
assert_eq "30 61 112" "$(pixel 400 142)" "header band gradient, line 19"
(($(count 35 123 1525 22 "255 255 255") > 300)) || e2e_fail "no header labels in white, see $shot"
# Watermark: the board colour less 10 a channel, in the empty board.
(($(count 300 170 1000 260 "236 238 241") > 1000)) || e2e_fail "no watermark, see $shot"
# A race without a name shows no title: its box keeps the window background.
(($(count 30 60 580 50 "225 232 240") == 580 * 50)) || e2e_fail "something drawn in the title box, see $shot"
# Clock texts and countdown (a race of 0:01:00 by time, 5 s countdown).
(($(count 50 730 430 50 "0 150 0") > 50)) || e2e_fail "no remaining time in green, see $shot"
(($(count 50 730 430 50 "150 0 0") > 50)) || e2e_fail "no elapsed time in dark red, see $shot"
(($(count 50 730 430 50 "0 0 0") > 50)) || e2e_fail "no race duration in black, see $shot"
(($(count 570 730 80 40 "0 0 0") > 20)) || e2e_fail "no countdown, see $shot"
