#!/usr/bin/env bash
# The "?" menu's Help hands the guide of the build's language, in the data
# folder's "guides", to the system's opener of .pdf documents: here a
# stand-in registered for .pdf in the test prefix, which logs the path it
# was given. With the guide missing nothing shows and the program goes on.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"

e2e_setup
opened=$E2E_TMP/opened.log
opener=$E2E_TMP/open-pdf.cmd
windows_name() { printf 'Z:%s' "${1//\//\\}"; }
printf '@echo %%~1>>%s\r\n' "$(windows_name "$opened")" >"$opener"
e2e_wine_reg "cannot register .pdf" add 'HKCR\.pdf' /ve /d BrenvikTestPdf /f
e2e_wine_reg "cannot register the stand-in opener" add 'HKCR\BrenvikTestPdf\shell\open\command' /ve \
  /d "C:\\windows\\system32\\cmd.exe /c $(windows_name "$opener") \"%1\"" /f
data_folder='C:\Program Files\Brenvik Dezozazuv'

# The path the stand-in logged last, without its line end.
last_opened() { tail -n 1 "$opened" 2>/dev/null | tr -d '\r'; }
opened_count() {
  [[ -f $opened ]] || { echo 0; return; }
  tr -d '\r' <"$opened" | grep -c . || true
}

quit_program() {
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 30
}

# lang | guide
for row in "fr|HelpMotocrossFR.pdf" "es|HelpMotocrossGB.pdf" "en|HelpMotocrossGB.pdf"; do
  lang=${row%%|*}
  guide=${row#*|}
  [[ -s $E2E_DATA_DIR/guides/$guide ]] || e2e_fail "the data folder lacks guides/$guide"
  set_language "$lang"
  start_to_main_window "$lang"
  before=$(opened_count)
  drv command 1019
  for _ in $(seq 1 100); do
    (($(opened_count) > before)) && break
    sleep 0.1
  done
  (($(opened_count) > before)) || e2e_fail "$lang: Help opened nothing"
  assert_eq "$data_folder\\guides\\$guide" "$(last_opened)" "$lang: document handed to the opener"
  drv no-msgbox --for 1 || e2e_fail "$lang: a box showed with the help"
  [[ $lang == fr ]] || { quit_program; continue; }

  # The French guide missing: no box, no opener, the program goes on.
  mv "$E2E_DATA_DIR/guides/$guide" "$E2E_TMP/$guide"
  before=$(opened_count)
  drv command 1019
  drv no-msgbox --for 2 || e2e_fail "a box showed for a missing guide"
  assert_eq "$before" "$(opened_count)" "opener runs for a missing guide"
  state=$(drv window-state) || e2e_fail "the program does not answer after a missing guide"
  assert_eq Kestrune "$(e2e_field title "$state")" "title after a missing guide"
  mv "$E2E_TMP/$guide" "$E2E_DATA_DIR/guides/$guide"
  quit_program
done
