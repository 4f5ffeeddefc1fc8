#!/usr/bin/env bash
# Live publishing through an outage, as the official meets it between heats
# (French build), the results server behind a gate:
# - a heat whose server accepts and never answers from its Start, publishing
#   on: the Internet dialog opened some 28 s into it waits beside the race
#   (the KX2 keep-alives every 400 ms show no gap over a second);
# - Stop, then Race report, while the server turns connections away: the
#   report's probe switches publishing off and says so in one box, and the
#   final board that failed still goes once the server answers again;
# - Quit during the retry wait after a heat's final board failed, the server
#   back: the board goes at Quit, and the closing keeps its bound.
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/web_dialog_helpers.sh"

web_live_session
start_with_kx2 fr

report="Rapport de cloture"

# --- Publishing on for a web event whose folder is on the server --------------------
live_publishing_through_gate

# The heat NAME started, its grid on the server, then stopped while the server
# turns connections away: the final board fails, and the official closes its box.
heat_whose_final_board_fails() {
  load_heat "$1"
  drv send-command 1101 >/dev/null
  wait_for 15 "the grid of $1 not on the server" board_on_server "$1"
  web_gate refuse
  drv send-command 1102 >/dev/null
  answer_transfer_failure "for the final board of $1"
}

# --- The Internet dialog some 28 s into a heat on a dead server ---------------------
web_gate hang
load_heat Manche1
started=$(date +%s.%N)
drv send-command 1101 --timeout 3 >/dev/null || e2e_fail "Start was held up by the dead server"
# Start's upload gives up when the server's greeting has not come in time: the
# official closes its box.
answer_transfer_failure "for the dead server"
sleep "$(awk -v since="$started" -v now="$(date +%s.%N)" 'BEGIN { w = since + 28 - now; print (w > 0 ? w : 0) }')"
dlg_run --dialog $web <<EOF
command 1017
dlg-wait-text 3801 ${status_waiting@Q}
EOF
dead_probe_left_the_race_alone
# The server answers again: the board at Stop goes at once.
web_gate open
drv send-command 1102 >/dev/null
wait_for 15 "the final board of Manche1 not on the server" board_on_server Manche1 final

# --- Stop, then Race report, while the server turns connections away -----------------
heat_whose_final_board_fails Manche2
# The report's probe fails: publishing goes off, and the official is told why,
# once, and that the board still goes.
switched_off="L'envoi des résultats sur le web a été désactivé : le site web distant n'a pas accepté la connexion à l'ouverture du rapport.\r\nLes séries suivantes ne seront pas publiées tant que l'envoi n'aura pas été réactivé (Réglages > Internet).\r\nLe dernier classement qui n'a pas atteint le site web distant lui sera envoyé dès qu'il répondra."
drv batch <<EOF >/dev/null || e2e_fail "no box telling that the report switched publishing off"
command 4102
answer ok --timeout 20 --expect-caption Attention --expect-icon warning --expect-text ${switched_off@Q}
no-msgbox --for 1
dlg-click 2 --dialog ${report@Q}
dialog-gone --dialog ${report@Q}
EOF
assert_eq "0<TAB>0<TAB>" "$(settings_lines | head -n 1)" "publishing flags after the report's failed probe"
web_gate open
wait_for 30 "the final board of Manche2 not on the server once it answered again" \
  board_on_server Manche2 final
drv no-msgbox --for 1 || e2e_fail "a box once the board went up"

# --- Quit during the retry wait after a final board failed ----------------------------
publishing_on_again
heat_whose_final_board_fails Manche3
web_gate open
close_program_within 8000
board_on_server Manche3 final || e2e_fail "the final board of Manche3 was not sent at Quit; the server holds:
$(cat "$live" 2>&1)"

assert_password_nowhere
