#!/usr/bin/env bash
# The closing report of a loaded international race (French build): the
# dialog's page and its report images, the printout through Wine's PostScript
# driver to a file turned into a picture, and Send to the loopback results
# server: the JPEG arrives byte-identical under the series name and the
# archive page is opened with its values percent-encoded, and runs (the
# server's pages opened by BRENVIK_PAGES_OPEN=1, as in a rehearsal).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/web_servers.sh"
source "$here/report_helpers.sh"
set_language fr

e2e_setup
web_servers_start --pages-open
web_browser_hook
data=$E2E_DATA_DIR
artifacts=$BRENVIK_BUILD_DIR/artifacts
mkdir -p "$artifacts"
report="Rapport de cloture"
printer="Brenvik PS"
printed=$E2E_TMP/printed.ps
drv add-printer "$printer" "$printed" || e2e_fail "cannot add the file printer"

# Riders: category B three times, A twice; one rider the database lacks.
pilot() {  # name country club bike category
  printf '%s\t\t\t\t\t%s\t\t\t\t\t%s\t%s\t%s\t\t\t\r\n' "$@"
}
{
  pilot "DUBOIS Arnaud" France "MC Ernée" 44 B
  pilot "LEMAIRE Julien" France "MC Valence" 12 A
  pilot "HOFFMANN Lukas" Allemagne "MSC Halle" 91 B
  pilot "VAN DAMME Pieter" Belgique "MC Lommel" 7 A
} | iconv -f UTF-8 -t CP1252 >"$data/BaseDonnéesPilotes.bd"

start_to_main_window fr

# The race: the working race file the program made, with results, details,
# a 20-minute race plus two laps and the points scale 20, 3, 2, 2, 1, 1, 0.
# A rider line: name, retired, passings n, laps, total, lap n, best, n + 1 times.
rider() {  # name retired laps lap-ms best-ms
  local name=$1 retired=$2 laps=$3 lap=$4 best=$5 k times=""
  for ((k = 0; k <= laps; k++)); do times+="$((k * lap))"$'\t'; done
  printf '%s\t%d\t%d\t%d\t%d\t%d\t%d\t%s\n' "$name" "$retired" "$laps" "$laps" "$((laps * lap))" \
    "$lap" "$best" "$times"
}
{
  rider "DUBOIS Arnaud" 0 12 125100 104005
  rider "LEMAIRE Julien" 0 12 122800 101874
  rider "HOFFMANN Lukas" 0 12 125300 104398
  printf '(NA)\t0\t0\t0\t0\t0\t0\t0\t\n'
  rider "GARCIA Sergio" 0 11 135400 106004
  rider "VAN DAMME Pieter" 1 4 120000 104988
  for _ in $(seq 7 20); do printf '(NA)\t0\t0\t0\t0\t0\t0\t0\t\n'; done
  printf 'i_n_t_Coupe A/B\t\n'
} >"$E2E_TMP/results"
printf 'Championnat de Normandie\tSaint-Jean\t12/05/2024\tM. Lefèvre\tMC Saint-Jean\t\n' >"$E2E_TMP/details"
printf 'MODECOURSETemps\t0\t20\t5\t5\t\n' >"$E2E_TMP/durations"
printf '20\t3\t2\t2\t1\t1\t0\t\n' >"$E2E_TMP/points"
/usr/bin/python3 "$here/race_file_sections.py" "$data/Private/Course.mtcr" "$E2E_TMP/Coupe.mtcr" \
  results="$E2E_TMP/results" details="$E2E_TMP/details" durations="$E2E_TMP/durations" \
  points="$E2E_TMP/points" || e2e_fail "cannot make the race file"

drv command 1002
drv file-dialog "$E2E_TMP/Coupe.mtcr" || e2e_fail "no race file chooser"
drv answer no --timeout 20 >/dev/null || e2e_fail "no question about the current race"

# The results server in the program, publishing on for an event whose name
# needs encoding; its folder is on the server.
set_up_results_server
event='A&B_12_05_2024'
mkdir -p "$WEB_ROOT/Pays_Bas/$event"
printf '1\t1\t\r\n%s\r\nPays_Bas\r\n\r\n' "$event" >"$data/WebResults/CoordonneesWeb.txt"
rm -f "$data/WebResults/Archive.bmp" "$data/WebResults/Archive.JPEG"
# The logo of the display settings, printed above the page.
display="$data/Private/RéglagesAffichage.rgsc"
sed -i '2s|.*|C:\\Program Files\\Brenvik Dezozazuv\\images\\impression.bmp\t\r|' "$display"

# --- The dialog, its page and the report images ------------------------------------
drv command 4102
drv no-msgbox --for 2 || e2e_fail "a box at the report's opening"
e2e_window_shot report --dialog "$report"
cp "$E2E_OUT/report.png" "$artifacts/report-dialog-fr.png"
[[ $(identify -format '%w %h' "$data/WebResults/Archive.bmp") == "645 640" ]] ||
  e2e_fail "Archive.bmp is not 645 x 640"
assert_eq "JPEG 645 640" "$(identify -format '%m %w %h' "$data/WebResults/Archive.JPEG")" "Archive.JPEG"
# The image holds the page, not what covers it: the bands of B, A and the
# category of the rider the database lacks.
bands=$(convert "$data/WebResults/Archive.bmp" -crop 1x640+4+0 +repage txt:- | grep -c '#FFEAB6')
assert_eq 45 "$bands" "rows of the screen band colour in the image (three categories)"
cp "$data/WebResults/Archive.bmp" "$E2E_TMP/first-report.bmp"

# --- Printing to the file printer ---------------------------------------------------
drv batch <<EOF >/dev/null || e2e_fail "no print dialog"
dlg-click 4401 --dialog ${report@Q}
print-dialog ok --printer ${printer@Q}
EOF
for _ in $(seq 1 100); do
  grep -qs '^%%EOF' "$printed" && break
  sleep 0.1
done
grep -qs '^%%EOF' "$printed" || e2e_fail "nothing printed to $printed"
grep -q 'RAPPORT CLOTURE : Printing' "$printed" || e2e_fail "the print job lacks its document name"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -sOutputFile="$artifacts/report-printed-fr.png" \
  "$printed" || e2e_fail "ghostscript cannot render the printout"
# A4 at 100 dpi, the page 700 units across: about 16 rows of the paper band
# colour (0x8ED6FF, rounded by the PostScript driver) for each category.
paper_bands=$(convert "$artifacts/report-printed-fr.png" -crop 1x1169+100+0 +repage txt:- |
  grep -c '#FFD68' || true)
((paper_bands >= 45 && paper_bands <= 54)) ||
  e2e_fail "the printout shows $paper_bands rows of the band colour"
# The logo at the top left, above the page: the printer picture's grey body.
logo=$(convert "$artifacts/report-printed-fr.png" -crop 220x60+50+50 +repage txt:- |
  grep -c '#787D87' || true)
((logo > 1000)) || e2e_fail "the printout shows no logo ($logo pixels of its grey)"
dark=$(convert "$artifacts/report-printed-fr.png" -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:)
((dark > 5000)) || e2e_fail "the printout holds almost no text ($dark dark pixels)"

# --- Send -----------------------------------------------------------------------------
drv dlg-click 4402 --dialog "$report"
for _ in $(seq 1 100); do
  [[ -s $WEB_URL_LOG ]] && break
  sleep 0.1
done
drv no-msgbox --for 1 || e2e_fail "Send showed a box"
cmp "$data/WebResults/Archive.JPEG" "$WEB_ROOT/Pays_Bas/$event/i_n_t_Coupe_A_B.JPEG" ||
  e2e_fail "the server does not hold the report image under its series name"
assert_eq "$WEB_HOSTING_BASE_URL/AdditionArchive.php?country=Pays_Bas&event=A%26B_12_05_2024&seriearchive=i_n_t_Coupe_A_B.JPEG" \
  "$(web_opened_page 1)" "archive page address"
# The browser hook fetches the page after logging its address.
for _ in $(seq 1 50); do
  [[ -s $WEB_ROOT/Pays_Bas/$event/ListeArchives.txt ]] && break
  sleep 0.1
done
assert_eq i_n_t_Coupe_A_B.JPEG "$(cat "$WEB_ROOT/Pays_Bas/$event/ListeArchives.txt" 2>/dev/null)" \
  "images the archive page took"

# --- Send to a server that takes the login, then never answers CWD ------------------
# The transfer gives up within its bound on a command's reply: its box, no page.
web_mute_start mute PWD
server_file=$data/Private/ServeurWeb.txt
cp "$server_file" "$E2E_TMP/ServeurWeb.txt"
sed -i "2s/.*/$WEB_MUTE_PORT\r/" "$server_file"
sent=$(date +%s%N)
drv dlg-click 4402 --dialog "$report" --timeout 60
drv answer ok --expect-caption Erreur --expect-icon error \
  --expect-text "Erreur: le transfert du fichier image source vers le site web distant a échoué." ||
  e2e_fail "no failure box for Send to a server that never answers"
waited=$((($(date +%s%N) - sent) / 1000000))
e2e_log "Send to the silent server ended with its box after $waited ms"
echo "Send to the silent server ended with its box after $waited ms" >&2
((waited <= 30000)) || e2e_fail "Send waited $waited ms on a server that never answers"
grep -q 'left unanswered: CWD' "$E2E_TMP/logs/mute.log" || e2e_fail "the silent server got no CWD"
cp "$E2E_TMP/ServeurWeb.txt" "$server_file"
assert_eq 1 "$(wc -l <"$WEB_URL_LOG")" "pages opened after the failed Send"

# --- Send over a link that dies mid-way, then again once it is back -----------------
# The image sent before stays whole on the server; the next Send replaces it and
# what the cut one left.
sent_image=$WEB_ROOT/Pays_Bas/$event/i_n_t_Coupe_A_B.JPEG
cp "$sent_image" "$E2E_TMP/sent.JPEG"
web_cut_ftp_start 4096
sed -i "2s/.*/$WEB_CUT_FTP_PORT\r/" "$server_file"
drv dlg-click 4402 --dialog "$report" --timeout 60
drv answer ok --expect-caption Erreur --expect-icon error \
  --expect-text "Erreur: le transfert du fichier image source vers le site web distant a échoué." ||
  e2e_fail "no failure box for a Send cut mid-way"
grep -q 'cut an upload' "$E2E_TMP/logs/cut-ftp.log" || e2e_fail "the Send was not cut"
cmp "$E2E_TMP/sent.JPEG" "$sent_image" || e2e_fail "a Send cut mid-way replaced the image sent before"
cp "$E2E_TMP/ServeurWeb.txt" "$server_file"
assert_eq 1 "$(wc -l <"$WEB_URL_LOG")" "pages opened after the cut Send"
drv dlg-click 4402 --dialog "$report"
for _ in $(seq 1 100); do
  (($(wc -l <"$WEB_URL_LOG") == 2)) && break
  sleep 0.1
done
drv no-msgbox --for 1 || e2e_fail "Send after the cut one showed a box"
cmp "$data/WebResults/Archive.JPEG" "$sent_image" || e2e_fail "Send after the cut one did not arrive whole"
leftover=$(find "$WEB_ROOT/Pays_Bas/$event" -name '*.part')
[[ -z $leftover ]] || e2e_fail "an upload left its temporary file: $leftover"

drv batch --dialog "$report" <<EOF
dlg-click 2
dialog-gone
EOF

# --- A report image that cannot be saved: told once, and never sent ----------------
# A folder where the bitmap goes; the JPEG of the report above stays behind.
rm "$data/WebResults/Archive.bmp"
mkdir "$data/WebResults/Archive.bmp"
rm "$WEB_ROOT/Pays_Bas/$event/i_n_t_Coupe_A_B.JPEG"
not_saved="Erreur: impossible d'enregistrer l'image du rapport WebResults/Archive.bmp"
not_sent="Erreur: l'image du rapport n'a pas pu être enregistrée; rien n'a été envoyé."
drv batch --dialog "$report" <<EOF || e2e_fail "the failed image was not told, or was sent"
command 4102
answer ok --expect-caption Erreur --expect-icon error --expect-text ${not_saved@Q}
no-msgbox --for 2
dlg-click 4402
answer ok --expect-caption Erreur --expect-icon error --expect-text ${not_sent@Q}
no-msgbox --for 1
dlg-click 2
dialog-gone
EOF
[[ ! -e $WEB_ROOT/Pays_Bas/$event/i_n_t_Coupe_A_B.JPEG ]] || e2e_fail "an old report image was sent"
assert_eq 2 "$(wc -l <"$WEB_URL_LOG")" "pages opened"


# --- A results commit that fails: the report shows the heat in hand ------------------
# The working race file is a folder while the commit tries to write it, then
# comes back damaged (HOFFMANN's passing count made -1): the report must not
# read that file, which no longer holds the heat, but the heat itself. Its
# image is the first report's, and Print and Send stay there.
rmdir "$data/WebResults/Archive.bmp"
work=$data/Private/Course.mtcr
/usr/bin/python3 - "$work" "$E2E_TMP/damaged.mtcr" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
rider = b"HOFFMANN Lukas\t0\t12\t"
assert data.count(rider) == 1
open(sys.argv[2], "wb").write(data.replace(rider, b"HOFFMANN Lukas\t0\t-1\t"))
PY
mv "$work" "$E2E_TMP/work-aside.mtcr"
mkdir "$work"
drv command 4102
drv msgbox >/dev/null || e2e_fail "no box for the results that could not be written"
rmdir "$work"
cp "$E2E_TMP/damaged.mtcr" "$work"
drv batch <<EOF >"$E2E_TMP/report-in-hand.txt" || e2e_fail "no race file box, or the report's buttons not found"
answer ok --expect-caption Erreur --expect-icon error --expect-text "Erreur: impossible d'ouvrir le fichier de course"
no-msgbox --for 1
dlg-control 4401 4402 --dialog ${report@Q}
EOF
assert_eq "1 1" "$(sed -n 's/^id=440[12] .* enabled=\([01]\) .*/\1/p' "$E2E_TMP/report-in-hand.txt" | xargs)" \
  "Print and Send enabled on the report of the heat in hand"
cmp "$E2E_TMP/first-report.bmp" "$data/WebResults/Archive.bmp" ||
  e2e_fail "the report of the heat in hand is not the report of the same heat read from its file"
drv batch --dialog "$report" <<EOF
dlg-click 2
dialog-gone
EOF
