#!/usr/bin/env bash
# The decoder interface dialog against the decoder simulator on the real COM
# path: a KX2 found with its serial number and supervised by the main window
# once the dialog is closed, a silent device taken as a KX1, a port that does
# not exist, the model radios, and a settings line with over-long tokens.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/decoder_sim.sh"
set_language fr

e2e_setup
settings=$E2E_DATA_DIR/RéglagesInterface2.rg
dialog=(--dialog Interface)

kx2_text=" Tentative d'ouverture du port COM:\\r\\n Ouverture du port COM OK !\\r\\n Décodeur KX2 USB n°000513 connecté !\\r\\n Logiciel prêt à fonctionner !"
kx1_text=" Tentative d'ouverture du port COM:\\r\\n Ouverture du port COM OK !\\r\\n Interface KX1 USB prête à fonctionner !\\r\\n Logiciel prêt à fonctionner !"
failed_text=" Tentative d'ouverture du port COM:\\r\\n Echec à l'ouverture du port COM !"
green='30 200 60'
red='220 30 30'

# Driver commands of standard input on the dialog, in one driver run.
on_dialog() { drv batch "${dialog[@]}" || e2e_fail "driver batch on the interface dialog failed"; }
# From a batch's output: the Nth text control ID showed (escaped as the
# driver prints it), its check state, the port list's selection.
text_of() { sed -n "s/^id=$1 .* text=//p" <<<"$2" | sed -n "${3:-1}p"; }
check_of() { sed -n "s/^id=$1 .* check=\([^ ]*\) .*/\1/p" <<<"$2"; }
port_selected() { sed -n 's/^selected=//p' <<<"$1"; }
# The lamp's centre "R G B" in a shot of the dialog, kept as NAME, taken
# where a batch's window-shot found the dialog.
lamp_in() {
  import -window root -display "$DISPLAY" -crop "$(e2e_field client "$2")" +repage "$E2E_OUT/$1.png"
  e2e_pixels "$E2E_OUT/$1.png" 300 390 1 1 | xargs
}

decoder_sim_start --com 5 --serial 0x0201
start_to_main_window fr

# --- A KX2 on COM5 -------------------------------------------------------------------
out=$(on_dialog <<'EOF'
command 1016
dlg-control 3703 3701
window-shot
EOF
)
# The start found no decoder on the shipped port.
assert_eq " Port COM non ouvert !|1|$red" "$(text_of 3703 "$out")|$(check_of 3701 "$out")|$(lamp_in interface-at-opening "$out")" \
  "status, KX1 radio and lamp at opening"
test_kx2() {
  out=$(on_dialog <<'EOF'
dlg-select 3704 4
dlg-click 3705
dlg-control 3703 3702
window-shot
EOF
)
  [[ $(text_of 3703 "$out") != "$kx1_text" ]]
}
identify_with_retries "test in the interface dialog" test_kx2
assert_eq "$kx2_text" "$(text_of 3703 "$out")" "status after finding the KX2"
assert_eq "1|$green" "$(check_of 3702 "$out")|$(lamp_in interface-kx2-found "$out")" "KX2 radio and lamp after the test"
assert_eq 'COM5\t1\tKestruneKX2\r' "$(interface_settings_line)" "settings after finding the KX2"
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
cp "$E2E_OUT/interface-kx2-found.png" "$BRENVIK_BUILD_DIR/artifacts/"

# Closed: the main window reads the file at its next tick and supervises the
# KX2 on the port the test left open.
close_interface_dialog_supervised

# --- A device that does not answer is a KX1; the KX2 radio by hand changes nothing ---
decoder_sim mode silent
out=$(on_dialog <<'EOF'
command 1016
dlg-control 3703
dlg-items 3704
dlg-click 3705
dlg-control 3703 3701
dlg-check 3702 1
dlg-click 1
dialog-gone
EOF
)
assert_eq ' Interface KX2 USB prête à fonctionner.|4' "$(text_of 3703 "$out")|$(port_selected "$out")" \
  "status and port at opening after the KX2"
assert_eq "$kx1_text|1" "$(text_of 3703 "$out" 2)|$(check_of 3701 "$out")" "status and KX1 radio after a silent device"
assert_eq 'COM5\t1\tKestrune\r' "$(interface_settings_line)" "settings after a silent device, the KX2 radio and Ok"
# A KX1 gets no keep-alive.
keep_alives=$(decoder_sim_count 'rx keep-alive')
sleep 1.2
assert_eq "$keep_alives" "$(decoder_sim_count 'rx keep-alive')" "keep-alives sent to a KX1"

# --- A port that does not exist -------------------------------------------------------
out=$(on_dialog <<'EOF'
command 1016
dlg-select 3704 8
dlg-click 3705
dlg-control 3703
window-shot
EOF
)
assert_eq "$failed_text|$red" "$(text_of 3703 "$out")|$(lamp_in interface-missing-port "$out")" \
  "status and lamp for a missing port"
assert_eq 'COM9\t0\tKestrune\r' "$(interface_settings_line)" "settings for a missing port"
on_dialog <<'EOF' >/dev/null
dlg-close
dialog-gone
EOF

# --- Over-long tokens in the settings line: read within their fields ------------------
long=$(printf 'X%.0s' {1..40})
printf 'COM5%s\t1\tKestruneKX2%s\r\n' "$long" "$long" >"$settings"
out=$(on_dialog <<'EOF'
command 1016
dlg-items 3704
dlg-control 3703
key escape
dialog-gone
EOF
)
assert_eq "-1|" "$(port_selected "$out")|$(text_of 3703 "$out")" "no port and no status for over-long tokens"
# The main window reads the same line at its next tick.
sleep 0.5
drv window-state >/dev/null || e2e_fail "the program is gone after reading the over-long line"

drv command 1005
drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
e2e_wait_program_exit 20
