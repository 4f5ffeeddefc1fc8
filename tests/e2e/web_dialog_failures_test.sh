#!/usr/bin/env bash
# The web publishing dialog when things go wrong, against the loopback results
# server: a stored event read back at opening, a create page whose folder never
# comes (the error after about 10 s, publishing off, the committed entries
# back), a create page whose ticket the FTP account may not place (not
# opened, the error at once), a one-digit day refused, a date and a port
# pasted longer than their fields or that are no number refused, server
# settings held at the server dialog's opening not written over, and
# publishing found on again at the next opening.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/web_dialog_helpers.sh"
web_dialog_setup
# An event committed earlier, publishing off, its folder on the server.
mkdir -p "$WEB_ROOT/Pays_Bas/Grand_Prix__Nord_01_06_2024"
printf '1\t0\t\r\nGrand_Prix__Nord_01_06_2024\r\nPays_Bas\r\nhttps://video.example/live 2\r\n' >"$settings_file"
start_to_main_window fr

dlg_run --dialog $web <<EOF
command 1017
$(server_settings_steps)
dlg-control 3802 3803 3804 3805 3806 3807 3808
EOF
assert_eq "Activer 0|Grand_Prix__Nord|01|06|2024|Pays Bas|https://video.example/live 2" \
  "${ctl_text[3808]} ${ctl_check[3808]}|${ctl_text[3802]}|${ctl_text[3803]}|${ctl_text[3804]}|${ctl_text[3805]}|${ctl_text[3806]}|${ctl_text[3807]}" \
  "button and fields from the stored event"

# NAME: a new event NAME switched on, created rather than the stored one
# renamed; answers the creation error and sets waited, the milliseconds it
# took to come.
create_until_error() {
  local started
  dlg_run --dialog $web <<EOF
dlg-set-text 3802 $1
dlg-click 3808
answer yes --expect-buttons yes,no,cancel
EOF
  started=$(date +%s%N)
  drv answer ok --timeout 30 --expect-caption Erreur --expect-icon error \
    --expect-text "Erreur: le nouvel événement n'a pas été créé."
  waited=$((($(date +%s%N) - started) / 1000000))
}

# --- A folder that never comes: the error after about 10 s, publishing off --------
touch "$WEB_NO_FETCH"
create_until_error Jamais
((waited >= 8000 && waited <= 17000)) || e2e_fail "the creation error came after $waited ms, not about 10 s"
assert_eq 1 "$(url_count)" "pages opened"
dlg_run --dialog $web <<EOF
dlg-wait-text 3801 ${connected_off@Q}
dlg-control 3802 3808
EOF
assert_eq "Activer 0 Grand_Prix__Nord" "${ctl_text[3808]} ${ctl_check[3808]} ${ctl_text[3802]}" \
  "button, check and the committed name restored, after the failure"
assert_same_text "1<TAB>0<TAB>
Grand_Prix__Nord_01_06_2024
Pays_Bas
https://video.example/live 2" "$(settings_lines)" "settings after the failure"
rm -f "$WEB_NO_FETCH"

# --- An FTP account that may not write beside the pages -----------------------------
# The create page's ticket cannot be placed: the page is not opened, and the
# error comes at once.
web_pages_closed_ftp_start
server_file=$data/Private/ServeurWeb.txt
cp "$server_file" "$E2E_TMP/ServeurWeb.txt"
sed -i "2s/.*/$WEB_PAGES_CLOSED_FTP_PORT\r/" "$server_file"
create_until_error Refus
((waited <= 5000)) || e2e_fail "the creation error without a ticket came after $waited ms"
assert_eq 1 "$(url_count)" "pages opened"
[[ ! -e $WEB_ROOT/Pays_Bas/Refus_01_06_2024 ]] || e2e_fail "an event was made without the program's ticket"
cp "$E2E_TMP/ServeurWeb.txt" "$server_file"
dlg_run --dialog $web <<EOF
dlg-wait-text 3801 ${connected_off@Q}
EOF

# --- A day of one digit is refused ------------------------------------------------
dlg_run --dialog $web <<'EOF'
dlg-set-text 3803 5
dlg-click 3808
answer ok --expect-caption Erreur --expect-icon error --expect-text "Erreur: la saisie n'est pas correcte :\r\n- le nom événement doit contenir au moins un caractère.\r\n- la date doit être au format 'jj mm aaaa'."
dlg-control 3808
EOF
assert_eq "Activer 0" "${ctl_text[3808]} ${ctl_check[3808]}" "button after a refused date"

# --- A date pasted longer than its field is refused, not cut to it -----------------
# A year pasted into the day is no day 20, a 123 pasted into the month no month 12.
entry_error="Erreur: la saisie n'est pas correcte :\r\n- le nom événement doit contenir au moins un caractère.\r\n- la date doit être au format 'jj mm aaaa'."
dlg_run --dialog $web <<EOF
dlg-paste 3803 2024
dlg-click 3808
answer ok --expect-caption Erreur --expect-icon error --expect-text ${entry_error@Q}
dlg-paste 3803 01
dlg-paste 3804 123
dlg-click 3808
answer ok --expect-caption Erreur --expect-icon error --expect-text ${entry_error@Q}
dlg-paste 3804 " 06 "
dlg-control 3803 3804 3808
EOF
assert_eq "Activer 0|01|06" "${ctl_text[3808]} ${ctl_check[3808]}|${ctl_text[3803]}|${ctl_text[3804]}" \
  "button and date after the refused pastes"

# --- A pasted port that is no number is refused --------------------------------------
# The digits-only style stops keys, not a paste: "2 1" or "6e4" is no port
# (not port 2 or 6), and a paste is read whole: 210000 is no port 21000;
# Echap then keeps the stored one.
port_refused() {
  batch_line dlg-paste 502 "$1" --dialog "$server"
  batch_line dlg-click 1 --dialog "$server"
  batch_line answer ok --expect-caption Erreur --expect-icon error \
    --expect-text "Erreur: le port FTP doit être un nombre de 1 à 65535."
}
stored_port=$(sed -n 2p "$server_file")
dlg_run --dialog $web <<EOF
dlg-click 520
$(for pasted in "2 1" 21x +21 6e4 -5 210000 655350; do port_refused "$pasted"; done)
dlg-click 2 --dialog ${server@Q}
dialog-gone --dialog ${server@Q}
EOF
assert_eq "$stored_port" "$(sed -n 2p "$server_file")" "port after the refused pastes"

# --- Server settings held by another program when the dialog opens ----------------
# The fields show none of them: Ok, pressed once the file is free, does not
# write a host typed again with an empty web address and user over them.
cp "$server_file" "$E2E_TMP/ServeurWeb.txt"
e2e_hold_file "$server_file"
dlg_run --dialog $web <<EOF
dlg-click 520
dlg-control 501 503 504 --dialog ${server@Q}
EOF
e2e_release_file
assert_eq "||" "${ctl_text[501]}|${ctl_text[503]}|${ctl_text[504]}" "server fields opened while held"
dlg_run --dialog $web <<EOF
dlg-set-text 501 127.0.0.1 --dialog ${server@Q}
dlg-click 1 --dialog ${server@Q}
answer ok --expect-caption Erreur --expect-icon error --expect-text "Erreur: les réglages n'ont pas pu être lus à l'ouverture de la fenêtre (un autre programme utilisait peut-être leur fichier): Ok ne les remplace pas.\nFermez la fenêtre (Echap), puis ouvrez-la de nouveau."
dlg-click 2 --dialog ${server@Q}
dialog-gone --dialog ${server@Q}
EOF
cmp "$E2E_TMP/ServeurWeb.txt" "$server_file" || e2e_fail "the server settings were written over after a held opening"

# --- Publishing on at closing: the next opening finds it on ----------------------
published="$status_a$status_ce'Grand_Prix__Nord 01/06/2024'"
dlg_run --dialog $web <<EOF
dlg-set-text 3803 01
dlg-click 3808
answer yes --expect-caption Attention
dlg-wait-text 3808 Désactiver
dlg-click 1
dialog-gone
command 1017
dlg-wait-text 3801 ${published@Q}
dlg-control 3802 3803 3806 3807 3808
EOF
assert_eq "1|Grand_Prix__Nord|01|Pays Bas|https://video.example/live 2" \
  "${ctl_check[3808]}|${ctl_text[3802]}|${ctl_text[3803]}|${ctl_text[3806]}|${ctl_text[3807]}" \
  "check, name, day, country and video link on reopening"
e2e_screenshot web-dialog-published

# Publishing on at exit is switched off in the file.
dlg_run --dialog $web <<'EOF'
dlg-click 1
dialog-gone
close
answer no --expect-caption Attention
EOF
e2e_wait_program_exit 20
assert_eq "0<TAB>0<TAB>" "$(settings_lines | head -n 1)" "flags at exit"
assert_password_nowhere
