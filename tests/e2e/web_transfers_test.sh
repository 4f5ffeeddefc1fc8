#!/usr/bin/env bash
# FTP transfers of the program's code against the loopback results server:
# the unit tests' FtpLoopback group runs under Wine with the servers' ports,
# then the live page of the heat it left on the server is taken by Chromium
# at phone and desktop sizes. The FTP password must show nowhere in the
# output.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/web_servers.sh"

e2e_setup
web_servers_start
web_hang_start
web_mute_start mute PWD
web_slow_ftp_start 4096
web_cut_ftp_start 2048
web_silent_end_ftp_start
web_silent_quit_ftp_start
web_refusing_ftp_start
web_blackhole_start
web_ftp_variant_start late-data-ftp --reply-delay 1 --data-to "$WEB_BLACKHOLE_PORT"
late_data_port=$(tr -dc 0-9 <"$E2E_TMP/late-data-ftp.port")

# A data folder whose disk is full: its live results file refuses every write.
full_folder=$E2E_TMP/full-disk
mkdir -p "$full_folder/WebResults"
ln -s /dev/full "$full_folder/WebResults/Live.txt"

unit_exe=$BRENVIK_BUILD_DIR/tests/unit/unit_tests_fr.exe
[[ -f $unit_exe ]] || e2e_fail "no $unit_exe: build the tree first"
output=$E2E_TMP/logs/loopback-tests.log
BRENVIK_TEST_FTP_PORT=$FTP_PORT BRENVIK_TEST_FTP_USER=$FTP_USER \
  BRENVIK_TEST_FTP_PASSWORD=$FTP_PASSWORD BRENVIK_TEST_WEB_ROOT=$WEB_ROOT \
  BRENVIK_TEST_HANG_PORT=$WEB_HANG_PORT BRENVIK_TEST_CLOSED_PORT=$(web_closed_port) \
  BRENVIK_TEST_SLOW_FTP_PORT=$WEB_SLOW_FTP_PORT BRENVIK_TEST_MUTE_PORT=$WEB_MUTE_PORT \
  BRENVIK_TEST_CUT_FTP_PORT=$WEB_CUT_FTP_PORT BRENVIK_TEST_SILENT_END_FTP_PORT=$WEB_SILENT_END_FTP_PORT \
  BRENVIK_TEST_SILENT_QUIT_FTP_PORT=$WEB_SILENT_QUIT_FTP_PORT \
  BRENVIK_TEST_REFUSING_FTP_PORT=$WEB_REFUSING_FTP_PORT BRENVIK_TEST_BLACKHOLE_PORT=$WEB_BLACKHOLE_PORT \
  BRENVIK_TEST_LATE_DATA_FTP_PORT=$late_data_port \
  BRENVIK_TEST_FULL_FOLDER=$full_folder \
  BRENVIK_SOURCE_DIR=$BRENVIK_SOURCE_DIR \
  wine "$unit_exe" --gtest_filter='FtpLoopback.*' --gtest_color=no >"$output" 2>&1 ||
  { cat "$output" >&2; e2e_fail "the loopback transfer tests failed"; }
grep -q '^\[  PASSED  \] 15 tests' "$output" || { cat "$output" >&2; e2e_fail "not every loopback test ran"; }
! grep -q SKIPPED "$output" || e2e_fail "loopback tests were skipped"
# How long each transfer waited on the servers that stop answering or never connect.
grep 'given up after' "$output" | sed 's/^/waited: /' >&2
# The run's own output holds the password only where the harness printed it: nowhere.
! grep -qF "$FTP_PASSWORD" "$output" || e2e_fail "the FTP password shows in the output"

# The heat in progress, as the public sees it.
event_query="country=Pays_Bas&event=Grand_Prix__Nord_01_06_2024"
page=$(curl -s "$WEB_BASE_URL/Live.php?lang=GB&$event_query")
for expected in 'Grand Prix des Nations — MX2' 'Lefèvre Maxime' 'Jensen Søren' 'García Pablo' \
  '<th class="wide">Nation</th>' '0:07:26' 'https://video.example/live/mx2' \
  '<meta http-equiv="refresh" content="15">' 'class="badge fin"' '<tr class="retired">'; do
  grep -qF -- "$expected" <<<"$page" || e2e_fail "the live page lacks [$expected]"
done
! grep -q 'i_n_t_' <<<"$page" || e2e_fail "the live page shows the international prefix"

mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
web_page_screenshot "$WEB_BASE_URL/Live.php?lang=FR&$event_query" \
  "$BRENVIK_BUILD_DIR/artifacts/live-page-phone.png" 390 844
web_page_screenshot "$WEB_BASE_URL/Live.php?lang=GB&$event_query" \
  "$BRENVIK_BUILD_DIR/artifacts/live-page-desktop.png" 1280 800
