#!/usr/bin/env bash
# The decoder interface dialog during a race whose KX2 was unplugged: closed
# without a test, the program still looks for the decoder and finds it once
# it is back; the dialog's test brings the decoder back at once. Either way
# the passings after it count.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
make_race_file "$E2E_TMP/Longue.mtcr" --mode laps --laps 20 --countdown 0 \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
start_with_kx2 fr

interface_dialog() { drv batch --dialog Interface || e2e_fail "driver batch on the interface dialog failed"; }
link_lost() { [[ $(interface_settings_line) == 'COM1\t0\tKestruneKX2\r' ]]; }
lost_link() {
  decoder_sim unplug
  wait_for 5 "the link loss not written" link_lost
}
alpha_laps() { results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 1 | awk -F'\\\\t' '{ print $4 }'; }

load_race_file "$E2E_TMP/Longue.mtcr"
drv command 1101
decoder_sim_wait 'tx clock-echo' 1 10
decoder_sim passing 1234 5000

# --- Closed without a test: the reconnection goes on ----------------------------------
lost_link
interface_dialog <<'EOF' >/dev/null
command 1016
dlg-click 1
dialog-gone
EOF
decoder_sim plug
recovery_box() {
  box=$(drv msgbox --timeout 20) || e2e_fail "no reconnection after the dialog closed without a test"
  [[ $(e2e_field caption "$box") == Message ]] && return 0
  drv answer ok >/dev/null
  return 1
}
identify_with_retries "reconnection after the dialog" recovery_box
[[ $(e2e_field text "$box") == *'Récupération connexion décodeur KX2 réussie'* ]] ||
  e2e_fail "link report: $(e2e_field text "$box")"
drv answer ok >/dev/null
decoder_sim passing 1234 20000

# --- The dialog's test during the race brings the decoder back --------------------------
lost_link
test_in_race() {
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
interface_dialog <<'EOF' >/dev/null
command 1016
dlg-control 3703
EOF
decoder_sim plug
identify_with_retries "test in the interface dialog during the race" test_in_race
keep_alives=$(decoder_sim_count 'rx keep-alive')
interface_dialog <<'EOF' >/dev/null
dlg-click 1
dialog-gone
EOF
decoder_sim_wait 'rx keep-alive' $((keep_alives + 2)) 5
assert_eq 'COM1\t1\tKestruneKX2\r' "$(interface_settings_line)" "settings after the test"
decoder_sim passing 1234 35000
decoder_sim passing 1234 50000
decoder_sim_wait 'tx passing' 4 10
sleep 0.5
drv no-msgbox --for 0.5 || e2e_fail "a link report after the dialog's test"
drv command 1102
for _ in $(seq 1 100); do
  [[ $(alpha_laps) == 4 ]] && break
  sleep 0.2
done
assert_eq 4 "$(alpha_laps)" "Alpha's laps: before the loss, after each return"
