# The decoder simulator (tools/decoder-sim) for end-to-end tests; source it
# after lib.sh and call e2e_setup first. One simulator per test, on a fresh
# socat pair whose other end is the program's COM port; the test's EXIT trap
# stops it by its pid, and a failed test keeps its logs. Typical race test:
#   e2e_setup; decoder_sim_start --laps 1234:5000:30000:3
#   start_with_kx2 fr             # up to the main window, the KX2 found
#   ... start the race ...; decoder_sim_wait 'rx clock-reset' 1
#   decoder_sim passing 1234      # a passing now, at the decoder's clock
#
#   decoder_sim_start [--com N] [--untraced] [SIMULATOR OPTIONS]
#                         start it and map its port as COM N (default 1, the
#                         port of the shipped settings file, so the program
#                         finds it at its next start; another port needs its
#                         line in the settings file); the programs started
#                         from then on trace their line (BRENVIK_DECODER_TRACE),
#                         but with --untraced (a measure of the program as it
#                         ships: no identify retry then); options as
#                         decoder_sim.py --help: --mode kx1, --mode silent,
#                         --serial 0x1234, --laps 1234:5000:30000:3, ...
#   decoder_sim COMMAND [ARGS]
#                         one control command, returns once the simulator took
#                         it (fails on an error): unplug, plug, mode kx1,
#                         passing 1234 65500 split=5,6, laps 1234 5000 30000 3, ...
#   decoder_sim_status KEY
#                         one value of its status (identify, keep_alive,
#                         clock_reset, plugged, port_unread, decoder_ms, ...)
#   decoder_sim_count EVENT
#                         how often EVENT happened ("rx keep-alive", "rx identify",
#                         "tx passing", "plugged", ...)
#   decoder_sim_times EVENT
#                         the epoch times of EVENT, one a line
#   decoder_sim_wait EVENT COUNT [SECONDS]
#                         wait until EVENT happened COUNT times in all (default 10 s)
#   program_keep_alive_times
#                         the epoch times at which the program wrote its
#                         keep-alives, one a line, from its own trace of its
#                         line (the simulator's times add its own delays and
#                         socat's)
#   decoder_sim_keep_alives_steady FROM TO WHAT
#                         the program wrote its keep-alives between the epoch
#                         times FROM and TO every 400 ms: two a second at least
#                         and no gap over a second, else fail naming WHAT ("from
#                         the clock reset to ..."); the count and the longest gap
#                         are logged and printed
#   decoder_sim_handled [SECONDS]
#                         wait (default 10 s) until the program has read and
#                         handled all the simulator sent: the line log shows
#                         every passing frame passed on, nothing waits unread
#                         at the program's end, and its window is between
#                         messages
#   decoder_sim_stop      stop it (the EXIT trap does it too)
#   start_with_kx2 LANG   start brenvik-LANG.exe up to its main window (as
#                         start_to_main_window of program_helpers.sh, sourced
#                         before) and make sure it found the simulator as a KX2
#   identify_with_retries WHAT COMMAND...
#                         run COMMAND, an identify exchange of the program
#                         that returns 0 when the program found the KX2; when
#                         it failed, run it again (3 runs at most) only when
#                         the logs show why for the program's newest identify
#                         command before the failure (the reply reached the
#                         program after its wait ended, by the program's own
#                         trace, or none came because the simulator was
#                         unplugged or not a KX2 then), saying so
#                         in a RETRY line on stderr; any other failure fails
#                         the test. COMMAND may set IDENTIFY_FAILURE_SEEN to
#                         the time it saw the failure (date +%s.%N): attempts
#                         made after that are not the failed one
#   identify_accounted    the identify commands sent so far failed on the
#                         test's purpose (or were judged): no retry may take
#                         them as its evidence
#   close_interface_dialog_supervised
#                         press Ok on the open interface dialog (French
#                         build) after a test that found the KX2, and wait
#                         for the main window's keep-alives to it
#   identify_commands     "WRITTEN READ WAIT_END LINE" of each identify command
#                         of the program, from its own trace ("-" for none)
#   interface_settings_line
#                         the bytes of "RéglagesInterface2.rg" in the data folder,
#                         TAB as \t and CR as \r, "(missing)" when there is none

DECODER_SIM=$BRENVIK_SOURCE_DIR/tools/decoder-sim/decoder_sim.py
DECODER_SIM_DIR=""
DECODER_SIM_PID=""
DECODER_SIM_SEQ=0
# Identify commands sent up to this time (socat's) are accounted for.
IDENTIFY_ACCOUNTED_UNTIL=0
IDENTIFY_FAILURE_SEEN=""
IDENTIFY_EVIDENCE=""

decoder_sim_start() {
  local com=1 traced=1
  while [[ ${1:-} == --com || ${1:-} == --untraced ]]; do
    if [[ $1 == --com ]]; then
      com=$2
      shift 2
    else
      traced=0
      shift
    fi
  done
  [[ -z $DECODER_SIM_PID ]] || e2e_fail "a decoder simulator already runs"
  DECODER_SIM_DIR=$E2E_TMP/decoder-sim
  rm -rf "$DECODER_SIM_DIR"
  mkdir -p "$DECODER_SIM_DIR"
  # Debian's python3: another one earlier on the PATH may lack its modules.
  /usr/bin/python3 "$DECODER_SIM" --dir "$DECODER_SIM_DIR" --watch-pid $$ "$@" \
    >"$E2E_TMP/logs/decoder-sim.out" 2>&1 &
  DECODER_SIM_PID=$!
  e2e_at_exit decoder_sim_stop
  local _
  for _ in $(seq 1 100); do
    grep -qs ' ready$' "$DECODER_SIM_DIR/events.log" && break
    kill -0 "$DECODER_SIM_PID" 2>/dev/null ||
      e2e_fail "the decoder simulator did not start: $(cat "$E2E_TMP/logs/decoder-sim.out")"
    sleep 0.05
  done
  grep -qs ' ready$' "$DECODER_SIM_DIR/events.log" || e2e_fail "the decoder simulator is not ready"
  # Its commands with the time it took them (commands.log): the mode it was
  # in when an identify went unanswered.
  local arg mode=kx2 previous=""
  for arg in "$@"; do
    [[ $previous == --mode ]] && mode=$arg
    [[ $arg == --mode=* ]] && mode=${arg#--mode=}
    previous=$arg
  done
  echo "0 mode $mode" >"$DECODER_SIM_DIR/commands.log"
  e2e_map_com_port "$com" "$DECODER_SIM_DIR/port"
  # The programs started from now on trace their line, for the identify evidence.
  if ((traced)); then
    BRENVIK_DECODER_TRACE=$(windows_path "$DECODER_SIM_DIR/program-trace.log")
    export BRENVIK_DECODER_TRACE
  else
    unset BRENVIK_DECODER_TRACE
  fi
  e2e_log "decoder simulator pid $DECODER_SIM_PID on COM$com ($*)"
}

decoder_sim() {
  [[ -n $DECODER_SIM_PID ]] || e2e_fail "no decoder simulator runs"
  DECODER_SIM_SEQ=$((DECODER_SIM_SEQ + 1))
  local id=$DECODER_SIM_SEQ _
  e2e_log "decoder simulator: $*"
  printf '%s:%s\n' "$id" "$*" >"$DECODER_SIM_DIR/control"
  local acked
  for _ in $(seq 1 200); do
    if acked=$(grep -s " ack $id\$" "$DECODER_SIM_DIR/events.log"); then
      echo "${acked%% *} $*" >>"$DECODER_SIM_DIR/commands.log"
      return 0
    fi
    if grep -qs " error $id " "$DECODER_SIM_DIR/events.log"; then
      e2e_fail "decoder simulator refused '$*': $(grep " error $id " "$DECODER_SIM_DIR/events.log")"
    fi
    kill -0 "$DECODER_SIM_PID" 2>/dev/null || e2e_fail "the decoder simulator ended"
    sleep 0.025
  done
  e2e_fail "the decoder simulator did not take '$*'"
}

decoder_sim_status() {
  decoder_sim status
  e2e_field "$1" "$(cat "$DECODER_SIM_DIR/status")" || e2e_fail "no $1 in the simulator status"
}

decoder_sim_count() {
  local n
  n=$(grep -c " $1\( \|\$\)" "$DECODER_SIM_DIR/events.log") || true
  echo "${n:-0}"
}

decoder_sim_times() {
  grep " $1\( \|\$\)" "$DECODER_SIM_DIR/events.log" | cut -d' ' -f1 || true
}

program_keep_alive_times() {
  awk '{ sub(/\r$/, "") } / write FF FF FF E0 04$/ { print $1 }' "$DECODER_SIM_DIR/program-trace.log"
}

decoder_sim_keep_alives_steady() {
  local from=$1 to=$2 what=$3 count longest ended span summary
  [[ -n ${BRENVIK_DECODER_TRACE:-} ]] || e2e_fail "the keep-alives $what: the program's line is not traced"
  read -r count longest ended span < <(program_keep_alive_times |
    awk -v from="$from" -v to="$to" '
      $1 >= from && $1 <= to { if (n) { g = $1 - last; if (g > max) { max = g; at = $1 } } last = $1; n++ }
      END { printf "%d %.3f %s.%03d %d\n", n, max, strftime("%H:%M:%S", at), (at - int(at)) * 1000, to - from }')
  summary="$count keep-alives $what; the longest gap $longest s, ended $ended"
  e2e_log "$summary"
  echo "$summary" >&2
  ((count >= span * 2)) || e2e_fail "only $count keep-alives in the $span s $what"
  awk -v g="$longest" 'BEGIN { exit !(g <= 1.0) }' ||
    e2e_fail "the keep-alives stopped for $longest s $what (ended $ended)"
}

decoder_sim_wait() {
  local event=$1 count=$2 seconds=${3:-10} _
  for _ in $(seq 1 $((seconds * 20))); do
    (($(decoder_sim_count "$event") >= count)) && return 0
    sleep 0.05
  done
  e2e_fail "decoder simulator: '$event' $(decoder_sim_count "$event") times after $seconds s, expected $count"
}

# 0 once socat has passed on every KX2 passing frame sent since the last
# plug (a frame sent again as often as the simulator sent it); a KX1's two
# bytes are not told apart.
decoder_sim_passings_passed_on() {
  /usr/bin/python3 - "$DECODER_SIM_DIR" "$(dirname "$DECODER_SIM")" <<'PY'
import collections, sys
sys.path.insert(0, sys.argv[2])
from decoder_sim import kx2_frame, line_log_streams
sent = collections.Counter()
plugged = 0.0
for line in open(sys.argv[1] + "/events.log"):
    parts = line.split()
    if parts[1:] == ["plugged"]:
        plugged = float(parts[0])
        sent.clear()
    elif parts[1:3] == ["tx", "passing"] and len(parts) == 5:
        sent[kx2_frame(int(parts[3]), int(parts[4]))] += 1
data, times = line_log_streams(sys.argv[1] + "/socat.log")[">"]
passed = bytes(b for b, t in zip(data, times) if t >= plugged)
sys.exit(0 if all(passed.count(frame) >= n for frame, n in sent.items()) else 1)
PY
}

decoder_sim_handled() {
  local seconds=${1:-10} _
  for _ in $(seq 1 $((seconds * 10))); do
    if decoder_sim_passings_passed_on && [[ $(decoder_sim_status port_unread) == 0 ]]; then
      # A message from another process is handled only between two of the
      # program's own: the tick that read the bytes is over.
      drv send-command 1 >/dev/null || e2e_fail "the program's window did not answer"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the program did not read what the simulator sent within $seconds s (port_unread $(decoder_sim_status port_unread))"
}

decoder_sim_stop() {
  [[ -n $DECODER_SIM_PID ]] || return 0
  local pid=$DECODER_SIM_PID _ log
  DECODER_SIM_PID=""
  # socat goes with it (it ends with its parent).
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for log in events.log received.log socat.log program-trace.log; do
    cp "$DECODER_SIM_DIR/$log" "$E2E_TMP/logs/decoder-sim-$log" 2>/dev/null || true
  done
  e2e_log "decoder simulator stopped"
}

interface_settings_line() {
  local file=$E2E_DATA_DIR/RéglagesInterface2.rg
  [[ -f $file ]] || { echo "(missing)"; return 0; }
  sed -e 's/\t/\\t/g' -e 's/\r/\\r/g' "$file"
}

# From the program's own trace of its line (BRENVIK_DECODER_TRACE, asked
# for every program started after decoder_sim_start): "WRITTEN READ WAIT_END
# LINE" of each identify command it wrote, when it read the reply and ended
# its wait, and when socat passed the reply on ("-" for none).
identify_commands() {
  /usr/bin/python3 "$DECODER_SIM" --dir "$DECODER_SIM_DIR" \
    --program-identifies "$DECODER_SIM_DIR/program-trace.log"
}

decoder_sim_mode_at() {
  awk -v t="$1" '$1 <= t && $2 == "mode" { mode = $3 } END { print mode }' "$DECODER_SIM_DIR/commands.log"
}

# The time of the first EVENT of the simulator at or after T ("" if none).
decoder_sim_event_after() {
  awk -v t="$2" -v e="$1" '$1 >= t && substr($0, length($1) + 2) ~ "^" e { print $1; exit }' \
    "$DECODER_SIM_DIR/events.log"
}

identify_accounted() {
  local newest
  newest=$(identify_commands | tail -n 1 | cut -d' ' -f1)
  [[ -z $newest ]] || IDENTIFY_ACCOUNTED_UNTIL=$newest
}

# Why the program's identify exchange failed, the failure seen at SEEN: the
# newest identify command before it that is not accounted for yet. Returns 0
# with the simulator's evidence in IDENTIFY_EVIDENCE, or 1 with the program's
# fault there. A reply not yet passed on is waited for a moment.
identify_failure_evidence() {
  local seen=$1 sent read waited line reply mode unplugged answered _
  if [[ -z ${BRENVIK_DECODER_TRACE:-} ]]; then
    IDENTIFY_EVIDENCE="the program's line is not traced in this run: nothing tells why"
    return 1
  fi
  for _ in $(seq 1 30); do
    read -r sent read waited line <<<"$(identify_commands | awk -v from="$IDENTIFY_ACCOUNTED_UNTIL" -v to="$seen" '
      $1 > from && $1 <= to { last = $0 } END { print last }')"
    [[ -n $sent ]] || break
    mode=$(decoder_sim_mode_at "$sent")
    unplugged=$(decoder_sim_event_after unplugged "$sent")
    answered=$(decoder_sim_event_after 'tx identify-reply' "$sent")
    [[ $waited != - && ($mode != kx2 || -n $unplugged || $line != -) ]] && break
    sleep 0.1
  done
  if [[ -z $sent ]]; then
    unplugged=$(decoder_sim_event_after unplugged "$IDENTIFY_ACCOUNTED_UNTIL")
    if [[ -n $unplugged ]] && awk -v u="$unplugged" -v s="$seen" 'BEGIN { exit !(u <= s) }'; then
      IDENTIFY_EVIDENCE="no identify command went out: the simulator was unplugged at $unplugged"
      IDENTIFY_ACCOUNTED_UNTIL=$seen
      return 0
    fi
    IDENTIFY_EVIDENCE="a failed identify, but the program wrote no identify command since $IDENTIFY_ACCOUNTED_UNTIL (its trace) and the simulator was not unplugged"
    return 1
  fi
  # When the reply reached the program: as it read it, or, unread (the port
  # closed after a failed attempt), as socat passed it on.
  reply=$read
  [[ $reply != - ]] || reply=$line
  if [[ $mode != kx2 ]]; then
    IDENTIFY_EVIDENCE="the simulator, in mode $mode, did not answer the identify command written at $sent"
  elif [[ -n $unplugged ]] && { [[ -z $answered ]] || awk -v u="$unplugged" -v a="$answered" 'BEGIN { exit !(u < a) }'; }; then
    IDENTIFY_EVIDENCE="the simulator was unplugged at $unplugged, before it answered the identify command written at $sent"
  elif [[ $reply == - ]]; then
    IDENTIFY_EVIDENCE="no reply to the identify command written at $sent, yet the simulator was plugged in as a KX2"
    return 1
  elif [[ $waited == - ]]; then
    IDENTIFY_EVIDENCE="the program's wait for the identify command written at $sent never ended (its trace)"
    return 1
  elif ! awk -v r="$reply" -v w="$waited" 'BEGIN { exit !(r > w) }'; then
    IDENTIFY_EVIDENCE="the program missed the KX2's identify reply, which reached it $(awk -v r="$reply" -v s="$sent" 'BEGIN { printf "%.1f", (r - s) * 1000 }') ms after it wrote the command, within its wait of $(awk -v w="$waited" -v s="$sent" 'BEGIN { printf "%.1f", (w - s) * 1000 }') ms (its trace)"
    return 1
  else
    IDENTIFY_EVIDENCE="the KX2's identify reply reached the program $(awk -v r="$reply" -v s="$sent" 'BEGIN { printf "%.1f", (r - s) * 1000 }') ms after it wrote the command, after its wait of $(awk -v w="$waited" -v s="$sent" 'BEGIN { printf "%.1f", (w - s) * 1000 }') ms ended (its trace)"
  fi
  IDENTIFY_ACCOUNTED_UNTIL=$sent
}

identify_with_retries() {
  local what=$1 run
  shift
  for run in 1 2 3; do
    IDENTIFY_FAILURE_SEEN=""
    if "$@"; then
      identify_accounted
      return 0
    fi
    identify_failure_evidence "${IDENTIFY_FAILURE_SEEN:-$(date +%s.%N)}" || e2e_fail "$what: $IDENTIFY_EVIDENCE"
    ((run < 3)) || break
    echo "RETRY [$E2E_NAME]: $what: $IDENTIFY_EVIDENCE; once more" >&2
    e2e_log "retry: $what: $IDENTIFY_EVIDENCE"
  done
  e2e_fail "$what: failed $run times in a row, each time for a reason the simulator shows, the last: $IDENTIFY_EVIDENCE"
}

close_interface_dialog_supervised() {
  local keep_alives
  keep_alives=$(decoder_sim_count 'rx keep-alive')
  drv batch --dialog Interface <<'EOF' >/dev/null || e2e_fail "cannot close the interface dialog"
dlg-click 1
dialog-gone
EOF
  decoder_sim_wait 'rx keep-alive' $((keep_alives + 2)) 5
}

# One start; 1 (the program closed again) when it took the KX2 for a KX1.
start_found_kx2() {
  start_to_main_window "$1"
  [[ $(interface_settings_line) == *'\t1\tKestruneKX2\r' ]] && return 0
  e2e_log "the start did not find the KX2 ($(interface_settings_line))"
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 20
  return 1
}

start_with_kx2() {
  identify_with_retries "start of brenvik-$1" start_found_kx2 "$1"
}
