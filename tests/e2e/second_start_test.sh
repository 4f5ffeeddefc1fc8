#!/usr/bin/env bash
# One program per data folder. A second start while the first program runs a
# race (here the English build beside the French one: both work in the same
# data folder) brings the first program's window to the front and ends at
# once, without touching a file of the data folder or the COM port; the race
# goes on. A start against a lock it may not open, or cannot judge, or
# that a program holds on the same folder by another path, ends the same
# way once its box is answered.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
make_race_file "$E2E_TMP/Manche.mtcr" --minutes 10 --countdown 0 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
# The race of a previous run, which the start keeps as ZiRevezRace.mtcr.
# (A start tried again keeps the first try's race instead: a copy all the same.)
make_race_file "$E2E_DATA_DIR/Private/Course.mtcr" --name Rouen --rider "3:Alpha Rider:20000"
start_with_kx2 fr
[[ -s $E2E_DATA_DIR/ZiRevezRace.mtcr ]] || e2e_fail "no copy of the previous run"
run_race "$E2E_TMP/Manche.mtcr" 1000:1234
wait_passings_handled 20

# Another program's window in front, as the official's other windows can be:
# he clicks into it, rather than the test counting on the new window to take
# the foreground by itself (once, on a loaded machine, the program's window
# stayed in front for a minute).
(cd "$E2E_TMP" && exec wine notepad) >>"$E2E_TMP/logs/notepad.log" 2>&1 &
notepad_pid=$!
e2e_at_exit "kill $notepad_pid 2>/dev/null"
drv wait-window --visible --class Notepad --timeout 60 >/dev/null ||
  e2e_fail "Notepad's window never showed (see notepad.log)"
drv mouse click 60 60 --class Notepad >/dev/null || e2e_fail "cannot click into Notepad's window"
in_front() { [[ $(e2e_field foreground "$(drv window-state)") == "$1" ]]; }
wait_for 10 "Notepad's window, clicked into, did not come in front of the program" in_front 0

sums=$(data_folder_sums)
cp "$E2E_DATA_DIR/Private/Course.mtcr" "$E2E_TMP/working-before.mtcr"
cp "$E2E_DATA_DIR/ZiRevezRace.mtcr" "$E2E_TMP/kept-before.mtcr"
identifies=$(decoder_sim_count 'rx identify')
first_pid=$E2E_PROGRAM_PID
e2e_start_program en
# Every start that goes on shows boxes and waits on them: this one must end.
e2e_wait_program_exit 60
assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code of the second start"
E2E_PROGRAM_PID=$first_pid
wait_for 10 "the second start did not bring the running program's window to the front" in_front 1
cmp "$E2E_TMP/working-before.mtcr" "$E2E_DATA_DIR/Private/Course.mtcr" ||
  e2e_fail "the second start changed the working race file"
cmp "$E2E_TMP/kept-before.mtcr" "$E2E_DATA_DIR/ZiRevezRace.mtcr" ||
  e2e_fail "the second start changed the kept copy of the previous run"
assert_same_text "$sums" "$(data_folder_sums)" "the data folder after the second start"
assert_eq "$identifies" "$(decoder_sim_count 'rx identify')" "identify commands on the decoder's port"

# The race goes on: a passing after the second start counts, and Stop writes it.
decoder_sim passing 1235
decoder_sim_wait 'tx passing' 2 10
decoder_sim_handled
drv send-command 1102 >/dev/null || e2e_fail "Stop not handled"
counts=$(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 | awk -F'\\\\t' '{ printf "%s %s %s|", $1, $3, $4 }')
assert_eq "Alpha Rider 1 1|Bravo Rider 1 1|" "$counts" "passing counts and laps once the race stopped"
quit_without_saving

# The lock held where this start may not open it (a program started as
# administrator, or by another Windows user, holds it: no window of it to
# bring forward), then another kind of object under the lock's name, so that
# nothing tells whether a program works in the folder, then the lock of a
# program that works in the same folder reached by another path (a drive
# letter given to it, as subst does): each time the start says so and ends
# without touching a file or the COM port.
unit_exe=$BRENVIK_BUILD_DIR/tests/unit/unit_tests_fr.exe
start_against_foreign_lock() {  # kind folder caption icon text
  BRENVIK_LOCK_FOLDER=$2 BRENVIK_LOCK_KIND=$1 \
    e2e_hold "the data folder's lock ($1)" wine "$unit_exe" \
    --gtest_filter='ForeignDataFolderLock.*' --gtest_color=no
  e2e_start_program fr
  e2e_first_msgbox >/dev/null || e2e_fail "no box at a start against a foreign lock ($1)"
  # Kept above a board that another program may still be opening.
  drv batch >/dev/null <<<"$(batch_line answer ok --timeout 30 --expect-caption "$3" \
    --expect-icon "$4" --expect-text "$5" --expect-topmost)" ||
    e2e_fail "the box of a start against a foreign lock ($1) differs"
  e2e_wait_program_exit 60
  assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code of a start against a foreign lock ($1)"
  e2e_release_file
}
in_use="Un autre programme travaille déjà dans le dossier de données, peut-être ouvert par un autre utilisateur de Windows!\nFermez-le d'abord: ce démarrage s'arrête là."
installed='C:\Program Files\Brenvik Dezozazuv'
ln -s "$E2E_DATA_DIR" "$WINEPREFIX/dosdevices/r:"
sums=$(data_folder_sums)
identifies=$(decoder_sim_count 'rx identify')
start_against_foreign_lock denied "$installed" Attention warning "$in_use"
start_against_foreign_lock other "$installed" Erreur error \
  "Erreur: impossible de savoir si un autre programme travaille déjà dans le dossier de données!\nLe programme se ferme sans rien toucher. Redémarrez l'ordinateur si cela se reproduit."
start_against_foreign_lock program 'R:\' Attention warning "$in_use"
assert_same_text "$sums" "$(data_folder_sums)" "the data folder after the starts against a foreign lock"
assert_eq "$identifies" "$(decoder_sim_count 'rx identify')" "identify commands after the starts against a foreign lock"
