# Helpers of the race end-to-end tests (races, race files, File menu). A race
# test sources this file alone: it brings lib.sh, program_helpers.sh and
# decoder_sim.sh.
#
#   file_commands_session          e2e_setup and the File menu tests' riders and race file
#   race_session [SIM OPTIONS]     e2e_setup, a decoder simulator (decoder_sim_start
#                                  options), and a rider database of Alpha Rider
#                                  (transponder 001234) and Bravo Rider (001235)
#   write_rider_database LINE...   "NAME|CLUB|BIKE|CATEGORY|TRANSPONDER" riders of
#                                  the rider database in the data folder
#   make_race_file OUT ARGS...     a race file (tools/race-file.py OUT ARGS)
#   results_lines FILE [N]         the first N (default 21: the 20 riders and the
#                                  race name) lines of the results section, TAB as \t
#                                  (its header line with its TAB or without, as an
#                                  editor that removes trailing blanks leaves it)
#   wait_for S WHAT COMMAND...     until COMMAND succeeds (else fail with WHAT)
#   wait_title TEXT [S]            until the main window's title is TEXT
#   menu_item_state ID             enabled or grayed (bar menus)
#   control_texts ID...            "text/enabled" of each control, a line each
#   windows_path PATH              the Linux path as the program sees it (Z:\...)
#   file_question ANSWER TEXTS     answer the File menu's question (caption Attention),
#                                  TEXTS "french|spanish|english"
#   file_question_line ANSWER TEXTS  the same as a line of `drv batch`

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"
source "$(dirname "${BASH_SOURCE[0]}")/decoder_sim.sh"

RACE_FILE_TOOL=$BRENVIK_SOURCE_DIR/tools/race-file.py

# The questions of the File menu and of Clear, "french|spanish|english".
LOAD_QUESTION="Souhaitez-vous sauvegarder la course en cours?|¿Desea guardar la carrera actual ?|Do you want to save the current race?"
NEW_RACE_QUESTION="Vous voulez commencer une nouvelle course!\nSouhaitez-vous sauvegarder la course en cours?|Quiere comenzar una nueva carrera.\n¿Desea guardar la carrera actual ?|You wish to begin a new race !\nDo you want to save the current one ?"
SAVE_QUESTION="Vous voulez sauvegarder la course en cours!\nVeuillez confirmer!|¿Desea guardar la carrera actual ?|You wish to save the current race !\nPlease confirm !"
CLEAR_QUESTION="Etes vous sûr de vouloir effacer les résultats de la série?\nLes données seront perdues|¿bórrese los resultados de la carrera?\nLos datos estarán perdidos.|Are you sure you want to clear the results of the current race ?\nThe data will be lost."

race_session() {
  e2e_setup
  decoder_sim_start "$@"
  write_rider_database "Alpha Rider|MCA|7|MX1|001234" "Bravo Rider|MCB|9|MX2|001235"
}

# For the File menu's tests: e2e_setup, three riders in the rider database,
# and the race file $races/Manche1.mtcr (named Rouen; Alpha Rider on slot 1
# with 3 laps, Bravo Rider on slot 3 with 2), kept unchanged in
# $E2E_TMP/manche1-pristine.mtcr. Sets data (the data folder), work (the
# working race file) and races.
file_commands_session() {
  e2e_setup
  data=$E2E_DATA_DIR
  work="$data/Private/Course.mtcr"
  races=$E2E_TMP/races
  mkdir -p "$races"
  write_rider_database "Alpha Rider|MCA|7|MX1|000101" "Bravo Rider|MCB|9|MX2|000103" \
    "Charlie Rider|MCC|11|MX1|000105"
  make_race_file "$races/Manche1.mtcr" --name Rouen --countdown 30 \
    --rider "1:Alpha Rider:20000,41000,60500" --rider "3:Bravo Rider:22000,44000"
  cp "$races/Manche1.mtcr" "$E2E_TMP/manche1-pristine.mtcr"
}

write_rider_database() {
  local line name club bike category transponder
  : >"$E2E_DATA_DIR/BaseDonnéesPilotes.bd"
  for line in "$@"; do
    IFS='|' read -r name club bike category transponder <<<"$line"
    # 15 fields: name, address, address 2, postcode, town, country, phone,
    # e-mail, birth date, licence, club, bike number, category, transponder, photo.
    printf '%s\t\t\t\t\tFrance\t\t\t\t\t%s\t%s\t%s\t%s\t\t\r\n' \
      "$name" "$club" "$bike" "$category" "$transponder" >>"$E2E_DATA_DIR/BaseDonnéesPilotes.bd"
  done
}

make_race_file() {
  /usr/bin/python3 "$RACE_FILE_TOOL" "$@" || e2e_fail "race-file.py $*"
}

results_lines() {
  /usr/bin/python3 - "$1" "${2:-21}" <<'EOF'
import re, sys
data = open(sys.argv[1], "rb").read()
at = re.search(b"(?m)^" + "Course1RésultatsCourse".encode("cp1252") + b"\t?\r\n", data).start()
lines = data[at:].split(b"\r\n")[1:1 + int(sys.argv[2])]
for line in lines:
    print(line.decode("cp1252").replace("\t", "\\t"))
EOF
}

# Runs COMMAND until it succeeds, for up to S seconds; fails the test with WHAT.
wait_for() {
  local seconds=$1 what=$2 _
  shift 2
  for _ in $(seq 1 $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  e2e_fail "$what (waited $seconds s)"
}

wait_title() {
  local want=$1 seconds=${2:-20} title _
  for _ in $(seq 1 $((seconds * 5))); do
    title=$(e2e_field title "$(drv window-state)")
    [[ $title == "$want" ]] && return 0
    sleep 0.2
  done
  e2e_fail "window title: expected [$want], got [$title]"
}

menu_item_state() {
  drv menus | awk -v id="$1" '$1 == "item" && $2 == id { print $3 }'
}

# "text/enabled" of each control, one line per control.
control_texts() {
  drv control "$@" | sed -E 's/^.* enabled=([01]) .* text=(.*)$/\2\/\1/'
}

# The File menu's question as a line of `drv batch`; file_question answers it.
file_question_line() {
  local answer=$1 text=$2 buttons=yes,no
  [[ ${3:-} == cancel ]] && buttons=yes,no,cancel
  batch_line answer "$answer" --timeout 20 --expect-caption "$(pick 'Attention|Cuidado|Be careful')" \
    --expect-icon question --expect-buttons "$buttons" --expect-text "$(pick "$text")"
}
file_question() {
  drv batch <<<"$(file_question_line "$@")" >/dev/null ||
    e2e_fail "File menu question not as expected: $(pick "$2")"
}

race_file_error() {
  drv answer ok --timeout 20 --expect-caption "$(pick 'Erreur|Error|Error')" --expect-icon error \
    --expect-text "$(pick "Erreur: impossible d'ouvrir le fichier de course|Error : Race file not found|Error : Race file not found")" \
    >/dev/null || e2e_fail "no race file error box"
}

# --- races with the decoder simulator ------------------------------------------------
#   load_race_file PATH            File > Load race, not saving the race in hand
#   race_title PATH                the window title with this race file
#   settle                         once the program has handled what was posted
#   arm_passings NAME MS:T...      the simulator's passings after its next clock
#                                  reset: decoder ms and transponder number
#   wait_passings_handled S        until the simulator has sent every armed
#                                  passing (at most S s) and the program has
#                                  read and handled them
#   wait_results S LINES           wait_passings_handled, then the first lines
#                                  of the results section must read LINES (TAB
#                                  as \t), else fail with a diff
#   sound_log                      what the program played: "flags<TAB>path" lines
#   use_sound_log                  the next program start records its sounds
#   kx2_frames MS:T...             hex bytes of KX2 passing frames
#   run_race FILE MS:T...          load FILE, arm the passings, press Start

load_race_file() {
  drv command 1002
  drv file-dialog "$1" >/dev/null || e2e_fail "no open chooser"
  file_question no "$LOAD_QUESTION"
  wait_title "$(race_title "$1")"
}

# The window title of a race file, as the driver prints it (\ doubled).
race_title() {
  printf 'Kestrune:   %s' "$(windows_path "$1" | sed 's/\\/\\\\/g')"
}

# Returns once the program has handled what was posted before.
settle() {
  drv window-state >/dev/null
}

# The count of 'tx passing' the simulator has logged once the armed passings are all sent.
RACE_PASSINGS_SENT=0

arm_passings() {
  local file=$E2E_TMP/passings-$1.txt item
  shift
  RACE_PASSINGS_SENT=$(($(decoder_sim_count 'tx passing') + $#))
  : >"$file"
  for item in "$@"; do printf '%s %s\n' "${item%%:*}" "${item#*:}" >>"$file"; done
  decoder_sim script "$file"
}

wait_passings_handled() {
  decoder_sim_wait 'tx passing' "$RACE_PASSINGS_SENT" "$1"
  decoder_sim_handled
}

# Compared once, after the last passing: a state the results pass through on
# the way (the empty lines before the first passing, say) is not the end.
wait_results() {
  local want=$2 n
  n=$(printf '%s\n' "$want" | wc -l)
  wait_passings_handled "$1"
  assert_same_text "$want" "$(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" "$n")" \
    "results section once every passing was handled"
}

use_sound_log() {
  BRENVIK_SOUND_LOG=$(windows_path "$E2E_TMP/sounds.log")
  export BRENVIK_SOUND_LOG
  rm -f "$E2E_TMP/sounds.log"
}

sound_log() {
  tr -d '\r' <"$E2E_TMP/sounds.log" 2>/dev/null || true
}

# The bytes of KX2 passing frames (MS:T...), as hex for `decoder_sim send`.
kx2_frames() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
out = []
for item in sys.argv[1:]:
    ms, transponder = (int(v) for v in item.split(":"))
    seconds, millis = divmod(ms, 1000)
    hours, rest = divmod(seconds, 3600)
    minutes, secs = divmod(rest, 60)
    count = 18661 + -(-millis * 12000 // 256)
    out += [0xFF, 0xFF, 0xFF, 0xF0, transponder >> 8, transponder & 0xFF, hours, minutes, secs,
            count >> 8, count & 0xFF]
print(" ".join("%02X" % b for b in out))
PY
}

# One race of a session: the race file loaded, the simulator's passings armed
# for the clock reset that Start brings, Start pressed.
run_race() {
  local file=$1
  shift
  load_race_file "$file"
  decoder_sim clear-schedule
  arm_passings "$(basename "$file" .mtcr)" "$@"
  drv command 1101
}
