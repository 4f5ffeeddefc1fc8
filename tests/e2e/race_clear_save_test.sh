#!/usr/bin/env bash
# Clear answered No and Yes, a save that fails, a name too long for a race
# file and the longest one, and Quit answered Yes saving the race (with and
# without a file).
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

file_commands_session
start_to_main_window fr
load_race_file "$races/Manche1.mtcr"

# --- Clear: No keeps the results, Yes clears them and writes the detailed file --
rm -f "$data/DetailResultats.res"
drv command 1103
drv answer no --expect-caption Kestrune --expect-icon question --expect-buttons yes,no \
  --expect-text "$(pick "$CLEAR_QUESTION")" >/dev/null || e2e_fail "Clear question not as expected"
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
load_race_file "$E2E_TMP/stick/Manche2.mtcr"
rm -rf "$E2E_TMP/stick"
drv command 1003
file_question yes "$SAVE_QUESTION"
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
wait_title "$(race_title "$E2E_TMP/stick/Manche2.mtcr")" 2

# --- The longest path Windows takes (259 characters, ".mtcr" added) is saved ---
name=$deep/
while (($(windows_path "$name" | wc -c) < 254)); do name+=m; done
drv command 1004
drv file-dialog "$name" >/dev/null || e2e_fail "no save chooser for the longest name"
wait_for 20 "Save as did not write a byte copy to a path of 259 characters" cmp -s "$work" "$name.mtcr"
assert_eq "$(basename "$name.mtcr")" "$(ls "$deep")" "files in the folder of the longest name"

# --- Quit, Yes: the race is saved to its file after the confirmation -----------
drv command 1004
drv file-dialog "$races/Finale" >/dev/null || e2e_fail "no save chooser"
wait_title "$(race_title "$races/Finale")"
drv command 1103
drv answer yes --expect-caption Kestrune >/dev/null || e2e_fail "no Clear question"
settle
cp "$work" "$E2E_TMP/cleared.mtcr"
cmp -s "$races/Finale.mtcr" "$E2E_TMP/cleared.mtcr" && e2e_fail "the race file already holds the cleared race"
drv command 1005
drv answer yes --expect-caption Attention --expect-buttons yes,no,cancel >/dev/null || e2e_fail "no closing question"
file_question yes "$SAVE_QUESTION"
e2e_wait_program_exit 30
cmp "$races/Finale.mtcr" "$E2E_TMP/cleared.mtcr" || e2e_fail "Quit with Yes did not save the race"

# --- Quit, Yes, on a race without a file: the Save-as chooser saves it ------------
start_to_main_window fr
drv command 1005
drv answer yes --expect-caption Attention >/dev/null || e2e_fail "no closing question"
drv file-dialog "$races/SansNom" >/dev/null || e2e_fail "no save chooser at Quit"
e2e_wait_program_exit 30
cmp "$races/SansNom.mtcr" "$work" || e2e_fail "Quit with Yes did not save the unnamed race"
