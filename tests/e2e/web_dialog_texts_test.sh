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
