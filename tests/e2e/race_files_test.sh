#!/usr/bin/env bash
# The files the program keeps across starts: the working race file and its
# crash copy (the official's choice when the copy cannot be made), the display
# settings written back at exit (a file of NULs told as missing), live
# publishing switched off at exit. A start without "Private" is in
# missing_files_startup_test.sh.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
data=$E2E_DATA_DIR
display="$data/Private/RéglagesAffichage.rgsc"
web="$data/WebResults/CoordonneesWeb.txt"

# --- First start: the default working race file ---------------------------------
[[ ! -e $data/ZiRevezRace.mtcr ]] || e2e_fail "a fresh data folder already has a crash copy"
printf '1\t1\t\nEvent\nFrance\nhttp://video example/live\n' | sed 's/$/\r/' >"$web"
shipped_display=$(md5sum <"$display")
start_without_decoder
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
start_without_decoder
cmp "$previous" "$data/ZiRevezRace.mtcr" || e2e_fail "ZiRevezRace.mtcr is not the previous working race file"
assert_eq 1803927 "$(stat -c %s "$data/Private/Course.mtcr")" "working race file reset to the default race"
grep -q "$(printf '^2\t')" "$data/Private/Course.mtcr" || e2e_fail "the default race name is missing"
quit_without_saving

# --- A previous race that cannot be kept is the official's choice -----------------
# ZiRevezRace.mtcr held open by another program: the copy fails. Yes keeps the
# working race file as the race in hand (a results commit writes it back as it
# was, the board has its rider); No gives the new race all the same. The copy
# held open is never touched.
previous_race=$E2E_TMP/previous-with-rider.mtcr
/usr/bin/python3 "$BRENVIK_SOURCE_DIR/tools/race-file.py" "$previous_race" --name Rouen \
  --rider "1:Alpha Rider:20000,41000" || e2e_fail "cannot make the previous race"
cp "$previous_race" "$data/Private/Course.mtcr"
cp "$data/ZiRevezRace.mtcr" "$E2E_TMP/copy-before.mtcr"
e2e_hold_file "$data/ZiRevezRace.mtcr"
not_kept_question() {
  batch_line answer "$1" --timeout 30 --expect-caption Attention --expect-icon question --expect-buttons yes,no \
    --expect-text "La course précédente n'a pas pu être copiée dans ZiRevezRace.mtcr!\\nSouhaitez-vous la garder comme course en cours?\\n(Non: elle sera remplacée par une nouvelle course)"
}
# The previous race (one rider) is the race in hand, its file as it was.
expect_previous_race_in_hand() {
  local buttons
  cmp "$previous_race" "$data/Private/Course.mtcr" || e2e_fail "the race $1 changed in its file"
  buttons=$(drv control 1501 1502)
  assert_eq "+/1 /0" "$(control_state "$buttons" 1501 text)/$(control_state "$buttons" 1501 enabled) $(control_state "$buttons" 1502 text)/$(control_state "$buttons" 1502 enabled)" \
    "lap buttons of the race $1"
}
e2e_start_program fr
drv batch >/dev/null <<EOF || e2e_fail "the start did not ask whether to keep the previous race (Yes), then show the decoder box and the warning"
$(not_kept_question yes)
$(no_decoder_box_line)
$(printing_warning_line)
send-command 4105
EOF
expect_previous_race_in_hand "kept in hand"
quit_without_saving
cmp "$previous_race" "$data/Private/Course.mtcr" || e2e_fail "the race kept in hand changed at Quit"

e2e_start_program fr
drv batch >/dev/null <<EOF || e2e_fail "the start did not ask whether to keep the previous race (No), then show the decoder box and the warning"
$(not_kept_question no)
$(no_decoder_box_line)
$(printing_warning_line)
EOF
assert_eq 1803927 "$(stat -c %s "$data/Private/Course.mtcr")" "working race file after No"
grep -q "$(printf '^2\t')" "$data/Private/Course.mtcr" || e2e_fail "No did not give the default race"
quit_without_saving
e2e_release_file
cmp "$E2E_TMP/copy-before.mtcr" "$data/ZiRevezRace.mtcr" || e2e_fail "the copy held open was changed"

# The working race file itself held at the start, sharing nothing: it cannot
# be copied, and once kept it cannot be read either. That is told and the
# question comes again, so that the race is read once the file is free and is
# never replaced by a new race unasked.
cp "$previous_race" "$data/Private/Course.mtcr"
e2e_hold_file "$data/Private/Course.mtcr"
e2e_start_program fr
drv batch >/dev/null <<EOF || e2e_fail "a previous race that could not be read once kept was not told and asked about again"
$(not_kept_question yes)
$(batch_line answer ok --timeout 30 --expect-caption Erreur --expect-icon error --expect-text "Erreur: impossible d'ouvrir le fichier Course")
EOF
e2e_release_file
drv batch >/dev/null <<EOF || e2e_fail "the start did not ask again, then show the decoder box and the warning"
$(not_kept_question yes)
$(no_decoder_box_line)
$(printing_warning_line)
send-command 4105
EOF
expect_previous_race_in_hand "kept after a failed read"
quit_without_saving

# --- Display settings that hold nothing are told as missing, and kept ---------------------
# A file of NULs, as a power cut leaves blocks never written, gives the board
# nothing: the box of a missing file comes before the decoder's. Nothing was
# read, so the exit leaves the file as it is.
head -c 4096 /dev/zero >"$display"
e2e_start_program fr
drv batch >/dev/null <<EOF || e2e_fail "a display settings file of NULs was not told as missing"
$(batch_line answer ok --timeout 30 --expect-caption Erreur --expect-icon error --expect-buttons ok \
  --expect-text "Erreur: impossible d'ouvrir le fichier Réglage Affichage")
$(no_decoder_box_line)
$(printing_warning_line)
EOF
quit_without_saving
cmp <(head -c 4096 /dev/zero) "$display" || e2e_fail "the display settings of NULs were written over at exit"
