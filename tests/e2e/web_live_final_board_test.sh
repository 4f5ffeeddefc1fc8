#!/usr/bin/env bash
# The final board of a heat reaches the public however the heat ends, over
# the uplinks a track really has (French build), the results server behind a
# gate:
# - the password changed on the server mid-heat: the board at Stop fails; the
#   official types the new password under Server... (the dialog then shows
#   connected), and the retry takes the final board to the server;
# - a heat ended by the passing that brings its leader to the lap target (by
#   laps, the default end rule) while the uplink turns connections away: the
#   board at Stop and the passing's board fail, and the time of an ordinary
#   board's first retry (15 s) passes; the uplink back, the official quits:
#   the final board goes at Quit;
# - the uplink slow but working (each reply 0.5 s late) when the official
#   quits right after Stop: a window says that the final board is on its way,
#   and the program closes by itself once the board has arrived.
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/web_dialog_helpers.sh"

web_live_session --changing-password
start_with_kx2 fr
live_publishing_through_gate
new_password=Renouvele-$RANDOM$RANDOM

# Starts the heat NAME; returns once its grid is on the server and its race
# runs (the decoder's clock reset).
start_heat() {
  local resets
  load_heat "$1"
  resets=$(decoder_sim_count 'rx clock-reset')
  drv send-command 1101 >/dev/null
  wait_for 15 "the grid of $1 not on the server" board_on_server "$1"
  decoder_sim_wait 'rx clock-reset' $((resets + 1)) 10
}
fail_with_board() {
  e2e_fail "$1; the server holds:
$(cat "$live" 2>&1)"
}

# --- The password changed on the server mid-heat ----------------------------------
start_heat Manche1
web_ftp_password "$new_password"
drv send-command 1102 >/dev/null
answer_transfer_failure "for the final board of Manche1 under the old password"
dlg_run --dialog $web <<EOF
command 1017
dlg-wait-text 3801 ${status_b@Q} --timeout 15
dlg-click 520
dlg-wait-text 506 ${stored_password@Q} --dialog ${server@Q}
dlg-set-text 505 $new_password --dialog ${server@Q}
dlg-click 1 --dialog ${server@Q}
dlg-wait-text 3801 ${connected_off@Q}
dlg-click 1
dialog-gone
EOF
# The retry comes 15 s after the failure, with the password of its moment.
wait_for 30 "the final board of Manche1 not on the server after the new password" \
  board_on_server Manche1 final

# --- A heat ended by its passing at the lap target, the uplink down ----------------
start_heat Manche2
# Each passing goes when its time comes on the decoder's clock: one more than
# a few seconds ahead of the clock is a damaged frame, and is dropped.
sent=$(decoder_sim_count 'tx passing')
decoder_sim passing 1234 1000 due
decoder_sim passing 1234 3500 due
decoder_sim_wait 'tx passing' $((sent + 2)) 10
decoder_sim_handled
web_gate refuse
refused=$(gate_count 'refused a connection')
decoder_sim passing 1234 6000 due
decoder_sim_wait 'tx passing' $((sent + 3)) 10
ended=$SECONDS
answer_transfer_failure "for the end of Manche2"
# The board at Stop and the board of the passing that ended the heat were
# both tried; an ordinary board would be tried again 15 s after its failure.
wait_for 20 "the boards of the end of Manche2 were not both tried" \
  gate_count_above 'refused a connection' $((refused + 1))
sleep $((ended + 17 > SECONDS ? ended + 17 - SECONDS : 0))
board_on_server Manche2 final && fail_with_board "the final board of Manche2 went through the dead uplink"
web_gate open
close_program_within 8000
board_on_server Manche2 final || fail_with_board "the final board of Manche2 was not sent at Quit"

# --- Quit right after Stop on a slow uplink -----------------------------------------
start_with_kx2 fr
publishing_on_again
start_heat Manche3
web_gate slow 0.5
drv send-command 1102 >/dev/null
close_program_within 30000 --told
board_on_server Manche3 final || fail_with_board "the final board of Manche3 did not arrive over the slow uplink"
(($(gate_count 'forwarded a connection slowly') >= 1)) || e2e_fail "no upload through the slow uplink"

assert_password_nowhere
if grep -rlF -- "$new_password" "$data" "$E2E_TMP/logs/program.log" "$WEB_URL_LOG" "$E2E_TMP/pages"; then
  e2e_fail "the new FTP password shows in the files above"
fi
