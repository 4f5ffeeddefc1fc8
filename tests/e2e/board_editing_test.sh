#!/usr/bin/env bash
# Results editing on the board at 1600 x 900: a click in the middle of row 2's
# total cell opens its four fields where they belong, a click on the cell's
# edge opens none; minutes typed as 75 become 59 in the field and in the
# results, and pastes longer than the fields are read whole and capped;
# Ctrl+click in a place cell retires the rider after Yes, and asks
# nothing while the grid has no results.
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/board_mouse_helpers.sh"
set_language fr

e2e_setup
write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Bravo Rider|MCB|9|MX2|001235"
make_race_file "$E2E_TMP/Edit.mtcr" --rider "1:Alpha Rider:20000,41000,60500" \
  --rider "3:Bravo Rider:22000,44000"
make_race_file "$E2E_TMP/Fresh.mtcr" --rider "1:Alpha Rider" --rider "3:Bravo Rider"
start_to_main_window fr
load_race_file "$E2E_TMP/Edit.mtcr"
drv command 4104
settle

board_geometry
# Row 2 (Bravo, 2 laps, 0:44.000): four fields over the total column.
open_total_fields 1
assert_eq "$(expected_total_fields 1)" "$(field_places 4202 4203 4204 4205)" "total fields of row 2"
assert_eq "$(printf '%s\n' 0 00 44 000)" "$(field_texts 4202 4203 4204 4205)" "Bravo's total in the fields"
e2e_window_shot board-edit-fields-1600 --client

# On the edge between the laps and the total columns, or on a row border: nothing.
drv mouse click "$(total_left)" "$(row_middle 1)"
assert_eq 0 "$(open_field_count)" "fields after a click on the column edge"
drv mouse click "$(total_middle)" "$(row_top 1)"
assert_eq 0 "$(open_field_count)" "fields after a click on the row border"

open_total_fields 1
drv mouse click --control 4203
drv key end backspace backspace
drv type 75
assert_eq "59" "$(field_texts 4203)" "minutes typed as 75"
drv send-command 4105
assert_eq "0 2 2 3584000" "$(results_fields 3 2 3 4 5)" "Bravo's total after the edit"

# A paste is read whole, whichever way it comes, and capped at what the field
# takes: 100 hours by Shift+Insert are 99 (not 10), 600 seconds from the
# context menu 59 (not 60), 1234 ms by Ctrl+V 999 (not 123); a digit typed
# after it finds the field full.
drv command 4104
open_total_fields 1
drv mouse click --control 4202
drv key end backspace
drv clipboard 100
drv key shift+insert
drv mouse click --control 4204
drv key end backspace backspace
drv clipboard 600
drv mouse click --control 4204 --button right
drv popup-choose 770 >/dev/null || e2e_fail "no Paste in the field's context menu"
drv mouse click --control 4205
drv key end backspace backspace backspace
drv clipboard 1234
drv key ctrl+v
drv type 5
assert_eq "$(printf '%s\n' 99 59 59 999)" "$(field_texts 4202 4203 4204 4205)" "Bravo's total pasted"
drv send-command 4105
assert_eq "$((99 * 3600000 + 59 * 60000 + 59999))" "$(results_fields 3 5)" "Bravo's total after the pastes"

# Retirement: Ctrl+click in Bravo's place cell (row 2), Yes.
drv mouse click "$(place_middle)" "$(row_middle 1)" --ctrl
drv answer yes --expect-caption Kestrune --expect-icon question --expect-buttons yes,no \
  --expect-text "Abandon de la moto '# 9'- Bravo Rider !\nVeuillez confirmer !" >/dev/null ||
  e2e_fail "no retirement question"
drv send-command 4105
assert_eq "1 2" "$(results_fields 3 2 3)" "Bravo retired"

# A grid without results (ready to start): no question.
load_race_file "$E2E_TMP/Fresh.mtcr"
drv mouse click "$(place_middle)" "$(row_middle 0)" --ctrl
drv no-msgbox --for 1 || e2e_fail "a retirement question on a grid without results"
