#!/usr/bin/env bash
# Pictures of the real program for the help guides, taken with the
# end-to-end harness: a short race of five riders through the decoder
# simulator, then the board, the starting grid, the detailed results, the
# closing report and the decoder interface dialog.
#   take-screenshots.sh LANG OUTDIR     (LANG: fr, es or en)
# Needs BRENVIK_BUILD_DIR and BRENVIK_SOURCE_DIR like the tests. Any picture
# that cannot be taken fails the script, so no guide ships without it.
here=$(cd "$(dirname "$0")" && pwd)
: "${BRENVIK_SOURCE_DIR:=$(cd "$here/../.." && pwd)}"
export BRENVIK_SOURCE_DIR
e2e=$BRENVIK_SOURCE_DIR/tests/e2e
source "$e2e/race_helpers.sh"

lang=${1:?usage: take-screenshots.sh LANG OUTDIR}
outdir=${2:?usage: take-screenshots.sh LANG OUTDIR}
set_language "$lang"
mkdir -p "$outdir"

race_session --serial 0x1234
write_rider_database "MARTIN Lucas|MC Ernée|12|MX1|001234" "DUBOIS Arnaud|MC Valence|44|MX2|001235" \
  "LEROY Hugo|MC Ernée|7|MX1|001236" "GARCIA Sergio|MC Lommel|91|MX2|001237" \
  "HOFFMANN Lukas|MSC Halle|23|MX1|001238"
# The database is Windows-1252 like every data file.
iconv -f UTF-8 -t CP1252 "$E2E_DATA_DIR/BaseDonnéesPilotes.bd" >"$E2E_TMP/pilots.bd"
mv "$E2E_TMP/pilots.bd" "$E2E_DATA_DIR/BaseDonnéesPilotes.bd"
race_name=$(pick "Manche 1|Manga 1|Heat 1")
# Kept where an official would keep it, since the path shows in the title bar.
race_dir="$WINEPREFIX/drive_c/Courses"
mkdir -p "$race_dir"
make_race_file "$race_dir/Manche.mtcr" --name "$race_name" --mode laps --laps 3 --countdown 0 \
  --end-laps FINTOURFinirTour --rider "1:MARTIN Lucas" --rider "2:DUBOIS Arnaud" \
  --rider "3:LEROY Hugo" --rider "4:GARCIA Sergio" --rider "5:HOFFMANN Lukas"
start_with_kx2 "$lang"
drv command 1002
drv file-dialog 'C:\Courses\Manche.mtcr' >/dev/null || e2e_fail "no open chooser"
file_question no "$LOAD_QUESTION"
wait_title 'Kestrune:   C:\\Courses\\Manche.mtcr'

keep() {
  cp "$E2E_OUT/$1.png" "$outdir/$1.png" || e2e_fail "picture $1 missing"
}

# --- Starting grid, with the race details the report prints ---------------------------
grid=$(pick "Pilotes pour la course|Pilotos para la carrera|Pilots for the race")
drv command 1009
drv dialog --dialog "$grid" >/dev/null || e2e_fail "no starting grid dialog"
drv batch --dialog "$grid" <<EOF >/dev/null || e2e_fail "cannot fill the race details"
dlg-set-text 3123 "$(pick "Championnat régional|Campeonato regional|Regional championship")"
dlg-set-text 3124 "$(pick "M. Lefèvre|Sr. Pérez|Mr Smith")"
dlg-set-text 3125 "$(pick "MC Saint-Jean|MC San Juan|MC Hillside")"
dlg-set-text 3126 "$(pick "Saint-Jean|San Juan|Hillside")"
dlg-set-text 3127 12/05/2024
EOF
e2e_window_shot grid --dialog "$grid"
keep grid
drv dlg-click 1 --dialog "$grid" || e2e_fail "cannot press Ok on the grid"
dialog_closed --dialog "$grid"

# --- The race: three laps, everyone finishes the lap in progress ------------------------
decoder_sim clear-schedule
arm_passings heat 4100:1234 4300:1235 4500:1236 4800:1237 5200:1238 \
  8300:1234 8700:1235 9300:1236 9900:1237 10600:1238 \
  12400:1234 13100:1235 14200:1236 15000:1237 16000:1238
drv command 1101
race_over() {
  results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 5 2>/dev/null | grep -c '\\t0\\t3\\t3\\t' | grep -qx 5
}
wait_for 60 "the race did not end with every rider's third lap" race_over
settle
e2e_window_shot board
keep board

# --- Detailed results ---------------------------------------------------------------------
open_results_popup_at_cursor 20 10
drv popup-choose 4103 || e2e_fail "cannot choose the detailed results"
viewer=$(pick "Résultats détaillés|Resultados detallados|Detailed results")
drv dialog --dialog "$viewer" >/dev/null || e2e_fail "no detailed results viewer"
e2e_window_shot results --dialog "$viewer"
keep results
drv dlg-check 4303 1 --dialog "$viewer" || e2e_fail "cannot choose the position chart"
e2e_window_shot chart --dialog "$viewer"
keep chart
drv dlg-click 1 --dialog "$viewer" || e2e_fail "cannot close the viewer"
dialog_closed --dialog "$viewer"

# --- Closing report -------------------------------------------------------------------------
report=$(pick "Rapport de cloture|Reporte de carrera|Closure report")
drv command 4102
drv dialog --dialog "$report" >/dev/null || e2e_fail "no closing report"
# Live publishing is off: the report opens without a box.
drv no-msgbox --for 1 || e2e_fail "a box at the report's opening"
e2e_window_shot report --dialog "$report"
keep report
drv dlg-click 2 --dialog "$report" || e2e_fail "cannot close the report"
dialog_closed --dialog "$report"

# --- Decoder interface, tested on COM1 --------------------------------------------------------
interface=$(pick "Interface|Interfaz|Interface")
found=$(pick "Décodeur KX2 USB n°004660|Descodificador KX2 USB id.004660|USB decoder KX2 id.004660")
drv command 1016
drv dialog --dialog "$interface" >/dev/null || e2e_fail "no interface dialog"
test_decoder() {
  status=$(drv batch --dialog "$interface" <<'EOF'
dlg-select 3704 0
dlg-click 3705
dlg-control 3703
EOF
  ) || e2e_fail "cannot test the decoder"
  [[ $status == *"$found"* ]]
}
identify_with_retries "test in the interface dialog" test_decoder
e2e_window_shot interface --dialog "$interface"
keep interface
drv dlg-click 1 --dialog "$interface" || e2e_fail "cannot close the interface dialog"
dialog_closed --dialog "$interface"
