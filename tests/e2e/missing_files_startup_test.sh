#!/usr/bin/env bash
# e2e-per-language
# A start without the data files an install can lack: the two country lists,
# the riders database, the "Private" folder (the working race file, the custom
# sounds and the display settings) and the decoder interface settings. Each
# missing file shows its own box, in this build's language and in order (the
# country lists and the interface settings without an icon, the others with
# the error icon, as in every build), and the start goes on to the main window,
# where the results commit reports the race file it cannot write.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup
rm -rf "$E2E_DATA_DIR/BaseDonnéesPays.bd" "$E2E_DATA_DIR/paysDrapeaux/codesPays.bd" \
  "$E2E_DATA_DIR/BaseDonnéesPilotes.bd" "$E2E_DATA_DIR/Private" "$E2E_DATA_DIR/RéglagesInterface2.rg"

race_file="error|Erreur: impossible d'ouvrir le fichier de course|Error : Race file not found|Error : Race file not found"
# Each row: icon|text (fr|es|en), in the order the boxes come; the caption is
# the error caption.
boxes=(
  "none|Erreur: impossible d'ouvrir la base de données des noms Pays|Error : Countries name database file not found|Error : Countries name database file not found"
  "none|Erreur: impossible d'ouvrir la base de données des codes Pays|Error : Countries code database file not found|Error : Countries code database file not found"
  "error|Erreur: impossible d'ouvrir la base de données Pilotes|Error : Pilots database file not found|Error : Pilots database file not found"
  # One for each section the default race writes into the working race file.
  "$race_file" "$race_file" "$race_file" "$race_file" "$race_file"
  "error|Erreur: impossible d'ouvrir le fichier des sons personnalisés|Error: Custom sounds file not found|Error: Custom sounds file not found"
  "error|Erreur: impossible d'ouvrir le fichier Réglage Affichage|Error: Display settings file not found|Error: Display settings file not found"
  "none|Erreur: impossible d'ouvrir le fichier Interface Port COM|Error: COM Port file not found|Error: COM Port file not found"
)
caption=$(pick "Erreur|Error|Error")
box_line() {
  local icon t1 t2 t3
  IFS='|' read -r icon t1 t2 t3 <<<"$1"
  batch_line answer ok --timeout 30 --expect-caption "$caption" --expect-icon "$icon" --expect-buttons ok \
    --expect-text "$(pick "$t1|$t2|$t3")"
}

e2e_start_program "$E2E_LANG"
# One driver run: Wine takes a while to start each. Nothing else is missing:
# the next boxes are the decoder's and the printing warning.
state=$(drv batch <<EOF
$(for row in "${boxes[@]}"; do box_line "$row"; done)
$(no_decoder_box_line)
$(printing_warning_line)
window-state
command 4105
$(box_line "$race_file")
no-msgbox --for 1
EOF
) || e2e_fail "the boxes of the start or of the results commit differ (the driver says which above)"
assert_eq 1 "$(e2e_field zoomed "$state")" "main window shown maximised"
e2e_screenshot "start-without-data-files-$E2E_LANG"

# The way out, the same in every build: no folder made for what had none.
[[ $E2E_LANG == fr ]] || exit 0
quit_without_saving
[[ ! -e $E2E_DATA_DIR/Private ]] || e2e_fail "the program created Private"
