#!/usr/bin/env bash
# The File menu on real files: Load race through the chooser (a damaged file
# told, and never saved over), Save as, New race, the program's own race
# files refused as the race's file, Load of the copy, Save, a race file that
# cannot be copied in, and saves that fail (the copy, or the results write
# before it).
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

file_commands_session
start_to_main_window fr
cp "$work" "$E2E_TMP/fresh.mtcr"
cmp -s "$work" <(make_race_file /dev/stdout) || e2e_fail "the start's race file is not the default race"
assert_eq grayed "$(menu_item_state 1003)" "Save at start"

# --- Load race: the grid, the title, the riders' texts from the database -------
load_race_file "$races/Manche1.mtcr"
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
wait_title "$(race_title "$races/Copie")"
wait_for 20 "Save as did not write a byte copy to Copie.mtcr" cmp -s "$work" "$races/Copie.mtcr"
[[ ! -e $races/Copie ]] || e2e_fail "Save as wrote the name without its extension"

# --- New race, not saved: the fresh-start file, no title, Save grayed ---------
drv command 1001
file_question no "$NEW_RACE_QUESTION" cancel
wait_title Kestrune
wait_for 20 "New race did not write the default race" cmp -s "$work" "$E2E_TMP/fresh.mtcr"
assert_eq grayed "$(menu_item_state 1003)" "Save after New race"
assert_same_text "$(printf '1+/1\n20-/1')" "$(control_texts 1501 1550)" "lap buttons after New race"

# New race cancelled: nothing changes.
drv command 1001
file_question cancel "$NEW_RACE_QUESTION" cancel
settle
cmp -s "$work" "$E2E_TMP/fresh.mtcr" || e2e_fail "a cancelled New race changed the race"

# --- A race file damaged before a rider: told once, where it is ---------------------
# Alpha's passing count is one no race holds: Bravo, after him, is lost. Save
# then asks for a new name, so the partial read never goes over the file.
sed 's/^Alpha Rider\t0\t3\t/Alpha Rider\t0\t99999\t/' "$races/Manche1.mtcr" >"$races/Abime.mtcr"
cmp -s "$races/Abime.mtcr" "$races/Manche1.mtcr" && e2e_fail "could not damage the race file"
cp "$races/Abime.mtcr" "$E2E_TMP/abime-pristine.mtcr"
drv command 1002
drv file-dialog "$races/Abime.mtcr" >/dev/null || e2e_fail "no open chooser"
file_question no "$LOAD_QUESTION"
drv answer ok --timeout 20 --expect-caption Erreur --expect-icon error --expect-buttons ok \
  --expect-text "Erreur: fichier de course endommagé: Résultats de course, place 1 de la grille" \
  >/dev/null || e2e_fail "Load race did not tell where the results section is damaged"
wait_title "$(race_title "$races/Abime.mtcr")"
drv no-msgbox --for 1 || e2e_fail "the damage was told more than once"
assert_eq enabled "$(menu_item_state 1003)" "Save after a damaged load"
drv command 1003
drv file-dialog "$races/Repare" >/dev/null || e2e_fail "Save after a damaged load did not ask for a name"
wait_title "$(race_title "$races/Repare")"
wait_for 20 "Save after a damaged load wrote nothing" cmp -s "$work" "$races/Repare.mtcr"
cmp "$races/Abime.mtcr" "$E2E_TMP/abime-pristine.mtcr" || e2e_fail "the damaged race file was written over"

# --- The program's own race files are never where a race is saved ----------------
# Save as onto the working race file or the previous run's copy, typed as an
# official might (another case, no extension, another drive letter, a name
# in the chooser's folder): refused with the box that says why, the race and
# its files as they were.
cp "$races/Manche1.mtcr" "$data/ZiRevezRace.mtcr"  # as the previous run leaves it
cp "$work" "$E2E_TMP/work-before-refusals.mtcr"
working_refused="Erreur: Private\\\\Course.mtcr est la course de travail du logiciel, remplacée par chaque nouvelle course et à chaque démarrage.\\nVeuillez enregistrer la course sous un autre nom."
previous_refused="Erreur: ZiRevezRace.mtcr est la copie de la course de la session précédente, remplacée à chaque démarrage du logiciel.\\nVeuillez enregistrer la course sous un autre nom."
refused_save_as() {  # NAME BOX-TEXT
  drv command 1004
  drv file-dialog "$1" >/dev/null || e2e_fail "no save chooser"
  drv answer ok --timeout 20 --expect-caption Erreur --expect-icon error --expect-buttons ok \
    --expect-text "$2" >/dev/null || e2e_fail "Save as onto $1 was not refused with its box"
  settle
  wait_title "$(race_title "$races/Repare")" 2
  cmp -s "$work" "$E2E_TMP/work-before-refusals.mtcr" || e2e_fail "Save as onto $1 changed the race"
}
# Drive M: is the data folder under another name.
ln -s "$data" "$WINEPREFIX/dosdevices/m:"
refused_save_as 'M:\Private\COURSE' "$working_refused"
refused_save_as zirevezrace "$previous_refused"  # in the chooser's folder, the data folder
cmp "$data/ZiRevezRace.mtcr" "$races/Manche1.mtcr" || e2e_fail "the previous run's copy was written"
# Either loaded: Save asks for a name, as Save as does, and writes neither.
for own in 'M:\ZiRevezRace.mtcr' 'M:\Private\Course.mtcr'; do
  drv command 1002
  drv file-dialog "$own" >/dev/null || e2e_fail "no open chooser"
  file_question no "$LOAD_QUESTION"
  wait_title "Kestrune:   ${own//\\/\\\\}"
  cp "$work" "$E2E_TMP/work-loaded.mtcr"
  drv command 1003
  drv file-dialog-cancel >/dev/null || e2e_fail "Save after loading $own did not ask for a name"
  settle
  cmp "$data/ZiRevezRace.mtcr" "$races/Manche1.mtcr" || e2e_fail "Save wrote onto the previous run's copy"
  cmp "$work" "$E2E_TMP/work-loaded.mtcr" || e2e_fail "Save changed the working race file"
done

# --- A race file laid out by another program: read whole, and saved whole --------
# Its line ends without their CR (a transfer or an editor of another system),
# or a rider's name shortened by hand: the race is read whole, and neither the
# load's own results write nor Save then loses a section or shifts a name.
tr -d '\r' <"$E2E_TMP/manche1-pristine.mtcr" >"$races/Unix.mtcr"
sed 's/^Bravo Rider\t/Bravo\t/' "$E2E_TMP/manche1-pristine.mtcr" >"$races/Retouche.mtcr"
cp "$races/Retouche.mtcr" "$E2E_TMP/retouche-pristine.mtcr"
for foreign in Unix Retouche; do
  load_race_file "$races/$foreign.mtcr"
  drv no-msgbox --for 1 || e2e_fail "a box when loading $foreign.mtcr, a race read whole"
  drv command 1003
  file_question yes "$SAVE_QUESTION"
  wait_for 20 "Save did not write $foreign.mtcr" cmp -s "$work" "$races/$foreign.mtcr"
done
cmp "$races/Unix.mtcr" "$E2E_TMP/manche1-pristine.mtcr" ||
  e2e_fail "the race without CRs was not saved as the program lays it out"
assert_same_text "$(results_lines "$E2E_TMP/retouche-pristine.mtcr")" "$(results_lines "$races/Retouche.mtcr")" \
  "results of the race whose name was shortened by hand, once saved"
for name in "Course1CoordonnéesCourse" "Course1DuréesCourse" "Course1OptionsCourse" "Course1PointsCourse"; do
  assert_same_text "$(race_file_section "$name" 1 "$E2E_TMP/retouche-pristine.mtcr")" \
    "$(race_file_section "$name" 1 "$races/Retouche.mtcr")" "$name of the race whose name was shortened by hand, once saved"
done

# --- Load of the copy restores grid, laps and title --------------------------
load_race_file "$races/Copie.mtcr"
wait_for 20 "the reloaded copy differs" cmp -s "$work" "$races/Copie.mtcr"
assert_same_text "$(results_lines "$E2E_TMP/manche1-pristine.mtcr")" "$(results_lines "$work")" "results after reloading the copy"

# --- A race file that cannot be copied in is reported and not adopted ----------
mv "$work" "$E2E_TMP/work-aside.mtcr"
mkdir "$work"
drv command 1002
drv file-dialog "$races/Manche1.mtcr" >/dev/null || e2e_fail "no open chooser"
file_question no "$LOAD_QUESTION"
race_file_error
settle
rmdir "$work"
mv "$E2E_TMP/work-aside.mtcr" "$work"
wait_title "$(race_title "$races/Copie.mtcr")" 2
# Save goes to the race's own file, never to the one that failed to load.
touch -d 2020-01-01 "$races/Copie.mtcr"
drv command 1003
file_question yes "$SAVE_QUESTION"
wait_for 20 "Save did not write the race's file" test "$races/Copie.mtcr" -nt "$E2E_TMP/manche1-pristine.mtcr"
cmp "$races/Manche1.mtcr" "$E2E_TMP/manche1-pristine.mtcr" || e2e_fail "the file that failed to load was overwritten"

# --- A save that fails keeps the race in hand --------------------------------------
# The race's own file turned into a folder, as a stick pulled before the copy:
# no copy can replace it. Answered Yes, New race and Load race then stop with
# the working race file and the title as they were, and Quit does not close.
mv "$races/Copie.mtcr" "$E2E_TMP/copie-aside.mtcr"
mkdir "$races/Copie.mtcr"
cp "$work" "$E2E_TMP/work-before-failed-saves.mtcr"
copie_title=$(race_title "$races/Copie.mtcr")
in_hand() {
  settle
  cmp -s "$work" "$E2E_TMP/work-before-failed-saves.mtcr" || e2e_fail "$1 replaced the race whose save failed"
  wait_title "$copie_title" 2
  assert_eq enabled "$(menu_item_state 1003)" "Save after $1 with a failed save"
}
drv command 1001
file_question yes "$NEW_RACE_QUESTION" cancel
race_file_error
in_hand "New race"
drv command 1002
drv file-dialog "$races/Manche1.mtcr" >/dev/null || e2e_fail "no open chooser"
file_question yes "$LOAD_QUESTION"
race_file_error
in_hand "Load race"
drv command 1005
drv answer yes --timeout 20 --expect-caption Attention --expect-icon question \
  --expect-text "Vous voulez quitter!\nSouhaitez-vous sauvegarder la course en cours?" >/dev/null ||
  e2e_fail "no closing question"
file_question yes "$SAVE_QUESTION"
race_file_error
in_hand "Quit"

# Save as to a name whose file cannot be written: the race keeps its own file.
mkdir "$races/Bloque.mtcr"
drv command 1004
drv file-dialog "$races/Bloque" >/dev/null || e2e_fail "no save chooser"
race_file_error
in_hand "Save as"

# The stick back: Save writes the race's own file, and Quit answered Yes closes.
rmdir "$races/Copie.mtcr"
mv "$E2E_TMP/copie-aside.mtcr" "$races/Copie.mtcr"
touch -d 2020-01-01 "$races/Copie.mtcr"

# But first results that cannot be written, a save that failed too: the
# working race file held by another program that lets others read it. A copy
# could be made, of the race as it was before the results; New race, Load race
# and Quit answered Yes stop with the race in hand, and nothing is copied.
e2e_hold_file "$work" --share-read
drv command 1001
file_question yes "$NEW_RACE_QUESTION" cancel
race_file_error
in_hand "New race (results not written)"
drv command 1002
drv file-dialog "$races/Manche1.mtcr" >/dev/null || e2e_fail "no open chooser"
file_question yes "$LOAD_QUESTION"
race_file_error
in_hand "Load race (results not written)"
drv command 1005
drv answer yes --timeout 20 --expect-text "Vous voulez quitter!\nSouhaitez-vous sauvegarder la course en cours?" \
  >/dev/null || e2e_fail "no closing question"
file_question yes "$SAVE_QUESTION"
race_file_error
in_hand "Quit (results not written)"
test "$races/Copie.mtcr" -nt "$E2E_TMP/manche1-pristine.mtcr" &&
  e2e_fail "a race whose results could not be written was copied to its file"
e2e_release_file
drv command 1005
drv answer yes --timeout 20 --expect-text "Vous voulez quitter!\nSouhaitez-vous sauvegarder la course en cours?" \
  >/dev/null || e2e_fail "no closing question"
file_question yes "$SAVE_QUESTION"
e2e_wait_program_exit 20
cmp -s "$races/Copie.mtcr" "$E2E_TMP/work-before-failed-saves.mtcr" ||
  e2e_fail "Quit did not save the race to its own file"
