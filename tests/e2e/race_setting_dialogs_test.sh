#!/usr/bin/env bash
# The race duration, options and points dialogs, opened from the Race menu:
# the corrections of their fields, the radios of the options, and the section
# of the working race file that Ok writes (Echap writes nothing).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/program_helpers.sh"
set_language fr

e2e_setup
start_to_main_window fr

durations=(--dialog "Durées de course")
options=(--dialog "Options de course")
points=(--dialog "Points attribués à l'issue de la course")

# --- Race duration: corrections as the operator types --------------------------------
drv command 1010
drv batch "${durations[@]}" <<'EOF' || e2e_fail "cannot fill the duration dialog"
dlg-check 3201 1
dlg-set-text 3203 25
dlg-set-text 3204 75
dlg-set-text 3206 4000
EOF
shown=$(drv dlg-control 3203 3204 3206 "${durations[@]}")
assert_eq "23 59 3600" "$(for id in 3203 3204 3206; do control_state "$shown" $id text; done | paste -sd ' ')" \
  "hours 25, minutes 75 and countdown 4000 corrected"
shown=$(drv batch "${durations[@]}" <<'EOF'
dlg-check 3202 1
dlg-set-text 3205 5000
dlg-control 3203 3204 3213 3214 3205 3215
EOF
)
assert_eq "0 0 0 0 1 1" "$(for id in 3203 3204 3213 3214 3205 3215; do control_state "$shown" $id visible; done | paste -sd ' ')" \
  "hours and minutes hidden, laps shown in a race by laps"
assert_eq 4999 "$(control_state "$shown" 3205 text)" "laps 5000"
shown=$(drv batch "${durations[@]}" <<'EOF'
dlg-set-text 3205 0
dlg-control 3205
dlg-click 1
EOF
)
assert_eq 0 "$(control_state "$shown" 3205 text)" "laps 0 stays shown"
dialog_closed "${durations[@]}"
assert_same_text "$(printf 'MODECOURSETours\t23\t59\t1\t3600\t')" "$(race_file_section "Course1DuréesCourse")" \
  "durations written by Valider"
# The board's clock now shows a race by laps: no remaining time (green).
IFS=, read -r ox oy <<<"$(e2e_field client_origin "$(drv window-state)")"
e2e_screenshot clock-by-laps
clock_pixels() {
  e2e_pixels "$E2E_OUT/clock-by-laps.png" $((ox + 50)) $((oy + 730)) 430 50 |
    awk -v c="$1" '$1 " " $2 " " $3 == c { n++ } END { print n + 0 }'
}
(($(clock_pixels "0 0 0") > 50)) || e2e_fail "no race duration painted, see clock-by-laps.png"
assert_eq 0 "$(clock_pixels "0 150 0")" "green remaining-time pixels in the clock of a race by laps"

# Echap after changes: no file of the data folder changes.
sums=$(data_folder_sums)
drv command 1010
drv batch "${durations[@]}" <<'EOF'
dlg-check 3201 1
dlg-set-text 3203 2
dlg-click 2
EOF
dialog_closed "${durations[@]}"
assert_same_text "$sums" "$(data_folder_sums)" "data folder after Echap of the duration dialog"

# --- Race options ----------------------------------------------------------------------
# The lap protection: empty, 0 or 1 store 2, the field keeping what was typed.
for typed in "" 0 1 7; do
  drv command 1011
  shown=$(printf 'dlg-set-text 3303 %q\ndlg-control 3303\ndlg-click 1\n' "$typed" | drv batch "${options[@]}")
  assert_eq "$typed" "$(control_state "$shown" 3303 text)" "protection field after typing [$typed]"
  dialog_closed "${options[@]}"
  stored=$(race_file_section Course1OptionsCourse | cut -f2)
  assert_eq "$([[ $typed == 7 ]] && echo 7 || echo 2)" "$stored" "protection stored for [$typed]"
done

# The staggered start forces its end rules and greys the four others; the
# other start rules release them and keep the end rules.
drv command 1011
shown=$(drv batch "${options[@]}" <<'EOF'
dlg-check 3306 1
dlg-control 3307 3308 3309 3310 3311 3312 3313
dlg-click 1
EOF
)
assert_eq "1 1 0" "$(for probe in "3309 check" "3313 check" "3307 visible"; do control_state "$shown" $probe; done | paste -sd ' ')" \
  "end rules and first passing box under the staggered start"
for id in 3308 3310 3311 3312; do
  assert_eq "0 0" "$(control_state "$shown" $id enabled) $(control_state "$shown" $id check)" \
    "radio $id enabled and checked under the staggered start"
done
dialog_closed "${options[@]}"
assert_same_text "$(printf 'CLASSEMENTToursTemps\t7\tDEPARTDecale\tFINTEMPSFinirTour\tFINTOURFaireTousLesTours\t')" \
  "$(race_file_section Course1OptionsCourse)" "options with the staggered start"

drv command 1011
# Opened as stored: the staggered start with the four radios grey.
shown=$(drv batch "${options[@]}" <<'EOF'
dlg-control 3308
dlg-check 3305 1
dlg-check 3304 1
dlg-check 3307 0
dlg-check 3302 1
dlg-control 3309 3310 3311 3312
dlg-check 3308 1
dlg-check 3312 1
dlg-click 1
EOF
)
assert_eq 0 "$(control_state "$shown" 3308 enabled)" "radio 3308 as stored"
for id in 3310 3311 3312; do
  assert_eq 1 "$(control_state "$shown" $id enabled)" "radio $id after another start"
done
assert_eq 1 "$(control_state "$shown" 3309 check)" "time-race end kept"
dialog_closed "${options[@]}"
assert_same_text "$(printf 'CLASSEMENTMeilleurTour\t7\tDEPARTSignalSonoreBis\tFINTEMPSSignalSonore\tFINTOURFinirTour\t')" \
  "$(race_file_section Course1OptionsCourse)" "options by best lap, signal start without the first passing"

# --- Points ------------------------------------------------------------------------------
drv command 1012
assert_eq 20 "$(control_state "$(drv dlg-control 3401 "${points[@]}")" 3401 text)" "winner's points shown"
drv batch "${points[@]}" <<'EOF'
dlg-set-text 3401 25
dlg-set-text 3402 3
dlg-set-text 3407 0
dlg-click 1
EOF
dialog_closed "${points[@]}"
assert_same_text "$(printf '25\t3\t1\t1\t1\t1\t0\t')" "$(race_file_section Course1PointsCourse)" "points"

sums=$(data_folder_sums)
drv command 1012
drv batch "${points[@]}" <<'EOF'
dlg-set-text 3401 99
dlg-close
EOF
dialog_closed "${points[@]}"
drv command 1011
drv batch "${options[@]}" <<'EOF'
dlg-check 3306 1
key escape
EOF
dialog_closed "${options[@]}"
assert_same_text "$sums" "$(data_folder_sums)" "data folder after the close box and Escape"

# --- Three digits typed on the keyboard fit the three-digit fields ------------------------
drv command 1011
drv batch "${options[@]}" <<'EOF' || e2e_fail "typing into the protection field"
type 999 --control 3303
dlg-click 1
EOF
dialog_closed "${options[@]}"
assert_eq 999 "$(race_file_section Course1OptionsCourse | cut -f2)" "protection typed 999"
drv command 1012
drv batch "${points[@]}" <<'EOF' || e2e_fail "typing into the points fields"
type 100 --control 3401
type 100 --control 3407
dlg-click 1
EOF
dialog_closed "${points[@]}"
assert_same_text "$(printf '100\t3\t1\t1\t1\t1\t100\t')" "$(race_file_section Course1PointsCourse)" \
  "points typed with three digits"

# --- Pasted texts: the digits-only style stops keys, not a paste ---------------------------
# Pasted digits are corrected as typed ones, blanks around them are dropped
# and blanks alone empty the field; a sign or a letter is refused with a box
# that names the field, which shows again the value kept: nothing reaches the
# file that the field could not show.
refused_paste() {  # FIELD ID TEXT KEPT: batch lines for one refused paste
  batch_line dlg-paste "$2" "$3"
  batch_line answer ok --expect-caption Erreur --expect-icon none --expect-buttons ok \
    --expect-text "Erreur: $1\\nSeuls des chiffres sont acceptés: la valeur $4 est gardée"
  batch_line dlg-wait-text "$2" "$4"
}
texts_shown() {  # BATCH-OUTPUT ID...: the texts the controls showed, between brackets
  local out=$1 id
  shift
  for id in "$@"; do printf '[%s]' "$(control_state "$out" "$id" text)"; done
}
drv command 1010
shown=$(drv batch "${durations[@]}" <<EOF
dlg-check 3201 1
dlg-set-text 3203 5
dlg-set-text 3206 30
$(refused_paste "Durée de la course (h)" 3203 -5 5)
dlg-paste 3203 99
$(refused_paste "Durée de la course (min)" 3204 -9 59)
dlg-paste 3204 "   "
$(refused_paste "Compte à rebours (s)" 3206 -5 30)
dlg-paste 3206 99999
dlg-check 3202 1
$(refused_paste "Nbre tours" 3205 -5 1)
dlg-paste 3205 " 12"
dlg-control 3203 3204 3205 3206
dlg-click 1
EOF
) || e2e_fail "pastes into the duration dialog"
assert_eq "[23][][12][3600]" "$(texts_shown "$shown" 3203 3204 3205 3206)" "duration fields after the pastes"
dialog_closed "${durations[@]}"
assert_same_text "$(printf 'MODECOURSETours\t23\t0\t12\t3600\t')" "$(race_file_section "Course1DuréesCourse")" \
  "durations after the pastes"

# The protection an older version stored for a pasted "-5" opens within the field.
printf 'CLASSEMENTMeilleurTour\t2147483647\tDEPARTSignalSonoreBis\tFINTEMPSSignalSonore\tFINTOURFinirTour\t\n' \
  >"$E2E_TMP/options"
/usr/bin/python3 "$here/race_file_sections.py" "$E2E_DATA_DIR/Private/Course.mtcr" \
  "$E2E_DATA_DIR/Private/Course.mtcr" options="$E2E_TMP/options" || e2e_fail "cannot write the options"
drv command 1011
shown=$(drv batch "${options[@]}" <<EOF
dlg-control 3303
$(refused_paste "Temps de protection tour (s)" 3303 -5 999)
dlg-paste 3303 "   "
dlg-click 1
EOF
) || e2e_fail "pastes into the options dialog"
assert_eq "[999]" "$(texts_shown "$shown" 3303)" "protection field opened on 2147483647"
dialog_closed "${options[@]}"
assert_eq 2 "$(race_file_section Course1OptionsCourse | cut -f2)" "protection stored after pasted blanks"

drv command 1012
shown=$(drv batch "${points[@]}" <<EOF
$(refused_paste "Points (1ere place)" 3401 -99 100)
$(refused_paste "Points (écart 1er/2eme)" 3402 -9 3)
dlg-paste 3403 "   "
$(refused_paste "Points (écart 3eme/4eme)" 3404 5a 1)
dlg-paste 3405 100
dlg-paste 3406 " 7"
$(refused_paste "Points (Abandon)" 3407 -5 100)
dlg-control 3405
dlg-click 1
EOF
) || e2e_fail "pastes into the points dialog"
assert_eq "[99]" "$(texts_shown "$shown" 3405)" "a gap of 100 pasted into its two digits"
dialog_closed "${points[@]}"
assert_same_text "$(printf '100\t3\t0\t1\t99\t7\t100\t')" "$(race_file_section Course1PointsCourse)" \
  "points after the pastes"

# --- Pastes longer than their fields: read whole, never cut to the field ----------------
# A field's length limit stops keys; a paste goes in whole and the field's rule
# reads all of it: above the maximum it becomes the maximum, longer than the
# field it shows the number it reads. Each round opens a dialog, pastes over
# the whole text of each field ("ID|PASTED|SHOWN"; a case without "|" is a
# driver line, such as a radio that shows the next fields) and presses Valider.
paste_round() {  # COMMAND DIALOG-CAPTION CASE...
  local command=$1 caption=$2 case id pasted shown lines="" ids=() expected="" out
  shift 2
  for case in "$@"; do
    if [[ $case != *'|'* ]]; then
      lines+=$case$'\n'
      continue
    fi
    IFS='|' read -r id pasted shown <<<"$case"
    lines+=$(batch_line dlg-paste "$id" "$pasted")$'\n'
    ids+=("$id")
    expected+="[$shown]"
  done
  drv command "$command"
  out=$(drv batch --dialog "$caption" <<<"${lines}dlg-control ${ids[*]}
dlg-click 1") || e2e_fail "pastes into $caption"
  assert_eq "$expected" "$(texts_shown "$out" "${ids[@]}")" "fields of $caption after pasting $*"
  dialog_closed --dialog "$caption"
}
paste_round 1010 "Durées de course" "dlg-check 3201 1" "3203|100|23" "3204|120|59" "3206|12000|3600" \
  "dlg-check 3202 1" "3205|50000|4999"
assert_same_text "$(printf 'MODECOURSETours\t23\t59\t4999\t3600\t')" "$(race_file_section "Course1DuréesCourse")" \
  "durations pasted above their fields"
paste_round 1010 "Durées de course" "3205| 0 |0" "3206|000030|30" "dlg-check 3201 1" "3203|0005|5" \
  "3204| 45|45" "dlg-check 3202 1"
assert_same_text "$(printf 'MODECOURSETours\t5\t45\t1\t30\t')" "$(race_file_section "Course1DuréesCourse")" \
  "durations pasted with blanks and zeros before them"
paste_round 1011 "Options de course" "3303|1000|999"
assert_eq 999 "$(race_file_section Course1OptionsCourse | cut -f2)" "protection pasted as 1000"
paste_round 1011 "Options de course" "3303| 0045 |45"
assert_eq 45 "$(race_file_section Course1OptionsCourse | cut -f2)" "protection pasted as 0045"
paste_round 1012 "Points attribués à l'issue de la course" "3401|1000|999" "3402|100|99" "3403|250|99" \
  "3404|0005|5" "3405|   |" "3406| 12 |12" "3407|123456|999"
assert_same_text "$(printf '999\t99\t99\t5\t0\t12\t999\t')" "$(race_file_section Course1PointsCourse)" \
  "points pasted above their fields"
# Ctrl+V from the keyboard: 120 minutes are 59, and a digit typed after it
# finds the field full; typing into another field works as before.
drv command 1010
shown=$(drv batch "${durations[@]}" <<'EOF'
dlg-check 3201 1
clipboard 120
key ctrl+v --control 3204
type 7
type 30 --control 3206
dlg-control 3204 3206
dlg-click 1
EOF
) || e2e_fail "Ctrl+V into the duration dialog"
assert_eq "[59][30]" "$(texts_shown "$shown" 3204 3206)" "minutes pasted by Ctrl+V, countdown typed"
dialog_closed "${durations[@]}"
assert_same_text "$(printf 'MODECOURSETemps\t5\t59\t1\t30\t')" "$(race_file_section "Course1DuréesCourse")" \
  "durations after Ctrl+V"

# --- Display: the board's settings are written before its dialog --------------------------------
display="$E2E_DATA_DIR/Private/RéglagesAffichage.rgsc"
shipped=$(md5sum <"$display")
printf 'damaged\r\n' >"$display"
drv command 1015
drv no-msgbox --for 1 || e2e_fail "a box after the display command"
assert_eq "$shipped" "$(md5sum <"$display")" "display settings written from the board's"
drv key escape --dialog "Options d'affichage" >/dev/null
dialog_closed --dialog "Options d'affichage"
