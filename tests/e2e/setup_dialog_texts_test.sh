#!/usr/bin/env bash
# e2e-per-language
# What differs between the builds in the database and race setting dialogs:
# their captions and texts, and the icon of their error boxes (none in the
# French build, the error icon in the others, except where every build has
# the same).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup
start_to_main_window "$E2E_LANG"

# Opens the dialog of a menu command by its caption, checks the text of one
# control, and leaves it with Echap.
check_dialog() {
  local command=$1 caption id=$3 expected line
  caption=$(pick "$2")
  expected=$(pick "$4")
  drv command "$command"
  line=$(drv dlg-control "$id" --dialog "$caption") || e2e_fail "no dialog \"$caption\" for command $command"
  assert_eq "$expected" "${line#* text=}" "control $id of \"$caption\""
  drv dlg-click 2 --dialog "$caption"
  drv dialog-gone --dialog "$caption" >/dev/null || e2e_fail "\"$caption\" stayed open"
}

check_dialog 1006 "Base de données Catégories|Base de datos Categorías|Database Categories" \
  2113 "Catégories  (50 max)|Categorías (50 max)|Categories  (50 max)"
check_dialog 1007 "Base de données Clubs|Base de datos Clubs|Database Clubs" \
  2221 "Nom complet :|Nombre completo :|Full name :"
check_dialog 1008 "Base de données Pilotes|Base de datos Pilotos|Database Pilots" \
  2326 "Adresse :| Dirección:|Address :"
check_dialog 1009 "Pilotes pour la course|Pilotos para la carrera|Pilots for the race" \
  3122 "Course internationale|Evento internacional|International event"
check_dialog 1010 "Durées de course|Duración de carrera|Race durations" 1 "Valider|Validar|Validate"
check_dialog 1011 "Options de course|Opciones de la carrera|Race options" \
  3309 "A la fin, tous les pilotes doivent finir leur tour|al acabar el tiempo, los pilotos deben completar la vuelta actual|when time is elapsed, the pilots must finish their current lap"
check_dialog 1012 "Points attribués à l'issue de la course|puntos asignados al final de la carrera|Points allocated at the end of race" \
  3412 "écart 1er/2eme|diferancia 1er/2e|gap 1st/2nd"

# --- Error boxes without the working race file ------------------------------------------------
error_caption=$(pick "Erreur|Error|Error")
race_file_missing=$(pick "Erreur: impossible d'ouvrir le fichier Course|Error : Race file not found|Error : Race file not found")
race_file_unwritable=$(pick "Erreur: impossible d'ouvrir le fichier de course|Error : Race file not found|Error : Race file not found")
mv "$E2E_DATA_DIR/Private/Course.mtcr" "$E2E_TMP/Course.mtcr"
points=(--dialog "$(pick "Points attribués à l'issue de la course|puntos asignados al final de la carrera|Points allocated at the end of race")")

drv command 1012
drv answer ok --expect-caption "$error_caption" --expect-text "$race_file_missing" \
  --expect-icon "$(pick "none|error|error")" >/dev/null || e2e_fail "no opening error of the points dialog"
# Ok cannot write: the error icon in every build, and the dialog closes.
drv dlg-click 1 "${points[@]}"
drv answer ok --expect-caption "$error_caption" --expect-text "$race_file_unwritable" \
  --expect-icon error >/dev/null || e2e_fail "no write error of the points dialog"
drv dialog-gone "${points[@]}" >/dev/null || e2e_fail "the points dialog stayed open"

# The main window reads the durations back after the dialog: its own boxes.
drv command 1010
drv answer ok --expect-text "$race_file_missing" --expect-icon "$(pick "none|error|error")" >/dev/null ||
  e2e_fail "no opening error of the duration dialog"
drv dlg-click 2 --dialog "$(pick "Durées de course|Duración de carrera|Race durations")"
drv answer ok --expect-caption "$error_caption" --expect-text "$race_file_missing" --expect-icon error >/dev/null ||
  e2e_fail "no error of the durations read back"
drv no-msgbox --for 1 || e2e_fail "a further box after the durations read back"
mv "$E2E_TMP/Course.mtcr" "$E2E_DATA_DIR/Private/Course.mtcr"

# The database dialogs show their errors without icon in every build.
mv "$E2E_DATA_DIR/BaseDonnéesCategories.bd" "$E2E_TMP/categories.bd"
drv command 1006
drv answer ok --expect-caption "$error_caption" --expect-icon none \
  --expect-text "$(pick "Erreur: impossible d'ouvrir la base de données Catégories|Error : Categories database file not found|Error : Categories database file not found")" \
  >/dev/null || e2e_fail "no error of the categories dialog"
drv dlg-click 2 --dialog "$(pick "Base de données Catégories|Base de datos Categorías|Database Categories")"
