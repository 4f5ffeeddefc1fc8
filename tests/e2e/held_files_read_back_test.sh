#!/usr/bin/env bash
# Files another program holds for a moment (a virus scanner, a spreadsheet)
# while a setup dialog closes. The starting grid, race options, race
# duration and riders dialogs are each left with Echap while their file is
# held: the main window cannot read it back, says so, and keeps the heat in
# hand. Save then writes the race as it was, and the next heat is counted
# with the same riders, transponders and rules: a race by laps that ends when
# the first rider has ridden 3 (a blank race mode would never end it, blank
# rules would never start its clock, a grid or transponders lost would count
# nothing).
# A setting dialog that opened while the race file was held does not write
# its empty record over the file on Ok.
# Then databases longer than their dialogs' tables keep every line when the
# dialog is closed with Ok, and one the dialog could not read is not replaced.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
work=$E2E_DATA_DIR/Private/Course.mtcr
race=$E2E_TMP/Manche.mtcr
make_race_file "$race" --mode laps --laps 3 --countdown 0 --min-lap 2 \
  --start DEPARTSignalSonore --end-time FINTEMPSSignalSonore --end-laps FINTOURSignalSonore \
  --rider "1:Alpha Rider" --rider "2:Bravo Rider"
# Alpha (transponder 1234) every 2.5 s from 1 s, Bravo (1235) every 2.7 s from
# 1.5 s, above the 2 s lap protection; the first passing counts. Alpha's third
# lap ends the race: Bravo's third passing comes after it.
passings=(1000:1234 1500:1235 3500:1234 4200:1235 6000:1234 6900:1235)
heat_lines=$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t6000\t2500\t2500\t0\t1000\t3500\t6000\t' \
  'Bravo Rider\t0\t2\t2\t4200\t2700\t2700\t0\t1500\t4200\t')

# Start and the passings: the race ends by itself and the results section
# must read the heat.
run_heat() {
  decoder_sim clear-schedule
  arm_passings heat "${passings[@]}"
  drv command 1101
  wait_passings_handled 30
  assert_same_text "$heat_lines" "$(results_lines "$work" 2)" "results of $1"
}
# The lap buttons of both riders, with their bike numbers from the riders database.
expect_grid_in_hand() {
  assert_same_text "$(printf '%s\n' '7+/1' '9+/1' '/0')" "$(control_texts 1501 1502 1503)" \
    "lap buttons $1"
}
save_race() {
  drv command 1003
  file_question yes "$SAVE_QUESTION"
  settle
}
error_line() {
  batch_line answer ok --timeout 30 --expect-caption Erreur --expect-icon "$1" --expect-text "$2"
}
COURSE_FILE_ERROR=$(error_line error "Erreur: impossible d'ouvrir le fichier Course")

# Dialog CAPTION, opened, is left with Echap while PATH is held (HOLD_OPTIONS);
# the boxes (lines of `drv batch`) must follow, and no other.
echap_while_held() {
  local caption=$1 path=$2 hold=$3
  shift 3
  drv dialog --dialog "$caption" >/dev/null || e2e_fail "no dialog $caption"
  e2e_hold_file "$path" $hold
  {
    batch_line dlg-click 2 --dialog "$caption"
    printf '%s\n' "$@"
    batch_line no-msgbox --for 1
  } | drv batch >/dev/null || e2e_fail "the boxes after $caption left while its file was held differ"
  e2e_release_file
  dialog_closed --dialog "$caption"
}

# Dialog CAPTION opened by COMMAND while PATH is held (HOLD: hold options):
# its opening box (ICON TEXT), then, the file free, Ok refused by a box (ICON
# TEXT) and the dialog left with Echap.
ok_refused_after_held_opening() {
  local command=$1 caption=$2 path=$3 hold=$4
  e2e_hold_file "$path" $hold
  drv command "$command"
  drv batch >/dev/null <<EOF || e2e_fail "$caption opened on a held file did not say so"
$(error_line "$5" "$6")
EOF
  e2e_release_file
  drv batch --dialog "$caption" >/dev/null <<EOF || e2e_fail "Ok in $caption wrote over what it could not read"
dlg-click 1
$(error_line "$7" "$8")
dlg-click 2
EOF
  dialog_closed --dialog "$caption"
}

start_with_kx2 fr
load_race_file "$race"
run_heat "the first heat"
save_race
cp "$race" "$E2E_TMP/saved.mtcr"
expect_grid_in_hand "after the first heat"

# --- Each read-back with its file held ----------------------------------------------
# The working race file held, others may read it (its commits fail too).
drv command 1009
echap_while_held "Pilotes pour la course" "$work" --share-read "$COURSE_FILE_ERROR"
expect_grid_in_hand "after the starting grid could not be read back"
drv command 1011
echap_while_held "Options de course" "$work" --share-read "$COURSE_FILE_ERROR" \
  "$(error_line error "Erreur: impossible d'ouvrir le fichier de course")"
drv command 1010
echap_while_held "Durées de course" "$work" --share-read "$COURSE_FILE_ERROR"
# The riders database held, sharing nothing.
drv command 1008
echap_while_held "Base de données Pilotes" "$E2E_DATA_DIR/BaseDonnéesPilotes.bd" "" \
  "$(error_line error "Erreur: impossible d'ouvrir la base de données Pilotes")"
# A setting dialog opened while the race file is held shows none of it: its
# Ok does not write that over the file, and says so.
ok_refused_after_held_opening 1011 "Options de course" "$work" --share-read \
  none "Erreur: impossible d'ouvrir le fichier Course" error \
  "Erreur: le fichier Course n'a pas pu être lu à l'ouverture de la fenêtre (un autre programme l'utilisait peut-être): Ok ne le remplace pas.\nFermez la fenêtre (Echap), puis ouvrez-la de nouveau."
expect_grid_in_hand "after every read-back failed"
assert_same_text "$heat_lines" "$(results_lines "$work" 2)" "results after every read-back failed"

# Save writes the race as it was saved, and the next heat counts as the first.
touch -d 2020-01-01 "$race"
save_race
[[ $race -nt $E2E_TMP/saved.mtcr ]] || e2e_fail "Save did not write the race file"
cmp "$E2E_TMP/saved.mtcr" "$race" || e2e_fail "Save wrote another race than the one in hand"
drv command 1103
drv answer yes --timeout 20 --expect-caption Kestrune >/dev/null || e2e_fail "no Clear question"
run_heat "the heat after the read-backs failed"

# --- Databases longer than the dialogs' tables -----------------------------------------
# 52 categories, 103 clubs, 1005 riders: the dialogs show 50, 100 and 1000, say
# so, and Ok writes every line back as it was.
cd "$E2E_DATA_DIR"
for i in $(seq 1 52); do printf 'Cat %02d\tCatégorie %d\t\r\n' "$i" "$i"; done |
  iconv -f UTF-8 -t CP1252 >BaseDonnéesCategories.bd
for i in $(seq 1 103); do printf 'Club %03d\tMoto-club %d\t\t\t\t\tFrance\t\t\t\r\n' "$i" "$i"; done \
  >BaseDonnéesClubs.bd
for i in $(seq 1 1005); do printf 'Pilote %04d\t\t\t\t\tFrance\t\t\t\t\t\t\t\t\t\t\r\n' "$i"; done \
  >BaseDonnéesPilotes.bd
cd - >/dev/null
for db in Categories Clubs Pilotes; do cp "$E2E_DATA_DIR/BaseDonnées$db.bd" "$E2E_TMP/$db.bd"; done

# command | caption | file | lines beyond | capacity | key list
for dialog in "1006|Base de données Catégories|BaseDonnéesCategories.bd|2|50|2104" \
  "1007|Base de données Clubs|BaseDonnéesClubs.bd|3|100|2204" \
  "1008|Base de données Pilotes|BaseDonnéesPilotes.bd|5|1000|2304"; do
  IFS='|' read -r command caption file beyond capacity list <<<"$dialog"
  drv command "$command"
  drv batch >/dev/null <<EOF || e2e_fail "$caption did not tell the lines it cannot show"
$(batch_line answer ok --timeout 30 --expect-caption Attention --expect-icon warning --expect-text \
  "Attention: $beyond ligne(s) de $file ne peuvent pas être affichées: la liste en montre $capacity au plus, et aucune après une ligne sans nom.\nElles restent telles quelles dans le fichier quand il est enregistré.")
EOF
  items=$(drv dlg-items "$list" --dialog "$caption")
  assert_eq "count=$capacity" "$(grep -o '^count=[0-9]*' <<<"$items")" "records listed in $caption"
  drv dlg-click 1 --dialog "$caption" >/dev/null
  dialog_closed --dialog "$caption"
done
for db in Categories Clubs Pilotes; do
  cmp "$E2E_TMP/$db.bd" "$E2E_DATA_DIR/BaseDonnées$db.bd" || e2e_fail "Ok did not keep every line of $db"
done

# An import of a copy another program holds leaves the list as it was, and
# Ok writes it back whole.
categories=(--dialog "Base de données Catégories")
printf 'Autre\t\t\r\n' >"$E2E_TMP/saison.bds1"
e2e_hold_file "$E2E_TMP/saison.bds1"
drv command 1006
drv answer ok --timeout 30 --expect-caption Attention >/dev/null || e2e_fail "no box of the lines not shown"
drv dlg-click 2108 "${categories[@]}"
drv file-dialog "$E2E_TMP/saison.bds1" >/dev/null || e2e_fail "no import chooser"
drv batch >/dev/null <<EOF || e2e_fail "an import that could not be read was not told"
$(error_line none "Erreur: impossible d'importer la base de données Catégories")
EOF
e2e_release_file
items=$(drv dlg-items 2104 "${categories[@]}")
assert_eq "count=50" "$(grep -o '^count=[0-9]*' <<<"$items")" "categories listed after an import that failed"
drv dlg-click 1 "${categories[@]}"
dialog_closed "${categories[@]}"
cmp "$E2E_TMP/Categories.bd" "$E2E_DATA_DIR/BaseDonnéesCategories.bd" ||
  e2e_fail "Ok after an import that failed did not write the categories back whole"

# A database the dialog could not read (held, sharing nothing, while it
# opened) is not replaced by the dialog's empty table once it is free.
ok_refused_after_held_opening 1006 "Base de données Catégories" "$E2E_DATA_DIR/BaseDonnéesCategories.bd" "" \
  none "Erreur: impossible d'ouvrir la base de données Catégories" none \
  "Erreur: la base de données n'a pas pu être lue à l'ouverture de la fenêtre (un autre programme l'utilisait peut-être): Ok ne la remplace pas.\nFermez la fenêtre (Echap), puis ouvrez-la de nouveau."
cmp "$E2E_TMP/Categories.bd" "$E2E_DATA_DIR/BaseDonnéesCategories.bd" ||
  e2e_fail "the categories database the dialog could not read was changed"
quit_without_saving
