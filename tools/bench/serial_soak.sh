#!/usr/bin/env bash
# The serial soak of `./brenvik bench`: a load figure, not a test. The real
# program under Wine reads a KX2 simulator through the real COM path (socat
# pair, Wine dosdevices link) while the simulator sends passing frames back
# to back at the 9600 baud line rate for 50 s: about 4,360 frames, spread
# over the 20 riders of the grid, each rider's passings 2.1 s apart in
# decoder time, just over the shortest lap protection (2 s), so that every
# frame is a lap (their times run ahead of the decoder's clock, which the
# program does not compare them with), in a race of 1000 laps that does not
# end.
#
# Printed: the frames sent; the frames counted (the passing counts of the
# results section that Stop writes); the longest gap between two timer ticks,
# seen from outside: the program reads the port at every tick, so the
# simulator samples every millisecond how many bytes wait unread at the
# program's end and takes each drop for a read. A tick that finds no byte
# is not seen (at line rate a frame comes every 11.5 ms), so the figure is
# the longest tick gap plus at most one frame time; a late sample of the
# simulator can only lengthen it (the longest time between two samples is
# printed too). The longest time bytes were seen waiting with no read in
# between is a gap the program surely had. The keep-alives the program sends
# every 400 ms give a second, coarser view. The program runs as it ships: no
# trace of its line (the end-to-end tests' BRENVIK_DECODER_TRACE), whose
# file writes would be part of the figure.
#
# Environment: BRENVIK_BUILD_DIR, BRENVIK_SOURCE_DIR (as for the e2e tests).
set -euo pipefail
: "${BRENVIK_SOURCE_DIR:?BRENVIK_SOURCE_DIR must name the source folder}"
source "$BRENVIK_SOURCE_DIR/tests/e2e/race_helpers.sh"
set_language fr

SECONDS_OF_FRAMES=50
RIDERS=20
FIRST=1001

e2e_setup
decoder_sim_start --untraced --serial 0x1234 --baud 9600
database=() grid=()
for n in $(seq 1 $RIDERS); do
  name=$(printf 'Rider %02d' "$n")
  database+=("$name|MC$((n % 4))|$((100 + n))|MX1|$(printf '%06d' $((FIRST + n - 1)))")
  grid+=(--rider "$n:$name")
done
write_rider_database "${database[@]}"
# Sounds off, as in the race figures of bench.exe: under Wine with no sound
# card each asynchronous PlaySound takes 10 to 20 ms, which would be the
# figure here rather than the decoder path and the race engine.
sed -i 's/oui\r$/non\r/' "$E2E_DATA_DIR/RéglagesSons.rg"
make_race_file "$E2E_TMP/Soak.mtcr" --mode laps --laps 1000 --countdown 0 --min-lap 2 "${grid[@]}"
start_with_kx2 fr
load_race_file "$E2E_TMP/Soak.mtcr"
drv command 1101
decoder_sim_wait 'tx clock-echo' 1 10
sleep 1

decoder_sim watch-reads on
decoder_sim stream "$SECONDS_OF_FRAMES" first=$FIRST riders=$RIDERS lap=2100
started=$(date +%s.%N)
sent=$(grep ' stream ' "$DECODER_SIM_DIR/events.log" | tail -n 1 | cut -d' ' -f3)
decoder_sim_wait 'tx passing' "$sent" $((SECONDS_OF_FRAMES + 30))
ended=$(date +%s.%N)
# What is still on its way reaches the program.
for _ in $(seq 1 50); do
  (($(decoder_sim_status port_unread) == 0)) && break
  sleep 0.1
done
sleep 0.5
decoder_sim watch-reads off
reads=$(decoder_sim_status reads_seen)
read_gap=$(decoder_sim_status read_gap_max_ms)
long_gaps=$(decoder_sim_status read_gaps_over_50ms)
unread_wait=$(decoder_sim_status unread_wait_max_ms)
sample_gap=$(decoder_sim_status sample_gap_max_ms)
keep_alive_gap=$(decoder_sim_times 'rx keep-alive' |
  awk -v a="$started" -v b="$ended" '$1 >= a && $1 <= b { if (n++) m = ($1 - l > m ? $1 - l : m); l = $1 }
    END { printf "%.0f", m * 1000 }')

drv command 1102
counted=0
for _ in $(seq 1 150); do
  counted=$(results_lines "$E2E_DATA_DIR/Private/Course.mtcr" $RIDERS |
    awk -F'\\\\t' '{ s += $3 } END { print s + 0 }')
  ((counted == sent)) && break
  sleep 0.2
done

ticks() { awk -v ms="$1" 'BEGIN { printf "%.2f", ms / 10 }'; }
printf '\nserial soak: KX2 frames back to back at 9600 baud for %d s, %d riders, real COM path\n' \
  "$SECONDS_OF_FRAMES" "$RIDERS"
printf '  %-58s %10s\n' "frames sent" "$sent"
printf '  %-58s %10s\n' "frames counted (passing counts of the results section)" "$counted"
printf '  %-58s %7s ms %6s ticks\n' "longest gap between two timer ticks (reads seen: $reads)" \
  "$read_gap" "$(ticks "$read_gap")"
printf '  %-58s %10s\n' "  gaps between two reads over 50 ms" "$long_gaps"
printf '  %-58s %7s ms %6s ticks\n' "  at least (bytes seen waiting with no read)" \
  "$unread_wait" "$(ticks "$unread_wait")"
printf '  %-58s %7s ms\n' "  longest gap between two samples of the port" "$sample_gap"
printf '  %-58s %7s ms\n' "longest interval between two keep-alives (every 400 ms)" "$keep_alive_gap"
status=0
((counted == sent)) || { echo "  FRAMES LOST: $((sent - counted))"; status=1; }
awk -v g="$read_gap" 'BEGIN { exit !(g < 100) }' || { echo "  A TICK GAP OF 100 ms OR MORE"; status=1; }
exit "$status"
