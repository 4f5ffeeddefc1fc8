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
start_without_decoder

# Rows: command|caption (fr|es|en)|id|text of control id (fr|es|en). Each
# dialog is opened by its menu command, read and left with Echap, all in one
# driver run: Wine takes a while to start each.
dialog_rows=(
  "1006|Base de données Catégories|Base de datos Categorías|Database Categories|2113|Catégories  (50 max)|Categorías (50 max)|Categories  (50 max)"
  "1007|Base de données Clubs|Base de datos Clubs|Database Clubs|2221|Nom complet :|Nombre completo :|Full name :"
  "1008|Base de données Pilotes|Base de datos Pilotos|Database Pilots|2326|Adresse :| Dirección:|Address :"
  "1009|Pilotes pour la course|Pilotos para la carrera|Pilots for the race|3122|Course internationale|Evento internacional|International event"
  "1010|Durées de course|Duración de carrera|Race durations|1|Valider|Validar|Validate"
  "1011|Options de course|Opciones de la carrera|Race options|3309|A la fin, tous les pilotes doivent finir leur tour|al acabar el tiempo, los pilotos deben completar la vuelta actual|when time is elapsed, the pilots must finish their current lap"
  "1012|Points attribués à l'issue de la course|puntos asignados al final de la carrera|Points allocated at the end of race|3412|écart 1er/2eme|diferancia 1er/2e|gap 1st/2nd"
)
steps="" expected=""
for row in "${dialog_rows[@]}"; do
  IFS='|' read -r command c1 c2 c3 id t1 t2 t3 <<<"$row"
  caption=$(pick "$c1|$c2|$c3")
  steps+="command $command"$'\n'
  steps+="$(batch_line dlg-control "$id" --dialog "$caption")"$'\n'
  steps+="$(batch_line dlg-click 2 --dialog "$caption")"$'\n'
  steps+="$(batch_line dialog-gone --dialog "$caption")"$'\n'
  expected+="$caption: $id $(pick "$t1|$t2|$t3")"$'\n'
done
lines=$(drv batch <<<"$steps") || e2e_fail "a setting dialog did not open or close (the driver says which above)"
actual=""
n=0
while IFS= read -r line; do
  [[ $line == id=* ]] || continue
  IFS='|' read -r _ c1 c2 c3 _ <<<"${dialog_rows[n]}"
  n=$((n + 1))
  id=${line#id=}
  actual+="$(pick "$c1|$c2|$c3"): ${id%% *} ${line#* text=}"$'\n'
done <<<"$lines"
assert_same_text "$expected" "$actual" "texts of the setting dialogs"

# --- Error boxes without the working race file ------------------------------------------------
error_caption=$(pick "Erreur|Error|Error")
race_file_missing=$(pick "Erreur: impossible d'ouvrir le fichier Course|Error : Race file not found|Error : Race file not found")
race_file_unwritable=$(pick "Erreur: impossible d'ouvrir le fichier de course|Error : Race file not found|Error : Race file not found")
opening_icon=$(pick "none|error|error")
points=$(pick "Points attribués à l'issue de la course|puntos asignados al final de la carrera|Points allocated at the end of race")
mv "$E2E_DATA_DIR/Private/Course.mtcr" "$E2E_TMP/Course.mtcr"
# The points dialog: its opening error; Ok cannot write, with the error icon
# in every build, and the dialog closes. The main window reads the durations
# back after their dialog: its own box, with the error icon.
drv batch >/dev/null <<EOF || e2e_fail "the setting dialogs' errors without the race file differ (see above)"
command 1012
$(batch_line answer ok --expect-caption "$error_caption" --expect-text "$race_file_missing" --expect-icon "$opening_icon")
$(batch_line dlg-click 1 --dialog "$points")
$(batch_line answer ok --expect-caption "$error_caption" --expect-text "$race_file_unwritable" --expect-icon error)
$(batch_line dialog-gone --dialog "$points")
command 1010
$(batch_line answer ok --expect-text "$race_file_missing" --expect-icon "$opening_icon")
$(batch_line dlg-click 2 --dialog "$(pick "Durées de course|Duración de carrera|Race durations")")
$(batch_line answer ok --expect-caption "$error_caption" --expect-text "$race_file_missing" --expect-icon error)
no-msgbox --for 1
EOF
# A race file that is there but cannot be read (a folder in its place here):
# the points dialog's Ok does not write its empty record over it.
mkdir "$E2E_DATA_DIR/Private/Course.mtcr"
drv batch >/dev/null <<EOF || e2e_fail "Ok on race points that could not be read differs (see above)"
command 1012
$(batch_line answer ok --expect-caption "$error_caption" --expect-text "$race_file_missing" --expect-icon "$opening_icon")
$(batch_line dlg-click 1 --dialog "$points")
$(batch_line answer ok --expect-caption "$error_caption" --expect-icon error --expect-text "$(pick "Erreur: le fichier Course n'a pas pu être lu à l'ouverture de la fenêtre (un autre programme l'utilisait peut-être): Ok ne le remplace pas.\nFermez la fenêtre (Echap), puis ouvrez-la de nouveau.|Error: the race file could not be read when the window opened (another program may have been using it): Ok does not replace it.\nClose the window (Cancel), then open it again.|Error: the race file could not be read when the window opened (another program may have been using it): Ok does not replace it.\nClose the window (Cancel), then open it again.")")
$(batch_line dlg-click 2 --dialog "$points")
$(batch_line dialog-gone --dialog "$points")
EOF
rmdir "$E2E_DATA_DIR/Private/Course.mtcr"
mv "$E2E_TMP/Course.mtcr" "$E2E_DATA_DIR/Private/Course.mtcr"

# The database dialogs show their errors without icon in every build.
mv "$E2E_DATA_DIR/BaseDonnéesCategories.bd" "$E2E_TMP/categories.bd"
drv batch >/dev/null <<EOF || e2e_fail "no error of the categories dialog (see above)"
command 1006
$(batch_line answer ok --expect-caption "$error_caption" --expect-icon none --expect-text "$(pick "Erreur: impossible d'ouvrir la base de données Catégories|Error : Categories database file not found|Error : Categories database file not found")")
$(batch_line dlg-click 2 --dialog "$(pick "Base de données Catégories|Base de datos Categorías|Database Categories")")
EOF

# A database longer than its table is told in this build's words; one that is
# there but cannot be read (a folder in its place here) is not replaced on Ok.
categories=$(pick "Base de données Catégories|Base de datos Categorías|Database Categories")
for i in $(seq 1 51); do printf 'Cat %02d\t\t\r\n' "$i"; done >"$E2E_DATA_DIR/BaseDonnéesCategories.bd"
drv batch >/dev/null <<EOF || e2e_fail "the lines the categories dialog cannot show were not told (see above)"
command 1006
$(batch_line answer ok --expect-caption "$(pick "Attention|Cuidado|Be carreful")" --expect-icon warning --expect-text "$(pick "Attention: 1 ligne(s) de BaseDonnéesCategories.bd ne peuvent pas être affichées: la liste en montre 50 au plus, et aucune après une ligne sans nom.\nElles restent telles quelles dans le fichier quand il est enregistré.|Cuidado: 1 línea(s) de BaseDonnéesCategories.bd no pueden mostrarse: la lista muestra 50 como máximo, y ninguna después de una línea sin nombre.\nSe conservan tal cual en el archivo al guardarlo.|Be careful: 1 line(s) of BaseDonnéesCategories.bd cannot be shown: the list shows at most 50, and none after a line without a name.\nThey are kept in the file as they are when it is saved.")")
$(batch_line dlg-click 2 --dialog "$categories")
$(batch_line dialog-gone --dialog "$categories")
EOF
rm "$E2E_DATA_DIR/BaseDonnéesCategories.bd"
mkdir "$E2E_DATA_DIR/BaseDonnéesCategories.bd"
drv batch >/dev/null <<EOF || e2e_fail "Ok on a categories database that could not be read differs (see above)"
command 1006
$(batch_line answer ok --expect-caption "$error_caption" --expect-icon none --expect-text "$(pick "Erreur: impossible d'ouvrir la base de données Catégories|Error : Categories database file not found|Error : Categories database file not found")")
$(batch_line dlg-click 1 --dialog "$categories")
$(batch_line answer ok --expect-caption "$error_caption" --expect-icon none --expect-text "$(pick "Erreur: la base de données n'a pas pu être lue à l'ouverture de la fenêtre (un autre programme l'utilisait peut-être): Ok ne la remplace pas.\nFermez la fenêtre (Echap), puis ouvrez-la de nouveau.|Error: the database could not be read when the window opened (another program may have been using it): Ok does not replace it.\nClose the window (Cancel), then open it again.|Error: the database could not be read when the window opened (another program may have been using it): Ok does not replace it.\nClose the window (Cancel), then open it again.")")
$(batch_line dlg-click 2 --dialog "$categories")
$(batch_line dialog-gone --dialog "$categories")
EOF
