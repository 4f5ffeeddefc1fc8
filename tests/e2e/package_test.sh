#!/usr/bin/env bash
# The Windows zip as an organiser gets it. Its folders: "Brenvik Dezozazuv"
# (the three programs, every shipped data file and the organisers' part of
# README.md in English and in French) and, beside it, "Brenvik Results
# Server" (the hosting's pages and their README). Unpacked into
# C:\Program Files of a fresh prefix:
#   - each program starts with no box but the decoder's and the printing
#     warning, so it found every settings file and list it reads at start;
#   - every sound the code can play and every picture it loads by name is there;
#   - a short international race with the unpacked French program runs to its
#     results, with each sound it played found and the riders' nation flags
#     painted on the board.
here=$(dirname "$0")
source "$here/race_helpers.sh"

zip_file=$BRENVIK_BUILD_DIR/brenvik-windows.zip
[[ -f $zip_file ]] || e2e_fail "no $zip_file: build the tree first"
program_folder="Brenvik Dezozazuv"
server_folder="Brenvik Results Server"
artifacts=$BRENVIK_BUILD_DIR/artifacts
mkdir -p "$artifacts"

# --- What the zip holds ----------------------------------------------------------------
listing=$(unzip -Z1 "$zip_file")
in_zip() { grep -qxF "$1" <<<"$listing"; }
assert_same_text "$(printf '%s\n' "$program_folder" "$server_folder")" \
  "$(cut -d/ -f1 <<<"$listing" | sort -u)" "top folders of the zip"
# The help documents the "?" menu opens: French for brenvik-fr, English for the others.
for f in brenvik-fr.exe brenvik-es.exe brenvik-en.exe Private/ WebResults/ \
  guides/HelpMotocrossFR.pdf guides/HelpMotocrossGB.pdf; do
  in_zip "$program_folder/$f" || e2e_fail "the zip lacks $program_folder/$f"
done
# Each row: source folder|folder in the zip.
for row in "data|$program_folder" "server|$server_folder"; do
  IFS='|' read -r source folder <<<"$row"
  while read -r f; do
    in_zip "$folder/$f" || e2e_fail "the zip lacks $folder/$f"
  done < <(cd "$BRENVIK_SOURCE_DIR/$source" && find . -type f | sed 's|^\./||')
done
# The organisers' part of README.md, English and French, beside the programs,
# as text for Notepad: every line of the section as README.md has it, but
# for Markdown's ** and ` marks, with CR LF line ends after a UTF-8 mark.
for row in "READ ME - organisers.txt|## For organisers: installing on Windows" \
  "LISEZ-MOI - organisateurs.txt|## Pour les organisateurs : installation sous Windows"; do
  IFS='|' read -r document heading <<<"$row"
  in_zip "$program_folder/$document" || e2e_fail "the zip lacks $program_folder/$document"
  text=$(unzip -p "$zip_file" "$program_folder/$document")
  [[ $text == $'\xef\xbb\xbf'* ]] || e2e_fail "$document does not begin with the UTF-8 mark"
  lines=$(grep -c . <<<"$text")
  crlf=$(grep -c $'\r$' <<<"$text")
  assert_eq "$lines" "$crlf" "lines of $document ending in CR LF"
  section=$(awk -v h="$heading" '$0 == h { on = 1; next } on && /^## / { exit } on' \
    "$BRENVIK_SOURCE_DIR/README.md" | sed -e 's/\*\*//g' -e 's/`//g' | grep .)
  [[ $section == *"C:\Program Files\Brenvik Dezozazuv"* && $section == *9600* ]] ||
    e2e_fail "README.md's section \"$heading\" is not the organisers' part"
  # The heading and its underline, then the section.
  assert_same_text "$section" "$(tr -d '\r' <<<"$text" | grep . | tail -n +3)" "$document"
done
# The server's pages belong on the hosting, not among the program's data.
if grep -q "^$program_folder/.*\.php\$" <<<"$listing"; then
  e2e_fail "PHP pages inside $program_folder: $(grep "^$program_folder/.*\.php\$" <<<"$listing" | head -3)"
fi

e2e_setup
rm -rf "$E2E_DATA_DIR"
unzip -q "$zip_file" -d "$WINEPREFIX/drive_c/Program Files"
[[ -d $E2E_DATA_DIR ]] || e2e_fail "the zip did not unpack into $E2E_DATA_DIR"

# --- Files the code names ------------------------------------------------------------------
# Every sound the program can play: the built-in names of the code (a name
# with %d once per grid slot), and the shipped custom sounds, if any.
grid_slots=$(sed -n 's/^ *GRID_SLOTS = \([0-9]*\),.*/\1/p' "$BRENVIK_SOURCE_DIR/files/rider_record.h")
[[ -n $grid_slots ]] || e2e_fail "no GRID_SLOTS in files/rider_record.h"
code_files() {
  grep -ho "\"$1/[^\"]*\"" "$BRENVIK_SOURCE_DIR"/{files,race,setup,results}/*.cpp | tr -d '"' | sort -u |
    while read -r name; do
      if [[ $name == *%d* ]]; then
        for slot in $(seq 1 "$grid_slots"); do printf '%s\n' "${name//%d/$slot}"; done
      else
        printf '%s\n' "$name"
      fi
    done
}
sounds=$(code_files sons)
[[ $sounds == *.wav* ]] || e2e_fail "no sound file names found in the code"
sounds+=$'\n'$(tr -d '\r' <"$E2E_DATA_DIR/Private/SonsPerso.sopr" | grep -v '^$' | grep -v '^[A-Za-z]:' || true)
images=$(code_files images)
[[ -n $images ]] || e2e_fail "no picture names found in the code"
missing=""
while read -r f; do
  [[ -z $f || -f $E2E_DATA_DIR/$f ]] || missing+=" $f"
done <<<"$sounds"$'\n'"$images"
[[ -z $missing ]] || e2e_fail "files the program plays or paints are not in the zip:$missing"

# --- Each build starts from the unpacked folder ------------------------------------------------
e2e_program_exe() { echo "$E2E_DATA_DIR/brenvik-$1.exe"; }
# Missing settings, lists or databases each show an error box before the
# decoder's: the start shows exactly two boxes, the decoder's and the
# printing warning. With COM1 empty (no DECODER_TEXT) the decoder's box says
# the port did not open; with the KX2 simulator on it, it begins with
# DECODER_TEXT (1, the program closed again, when the start took the KX2 for
# a KX1).
unpacked_start() {
  local lang=$1 decoder_text=$2 box state
  set_language "$lang"
  e2e_start_program "$lang"
  box=$(drv msgbox --timeout 90) || e2e_fail "no box at the start of the unpacked $lang program"
  assert_eq "$(pick 'Message|Mensajes|Message')" "$(e2e_field caption "$box")" \
    "first start-up box of the unpacked $lang program ($(e2e_field text "$box"))"
  if [[ -z $decoder_text ]]; then
    answer_no_decoder_box || e2e_fail "decoder box of the unpacked $lang program not as expected"
  elif [[ $(e2e_field text "$box") == "$decoder_text"* ]]; then
    drv answer ok >/dev/null || e2e_fail "cannot answer the decoder box"
  else
    e2e_log "the start did not find the KX2: $(e2e_field text "$box")"
    drv answer ok >/dev/null || e2e_fail "cannot answer the decoder box"
    drv answer ok --timeout 30 --expect-caption "$(printing_warning_caption "$lang")" >/dev/null ||
      e2e_fail "no printing warning from the unpacked $lang program"
    drv command 1005
    drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
    e2e_wait_program_exit 30
    return 1
  fi
  box=$(drv msgbox --timeout 30) || e2e_fail "no printing warning from the unpacked $lang program"
  assert_eq "$(printing_warning_caption "$lang")" "$(e2e_field caption "$box")" \
    "second start-up box of the unpacked $lang program ($(e2e_field text "$box"))"
  drv answer ok >/dev/null || e2e_fail "cannot answer the printing warning"
  drv no-msgbox --for 2 || e2e_fail "a box showed after the printing warning ($lang)"
  state=$(drv window-state)
  assert_eq Kestrune "$(e2e_field title "$state")" "title of the unpacked $lang program"
  assert_eq 1 "$(e2e_field zoomed "$state")" "unpacked $lang program maximised"
  e2e_screenshot "package-start-$lang"
  cp "$E2E_OUT/package-start-$lang.png" "$artifacts/"
}
for lang in es en; do
  unpacked_start "$lang" ""
  drv command 1005
  drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question"
  e2e_wait_program_exit 30
  assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code of the unpacked $lang program"
done

# --- A short international race with the unpacked French program -----------------------------------
decoder_sim_start --serial 0x1234
crlf_lines "$(printf 'Alpha Rider\t\t\t\t\tFrance\t\t\t\t\tMCA\t7\tMX1\t001234\t\t')" \
  "$(printf 'Bravo Rider\t\t\t\t\tBelgique\t\t\t\t\tMCB\t9\tMX2\t001235\t\t')" \
  >"$E2E_DATA_DIR/BaseDonnéesPilotes.bd"
# Two laps; the leader's second ends the race.
make_race_file "$E2E_TMP/Coupe.mtcr" --name i_n_t_Coupe --mode laps --laps 2 --countdown 0 \
  --end-laps FINTOURSignalSonore --rider "1:Alpha Rider" --rider "2:Bravo Rider"
use_sound_log
identify_with_retries "start of the unpacked brenvik-fr" unpacked_start fr "Décodeur KX2 USB n°004660 connecté."
run_race "$E2E_TMP/Coupe.mtcr" 1000:1234 1500:1235 3500:1234
race_stopped() {
  results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 2>/dev/null | grep '^Alpha Rider\\t0\\t2\\t2\\t3500\\t' >/dev/null
}
wait_for 30 "the race did not stop at Alpha's second lap" race_stopped
results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 | grep '^Bravo Rider\\t0\\t1\\t1\\t1500\\t' >/dev/null ||
  e2e_fail "Bravo's lap is not in the results: $(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2)"

played=$(sound_log | cut -f2)
[[ -n $played ]] || e2e_fail "the race played no sound"
missing=""
while read -r f; do [[ -f $E2E_DATA_DIR/$f ]] || missing+=" $f"; done <<<"$played"
[[ -z $missing ]] || e2e_fail "sounds played in the race but not unpacked:$missing"

# The board after the race: both rows carry their nation's flag.
settle
state=$(drv window-state)
IFS=, read -r ox oy <<<"$(e2e_field client_origin "$state")"
e2e_screenshot package-race-board-fr
shot=$E2E_OUT/package-race-board-fr.png
cp "$shot" "$artifacts/"
# The two commonest colours of a flag file, as "R G B"; greys (white, black)
# are left out, the board has them anyway.
flag_colours() {
  convert "$1" -depth 8 -format %c histogram:info:- | sort -rn |
    sed -nE 's/^ *[0-9]+: \( *([0-9]+), *([0-9]+), *([0-9]+).*/\1 \2 \3/p' |
    awk '!($1 == $2 && $2 == $3)' | head -2
}
# Pixels of colour "R G B" in the board's rows (below the header band, inside the frame).
board_count() {
  e2e_pixels "$shot" $((ox + 35)) $((oy + 150)) 1525 450 |
    awk -v c="$1" '$1 " " $2 " " $3 == c { n++ } END { print n + 0 }'
}
for row in "Alpha Rider|France" "Bravo Rider|Belgique"; do
  IFS='|' read -r rider country <<<"$row"
  # The two lists go line by line: a country's code is on its line number.
  line=$(tr -d '\r' <"$E2E_DATA_DIR/BaseDonnéesPays.bd" | grep -nxF "$country" | cut -d: -f1)
  [[ -n $line ]] || e2e_fail "$country is not in the unpacked country list"
  code=$(tr -d '\r' <"$E2E_DATA_DIR/paysDrapeaux/codesPays.bd" | sed -n "${line}p")
  flag=$E2E_DATA_DIR/paysDrapeaux/$code.bmp
  [[ -n $code && -f $flag ]] || e2e_fail "no flag file for $country (code [$code])"
  while read -r colour; do
    (($(board_count "$colour") > 20)) || e2e_fail "no $code flag ($colour) on the board of $rider, see $shot"
  done < <(flag_colours "$flag")
done

drv command 1005
drv answer no --timeout 20 >/dev/null || e2e_fail "no closing question after the race"
e2e_wait_program_exit 30
assert_eq 0 "$E2E_PROGRAM_STATUS" "exit code after the race"
