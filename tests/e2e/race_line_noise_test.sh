#!/usr/bin/env bash
# What a real serial line brings, through the real COM path at 9600 baud: a
# KX2 whose identify reply comes in pieces 25 ms apart, begun inside the
# 100 ms wait and ended after it, is still a KX2; a frame start never
# finished does not swallow the next frame; frames cut by lost bytes (in
# the middle, the last byte, both count bytes) 20 ms before another rider's
# give way to it, and a corrupted hours byte gives no passing, so the race
# ends by its rule; noise spikes (a lone FF every 10 ms) while the decoder
# leaves the clock reset unanswered never hold the timer longer than one
# bounded wait, and the race then starts and counts; a stray byte on a KX1
# line does not shift the pairs after it, nor a lone FF at any distance
# before a KX1 pair take the place of its high byte. Every real passing
# counts, exactly once, with its time. The simulator sends each passing once
# its clock reads its time.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234 --baud 9600 --reply-delay 30 --reply-split 1,1,2,1,2 --reply-gap 18
make_race_file "$E2E_TMP/Kx2.mtcr" --mode laps --laps 20 --countdown 0 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
make_race_file "$E2E_TMP/Coupee.mtcr" --mode laps --laps 4 --countdown 0 \
  --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
make_race_file "$E2E_TMP/Bruit.mtcr" --mode laps --laps 2 --countdown 0 \
  --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
make_race_file "$E2E_TMP/Kx1.mtcr" --mode laps --laps 20 --countdown 0 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
use_sound_log

# --- The identify reply straddles the end of the wait: still a KX2 -----------------------
# Its pieces reach the program 30, 48, 66, 84 and 102 ms after the command,
# plus the line's lag: begun in the wait whatever the lag below 70 ms, and
# ended after it, within the 40 ms the wait gives the rest of a reply
# whatever the lag below some 35 ms. A program that drops a reply begun in
# time takes this KX2 for a KX1 at every start; a start is tried again only
# when the program's own trace shows the reply reached it after its wait (a
# loaded machine).
start_with_kx2 fr
assert_eq 'COM1\t1\tKestruneKX2\r' "$(interface_settings_line)" "settings after a straddling identify reply"
decoder_sim reply-split off
decoder_sim reply-delay 0

# --- A KX2 race: a frame start never finished ----------------------------------------------
load_race_file "$E2E_TMP/Kx2.mtcr"
drv command 1101
decoder_sim_wait 'tx clock-echo' 1 10
decoder_sim passing 1234 3000 due
decoder_sim passing 1235 3500 due cut=5  # FF FF FF F0 04, and nothing more
decoder_sim passing 1235 4000 due
decoder_sim passing 1234 9000 due
# Its count ends in FF, which may begin the next header: the frame waits for
# what follows it, and Stop pressed meanwhile still counts it.
decoder_sim passing 1235 10006 due
decoder_sim_wait 'tx passing' 4 20
decoder_sim_handled
drv send-command 1102 >/dev/null || e2e_fail "Stop not handled"
wait_results 20 "$(printf '%s\n' 'Alpha Rider\t0\t2\t2\t9000\t6000\t6000\t0\t3000\t9000\t' \
  'Bravo Rider\t0\t2\t2\t10006\t6006\t6006\t0\t4000\t10006\t')"

# --- Four laps each, all to be done: cut frames, a corrupted hours byte -----------------
# Three of Alpha's frames lose bytes on the line, each 20 ms before one of
# Bravo's: the one of 2.5 s keeps its first six bytes, the one of 5 s all
# but its last byte, the one of 7.5 s all but its two count bytes (in a
# pack, the next header comes before the tail rule could end the cut
# frame). Alpha's frame of 3 s comes with an hours byte of 1. None of them
# may count, nor cost Bravo his passing: the race ends at Bravo's fourth
# lap, with its end signal and no Stop pressed.
load_race_file "$E2E_TMP/Coupee.mtcr"
: >"$E2E_TMP/sounds.log"
drv command 1101
decoder_sim_wait 'tx clock-echo' 2 10
decoder_sim passing 1234 1500 due
decoder_sim passing 1234 2500 due cut=6  # FF FF FF F0 04 D2
decoder_sim passing 1235 2520 due
decoder_sim passing 1234 3000 due set=6:1
decoder_sim passing 1234 4000 due
decoder_sim passing 1234 5000 due cut=10
decoder_sim passing 1235 5020 due
decoder_sim passing 1234 6500 due
decoder_sim passing 1234 7500 due cut=9
decoder_sim passing 1235 7520 due
decoder_sim passing 1234 9000 due
decoder_sim passing 1235 10006 due  # its count ends in FF: counted once the line is quiet
decoder_sim_wait 'tx passing' 12 20
decoder_sim_handled
wait_for 10 "the race did not end at the last lap" grep -q truckhorn "$E2E_TMP/sounds.log"
wait_results 5 "$(printf '%s\n' \
  'Alpha Rider\t0\t4\t4\t9000\t2500\t2500\t0\t1500\t4000\t6500\t9000\t' \
  'Bravo Rider\t0\t4\t4\t10006\t2486\t2486\t0\t2520\t5020\t7520\t10006\t')"
assert_eq 1 "$(decoder_sim_count 'tx damaged')" "damaged frames sent"
assert_eq 4 "$(decoder_sim_count 'tx frame-start')" "cut frames sent"

# --- Noise while the clock reset goes unanswered, then a race in the noise -----------------
# A lone FF every 10 ms, as spikes on an idle line read, from a decoder that
# answers nothing for 3 s: the program sends the clock reset at every tick
# and waits for its echo, each wait bounded (40 ms, and 40 ms more for the
# rest of an echo begun, which the noise always seems to be). The keep-alives
# of its timer go on meanwhile, at most a tick and one bounded wait late.
# Then the decoder answers: the race starts and counts exactly, noise and all.
load_race_file "$E2E_TMP/Bruit.mtcr"
: >"$E2E_TMP/sounds.log"
decoder_sim mode silent
decoder_sim noise 10
resets=$(decoder_sim_count 'rx clock-reset')
drv command 1101
decoder_sim_wait 'rx clock-reset' $((resets + 1)) 10
noise_from=$(decoder_sim_times 'rx clock-reset' | tail -n 1)
sleep 3
decoder_sim mode kx2
decoder_sim_wait 'tx clock-echo' 3 10
noise_to=$(decoder_sim_times 'tx clock-echo' | tail -n 1)
decoder_sim passing 1234 3000 due
decoder_sim passing 1235 3500 due
decoder_sim passing 1234 6000 due
decoder_sim passing 1235 6500 due
decoder_sim_wait 'tx passing' 16 20
decoder_sim_handled
wait_for 10 "the race in the noise did not end at the last lap" grep -q truckhorn "$E2E_TMP/sounds.log"
decoder_sim noise off
wait_results 5 "$(printf '%s\n' 'Alpha Rider\t0\t2\t2\t6000\t3000\t3000\t0\t3000\t6000\t' \
  'Bravo Rider\t0\t2\t2\t6500\t3000\t3000\t0\t3500\t6500\t')"
tries=$(decoder_sim_times 'rx clock-reset' |
  awk -v a="$noise_from" -v b="$noise_to" '$1 >= a && $1 <= b { n++ } END { print n + 0 }')
# The gaps between the keep-alives as the program wrote them (its own trace
# of its line: the simulator's view adds its own and socat's delays). In the
# noise the trace has a line at least every 10 ms or so (a read of a spike,
# a write, a wait's end); a longer silence in it is the machine holding the
# program's thread (the reads' time-outs bound every wait), and is taken
# out of the gap it falls in, past 20 ms.
read -r longest net written < <(awk -v a="$noise_from" -v b="$noise_to" '
  { sub(/\r$/, "") }
  $1 < a || $1 > b { next }
  { if (last && $1 - last > 0.020) held += $1 - last - 0.020; last = $1 }
  $0 ~ / write FF FF FF E0 04$/ {
    if (n++) { g = $1 - ka; if (g > m) m = g; if (g - held > mn) mn = g - held }
    ka = $1; held = 0 }
  END { printf "%.0f %.0f %d\n", m * 1000, mn * 1000, n }' "$DECODER_SIM_DIR/program-trace.log")
summary="noise: $tries clock resets, $written keep-alives written, the longest gap $longest ms,"
summary+=" $net ms without the machine's holds of the program"
e2e_log "$summary"
echo "$summary" >&2
((tries >= 10)) || e2e_fail "only $tries clock resets in 3 s of noise: a wait held the timer"
((written >= 6)) || e2e_fail "only $written keep-alives in 3 s of noise"
# 400 ms from one keep-alive to the next, then a tick (10 ms) and one
# bounded wait (40 + 40 ms).
((net <= 490)) || e2e_fail "a gap of $net ms between two keep-alives in the noise ($longest ms in all)"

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

# --- A KX1 race with a lone FF before each of Alpha's passings ------------------------------
# The same race twice, four laps each, all to be done, the shortest lap
# protection (2 s):
# first on a quiet line, then with a spike (a lone FF) 5, 15, 25 and 35 ms
# before each of Alpha's passings and another 5 ms after it, Bravo passing
# 20 ms after Alpha. A spike read on its own must not become the high byte
# of the pair after it: in the noise the race counts every passing as on the
# quiet line, and ends by its rule at the last lap.
make_race_file "$E2E_TMP/Kx1Bruit.mtcr" --mode laps --laps 4 --countdown 0 --min-lap 2 \
  --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
quiet_script=$E2E_TMP/kx1-quiet.txt noisy_script=$E2E_TMP/kx1-noisy.txt
: >"$quiet_script"
: >"$noisy_script"
# Laps 2.5 s apart, past the protection: a thread held up may hand two
# passings over in one read, and they must not be the same rider's, timed alike.
for lap in 0 1 2 3; do
  alpha=$((500 + lap * 2500)) spike=$((5 + lap * 10))
  printf '%d 1234\n%d 1235\n' "$alpha" $((alpha + 20)) >>"$quiet_script"
  printf '%d noise\n%d 1234\n%d noise\n%d 1235\n' $((alpha - spike)) "$alpha" $((alpha + 5)) \
    $((alpha + 20)) >>"$noisy_script"
done
# The race of SCRIPT (WHAT it is): started, its passings sent once it runs,
# ended by its last lap; sets race_counts to the riders' passing counts and
# laps (not run in a subshell: the simulator's commands are numbered here).
kx1_race() {
  local script=$1 what=$2 sent _
  load_race_file "$E2E_TMP/Kx1Bruit.mtcr"
  : >"$E2E_TMP/sounds.log"
  drv command 1101
  wait_for 10 "the $what race did not start" grep -q foghorn "$E2E_TMP/sounds.log"
  sent=$(decoder_sim_count 'tx passing')
  decoder_sim script "$script"
  decoder_sim_wait 'tx passing' $((sent + 8)) 20
  decoder_sim_handled
  for _ in $(seq 1 50); do
    grep -q truckhorn "$E2E_TMP/sounds.log" && break
    sleep 0.1
  done
  if ! grep -q truckhorn "$E2E_TMP/sounds.log"; then
    drv send-command 1102 >/dev/null || true  # Stop, for the counts it writes
    e2e_fail "the $what race did not end at its last lap: $(counts)"
  fi
  # The end signal plays in the stop handler; once the window answers, the
  # handler has written the results.
  drv send-command 1 >/dev/null || e2e_fail "the program's window did not answer"
  race_counts=$(counts)
}
kx1_race "$quiet_script" quiet
quiet=$race_counts
assert_eq "Alpha Rider 4 4|Bravo Rider 4 4|" "$quiet" "the quiet KX1 race's passing counts and laps"
kx1_race "$noisy_script" noisy
assert_eq "$quiet" "$race_counts" "the noisy KX1 race's passing counts and laps, as the quiet race's"
assert_eq 8 "$(decoder_sim_count 'tx noise')" "spikes sent"
