#!/usr/bin/env bash
# The transponder test through the decoder simulator (KX1): mixed chips, the scan
# giving three new transponders to grid slots 1, 5 and 9 in the order seen,
# then a verification in grid order (passed) and, after Clear, one out of
# order (failed), told by the status field and the sounds played.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --mode kx1
write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Bravo Rider|MCB|9|MX2|001235" \
  "Charlie Rider|MCC|11|MX1|001236"
make_race_file "$E2E_TMP/Scan.mtcr" --countdown 0 --rider "1:Alpha Rider" \
  --rider "5:Bravo Rider" --rider "9:Charlie Rider"
use_sound_log
start_to_main_window fr
load_race_file "$E2E_TMP/Scan.mtcr"

status() { control_texts 1204 | sed 's|/[01]$||'; }
wait_status() { wait_for 10 "status field [$1], last [$(status)]" test "$(status)" == "$1"; }
enabled_of() { drv control "$@" | sed -E 's/.* enabled=([01]) .*/\1/' | tr '\n' ' ' | sed 's/ $//'; }
played() { sound_log | cut -f2 | tr '\\' '/' | sed 's|.*/sons/|sons/|' | tr '\n' ' '; }
# Passings now, a moment apart so that the verification ranks them apart.
pass() {
  local t
  for t in "$@"; do
    decoder_sim passing "$t"
    sleep 0.25
  done
}

drv click 1202
settle
assert_eq "Scan/1" "$(control_texts 1203)" "the Scan box shows with mixed chips"
assert_eq " Off/1" "$(control_texts 1204)" "the status field shows with mixed chips"

scan_and_verify() {
  rm -f "$E2E_TMP/sounds.log"
  drv click 1203
  wait_status " Scan en cours"
  # Start, Stop, Clear and both radios wait for the end of the test; the Scan box does not.
  assert_eq "0 0 0 0 0 1" "$(enabled_of 1101 1102 1103 1201 1202 1203)" \
    "Start, Stop, Clear, radios, Scan during the test"
  assert_eq grayed "$(menu_item_state 1009)" "the starting grid during the test"
  # Stop's command all the same: the test goes on, nothing is unlocked.
  drv command 1102
  settle
  assert_eq " Scan en cours|0 0 0 0 0 1" "$(status)|$(enabled_of 1101 1102 1103 1201 1202 1203)" \
    "the test after a Stop command"
  pass 11111 22222 11111 33333
  wait_status " Vérif en cours"
  sleep 1.2
  pass "$@"
  wait_status " Vérif terminée"
  assert_eq "1 1 1 1 1 1" "$(enabled_of 1101 1102 1103 1201 1202 1203)" \
    "Start, Stop, Clear, radios, Scan after the test"
  assert_eq 0 "$(drv control 1203 | sed -E 's/.* check=([0-9]).*/\1/')" "the Scan box released"
}

scan_and_verify 11111 22222 33333
assert_eq "sons/nokia-sms.wav sons/beep1.wav sons/beep1.wav sons/beep1.wav sons/nokia-sms.wav sons/beep1.wav sons/beep1.wav sons/beep1.wav sons/nokia-sms.wav " \
  "$(played)" "scan start, three new transponders, scan complete, three riders seen, passed"

# The laps counted stay until Clear, which makes the race ready again.
drv command 1103
drv answer yes --expect-text "$(pick "$CLEAR_QUESTION")" >/dev/null || e2e_fail "no Clear question"
settle
scan_and_verify 11111 33333 22222
assert_eq "sons/buzz.wav" "$(played | awk '{ print $NF }')" "a verification out of grid order fails"
