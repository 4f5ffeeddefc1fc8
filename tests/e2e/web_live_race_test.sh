#!/usr/bin/env bash
# Live results during real races, against the loopback results server: the
# server and its password typed in the server dialog, publishing switched on
# in the web publishing dialog for an event in Côte d'Ivoire whose name holds
# dots (the create page asks for the organiser's login, which the browser
# gives), then two races by laps with the KX2 simulator.
# - MotocrossLive.txt on the FTP server at Start, at a finishing passing (and
#   not at the others) and at Stop, the same bytes as the program's
#   WebResults/Live.txt with LF line ends; the live page shows the race and
#   is taken by Chromium during the race at phone and desktop sizes; the
#   event list in Chromium names the country in UTF-8 and its live link opens
#   the event.
# - Then the uplink dies (the server accepts and never answers) for the next
#   race: the clock, the sounds and the decoder reads go on (the KX2
#   keep-alives every 400 ms show no gap over a second), one failure box
#   shows, and while it is open the uplink comes back (a board goes up) and
#   dies again: still one box. The Internet dialog, opened then, says it
#   waits on the dead server and takes no input while the race goes on;
#   meanwhile the last lap ends the race and the final board goes up at once.
#   Closing the program while an upload hangs and the final board waits
#   behind it shows that the board is on its way; "Quitter maintenant"
#   closes the program within a few seconds.
# The FTP password must show nowhere.
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/web_dialog_helpers.sh"

web_live_session
use_sound_log
start_with_kx2 fr

# --- Publishing on: the server (through the gate), then a new web event -----------
country_name="Côte d'Ivoire"
country=$(printf 'C\xf4te_d%sIvoire' "'")  # the folder's Windows-1252 name
country_query=C%F4te_d%27Ivoire
event='Lierneux_(St._Jean...)_14_06_2025'
event_query='Lierneux_%28St._Jean...%29_14_06_2025'
created="$status_a$status_ce'Lierneux_(St._Jean...) 14/06/2025'"
dlg_run --dialog $web <<EOF
command 1017
$(server_settings_steps "$WEB_GATE_PORT")
dlg-set-text 3802 'Lierneux (St. Jean...)'
dlg-set-text 3803 14
dlg-set-text 3804 06
dlg-set-text 3805 2025
dlg-set-text 3807 https://video.example/lierneux
dlg-select 3806 --text ${country_name@Q}
dlg-click 3808
dlg-wait-text 3801 ${created@Q} --timeout 15
dlg-click 1
dialog-gone
EOF
folder=$WEB_ROOT/$country/$event
live=$folder/MotocrossLive.txt
[[ -d $folder ]] || e2e_fail "no event folder $country/$event on the server"
[[ ! -e $live ]] || e2e_fail "a live results file before the race"

# Uploads of the live results file the FTP server has taken whole and renamed
# into place.
uploads() {
  # The log shows the country's byte F4 as \udcf4.
  grep -F "RNTO " "$WEB_DIR/logs/ftp.log" | grep -cF "/$event/MotocrossLive.txt 250" || true
}
# The live results file on the server (Windows-1252), TAB shown as <TAB>.
live_lines() {
  iconv -f CP1252 -t UTF-8 "$live" | sed 's/\t/<TAB>/g'
}
# Until the file on the server holds the line LINE (TAB as <TAB>), for up to S seconds.
wait_live_line() {
  local seconds=$1 line=$2 deadline=$((SECONDS + $1))
  until live_lines 2>/dev/null | grep -xF -- "$line" >/dev/null; do
    ((SECONDS < deadline)) ||
      e2e_fail "no line [$line] on the server after $seconds s; it holds:
$(live_lines 2>&1)"
    sleep 0.1
  done
}
# The clock line: "3 tours", the elapsed race time, no remaining time.
clock_line='3 tours<TAB>0:[0-9][0-9]:[0-9][0-9]<TAB><TAB>'
assert_live() {
  local what=$1 want=$2 got
  got=$(live_lines)
  [[ $(sed -n 2p <<<"$got") =~ ^$clock_line$ ]] || e2e_fail "$what: clock line [$(sed -n 2p <<<"$got")]"
  assert_same_text "$want" "$(sed 2d <<<"$got")" "$what: live results file on the server"
}
live_url="$WEB_BASE_URL/Live.php?lang=FR&country=$country_query&event=$event_query"
page() {
  curl -s "$live_url"
}

# --- Start: the grid goes up at once -----------------------------------------------
# Three laps, each rider rides them all; a lap takes 2 s at least. Alpha's
# passings come from the simulator's clock; Bravo's second lap is sent later.
make_race_file "$E2E_TMP/Live.mtcr" --name "Finale Mézières" --mode laps --laps 3 --countdown 0 \
  --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
load_race_file "$E2E_TMP/Live.mtcr"
decoder_sim clear-schedule
arm_passings live 1000:1234 1500:1235 3500:1234 6000:1234
assert_eq 0 "$(uploads)" "uploads before the race"
drv send-command 1101 >/dev/null
wait_for 10 "no live results file on the server at Start" test -s "$live"
assert_live "at Start" "$(printf '%s\n' \
  2 \
  '1<TAB>7<TAB>Alpha Rider<TAB>MX1<TAB>MCA<TAB>0<TAB><TAB><TAB><TAB><TAB><TAB><TAB><TAB>' \
  '2<TAB>9<TAB>Bravo Rider<TAB>MX2<TAB>MCB<TAB>0<TAB><TAB><TAB><TAB><TAB><TAB><TAB><TAB>' \
  'Finale Mézières<TAB>' \
  'https://video.example/lierneux<TAB>')"
assert_eq 1 "$(uploads)" "uploads at Start"

# --- Alpha's third lap finishes him: the board goes up again ------------------------
alpha_done='1<TAB>7<TAB>Alpha Rider<TAB>MX1<TAB>MCA<TAB>3<TAB>0:06.000<TAB>0.000<TAB>0.000<TAB>2.500<TAB>2.500<TAB>Fin<TAB><TAB>'
wait_live_line 30 "$alpha_done"
assert_live "at Alpha's finish" "$(printf '%s\n' \
  2 \
  "$alpha_done" \
  '2<TAB>9<TAB>Bravo Rider<TAB>MX2<TAB>MCB<TAB>1<TAB>0:01.500<TAB>2t<TAB>2t<TAB>1.500<TAB>0.000<TAB><TAB><TAB>' \
  'Finale Mézières<TAB>' \
  'https://video.example/lierneux<TAB>')"

during=$(page)
for expected in '<h1>Finale Mézières</h1>' '<b>3 tours</b>' 'Alpha Rider <span class="badge fin"><i></i>Arrivé</span>' \
  '<td class="name">Bravo Rider</td>' 'href="https://video.example/lierneux"'; do
  grep -qF -- "$expected" <<<"$during" || e2e_fail "the live page during the race lacks [$expected]"
done
mkdir -p "$BRENVIK_BUILD_DIR/artifacts"
web_page_screenshot "$live_url" "$BRENVIK_BUILD_DIR/artifacts/live-page-race-phone.png" 390 844
web_page_screenshot "$live_url" "$BRENVIK_BUILD_DIR/artifacts/live-page-race-desktop.png" 1280 800

# --- Bravo's second lap is counted but not published; Stop publishes all ----------
sent=$(decoder_sim_count 'tx passing')
decoder_sim passing 1235 7000 due
decoder_sim_wait 'tx passing' $((sent + 1)) 10
wait_for 10 "the program did not read Bravo's passing" test "$(decoder_sim_status port_unread)" = 0
drv send-command 1102 >/dev/null
bravo_done='2<TAB>9<TAB>Bravo Rider<TAB>MX2<TAB>MCB<TAB>2<TAB>0:07.000<TAB>1t<TAB>1t<TAB>5.500<TAB>5.500<TAB>Fin<TAB><TAB>'
wait_live_line 10 "$bravo_done"
assert_live "after Stop" "$(printf '%s\n' \
  2 \
  "$alpha_done" \
  "$bravo_done" \
  'Finale Mézières<TAB>' \
  'https://video.example/lierneux<TAB>')"
cmp -s <(tr -d '\r' <"$data/WebResults/Live.txt") "$live" ||
  e2e_fail "the program's WebResults/Live.txt and the file on the server differ"
grep -qF 'Bravo Rider <span class="badge fin">' <<<"$(page)" || e2e_fail "the live page after Stop lacks Bravo's finish"

# Start, Alpha's finish and Stop; a race clock past 15 s adds one upload.
elapsed=$(sed -n 2p "$live" | cut -f2)
seconds=$((10#${elapsed##*:} + 60 * 10#$(cut -d: -f2 <<<"$elapsed")))
if ((seconds < 15)); then
  assert_eq 3 "$(uploads)" "uploads of a race of $elapsed"
elif (($(uploads) < 3 || $(uploads) > 3 + seconds / 15)); then
  e2e_fail "$(uploads) uploads in a race of $elapsed"
fi

# --- The event list in Chromium: the country in UTF-8, its live link opens the event --
web_live_from_list "$country_name" 'Lierneux (St. Jean...) 14 06 2025' \
  '<h1>Finale Mézières</h1>' 'Bravo Rider <span class="badge fin">'

# --- The uplink dies for the next race -------------------------------------------------
# A heat of five minutes at most: its 15 s steps go on while the uplink comes and goes.
make_race_file "$E2E_TMP/Dead.mtcr" --name "Finale Mézières" --mode laps --laps 3 --countdown 0 \
  --minutes 5 --end-laps FINTOURFaireTousLesTours --rider "1:Alpha Rider" --rider "2:Bravo Rider"
web_gate hang
load_race_file "$E2E_TMP/Dead.mtcr"
decoder_sim clear-schedule
arm_passings dead 1000:1234 1500:1235 3500:1234 4500:1235 6000:1234
sounds_before=$(sound_log | wc -l)
# Start returns at once: its upload is the worker's.
drv send-command 1101 --timeout 3 >/dev/null || e2e_fail "Start was held up by the dead server"
# The passings up to 4.5 s are read and sounded on time.
five_sounds_since_start() {
  (($(sound_log | wc -l) - sounds_before >= 5))
}
wait_for 7 "the start signal and four passings not sounded within 7 s of Start" five_sounds_since_start
assert_eq 0 "$(decoder_sim_status port_unread)" "bytes the program left unread"
# The upload at Start fails when the server's greeting has not come within a
# reply's bound: one box, left open.
drv msgbox --timeout 35 >"$E2E_TMP/box.txt" || e2e_fail "no failure box for the dead server"
grep -qF "Erreur: le transfert du fichier live vers le site web distant a échoué." "$E2E_TMP/box.txt" ||
  e2e_fail "not the live transfer failure box: $(cat "$E2E_TMP/box.txt")"
# The server answers again while the box is open: the board goes up at the retry...
completed=$(uploads)
uploads_above() {
  (($(uploads) > $1))
}
web_gate open
wait_for 30 "no upload once the server answered again" uploads_above "$completed"
# ...then the uplink dies again: the next 15 s step's upload is held, then given
# up, and the box still open stays the only one.
held=$(gate_count 'held a connection')
given_up=$(gate_count 'held connection was given up')
web_gate hang
wait_for 25 "no upload through the dead uplink again" gate_count_above 'held a connection' "$held"
wait_for 35 "the held upload was not given up" gate_count_above 'held connection was given up' "$given_up"
settle
drv answer ok --expect-caption Erreur --expect-icon error >/dev/null || e2e_fail "cannot close the failure box"
drv no-msgbox --for 2 || e2e_fail "a second failure box for an uplink that failed, came back and failed again"

# --- The Internet dialog, opened mid-heat to see why: it waits beside the race ---------
# Its probe goes to the dead uplink; while it waits the server answers uploads
# again and Bravo's last lap ends the race: the final board goes up at once.
waiting='Interrogation du site web distant en cours...\r\n'
dlg_run --dialog $web <<EOF
command 1017
dlg-wait-text 3801 ${waiting@Q}
EOF
# Read whole into a file: a grep -q that stops at its match would leave the
# driver's answer half told, and pipefail would fail the step for it.
drv dialog --dialog $web >"$E2E_TMP/web-dialog.txt" || e2e_fail "no Internet dialog to look at"
grep -qx 'enabled=0' "$E2E_TMP/web-dialog.txt" ||
  e2e_fail "the Internet dialog takes input while it waits; status now: $(drv dlg-control 3801 --dialog $web 2>&1)
$(cat "$E2E_TMP/web-dialog.txt")
the gate: $(tail -n 5 "$E2E_TMP/logs/gate.log")"
e2e_window_shot internet-dialog-waiting-mid-heat --dialog $web
cp "$E2E_OUT/internet-dialog-waiting-mid-heat.png" "$BRENVIK_BUILD_DIR/artifacts/"
web_gate open
decoder_sim passing 1235 8000
bravo_dead='2<TAB>9<TAB>Bravo Rider<TAB>MX2<TAB>MCB<TAB>3<TAB>0:08.000<TAB>2.000<TAB>2.000<TAB>3.500<TAB>3.000<TAB>Fin<TAB><TAB>'
wait_live_line 15 "$bravo_dead"
assert_live "final board after the dead uplink" "$(printf '%s\n' \
  2 \
  "$alpha_done" \
  "$bravo_dead" \
  'Finale Mézières<TAB>' \
  'https://video.example/lierneux<TAB>')"
cmp -s <(tr -d '\r' <"$data/WebResults/Live.txt") "$live" ||
  e2e_fail "the final board on the server is not the program's WebResults/Live.txt"
# The dialog's probe ends at its time-out: not connected; then it closes.
# The keep-alives went on every 400 ms from the race's clock reset until the
# dialog closed: the publish steps through the dead uplink, the dialog's
# probe, the race's end and its final board. Start's own file writes come
# before the clock reset and are left out: on a busy machine they take
# their time, and they are not the network's.
dead_probe_left_the_race_alone
drv no-msgbox --for 2 || e2e_fail "a failure box after the uplink came back"

# --- Closing while an upload hangs and the board at Stop waits behind it -------------
web_gate hang
load_race_file "$E2E_TMP/Live.mtcr"
resets=$(decoder_sim_count 'rx clock-reset')
drv send-command 1101 >/dev/null
# Stop before the decoder's clock is reset would cancel the start: no board
# at Stop then. On a loaded machine the reset can take a while.
decoder_sim_wait 'rx clock-reset' $((resets + 1)) 10
sleep 1
drv send-command 1102 >/dev/null
close_program_within 5000 --quit-now

assert_password_nowhere
