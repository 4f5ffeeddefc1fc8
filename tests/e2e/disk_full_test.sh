#!/usr/bin/env bash
# The disk fills while the program runs (a full disk or USB stick): every
# write into the data folder fails with "no space", through the shim of
# full_disk_shim.c preloaded into Wine. The results commit, Ok of the
# categories dialog and Quit each show their box, and every file of the data
# folder stays byte for byte as it was, with no temporary file left behind.
# First the unit tests of the replacement step on the same full disk. A heat
# on a disk that fills mid-race: disk_full_race_test.sh.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
data=$E2E_DATA_DIR
build_full_disk_shim
shim=$FULL_DISK_SHIM

# --- the replacement step: a write failing part way, at the close, and every writer ---
unit_exe=$BRENVIK_BUILD_DIR/tests/unit/unit_tests_fr.exe
[[ -f $unit_exe ]] || e2e_fail "no $unit_exe: build the tree first"
output=$E2E_TMP/logs/full-disk-tests.log
# The unit tests work in folders under the prefix's drive C.
LD_PRELOAD=$shim BRENVIK_FULL_DISK_DIR=$(realpath "$WINEPREFIX/drive_c") \
  wine "$unit_exe" --gtest_filter='WholeFileFullDisk.*' --gtest_color=no >"$output" 2>&1 ||
  { cat "$output" >&2; e2e_fail "the full-disk unit tests failed"; }
grep -q '^\[  PASSED  \] 2 tests' "$output" || { cat "$output" >&2; e2e_fail "not every full-disk unit test ran"; }
! grep -q SKIPPED "$output" || e2e_fail "full-disk unit tests were skipped"
[[ ! -e $BRENVIK_FULL_DISK_FLAG ]] || e2e_fail "the unit tests left the disk full"

# --- the program ---
# Live publishing on, as a heat leaves it: Quit would switch it off.
crlf_lines "$(printf '1\t1\t')" Rouen_12_05_2024 France "" >"$data/WebResults/CoordonneesWeb.txt"
crlf_lines "$(printf 'Cadets\t12-14 ans\t')" >"$data/BaseDonnéesCategories.bd"
LD_PRELOAD=$shim BRENVIK_FULL_DISK_DIR=$(realpath "$data") start_without_decoder

error_box() {
  batch_line answer ok --timeout 30 --expect-caption Erreur --expect-text "$1"
}
before=$(data_folder_sums)
touch "$BRENVIK_FULL_DISK_FLAG"

# The results commit rewrites the working race file.
drv batch >/dev/null <<EOF || e2e_fail "no box for the results commit on a full disk"
command 4105
$(error_box "Erreur: impossible d'ouvrir le fichier de course")
EOF
assert_same_text "$before" "$(data_folder_sums)" "data folder after the results commit"

# Ok of the categories dialog writes its database.
categories=(--dialog "Base de données Catégories")
drv command 1006
drv dlg-set-text 2107 "Toutes cylindrées" "${categories[@]}"
drv dlg-click 1 "${categories[@]}"
drv batch >/dev/null <<EOF || e2e_fail "no box for the categories database on a full disk"
$(error_box "Erreur: impossible d'ouvrir la base de données Catégories")
EOF
# Once the main window answers, the dialog is gone if Ok closed it; one kept
# open with the edits is left by Echap.
drv send-command 1 >/dev/null
drv dialog-gone --timeout 0 "${categories[@]}" 2>/dev/null || drv dlg-click 2 "${categories[@]}"
dialog_closed "${categories[@]}"
assert_same_text "$before" "$(data_folder_sums)" "data folder after Ok of the categories"

# Quit writes the display settings and the web settings.
drv batch >/dev/null <<EOF || e2e_fail "the boxes of Quit on a full disk differ"
command 1005
answer no --timeout 20
$(error_box "Erreur: impossible d'ouvrir le fichier Réglage Affichage")
$(error_box "Erreur: impossible d'ouvrir le fichier des coordonnées web")
EOF
e2e_wait_program_exit 30
assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code"
rm "$BRENVIK_FULL_DISK_FLAG"
assert_same_text "$before" "$(data_folder_sums)" "data folder after Quit"
