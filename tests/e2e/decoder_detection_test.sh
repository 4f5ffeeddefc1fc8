#!/usr/bin/env bash
# e2e-per-language
# Decoder detection at start through the real COM path: the box that says what
# answered and the interface settings line written after it, for a KX2 and a
# silent device; in the French build also for a missing settings file (its
# box in every build: missing_files_startup_test.sh).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/decoder_sim.sh"
set_language "${1:-}"

e2e_setup
settings=$E2E_DATA_DIR/RéglagesInterface2.rg
message=$(pick 'Message|Mensajes|Message')

# Waits for the printing warning: the settings line is written after the
# decoder box, before it.
printing_warning_shown() {
  local box
  box=$(drv msgbox --timeout 30) || e2e_fail "no printing warning after the decoder box"
  assert_eq "$(printing_warning_caption "$E2E_LANG")" "$(e2e_field caption "$box")" "box after the decoder box"
}

# Presses OK on the printing warning, the last box of the start, and quits.
finish_start() {
  drv batch >/dev/null <<EOF || e2e_fail "no printing warning after the decoder box, or no closing question"
$(printing_warning_line)
command 1005
answer no --timeout 20
EOF
  e2e_wait_program_exit 20
}

if [[ $E2E_LANG == fr ]]; then
  # --- No settings file: both boxes, and the file is made ------------------------
  rm -f "$settings"
  e2e_start_program "$E2E_LANG"
  drv batch >/dev/null <<EOF || e2e_fail "no settings file box, or no port failure box after it"
$(batch_line answer ok --timeout 30 --expect-caption Erreur --expect-icon none --expect-buttons ok \
  --expect-text "Erreur: impossible d'ouvrir le fichier Interface Port COM")
$(no_decoder_box_line)
EOF
  finish_start
  assert_eq '\t0\tKestrune\r' "$(interface_settings_line)" "settings written without a file"

  # That line reads back as written: no port name, no settings box.
  start_without_decoder
  quit_without_saving
  assert_eq '\t0\tKestrune\r' "$(interface_settings_line)" "settings after reading them back"
fi

# --- A KX2 with serial number 0x1234, on a two-digit port ---------------------------
kx1_text=$(pick 'Interface Kestrune KX1 USB connectée.\r\nLogiciel prêt à fonctionner.|Interfaz Kestrune KX1 USB conectado.\r\nSoftware listo para funcionar.|Interface Kestrune KX1 USB connected.\r\nSoftware ready to operate.')
kx2_text=$(pick 'Décodeur KX2 USB n°004660 connecté.\r\nLogiciel prêt à fonctionner.|Descodificador KX2 USB id.004660 conectado.\r\nSoftware listo para funcionar.|Decoder KX2 USB id.004660 connected.\r\nSoftware ready to operate.')
decoder_sim_start --com 12 --serial 0x1234
# One start up to the decoder box; a KX1 box (the reply missed) is closed with
# the program.
start_to_decoder_box() {
  printf 'COM12\t0\tKestrune\r\n' >"$settings"
  e2e_start_program "$E2E_LANG"
  box=$(drv msgbox --timeout 90) || e2e_fail "no decoder box"
  [[ $(e2e_field text "$box") != "$kx1_text" ]] && return 0
  drv answer ok >/dev/null
  finish_start
  return 1
}
identify_with_retries "start on COM12" start_to_decoder_box
drv answer ok --expect-caption "$message" --expect-icon none --expect-buttons ok \
  --expect-text "$kx2_text" || e2e_fail "no KX2 box"
printing_warning_shown
assert_eq 'COM12\t1\tKestruneKX2\r' "$(interface_settings_line)" "settings after a KX2"
finish_start

# --- A device that does not answer is taken as a KX1 --------------------------------
decoder_sim mode silent
keep_alives=$(decoder_sim_count 'rx keep-alive')
identifies=$(decoder_sim_count 'rx identify')
e2e_start_program "$E2E_LANG"
drv answer ok --timeout 30 --expect-caption "$message" --expect-icon none --expect-buttons ok \
  --expect-text "$kx1_text" ||
  e2e_fail "no KX1 box"
printing_warning_shown
assert_eq 'COM12\t1\tKestrune\r' "$(interface_settings_line)" "settings after a silent device"
if [[ $E2E_LANG == fr ]]; then
  # A KX1 gets nothing but the identify command: no keep-alive.
  sleep 1.2
  assert_eq "$keep_alives" "$(decoder_sim_count 'rx keep-alive')" "keep-alives sent to a KX1"
  assert_eq $((identifies + 1)) "$(decoder_sim_count 'rx identify')" "identify commands"
fi
finish_start
