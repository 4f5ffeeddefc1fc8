#!/usr/bin/env bash
# Race files from other hands, loaded and run in one program session through
# the KX2 simulator, each race a few seconds long: one whose trailing blanks
# an editor removed (the race name and the details read as they were
# written, Save writing the name back whole), and ones holding values that no
# dialog lets through (each heat counted as the value brought within its
# field's range says: lap protection, duration, lap target, countdown, race
# name). No box is shown for any of them.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
start_with_kx2 fr

# The race name line of the results section of FILE (TAB as \t).
race_name_line() {
  results_lines "$1" 21 | sed -n 21p
}

# --- Trailing blanks removed ------------------------------------------------------
# Every line's last TAB gone: the race name line ends with its name, the
# empty details line is empty, the filler lines end with "1".
trimmed=$E2E_TMP/Trimmed.mtcr
make_race_file "$trimmed" --name Rouen --mode laps --laps 2 --countdown 0 \
  --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
sed -i 's/[\t ]*\r$/\r/' "$trimmed"
grep -q "$(printf '^Rouen\r$')" "$trimmed" || e2e_fail "the race name kept its TAB"
run_race "$trimmed" 1000:1234 1500:1235 3500:1234 4200:1235
# Both ride their 2 laps: the race ends by itself.
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t2\t2\t3500\t2500\t2500\t0\t1000\t3500\t' \
  'Bravo Rider\t0\t2\t2\t4200\t2700\t2700\t0\t1500\t4200\t')"
assert_eq 'Rouen\t' "$(race_name_line "$E2E_DATA_DIR/Private/Course.mtcr")" \
  "race name in the results the race's end wrote"
drv no-msgbox --for 1 || e2e_fail "a box for the trimmed race file"

# Save: the user's file gets the name back as the program lays it out.
drv command 1003
file_question yes "$SAVE_QUESTION"
saved_name() { [[ $(race_name_line "$trimmed") == 'Rouen\t' ]]; }
wait_for 20 "Save did not write the race name whole: [$(race_name_line "$trimmed")]" saved_name

# --- Values no dialog lets through ------------------------------------------------
# 597 hours and -5 minutes (23 h 0 min: nobody finishes at his first passing),
# a protection of -5 s (2 s: the double read 40 ms after Alpha's first
# passing and Bravo's lap of 1.75 s are no laps), a countdown of -5 s (0),
# a blank race name ("2").
bounds=$E2E_TMP/Bounds.mtcr
make_race_file "$bounds" --name "" --hours 597 --minutes -5 --countdown -5 --min-lap -5 \
  --end-time FINTEMPSFinirTour --rider "1:Alpha Rider" --rider "2:Bravo Rider"
run_race "$bounds" 1000:1234 1040:1234 1500:1235 3250:1235 3600:1234 4000:1235
wait_passings_handled 30
assert_same_text "$(printf 'Départ/0\nArrêt/1')" "$(control_texts 1101 1102)" \
  "Start and Stop while the heat of 23 hours runs"
drv send-command 1102 >/dev/null || e2e_fail "Stop not handled"
wait_results 5 "$(printf '%s\n' \
  'Alpha Rider\t0\t2\t2\t3600\t2600\t2600\t0\t1000\t3600\t' \
  'Bravo Rider\t0\t2\t2\t4000\t2500\t2500\t0\t1500\t4000\t')"
assert_eq '2\t' "$(race_name_line "$E2E_DATA_DIR/Private/Course.mtcr")" "a blank race name"

# A lap target of -2: a race of 1 lap, which each rider ends at his first
# passing, and the race with them.
laps=$E2E_TMP/Laps.mtcr
make_race_file "$laps" --mode laps --laps -2 --countdown 0 --end-laps FINTOURFaireTousLesTours \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
run_race "$laps" 1000:1234 1500:1235 3600:1234
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t1\t1\t1000\t1000\t0\t0\t1000\t' \
  'Bravo Rider\t0\t1\t1\t1500\t1500\t0\t0\t1500\t')"
assert_same_text "$(printf 'Départ/1\nArrêt/1')" "$(control_texts 1101 1102)" \
  "Start and Stop once the race of 1 lap ended"

# A countdown of 2147483647 s: 3600 s, so the race does not start at once
# (the decoder's clock is not reset) until Stop cancels it. (Its hour's call,
# which would tell 3600 s from 2147483647 s, is missed when a loaded machine
# delays the countdown's first tick past its first second: the unit tests
# tell them apart.)
countdown=$E2E_TMP/Countdown.mtcr
make_race_file "$countdown" --countdown 2147483647 --rider "1:Alpha Rider"
resets=$(decoder_sim_count 'rx clock-reset')
load_race_file "$countdown"
drv command 1101
sleep 2
settle
assert_eq "$resets" "$(decoder_sim_count 'rx clock-reset')" "clock resets during the countdown"
assert_same_text "$(printf 'Départ/0\nArrêt/1')" "$(control_texts 1101 1102)" \
  "Start and Stop during the countdown"
drv send-command 1102 >/dev/null || e2e_fail "Stop not handled"
drv no-msgbox --for 1 || e2e_fail "a box for a race file out of range"
quit_without_saving
