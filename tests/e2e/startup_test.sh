#!/usr/bin/env bash
# e2e-per-language
# First start in a fresh data folder without the settings files that cost a
# box each when missing: the start-up boxes in their order up to the printing
# warning, the maximised main window, and quitting without saving.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup

# --- Start-up boxes ----------------------------------------------------------
# A settings file of the data folder that is missing costs one box at start;
# the install ships them all, so they are removed here.
# Each row: file|caption (fr|es|en)|icon|text (fr|es|en).
start_boxes=(
  "RéglagesSons.rg|Erreur|Error|Error|error|Erreur: impossible d'ouvrir le fichier réglages sons|Error: Sound settings file not found|Error: Sound settings file not found"
  "Private/SonsPerso.sopr|Erreur|Error|Error|error|Erreur: impossible d'ouvrir le fichier des sons personnalisés|Error: Custom sounds file not found|Error: Custom sounds file not found"
  "Private/RéglagesAffichage.rgsc|Erreur|Error|Error|error|Erreur: impossible d'ouvrir le fichier Réglage Affichage|Error: Display settings file not found|Error: Display settings file not found"
)
# No decoder on the shipped settings' COM1: the decoder box comes before the warning.
start_boxes+=("|Message|Mensajes|Message|none|Echec à l'ouverture du port COM|El puerto COM no pudo abrirse|Could not open the COM Port")
warning_en="The printing of documents with the latest versions of Windows 11 can produce a bug resulting in software closure.\\nIf your computer run under W11, before any using of the software, verify this by doing 2 consecutive document printing. If the bug appears, the printing of race results should not be done directly, but by using screenshots.\\nWe curently work on solving this problem."
start_boxes+=("|Message Important|Important Message|Important Message|warning|Les impressions de documents avec les dernières versions de Windows 11 peuvent provoquer un bug entrainant la fermeture du logiciel.\\nSi vous êtes sous W11, avant toute utilisation du logiciel, veuillez tester l'impression en imprimant au moins 2 documents consécutifs. Si ce bug apparait, pour pouvoir imprimer un document de course à partir du logiciel, il ne faudra pas l'imprimer directement, mais passer par une capture d'écran.\\nNous travaillons actuellement à une résolution de ce problème.|$warning_en|$warning_en")

for row in "${start_boxes[@]}"; do
  file=${row%%|*}
  [[ -z $file ]] || rm -f "$E2E_DATA_DIR/$file"
done
e2e_start_program "$E2E_LANG"
for row in "${start_boxes[@]}"; do
  IFS='|' read -r file c1 c2 c3 icon t1 t2 t3 <<<"$row"
  caption=$(pick "$c1|$c2|$c3")
  text=$(pick "$t1|$t2|$t3")
  drv answer ok --timeout 30 --expect-caption "$caption" --expect-icon "$icon" --expect-buttons ok \
    --expect-text "$text" || e2e_fail "start-up box ${file:+for missing $file }\"$caption\" not as expected"
done
drv no-msgbox --for 2 || e2e_fail "a box showed after the printing warning"

# --- Main window --------------------------------------------------------------
state=$(drv window-state)
assert_eq Kestrune "$(e2e_field title "$state")" "window title"
assert_eq 1 "$(e2e_field visible "$state")" "window visible"
assert_eq 1 "$(e2e_field zoomed "$state")" "window zoomed"
assert_eq 0 "$(e2e_field iconic "$state")" "window iconic"
assert_eq "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}" "$(e2e_field screen "$state")" "screen size"
IFS=, read -r left top right bottom <<<"$(e2e_field window "$state")"
((left <= 0 && top <= 0 && right >= E2E_SCREEN_WIDTH && bottom >= E2E_SCREEN_HEIGHT)) ||
  e2e_fail "the maximised window $left,$top,$right,$bottom does not cover the ${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT} desktop"
IFS=, read -r _ _ client_right client_bottom <<<"$(e2e_field client "$state")"
assert_eq "$E2E_SCREEN_WIDTH" "$client_right" "client area width"
((client_bottom > E2E_SCREEN_HEIGHT - 100)) || e2e_fail "client area only $client_bottom pixels high"
e2e_screenshot "main-window-without-settings-files-$E2E_LANG"

# --- Quit without saving ----------------------------------------------------------
case $E2E_LANG in
  fr) question="Vous voulez quitter!\\nSouhaitez-vous sauvegarder la course en cours?" closing=Attention ;;
  es) question="Quiere salir del software.\\n¿Desea guardar la carrera actual?" closing=Cuidado ;;
  en) question="You wish to quit !\\nDo you want to save the current race ?" closing="Be carreful" ;;
esac
drv command 1005
drv answer no --expect-caption "$closing" --expect-icon question --expect-buttons yes,no,cancel \
  --expect-text "$question" || e2e_fail "closing question not as expected"
e2e_wait_program_exit 20
assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code after Quit, No"
