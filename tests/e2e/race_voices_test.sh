#!/usr/bin/env bash
# The sounds of one short race with the English voices and with the operator's
# own files (an empty entry stays silent), recorded by the program's sound log;
# the French ones are heard in race_default_test. A race by laps of 4 laps
# with a 3 s lap protection: countdown calls, start signal, passing beeps, a
# rejected lap's buzz, a personal best, the finish voices and the end signal.
# One program session: the sound settings read at the start, then read again
# when the sound options dialog closes.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language en

race_session --serial 0x1234
make_race_file "$E2E_TMP/Voix.mtcr" --mode laps --laps 4 --countdown 5 --min-lap 3 \
  --end-laps FINTOURFinirTour --rider "1:Alpha Rider" --rider "2:Bravo Rider"
# Alpha: beep, beep, a 2.5 s lap rejected (buzz), a 3.5 s best lap, finish at lap 4.
# Bravo: three beeps, then finished at his next passing.
passings=(500:1234 800:1235 4000:1235 4100:1234 6600:1234 7200:1235 7600:1234 10700:1234
  10900:1235)
sound_settings() {
  printf '%s\r\n' "$1" SONDECOMPTEoui SONDEPARToui SONPASSAGEoui SONMEILLEURTOURoui SONHORLOGEoui \
    SONFINCOURSEoui SONFINVOITUREoui >"$E2E_DATA_DIR/RéglagesSons.rg"
}

# $1: the file of the end signal, the race's last sound.
run_voice_race() {
  : >"$E2E_TMP/sounds.log"
  run_race "$E2E_TMP/Voix.mtcr" "${passings[@]}"
  wait_results 40 "$(printf '%s\n' \
    'Alpha Rider\t0\t4\t4\t10700\t3100\t3100\t0\t500\t4100\t7600\t10700\t' \
    'Bravo Rider\t0\t4\t4\t10900\t3700\t3200\t0\t800\t4000\t7200\t10900\t')"
  wait_for 10 "no end signal" grep -qF "$1" "$E2E_TMP/sounds.log"
}

# --- English voices ---------------------------------------------------------------
sound_settings SONLANGUEAnglais
use_sound_log
start_with_kx2 en
run_voice_race truckhorn
async=SND_FILENAME\|SND_ASYNC
assert_same_text "$(printf '%s\n' "SND_FILENAME	sons/nokia-sms.wav" \
  "$async	sons/cinqGB.wav" "$async	sons/quatreGB.wav" "$async	sons/troisGB.wav" \
  "$async	sons/deuxGB.wav" "$async	sons/unGB.wav" "$async	sons/foghorn.wav" \
  "$async	sons/beep1.wav" "$async	sons/beep1.wav" "$async	sons/beep1.wav" "$async	sons/beep1.wav" \
  "$async	sons/buzz.wav" "$async	sons/beep1.wav" "$async	sons/youpi.wav" \
  "$async	sons/FinCourseVoiture1GB.wav" "$async	sons/FinCourseVoiture2GB.wav" \
  "$async	sons/truckhorn.wav")" "$(sound_log)" "sounds with the English voices"

# --- The operator's own files: entry N is custom\evN.wav, the buzz's left empty ----
sound_settings SONLANGUEPersonn.
for n in $(seq 0 45); do
  if ((n == 3)); then printf '\r\n'; else printf 'custom\\ev%02d.wav\r\n' "$n"; fi
done >"$E2E_DATA_DIR/Private/SonsPerso.sopr"
# The dialog left with Echap writes nothing; the program reads both files again.
drv batch --dialog "Sound settings" <<'EOF' >/dev/null || e2e_fail "cannot leave the sound options dialog"
command 1014
dlg-click 2
dialog-gone
EOF
run_voice_race 'ev05'
custom=SND_FILENAME\|SND_ASYNC\|SND_NODEFAULT
expected=""
# Start (43), countdown 5..1 (34..38), start signal (0), passings (1), best
# lap (2), finish of slots 1 and 2 (6, 7), end of race (5).
for n in 43 34 35 36 37 38 00 01 01 01 01 01 02 06 07 05; do
  expected+="$custom	custom\\ev$n.wav"$'\n'
done
assert_same_text "${expected%$'\n'}" "$(sound_log)" "sounds with the operator's files"
