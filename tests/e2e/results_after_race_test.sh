#!/usr/bin/env bash
# After a short race through the KX2 simulator (riders on grid places 2, 5 and
# 9; the leader stops the race at 3 laps): the results pop-up at the cursor,
# the race handed to the detailed results viewer, its three views painted for
# that race (screenshots kept as artifacts), and the heat saved as text.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Bravo Rider|MCB|9|MX2|001235" \
  "Charlie Rider|MCC|11|MX1|001236"
make_race_file "$E2E_TMP/Manche.mtcr" --mode laps --laps 3 --countdown 0 \
  --end-laps FINTOURSignalSonore --rider "2:Alpha Rider" --rider "5:Bravo Rider" \
  --rider "9:Charlie Rider"
start_with_kx2 fr
# Lap 1: Alpha, Charlie, Bravo. Charlie stops; Alpha's third lap ends the race.
run_race "$E2E_TMP/Manche.mtcr" 1000:1234 1200:1236 1500:1235 3500:1234 4000:1235 6000:1234
# The results section is written when the race stops.
race_stopped() {
  results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 2>/dev/null | grep '^Alpha Rider\\t0\\t3\\t3\\t6000\\t' >/dev/null
}
wait_for 30 "the race did not stop at Alpha's third lap" race_stopped

# --- Detailed results: the race handed over, the viewer on it ---------------------
open_results_popup_at_cursor 20 10
drv popup-choose 4103 || e2e_fail "cannot choose Detailed results"
caption="Résultats détaillés"
drv dialog --dialog "$caption" >/dev/null || e2e_fail "no detailed results viewer"
{
  printf 'CLASSEMENTToursTemps\t\r\n'
  for place in $(seq 1 20); do
    case $place in
      2) printf 'Alpha Rider\t3\t1000\t3500\t6000\t\r\n' ;;
      5) printf 'Bravo Rider\t2\t1500\t4000\t\r\n' ;;
      9) printf 'Charlie Rider\t1\t1200\t\r\n' ;;
      *) printf '(NA)\t0\t\r\n' ;;
    esac
  done
} >"$E2E_TMP/expected.res"
cmp "$E2E_TMP/expected.res" "$E2E_DATA_DIR/DetailResultats.res" ||
  e2e_fail "detailed results file: $(tr '\t\r' '>~' <"$E2E_DATA_DIR/DetailResultats.res" | head -10)"
drv no-msgbox --for 1 || e2e_fail "a box showed with the viewer"
# Three riders over three laps: nothing to scroll.
assert_eq "4304 0 4305 0" "$(drv dlg-control 4304 4305 --dialog "$caption" |
  sed -E 's/^id=([0-9]+) .* visible=([01]) .*$/\1 \2/' | tr '\n' ' ' | sed 's/ $//')" "scroll bars"

mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
# Shoots the viewer's client area as NAME; prints "R G B" of each client pixel X,Y given.
shoot_view() {
  local name=$1 xy
  shift
  e2e_window_shot "$name" --client --dialog "$caption"
  cp "$E2E_OUT/$name.png" "$BRENVIK_BUILD_DIR/artifacts/$name-fr.png"
  for xy in "$@"; do e2e_pixels "$E2E_OUT/$name.png" "${xy%,*}" "${xy#*,}" 1 1 | awk '{ print $1, $2, $3 }'; done
}
# How many pixels of colour "R G B" the area X Y W H of a shot holds.
count_colour() {
  e2e_pixels "$E2E_OUT/$1.png" "$3" "$4" "$5" "$6" | awk -v c="$2" '$1 " " $2 " " $3 == c { n++ } END { print n + 0 }'
}

# Each table: three rider columns (250..460) of the view's body colour, the
# lap-number column of its header colour, the rest of the table in grey.
table_pixels() {
  shoot_view "$1" 455,590 465,590 225,590
}
assert_same_text "$(printf '%s\n' '200 255 200' '230 230 220' '150 230 150')" \
  "$(table_pixels viewer-lap-times)" "lap times view"
drv dlg-check 4301 1 --dialog "$caption" || e2e_fail "cannot choose the race times"
assert_same_text "$(printf '%s\n' '255 255 200' '230 230 220' '255 255 150')" \
  "$(table_pixels viewer-race-times)" "race times view"

# The chart: Alpha (first rider, purple) leads every lap at y 80; Bravo
# (green) climbs from third to second; Charlie (blue) rode one lap, so no line.
drv dlg-check 4303 1 --dialog "$caption" || e2e_fail "cannot choose the chart"
assert_same_text "$(printf '%s\n' '250 250 240' '160 5 255' '160 5 255')" \
  "$(shoot_view viewer-position-chart 900,300 300,80 400,80)" "chart background and Alpha's line"
(($(count_colour viewer-position-chart '5 160 0' 280 320 67 241) > 100)) ||
  e2e_fail "no line of Bravo from third to second place"
assert_eq 0 "$(count_colour viewer-position-chart '55 90 195' 250 50 700 550)" \
  "pixels of Charlie's line colour in the chart"
drv dlg-click 1 --dialog "$caption" || e2e_fail "cannot press Ok"
drv dialog-gone --dialog "$caption" || e2e_fail "Ok did not close the viewer"

# --- Save run (.txt): the board's rows in its order ----------------------------------
open_results_popup_at_cursor 30 30
drv popup-choose 4106 || e2e_fail "cannot choose Save run"
drv file-dialog "$E2E_TMP/apres-course" >/dev/null || e2e_fail "no save chooser"
wait_for 5 "no heat text file" test -s "$E2E_TMP/apres-course.txt"
drv no-msgbox --for 1 || e2e_fail "a box showed after saving"
assert_same_text "$(printf '%s\n' \
  'Place\t#Moto\tNom\tCatégorie\tClub\tTours\tTemps total\t - leader\t - précédent\tDernier tour\tMeilleur\tRemarques\t' \
  '' \
  '1\t7\tAlpha Rider\tMX1\tMCA\t3\t0:06.000\t0.000\t0.000\t2.500\t2.500\t\t' \
  '2\t9\tBravo Rider\tMX2\tMCB\t2\t0:04.000\t1t\t1t\t2.500\t2.500\t\t' \
  '3\t11\tCharlie Rider\tMX1\tMCC\t1\t0:01.200\t2t\t1t\t1.200\t0.000\t\t')" \
  "$(iconv -f CP1252 -t UTF-8 "$E2E_TMP/apres-course.txt" | sed 's/\r$//; s/\t/\\t/g')" "heat text file"
