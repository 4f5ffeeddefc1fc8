#!/usr/bin/env bash
# Live results and the report's Send to an FTP server that refuses to rename
# an upload onto an existing file, as Windows servers do (French build): each
# upload after the first is refused its rename into place. The public's board
# still follows two heats (the Start grid, a rider's finish, Stop, the next
# heat's grid and final board), the report's image goes up at each Send, no
# failure box shows and no temporary file is left on the server.
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/web_dialog_helpers.sh"

web_live_session
web_refusing_ftp_start
start_with_kx2 fr

live_publishing_on "$WEB_REFUSING_FTP_PORT"
folder=$(dirname "$live")

refusals() {
  grep -c 'refused a rename onto an existing file' "$E2E_TMP/logs/refusing-ftp.log" || true
}
refusals_above() {
  (($(refusals) > $1))
}
# The board on the server holds the line LINE (TAB as <TAB>).
board_holds() {
  tr -d '\r' <"$live" 2>/dev/null | sed 's/\t/<TAB>/g' | grep -qxF -- "$1"
}
wait_board() {  # SECONDS WHAT LINE
  wait_for "$1" "the board on the server lacks $2; it holds:
$(sed 's/\t/<TAB>/g' "$live" 2>&1)" board_holds "$3"
}
# The board on the server is the final one of the heat NAME: both riders finished.
final_board_of() {
  local text
  text=$(tr -d '\r' <"$live" 2>/dev/null) || return 1
  grep -xF "$1"$'\t' <<<"$text" >/dev/null && (($(grep -c $'\tFin\t\t$' <<<"$text") == 2))
}
no_temporary_file() {
  local left
  left=$(find "$WEB_ROOT" -name '*.part')
  [[ -z $left ]] || e2e_fail "temporary files left on the server $1: $left"
}

# --- First heat: its grid creates the board, each later board replaces it ----------
make_race_file "$E2E_TMP/Manche1.mtcr" --name Manche1 --mode laps --laps 3 --countdown 0 \
  --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
load_race_file "$E2E_TMP/Manche1.mtcr"
decoder_sim clear-schedule
arm_passings manche1 1000:1234 1500:1235 3500:1234 6000:1234
drv send-command 1101 >/dev/null
wait_board 10 "the grid of Manche1" '1<TAB>7<TAB>Alpha Rider<TAB>MX1<TAB>MCA<TAB>0<TAB><TAB><TAB><TAB><TAB><TAB><TAB><TAB>'
before=$(refusals)
wait_board 20 "Alpha's finish" '1<TAB>7<TAB>Alpha Rider<TAB>MX1<TAB>MCA<TAB>3<TAB>0:06.000<TAB>0.000<TAB>0.000<TAB>2.500<TAB>2.500<TAB>Fin<TAB><TAB>'
refusals_above "$before" || e2e_fail "the server refused no rename for Alpha's finish"
drv send-command 1102 >/dev/null
wait_board 10 "Bravo's finish at Stop" '2<TAB>9<TAB>Bravo Rider<TAB>MX2<TAB>MCB<TAB>1<TAB>0:01.500<TAB>2t<TAB>2t<TAB>1.500<TAB>0.000<TAB>Fin<TAB><TAB>'
cmp -s <(tr -d '\r' <"$data/WebResults/Live.txt") "$live" ||
  e2e_fail "the final board on the server is not the program's WebResults/Live.txt"

# --- The next heat of the event: its grid, then its final board ---------------------
load_heat Manche2
before=$(refusals)
drv send-command 1101 >/dev/null
wait_board 10 "the grid of Manche2" 'Manche2<TAB>'
drv send-command 1102 >/dev/null
wait_for 10 "the final board of Manche2 not on the server" final_board_of Manche2
cmp -s <(tr -d '\r' <"$data/WebResults/Live.txt") "$live" ||
  e2e_fail "the final board of Manche2 on the server is not the program's WebResults/Live.txt"
(($(refusals) >= before + 2)) || e2e_fail "the server refused $(($(refusals) - before)) renames in Manche2"
drv no-msgbox --for 1 || e2e_fail "a failure box while the boards went up"
no_temporary_file "after the heats"

# --- The report's Send, twice: the second image replaces the first ------------------
report="Rapport de cloture"
image=$folder/Manche2.JPEG
sends_opened() {
  (($(url_count) >= $1))
}
drv command 4102
drv no-msgbox --for 1 || e2e_fail "a box at the report's opening"
drv dlg-click 4402 --dialog "$report"
wait_for 20 "the first Send opened no archive page" sends_opened 1
cmp "$data/WebResults/Archive.JPEG" "$image" || e2e_fail "the first Send did not put the image on the server"
# What the public sees in its place until the next Send.
printf 'old picture' >"$image"
before=$(refusals)
drv dlg-click 4402 --dialog "$report"
wait_for 20 "the second Send opened no archive page" sends_opened 2
drv no-msgbox --for 1 || e2e_fail "a box at the second Send"
refusals_above "$before" || e2e_fail "the server refused no rename at the second Send"
cmp "$data/WebResults/Archive.JPEG" "$image" || e2e_fail "the second Send did not replace the image on the server"
# The browser hook fetches each page after logging its address.
wait_for 10 "the archive page did not list the image" test -s "$folder/ListeArchives.txt"
assert_eq Manche2.JPEG "$(cat "$folder/ListeArchives.txt")" "images the archive page took"
no_temporary_file "after the Sends"
drv batch --dialog "$report" <<EOF
dlg-click 2
dialog-gone
EOF

assert_password_nowhere
