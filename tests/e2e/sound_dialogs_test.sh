#!/usr/bin/env bash
# The sound options and custom sounds dialogs in the running program: OK with
# the options file missing, a radio and a box writing their own lines, and
# three custom sounds chosen, one listened to, kept by the custom dialog's OK
# while the options dialog is left with Echap.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
options=$E2E_DATA_DIR/RéglagesSons.rg
custom=$E2E_DATA_DIR/Private/SonsPerso.sopr
options_dialog=(--dialog "Options du son")
custom_dialog=(--dialog "Choix des sons pesronnalisés")
sounds='C:\Program Files\Brenvik Dezozazuv\sons perso'
sound_log=$E2E_TMP/sounds.log
export BRENVIK_SOUND_LOG="Z:${sound_log//\//\\}"

mkdir -p "$E2E_DATA_DIR/sons perso"
for name in "moto 20" un "erreur scan"; do
  cp "$(ls "$E2E_DATA_DIR"/sons/*.wav | head -n 1)" "$E2E_DATA_DIR/sons perso/$name.wav"
done
# The file's lines, CR shown, one a line.
file_lines() { sed -e 's/\r/\\r/g' "$1"; }
control_check() { drv dlg-control "$1" "${options_dialog[@]}" | sed 's/.* check=\([^ ]*\) .*/\1/'; }

start_to_main_window fr

# --- The options file missing: the box, then OK writes what the controls show ------------
rm "$options"
drv command 1014
drv answer ok --expect-caption Erreur --expect-icon none \
  --expect-text "Erreur: impossible d'ouvrir le fichier réglages sons" || e2e_fail "no box for the missing file"
assert_eq 1 "$(control_check 3503)" "custom sounds radio for an empty language"
drv dlg-click 1 "${options_dialog[@]}"
drv dialog-gone "${options_dialog[@]}" || e2e_fail "the options dialog did not close"
# The main window reads the file again: it is there now.
drv no-msgbox --for 1 || e2e_fail "a box after OK"
assert_same_text 'SONLANGUEPersonn.\r
SONDECOMPTEnon\r
SONDEPARTnon\r
SONPASSAGEnon\r
SONMEILLEURTOURnon\r
SONHORLOGEnon\r
SONFINCOURSEnon\r
SONFINVOITUREnon\r' "$(file_lines "$options")" "options written without a file"

# --- A radio and a box, each on its own line ----------------------------------------------
drv batch "${options_dialog[@]}" <<'EOF' >/dev/null || e2e_fail "cannot set the French voices and the best lap"
command 1014
dlg-check 3502 1
dlg-check 3507 1
dlg-click 1
dialog-gone
EOF
assert_same_text 'SONLANGUEFrancais\r
SONDECOMPTEnon\r
SONDEPARTnon\r
SONPASSAGEnon\r
SONMEILLEURTOURoui\r
SONHORLOGEnon\r
SONFINCOURSEnon\r
SONFINVOITUREnon\r' "$(file_lines "$options")" "options after French and the best lap"

# --- Custom sounds: bike 20, "un" and the scan error; custom OK, then options Echap -------
cp "$options" "$E2E_TMP/options-before"
drv command 1014
drv dlg-click 3511 "${options_dialog[@]}"
drv batch "${custom_dialog[@]}" <<EOF >/dev/null || e2e_fail "cannot choose the custom sounds"
dlg-select 3545 21
dlg-click 3547
file-dialog "$sounds\\moto 20.wav"
dlg-select 3549 12
dlg-click 3551
file-dialog "$sounds\\un.wav"
dlg-select 3557 2
dlg-click 3559
file-dialog "$sounds\\erreur scan.wav"
dlg-click 3560
dlg-select 3553 1
dlg-click 3556
EOF
assert_eq "$sounds\\erreur scan.wav" "$(drv dlg-control 3558 "${custom_dialog[@]}" | sed 's/.* text=//; s/\\\\/\\/g')" \
  "path shown for the scan error"
drv dlg-click 1 "${custom_dialog[@]}"
drv dialog-gone "${custom_dialog[@]}" || e2e_fail "the custom sounds dialog did not close"
drv dlg-click 2 "${options_dialog[@]}"
drv dialog-gone "${options_dialog[@]}" || e2e_fail "the options dialog did not close"

expected=""
for line in $(seq 1 46); do
  case $line in
    26) expected+="$sounds\\moto 20.wav" ;;
    39) expected+="$sounds\\un.wav" ;;
    46) expected+="$sounds\\erreur scan.wav" ;;
  esac
  expected+=$'\\r\n'
done
assert_same_text "${expected%$'\n'}" "$(file_lines "$custom")" "custom sounds written"
cmp -s "$E2E_TMP/options-before" "$options" || e2e_fail "Echap in the options dialog rewrote its file"
# Listen played the chosen file; the entry without one played nothing.
assert_same_text "SND_FILENAME|SND_ASYNC	$sounds\\erreur scan.wav" "$(tr -d '\r' <"$sound_log")" "sounds played"

drv command 1005
drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
e2e_wait_program_exit 20
