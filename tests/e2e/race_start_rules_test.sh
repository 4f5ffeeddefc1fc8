#!/usr/bin/env bash
# One race for each start rule, in one program session through the KX2
# simulator: races by laps (3 laps, every rider rides them all, 1 s of lap
# protection), decoder times, the exact lines of the results section. Under the first-bike rule
# the first bike and the next rider come in one read: both count.
here=$(dirname "$0")
source "$here/race_helpers.sh"
set_language fr

race_session --serial 0x1234
race_file() {
  make_race_file "$E2E_TMP/$1.mtcr" --mode laps --laps 3 --countdown 0 --min-lap 1 \
    --end-laps FINTOURFaireTousLesTours --start "$1" --rider "1:Alpha Rider" --rider "2:Bravo Rider"
}
# Alpha every 1.25 s from 0.5 s, Bravo every 1.35 s from 0.75 s.
passings=(500:1234 750:1235 1750:1234 2100:1235 3000:1234 3450:1235 4250:1234 4800:1235)
start_with_kx2 fr

race_file DEPARTSignalSonore
run_race "$E2E_TMP/DEPARTSignalSonore.mtcr" "${passings[@]}"
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t3000\t1250\t1250\t0\t500\t1750\t3000\t' \
  'Bravo Rider\t0\t3\t3\t3450\t1350\t1350\t0\t750\t2100\t3450\t')"

# The first passing is only the rider's reference.
race_file DEPARTSignalSonoreBis
run_race "$E2E_TMP/DEPARTSignalSonoreBis.mtcr" "${passings[@]}"
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t4250\t1250\t1250\t500\t1750\t3000\t4250\t' \
  'Bravo Rider\t0\t3\t3\t4800\t1350\t1350\t750\t2100\t3450\t4800\t')"

# Each rider's time runs from his own first passing.
race_file DEPARTDecale
run_race "$E2E_TMP/DEPARTDecale.mtcr" "${passings[@]}"
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t3750\t1250\t1250\t0\t1250\t2500\t3750\t' \
  'Bravo Rider\t0\t3\t3\t4050\t1350\t1350\t0\t1350\t2700\t4050\t')"

# The race starts at Alpha's first passing; Bravo's passing is in the same read.
race_file DEPARTPremiereVoiture
run_race "$E2E_TMP/DEPARTPremiereVoiture.mtcr" "${passings[@]:2}"
decoder_sim_wait 'rx clock-reset' 4 20
sleep 0.5
decoder_sim send $(kx2_frames 500:1234 750:1235)
wait_results 30 "$(printf '%s\n' \
  'Alpha Rider\t0\t3\t3\t2500\t1250\t1250\t0\t0\t1250\t2500\t' \
  'Bravo Rider\t0\t3\t3\t2950\t1350\t1350\t0\t250\t1600\t2950\t')"
