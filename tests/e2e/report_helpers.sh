# Helpers of the closing report tests, sourced after lib.sh, program_helpers.sh
# (with the language set) and web_servers.sh (with the servers started).
#
#   set_up_results_server   types the loopback server and its password in the
#                           program's results server dialog (Settings, Internet,
#                           server button), then closes both dialogs

set_up_results_server() {
  local server
  server=$(pick "Serveur de résultats|Servidor de resultados|Results server")
  drv batch --dialog "$server" <<EOF || e2e_fail "cannot set up the results server"
command 1017
dlg-click 520 --dialog Internet
dlg-set-text 501 127.0.0.1
dlg-set-text 502 $FTP_PORT
dlg-set-text 503 $WEB_HOSTING_URL
dlg-set-text 504 $FTP_USER
dlg-set-text 505 $FTP_PASSWORD
dlg-click 1
dialog-gone
dlg-click 1 --dialog Internet
dialog-gone --dialog Internet
EOF
}
