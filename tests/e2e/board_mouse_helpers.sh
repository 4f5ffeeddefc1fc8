# Where things are on the live board, for the mouse tests, computed here from
# the screen size and the display settings' column widths (design units of a
# 1600 x 900 grid, scaled by product then truncating division); sourced after
# race_helpers.sh, once the main window is up.
#   board_geometry            reads the screen size, the column widths (BW[0..10])
#                             and works out the row height from the first row's fields
#   row_top R / row_middle R  y of shown row R's top border / middle
#   total_left, total_middle  x of the total column's left edge / middle
#   place_middle              x of the middle of the place column
#   separator_x I             x of the header separator right of column I
#   header_middle             y of the middle of the header band
#   expected_total_fields R   "x y w h" of the four total fields of row R
#   open_total_fields R       click in the middle of row R's total cell
#   field_places ID...        "x y w h" of each control
#   field_texts ID...         the text of each control
#   open_field_count          how many edit fields are open
#   results_fields LINE F...  fields F (1 = name) of line LINE of the results section

sx() { echo $(($1 * W / 1600)); }
sy() { echo $(($1 * H / 900)); }

board_geometry() {
  local screen
  screen=$(e2e_field screen "$(drv window-state)")
  W=${screen%x*}
  H=${screen#*x}
  read -r -a BW <<<"$(sed -n 11p "$E2E_DATA_DIR/Private/RéglagesAffichage.rgsc" | tr '\t\r' '  ')"
  ((${#BW[@]} == 11)) || e2e_fail "no column widths in the display settings"
  L=$(($(sx 65) + 10))
  T=$(sy 145)
  RH=0
  # The first row's fields: their height is (rh - 4) * H / 900.
  local y=$((T + 3)) h k
  drv mouse click "$(total_middle)" "$y"
  read -r _ _ _ h <<<"$(field_places 4202)"
  for k in $(seq 5 200); do
    (($(sy $((k - 4))) == h)) && { RH=$k; break; }
  done
  ((RH > 0)) || e2e_fail "no row height for fields $h pixels high"
  e2e_log "board ${W}x${H}: L=$L T=$T row height $RH, widths ${BW[*]}"
}

width_sum() {
  local k sum=0
  for ((k = 0; k < $1; k++)); do sum=$((sum + BW[k])); done
  echo "$sum"
}
row_top() { echo $((T + $1 * RH * H / 900)); }
row_middle() { echo $(((T + $1 * RH * H / 900 + T + ($1 + 1) * RH * H / 900) / 2)); }
total_left() { echo $((L + $(sx "$(width_sum 5)"))); }
total_middle() { echo $(((L + $(sx "$(width_sum 5)") + L + $(sx "$(width_sum 6)")) / 2)); }
place_middle() { echo $(((W / 64 + 10 + L) / 2)); }
separator_x() { echo $((W / 64 + 10 + $(sx $((40 + $(width_sum $(($1 + 1)))))))); }
header_middle() { echo $(((T + $(sy 123)) / 2)); }

expected_total_fields() {
  local S w q y h
  S=$(width_sum 5)
  w=${BW[5]}
  q=$((2 * w / 9))
  y=$((T + $1 * RH * H / 900 + 2))
  h=$(sy $((RH - 4)))
  printf '%s\n' "$((L + $(sx $((S + 2))))) $y $(sx $((q - 1))) $h" \
    "$((L + $(sx $((S + q + 1))))) $y $(sx $((q - 1))) $h" \
    "$((L + $(sx $((S + 4 * w / 9))))) $y $(sx $((q - 1))) $h" \
    "$((L + $(sx $((S + 6 * w / 9 - 1))))) $y $(sx $((w / 3 - 1))) $h"
}

open_total_fields() {
  drv mouse click "$(total_middle)" "$(row_middle "$1")"
}

field_places() {
  drv control "$@" | sed -E 's/.* rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+) .*/\1 \2 \3 \4/' |
    awk '{ print $1, $2, $3 - $1, $4 - $2 }'
}

field_texts() {
  drv control "$@" | sed -E 's/.* text=//'
}

open_field_count() {
  drv controls | grep -cE '^id=42(0[1-9]|1[0-3]) ' || true
}

results_fields() {
  local line=$1
  shift
  results_lines "$E2E_DATA_DIR/Private/Course.mtcr" "$line" | sed -n "${line}p" | sed 's/\\t/\t/g' |
    awk -F'\t' -v want="$*" '{ n = split(want, f, " "); s = ""; for (i = 1; i <= n; i++) s = s (i > 1 ? " " : "") $f[i]; print s }'
}
