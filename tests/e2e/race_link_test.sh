#!/usr/bin/env bash
# Stop while the heat is armed, then a race during which the KX2 decoder is
# unplugged four times: the race goes on; a first attempt that gets no
# answer reports the loss and the failure, the next one the loss and the
# recovery, with a rider's frame that came behind the reply. The interface
# dialog during the race: closed without a test, the program still looks for
# the decoder and finds it once it is back; a test that gets no answer leaves
# the race on its KX2, found again once it answers; a test that gets the
# answer brings the decoder back at once. The passings after each return count.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
make_race_file "$E2E_TMP/Armee.mtcr" --mode laps --laps 20 --countdown 4 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
make_race_file "$E2E_TMP/Longue.mtcr" --mode laps --laps 20 --countdown 0 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
use_sound_log
start_with_kx2 fr

# --- Stop during the countdown: no race, no end signal, Start possible again ------
# A short countdown, and a wait past its end: a start that Stop did not
# cancel would reset the decoder's clock and sound by then.
load_race_file "$E2E_TMP/Armee.mtcr"
for attempt in 1 2; do
  : >"$E2E_TMP/sounds.log"
  # Start and Stop in one driver run, well within the countdown.
  out=$(drv batch <<'EOF'
send-command 1101
menus
send-command 1102
menus
EOF
) || e2e_fail "Start and Stop not handled ($attempt)"
  armed=$(date +%s.%N)
  assert_eq "grayed enabled" "$(awk '$1 == "item" && $2 == 1002 { printf "%s%s", sep, $3; sep = " " }' <<<"$out")" \
    "Load race while armed, then after Stop ($attempt)"
  grep -qs nokia-sms "$E2E_TMP/sounds.log" || e2e_fail "Start did not arm the heat ($attempt)"
  : >"$E2E_TMP/sounds.log"
done
sleep "$(echo "$armed + 6.5 - $(date +%s.%N)" | bc | sed 's/^-.*/0/')"
assert_eq 0 "$(decoder_sim_count 'rx clock-reset')" "clock resets after Stop during the countdown"
assert_eq "" "$(sound_log)" "sounds after Stop during the countdown"
# Neither armed nor running: closing is asked, not refused.
drv close
drv answer cancel --timeout 20 --expect-caption Attention --expect-icon question \
  --expect-text "Vous voulez quitter!\nSouhaitez-vous sauvegarder la course en cours?" >/dev/null ||
  e2e_fail "the heat still armed or running after Stop during the countdown"
assert_same_text "$(printf '%s\n' 'Alpha Rider\t0\t0\t0\t0\t0\t0\t0\t' 'Bravo Rider\t0\t0\t0\t0\t0\t0\t0\t')" \
  "$(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2)" "results after Stop during the countdown"

# --- The decoder unplugged during a race, back first without answering --------------
run_race "$E2E_TMP/Longue.mtcr" 1000:1234 3500:1234
decoder_sim_wait 'tx passing' 2 20
decoder_sim unplug
decoder_sim passing 1234  # lost with the link
decoder_sim mode silent
sleep 1.5
decoder_sim plug
box=$(drv msgbox --timeout 20) || e2e_fail "no link report after an attempt without answer"
identify_accounted  # that attempt failed on purpose
assert_eq Erreur "$(e2e_field caption "$box")" "caption of the failed attempt's report"
text=$(e2e_field text "$box")
loss='Perte connexion du décodeur KX2 à [0-9:.]+\.\\n'
[[ $text =~ ^${loss}Echec\ à\ la\ récupération\.$ ]] || e2e_fail "failed attempt's report: $text"

# Answering again: the report tells the recovery, the failed attempt giving way.
decoder_sim mode kx2
drv answer ok >/dev/null || e2e_fail "cannot close the failed attempt's report"
# The next attempt's box: 0 for the recovery, left open; 1 for another
# attempt without answer (its box closed).
recovery_box() {
  box=$(drv msgbox --timeout 20) || e2e_fail "no link report after the recovery"
  [[ $(e2e_field caption "$box") == Message ]] && return 0
  IDENTIFY_FAILURE_SEEN=$(date +%s.%N)
  drv answer ok >/dev/null
  return 1
}
# Bravo crosses as the decoder answers: the reply and the first five bytes of
# his frame come in one packet, the rest 10 ms later. The wait ends at the
# reply; the race's reads go on from those five bytes.
recovery_with_bravo() {
  decoder_sim identify-passing 1235 split=12,6 gap=10
  recovery_box
}
identify_with_retries "reconnection during the race" recovery_with_bravo
text=$(e2e_field text "$box")
[[ $text =~ ^${loss}Récupération\ connexion\ décodeur\ KX2\ réussie\ à\ [0-9:.]+\.$ ]] ||
  e2e_fail "link report text: $text"
decoder_sim passing 1234  # behind the box: the race goes on
sleep 2.5
drv answer ok >/dev/null || e2e_fail "cannot close the link report"
decoder_sim passing 1234

# What the driver printed goes with a failure: the step it stopped at.
interface_dialog() {
  local out
  out=$(drv batch --dialog Interface) || e2e_fail "driver batch on the interface dialog failed: $out"
  printf '%s\n' "$out"
}
link_lost() { [[ $(interface_settings_line) == 'COM1\t0\tKestruneKX2\r' ]]; }
lose_the_link() {
  decoder_sim unplug
  wait_for 5 "the link loss not written" link_lost
}

# --- The interface dialog closed without a test: the decoder still looked for ------
lose_the_link
interface_dialog <<'EOF' >/dev/null
command 1016
dlg-click 1
dialog-gone
EOF
decoder_sim plug
identify_with_retries "reconnection after the dialog" recovery_box
[[ $(e2e_field text "$box") =~ ^${loss}Récupération\ connexion ]] ||
  e2e_fail "link report after the dialog: $(e2e_field text "$box")"
drv answer ok >/dev/null || e2e_fail "cannot close the link report"
decoder_sim passing 1234

# --- The interface dialog's test while the decoder is back but still silent -----------
# No answer: the race stays on its KX2, still looked for, and its passings
# count once the decoder answers.
# The dialog opens before the decoder is back: no reconnection attempt runs
# meanwhile, and the test is the first to meet the silent decoder.
decoder_sim mode silent
lose_the_link
interface_dialog <<'EOF' >/dev/null
command 1016
dlg-control 3703
EOF
decoder_sim plug
out=$(interface_dialog <<'EOF'
dlg-select 3704 0
dlg-click 3705
dlg-control 3703
dlg-click 1
dialog-gone
EOF
)
[[ $out == *'Le décodeur KX2 ne répond pas'* ]] || e2e_fail "the test of a silent decoder during the race: $out"
assert_eq 'COM1\t0\tKestruneKX2\r' "$(interface_settings_line)" "settings after a test without answer"
identify_accounted  # that test got no answer on purpose
decoder_sim mode kx2
identify_with_retries "reconnection after a test without answer" recovery_box
[[ $(e2e_field text "$box") =~ ^${loss}Récupération\ connexion ]] ||
  e2e_fail "link report after the test without answer: $(e2e_field text "$box")"
drv answer ok >/dev/null || e2e_fail "cannot close the link report"
decoder_sim passing 1234

# --- The interface dialog's test during the race brings the decoder back -------------
lose_the_link
interface_dialog <<'EOF' >/dev/null
command 1016
dlg-control 3703
EOF
decoder_sim plug
test_in_race() {
  local out
  out=$(interface_dialog <<'EOF'
dlg-select 3704 0
dlg-click 3705
dlg-control 3703
EOF
)
  [[ $out == *'Décodeur KX2 USB n°004660 connecté'* ]] && return 0
  [[ $out == *'Test impossible'* ]] && e2e_fail "the test was refused after the decoder was lost"
  return 1
}
identify_with_retries "test in the interface dialog during the race" test_in_race
close_interface_dialog_supervised
assert_eq 'COM1\t1\tKestruneKX2\r' "$(interface_settings_line)" "settings after the test"
decoder_sim passing 1234
decoder_sim_handled
drv no-msgbox --for 0.5 || e2e_fail "a link report after the dialog's test"
drv send-command 1102 >/dev/null || e2e_fail "Stop not handled"
# Two passings before the loss and two after the reconnection, one after each
# of the three returns with the dialog; the one sent while unplugged never
# arrived. Bravo's came behind the reply of the first reconnection.
[[ $(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 1) =~ ^Alpha\ Rider\\t0\\t7\\t7\\t ]] ||
  e2e_fail "Alpha's 7 laps not in the results: $(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 1)"
[[ $(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 | sed -n 2p) =~ ^Bravo\ Rider\\t0\\t1\\t1\\t ]] ||
  e2e_fail "Bravo's lap behind the reply not in the results: $(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2)"
assert_eq 1 "$(decoder_sim_count 'tx lost')" "passings sent while unplugged"
