#!/usr/bin/env bash
# e2e-per-language
# The files the program keeps across starts: the working race file and its
# crash copy, the display settings written back at exit, live publishing
# switched off at exit, and a data folder without "Private".
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language "${1:-}"

e2e_setup
data=$E2E_DATA_DIR
display="$data/Private/RéglagesAffichage.rgsc"
web="$data/WebResults/CoordonneesWeb.txt"

quit_without_saving() {
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 30
  assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code"
}

# --- First start: the default working race file ---------------------------------
[[ ! -e $data/ZiRevezRace.mtcr ]] || e2e_fail "a fresh data folder already has a crash copy"
printf '1\t1\t\nEvent\nFrance\nhttp://video example/live\n' | sed 's/$/\r/' >"$web"
shipped_display=$(md5sum <"$display")
start_to_main_window "$E2E_LANG"
drv no-msgbox --for 1 || e2e_fail "a box showed after the printing warning"
[[ ! -e $data/ZiRevezRace.mtcr ]] || e2e_fail "first start made a crash copy"
assert_eq 1803927 "$(stat -c %s "$data/Private/Course.mtcr")" "size of the default working race file"
touch -d '2020-01-01' "$display"
quit_without_saving

# At exit: the display settings written back as read, publishing off, the rest kept.
assert_eq "$shipped_display" "$(md5sum <"$display")" "display settings written back"
[[ $(stat -c %Y "$display") -gt $(date -d '2021-01-01' +%s) ]] || e2e_fail "display settings not rewritten at exit"
assert_same_text "$(printf '0\t0\t\nEvent\nFrance\nhttp://video example/live\n')" "$(tr -d '\r' <"$web")"

# --- Second start: the previous race becomes the crash copy --------------------------
# Stand-in for a race of the previous run: the default file with another name.
previous=$E2E_TMP/previous.mtcr
sed 's/^2\t/Rouen\t/' "$data/Private/Course.mtcr" >"$previous"
cmp -s "$previous" "$data/Private/Course.mtcr" && e2e_fail "could not make a distinct previous race"
cp "$previous" "$data/Private/Course.mtcr"
start_to_main_window "$E2E_LANG"
cmp "$previous" "$data/ZiRevezRace.mtcr" || e2e_fail "ZiRevezRace.mtcr is not the previous working race file"
assert_eq 1803927 "$(stat -c %s "$data/Private/Course.mtcr")" "working race file reset to the default race"
grep -q "$(printf '^2\t')" "$data/Private/Course.mtcr" || e2e_fail "the default race name is missing"

# The results commit with the working race file gone: the error box, and the
# program carries on with the race in memory.
rm "$data/Private/Course.mtcr"
drv command 4105
drv answer ok --timeout 20 --expect-caption "$(pick 'Erreur|Error|Error')" --expect-icon error \
  --expect-text "$(pick "Erreur: impossible d'ouvrir le fichier de course|Error : Race file not found|Error : Race file not found")" ||
  e2e_fail "no race file error from the results commit"
drv no-msgbox --for 1 || e2e_fail "a second box after the commit's error"
quit_without_saving

# --- Display settings not read whole are not overwritten at exit -------------------------
# The file opened, so no box calls it missing (the decoder's box comes first);
# what the board holds was never in it, so the exit leaves it as it is.
printf 'garbage\r\n' >"$display"
e2e_start_program "$E2E_LANG"
answer_no_decoder_box || e2e_fail "no decoder box first (a box for the damaged display settings?)"
drv answer ok --timeout 30 --expect-caption "$(printing_warning_caption "$E2E_LANG")" >/dev/null ||
  e2e_fail "no printing warning"
quit_without_saving
assert_same_text "garbage" "$(tr -d '\r' <"$display")"

# --- No "Private" folder: one box per section writer, then the two settings -----------
rm -rf "$data/Private"
race_error=$(pick "Erreur: impossible d'ouvrir le fichier de course|Error : Race file not found|Error : Race file not found")
e2e_start_program "$E2E_LANG"
for n in 1 2 3 4 5; do
  drv answer ok --timeout 30 --expect-caption "$(pick 'Erreur|Error|Error')" --expect-icon error \
    --expect-text "$race_error" || e2e_fail "race file box $n not as expected"
done
drv answer ok --timeout 30 --expect-icon error \
  --expect-text "$(pick "Erreur: impossible d'ouvrir le fichier des sons personnalisés|Error: Custom sounds file not found|Error: Custom sounds file not found")" ||
  e2e_fail "no custom sounds box"
drv answer ok --timeout 30 --expect-icon error \
  --expect-text "$(pick "Erreur: impossible d'ouvrir le fichier Réglage Affichage|Error: Display settings file not found|Error: Display settings file not found")" ||
  e2e_fail "no display settings box"
answer_no_decoder_box || e2e_fail "no decoder box"
drv answer ok --timeout 30 --expect-caption "$(printing_warning_caption "$E2E_LANG")" >/dev/null ||
  e2e_fail "no printing warning: the program did not carry on"
state=$(drv window-state)
assert_eq 1 "$(e2e_field visible "$state")" "main window shown without Private"
quit_without_saving
[[ ! -e $data/Private ]] || e2e_fail "the program created Private"
