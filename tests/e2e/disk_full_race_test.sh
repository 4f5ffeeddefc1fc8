#!/usr/bin/env bash
# A heat run to its end on a data folder whose disk fills mid-race (the
# full-disk shim of full_disk_shim.c): the results commit at the end fails
# with its box and the heat lives only in memory. The starting grid refuses
# to open on a race file that cannot take the heat, the closing report shows
# the heat itself, Save as puts it on another folder while the disk stays
# full, and once the disk is freed Save writes it exactly; the grid then
# opens and closes (Echap, Ok) with every lap kept.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
data=$E2E_DATA_DIR
work=$data/Private/Course.mtcr
races=$E2E_TMP/races
mkdir -p "$races"
build_full_disk_shim
make_race_file "$E2E_TMP/Finale.mtcr" --name Finale --mode laps --laps 3 --countdown 0 \
  --end-laps FINTOURSignalSonore --rider "2:Alpha Rider" --rider "5:Bravo Rider"
LD_PRELOAD=$FULL_DISK_SHIM BRENVIK_FULL_DISK_DIR=$(realpath "$data") start_with_kx2 fr

race_file_box_line() {
  batch_line answer ok --timeout 30 --expect-caption Erreur --expect-icon error \
    --expect-text "Erreur: impossible d'ouvrir le fichier de course"
}
report="Rapport de cloture"
grid=(--dialog "Pilotes pour la course")

# --- The race: the disk fills once it has started ---------------------------------
# Alpha's third lap ends it; Bravo has two.
run_race "$E2E_TMP/Finale.mtcr" 1000:1234 1500:1235 3500:1234 4000:1235 6000:1234
settle
started=$(results_lines "$work" 5)
touch "$BRENVIK_FULL_DISK_FLAG"
before=$(data_folder_sums)
drv batch >/dev/null <<EOF || e2e_fail "no box for the results commit at the end of the race"
$(race_file_box_line)
EOF
wait_passings_handled 10
assert_same_text "$started" "$(results_lines "$work" 5)" "working race file after the failed commit"
heat=$(printf '%s\n' '(NA)\t0\t0\t0\t1500000000\t0\t1500000000\t1500000000\t' \
  'Alpha Rider\t0\t3\t3\t6000\t2500\t2500\t0\t1000\t3500\t6000\t' \
  '(NA)\t0\t0\t0\t1500000000\t0\t1500000000\t1500000000\t' \
  '(NA)\t0\t0\t0\t1500000000\t0\t1500000000\t1500000000\t' \
  'Bravo Rider\t0\t2\t2\t4000\t2500\t2500\t0\t1500\t4000\t')

# --- The starting grid: its box, and no dialog to read an older heat back ----------
drv batch >/dev/null <<EOF || e2e_fail "the starting grid on a full disk: no box"
command 1009
$(race_file_box_line)
EOF
settle
drv dialog-gone --timeout 1 "${grid[@]}" >/dev/null ||
  e2e_fail "the starting grid opened on a race file that could not take the heat"

# --- The closing report: the heat in memory ------------------------------------------
drv batch >/dev/null <<EOF || e2e_fail "the closing report on a full disk: not its boxes"
command 4102
$(race_file_box_line)
answer ok --timeout 30 --expect-caption Erreur --expect-text "Erreur: impossible d'ouvrir le fichier des coordonnées web"
EOF
drv dialog --dialog "$report" >/dev/null || e2e_fail "no closing report on a full disk"
drv answer ok --timeout 10 --expect-caption Erreur \
  --expect-text "Erreur: impossible d'enregistrer l'image du rapport WebResults/Archive.bmp" >/dev/null ||
  e2e_fail "no box for the report image on a full disk"
drv no-msgbox --for 1 || e2e_fail "another box with the report on a full disk"
e2e_window_shot report-full-disk --client --dialog "$report"
drv batch --dialog "$report" <<EOF
dlg-click 2
dialog-gone
EOF

# --- Save as onto another folder while the disk stays full -------------------------
drv command 1004
drv file-dialog "$races/Finale" >/dev/null || e2e_fail "no save chooser"
drv batch >/dev/null <<<"$(race_file_box_line)" || e2e_fail "no box for the results commit of Save as"
wait_title "$(race_title "$races/Finale")"
drv no-msgbox --for 1 || e2e_fail "Save as onto another folder failed on a full data disk"
assert_same_text "$heat" "$(results_lines "$races/Finale.mtcr" 5)" "the heat saved while the disk is full"
cp "$races/Finale.mtcr" "$E2E_TMP/saved-on-full-disk.mtcr"
assert_same_text "$before" "$(data_folder_sums)" "data folder while the disk is full"

# --- The disk freed: Save writes the heat exactly, the report reads it back ----------
rm "$BRENVIK_FULL_DISK_FLAG"
touch -d 2020-01-01 "$races/Finale.mtcr"
drv command 1003
file_question yes "$SAVE_QUESTION"
wait_for 20 "Save did not write the race's file" test "$races/Finale.mtcr" -nt "$E2E_TMP/saved-on-full-disk.mtcr"
settle
cmp "$races/Finale.mtcr" "$work" || e2e_fail "Save did not copy the working race file"
cmp "$races/Finale.mtcr" "$E2E_TMP/saved-on-full-disk.mtcr" ||
  e2e_fail "Save once the disk was freed differs from Save as on the full disk"
drv command 4102
drv dialog --dialog "$report" >/dev/null || e2e_fail "no closing report"
drv no-msgbox --for 2 || e2e_fail "a box with the report"
e2e_window_shot report-disk-freed --client --dialog "$report"
assert_eq 0 "$(compare -metric AE "$E2E_OUT/report-full-disk.png" "$E2E_OUT/report-disk-freed.png" null: 2>&1)" \
  "pixels of the report on the full disk that differ from the report read back"
drv batch --dialog "$report" <<EOF
dlg-click 2
dialog-gone
EOF

# --- The starting grid, Echap then Ok: the heat read back whole --------------------
for button in 2 1; do
  drv command 1009
  drv dlg-click "$button" "${grid[@]}" || e2e_fail "no starting grid dialog"
  dialog_closed "${grid[@]}"
  assert_same_text "$heat" "$(results_lines "$work" 5)" "results after the starting grid (button $button)"
done
quit_without_saving
