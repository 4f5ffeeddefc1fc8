#!/usr/bin/env bash
# Runs a Windows program under Wine for the unit tests: quiet, no crash
# dialog, no Mono/Gecko prompts, in a prefix of its own in the user cache.
set -euo pipefail
: "${WINEPREFIX:=${BRENVIK_UNIT_PREFIX:-$HOME/.cache/brenvik/wine-unit}}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.brenvik-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.brenvik-ready" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.brenvik-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
