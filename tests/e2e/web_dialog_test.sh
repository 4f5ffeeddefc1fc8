#!/usr/bin/env bash
# The web publishing dialog against the loopback results server, pages opened
# through Wine's browser launcher and really fetched: the server settings with
# the password, create, reuse of an existing folder, rename with the files,
# a folder that never comes, a refused date, and what the settings file holds
# after each step. The FTP password must show nowhere.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/web_servers.sh"
set_language fr

e2e_setup
web_servers_start
web_browser_hook

data=$E2E_DATA_DIR
printf 'Belgique\r\nFrance\r\nPays Bas\r\nRoyaume Uni\r\n' >"$data/BaseDonnéesPays.bd"
settings_file=$data/WebResults/CoordonneesWeb.txt
rm -f "$settings_file"

web=Internet
server=$(printf 'Serveur de r\303\251sultats')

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

status_b='Le logiciel n'"'"'est pas connecté au site web distant.\r\n'
status_a='Le logiciel est connecté au site web distant.OK\r\n'
status_d='L'"'"'envoi des résultats sur le web n'"'"'est pas activé.\r\n'
status_ce='L'"'"'envoi des résultats sur le web est activé.\r\nLes résultats seront affichés dans l'"'"'événement web :\r\n'

start_to_main_window fr

# --- No server yet: not connected, only the server button works ------------------
drv command 1017
read_controls $web 3801 3808 3809 520
assert_eq "$status_b" "${ctl_text[3801]}" "status without a server"
assert_eq "0 0 1" "${ctl_enabled[3808]} ${ctl_enabled[3809]} ${ctl_enabled[520]}" \
  "Activate, view and server buttons enabled, without a server"

# --- Server settings: the password is typed once and never shown back -------------
drv dialog-click $web 520
wait_text "$server" 506 "Aucun mot de passe n'est enregistré."
drv dialog-set "$server" 501 127.0.0.1 502 "$FTP_PORT" 503 "http://127.0.0.1:$HTTP_PORT" \
  504 "$FTP_USER" 505 "$FTP_PASSWORD"
drv dialog-click "$server" 1
wait_text $web 3801 "$status_a$status_d"
assert_same_text "127.0.0.1
$FTP_PORT
http://127.0.0.1:$HTTP_PORT
$FTP_USER" "$(tr -d '\r' <"$data/Private/ServeurWeb.txt")" "server settings file"
[[ -s $data/Private/ServeurWeb.mdp ]] || e2e_fail "no stored password"

drv dialog-click $web 520
wait_text "$server" 506 "Un mot de passe est enregistré : laissez le champ vide pour le garder."
read_controls "$server" 501 505
assert_eq "127.0.0.1|" "${ctl_text[501]}|${ctl_text[505]}" "host and password fields on reopening"
drv dialog-click "$server" 1
wait_text $web 3801 "$status_a$status_d"

# --- Create: the page runs, the folder comes, the event is committed --------------
drv dialog-set $web 3802 'A&B' 3803 01 3804 06 3805 2024 3807 'https://video.example/live 2'
drv dialog-select $web 3806 'Pays Bas'
drv dialog-click $web 3808
wait_text $web 3801 "$status_a$status_ce'A&B 01/06/2024'" 15
assert_eq "$WEB_BASE_URL/CreationEvent.php?action=create&payssaisie=Pays_Bas&paysfichier=&eventsaisie=A%26B_01_06_2024&eventfichier=" \
  "$(sed -n 1p "$WEB_URL_LOG")" "create page address"
[[ -d "$WEB_ROOT/Pays_Bas/A&B_01_06_2024" ]] || e2e_fail "the create page made no folder"
assert_same_text "1<TAB>1<TAB>
A&B_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings after the commit"
read_controls $web 3802 3806 3808 520
assert_eq "Désactiver 1 1 0 0" \
  "${ctl_text[3808]} ${ctl_check[3808]} ${ctl_readonly[3802]} ${ctl_enabled[3806]} ${ctl_enabled[520]}" \
  "button, check, name read-only, country list and server button enabled, once published"

# --- Off, then on again: the folder exists and Yes opens no page ------------------
drv dialog-click $web 3808
wait_text $web 3801 "$status_a$status_d"
assert_same_text "1<TAB>0<TAB>
A&B_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings after switching off"
read_controls $web 3802 3808
assert_eq "Activer 0" "${ctl_text[3808]} ${ctl_readonly[3802]}" "button and name read-only, when off"
drv dialog-click $web 3808
drv answer yes --expect-caption Attention --expect-icon question --expect-buttons yes,no \
  --expect-text "Un événement web 'A&B_01_06_2024' existe déjà. Voulez vous l'utiliser pour enregistrer vos résultats ?"
wait_text $web 3808 'Désactiver'
assert_eq 1 "$(url_count)" "pages opened"

# --- Rename: the folder moves with its files --------------------------------------
printf 'live\n' >"$WEB_ROOT/Pays_Bas/A&B_01_06_2024/MotocrossLive.txt"
drv dialog-click $web 3808
wait_text $web 3808 'Activer'
drv dialog-set $web 3802 'Grand Prix: Nord'
drv dialog-click $web 3808
drv answer no --expect-caption Attention --expect-buttons yes,no,cancel \
  --expect-text "Les coordonnées de l'événement ont été modifiées !\nQuelle action voulez vous faire :\n - créer un nouvel événement web (cliquer sur 'Oui' )\n - renommer l'événement actuel (cliquer sur 'Non')\n - annuler la saisie (cliquer sur 'Annuler')"
wait_text $web 3801 "$status_a$status_ce'Grand_Prix__Nord 01/06/2024'" 15
assert_eq "$WEB_BASE_URL/CreationEvent.php?action=rename&payssaisie=Pays_Bas&paysfichier=Pays_Bas&eventsaisie=Grand_Prix__Nord_01_06_2024&eventfichier=A%26B_01_06_2024" \
  "$(sed -n 2p "$WEB_URL_LOG")" "rename page address"
[[ ! -e "$WEB_ROOT/Pays_Bas/A&B_01_06_2024" ]] || e2e_fail "the old folder is still there"
assert_eq live "$(cat "$WEB_ROOT/Pays_Bas/Grand_Prix__Nord_01_06_2024/MotocrossLive.txt")" "moved file"

# --- A folder that never comes: the error after about 10 s, publishing off --------
drv dialog-click $web 3808
wait_text $web 3808 'Activer'
touch "$WEB_NO_FETCH"
drv dialog-set $web 3802 'Jamais'
drv dialog-click $web 3808
drv answer yes --expect-buttons yes,no,cancel
started=$(date +%s%N)
drv answer ok --timeout 30 --expect-caption Erreur --expect-icon error \
  --expect-text "Erreur: le nouvel événement n'a pas été créé."
waited=$((($(date +%s%N) - started) / 1000000))
((waited >= 8000 && waited <= 17000)) || e2e_fail "the creation error came after $waited ms, not about 10 s"
assert_eq 3 "$(url_count)" "pages opened"
wait_text $web 3801 "$status_a$status_d"
read_controls $web 3802 3808
assert_eq "Activer 0 Grand_Prix__Nord" "${ctl_text[3808]} ${ctl_check[3808]} ${ctl_text[3802]}" \
  "button, check and the committed name restored, after the failure"
assert_same_text "1<TAB>0<TAB>
Grand_Prix__Nord_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings after the failure"
rm -f "$WEB_NO_FETCH"

# --- A day of one digit is refused ------------------------------------------------
drv dialog-set $web 3803 5
drv dialog-click $web 3808
drv answer ok --expect-caption Erreur --expect-icon error \
  --expect-text "Erreur: la saisie n'est pas correcte :\r\n- le nom événement doit contenir au moins un caractère.\r\n- la date doit être au format 'jj mm aaaa'."
read_controls $web 3808
assert_eq "Activer 0" "${ctl_text[3808]} ${ctl_check[3808]}" "button after a refused date"

# --- Publishing on at closing: the next opening finds it on ----------------------
drv dialog-set $web 3803 01
drv dialog-click $web 3808
drv answer yes --expect-caption Attention
wait_text $web 3808 'Désactiver'
drv dialog-click $web 1
drv dialog-gone $web
drv command 1017
wait_text $web 3801 "$status_a$status_ce'Grand_Prix__Nord 01/06/2024'"
read_controls $web 3802 3803 3806 3807 3808
assert_eq "1|Grand_Prix__Nord|01|Pays Bas|https://video.example/live 2" \
  "${ctl_check[3808]}|${ctl_text[3802]}|${ctl_text[3803]}|${ctl_text[3806]}|${ctl_text[3807]}" \
  "check, name, day, country and video link on reopening"
e2e_screenshot web-dialog-published
drv dialog-click $web 1
drv dialog-gone $web

# --- Exit: publishing never survives a restart ------------------------------------
drv close
drv answer no --expect-caption Attention
e2e_wait_program_exit 20
assert_same_text "0<TAB>0<TAB>
Grand_Prix__Nord_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings at exit"

# The password went into the dialog once; it is nowhere on disk or in the output.
if grep -rlF -- "$FTP_PASSWORD" "$data" "$E2E_TMP/logs/program.log" "$WEB_URL_LOG" "$E2E_TMP/pages"; then
  e2e_fail "the FTP password shows in the files above"
fi
