# What most end-to-end tests need to know about the program itself; sourced
# after lib.sh.

# The build a test runs against: fr, es or en, the test's argument.
E2E_LANG=""
E2E_LANG_COLUMN=0
set_language() {
  case $1 in
    fr) E2E_LANG_COLUMN=1 ;;
    es) E2E_LANG_COLUMN=2 ;;
    en) E2E_LANG_COLUMN=3 ;;
    *) e2e_fail "unknown language '$1' (fr, es or en)" ;;
  esac
  E2E_LANG=$1
}

# This build's text out of "french|spanish|english".
pick() {
  local IFS='|' parts
  read -r -a parts <<<"$1"
  printf '%s' "${parts[E2E_LANG_COLUMN - 1]:-}"
}

# Caption of the printing warning, the last box of every start.
printing_warning_caption() {
  case $1 in
    fr) echo "Message Important" ;;
    es | en) echo "Important Message" ;;
    *) e2e_fail "unknown language $1" ;;
  esac
}

# Starts brenvik-LANG.exe and presses OK on the start-up boxes up to the
# printing warning, whatever they say: for tests about what comes after.
start_to_main_window() {
  local lang=$1 caption box _
  caption=$(printing_warning_caption "$lang")
  e2e_start_program "$lang"
  box=$(e2e_first_msgbox) || e2e_fail "no box at the start of brenvik-$lang"
  for _ in $(seq 1 15); do
    [[ -n $box ]] || box=$(drv msgbox --timeout 30) || e2e_fail "the start ended before the printing warning"
    drv answer ok >/dev/null || e2e_fail "cannot answer a start-up box"
    [[ $(e2e_field caption "$box") == "$caption" ]] && return 0
    e2e_log "start-up box passed: $(e2e_field caption "$box")"
    box=""
  done
  e2e_fail "no printing warning among the first start-up boxes"
}

# Its arguments as one line of `drv batch`, each word quoted as the shell does.
batch_line() {
  local word line=""
  for word in "$@"; do line+=" ${word@Q}"; done
  printf '%s\n' "${line# }"
}

# Starts this build's program on a data folder whose settings files are all
# there, without a decoder: its two boxes, the decoder's and the printing
# warning, are checked and answered in one driver run.
start_without_decoder() {
  e2e_start_program "$E2E_LANG"
  e2e_first_msgbox >/dev/null || e2e_fail "no box at the start of brenvik-$E2E_LANG"
  drv batch >/dev/null <<EOF || e2e_fail "the start did not show the decoder box, then the printing warning"
$(no_decoder_box_line)
$(printing_warning_line)
EOF
}

# The decoder box of a start without a decoder: the shipped interface settings
# name COM1, which the test prefix leaves on a path that cannot open.
no_decoder_box_line() {
  batch_line answer ok --timeout 30 --expect-caption "$(pick 'Message|Mensajes|Message')" --expect-icon none \
    --expect-buttons ok \
    --expect-text "$(pick "Echec à l'ouverture du port COM|El puerto COM no pudo abrirse|Could not open the COM Port")"
}
answer_no_decoder_box() {
  drv batch <<<"$(no_decoder_box_line)"
}

# OK on the printing warning, the last box of a start.
printing_warning_line() {
  batch_line answer ok --timeout 30 --expect-caption "$(printing_warning_caption "$E2E_LANG")"
}

# The N lines (default 1) after the header of a section of the data folder's
# working race file (or of FILE), decoded from Windows-1252, line ends stripped.
race_file_section() {
  /usr/bin/python3 - "${3:-$E2E_DATA_DIR/Private/Course.mtcr}" "$1" "${2:-1}" <<'PY'
import sys
data = open(sys.argv[1], "rb").read().decode("cp1252").split("\r\n")
header = sys.argv[2] + "\t"
at = data.index(header)
print("\n".join(data[at + 1:at + 1 + int(sys.argv[3])]))
PY
}

# One line per file of the data folder with its checksum: what a dialog left
# by Echap must not change.
data_folder_sums() {
  (cd "$E2E_DATA_DIR" && find . -type f -print0 | sort -z | xargs -0 md5sum)
}

# The value of KEY (text, visible, enabled, check, ...) of control ID in the
# lines that `drv controls`, `drv control` or `drv dlg-control` print.
control_state() {
  local lines=$1 id=$2 key=$3 line
  line=$(grep "^id=$id " <<<"$lines") || e2e_fail "no control $id in the listing"
  if [[ $key == text ]]; then
    printf '%s\n' "${line#* text=}"
  elif [[ $line =~ \ $key=([^ ]*) ]]; then
    printf '%s\n' "${BASH_REMATCH[1]}"
  fi
}

# Waits until the dialog (driver options --dialog ...) is closed and the main
# window has finished what it does after it.
dialog_closed() {
  drv dialog-gone "$@" >/dev/null || e2e_fail "the dialog $* stayed open"
  drv send-command 1 >/dev/null
}

# The full-disk shim of full_disk_shim.c, built as $FULL_DISK_SHIM; exports
# BRENVIK_FULL_DISK_FLAG, the file whose presence fills the disk. A program
# started with LD_PRELOAD=$FULL_DISK_SHIM BRENVIK_FULL_DISK_DIR=FOLDER then
# fails every write under FOLDER while that file exists.
build_full_disk_shim() {
  FULL_DISK_SHIM=$E2E_TMP/full_disk.so
  gcc -shared -fPIC -O2 -o "$FULL_DISK_SHIM" "$(dirname "${BASH_SOURCE[0]}")/full_disk_shim.c" -ldl ||
    e2e_fail "cannot build the full-disk shim"
  export BRENVIK_FULL_DISK_FLAG=$E2E_TMP/disk-full
}

# Each argument as a line ending in CR LF, as the program's text files hold them.
crlf_lines() {
  printf '%s\r\n' "$@"
}

# File, Quit, answered No (do not save); the program must end with status 0.
quit_without_saving() {
  printf 'command 1005\nanswer no --timeout 20\n' | drv batch >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 30
  assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code"
}

# A per-language test's start: the build of its argument, a fresh prefix,
# the program up to its main window.
start_language_test() {
  set_language "$1"
  e2e_setup
  start_without_decoder
}

# Clicks the Results button at X Y of the button and checks that its pop-up
# menu opened with its top left corner on the cursor (pushed left only as far
# as the screen's right edge asks). The menu is left open.
open_results_popup_at_cursor() {
  local place
  drv mouse click "$1" "$2" --control 4101 || e2e_fail "cannot click the Results button"
  place=$(drv popup-rect) || e2e_fail "no pop-up menu after a click on Results"
  check_popup_at_cursor "$place"
}

# The check of open_results_popup_at_cursor on what `drv popup-rect` printed.
check_popup_at_cursor() {
  local left top right bottom cursor_x cursor_y want_left
  IFS=, read -r left top right bottom <<<"$(e2e_field rect "$1")"
  IFS=, read -r cursor_x cursor_y <<<"$(e2e_field cursor "$1")"
  assert_eq "$cursor_y" "$top" "top of the pop-up menu (cursor at $cursor_x,$cursor_y)"
  want_left=$cursor_x
  ((cursor_x + right - left > E2E_SCREEN_WIDTH)) && want_left=$((E2E_SCREEN_WIDTH - right + left))
  assert_eq "$want_left" "$left" "left edge of the pop-up menu (cursor at $cursor_x,$cursor_y)"
}
