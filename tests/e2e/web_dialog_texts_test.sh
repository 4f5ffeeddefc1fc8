#!/usr/bin/env bash
# e2e-per-language
# The texts of the web publishing dialog and of the results server dialog in
# each build, with no server set up (so not connected), and pictures of both
# dialogs for the eye.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup
printf 'France\r\nPays Bas\r\n' >"$E2E_DATA_DIR/BaseDonnéesPays.bd"
start_to_main_window "$E2E_LANG"
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"

# "id|french|spanish|english" rows; texts as the driver prints them.
check_texts() {
  local title=$1 row id expected lines line actual ids=()
  shift
  for row in "$@"; do ids+=("${row%%|*}"); done
  lines=$(drv dialog-get "$title" "${ids[@]}") || e2e_fail "cannot read the dialog $title"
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

# A picture of the dialog alone, kept as an artifact.
dialog_picture() {
  local title=$1 name=$2 line left top right bottom
  line=$(drv dialog-wait "$title") || e2e_fail "no dialog $title"
  IFS=, read -r left top right bottom <<<"${line#*rect=}"
  e2e_screenshot "$name"
  convert "$E2E_OUT/$name.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$BRENVIK_BUILD_DIR/artifacts/$name-$E2E_LANG.png"
}

drv command 1017
check_texts Internet \
  "3810|Envoi des résultats sur internet|Publicación de los resultados en internet|Publication of the results on the internet" \
  "3811|Messages|Mensajes|Message" \
  "3812|Coordonnées évenement|Información del evento|Event information" \
  "3813|Evénement :|Nombre evento :|Event name :" \
  "3815|Pays :|País :|Country :" \
  "3814|Date :|Fecha :|Date :" \
  "3816|Lien vidéo :|Enlace vídeo :|Video links :" \
  "3808|Activer|Activar|Activate" \
  "3809|voir|vista|view" \
  "520|Serveur...|Servidor...|Server..." \
  "1|OK|OK|OK" \
  "3801|Le logiciel n'est pas connecté au site web distant.\r\n|El software no está conectado al sitio web remoto.\r\n|The software is not connected to the remote web site.\r\n"
dialog_picture Internet web-dialog

server=$(pick "Serveur de résultats|Servidor de resultados|Results server")
drv dialog-click Internet 520
check_texts "$server" \
  "510|Serveur :|Servidor :|Server :" \
  "511|Port FTP :|Puerto FTP :|FTP port :" \
  "512|Adresse web :|Dirección web :|Web address :" \
  "513|(vide : http:// suivi du serveur)|(vacía: http:// seguido del servidor)|(empty: http:// followed by the server)" \
  "514|Utilisateur FTP :|Usuario FTP :|FTP user name :" \
  "515|Mot de passe FTP :|Contraseña FTP :|FTP password :" \
  "506|Aucun mot de passe n'est enregistré.|No hay ninguna contraseña guardada.|No password is stored." \
  "502|21|21|21" \
  "1|OK|OK|OK" \
  "2|Annuler|Cancelar|Cancel"

# A host with a scheme is refused, in the build's words.
drv dialog-set "$server" 501 "ftp://club.example"
drv dialog-click "$server" 1
drv answer ok --expect-caption "$(pick "Erreur|Error|Error")" --expect-icon error --expect-text \
  "$(pick "Erreur: le serveur doit être un nom d'hôte ou une adresse IP, sans espace, '/', ':' ni '@'.|Error: the server must be a host name or an IP address, without blanks, '/', ':' or '@'.|Error: the server must be a host name or an IP address, without blanks, '/', ':' or '@'.")"
dialog_picture "$server" server-dialog
drv dialog-click "$server" 2
drv dialog-gone "$server"
[[ ! -e $E2E_DATA_DIR/Private/ServeurWeb.txt ]] || e2e_fail "Cancel wrote the server settings"
drv dialog-click Internet 1
drv dialog-gone Internet
