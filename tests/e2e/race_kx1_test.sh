#!/usr/bin/env bash
# A race with the KX1 interface, whose passings the program times itself:
# lap counts, the order, and lap protection, with the times within a tolerance.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --mode kx1
make_race_file "$E2E_TMP/Kx1.mtcr" --mode laps --laps 3 --countdown 0 --min-lap 2 \
  --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
start_to_main_window fr
assert_eq 'COM1\t1\tKestrune\r' "$(interface_settings_line)" "the simulator taken as a KX1"
load_race_file "$E2E_TMP/Kx1.mtcr"
drv command 1101
# A KX1 has no clock: its passings run from now. Alpha passes again 1 s
# after his second passing: a lap shorter than the 2 s protection, not counted.
printf '%s\n' '2000 1234' '2500 1235' '4500 1234' '5300 1235' '5500 1234' '7000 1234' \
  '8000 1235' '9500 1234' >"$E2E_TMP/kx1-passings.txt"
decoder_sim script "$E2E_TMP/kx1-passings.txt"
decoder_sim_wait 'tx passing' 7 30

# Results line N with its TABs as blanks (the names are two words).
line_of() { results_lines "$E2E_DATA_DIR/Private/Course.mtcr" 2 | sed -n "${1}p" | sed 's/\\t/ /g'; }
for _ in $(seq 1 100); do
  read -r _ _ a_count a_laps _ <<<"$(line_of 1 | cut -d' ' -f2-)"
  read -r _ _ b_count b_laps _ <<<"$(line_of 2 | cut -d' ' -f2-)"
  [[ $a_laps == 3 && $b_laps == 3 ]] && break
  sleep 0.2
done
assert_eq "3 3 3 3" "$a_count $a_laps $b_count $b_laps" "passing counts and laps of Alpha and Bravo"

# Alpha's passings at about 2.0, 4.5 and 7.0 s from the script's start, Bravo's at
# 2.5, 5.3 and 8.0 s: the gaps between them within 150 ms of the gaps
# between the simulator's own sends (a loaded machine can delay those too),
# Alpha ahead. The race starts a moment after Start returns, so the first
# passing is only bounded.
mapfile -t sent < <(decoder_sim_times 'tx passing' | awk 'NR == 1 { t0 = $1 } { printf "%d\n", ($1 - t0) * 1000 }')
e2e_log "passings sent at ${sent[*]} ms"
read -r -a a <<<"$(line_of 1 | cut -d' ' -f3-)"
read -r -a b <<<"$(line_of 2 | cut -d' ' -f3-)"
# Fields from the retired flag: 0 retired, 1 count, 2 laps, 3 total, 4 last lap,
# 5 best lap, 6 passing 0 (the start), 7..9 passings 1..3.
check_near() {
  awk -v got="$1" -v want="$2" 'BEGIN { d = got - want; exit !(d <= 150 && d >= -150) }' ||
    e2e_fail "$3: $1 ms, expected about $2 ms"
}
e2e_log "Alpha ${a[*]}; Bravo ${b[*]}"
# Sends: 0 Alpha, 1 Bravo, 2 Alpha, 3 Bravo, 4 Alpha (rejected), 5 Alpha, 6 Bravo.
check_near $((a[8] - a[7])) $((sent[2] - sent[0])) "Alpha's lap 2"
check_near $((a[9] - a[8])) $((sent[5] - sent[2])) "Alpha's lap 3 (after the rejected passing)"
check_near $((b[8] - b[7])) $((sent[3] - sent[1])) "Bravo's lap 2"
check_near $((b[9] - b[8])) $((sent[6] - sent[3])) "Bravo's lap 3"
check_near $((b[7] - a[7])) $((sent[1] - sent[0])) "Bravo behind Alpha at lap 1"
((a[7] > 0 && a[7] < 6000)) || e2e_fail "Alpha's first passing at ${a[7]} ms of race time"
((a[3] < b[3])) || e2e_fail "Alpha's total ${a[3]} ms is not ahead of Bravo's ${b[3]} ms"
assert_eq "${a[9]}" "${a[3]}" "Alpha's total is his last passing"
