#!/usr/bin/env bash
# One program per data folder. A second start while the first program runs a
# race (here the English build beside the French one: both work in the same
# data folder) brings the first program's window to the front and ends at
# once, without touching a file of the data folder or the COM port; the race
# goes on.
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

# Another program's window in front, as the official's other windows can be.
(cd "$E2E_TMP" && exec wine notepad) >>"$E2E_TMP/logs/notepad.log" 2>&1 &
notepad_pid=$!
e2e_at_exit "kill $notepad_pid 2>/dev/null"
in_front() { [[ $(e2e_field foreground "$(drv window-state)") == "$1" ]]; }
wait_for 60 "another window never came in front of the program" in_front 0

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
