# Harness of the end-to-end tests, sourced by every tests/e2e/*_test.sh.
#
# Each test gets its own temp folder, its own Xvfb display (1600x900x24), its
# own copy of a template Wine prefix (virtual desktop of 1600x900, so the
# program's window is really maximised) and its own data folder. Everything it
# starts is stopped by the EXIT trap, also on failure; a failed test keeps its
# screenshots and logs under $BRENVIK_BUILD_DIR/e2e/out/<test>/.
#
# Environment: BRENVIK_BUILD_DIR (the CMake build folder), BRENVIK_SOURCE_DIR.
#
#   e2e_setup                  display + prefix + data folder; call first
#                              (E2E_BARE_SCREEN=1 set before: no virtual desktop,
#                              the program's windows straight on the X screen,
#                              which runs no window manager)
#   e2e_start_program LANG     start build/brenvik-LANG.exe in the background
#   e2e_start_exe EXE [ARGS]   start another Windows program the same way
#   drv ARGS...                run driver.exe (see `drv help`) against it
#   e2e_wait_program_exit [S]  wait for the program's process; sets E2E_PROGRAM_STATUS
#   e2e_screenshot NAME        E2E_OUT/NAME.png of the whole screen
#   e2e_window_shot NAME [--client] [DRIVER OPTIONS]
#                              E2E_OUT/NAME.png of the main window or of a dialog
#                              (--dialog ...) once painted; --client: its client area
#   e2e_pixels PNG X Y W H     the pixels of an area, one "R G B" line each
#   e2e_at_exit COMMAND        run COMMAND first when the test ends (stop a helper)
#   e2e_hold_file PATH [--share-read]
#                              PATH held open by another Windows program, sharing nothing
#                              (--share-read: others may still read it)
#   e2e_release_file           that program lets the file go and ends
#   assert_eq / assert_same_text / e2e_fail

set -euo pipefail
# Under pipefail a reader that stops at its first match (grep -q, head) can
# fail a pipeline whose writer still had lines to give: a test lets grep read
# everything (grep ... >/dev/null) or reads from a file.
# A command that stops a test through set -e says where and what it was: the
# CI log shows only what a failed test printed.
set -E
trap 'e2e_report_error $? "${BASH_SOURCE[0]##*/}:$LINENO" "$BASH_COMMAND"' ERR

: "${BRENVIK_BUILD_DIR:?BRENVIK_BUILD_DIR must name the build folder}"
: "${BRENVIK_SOURCE_DIR:?BRENVIK_SOURCE_DIR must name the source folder}"

# A test run per language is named after its argument too (startup_test-fr).
E2E_NAME=$(basename "$0" .sh)${1:+-$1}
E2E_ROOT=$BRENVIK_BUILD_DIR/e2e
E2E_TEMPLATE=$E2E_ROOT/wineprefix-template
E2E_OUT=$E2E_ROOT/out/$E2E_NAME
E2E_DRIVER=$BRENVIK_BUILD_DIR/tools/driver/driver.exe
E2E_SCREEN_WIDTH=1600
E2E_SCREEN_HEIGHT=900
# Raise the template's recipe number whenever e2e_make_template changes.
E2E_TEMPLATE_RECIPE=2

export LC_ALL=C.UTF-8
export WINEDEBUG=-all
# No Mono/Gecko prompts, no menu entries written into the host's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINESERVER WINELOADER 2>/dev/null || true

E2E_TMP=""
E2E_XVFB_PID=""
E2E_WINESERVER_PID=""
E2E_PROGRAM_PID=""
E2E_PROGRAM_EXE=""
E2E_PROGRAM_STATUS=""
E2E_DATA_DIR=""
E2E_AT_EXIT=()

e2e_report_error() {
  echo "ERROR [$E2E_NAME]: status $1 at $2: $3" >&2
}

e2e_fail() {
  echo "FAIL [$E2E_NAME]: $*" >&2
  exit 1
}

# Registers a command that the EXIT trap runs before it stops the program.
e2e_at_exit() {
  E2E_AT_EXIT+=("$*")
}

e2e_log() {
  echo "[$E2E_NAME $(date +%T)] $*" >>"$E2E_TMP/logs/harness.log"
}

# The template prefix is made once and reused by every test of every run
# until Wine or the recipe changes; a lock serialises parallel tests.
e2e_make_template() {
  local want
  want="recipe=$E2E_TEMPLATE_RECIPE $(wine --version)"
  mkdir -p "$E2E_ROOT"
  (
    flock 9
    if [[ -f $E2E_TEMPLATE/.brenvik-template && $(cat "$E2E_TEMPLATE/.brenvik-template") == "$want" ]]; then
      exit 0
    fi
    rm -rf "$E2E_TEMPLATE"
    local reg=$E2E_ROOT/template-settings.reg
    {
      printf 'REGEDIT4\n\n'
      # Every program runs in a virtual desktop the size of the screen.
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n"Desktop"="Default"\n\n'
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"Default"="%sx%s"\n\n' \
        "$E2E_SCREEN_WIDTH" "$E2E_SCREEN_HEIGHT"
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\n"ShowCrashDialog"=dword:00000000\n\n'
      # Wine maps the host's serial devices to the first free COM names; keep
      # COM1..COM32 on a path that cannot open, so no test talks to real
      # hardware. A test that needs a port maps one (e2e_map_com_port).
      printf '[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\n'
      local n
      for n in $(seq 1 32); do printf '"COM%s"="/nonexistent/brenvik-no-port"\n' "$n"; done
    } >"$reg"
    # What Wine said while making it, shown when the template falls short.
    local log=$E2E_ROOT/template.log
    : >"$log"
    # 9>&-: the Wine processes must not hold the lock. The log is a file: a
    # Wine process left running may hold it open.
    WINEPREFIX=$E2E_TEMPLATE wineboot -i >>"$log" 2>&1 9>&- || echo "wineboot -i ended with $?" >>"$log"
    WINEPREFIX=$E2E_TEMPLATE wine reg import "Z:${reg//\//\\}" >>"$log" 2>&1 9>&- ||
      echo "reg import of the settings ended with $?" >>"$log"
    local fonts=$BRENVIK_SOURCE_DIR/tools/wine-test-fonts.reg
    WINEPREFIX=$E2E_TEMPLATE wine reg import "Z:${fonts//\//\\}" >>"$log" 2>&1 9>&- ||
      echo "reg import of the fonts ended with $?" >>"$log"
    WINEPREFIX=$E2E_TEMPLATE wineserver -w 9>&-
    grep -q '"Default"="'"$E2E_SCREEN_WIDTH"x"$E2E_SCREEN_HEIGHT"'"' "$E2E_TEMPLATE/user.reg" ||
      { echo "template prefix: registry settings missing; Wine said: $(tail -n 20 "$log")" >&2; exit 1; }
    grep -q '"Arial Black"="Lato Black"' "$E2E_TEMPLATE/system.reg" ||
      { echo "template prefix: no stand-in for Arial Black; Wine said: $(tail -n 20 "$log")" >&2; exit 1; }
    echo "$want" >"$E2E_TEMPLATE/.brenvik-template"
  ) 9>"$E2E_ROOT/template.lock" || e2e_fail "cannot make the template Wine prefix $E2E_TEMPLATE"
}

e2e_start_display() {
  local fd_file=$E2E_TMP/display
  : >"$fd_file"
  # -displayfd: Xvfb picks a free display number itself, safe in parallel.
  Xvfb -displayfd 7 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp -noreset \
    7>"$fd_file" >"$E2E_TMP/logs/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local _
  for _ in $(seq 1 100); do
    [[ -s $fd_file ]] && break
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start (see $E2E_TMP/logs/xvfb.log)"
    sleep 0.1
  done
  [[ -s $fd_file ]] || e2e_fail "Xvfb gave no display number"
  DISPLAY=":$(tr -dc 0-9 <"$fd_file")"
  export DISPLAY
  e2e_log "Xvfb pid $E2E_XVFB_PID on $DISPLAY"
}

e2e_data_dir() {
  echo "$WINEPREFIX/drive_c/Program Files/Brenvik Dezozazuv"
}

# The data folder as the installer leaves it.
e2e_install_data() {
  E2E_DATA_DIR=$(e2e_data_dir)
  if [[ -x $BRENVIK_SOURCE_DIR/tools/install-data.sh ]]; then
    "$BRENVIK_SOURCE_DIR/tools/install-data.sh" "$WINEPREFIX" "$BRENVIK_BUILD_DIR" >>"$E2E_TMP/logs/harness.log" 2>&1 ||
      e2e_fail "tools/install-data.sh failed"
  else
    mkdir -p "$E2E_DATA_DIR"
    cp -a "$BRENVIK_SOURCE_DIR/data/." "$E2E_DATA_DIR/"
  fi
  mkdir -p "$E2E_DATA_DIR/Private" "$E2E_DATA_DIR/WebResults"
}

e2e_setup() {
  [[ -x $E2E_DRIVER || -f $E2E_DRIVER ]] || e2e_fail "no $E2E_DRIVER: build the tree first"
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-e2e-$E2E_NAME.XXXXXX")
  mkdir -p "$E2E_TMP/logs"
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  trap e2e_cleanup EXIT
  e2e_make_template
  export WINEPREFIX=$E2E_TMP/prefix
  cp -a "$E2E_TEMPLATE" "$WINEPREFIX"
  # Debian's wineserver records its socket folder in the prefix; a copy
  # must get a folder of its own.
  rm -f "$WINEPREFIX/wineserver" "$WINEPREFIX/.brenvik-template"
  if [[ ${E2E_BARE_SCREEN:-0} == 1 ]]; then
    # Wine as a plain prefix runs it: each top-level window an X window of its
    # own. With no window manager to answer, Wine holds the thread of a
    # closing window for two seconds, and its log (fixme:event) says so.
    sed -i '/^"Desktop"="Default"$/d' "$WINEPREFIX/user.reg"
    E2E_PROGRAM_WINEDEBUG+=,fixme+event
  fi
  # The test's own wineserver, started here so that it holds none of the
  # pipes of the test's commands, and stopped by the EXIT trap.
  wineserver -p -f </dev/null >"$E2E_TMP/logs/wineserver.log" 2>&1 &
  E2E_WINESERVER_PID=$!
  e2e_wait_wineserver
  e2e_start_display
  e2e_install_data
  e2e_log "prefix $WINEPREFIX ready"
  e2e_driver_serve_start
}

# The socket of the prefix's Wine server. Debian's Wine keeps it under
# /run/user/UID/wine when that folder exists, else in a folder of TMPDIR whose
# name the server writes into the prefix's file "wineserver"; in both, in
# server-DEV-INODE of the prefix folder. Fails while the name is not written.
e2e_wineserver_socket() {
  local root name
  if [[ -d /run/user/$(id -u) ]]; then
    root=/run/user/$(id -u)/wine
  else
    name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || return 1
    [[ -n $name ]] || return 1
    root=${TMPDIR:-/tmp}/$name
  fi
  printf '%s/server-%s-%x/socket\n' "$root" "$(stat -c %D "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")"
}

# No Wine command may start before the test's server listens. A command that
# reads the prefix's "wineserver" file while the server writes it ends at once
# ("wine: fixed a temporary directory error, please try running the same
# command again") and deletes the file; one that finds no server starts one of
# its own, which outlives it holding its pipes, and the test's server ends.
e2e_wait_wineserver() {
  local socket="" _
  for _ in $(seq 1 600); do
    if socket=$(e2e_wineserver_socket) && [[ -S $socket ]]; then
      e2e_log "Wine server pid $E2E_WINESERVER_PID listens on $socket"
      return 0
    fi
    kill -0 "$E2E_WINESERVER_PID" 2>/dev/null ||
      e2e_fail "the test's Wine server ended as it started: $(cat "$E2E_TMP/logs/wineserver.log")"
    sleep 0.05
  done
  e2e_fail "the test's Wine server does not listen after 30 s (socket: ${socket:-its folder not named yet})"
}

# The test's own driver process (driver.exe serve): drv hands it each command
# and reads its answer, so a driver call costs no Wine start, which is most
# of a call's time. With BRENVIK_E2E_DRIVER_SERVE=0 each call is a driver
# process of its own, as is a batch.
E2E_DRIVER_SERVE_PID=""
E2E_DRIVER_SERVE_KEY=""
e2e_driver_serve_start() {
  [[ ${BRENVIK_E2E_DRIVER_SERVE:-1} == 1 ]] || return 0
  local to=$E2E_TMP/driver-commands from=$E2E_TMP/driver-answers
  mkfifo "$to" "$from"
  wine "$E2E_DRIVER" serve <"$to" >"$from" 2>>"$E2E_TMP/logs/driver-serve.log" &
  E2E_DRIVER_SERVE_PID=$!
  exec {E2E_DRIVER_TO}>"$to" {E2E_DRIVER_FROM}<"$from"
  E2E_DRIVER_SERVE_KEY="$WINEPREFIX|$DISPLAY"
  e2e_log "driver process pid $E2E_DRIVER_SERVE_PID"
}

# One command through the test's driver process: its output on stdout, its
# messages on stderr, its exit status.
e2e_driver_ask() {
  local line="" word answer
  for word in "$@"; do
    # A command line is one line: a word with a line break takes a process.
    [[ $word != *$'\n'* ]] || { wine "$E2E_DRIVER" "$@"; return; }
    word=${word//\'/\'\\\'\'}
    line+="'$word' "
  done
  printf '%s\n' "$line" >&"$E2E_DRIVER_TO"
  while IFS= read -r answer <&"$E2E_DRIVER_FROM"; do
    case $answer in
      $'\x1e'*) return "${answer#?}" ;;
      $'\x1f'*) printf '%s\n' "${answer#?}" >&2 ;;
      *) printf '%s\n' "$answer" ;;
    esac
  done
  echo "driver: the test's driver process ended" >&2
  return 3
}

# A holder is a Windows program in a process of its own that holds something
# (a file open, a lock) until its standard input (a FIFO this shell keeps
# open) closes; it prints "held" once it holds it. e2e_hold WHAT COMMAND...
E2E_HOLD_PID=""
E2E_HOLD_FD=""
e2e_hold() {
  local what=$1 input=$E2E_TMP/hold-input output=$E2E_TMP/hold-output _
  shift
  rm -f "$input"
  mkfifo "$input"
  : >"$output"
  "$@" <"$input" >"$output" 2>>"$E2E_TMP/logs/hold.log" &
  E2E_HOLD_PID=$!
  exec {E2E_HOLD_FD}>"$input"
  e2e_log "holding $what, pid $E2E_HOLD_PID"
  for _ in $(seq 1 600); do
    grep -q '^held' "$output" && return 0
    kill -0 "$E2E_HOLD_PID" 2>/dev/null || e2e_fail "could not hold $what (see hold.log)"
    sleep 0.1
  done
  e2e_fail "$what not held within 60 s"
}

# The driver holds a file open.
e2e_hold_file() {
  e2e_hold "$1 open" wine "$E2E_DRIVER" hold-file "$@"
}

e2e_release_file() {
  exec {E2E_HOLD_FD}>&-
  wait "$E2E_HOLD_PID" || e2e_fail "the program holding a file or a lock ended with an error"
  e2e_log "released what was held, pid $E2E_HOLD_PID"
  E2E_HOLD_PID=""
}

# e2e_wine_reg WHAT ARGS...: wine reg ARGS; when it fails, the test fails with
# WHAT and what reg and Wine said.
e2e_wine_reg() {
  local what=$1 out=$E2E_TMP/logs/wine-reg.log status=0
  shift
  e2e_log "wine reg $*"
  wine reg "$@" >"$out" 2>&1 || status=$?
  ((status == 0)) || e2e_fail "$what: wine reg $1 ended with status $status: $(tr -s '\r\n' ' ' <"$out")"
}

# Maps COM<n> to a host path (a pty of socat, for instance) before the program
# starts. reg waits for the prefix's start-up, in which Wine links each COM
# port of the registry in dosdevices, so the link made after it stays.
e2e_map_com_port() {
  local n=$1 path=$2
  e2e_wine_reg "cannot map COM$n" add 'HKLM\Software\Wine\Ports' /v "COM$n" /d "$path" /f
  ln -sfn "$path" "$WINEPREFIX/dosdevices/com$n"
}

e2e_program_exe() {
  echo "$BRENVIK_BUILD_DIR/brenvik-$1.exe"
}

e2e_start_program() {
  e2e_start_exe "$(e2e_program_exe "$1")"
}

# Wine's own log of the program (program.log): its errors and each DLL it
# loads, with times, so that a start that stalls shows how far it came.
E2E_PROGRAM_WINEDEBUG=fixme-all,+timestamp,+pid,+loaddll

e2e_start_exe() {
  local exe=$1
  [[ -f $exe ]] || e2e_fail "no $exe: build the tree first"
  # Without the holder's input: a program started while a file is held must
  # not keep the holder from ending when the test lets the file go.
  (
    [[ -z $E2E_HOLD_FD ]] || exec {E2E_HOLD_FD}>&-
    cd "$E2E_TMP" && WINEDEBUG=$E2E_PROGRAM_WINEDEBUG exec wine "$@"
  ) >"$E2E_TMP/logs/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
  E2E_PROGRAM_EXE=$exe
  E2E_PROGRAM_STATUS=""
  e2e_log "started $*, pid $E2E_PROGRAM_PID"
}

# How far the program has come, as one word: the CPU ticks of its process
# and the size of Wine's log of it; the same word twice means no progress.
e2e_program_progress() {
  local ticks=0 stat
  for stat in /proc/"$E2E_PROGRAM_PID"/task/*/stat; do
    [[ -r $stat ]] || continue
    ticks=$((ticks + $(awk '{ print $14 + $15 }' "$stat" 2>/dev/null || echo 0)))
  done
  echo "$ticks/$(stat -c %s "$E2E_TMP/logs/program.log" 2>/dev/null || echo 0)"
}

# Where the program stood, into logs/program-threads.txt: Wine's processes
# of the prefix, a backtrace of each thread of the program (winedbg; frames
# in the program named from its symbols) and its Unix threads' states. The
# main thread's frames are printed on stderr too.
e2e_dump_program() {
  local why=$1 out=$E2E_TMP/logs/program-threads.txt exe=$E2E_PROGRAM_EXE name wpid tids tid script
  kill -0 "${E2E_PROGRAM_PID:-0}" 2>/dev/null || return 0
  name=$(basename "$exe")
  {
    echo "== $why ($(date +%T.%N))"
    echo "== Wine's processes and threads"
    WINEDEBUG=-all timeout 30 winedbg --command "info thread" 2>&1
  } >"$out"
  wpid=$(awk -v n="$name" '$2 == n { print $1; exit }' "$out")
  if [[ -n $wpid ]]; then
    tids=$(awk -v p="$wpid" '/^[0-9a-f]/ { on = $1 == p; next } on { print $1 }' "$out")
    script=$E2E_TMP/winedbg-script.txt
    { echo "attach 0x$wpid"; for tid in $tids; do echo "bt 0x$tid"; done; echo detach; } >"$script"
    echo "== backtraces of $name (pid $wpid)" >>"$out"
    WINEDEBUG=-all timeout 60 winedbg --file "$(windows_path "$script")" 2>&1 |
      e2e_name_frames "$exe" >>"$out"
  else
    echo "== no Windows process $name in the prefix: Wine has not started it" >>"$out"
  fi
  {
    echo "== Unix threads of pid $E2E_PROGRAM_PID: name, state, kernel wait"
    for tid in /proc/"$E2E_PROGRAM_PID"/task/*; do
      echo "$(cat "$tid/comm" 2>/dev/null) $(awk '{ print $3 }' "$tid/stat" 2>/dev/null) $(cat "$tid/wchan" 2>/dev/null)"
    done
    echo "== the last lines of Wine's log of the program"
    tail -n 20 "$E2E_TMP/logs/program.log"
  } >>"$out" 2>&1
  echo "program threads at the failure ($why), in $E2E_OUT/program-threads.txt:" >&2
  sed -n '/^== backtraces/,/^Backtracing\|^== Unix/p' "$out" | head -n 30 >&2
}

# winedbg's frames "in brenvik-fr (+0x1234)" with the program's function.
e2e_name_frames() {
  local exe=$1 line address
  while IFS= read -r line; do
    if [[ $line =~ ^.*\ (0x[0-9a-f]+)\ in\ brenvik ]]; then
      address=${BASH_REMATCH[1]}
      line+="  $(x86_64-w64-mingw32-addr2line -f -e "$exe" "$address" 2>/dev/null | head -n 1)"
    fi
    printf '%s\n' "$line"
  done
}

# A Unix path as a Windows one (Wine's Z: drive).
windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

# The first box of a start. Wine may take long to bring the prefix's server,
# the desktop and the program up when many tests start at once: waited for
# in steps of 30 s while the program shows progress (e2e_program_progress),
# at most 180 s. Prints the box, as drv msgbox; 1 when none came.
e2e_first_msgbox() {
  local waited=0 before after box
  while :; do
    before=$(e2e_program_progress)
    box=$(drv msgbox --timeout 30) && { printf '%s\n' "$box"; return 0; }
    waited=$((waited + 30))
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || return 1
    after=$(e2e_program_progress)
    if [[ $after == "$before" ]] || ((waited >= 180)); then
      e2e_log "no box $waited s into the start (progress $before, then $after)"
      e2e_dump_program "no box $waited s into the start"
      return 1
    fi
    e2e_log "no box $waited s into the start; the program goes on ($before, then $after)"
  done
}

# Waits for the program's process to end (default 20 s) and keeps its exit status.
e2e_wait_program_exit() {
  local seconds=${1:-20} _
  [[ -n $E2E_PROGRAM_PID ]] || e2e_fail "no program was started"
  for _ in $(seq 1 $((seconds * 10))); do
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$E2E_PROGRAM_PID" 2>/dev/null && e2e_fail "the program is still running after $seconds s"
  E2E_PROGRAM_STATUS=0
  wait "$E2E_PROGRAM_PID" || E2E_PROGRAM_STATUS=$?
  e2e_log "program pid $E2E_PROGRAM_PID ended with $E2E_PROGRAM_STATUS"
  E2E_PROGRAM_PID=""
}

drv() {
  e2e_log "driver $*"
  local status=0
  if [[ ${BRENVIK_E2E_DRIVER_SERVE:-1} == 1 && -n $E2E_DRIVER_SERVE_PID && $1 != batch &&
    "$WINEPREFIX|$DISPLAY" == "$E2E_DRIVER_SERVE_KEY" ]] &&
    kill -0 "$E2E_DRIVER_SERVE_PID" 2>/dev/null; then
    e2e_driver_ask "$@" || status=$?
  else
    wine "$E2E_DRIVER" "$@" || status=$?
  fi
  # The driver ends with 1 or 2 and says why; any other status is Wine's
  # (a crash prints nothing with WINEDEBUG=-all).
  if ((status > 2)); then
    echo "driver $1 ended with status $status and no message" >&2
  fi
  ((status == 0)) || e2e_log "driver $1 ended with status $status"
  return "$status"
}

e2e_screenshot() {
  import -window root -display "$DISPLAY" "$E2E_OUT/$1.png"
  e2e_log "screenshot $E2E_OUT/$1.png"
}

e2e_window_shot() {
  local name=$1 field=window shot
  shift
  if [[ ${1:-} == --client ]]; then
    field=client
    shift
  fi
  shot=$(drv window-shot "$@") || e2e_fail "no window to shoot for $name"
  import -window root -display "$DISPLAY" -crop "$(e2e_field "$field" "$shot")" +repage "$E2E_OUT/$name.png"
  e2e_log "window shot $E2E_OUT/$name.png"
}

# Prints one "R G B" line (0..255) per pixel of the area, row by row.
e2e_pixels() {
  local png=$1 x=$2 y=$3 w=$4 h=$5
  stream -map rgb -storage-type char -extract "${w}x${h}+${x}+${y}" "$png" - | od -An -v -tu1 -w3
}

assert_eq() {
  local expected=$1 actual=$2 what=${3:-value}
  [[ $expected == "$actual" ]] || e2e_fail "$what: expected [$expected], got [$actual]"
}

# Compares two multi-line texts and shows a unified diff when they differ.
assert_same_text() {
  local expected=$1 actual=$2 what=${3:-text}
  if [[ $expected != "$actual" ]]; then
    diff -u --label expected --label actual <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
    e2e_fail "$what differs (diff above)"
  fi
}

# Value of KEY in driver output made of key=value lines.
e2e_field() {
  local key=$1 text=$2 line
  while IFS= read -r line; do
    if [[ $line == "$key="* ]]; then
      printf '%s\n' "${line#"$key="}"
      return 0
    fi
  done <<<"$text"
  return 1
}

e2e_cleanup() {
  local status=$?
  set +e
  trap - ERR
  trap - EXIT
  local hook
  for hook in "${E2E_AT_EXIT[@]}"; do
    eval "$hook"
  done
  if [[ -n $E2E_TMP ]]; then
    if ((status != 0)) && [[ -n $E2E_XVFB_PID ]] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
      import -window root -display "$DISPLAY" "$E2E_OUT/at-failure.png" 2>/dev/null
    fi
    if ((status != 0)) && [[ ! -s $E2E_TMP/logs/program-threads.txt ]]; then
      e2e_dump_program "the test failed"
    fi
    if [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]]; then
      # Ends every Windows process of this prefix, the program included.
      e2e_log "cleanup: wineserver -k"
      wineserver -k 2>/dev/null
    fi
    e2e_log "cleanup: stopping pids $E2E_PROGRAM_PID $E2E_WINESERVER_PID $E2E_XVFB_PID"
    local pid
    for pid in $E2E_PROGRAM_PID $E2E_WINESERVER_PID $E2E_XVFB_PID; do
      kill "$pid" 2>/dev/null
    done
    for pid in $E2E_PROGRAM_PID $E2E_WINESERVER_PID $E2E_XVFB_PID; do
      local _
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    done
    if [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]]; then
      local socket_dir
      socket_dir=$(cat "$WINEPREFIX/wineserver" 2>/dev/null)
      [[ $socket_dir == wine-* ]] && rm -rf "${TMPDIR:-/tmp}/$socket_dir"
    fi
    e2e_log "cleanup: done"
    if ((status != 0)); then
      cp -a "$E2E_TMP/logs/." "$E2E_OUT/" 2>/dev/null
      echo "last steps of the harness log:" >&2
      grep -v '] cleanup: ' "$E2E_TMP/logs/harness.log" 2>/dev/null | tail -n 12 >&2
      echo "FAILED [$E2E_NAME]: screenshots and logs in $E2E_OUT" >&2
    fi
    rm -rf "$E2E_TMP"
  fi
  exit "$status"
}

# e2e_setup on a screen of W x H (Xvfb and the Wine virtual desktop), for a
# test that checks what depends on the screen size. The shared template
# prefix keeps the default size; only the test's copy gets this one.
e2e_setup_with_screen() {
  e2e_make_template
  E2E_SCREEN_WIDTH=$1
  E2E_SCREEN_HEIGHT=$2
  e2e_setup
  e2e_wine_reg "cannot set the desktop size ${1}x${2}" \
    add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${1}x${2}" /f
}
