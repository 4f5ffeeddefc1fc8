#!/usr/bin/env bash
# A race of the shipped settings through the real COM path with the KX2
# simulator: 5 s countdown, two more laps after the leader's time, start on
# the signal, 2 s lap protection, but a time of 0 minutes, so that the time is
# up at once (the minute's race is timed in the unit tests). Loaded through
# the File menu, started, the decoder clock reset after the countdown, two
# riders' passings at decoder times counted under the two-more-laps rule, the
# results section's exact lines, the French sounds in their order, and
# closing refused during the countdown and the race.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
make_race_file "$E2E_TMP/Defaut.mtcr" --minutes 0 --rider "1:Alpha Rider" --rider "2:Bravo Rider"
use_sound_log
start_with_kx2 fr
load_race_file "$E2E_TMP/Defaut.mtcr"
# Alpha's first lap rings the bell: 3 laps for him; Bravo finishes at his
# next passing after Alpha's finish, with 2.
arm_passings default 1000:1234 1500:1235 3500:1234 6000:1234 7000:1235

refusal="La course ou un scan est en cours!\r\nVous ne pouvez pas fermer l'application !"
closing_refused() {
  drv close
  drv answer ok --timeout 20 --expect-caption Kestrune --expect-icon error --expect-text "$refusal" \
    >/dev/null || e2e_fail "closing not refused $1"
}

# The countdown began between these two times: the driver takes a moment to
# start and to end around its command.
before_start=$(date +%s.%N)
drv command 1101
after_start=$(date +%s.%N)
# Five is said on the countdown's first tick. The checks below open the
# process's first box, which a loaded machine can take a second to make:
# they wait for it, so that a late five is the countdown's own.
wait_for 2 "the countdown's five not said within its second" grep -q cinq.wav "$E2E_TMP/sounds.log"
# The countdown's checks in one driver run, well within its 5 s.
menus=$(drv batch <<EOF2
menus
close
answer ok --timeout 20 --expect-caption Kestrune --expect-icon error --expect-text ${refusal@Q}
EOF2
) || e2e_fail "closing not refused during the countdown"
assert_eq grayed "$(awk '$1 == "item" && $2 == 1002 { print $3 }' <<<"$menus")" "Load race while armed"
assert_eq 0 "$(decoder_sim_count 'rx clock-reset')" "clock resets before closing was refused in the countdown"
decoder_sim_wait 'rx clock-reset' 1 15
reset=$(decoder_sim_times 'rx clock-reset' | head -1)
e2e_log "clock reset $(echo "$reset - $before_start" | bc) s after Start was sent, $(echo "$reset - $after_start" | bc) s after it returned"
awk -v early="$(echo "$reset - $before_start" | bc)" -v late="$(echo "$reset - $after_start" | bc)" \
  'BEGIN { exit !(early >= 4.8 && late <= 8) }' ||
  e2e_fail "clock reset $(echo "$reset - $before_start" | bc) s after Start was sent, $(echo "$reset - $after_start" | bc) s after it returned, with 5 s of countdown"

decoder_sim_wait 'tx passing' 2 10
closing_refused "during the race"
e2e_screenshot race-running
wait_results 20 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t6000\t2500\t2500\t0\t1000\t3500\t6000\t' \
  'Bravo Rider\t0\t2\t2\t7000\t5500\t5500\t0\t1500\t7000\t' \
  '(NA)\t0\t0\t0\t1500000000\t0\t1500000000\t1500000000\t')"
assert_eq enabled "$(menu_item_state 1003)" "Save after the race of a loaded file"
assert_eq enabled "$(menu_item_state 1002)" "Load race after the race"
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
e2e_screenshot race-finished
cp "$E2E_OUT/race-finished.png" "$BRENVIK_BUILD_DIR/artifacts/board-after-default-race-fr.png"

# At 0 minutes the half-race call and the time-up horn come on the race's
# first ticks, before the first passing rings the bell.
wait_for 10 "no end signal" grep -q truckhorn "$E2E_TMP/sounds.log"
assert_same_text "$(printf '%s\n' \
  'SND_FILENAME	sons/nokia-sms.wav' \
  'SND_FILENAME|SND_ASYNC	sons/cinq.wav' \
  'SND_FILENAME|SND_ASYNC	sons/quatre.wav' \
  'SND_FILENAME|SND_ASYNC	sons/trois.wav' \
  'SND_FILENAME|SND_ASYNC	sons/deux.wav' \
  'SND_FILENAME|SND_ASYNC	sons/un.wav' \
  'SND_FILENAME|SND_ASYNC	sons/foghorn.wav' \
  'SND_FILENAME|SND_ASYNC	sons/miCourse.wav' \
  'SND_FILENAME|SND_ASYNC	sons/foghorn.wav' \
  'SND_FILENAME|SND_ASYNC	sons/cloche.wav' \
  'SND_FILENAME|SND_ASYNC	sons/beep1.wav' \
  'SND_FILENAME|SND_ASYNC	sons/beep1.wav' \
  'SND_FILENAME|SND_ASYNC	sons/FinCourseVoiture1.wav' \
  'SND_FILENAME|SND_ASYNC	sons/FinCourseVoiture2.wav' \
  'SND_FILENAME|SND_ASYNC	sons/truckhorn.wav')" "$(sound_log)" "sounds of the race"
