#!/usr/bin/env bash
# One race for each start rule, in one program session through the KX2
# simulator: races by laps (3 laps, every rider rides them all, the shortest lap
# protection, 2 s), decoder times, the exact lines of the results section. Under the first-bike rule
# the first bike and the next rider come in one read: both count.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
race_file() {
  make_race_file "$E2E_TMP/$1.mtcr" --mode laps --laps 3 --countdown 0 --min-lap 2 \
    --end-laps FINTOURFaireTousLesTours --start "$1" --rider "1:Alpha Rider" --rider "2:Bravo Rider"
}
# Alpha every 2.5 s from 1 s, Bravo every 2.7 s from 1.5 s.
passings=(1000:1234 1500:1235 3500:1234 4200:1235 6000:1234 6900:1235 8500:1234 9600:1235)
start_with_kx2 fr

race_file DEPARTSignalSonore
run_race "$E2E_TMP/DEPARTSignalSonore.mtcr" "${passings[@]}"
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t6000\t2500\t2500\t0\t1000\t3500\t6000\t' \
  'Bravo Rider\t0\t3\t3\t6900\t2700\t2700\t0\t1500\t4200\t6900\t')"

# The first passing is only the rider's reference.
race_file DEPARTSignalSonoreBis
run_race "$E2E_TMP/DEPARTSignalSonoreBis.mtcr" "${passings[@]}"
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t8500\t2500\t2500\t1000\t3500\t6000\t8500\t' \
  'Bravo Rider\t0\t3\t3\t9600\t2700\t2700\t1500\t4200\t6900\t9600\t')"

# Each rider's time runs from his own first passing.
race_file DEPARTDecale
run_race "$E2E_TMP/DEPARTDecale.mtcr" "${passings[@]}"
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t7500\t2500\t2500\t0\t2500\t5000\t7500\t' \
  'Bravo Rider\t0\t3\t3\t8100\t2700\t2700\t0\t2700\t5400\t8100\t')"

# The race starts at Alpha's first passing; Bravo's passing is in the same read.
race_file DEPARTPremiereVoiture
run_race "$E2E_TMP/DEPARTPremiereVoiture.mtcr" "${passings[@]:2}"
decoder_sim_wait 'rx clock-reset' 4 20
sleep 0.5
decoder_sim send $(kx2_frames 1000:1234 1500:1235)
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t5000\t2500\t2500\t0\t0\t2500\t5000\t' \
  'Bravo Rider\t0\t3\t3\t5900\t2700\t2700\t0\t500\t3200\t5900\t')"
