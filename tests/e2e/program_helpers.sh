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
  for _ in $(seq 1 15); do
    box=$(drv msgbox --timeout 30) || e2e_fail "the start ended before the printing warning"
    drv answer ok >/dev/null || e2e_fail "cannot answer a start-up box"
    [[ $(e2e_field caption "$box") == "$caption" ]] && return 0
    e2e_log "start-up box passed: $(e2e_field caption "$box")"
  done
  e2e_fail "no printing warning among the first start-up boxes"
}

# The decoder box of a start without a decoder: the shipped interface settings
# name COM1, which the test prefix leaves on a path that cannot open.
answer_no_decoder_box() {
  drv answer ok --timeout 30 --expect-caption "$(pick 'Message|Mensajes|Message')" --expect-icon none \
    --expect-buttons ok \
    --expect-text "$(pick "Echec à l'ouverture du port COM|El puerto COM no pudo abrirse|Could not open the COM Port")"
}

# The N lines (default 1) after the header of a section of the data folder's
# working race file, decoded from Windows-1252, line ends stripped.
race_file_section() {
  /usr/bin/python3 - "$E2E_DATA_DIR/Private/Course.mtcr" "$1" "${2:-1}" <<'PY'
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

# Each argument as a line ending in CR LF, as the program's text files hold them.
crlf_lines() {
  printf '%s\r\n' "$@"
}
