#!/usr/bin/env bash
# The web publishing dialog against the loopback results server, pages opened
# through Wine's browser launcher and really fetched: the server settings with
# the password, create, reuse of an existing folder, rename with the files,
# what the settings file holds after each step, and publishing off at exit.
# The FTP password must show nowhere.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/web_dialog_helpers.sh"
web_dialog_setup
start_to_main_window fr

# --- No server yet: not connected, only the server button works ------------------
drv command 1017
read_controls $web 3801 3808 3809 520
assert_eq "$status_b" "${ctl_text[3801]}" "status without a server"
assert_eq "0 0 1" "${ctl_enabled[3808]} ${ctl_enabled[3809]} ${ctl_enabled[520]}" \
  "Activate, view and server buttons enabled, without a server"

# --- Server settings: the password is typed once and never shown back -------------
enter_server_settings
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
assert_password_nowhere
