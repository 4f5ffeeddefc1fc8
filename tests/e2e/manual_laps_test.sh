#!/usr/bin/env bash
# e2e-per-language
# The lap buttons in a race of a few seconds, with the confirmation box's
# texts of each build. In the French build: two add presses 300 ms apart
# under a 20 s lap protection both count; with the confirmation box, No
# changes nothing; a box answered Yes after the race was stopped behind it
# changes nothing either.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language "${1:-fr}"

race_session --mode kx1
write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Rider One|MCB|12|MX2|001235"
make_race_file "$E2E_TMP/Laps.mtcr" --minutes 1 --countdown 0 --min-lap 20 \
  --end-time FINTEMPSSignalSonore --rider "1:Alpha Rider" --rider "2:Rider One"
use_sound_log
start_to_main_window "$E2E_LANG"
load_race_file "$E2E_TMP/Laps.mtcr"
[[ $E2E_LANG != fr ]] ||
  assert_eq "$(printf '%s\n' '12+/1' '12-/1')" "$(control_texts 1502 1532)" "the lap buttons of slot 2"

ADD_TEXT="1 tour va être ajouté à la moto '# 12'- Rider One !\nVeuillez confirmer !|1 vuelta será añadido a la moto '# 12'- Rider One !\nPor favor confirmar !|1 lap will be added to the bike '# 12'- Rider One !\nPlease confirm !"
REMOVE_TEXT="1 tour va être retiré à la moto '# 12'- Rider One !\nVeuillez confirmer !|1 vuelta será removido a la moto '# 12'- Rider One !\nPor favor confirmar !|1 lap will be removed from the bike '# 12'- Rider One !\nPlease confirm !"
lap_question_line() {
  batch_line answer "$1" --expect-caption Kestrune --expect-icon question --expect-buttons yes,no \
    --expect-text "$(pick "$2")"
}
# Passing count and laps of Rider One in the results section.
rider_one() { results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 | sed -n 2p | awk -F'\\\\t' '{ print $3, $4 }'; }

drv command 1101
# The start signal sounds when the race starts.
wait_for 20 "the race start" grep -q foghorn "$E2E_TMP/sounds.log"
sleep 0.3
drv send-command 1502
if [[ $E2E_LANG == fr ]]; then
  sleep 0.3
  drv send-command 1502
fi

# The questions of the confirmation box (one lap to remove is there).
drv batch >/dev/null <<EOF || e2e_fail "lap button questions not as expected (see above)"
click 1205
window-state
click 1502
$(lap_question_line no "$ADD_TEXT")
click 1532
$(lap_question_line no "$REMOVE_TEXT")
EOF
# What the answers do is the same in every build.
[[ $E2E_LANG == fr ]] || exit 0

# Stop is handled behind the open box; the Yes that follows finds no race.
drv batch >/dev/null <<EOF || e2e_fail "the lap question after Stop not as expected (see above)"
click 1502
msgbox
command 1102
window-state
$(lap_question_line yes "$ADD_TEXT")
send-command 4105
EOF
# The results section, from the records as they are now.
assert_eq "2 2" "$(rider_one)" "Rider One's passings and laps after the race"
