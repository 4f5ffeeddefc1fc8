#!/usr/bin/env bash
# The starting grid dialog, opened from the Race menu: the grid, the race
# name and the details it writes into the working race file, the confirmation
# before results are reset, and the board and lap buttons after it.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
crlf_lines \
  "$(printf 'DUPONT Jean\t\t\t\t\tFrance\t\t\t\t\tMCV\t12\tMX1\t123456\t\t')" \
  "$(printf 'Martin Paul\t\t\t\t\tBelgique\t\t\t\t\tMCE\t7\tMX2\t654321\t\t')" \
  "$(printf 'Zo\xe9 Durand\t\t\t\t\tFrance\t\t\t\t\tMCV\t33\tMX1\t111222\t\t')" \
  "$(printf '(na)\t\t\t\t\tFrance\t\t\t\t\tMCV\t1\tMX1\t\t\t')" \
  "$(printf '\xc9lodie\t\t\t\t\tFrance\t\t\t\t\tMCV\t41\tMX1\t444444\t\t')" \
  "$(printf '\xe9lodie\t\t\t\t\tFrance\t\t\t\t\tMCE\t42\tMX2\t555555\t\t')" \
  >"$E2E_DATA_DIR/BaseDonnéesPilotes.bd"
race_file=$E2E_DATA_DIR/Private/Course.mtcr
start_to_main_window fr

grid=(--dialog "Pilotes pour la course")
question="La grille départs va être modifiée!\nLes résultats de course vont être remis à zéro!\nVeuillez confirmer!"

grid_text() { control_state "$(drv dlg-control "$1" "${grid[@]}")" "$1" text; }
selected_rider() {
  local items index
  items=$(drv dlg-items "$1" "${grid[@]}") || e2e_fail "no list $1"
  index=$(e2e_field selected "$items")
  ((index >= 0)) || return 0
  grep '^item=' <<<"$items" | sed -n "$((index + 1))p" | cut -d= -f2-
}
results() { race_file_section "Course1RésultatsCourse" 21; }
rider_line() { results | sed -n "${1}p"; }
# The caption and state of the main window's lap buttons of slot 1..20.
lap_buttons() {
  local slot line
  for slot in "$@"; do
    for id in $((1500 + slot)) $((1530 + slot)); do
      line=$(drv control $id)
      printf '%s:%s:%s ' "$id" "$(control_state "$line" $id enabled)" "$(control_state "$line" $id text)"
    done
  done
}

# --- A first grid: two riders, an international race ------------------------------------
drv command 1009
# A rider "(na)" sorts before the empty place's "(NA)": the place still shows "(NA)".
assert_eq "(NA)" "$(selected_rider 3101)" "place 1 of a new race"
assert_eq "(NA)" "$(selected_rider 3120)" "place 20 of a new race"
assert_eq 7 "$(e2e_field count "$(drv dlg-items 3101 "${grid[@]}")")" "(NA) and the six riders"
drv batch "${grid[@]}" <<'EOF'
dlg-select 3101 --text "DUPONT Jean"
dlg-select 3102 --text "Martin Paul"
dlg-set-text 3121 Coupe
dlg-check 3122 1
dlg-set-text 3123 "Ligue Course1"
EOF
assert_eq "" "$(grid_text 3123)" "a championship containing Course1 is emptied"
drv dlg-click 1 "${grid[@]}"
drv answer yes --expect-caption Attention --expect-icon question --expect-buttons yes,no \
  --expect-text "$question" >/dev/null || e2e_fail "no confirmation of the new grid"
dialog_closed "${grid[@]}"
assert_eq "$(printf 'i_n_t_Coupe\t')" "$(rider_line 21)" "stored race name"
assert_eq "$(printf 'DUPONT Jean\t0\t0\t0\t0\t0\t0\t0\t')" "$(rider_line 1)" "place 1"
assert_eq "(NA)" "$(rider_line 20 | cut -f1)" "place 20 left empty"
assert_eq "1501:1:12+ 1531:1:12- 1502:1:7+ 1532:1:7- 1503:0: 1533:0: " "$(lap_buttons 1 2 3)" \
  "lap buttons of the new grid"

# --- Reopened: the name without its prefix, the box checked, the riders selected -----------
drv command 1009
assert_eq "Coupe" "$(grid_text 3121)" "race name shown"
assert_eq 1 "$(control_state "$(drv dlg-control 3122 "${grid[@]}")" 3122 check)" "international box"
assert_eq "Martin Paul" "$(selected_rider 3102)" "place 2"

# While the dialog is open the race gets results and a long stored name, as a
# race file loaded with them would have: a stored name of 45 characters.
long_name=i_n_t_$(printf 'n%.0s' {1..39})
/usr/bin/python3 - "$race_file" "$long_name" <<'PY'
import sys
path, name = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
old = [b"DUPONT Jean\t0\t0\t0\t0\t0\t0\t0\t\r\n", b"Martin Paul\t0\t0\t0\t0\t0\t0\t0\t\r\n", b"i_n_t_Coupe\t\r\n"]
new = [b"DUPONT Jean\t0\t2\t2\t125000\t60000\t60000\t0\t65000\t125000\t\r\n",
       b"Martin Paul\t0\t1\t1\t70000\t70000\t0\t0\t70000\t\r\n", name.encode() + b"\t\r\n"]
grown = 0
for o, n in zip(old, new):
    assert data.count(o) == 1, o
    data = data.replace(o, n)
    grown += len(n) - len(o)
# The region keeps its size: as much filler goes after the race name line.
at = data.index(name.encode() + b"\t\r\n") + len(name) + 3
data = data[:at] + data[at + grown:]
open(path, "wb").write(data)
PY
with_results=$(results)

# A changed place and No: the results section stays as it is, the details go in.
drv batch "${grid[@]}" <<'EOF'
dlg-select 3103 --text "Zoé Durand"
dlg-set-text 3123 "Ligue 72"
dlg-click 1
EOF
drv answer no --expect-text "$question" >/dev/null || e2e_fail "no confirmation for place 3"
dialog_closed "${grid[@]}"
assert_same_text "$with_results" "$(results)" "results section after No"
assert_eq "$(printf 'Ligue 72\t\t\t\t\t')" "$(race_file_section "Course1CoordonnéesCourse")" "details after No"
assert_eq "1501:1:12+ 1531:1:12- 1503:0: 1533:0: " "$(lap_buttons 1 3)" "lap buttons kept after No"

# Reopened on the results: the long name, and a changed place answered Yes
# clears every rider's laps and times and bounds the name before its prefix.
drv command 1009
assert_eq "$(printf 'n%.0s' {1..39})" "$(grid_text 3121)" "long race name shown"
drv batch "${grid[@]}" <<'EOF'
dlg-select 3103 --text "Zoé Durand"
dlg-click 1
EOF
drv answer yes --expect-text "$question" >/dev/null || e2e_fail "no confirmation for place 3"
dialog_closed "${grid[@]}"
assert_same_text "$(printf '%s\t0\t0\t0\t0\t0\t0\t0\t\n' "DUPONT Jean" "Martin Paul" "Zoé Durand")" \
  "$(results | sed -n 1,3p)" "riders after Yes"
assert_eq "i_n_t_$(printf 'n%.0s' {1..38})$(printf '\t')" "$(rider_line 21)" "race name stored bounded"
assert_eq "1503:1:33+ 1533:1:33- 1504:0: 1534:0: " "$(lap_buttons 3 4)" "lap buttons of the new place"
e2e_screenshot grid-three-riders
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
cp "$E2E_OUT/grid-three-riders.png" "$BRENVIK_BUILD_DIR/artifacts/board-after-starting-grid-fr.png"

# --- Two riders whose names differ only by case keep their places ------------------------
drv command 1009
drv batch "${grid[@]}" <<'EOF'
dlg-select 3104 --text "Élodie"
dlg-select 3105 --text "élodie"
dlg-click 1
EOF
drv answer yes --expect-text "$question" >/dev/null || e2e_fail "no confirmation for places 4 and 5"
dialog_closed "${grid[@]}"
assert_same_text "$(printf 'Élodie\nélodie\n(NA)')" "$(results | sed -n 4,6p | cut -f1)" "places 4 to 6 stored"
assert_eq "1504:1:41+ 1505:1:42+ " "$(lap_buttons 4 5 | tr ' ' '\n' | grep '+$' | tr '\n' ' ')" \
  "lap buttons of the two riders"
# Reopened, each place shows its own rider, and Ok on the unchanged grid asks nothing.
drv command 1009
assert_eq "Élodie|élodie|(NA)" "$(selected_rider 3104)|$(selected_rider 3105)|$(selected_rider 3106)" \
  "places 4 to 6 shown"
with_riders=$(results)
drv dlg-click 1 "${grid[@]}"
drv no-msgbox --for 2 || e2e_fail "Ok on an unchanged grid asked to change it"
dialog_closed "${grid[@]}"
assert_same_text "$with_riders" "$(results)" "results section after Ok on an unchanged grid"

# --- Race names of blanks: the results reader skips the blanks before a name --------------
# A name of blanks is no name (no title on the board, not the section's
# filler "1"); a name pasted with a blank before it is stored without it.
title_box_background() {  # SHOT: how many pixels of the title box show the window background
  local state ox oy
  state=$(drv window-state)
  IFS=, read -r ox oy <<<"$(e2e_field client_origin "$state")"
  e2e_screenshot "$1"
  e2e_pixels "$E2E_OUT/$1.png" $((ox + 30)) $((oy + 60)) 580 50 |
    awk '$1 " " $2 " " $3 == "225 232 240" { n++ } END { print n + 0 }'
}
drv command 1009
drv batch "${grid[@]}" <<'EOF'
dlg-check 3122 0
dlg-paste 3121 "   "
dlg-click 1
EOF
dialog_closed "${grid[@]}"
assert_eq "$(printf '2\t')" "$(rider_line 21)" "a race name of blanks stored"
assert_eq $((580 * 50)) "$(title_box_background grid-blank-name)" "title box of a race named with blanks"
drv command 1009
assert_eq "" "$(grid_text 3121)" "race name of blanks shown again"
drv batch "${grid[@]}" <<'EOF'
dlg-paste 3121 " Rouen"
dlg-click 1
EOF
dialog_closed "${grid[@]}"
assert_eq "$(printf 'Rouen\t')" "$(rider_line 21)" "a race name pasted with a blank before it"
(($(title_box_background grid-rouen) < 580 * 50)) || e2e_fail "no title for Rouen, see grid-rouen.png"
drv command 1009
assert_eq "Rouen" "$(grid_text 3121)" "race name Rouen shown again"
drv dlg-click 2 "${grid[@]}"
dialog_closed "${grid[@]}"

# --- Echap: nothing written ---------------------------------------------------------------
sums=$(data_folder_sums)
drv command 1009
drv batch "${grid[@]}" <<'EOF'
dlg-select 3101 --text "(NA)"
dlg-set-text 3121 Autre
dlg-check 3122 0
dlg-click 2
EOF
dialog_closed "${grid[@]}"
assert_same_text "$sums" "$(data_folder_sums)" "data folder after Echap of the grid dialog"
