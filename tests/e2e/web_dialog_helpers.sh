# Helpers of the web publishing dialog tests (French build), sourced after
# lib.sh and program_helpers.sh; they bring web_servers.sh.
#
#   web_dialog_setup          e2e_setup, the loopback servers with the pages'
#                             login (PAGES_USER), the browser hook that gives it,
#                             a country list (Windows-1252, accented names too)
#                             and no web settings file
#   dlg_run [OPTIONS]         the driver commands of standard input in one driver
#                             run; what its dlg-control lines print goes into
#                             ctl_text/ctl_enabled/ctl_check/ctl_readonly
#   settings_lines            the web settings file, TAB shown as <TAB>
#   url_count                 pages the program opened
#   server_settings_steps [PORT [SECONDS]]
#                             batch lines that type the loopback server (FTP on
#                             PORT, default FTP_PORT) and its password in the
#                             server dialog, from an open web publishing dialog,
#                             whose probe may take SECONDS (default the driver's)
#   assert_password_nowhere   the FTP password in no file of the data folder,
#                             the program's output or the pages opened
#   web_live_session [--changing-password]
#                             for live races (race_helpers.sh sourced too):
#                             web_dialog_setup, the gate (web_gate_start), the KX2
#                             simulator and riders Alpha (001234) and Bravo
#                             (001235); the program is not started yet; the
#                             gate leads to a server whose password
#                             web_ftp_password changes, with --changing-password
#   live_publishing_through_gate
#                             in a web_live_session, the program started: the
#                             server through the gate and publishing on for the
#                             event Rouen_12_05_2025 of Pays_Bas, its folder made
#                             on the server; sets event, live (its live results
#                             file on the server) and on (the dialog's status)
#   publishing_on_again       publishing on again in the Internet dialog for
#                             the event of live_publishing_through_gate (after a
#                             restart, or once the report switched it off)
#   board_on_server NAME [final]
#                             the server holds the board of the heat NAME; with
#                             final, the board at its end (both riders finished)
#   gate_count TEXT           the gate's log lines holding TEXT ('held a
#                             connection', 'refused a connection', ...)
#   gate_count_above TEXT N   more than N of them
#   live_publishing_on PORT   the same with the FTP server of PORT, no gate
#   load_heat NAME            a heat of Alpha and Bravo by laps, named NAME,
#                             loaded; nobody passes
#   answer_transfer_failure WHAT
#                             close the live transfer failure box (fails the test
#                             with WHAT when none comes within 35 s: a server that
#                             takes the connection and never greets is given up
#                             after a reply's bound)
#   dead_probe_left_the_race_alone
#                             once the open web publishing dialog's probe of a
#                             dead server has ended (not connected), close the
#                             dialog; the KX2 keep-alives from the heat's clock
#                             reset to then must be steady (decoder_sim.sh)
#   close_program_within MS [--told | --quit-now]
#                             close the program, answer No to its question: it
#                             must end within MS ms, with exit status 0; with
#                             --told, the window that says the final board is on
#                             its way must show first, and close by itself; with
#                             --quit-now, MS counts from its "Quitter maintenant"

source "$(dirname "${BASH_SOURCE[0]}")/web_servers.sh"

web=Internet
server=$(printf 'Serveur de r\303\251sultats')

no_password="Aucun mot de passe n'est enregistré."
stored_password='Un mot de passe est enregistré : laissez le champ vide pour le garder.'

status_b='Le logiciel n'"'"'est pas connecté au site web distant.\r\n'
status_a='Le logiciel est connecté au site web distant.OK\r\n'
status_d='L'"'"'envoi des résultats sur le web n'"'"'est pas activé.\r\n'
connected_off=$status_a$status_d
final_board_window='Classement final'
IDC_FINAL_BOARD_TEXT=530
final_board_on_its_way="Le classement final de la série est en cours d'envoi vers le site web distant.\r\nLe logiciel se fermera dès qu'il y sera arrivé.\r\n\r\nSi vous quittez maintenant, le public risque de garder un classement d'avant la fin de la série."
status_waiting='Interrogation du site web distant en cours...\r\n'
status_ce='L'"'"'envoi des résultats sur le web est activé.\r\nLes résultats seront affichés dans l'"'"'événement web :\r\n'

web_dialog_setup() {
  set_language fr
  e2e_setup
  web_servers_start --pages-login organiser
  web_browser_hook
  data=$E2E_DATA_DIR
  printf 'Belgique\r\nC\xf4te d%sIvoire\r\nFrance\r\nPays Bas\r\nRoyaume Uni\r\n\xc9tats-Unis\r\n' "'" \
    >"$data/BaseDonnéesPays.bd"
  settings_file=$data/WebResults/CoordonneesWeb.txt
  rm -f "$settings_file"
}

# Runs the driver commands of standard input in one driver run: a Wine start
# costs a second on a busy machine. Options (--dialog ...) apply to every line
# without their own. Texts in the lines are quoted with ${var@Q}; the driver
# reads \r \n \t \\ in them as escapes. The dlg-control lines it prints go into
# ctl_text, ctl_enabled, ctl_check and ctl_readonly by id (texts escaped as the
# driver prints them; read-only: an edit with ES_READONLY), emptied first.
declare -A ctl_text ctl_enabled ctl_check ctl_readonly
ES_READONLY=0x800
dlg_run() {
  local lines line id style
  lines=$(drv batch "$@") || e2e_fail "a dialog step failed (the driver says which above)"
  ctl_text=() ctl_enabled=() ctl_check=() ctl_readonly=()
  while IFS= read -r line; do
    [[ $line == id=* ]] || continue
    id=${line#id=}
    id=${id%% *}
    ctl_text[$id]=${line#* text=}
    [[ $line =~ \ enabled=([01]) ]] && ctl_enabled[$id]=${BASH_REMATCH[1]}
    [[ $line =~ \ check=([-0-9]+) ]] && ctl_check[$id]=${BASH_REMATCH[1]}
    [[ $line =~ \ style=(0x[0-9a-f]+) ]] && style=${BASH_REMATCH[1]}
    ctl_readonly[$id]=0
    if [[ ${line%% text=*} == *" class=Edit "* ]] && ((style & ES_READONLY)); then ctl_readonly[$id]=1; fi
  done <<<"$lines"
}
settings_lines() {
  tr -d '\r' <"$settings_file" | sed 's/\t/<TAB>/g'
}
url_count() {
  wc -l <"$WEB_URL_LOG" | tr -d ' '
}

# Batch lines that type the loopback server and its password in the server
# dialog, from an open web publishing dialog, and wait for its status.
server_settings_steps() {
  cat <<EOF
dlg-click 520 --dialog $web
dlg-wait-text 506 ${no_password@Q} --dialog ${server@Q}
dlg-set-text 501 127.0.0.1 --dialog ${server@Q}
dlg-set-text 502 ${1:-$FTP_PORT} --dialog ${server@Q}
dlg-set-text 503 $WEB_HOSTING_URL --dialog ${server@Q}
dlg-set-text 504 $FTP_USER --dialog ${server@Q}
dlg-set-text 505 $FTP_PASSWORD --dialog ${server@Q}
dlg-click 1 --dialog ${server@Q}${2:+ --timeout $2}
dlg-wait-text 3801 ${connected_off@Q} --dialog $web${2:+ --timeout $2}
EOF
}

assert_password_nowhere() {
  if grep -rlF -- "$FTP_PASSWORD" "$data" "$E2E_TMP/logs/program.log" "$WEB_URL_LOG" "$E2E_TMP/pages"; then
    e2e_fail "the FTP password shows in the files above"
  fi
}

web_live_session() {
  web_dialog_setup
  if [[ ${1:-} == --changing-password ]]; then
    web_password_ftp_start
    web_gate_start "$WEB_PASSWORD_FTP_PORT"
  else
    web_gate_start
  fi
  decoder_sim_start --serial 0x1234
  write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Bravo Rider|MCB|9|MX2|001235"
}

live_publishing_through_gate() {
  live_publishing_on "$WEB_GATE_PORT"
}

live_publishing_on() {
  event=Rouen_12_05_2025
  live=$WEB_ROOT/Pays_Bas/$event/MotocrossLive.txt
  mkdir -p "$(dirname "$live")"
  dlg_run --dialog $web <<EOF
command 1017
$(server_settings_steps "$1")
dlg-click 1
dialog-gone
EOF
  printf '1\t1\t\r\n%s\r\nPays_Bas\r\n\r\n' "$event" >"$settings_file"
  on="$status_a$status_ce'Rouen 12/05/2025'"
  dlg_run --dialog $web <<EOF
command 1017
dlg-wait-text 3801 ${on@Q} --timeout 15
dlg-click 1
dialog-gone
EOF
}

publishing_on_again() {
  dlg_run --dialog $web <<EOF
command 1017
dlg-wait-text 3801 ${connected_off@Q} --timeout 15
dlg-click 3808
answer yes --expect-caption Attention --expect-text "Un événement web '$event' existe déjà. Voulez vous l'utiliser pour enregistrer vos résultats ?"
dlg-wait-text 3801 ${on@Q}
dlg-click 1
dialog-gone
EOF
}

board_on_server() {
  local text
  text=$(cat "$live" 2>/dev/null) || return 1
  grep -xF "$1"$'\t' <<<"$text" >/dev/null || return 1
  [[ ${2:-} != final ]] || (($(grep -c $'\tFin\t\t$' <<<"$text" || true) == 2))
}

gate_count() {
  grep -c "$1" "$E2E_TMP/logs/gate.log" || true
}
gate_count_above() {
  (($(gate_count "$1") > $2))
}

load_heat() {
  make_race_file "$E2E_TMP/$1.mtcr" --name "$1" --mode laps --laps 3 --countdown 0 \
    --rider "1:Alpha Rider" --rider "2:Bravo Rider"
  load_race_file "$E2E_TMP/$1.mtcr"
}

answer_transfer_failure() {
  drv answer ok --timeout 35 --expect-caption Erreur --expect-icon error \
    --expect-text "Erreur: le transfert du fichier live vers le site web distant a échoué." \
    >/dev/null || e2e_fail "no live transfer failure box $1"
}

dead_probe_left_the_race_alone() {
  local closed reset
  dlg_run --dialog $web <<EOF
dlg-wait-text 3801 ${status_b@Q} --timeout 35
dlg-click 1
dialog-gone
EOF
  closed=$(date +%s.%N)
  reset=$(decoder_sim_times "rx clock-reset" | tail -n 1)
  decoder_sim_keep_alives_steady "$reset" "$closed" "from the clock reset to the dialog's close"
}

# What the program showed instead, and the uploads' connections (gate tests).
final_board_window_missing() {
  e2e_fail "no window saying that the final board is on its way; the program shows:
$(drv msgbox --timeout 2 2>&1)
the gate:
$(tail -n 8 "$E2E_TMP/logs/gate.log" 2>&1)"
}

close_program_within() {
  local closing waited
  drv close
  drv answer no --expect-caption Attention >/dev/null || e2e_fail "no question at closing"
  if [[ -n ${2:-} ]]; then
    drv batch --dialog "$final_board_window" <<EOF >/dev/null || final_board_window_missing
dlg-wait-text $IDC_FINAL_BOARD_TEXT ${final_board_on_its_way@Q}
EOF
  fi
  # Quit now counts from its click: the driver returns only once the program
  # has dealt with it.
  closing=$(date +%s%N)
  if [[ ${2:-} == --quit-now ]]; then
    drv dlg-click 2 --dialog "$final_board_window" >/dev/null || e2e_fail "Quit now did not close the window"
  fi
  e2e_wait_program_exit 20
  waited=$((($(date +%s%N) - closing) / 1000000))
  e2e_log "the program closed $waited ms after the answer"
  ((waited <= $1)) || e2e_fail "closing took $waited ms"
  assert_eq 0 "$E2E_PROGRAM_STATUS" "the program's exit status"
}
