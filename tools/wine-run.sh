#!/usr/bin/env bash
# Runs a Windows program under Wine for the unit tests: quiet, no crash
# dialog, no Mono/Gecko prompts, the test fonts, in a prefix of its own in the
# user cache.
set -euo pipefail
: "${WINEPREFIX:=${BRENVIK_UNIT_PREFIX:-$HOME/.cache/brenvik/wine-unit}}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Tests that open windows need a display. Without one the run gets a virtual
# screen of its own, started before its first Wine command and ended with the
# run; runs at once in the prefix each draw on their own screen.
screen_pid=""
if [ -z "${DISPLAY:-}" ]; then
  fd_file=$(mktemp)
  Xvfb -displayfd 7 -screen 0 1600x900x24 -nolisten tcp -noreset 7>"$fd_file" >/dev/null 2>&1 &
  screen_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$fd_file" ] && break
    kill -0 "$screen_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$fd_file" ] || { rm -f "$fd_file"; echo "wine-run: the virtual screen (Xvfb) did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$fd_file")"
  rm -f "$fd_file"
  trap 'kill "$screen_pid" 2>/dev/null || true' EXIT
  trap 'exit 143' TERM INT
fi
# Raise the recipe number whenever the prefix's settings below change: a
# prefix made by an older recipe gets them again.
recipe="recipe=2"
ready=$WINEPREFIX/.brenvik-ready
if [ "$(cat "$ready" 2>/dev/null)" != "$recipe" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ "$(cat "$ready" 2>/dev/null)" != "$recipe" ]; then
      # What Wine says goes to a file (a Wine server started by a command
      # keeps its output open) and is shown when a step fails.
      log=$WINEPREFIX.log
      [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >"$log" 2>&1 || true
      wineserver -w
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >"$log" 2>&1 ||
        { echo "unit test prefix: wine reg add failed: $(cat "$log")" >&2; exit 1; }
      fonts=$(dirname "$(readlink -f "$0")")/wine-test-fonts.reg
      wine reg import "Z:${fonts//\//\\}" >"$log" 2>&1 ||
        { echo "unit test prefix: wine reg import of the fonts failed: $(cat "$log")" >&2; exit 1; }
      wineserver -w
      grep -q '"Arial Black"="Lato Black"' "$WINEPREFIX/system.reg" ||
        { echo "unit test prefix: no stand-in for Arial Black" >&2; exit 1; }
      echo "$recipe" >"$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
[ -n "$screen_pid" ] || exec wine "$@"
status=0
wine "$@" || status=$?
exit "$status"
