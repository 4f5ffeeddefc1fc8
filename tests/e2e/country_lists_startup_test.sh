#!/usr/bin/env bash
# e2e-per-language
# A start without the two country lists and the riders database: each missing
# file shows its own box, in this build's language (the country lists without
# an icon, the riders database with the error icon, as in every build), and
# the start goes on to the main window.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup
rm -f "$E2E_DATA_DIR/BaseDonnéesPays.bd" "$E2E_DATA_DIR/paysDrapeaux/codesPays.bd" \
  "$E2E_DATA_DIR/BaseDonnéesPilotes.bd"

# Each row: icon|text (fr|es|en), in the order the boxes come.
boxes=(
  "none|Erreur: impossible d'ouvrir la base de données des noms Pays|Error : Countries name database file not found|Error : Countries name database file not found"
  "none|Erreur: impossible d'ouvrir la base de données des codes Pays|Error : Countries code database file not found|Error : Countries code database file not found"
  "error|Erreur: impossible d'ouvrir la base de données Pilotes|Error : Pilots database file not found|Error : Pilots database file not found"
)
caption=$(pick "Erreur|Error|Error")

e2e_start_program "$E2E_LANG"
for row in "${boxes[@]}"; do
  IFS='|' read -r icon t1 t2 t3 <<<"$row"
  text=$(pick "$t1|$t2|$t3")
  drv answer ok --timeout 30 --expect-caption "$caption" --expect-icon "$icon" --expect-buttons ok \
    --expect-text "$text" || e2e_fail "box \"$text\" not as expected"
done
# Nothing else is missing: the next boxes are the decoder's and the printing warning.
answer_no_decoder_box || e2e_fail "no decoder box"
drv answer ok --timeout 30 --expect-caption "$(printing_warning_caption "$E2E_LANG")" >/dev/null ||
  e2e_fail "the start did not go on to the printing warning"
state=$(drv window-state)
assert_eq 1 "$(e2e_field zoomed "$state")" "main window shown maximised"
e2e_screenshot "start-without-country-lists-$E2E_LANG"

drv command 1005
drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
e2e_wait_program_exit 20
assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code"
