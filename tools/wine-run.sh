#!/usr/bin/env bash
# Runs a Windows program under Wine for the unit tests: quiet, no crash
# dialog, no Mono/Gecko prompts, the test fonts, in a prefix of its own in the
# user cache.
set -euo pipefail
: "${WINEPREFIX:=${BRENVIK_UNIT_PREFIX:-$HOME/.cache/brenvik/wine-unit}}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Raise the recipe number whenever the prefix's settings below change: a
# prefix made by an older recipe gets them again.
recipe="recipe=2"
ready=$WINEPREFIX/.brenvik-ready
if [ "$(cat "$ready" 2>/dev/null)" != "$recipe" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ "$(cat "$ready" 2>/dev/null)" != "$recipe" ]; then
      [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
      wineserver -w
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      fonts=$(dirname "$(readlink -f "$0")")/wine-test-fonts.reg
      wine reg import "Z:${fonts//\//\\}" >/dev/null 2>&1
      wineserver -w
      grep -q '"Arial Black"="Lato Black"' "$WINEPREFIX/system.reg" ||
        { echo "unit test prefix: no stand-in for Arial Black" >&2; exit 1; }
      echo "$recipe" >"$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
