#!/usr/bin/env bash
# e2e-per-language
# The texts of the web publishing dialog and of the results server dialog in
# each build, with no server set up (so not connected), and pictures of both
# dialogs for the eye. Then the closing report dialog: its caption and buttons,
# and the Send button's two refusals: without a reachable results server (not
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
printf 'France\r\nPays Bas\r\n' >"$E2E_DATA_DIR/BaseDonnéesPays.bd"
start_without_decoder
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"

# Checks "id|french|spanish|english" rows (texts as the driver prints them)
# against the dlg-control lines of a batch run.
check_texts() {
  local title=$1 lines=$2 row id expected line actual
  shift 2
  for row in "$@"; do
    id=${row%%|*}
    expected=$(pick "${row#*|}")
    actual=""
    while IFS= read -r line; do
      [[ $line == "id=$id "* ]] && actual=${line#* text=}
    done <<<"$lines"
    assert_eq "$expected" "$actual" "text of control $id in $title"
  done
}
# The ids of such rows, for dlg-control.
row_ids() {
  local row ids=()
  for row in "$@"; do ids+=("${row%%|*}"); done
  echo "${ids[*]}"
}

# A picture of the dialog alone, kept as an artifact.
dialog_picture() {
  local title=$1 name=$2
  e2e_window_shot "$name" --dialog "$title"
  cp "$E2E_OUT/$name.png" "$BRENVIK_BUILD_DIR/artifacts/$name-$E2E_LANG.png"
}

web_rows=(
  "3810|Envoi des résultats sur internet|Publicación de los resultados en internet|Publication of the results on the internet"
  "3811|Messages|Mensajes|Message"
  "3812|Coordonnées évenement|Información del evento|Event information"
  "3813|Evénement :|Nombre evento :|Event name :"
  "3815|Pays :|País :|Country :"
  "3814|Date :|Fecha :|Date :"
  "3816|Lien vidéo :|Enlace vídeo :|Video links :"
  "3808|Activer|Activar|Activate"
  "3809|voir|vista|view"
  "520|Serveur...|Servidor...|Server..."
  "1|OK|OK|OK"
  "3801|Le logiciel n'est pas connecté au site web distant.\r\n|El software no está conectado al sitio web remoto.\r\n|The software is not connected to the remote web site.\r\n"
)
lines=$(drv batch --dialog Internet <<EOF
command 1017
dlg-control $(row_ids "${web_rows[@]}")
EOF
) || e2e_fail "cannot read the dialog Internet"
check_texts Internet "$lines" "${web_rows[@]}"
dialog_picture Internet web-dialog

server=$(pick "Serveur de résultats|Servidor de resultados|Results server")
server_rows=(
  "510|Serveur :|Servidor :|Server :"
  "511|Port FTP :|Puerto FTP :|FTP port :"
  "512|Adresse web :|Dirección web :|Web address :"
  "513|(vide : http:// suivi du serveur)|(vacía: http:// seguido del servidor)|(empty: http:// followed by the server)"
  "514|Utilisateur FTP :|Usuario FTP :|FTP user name :"
  "515|Mot de passe FTP :|Contraseña FTP :|FTP password :"
  "506|Aucun mot de passe n'est enregistré.|No hay ninguna contraseña guardada.|No password is stored."
  "502|21|21|21"
  "1|OK|OK|OK"
  "2|Annuler|Cancelar|Cancel"
)
lines=$(drv batch --dialog "$server" <<EOF
dlg-click 520 --dialog Internet
dlg-control $(row_ids "${server_rows[@]}")
EOF
) || e2e_fail "cannot read the dialog $server"
check_texts "$server" "$lines" "${server_rows[@]}"

# A host with a scheme is refused, in the build's words.
error_caption=$(pick "Erreur|Error|Error")
error_text=$(pick "Erreur: le serveur doit être un nom d'hôte ou une adresse IP, sans espace, '/', ':' ni '@'.|Error: the server must be a host name or an IP address, without blanks, '/', ':' or '@'.|Error: the server must be a host name or an IP address, without blanks, '/', ':' or '@'.")
drv batch --dialog "$server" <<EOF
dlg-set-text 501 ftp://club.example
dlg-click 1
answer ok --expect-caption ${error_caption@Q} --expect-icon error --expect-text ${error_text@Q}
EOF
dialog_picture "$server" server-dialog
drv batch --dialog "$server" <<'EOF'
dlg-click 2
dialog-gone
dlg-click 1 --dialog Internet
dialog-gone --dialog Internet
EOF
[[ ! -e $E2E_DATA_DIR/Private/ServeurWeb.txt ]] || e2e_fail "Cancel wrote the server settings"

# --- The closing report's refusals to send -----------------------------------------
settings=$E2E_DATA_DIR/WebResults/CoordonneesWeb.txt
report=$(pick "Rapport de cloture|Reporte de carrera|Closure report")

# Opens the report (OPENING: a batch line for a box of its opening), checks
# its buttons, presses Send and answers the box.
send_and_expect() {
  local caption=$1 text=$2 opening=${3:-} lines
  lines=$(drv batch --dialog "$report" <<EOF
command 4102
$opening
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
# The opening says publishing went off, and why.
printf '1\t1\t\r\nCoupe_12_05_2024\r\nFrance\r\n\r\n' >"$settings"
attention=$(pick "Attention|Atención|Be careful")
switched_off=$(pick "L'envoi des résultats sur le web a été désactivé : le site web distant n'a pas accepté la connexion à l'ouverture du rapport.\r\nLes séries suivantes ne seront pas publiées tant que l'envoi n'aura pas été réactivé (Réglages > Internet).|La publicación de los resultados en la Web ha sido desactivada: el sitio web remoto no aceptó la conexión al abrir el reporte.\r\nLas carreras siguientes no se publicarán hasta que se active de nuevo (Optiones > Internet).|The results publishing on the Web has been switched off: the remote web site did not accept the connection when the report opened.\r\nThe next heats will not be published until it is switched on again (Settings > Internet).")
send_and_expect "$(pick "Erreur|Error|Error")" \
  "$(pick "Le lociciel n'est pas connecté au site web distant.|El software no está conectado al sitio web remoto.|The software is not connected to the remote web site.")" \
  "answer ok --expect-caption ${attention@Q} --expect-icon warning --expect-text ${switched_off@Q}"
assert_same_text "$(printf '0\t0\t\nCoupe_12_05_2024\nFrance\n')" "$(tr -d '\r' <"$settings")" \
  "web settings after an unreachable server"

# --- The loopback server set up in the program, publishing off -------------------
set_up_results_server
printf '0\t0\t\r\nCoupe_12_05_2024\r\nFrance\r\n\r\n' >"$settings"
send_and_expect "$(pick "Attention|Atención|Be careful")" \
  "$(pick "L'envoi des résultats sur le web n'a pas été activé.|La publicación de los resultados en la Web no está activado.|The results publishing on the Web is not activated.")"
assert_same_text "$(printf '1\t0\t\nCoupe_12_05_2024\nFrance\n')" "$(tr -d '\r' <"$settings")" \
  "web settings after the server answered"
