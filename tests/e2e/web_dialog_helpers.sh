# Helpers of the web publishing dialog tests (French build), sourced after
# lib.sh and program_helpers.sh; they bring web_servers.sh.
#
#   web_dialog_setup          e2e_setup, the loopback servers, the browser hook,
#                             a country list and no web settings file
#   read_controls TITLE ID... controls into ctl_text/ctl_enabled/ctl_check/ctl_readonly
#   wait_text TITLE ID TEXT [S]
#   settings_lines            the web settings file, TAB shown as <TAB>
#   url_count                 pages the program opened
#   enter_server_settings     types the loopback server and its password in the
#                             server dialog, from an open web publishing dialog
#   assert_password_nowhere   the FTP password in no file of the data folder,
#                             the program's output or the pages opened

source "$(dirname "${BASH_SOURCE[0]}")/web_servers.sh"

web=Internet
server=$(printf 'Serveur de r\303\251sultats')

status_b='Le logiciel n'"'"'est pas connecté au site web distant.\r\n'
status_a='Le logiciel est connecté au site web distant.OK\r\n'
status_d='L'"'"'envoi des résultats sur le web n'"'"'est pas activé.\r\n'
status_ce='L'"'"'envoi des résultats sur le web est activé.\r\nLes résultats seront affichés dans l'"'"'événement web :\r\n'

web_dialog_setup() {
  set_language fr
  e2e_setup
  web_servers_start
  web_browser_hook
  data=$E2E_DATA_DIR
  printf 'Belgique\r\nFrance\r\nPays Bas\r\nRoyaume Uni\r\n' >"$data/BaseDonnéesPays.bd"
  settings_file=$data/WebResults/CoordonneesWeb.txt
  rm -f "$settings_file"
}

# Reads controls of a dialog in one driver run into ctl_text, ctl_enabled,
# ctl_check and ctl_readonly, by id (texts escaped as the driver prints them).
declare -A ctl_text ctl_enabled ctl_check ctl_readonly
read_controls() {
  local title=$1 lines line id
  shift
  lines=$(drv dialog-get "$title" "$@") || e2e_fail "cannot read the controls of $title"
  while IFS= read -r line; do
    id=${line#id=}
    id=${id%% *}
    ctl_text[$id]=${line#* text=}
    [[ $line =~ enabled=([01]) ]] && ctl_enabled[$id]=${BASH_REMATCH[1]}
    [[ $line =~ check=([-0-9]+) ]] && ctl_check[$id]=${BASH_REMATCH[1]}
    [[ $line =~ readonly=([01]) ]] && ctl_readonly[$id]=${BASH_REMATCH[1]}
  done <<<"$lines"
}
wait_text() {
  drv dialog-wait-text "$1" "$2" "$3" --timeout "${4:-20}" || e2e_fail "control $2 of $1 never read [$3]"
}
settings_lines() {
  tr -d '\r' <"$settings_file" | sed 's/\t/<TAB>/g'
}
url_count() {
  wc -l <"$WEB_URL_LOG" | tr -d ' '
}

enter_server_settings() {
  drv dialog-click $web 520
  wait_text "$server" 506 "Aucun mot de passe n'est enregistré."
  drv dialog-set "$server" 501 127.0.0.1 502 "$FTP_PORT" 503 "http://127.0.0.1:$HTTP_PORT" \
    504 "$FTP_USER" 505 "$FTP_PASSWORD"
  drv dialog-click "$server" 1
  wait_text $web 3801 "$status_a$status_d"
}

assert_password_nowhere() {
  if grep -rlF -- "$FTP_PASSWORD" "$data" "$E2E_TMP/logs/program.log" "$WEB_URL_LOG" "$E2E_TMP/pages"; then
    e2e_fail "the FTP password shows in the files above"
  fi
}
