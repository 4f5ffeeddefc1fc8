#!/usr/bin/env bash
# e2e-per-language
# The texts of the File menu's questions, of Clear, of the errors of a
# damaged race file and of Save as onto the program's own race file, in each
# build.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language "${1:-}"

e2e_setup
write_rider_database "Alpha Rider|MCA|7|MX1|000101"
make_race_file "$E2E_TMP/Manche.mtcr" --rider "1:Alpha Rider:20000,41000"
# The same race with its durations and options sections gone, and Alpha's
# passing count one no race holds.
/usr/bin/python3 - "$E2E_TMP/Manche.mtcr" "$E2E_TMP/Abimee.mtcr" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
data = data.replace("Course1DuréesCourse".encode("cp1252"), b"XDurees").replace(b"Course1OptionsCourse", b"XOptions")
data = data.replace(b"Alpha Rider\t0\t2\t", b"Alpha Rider\t0\t99999\t")
open(sys.argv[2], "wb").write(data)
EOF
start_without_decoder

error_box_line() {
  batch_line answer ok --expect-caption "$(pick 'Erreur|Error|Error')" --expect-icon error --expect-text "$(pick "$1")"
}
PREVIOUS_RUN_REFUSED="Erreur: ZiRevezRace.mtcr est la copie de la course de la session précédente, remplacée à chaque démarrage du logiciel.\nVeuillez enregistrer la course sous un autre nom.|Error: ZiRevezRace.mtcr is the copy of the previous run's race, replaced at every start of the program.\nPlease save the race under another name.|Error: ZiRevezRace.mtcr is the copy of the previous run's race, replaced at every start of the program.\nPlease save the race under another name."
# One driver run for all: Wine takes a while to start each.
drv batch --timeout 20 >/dev/null <<EOF || e2e_fail "the File menu's questions or a damaged file's errors differ (see above)"
command 1001
$(file_question_line cancel "$NEW_RACE_QUESTION" cancel)
command 1003
$(file_question_line no "$SAVE_QUESTION")
command 1002
$(batch_line file-dialog "$E2E_TMP/Abimee.mtcr")
$(file_question_line no "$LOAD_QUESTION")
$(error_box_line "Erreur: fichier de course endommagé: Résultats de course, place 1 de la grille|Error: Race file damaged: race results, grid place 1|Error: Race file damaged: race results, grid place 1")
$(error_box_line "Erreur: Intitulé des Durées de course non trouvé|Error: Title of the race durations not found|Error: Title of the race durations not found")
$(error_box_line "Erreur: Intitulé des Options de course non trouvé|Error: Title of the race options not found|Error: Title of the race options not found")
command 1004
$(batch_line file-dialog zirevezrace)
$(error_box_line "$PREVIOUS_RUN_REFUSED")
command 1103
$(batch_line answer no --expect-caption Kestrune --expect-icon question --expect-buttons yes,no --expect-text "$(pick "$CLEAR_QUESTION")")
EOF

# Clear answered Yes with no detailed results file to write: its own error.
mkdir "$E2E_DATA_DIR/DetailResultats.res"
drv batch --timeout 20 >/dev/null <<EOF || e2e_fail "Clear without a detailed results file (see above)"
command 1103
answer yes --expect-caption Kestrune
$(error_box_line "Erreur: impossible d'ouvrir le fichier Résultats détaillés|Error: Detailed results file not found|Error: Detailed results file not found")
no-msgbox --for 1
EOF
