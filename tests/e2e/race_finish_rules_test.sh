#!/usr/bin/env bash
# One race for each finish rule, in one program session through the KX2
# simulator, each a few seconds long: races by time of 0 minutes (the time is
# up at once, so the rules that let riders finish act on the first passings)
# and races by laps of 3 laps, with the shortest lap protection, 2 s. The exact lines
# of the results section, the finish voices and the end signal. The two more
# laps after the time are race_default_test's.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
# Alpha every 2.5 s from 1 s; Bravo at 1.5 s, then slower.
passings=(1000:1234 1500:1235 3500:1234 6000:1234 7000:1235 8500:1234 9500:1235)
use_sound_log
start_with_kx2 fr

# One race: its file made with the race-file.py options, its passings, and
# the two riders' lines it must leave in the results section.
finish_race() {
  local name=$1 options=$2 alpha=$3 bravo=$4
  # shellcheck disable=SC2086
  make_race_file "$E2E_TMP/$name.mtcr" --countdown 0 --min-lap 2 \
    --rider "1:Alpha Rider" --rider "2:Bravo Rider" $options
  : >"$E2E_TMP/sounds.log"
  run_race "$E2E_TMP/$name.mtcr" "${passings[@]}"
  [[ -z $alpha ]] || wait_results 30 "$(printf '%s\n' "$alpha" "$bravo")"
}

# The files played during the race, its end signal last.
expect_race_sounds() {
  local what=$1
  shift
  wait_for 20 "no end signal" grep -q truckhorn "$E2E_TMP/sounds.log"
  assert_same_text "$(printf '%s\n' "$@")" "$(sound_log | cut -f2)" "$what"
}

# By time: each rider finishes the lap in progress when the time is up.
finish_race FinirTour "--minutes 0 --end-time FINTEMPSFinirTour" \
  'Alpha Rider\t0\t1\t1\t1000\t1000\t0\t0\t1000\t' \
  'Bravo Rider\t0\t1\t1\t1500\t1500\t0\t0\t1500\t'

# By time, ended by the signal: the race stops as the clock reaches 0:00:00.
# Elapsed and remaining both read 0:00:00 at once: the half-race call, then
# the end signal, and no time-up horn.
# The passings that all come later count for nobody: no sound for them, and
# Stop, which writes the results of the heat in hand, writes none.
finish_race SignalTemps "--minutes 0 --end-time FINTEMPSSignalSonore" "" ""
wait_passings_handled 30
expect_race_sounds "sounds of the race stopped by the signal" sons/foghorn.wav sons/miCourse.wav \
  sons/truckhorn.wav
drv send-command 1102 >/dev/null || e2e_fail "Stop after the race not handled"
wait_results 5 "$(printf '%s\n' 'Alpha Rider\t0\t0\t0\t0\t0\t0\t0\t' 'Bravo Rider\t0\t0\t0\t0\t0\t0\t0\t')"

# By laps: the first to 3 laps finishes, the others at their next passing.
finish_race FinirTourTours "--mode laps --laps 3 --end-laps FINTOURFinirTour" \
  'Alpha Rider\t0\t3\t3\t6000\t2500\t2500\t0\t1000\t3500\t6000\t' \
  'Bravo Rider\t0\t2\t2\t7000\t5500\t5500\t0\t1500\t7000\t'
expect_race_sounds "sounds of the race by laps" sons/foghorn.wav sons/beep1.wav sons/beep1.wav \
  sons/beep1.wav sons/FinCourseVoiture1.wav sons/FinCourseVoiture2.wav sons/truckhorn.wav

# By laps: every rider rides all the laps.
finish_race TousLesTours "--mode laps --laps 3 --end-laps FINTOURFaireTousLesTours" \
  'Alpha Rider\t0\t3\t3\t6000\t2500\t2500\t0\t1000\t3500\t6000\t' \
  'Bravo Rider\t0\t3\t3\t9500\t2500\t2500\t0\t1500\t7000\t9500\t'

# By laps, ended by the signal: the first to 3 laps stops the race, no finish voice.
finish_race SignalTours "--mode laps --laps 3 --end-laps FINTOURSignalSonore" \
  'Alpha Rider\t0\t3\t3\t6000\t2500\t2500\t0\t1000\t3500\t6000\t' \
  'Bravo Rider\t0\t1\t1\t1500\t1500\t0\t0\t1500\t'
expect_race_sounds "sounds of the race by laps ended by the signal" sons/foghorn.wav \
  sons/beep1.wav sons/beep1.wav sons/beep1.wav sons/truckhorn.wav
