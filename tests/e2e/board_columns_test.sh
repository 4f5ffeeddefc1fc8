#!/usr/bin/env bash
# The board's mouse and scroll bar on a 1920 x 1080 screen: the edit fields of
# row 2's total cell where they belong; a drag of a header separator by 60
# pixels moves it 60 pixels (the width in design units), kept in the display
# settings at exit; a drag released outside the window changes nothing and
# ends there; page down shows the last rows, thumb tracking moves nothing,
# and a scroll closes the open fields.
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/board_mouse_helpers.sh"
set_language fr

e2e_setup_with_screen 1920 1080
write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Bravo Rider|MCB|9|MX2|001235"
riders=(--rider "1:Alpha Rider:20000,41000,60500" --rider "2:Bravo Rider:22000,44000")
for slot in $(seq 3 20); do riders+=(--rider "$slot:Rider $slot"); done
make_race_file "$E2E_TMP/Twenty.mtcr" "${riders[@]}"
start_to_main_window fr
load_race_file "$E2E_TMP/Twenty.mtcr"
drv command 4104
settle
board_geometry
assert_eq 1920x1080 "${W}x$H" "screen size"

open_total_fields 1
assert_eq "$(expected_total_fields 1)" "$(field_places 4202 4203 4204 4205)" "total fields of row 2 at 1920"
e2e_window_shot board-edit-fields-1920 --client

# cursor_at X Y EXPECTED: the cursor shape there. The board sets the shape
# from the position of the last mouse move it was told of, and Windows asks
# for the shape before it tells of the move: the shape of a spot shows at the
# next report, so the spot is reported again until the shape is there.
cursor_at() {
  local shape _
  drv mouse move "$1" "$2"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    shape=$(drv cursor)
    [[ $shape == "$3" ]] && break
    drv mouse move "$1" "$2"
  done
  echo "$shape"
}
y=$(header_middle)
x=$(separator_x 4)
assert_eq sizeall "$(cursor_at "$x" "$y" sizeall)" "cursor on the laps column's separator"
assert_eq arrow "$(cursor_at $((x + 30)) "$y" arrow)" "cursor beside it"
drv drag "$x" "$y" $((x + 60)) "$y"
assert_eq sizeall "$(cursor_at $((x + 60)) "$y" sizeall)" "cursor on the separator after the drag"
BW[4]=$((BW[4] + 50))
assert_eq $((x + 60)) "$(separator_x 4)" "the separator follows the mouse"
e2e_window_shot board-column-dragged-1920 --client

# Released over the menu bar: no change, and the drag is over, so a later
# press elsewhere and release in the header band changes nothing either.
x5=$(separator_x 5)
drv drag "$x5" "$y" $((x5 + 80)) -20
drv drag 600 "$y" 700 "$y"

drv vscroll pagedown
info=$(drv scroll-info)
max=$(e2e_field max "$info")
((max > 0)) || e2e_fail "no scroll range for 20 riders: $info"
assert_eq "$max" "$(e2e_field pos "$info")" "page down shows the last rows"
assert_eq 0 "$(open_field_count)" "open fields after a scroll"
drv vscroll thumbtrack 0
assert_eq "$max" "$(e2e_field pos "$(drv scroll-info)")" "thumb tracking does not scroll"
drv vscroll lineup
assert_eq $((max - 1)) "$(e2e_field pos "$(drv scroll-info)")" "a line up"

drv command 1005
drv answer no --expect-caption Attention >/dev/null || e2e_fail "no closing question"
e2e_wait_program_exit 20
want=$(printf '%s\t' "${BW[@]}")
assert_eq "$want" "$(sed -n 11p "$E2E_DATA_DIR/Private/RéglagesAffichage.rgsc" | tr -d '\r')" \
  "column widths written at exit"
