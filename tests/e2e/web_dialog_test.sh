#!/usr/bin/env bash
# The web publishing dialog against the loopback results server, pages opened
# through Wine's browser launcher and really fetched under a plain-http host
# name: the server settings with the password, create (its page runs once,
# with the ticket the program placed for it), reuse of an existing folder,
# rename with the files, what the settings file holds after each step, and
# publishing off at exit.
# The FTP password must show nowhere.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/web_dialog_helpers.sh"
web_dialog_setup
start_to_main_window fr

# --- No server yet: not connected, only the server button works ------------------
dlg_run --dialog $web <<EOF
command 1017
dlg-control 3801 3808 3809 520
EOF
assert_eq "$status_b" "${ctl_text[3801]}" "status without a server"
assert_eq "0 0 1" "${ctl_enabled[3808]} ${ctl_enabled[3809]} ${ctl_enabled[520]}" \
  "Activate, view and server buttons enabled, without a server"

# --- Server settings: the password is typed once and never shown back -------------
dlg_run <<EOF
$(server_settings_steps)
EOF
assert_same_text "127.0.0.1
$FTP_PORT
$WEB_HOSTING_URL
$FTP_USER" "$(tr -d '\r' <"$data/Private/ServeurWeb.txt")" "server settings file"
[[ -s $data/Private/ServeurWeb.mdp ]] || e2e_fail "no stored password"

dlg_run --dialog "$server" <<EOF
dlg-click 520 --dialog $web
dlg-wait-text 506 ${stored_password@Q}
dlg-control 501 505
EOF
assert_eq "127.0.0.1|" "${ctl_text[501]}|${ctl_text[505]}" "host and password fields on reopening"

# --- Create: the page runs, the folder comes, the event is committed --------------
created="$status_a$status_ce'A&B 01/06/2024'"
dlg_run --dialog $web <<EOF
dlg-click 1 --dialog ${server@Q}
dlg-wait-text 3801 ${connected_off@Q}
dlg-set-text 3802 'A&B'
dlg-set-text 3803 01
dlg-set-text 3804 06
dlg-set-text 3805 2024
dlg-set-text 3807 'https://video.example/live 2'
dlg-select 3806 --text 'Pays Bas'
dlg-click 3808
dlg-wait-text 3801 ${created@Q} --timeout 15
dlg-control 3802 3806 3808 520
EOF
assert_eq "$WEB_HOSTING_BASE_URL/CreationEvent.php?action=create&payssaisie=Pays_Bas&paysfichier=&eventsaisie=A%26B_01_06_2024&eventfichier=" \
  "$(web_opened_page 1)" "create page address"
[[ -d "$WEB_ROOT/Pays_Bas/A&B_01_06_2024" ]] || e2e_fail "the create page made no folder"
# The page took the ticket the program placed for it; the same address
# again, as from the browser's history, changes nothing.
assert_eq 200 "$(cat "$E2E_TMP/pages/status.log")" "the create page's answer"
[[ -z $(find "$WEB_ROOT" -maxdepth 1 -name 'BrenvikTicket_*') ]] || e2e_fail "a ticket is left on the server"
rmdir "$WEB_ROOT/Pays_Bas/A&B_01_06_2024"
assert_eq 403 "$(curl -s --resolve "$WEB_HOSTING_NAME:$HTTP_PORT:127.0.0.1" -u "$PAGES_USER:$PAGES_PASSWORD" -o /dev/null \
  -w '%{http_code}' "$(sed -n 1p "$WEB_URL_LOG")")" "the create page's address again"
[[ ! -e "$WEB_ROOT/Pays_Bas/A&B_01_06_2024" ]] || e2e_fail "the create page ran twice"
mkdir "$WEB_ROOT/Pays_Bas/A&B_01_06_2024"
assert_same_text "1<TAB>1<TAB>
A&B_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings after the commit"
assert_eq "Désactiver 1 1 0 0" \
  "${ctl_text[3808]} ${ctl_check[3808]} ${ctl_readonly[3802]} ${ctl_enabled[3806]} ${ctl_enabled[520]}" \
  "button, check, name read-only, country list and server button enabled, once published"

# --- Off, then on again: the folder exists and Yes opens no page ------------------
dlg_run --dialog $web <<EOF
dlg-click 3808
dlg-wait-text 3801 ${connected_off@Q}
dlg-control 3802 3808
EOF
assert_same_text "1<TAB>0<TAB>
A&B_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings after switching off"
assert_eq "Activer 0" "${ctl_text[3808]} ${ctl_readonly[3802]}" "button and name read-only, when off"
dlg_run --dialog $web <<'EOF'
dlg-click 3808
answer yes --expect-caption Attention --expect-icon question --expect-buttons yes,no --expect-text "Un événement web 'A&B_01_06_2024' existe déjà. Voulez vous l'utiliser pour enregistrer vos résultats ?"
dlg-wait-text 3808 Désactiver
EOF
assert_eq 1 "$(url_count)" "pages opened"

# --- Rename: the folder moves with its files --------------------------------------
printf 'live\n' >"$WEB_ROOT/Pays_Bas/A&B_01_06_2024/MotocrossLive.txt"
renamed="$status_a$status_ce'Grand_Prix__Nord 01/06/2024'"
dlg_run --dialog $web <<EOF
dlg-click 3808
dlg-wait-text 3808 Activer
dlg-set-text 3802 'Grand Prix: Nord'
dlg-click 3808
answer no --expect-caption Attention --expect-buttons yes,no,cancel --expect-text "Les coordonnées de l'événement ont été modifiées !\\nQuelle action voulez vous faire :\\n - créer un nouvel événement web (cliquer sur 'Oui' )\\n - renommer l'événement actuel (cliquer sur 'Non')\\n - annuler la saisie (cliquer sur 'Annuler')"
dlg-wait-text 3801 ${renamed@Q} --timeout 15
EOF
assert_eq "$WEB_HOSTING_BASE_URL/CreationEvent.php?action=rename&payssaisie=Pays_Bas&paysfichier=Pays_Bas&eventsaisie=Grand_Prix__Nord_01_06_2024&eventfichier=A%26B_01_06_2024" \
  "$(web_opened_page 2)" "rename page address"
[[ ! -e "$WEB_ROOT/Pays_Bas/A&B_01_06_2024" ]] || e2e_fail "the old folder is still there"
assert_eq live "$(cat "$WEB_ROOT/Pays_Bas/Grand_Prix__Nord_01_06_2024/MotocrossLive.txt")" "moved file"

# --- Exit: publishing never survives a restart ------------------------------------
dlg_run --dialog $web <<'EOF'
dlg-click 1
dialog-gone
close
answer no --expect-caption Attention
EOF
e2e_wait_program_exit 20
assert_same_text "0<TAB>0<TAB>
Grand_Prix__Nord_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings at exit"

# The password went into the dialog once; it is nowhere on disk or in the output.
assert_password_nowhere
