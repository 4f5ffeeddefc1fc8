#!/usr/bin/env bash
# Windows that close during a heat, on a screen where closing a window holds
# the thread that owns it (French build): Wine straight on an X screen with
# no window manager waits two seconds there for one to answer. Live
# publishing on, the results server accepts and never answers from Start:
# the official closes the upload's failure box, then opens the Internet
# dialog, which waits on the dead server, and closes it. The KX2 keep-alives
# every 400 ms from the heat's clock reset to the dialog's close show no gap
# over a second: the boxes and the dialog of a heat close beside its timer.
here=$(dirname "$0")
E2E_BARE_SCREEN=1
source "$here/race_helpers.sh"
source "$here/web_dialog_helpers.sh"

web_live_session
start_with_kx2 fr
live_publishing_through_gate

web_gate hang
load_heat Manche1
drv send-command 1101 --timeout 3 >/dev/null || e2e_fail "Start was held up by the dead server"
# Start's upload gives up when the server's greeting has not come in time.
answer_transfer_failure "for the dead server"
dlg_run --dialog $web <<EOF
command 1017
dlg-wait-text 3801 ${status_waiting@Q}
EOF
dead_probe_left_the_race_alone

# The screen was the one meant: Wine waited there for a window manager.
grep -F 'wait_for_withdrawn_state' "$E2E_TMP/logs/program.log" >/dev/null ||
  e2e_fail "Wine never waited for a window manager: the screen is not the one this test is for"
