#!/usr/bin/env bash
# e2e-per-language
# The closing report dialog in each build: its caption and buttons, and the
# Send button's two refusals: without a reachable results server (not
# connected), then with the loopback server reached but publishing off (not
# activated). The report writes back what its probe found.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/web_servers.sh"
source "$here/report_helpers.sh"
set_language "${1:-}"

e2e_setup
web_servers_start
data=$E2E_DATA_DIR
settings=$data/WebResults/CoordonneesWeb.txt
report=$(pick "Rapport de cloture|Reporte de carrera|Closure report")
start_to_main_window "$E2E_LANG"

# Opens the report, checks its buttons, presses Send and answers the box.
send_and_expect() {
  local caption=$1 text=$2 lines
  lines=$(drv batch --dialog "$report" <<EOF
command 4102
dlg-control 4401 4402 2
dlg-click 4402
answer ok --expect-caption ${caption@Q} --expect-icon error --expect-buttons ok --expect-text ${text@Q}
no-msgbox --for 1
dlg-click 2
dialog-gone
EOF
) || e2e_fail "the report did not refuse to send with [$text]"
  local line ids=() texts=()
  while IFS= read -r line; do
    [[ $line == id=* ]] || continue
    ids+=("${line%% *}")
    texts+=("${line#* text=}")
  done <<<"$lines"
  assert_eq "id=4401 id=4402 id=2" "${ids[*]}" "report buttons"
  assert_eq "$(pick "Imprimer|Imprimir|Print")|$(pick "Envoyer|Publicar|Publish")|OK" \
    "${texts[0]}|${texts[1]}|${texts[2]}" "texts of the report buttons"
}

# --- No results server set up: not connected, publishing switched off -----------
printf '1\t1\t\r\nCoupe_12_05_2024\r\nFrance\r\n\r\n' >"$settings"
send_and_expect "$(pick "Erreur|Error|Error")" \
  "$(pick "Le lociciel n'est pas connecté au site web distant.|El software no está conectado al sitio web remoto.|The software is not connected to the remote web site.")"
assert_same_text "$(printf '0\t0\t\nCoupe_12_05_2024\nFrance\n')" "$(tr -d '\r' <"$settings")" \
  "web settings after an unreachable server"

# --- The loopback server set up in the program, publishing off -------------------
set_up_results_server
printf '0\t0\t\r\nCoupe_12_05_2024\r\nFrance\r\n\r\n' >"$settings"
send_and_expect "$(pick "Attention|Atención|Be careful")" \
  "$(pick "L'envoi des résultats sur le web n'a pas été activé.|La publicación de los resultados en la Web no está activado.|The results publishing on the Web is not activated.")"
assert_same_text "$(printf '1\t0\t\nCoupe_12_05_2024\nFrance\n')" "$(tr -d '\r' <"$settings")" \
  "web settings after the server answered"
