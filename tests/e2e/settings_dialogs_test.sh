#!/usr/bin/env bash
# e2e-per-language
# The display, sound and decoder interface dialogs opened from this build's
# templates by their unit tests (SettingsDialogs.*), which need a display:
# run here on the virtual screen. Their error boxes differ by language.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup
unit=$BRENVIK_BUILD_DIR/tests/unit/unit_tests_$E2E_LANG.exe
[[ -f $unit ]] || e2e_fail "no $unit: build the tree first"
# To a file: the Wine processes the first program starts keep a pipe open.
wine "$unit" --gtest_filter='SettingsDialogs.*' --gtest_color=no >"$E2E_TMP/unit.out" 2>&1 ||
  { cat "$E2E_TMP/unit.out" >&2; e2e_fail "the dialog tests failed"; }
out=$(cat "$E2E_TMP/unit.out")
grep -q '^\[  PASSED  \]' <<<"$out" || { echo "$out" >&2; e2e_fail "the dialog tests did not run"; }
if grep -q 'SKIPPED' <<<"$out"; then
  echo "$out" >&2
  e2e_fail "dialog tests skipped on the virtual screen"
fi
