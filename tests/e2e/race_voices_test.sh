#!/usr/bin/env bash
# The sounds of one short race with the English voices and with the operator's
# own files (an empty entry stays silent), recorded by the program's sound log;
# the French ones are heard in race_default_test. A race by laps of 4 laps
# with a 3 s lap protection: countdown calls, start signal, passing beeps, a
# rejected lap's buzz, a personal best, the finish voices and the end signal.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language en

race_session --serial 0x1234
make_race_file "$E2E_TMP/Voix.mtcr" --mode laps --laps 4 --countdown 5 --min-lap 3 \
  --end-laps FINTOURFinirTour --rider "1:Alpha Rider" --rider "2:Bravo Rider"
# Alpha: beep, beep, a 2.5 s lap rejected (buzz), a 3.5 s best lap, finish at lap 4.
# Bravo: three beeps, then finished at his next passing.
passings=(3000:1234 4000:1235 7000:1234 8000:1235 9500:1234 10500:1234 12000:1235 14000:1234
  16000:1235)
sound_settings() {
  printf '%s\r\n' "$1" SONDECOMPTEoui SONDEPARToui SONPASSAGEoui SONMEILLEURTOURoui SONHORLOGEoui \
    SONFINCOURSEoui SONFINVOITUREoui >"$E2E_DATA_DIR/RéglagesSons.rg"
}

# $1: the file of the end signal, the race's last sound.
run_voice_race() {
  use_sound_log
  start_with_kx2 en
  run_race "$E2E_TMP/Voix.mtcr" "${passings[@]}"
  wait_results 40 "$(printf '%s\n' \
    'Alpha Rider\t0\t4\t4\t14000\t3500\t3500\t0\t3000\t7000\t10500\t14000\t' \
    'Bravo Rider\t0\t4\t4\t16000\t4000\t4000\t0\t4000\t8000\t12000\t16000\t')"
  wait_for 10 "no end signal" grep -qF "$1" "$E2E_TMP/sounds.log"
}

# --- English voices ---------------------------------------------------------------
sound_settings SONLANGUEAnglais
run_voice_race truckhorn
async=SND_FILENAME\|SND_ASYNC
assert_same_text "$(printf '%s\n' "SND_FILENAME	sons/nokia-sms.wav" \
  "$async	sons/cinqGB.wav" "$async	sons/quatreGB.wav" "$async	sons/troisGB.wav" \
  "$async	sons/deuxGB.wav" "$async	sons/unGB.wav" "$async	sons/foghorn.wav" \
  "$async	sons/beep1.wav" "$async	sons/beep1.wav" "$async	sons/beep1.wav" "$async	sons/beep1.wav" \
  "$async	sons/buzz.wav" "$async	sons/youpi.wav" "$async	sons/beep1.wav" \
  "$async	sons/FinCourseVoiture1GB.wav" "$async	sons/FinCourseVoiture2GB.wav" \
  "$async	sons/truckhorn.wav")" "$(sound_log)" "sounds with the English voices"
drv command 1005
drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
e2e_wait_program_exit 30

# --- The operator's own files: entry N is custom\evN.wav, the buzz's left empty ----
sound_settings SONLANGUEPersonn.
for n in $(seq 0 45); do
  if ((n == 3)); then printf '\r\n'; else printf 'custom\\ev%02d.wav\r\n' "$n"; fi
done >"$E2E_DATA_DIR/Private/SonsPerso.sopr"
run_voice_race 'ev05'
custom=SND_FILENAME\|SND_ASYNC\|SND_NODEFAULT
expected=""
# Start (43), countdown 5..1 (34..38), start signal (0), passings (1), best
# lap (2), finish of slots 1 and 2 (6, 7), end of race (5).
for n in 43 34 35 36 37 38 00 01 01 01 01 02 01 06 07 05; do
  expected+="$custom	custom\\ev$n.wav"$'\n'
done
assert_same_text "${expected%$'\n'}" "$(sound_log)" "sounds with the operator's files"
