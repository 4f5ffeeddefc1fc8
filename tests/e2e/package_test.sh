#!/usr/bin/env bash
# The Windows zip holds the three programs and the data folder; unpacked into
# C:\Program Files, each program starts from there and reaches its main window.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"

zip_file=$BRENVIK_BUILD_DIR/brenvik-windows.zip
[[ -f $zip_file ]] || e2e_fail "no $zip_file: build the tree first"

listing=$(unzip -Z1 "$zip_file")
for f in brenvik-fr.exe brenvik-es.exe brenvik-en.exe Private/ WebResults/; do
  grep -qxF "Brenvik Dezozazuv/$f" <<<"$listing" || e2e_fail "the zip lacks $f"
done
while read -r f; do
  grep -qxF "$f" <<<"$listing" || e2e_fail "the zip lacks the shipped file $f"
done < <(cd "$BRENVIK_SOURCE_DIR/data" && find . -type f | sed 's|^\./|Brenvik Dezozazuv/|')

e2e_setup
rm -rf "$E2E_DATA_DIR"
unzip -q "$zip_file" -d "$WINEPREFIX/drive_c/Program Files"

# Start the unpacked programs, not the build's.
e2e_program_exe() { echo "$E2E_DATA_DIR/brenvik-$1.exe"; }
for lang in fr es en; do
  set_language "$lang"
  start_to_main_window "$lang"
  state=$(drv window-state)
  assert_eq Kestrune "$(e2e_field title "$state")" "title of the unpacked $lang program"
  assert_eq 1 "$(e2e_field zoomed "$state")" "unpacked $lang program maximised"
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 30
  assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code of the unpacked $lang program"
done
