#!/usr/bin/env bash
# The KX2 link while no race runs: keep-alives every 400 ms, passings drained,
# the loss when the device is unplugged, the reconnection when it comes back,
# and the link report box of an attempt that gets no answer (one box at most).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
source "$here/decoder_sim.sh"
set_language fr

e2e_setup
decoder_sim_start --serial 0x1234
start_with_kx2 fr
assert_eq 'COM1\t1\tKestruneKX2\r' "$(interface_settings_line)" "settings after the start"
assert_eq "9600 8N1 rtscts=0 xonxoff=0" "$(decoder_sim_status port_line)" "line settings of the port"

# Waits until the settings line says LINK_STATE; prints the seconds it took.
wait_link_state() {
  local want=$1 seconds=$2 start _
  start=$(date +%s.%N)
  for _ in $(seq 1 $((seconds * 50))); do
    [[ $(interface_settings_line) == "COM1\\t$want\\tKestruneKX2\\r" ]] && break
    sleep 0.02
  done
  [[ $(interface_settings_line) == "COM1\\t$want\\tKestruneKX2\\r" ]] ||
    e2e_fail "link state $want not written within $seconds s: $(interface_settings_line)"
  echo "$(date +%s.%N) - $start" | bc
}

# --- Keep-alives about every 400 ms -------------------------------------------------
# They reach the simulator; their intervals are those at which the program
# wrote them (its own trace): an arrival also carries the delays of the
# simulator and socat, which on a loaded machine logged one 0.27 s late.
first=$(decoder_sim_count 'rx keep-alive')
decoder_sim_wait 'rx keep-alive' $((first + 7)) 6
intervals=$(program_keep_alive_times | awk 'NR > 1 { printf "%.3f\n", $1 - last } { last = $1 }')
e2e_log "keep-alive intervals: $(echo $intervals)"
awk '$1 < 0.2 || $1 > 1.0 { bad = 1 } END { exit bad }' <<<"$intervals" ||
  e2e_fail "keep-alive intervals outside 0.2..1.0 s: $(echo $intervals)"
mean=$(awk '{ s += $1 } END { printf "%.3f", s / NR }' <<<"$intervals")
awk -v m="$mean" 'BEGIN { exit !(m >= 0.39 && m <= 0.5) }' || e2e_fail "mean keep-alive interval $mean s"
assert_eq 0 "$(decoder_sim_count 'rx unknown')" "bytes other than commands"

# --- Passings with no race are read and thrown away -----------------------------------
decoder_sim passing 1234 repeat=40
decoder_sim_wait 'tx passing' 40 3
sleep 0.3
assert_eq 0 "$(decoder_sim_status port_unread)" "passing bytes left unread at the port"

# --- Unplugged: link state 0 within about a second, nothing shown -------------------------
decoder_sim unplug
took=$(wait_link_state 0 2)
e2e_log "link loss written after $took s"
awk -v t="$took" 'BEGIN { exit !(t <= 1.3) }' || e2e_fail "link loss written only after $took s"
drv no-msgbox --for 0.5 || e2e_fail "a box at the link loss outside a race"

# --- Plugged again: identified within about 5 s, supervised again --------------------------
# The reconnection attempt after the identify commands counted in
# identifies_seen: 0 once the link is back; 1 when the attempt took no
# reply, whose report box is then closed. It ends in the link state written
# or in that box, waited for until one of them comes (20 s; "no box yet" is
# no failure meanwhile).
reconnection_attempt() {
  local box="" _
  decoder_sim_wait 'rx identify' $((identifies_seen + 1)) 6
  identifies_seen=$(decoder_sim_count 'rx identify')
  for _ in $(seq 1 40); do
    [[ $(interface_settings_line) == 'COM1\t1\tKestruneKX2\r' ]] && return 0
    box=$(drv msgbox --timeout 0.5 2>/dev/null) && break
  done
  [[ -n $box ]] || e2e_fail "identify command $identifies_seen: neither the link written nor a report box within 20 s ($(interface_settings_line))"
  IDENTIFY_FAILURE_SEEN=$(date +%s.%N)
  e2e_log "reconnection attempt without a reply: $box"
  drv answer ok --expect-caption Erreur >/dev/null || e2e_fail "could not close the report box"
  return 1
}

identifies_seen=$(decoder_sim_count 'rx identify')
decoder_sim plug
identify_with_retries "reconnection" reconnection_attempt
keep_alives=$(decoder_sim_count 'rx keep-alive')
decoder_sim_wait 'rx keep-alive' $((keep_alives + 2)) 2
drv no-msgbox --for 0.5 || e2e_fail "a box at the reconnection outside a race"

# --- A device that comes back silent: the link report box, never two at once -----------
decoder_sim unplug
wait_link_state 0 2 >/dev/null
decoder_sim mode silent
decoder_sim plug
identifies=$(decoder_sim_count 'rx identify')
decoder_sim_wait 'rx identify' $((identifies + 1)) 6
report_box=$(drv msgbox --timeout 5) || e2e_fail "no link report box after an attempt without answer"
assert_eq Erreur "$(e2e_field caption "$report_box")" "report box caption"
assert_eq none "$(e2e_field icon "$report_box")" "report box icon"
assert_eq "Echec à la récupération." "$(e2e_field text "$report_box")" "report box text"
# The next attempt runs behind the open box and adds its sentence, but opens no
# box; its report shows once the open box is closed.
decoder_sim_wait 'rx identify' $((identifies + 2)) 6
decoder_sim mode kx2
identify_accounted  # the two attempts failed on purpose
drv answer ok --expect-caption Erreur --expect-text "Echec à la récupération." ||
  e2e_fail "the open report box changed"
drv answer ok --timeout 5 --expect-caption Erreur \
  --expect-text "Echec à la récupération.Echec à la récupération." ||
  e2e_fail "no report of the attempt made behind the open box"
drv no-msgbox --for 1 || e2e_fail "a third link report box"
identifies_seen=$((identifies + 2))
identify_with_retries "reconnection" reconnection_attempt
drv no-msgbox --for 0.5 || e2e_fail "a box at the reconnection outside a race"

drv command 1005
drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
e2e_wait_program_exit 20
