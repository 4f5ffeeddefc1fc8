#!/usr/bin/env bash
# The board's mouse and scroll bar on a 1920 x 1080 screen. With larger
# column fonts not every rider fits: the scroll bar covers the riders that do
# not, page down shows the last rows, thumb tracking moves nothing, and a
# scroll closes the open fields. The shipped look loaded in the display dialog
# shows all 20 riders and every column, as on the 1600 x 900 design: the bar
# is hidden, back at 0. Then the edit fields of row 2's total cell where they
# belong; a drag of a header separator by 60 pixels moves it 60 pixels (the
# width in design units), kept in the display settings at exit; a drag
# released outside the window changes nothing and ends there.
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/board_mouse_helpers.sh"
set_language fr
# The cursor checks follow real mouse moves: a long-lived driver process that
# has dragged can leave Wine reporting the pointer where it was, so each
# driver call here is a process of its own.
export BRENVIK_E2E_DRIVER_SERVE=0

e2e_setup_with_screen 1920 1080
write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Bravo Rider|MCB|9|MX2|001235"
riders=(--rider "1:Alpha Rider:20000,41000,60500" --rider "2:Bravo Rider:22000,44000")
for slot in $(seq 3 20); do riders+=(--rider "$slot:Rider $slot"); done
make_race_file "$E2E_TMP/Twenty.mtcr" "${riders[@]}"
settings=$E2E_DATA_DIR/Private/RéglagesAffichage.rgsc
cp "$settings" "$E2E_DATA_DIR/livre.scrn2"
# Column fonts (entries 3..13 of line 4) of 30 pixels.
awk 'BEGIN { FS = OFS = "\t" } NR == 4 { for (c = 4; c <= 14; c++) $c = -30 } { print }' "$settings" >"$settings.new"
mv "$settings.new" "$settings"
start_to_main_window fr
load_race_file "$E2E_TMP/Twenty.mtcr"
drv command 4104
settle
board_geometry
assert_eq 1920x1080 "${W}x$H" "screen size"

# The rows that fit: the largest n <= 20 whose rows end above the frame's bottom.
rows_fit() {
  local n fit=0
  for n in $(seq 0 20); do (($1 * n * H / 900 < $(sy 610) - T)) && fit=$n || break; done
  echo "$fit"
}
fit=$(rows_fit "$RH")
((fit < 20)) || e2e_fail "all 20 riders fit with 30-pixel fonts (rows of $RH)"
info=$(drv scroll-info)
assert_eq "1 $((20 - fit)) 0" "$(e2e_field visible "$info") $(e2e_field max "$info") $(e2e_field pos "$info")" \
  "scroll bar shown over the $((20 - fit)) riders that do not fit"

# board_geometry left the fields of row 1 open.
drv vscroll pagedown
info=$(drv scroll-info)
max=$(e2e_field max "$info")
assert_eq "$max" "$(e2e_field pos "$info")" "page down shows the last rows"
assert_eq 0 "$(open_field_count)" "open fields after a scroll"
drv vscroll thumbtrack 0
assert_eq "$max" "$(e2e_field pos "$(drv scroll-info)")" "thumb tracking does not scroll"
drv vscroll lineup
assert_eq $((max - 1)) "$(e2e_field pos "$(drv scroll-info)")" "a line up"

# --- The shipped look: every rider and every column --------------------------------
drv batch --dialog "Options d'affichage" <<'BATCH' >/dev/null || e2e_fail "loading the shipped look failed"
command 1015
dlg-click 3607
file-dialog "C:\\Program Files\\Brenvik Dezozazuv\\livre.scrn2"
dlg-click 1
dialog-gone
BATCH
# The display command ended results editing: on again for the fields.
drv command 4104
settle
info=$(drv scroll-info)
assert_eq "0 0 0" "$(e2e_field visible "$info") $(e2e_field max "$info") $(e2e_field pos "$info")" \
  "scroll bar after the shipped look"
board_geometry
assert_eq 20 "$(rows_fit "$RH")" "rows that fit with the shipped look (rows of $RH)"
# A click right of the frame closes the fields board_geometry opened.
drv mouse click $((W - 15)) "$(sy 300)"
settle
e2e_window_shot board-1920-twenty-riders --client
shot=$E2E_OUT/board-1920-twenty-riders.png
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
cp "$shot" "$BRENVIK_BUILD_DIR/artifacts/board-1920x1080-running-program-twenty-riders-fr.png"
# Pixels of an area of the client area for which an awk condition on r, g, b holds.
count_where() {
  e2e_pixels "$shot" "$1" "$2" "$3" "$4" | awk "{ r = \$1; g = \$2; b = \$3; if ($5) n++ } END { print n + 0 }"
}
# The 20th place number, black in the place column's last row.
place_left=$((W / 64 + 10))
(($(count_where $((place_left + 2)) $(($(row_top 19) + 2)) $((L - place_left - 4)) $((RH * H / 900 - 4)) \
  'r < 60 && g < 60 && b < 60') > 20)) || e2e_fail "no place number in row 20, see $shot"
# Every column's label, white in its part of the header band.
for k in $(seq 0 10); do
  left=$(separator_x $((k - 1))) # the place column's right edge for column 0
  (($(count_where $((left + 2)) $(($(sy 123) + 2)) $(($(separator_x "$k") - left - 4)) $(($(sy 145) - $(sy 123) - 4)) \
    'r > 220 && g > 220 && b > 220') > 20)) || e2e_fail "no label over column $k, see $shot"
done

# --- Edit fields and column resizing ----------------------------------------------
open_total_fields 1
assert_eq "$(expected_total_fields 1)" "$(field_places 4202 4203 4204 4205)" "total fields of row 2 at 1920"
e2e_window_shot board-edit-fields-1920 --client

# cursor_at X Y: shape=the cursor shape with the pointer at X Y. The board takes
# the shape from the last mouse move it was told of, and Windows asks for the
# shape before it tells of the move: the shape shown is that of the move
# before. Wine's server drops a move to where the pointer already is, and a
# driver move brings the program moves to the spot, back where the pointer
# was and to the spot again, merged or not as the program takes them. So the
# pointer comes to X Y from X-1 Y, in the same zone (a separator's is 5
# pixels wide): every move the program is told of is then in that zone, and
# once the driver has seen the program handle them the shape is settled.
cursor_at() {
  local at
  drv mouse move $(($1 - 1)) "$2"
  drv mouse move "$1" "$2"
  at=$(drv pointer)
  [[ $at == "$1 $2" ]] || e2e_fail "the pointer is at $at, not at $1 $2"
  shape=$(drv cursor)
}
y=$(header_middle)
x=$(separator_x 4)
cursor_at "$x" "$y"
assert_eq sizeall "$shape" "cursor on the laps column's separator"
cursor_at $((x + 30)) "$y"
assert_eq arrow "$shape" "cursor beside it"
drv drag "$x" "$y" $((x + 60)) "$y"
cursor_at $((x + 60)) "$y"
assert_eq sizeall "$shape" "cursor on the separator after the drag"
BW[4]=$((BW[4] + 50))
assert_eq $((x + 60)) "$(separator_x 4)" "the separator follows the mouse"
e2e_window_shot board-column-dragged-1920 --client

# Released over the menu bar: no change, and the drag is over, so a later
# press elsewhere and release in the header band changes nothing either.
x5=$(separator_x 5)
drv drag "$x5" "$y" $((x5 + 80)) -20
drv drag 600 "$y" 700 "$y"

drv command 1005
drv answer no --expect-caption Attention >/dev/null || e2e_fail "no closing question"
e2e_wait_program_exit 20
want=$(printf '%s\t' "${BW[@]}")
assert_eq "$want" "$(sed -n 11p "$E2E_DATA_DIR/Private/RéglagesAffichage.rgsc" | tr -d '\r')" \
  "column widths written at exit"
