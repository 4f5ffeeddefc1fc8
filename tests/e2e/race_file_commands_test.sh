#!/usr/bin/env bash
# The File menu on real files: Load race through the chooser, Save as, New
# race, Load of the copy, Save, Clear, the copies that fail, an overlong
# name, and Quit answered Yes saving the race (with and without a file).
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

e2e_setup
data=$E2E_DATA_DIR
work="$data/Private/Course.mtcr"
races=$E2E_TMP/races
mkdir -p "$races"
write_rider_database "Alpha Rider|MCA|7|MX1|000101" "Bravo Rider|MCB|9|MX2|000103" \
  "Charlie Rider|MCC|11|MX1|000105"
make_race_file "$races/Manche1.mtcr" --name Rouen --countdown 30 \
  --rider "1:Alpha Rider:20000,41000,60500" --rider "3:Bravo Rider:22000,44000"
cp "$races/Manche1.mtcr" "$E2E_TMP/manche1-pristine.mtcr"
load_question="Souhaitez-vous sauvegarder la course en cours?|¿Desea guardar la carrera actual ?|Do you want to save the current race?"
new_question="Vous voulez commencer une nouvelle course!\nSouhaitez-vous sauvegarder la course en cours?|Quiere comenzar una nueva carrera.\n¿Desea guardar la carrera actual ?|You wish to begin a new race !\nDo you want to save the current one ?"
save_question="Vous voulez sauvegarder la course en cours!\nVeuillez confirmer!|¿Desea guardar la carrera actual ?|You wish to save the current race !\nPlease confirm !"
clear_question="Etes vous sûr de vouloir effacer les résultats de la série?\nLes données seront perdues|¿bórrese los resultados de la carrera?\nLos datos estarán perdidos.|Are you sure you want to clear the results of the current race ?\nThe data will be lost."

title_of() { printf 'Kestrune:   %s' "$(windows_path "$1" | sed 's/\\/\\\\/g')"; }

load_race() {
  drv command 1002
  drv file-dialog "$1" >/dev/null || e2e_fail "no open chooser"
  file_question no "$load_question"
}

# The File menu's commands finish before the driver's next look at the window.
settle() { drv window-state >/dev/null; }

start_to_main_window fr
cp "$work" "$E2E_TMP/fresh.mtcr"
cmp -s "$work" <(make_race_file /dev/stdout) || e2e_fail "the start's race file is not the default race"
assert_eq grayed "$(menu_item_state 1003)" "Save at start"

# --- Load race: the grid, the title, the riders' texts from the database -------
load_race "$races/Manche1.mtcr"
wait_title "$(title_of "$races/Manche1.mtcr")"
cmp "$work" "$races/Manche1.mtcr" || e2e_fail "loaded race differs from its file"
assert_eq enabled "$(menu_item_state 1003)" "Save after Load race"
assert_same_text "$(printf '7+/1\n/0\n9+/1\n9-/1')" "$(control_texts 1501 1502 1503 1533)" \
  "lap buttons after loading"
e2e_screenshot loaded-race
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
cp "$E2E_OUT/loaded-race.png" "$BRENVIK_BUILD_DIR/artifacts/board-loaded-race-fr.png"

# --- Save as: a byte copy, ".mtcr" added to the file, the title as typed -------
drv command 1004
drv file-dialog "$races/Copie" >/dev/null || e2e_fail "no save chooser"
wait_title "$(title_of "$races/Copie")"
wait_for 20 "Save as did not write a byte copy to Copie.mtcr" cmp -s "$work" "$races/Copie.mtcr"
[[ ! -e $races/Copie ]] || e2e_fail "Save as wrote the name without its extension"

# --- New race, not saved: the fresh-start file, no title, Save grayed ---------
drv command 1001
file_question no "$new_question" cancel
wait_title Kestrune
wait_for 20 "New race did not write the default race" cmp -s "$work" "$E2E_TMP/fresh.mtcr"
assert_eq grayed "$(menu_item_state 1003)" "Save after New race"
assert_same_text "$(printf '1+/1\n20-/1')" "$(control_texts 1501 1550)" "lap buttons after New race"

# New race cancelled: nothing changes.
drv command 1001
file_question cancel "$new_question" cancel
settle
cmp -s "$work" "$E2E_TMP/fresh.mtcr" || e2e_fail "a cancelled New race changed the race"

# --- Load of the copy restores grid, laps and title --------------------------
load_race "$races/Copie.mtcr"
wait_title "$(title_of "$races/Copie.mtcr")"
wait_for 20 "the reloaded copy differs" cmp -s "$work" "$races/Copie.mtcr"
assert_same_text "$(results_lines "$E2E_TMP/manche1-pristine.mtcr")" "$(results_lines "$work")" "results after reloading the copy"

# --- A race file that cannot be copied in is reported and not adopted ----------
mv "$work" "$E2E_TMP/work-aside.mtcr"
mkdir "$work"
load_race "$races/Manche1.mtcr"
race_file_error
settle
rmdir "$work"
mv "$E2E_TMP/work-aside.mtcr" "$work"
wait_title "$(title_of "$races/Copie.mtcr")" 2
# Save goes to the race's own file, never to the one that failed to load.
touch -d 2020-01-01 "$races/Copie.mtcr"
drv command 1003
file_question yes "$save_question"
wait_for 20 "Save did not write the race's file" test "$races/Copie.mtcr" -nt "$E2E_TMP/manche1-pristine.mtcr"
cmp "$races/Manche1.mtcr" "$E2E_TMP/manche1-pristine.mtcr" || e2e_fail "the file that failed to load was overwritten"

# --- Clear: No keeps the results, Yes clears them and writes the detailed file --
rm -f "$data/DetailResultats.res"
drv command 1103
drv answer no --expect-caption Kestrune --expect-icon question --expect-buttons yes,no \
  --expect-text "$(pick "$clear_question")" >/dev/null || e2e_fail "Clear question not as expected"
settle
assert_same_text "$(results_lines "$E2E_TMP/manche1-pristine.mtcr")" "$(results_lines "$work")" "results after Clear answered No"
[[ ! -e $data/DetailResultats.res ]] || e2e_fail "Clear answered No wrote the detailed results"
drv command 1103
drv answer yes --expect-caption Kestrune >/dev/null || e2e_fail "no Clear question"
wait_for 20 "no detailed results after Clear" test -s "$data/DetailResultats.res"
settle
assert_eq 'Alpha Rider\t0\t0\t0\t0\t0\t0\t0\t' "$(results_lines "$work" 1)" "Alpha after Clear"
assert_same_text "$(printf 'CLASSEMENTToursTemps\t\nAlpha Rider\t0\t\n(NA)\t0\t\nBravo Rider\t0\t')" \
  "$(tr -d '\r' <"$data/DetailResultats.res" | head -4)" "detailed results after Clear"
assert_eq 21 "$(wc -l <"$data/DetailResultats.res")" "detailed results lines"

# --- A save that fails is reported (the race's folder is gone) -----------------
mkdir -p "$E2E_TMP/stick"
cp "$E2E_TMP/manche1-pristine.mtcr" "$E2E_TMP/stick/Manche2.mtcr"
load_race "$E2E_TMP/stick/Manche2.mtcr"
wait_title "$(title_of "$E2E_TMP/stick/Manche2.mtcr")"
rm -rf "$E2E_TMP/stick"
drv command 1003
file_question yes "$save_question"
race_file_error

# --- A name too long once ".mtcr" is added is refused ---------------------------
deep=$E2E_TMP/long
while (($(windows_path "$deep" | wc -c) < 200)); do deep+=/dddddddddddddddddddd; done
mkdir -p "$deep"
name=$deep/
while (($(windows_path "$name" | wc -c) < 257)); do name+=n; done
(($(windows_path "$name" | wc -c) == 257)) || e2e_fail "could not build a 256-character name"
drv command 1004
drv file-dialog "$name" >/dev/null || e2e_fail "no save chooser for the long name"
race_file_error
settle
assert_eq "" "$(ls "$deep")" "files written for the overlong name"
wait_title "$(title_of "$E2E_TMP/stick/Manche2.mtcr")" 2

# --- Quit, Yes: the race is saved to its file after the confirmation -----------
drv command 1004
drv file-dialog "$races/Finale" >/dev/null || e2e_fail "no save chooser"
wait_title "$(title_of "$races/Finale")"
drv command 1103
drv answer yes --expect-caption Kestrune >/dev/null || e2e_fail "no Clear question"
settle
cp "$work" "$E2E_TMP/cleared.mtcr"
cmp -s "$races/Finale.mtcr" "$E2E_TMP/cleared.mtcr" && e2e_fail "the race file already holds the cleared race"
drv command 1005
drv answer yes --expect-caption Attention --expect-buttons yes,no,cancel >/dev/null || e2e_fail "no closing question"
file_question yes "$save_question"
e2e_wait_program_exit 30
cmp "$races/Finale.mtcr" "$E2E_TMP/cleared.mtcr" || e2e_fail "Quit with Yes did not save the race"

# --- Quit, Yes, on a race without a file: the Save-as chooser saves it ------------
start_to_main_window fr
drv command 1005
drv answer yes --expect-caption Attention >/dev/null || e2e_fail "no closing question"
drv file-dialog "$races/SansNom" >/dev/null || e2e_fail "no save chooser at Quit"
e2e_wait_program_exit 30
cmp "$races/SansNom.mtcr" "$work" || e2e_fail "Quit with Yes did not save the unnamed race"
