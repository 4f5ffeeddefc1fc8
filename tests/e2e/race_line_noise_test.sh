#!/usr/bin/env bash
# What a real serial line brings, through the real COM path at 9600 baud: a
# KX2 whose identify reply comes cut in two pieces 20 ms apart is still a
# KX2; a frame start never finished does not swallow the next frame; a stray
# byte on a KX1 line does not shift the pairs after it. Every real passing
# counts, exactly once, with its time.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234 --baud 9600 --reply-split 3,4 --reply-gap 20
make_race_file "$E2E_TMP/Kx2.mtcr" --mode laps --laps 20 --countdown 0 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
make_race_file "$E2E_TMP/Kx1.mtcr" --mode laps --laps 20 --countdown 0 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"

# --- The identify reply cut in two: still a KX2 ----------------------------------------
start_with_kx2 fr
assert_eq 'COM1\t1\tKestruneKX2\r' "$(interface_settings_line)" "settings after a cut identify reply"
# The clock reset echo whole: its 10 ms wait cannot hold two pieces 20 ms apart.
decoder_sim reply-split off

# --- A KX2 race: cut echo, then a frame start never finished ------------------------------
load_race_file "$E2E_TMP/Kx2.mtcr"
drv command 1101
decoder_sim_wait 'tx clock-echo' 1 10
decoder_sim passing 1234 3000
decoder_sim passing 1235 3500 cut=5  # FF FF FF F0 04, and nothing more
sleep 0.3
decoder_sim passing 1235 4000
decoder_sim passing 1234 9000
decoder_sim passing 1235 10000
decoder_sim_wait 'tx passing' 4 10
decoder_sim_handled
drv send-command 1102 >/dev/null || e2e_fail "Stop not handled"
wait_results 20 "$(printf '%s\n' 'Alpha Rider\t0\t2\t2\t9000\t6000\t6000\t0\t3000\t9000\t' \
  'Bravo Rider\t0\t2\t2\t10000\t6000\t6000\t0\t4000\t10000\t')"

# --- The same decoder port with a KX1, found by the interface dialog's test ------------------
decoder_sim mode kx1
drv batch --dialog Interface <<'EOF' >/dev/null || e2e_fail "the interface dialog's test failed"
command 1016
dlg-select 3704 0
dlg-click 3705
dlg-click 1
dialog-gone
EOF
assert_eq 'COM1\t1\tKestrune\r' "$(interface_settings_line)" "settings after the KX1 test"

# --- A KX1 race with a stray byte alone among its pairs -------------------------------------
load_race_file "$E2E_TMP/Kx1.mtcr"
drv command 1101
sleep 1  # countdown 0: the race runs from the second tick
decoder_sim passing 1234
decoder_sim send 55
sleep 0.5
decoder_sim passing 1235
sleep 2.2
decoder_sim passing 1234
sleep 0.5
decoder_sim passing 1235
decoder_sim_wait 'tx passing' 8 10
decoder_sim_handled
drv send-command 1102 >/dev/null || e2e_fail "Stop not handled"
# Name, passing count and laps of the two riders (KX1 times are the host's).
counts() {
  results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 | awk -F'\\\\t' '{ printf "%s %s %s|", $1, $3, $4 }'
}
assert_eq "Alpha Rider 2 2|Bravo Rider 2 2|" "$(counts)" "the KX1 race's passing counts and laps"
