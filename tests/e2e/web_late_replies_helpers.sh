# One program run against an FTP server that answers each reply late, as over
# a slow mobile uplink at a track (French build), sourced by the tests of each
# delay:
#
#   late_replies_run SECONDS
#       the loopback servers, the FTP server whose every reply (the greeting
#       included) goes out SECONDS late, and the program with the KX2
#       simulator; then, each step within waits scaled to the delay and with
#       no failure box:
#       - the server typed in the server dialog: the dialog's probe connects;
#       - a new web event made in the Internet dialog: the folder check, the
#         ticket of the create page, the page and the wait for the folder;
#       - a heat started and stopped at once: its board at Start and its
#         final board at Stop both go up, the final one last;
#       - meanwhile the race report's Send: the image, the archive page's
#         ticket, the page, which lists the image.
#       The FTP password shows nowhere.

late_replies_run() {
  local delay=$1 placed
  # The waits: the longest step is a few dozen replies, each SECONDS late.
  replies() {
    awk -v d="$delay" -v n="$1" 'BEGIN { printf "%d", 15 + n * d }'
  }
  web_live_session
  web_late_ftp_start "$delay"
  start_with_kx2 fr

  # --- The server in the server dialog: the Internet dialog's probe connects ----------
  dlg_run --dialog $web <<EOF2
command 1017
$(server_settings_steps "$WEB_LATE_FTP_PORT" "$(replies 8)")
EOF2

  # --- A new web event: folder check, the create page's ticket, the page, the wait ----
  local event=Late_07_06_2025
  local created="$status_a$status_ce'Late 07/06/2025'"
  dlg_run --dialog $web <<EOF2
dlg-set-text 3802 Late
dlg-set-text 3803 07
dlg-set-text 3804 06
dlg-set-text 3805 2025
dlg-select 3806 --text 'Pays Bas'
dlg-click 3808 --timeout $(replies 40)
dlg-wait-text 3801 ${created@Q} --timeout $(replies 40)
dlg-click 1
dialog-gone
EOF2
  local folder=$WEB_ROOT/Pays_Bas/$event
  [[ -d $folder ]] || e2e_fail "no event folder Pays_Bas/$event on the server"
  assert_eq 1 "$(url_count)" "pages opened for the new event"

  # --- A heat: its board at Start, then its final board at Stop -------------------------
  live=$folder/MotocrossLive.txt
  load_heat Manche1
  drv send-command 1101 >/dev/null
  drv send-command 1102 >/dev/null
  # Meanwhile, the race report and its Send, while the boards go up.
  local report="Rapport de cloture" stamp=$E2E_TMP/report-opened
  touch "$stamp"
  drv command 4102 --timeout $(replies 8)
  # Send as an official does, once the page shows: the report's image is
  # made when the page is painted, and a click before that finds none.
  report_painted() {
    [[ $data/WebResults/Archive.JPEG -nt $stamp ]]
  }
  wait_for $(replies 20) "the report's page was never painted" report_painted
  drv dlg-click 4402 --dialog "$report" --timeout $(replies 40)
  # The browser hook logs the page a moment after the program opened it.
  two_pages() {
    (($(url_count) == 2))
  }
  wait_for 10 "the Send opened no archive page" two_pages
  [[ $(web_opened_page 2) == "$WEB_HOSTING_BASE_URL/AdditionArchive.php?"* ]] ||
    e2e_fail "the Send opened no archive page: $(web_opened_page 2)"
  cmp "$data/WebResults/Archive.JPEG" "$folder/Manche1.JPEG" ||
    e2e_fail "the Send did not put the report image on the server"
  wait_for 10 "the archive page did not list the image" test -s "$folder/ListeArchives.txt"
  assert_eq Manche1.JPEG "$(cat "$folder/ListeArchives.txt")" "images the archive page took"
  drv batch --dialog "$report" <<EOF2
dlg-click 2
dialog-gone
EOF2

  final_board() {
    local text
    text=$(tr -d '\r' <"$live" 2>/dev/null) || return 1
    grep -xF Manche1$'\t' <<<"$text" >/dev/null && (($(grep -c $'\tFin\t\t$' <<<"$text") == 2))
  }
  wait_for "$(replies 40)" "the final board not on the server" final_board
  cmp -s <(tr -d '\r' <"$data/WebResults/Live.txt") "$live" ||
    e2e_fail "the final board on the server is not the program's WebResults/Live.txt"
  # Both boards were placed: the grid at Start, then the final board.
  placed=$(grep -c 'RNTO .*/MotocrossLive.txt 250' "$E2E_TMP/logs/late-ftp.log" || true)
  ((placed >= 2)) || e2e_fail "$placed board(s) placed on the server"
  drv no-msgbox --for 1 || e2e_fail "a box on the slow server"
  [[ -z $(find "$WEB_ROOT" -name '*.part') ]] || e2e_fail "a temporary file left on the server"
  assert_password_nowhere
}
