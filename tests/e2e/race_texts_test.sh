#!/usr/bin/env bash
# e2e-per-language
# The texts of the File menu's questions, of Clear and of the errors of a
# damaged race file, in each build.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language "${1:-}"

e2e_setup
write_rider_database "Alpha Rider|MCA|7|MX1|000101"
make_race_file "$E2E_TMP/Manche.mtcr" --rider "1:Alpha Rider:20000,41000"
# The same race with its durations and options sections gone.
/usr/bin/python3 - "$E2E_TMP/Manche.mtcr" "$E2E_TMP/Abimee.mtcr" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
data = data.replace("Course1DuréesCourse".encode("cp1252"), b"XDurees").replace(b"Course1OptionsCourse", b"XOptions")
open(sys.argv[2], "wb").write(data)
EOF
start_to_main_window "$E2E_LANG"

drv command 1001
file_question cancel "$NEW_RACE_QUESTION" cancel
drv command 1003
file_question no "$SAVE_QUESTION"

drv command 1002
drv file-dialog "$E2E_TMP/Abimee.mtcr" >/dev/null || e2e_fail "no open chooser"
file_question no "$LOAD_QUESTION"
for text in "Erreur: Intitulé des Durées de course non trouvé|Error: Title of the race durations not found|Error: Title of the race durations not found" \
  "Erreur: Intitulé des Options de course non trouvé|Error: Title of the race options not found|Error: Title of the race options not found"; do
  drv answer ok --timeout 20 --expect-caption "$(pick 'Erreur|Error|Error')" --expect-icon error \
    --expect-text "$(pick "$text")" >/dev/null || e2e_fail "no box: $(pick "$text")"
done

drv command 1103
drv answer no --timeout 20 --expect-caption Kestrune --expect-icon question --expect-buttons yes,no \
  --expect-text "$(pick "$CLEAR_QUESTION")" \
  >/dev/null || e2e_fail "Clear question not as expected"

# Clear answered Yes with no detailed results file to write: its own error.
mkdir "$E2E_DATA_DIR/DetailResultats.res"
drv command 1103
drv answer yes --timeout 20 --expect-caption Kestrune >/dev/null || e2e_fail "no Clear question"
drv answer ok --timeout 20 --expect-caption "$(pick 'Erreur|Error|Error')" --expect-icon error \
  --expect-text "$(pick "Erreur: impossible d'ouvrir le fichier Résultats détaillés|Error: Detailed results file not found|Error: Detailed results file not found")" \
  >/dev/null || e2e_fail "no detailed results error"
drv no-msgbox --for 1 || e2e_fail "another box after the detailed results error"
