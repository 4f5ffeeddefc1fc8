# Helpers of the web publishing tests, sourced after lib.sh (and after
# e2e_setup): the loopback results server, a listener that never answers, the
# browser hook of the test's Wine prefix, and page screenshots.
#
#   web_setup_without_wine   the harness's temp folder and cleanup, for tests
#                            of the servers alone (instead of e2e_setup)
#   web_servers_start [--pages-open | --pages-login USER]
#                            FTP + PHP servers over a fresh folder; sets
#                            FTP_PORT FTP_USER FTP_PASSWORD HTTP_PORT WEB_ROOT
#                            (public_html/BrenvikMotocross) and WEB_BASE_URL;
#                            the pages that change the event are closed, open to
#                            anyone, or ask for the login USER (PAGES_USER,
#                            PAGES_PASSWORD): tools/web-servers.sh; the web
#                            address as a hosting's, WEB_HOSTING_URL
#                            (http://$WEB_HOSTING_NAME:HTTP_PORT), the pages
#                            under it WEB_HOSTING_BASE_URL
#   web_hang_start           WEB_HANG_PORT: accepts connections, never answers
#   web_mute_start NAME [COMMAND...]
#                            WEB_MUTE_PORT: takes any login, answers QUIT and
#                            the COMMANDs, never any other command (its log,
#                            logs/NAME.log, names each one left unanswered)
#   web_gate_start [PORT]    WEB_GATE_PORT: the FTP server (or the one on PORT)
#                            behind a gate, open
#   web_gate hang|refuse|open|slow SECONDS
#                            the gate holds new connections unanswered (a dead
#                            uplink), closes them at once, forwards them again,
#                            or forwards them with each reply SECONDS late (a
#                            slow but working uplink)
#   web_slow_ftp_start BYTES WEB_SLOW_FTP_PORT: a second FTP server over the same
#                            folder and login, taking uploads at BYTES a second
#   web_pages_closed_ftp_start
#                            WEB_PAGES_CLOSED_FTP_PORT: a second FTP server over
#                            the same folder and login, that takes no file
#                            beside the pages (only in the event folders)
#   web_password_ftp_start   WEB_PASSWORD_FTP_PORT: another one whose password
#                            is FTP_PASSWORD until web_ftp_password NEW changes it
#                            (the next logins need NEW)
#   web_cut_ftp_start BYTES  WEB_CUT_FTP_PORT: another one that drops its
#                            connections once an upload has brought BYTES (the
#                            server or the link dies mid-way; it keeps them)
#   web_silent_end_ftp_start WEB_SILENT_END_FTP_PORT: another one that takes an
#                            upload whole and never answers its end
#   web_silent_quit_ftp_start WEB_SILENT_QUIT_FTP_PORT: another one that answers
#                            every command but QUIT
#   web_refusing_ftp_start   WEB_REFUSING_FTP_PORT: another one that refuses a
#                            rename onto an existing file, as Windows servers do
#                            (its log names each refusal)
#   web_late_ftp_start SECONDS [OPTIONS...]
#                            WEB_LATE_FTP_PORT: another one whose every reply,
#                            the greeting included, goes out SECONDS late (a slow
#                            mobile uplink), with the options of ftp-server.py
#   web_blackhole_start      WEB_BLACKHOLE_PORT: a port whose connections are
#                            never made (the system drops their SYNs)
#   web_closed_port          prints a loopback port nobody listens on
#   web_browser_hook         pages the program opens are logged in WEB_URL_LOG
#                            and fetched (not while the file WEB_NO_FETCH exists),
#                            with the pages' login when there is one, as the
#                            operator's browser that asked for it once, under
#                            the host name $WEB_HOSTING_NAME too
#   web_opened_page N        the address of the Nth page the program opened,
#                            without the ticket that a page changing the
#                            server must carry (it fails without one)
#   web_page_screenshot URL PNG WIDTH HEIGHT   headless Chromium
#   web_page_dom URL         the page's DOM as headless Chromium built it
#   web_link_url PAGE_URL DOM ITEM TEXT
#                            the address of the link TEXT in the list item that
#                            names ITEM, resolved against PAGE_URL
#   web_live_from_list COUNTRY EVENT EXPECTED...
#                            in Chromium, the French event list shows COUNTRY
#                            (UTF-8) and the live link of EVENT (as listed)
#                            opens a page holding each EXPECTED text
# Everything started here is stopped by process id when the test exits.

# The pages are asked for under this host name, mapped to 127.0.0.1 (curl
# --resolve, Chromium's host resolver rules): plain http on a host name, as
# hostings serve them, where browsers send no Sec-Fetch-* header.
WEB_HOSTING_NAME=club.example
WEB_DIR=""
WEB_HELPER_PIDS=()
WEB_URL_LOG=""
WEB_NO_FETCH=""

web_stop_all() {
  if [[ -n $WEB_DIR ]]; then
    "$BRENVIK_SOURCE_DIR/tools/web-servers.sh" stop "$WEB_DIR"
    cp -a "$WEB_DIR/logs/." "$E2E_TMP/logs/" 2>/dev/null
  fi
  [[ -n $WEB_URL_LOG ]] && cp "$WEB_URL_LOG" "$E2E_TMP/logs/" 2>/dev/null
  local pid
  for pid in "${WEB_HELPER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  return 0
}

web_setup_without_wine() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-e2e-$E2E_NAME.XXXXXX")
  mkdir -p "$E2E_TMP/logs"
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  trap e2e_cleanup EXIT
}

# Our servers go before the harness's own cleanup, keeping the test's status.
web_take_exit_trap() {
  trap 'web_status=$?; set +e; trap - ERR; web_stop_all; (exit $web_status); e2e_cleanup' EXIT
}

web_servers_start() {
  WEB_DIR=$E2E_TMP/web
  web_take_exit_trap
  local settings
  PAGES_USER="" PAGES_PASSWORD=""
  settings=$("$BRENVIK_SOURCE_DIR/tools/web-servers.sh" start "$WEB_DIR" "$@") ||
    e2e_fail "the loopback web servers did not start"
  eval "$(grep -E '^(FTP_PORT|FTP_USER|FTP_PASSWORD|HTTP_PORT|WEB_ROOT|PAGES_USER|PAGES_PASSWORD)=[^ ]*$' <<<"$settings")"
  WEB_BASE_URL=http://127.0.0.1:$HTTP_PORT/BrenvikMotocross
  WEB_HOSTING_URL=http://$WEB_HOSTING_NAME:$HTTP_PORT
  WEB_HOSTING_BASE_URL=$WEB_HOSTING_URL/BrenvikMotocross
  e2e_log "web servers: ftp $FTP_PORT, http $HTTP_PORT, root $WEB_ROOT, pages ${*:-closed}"
}

# Starts ftp-server.py MODE ARGS in the background; prints its port.
web_helper_start() {
  local name=$1 port_file=$E2E_TMP/$1.port _
  shift
  web_take_exit_trap
  /usr/bin/python3 "$BRENVIK_SOURCE_DIR/tools/ftp-server.py" "$@" --port-file "$port_file" \
    </dev/null >"$E2E_TMP/logs/$name.log" 2>&1 &
  WEB_HELPER_PIDS+=($!)
  # Python and its FTP library take seconds to start on a loaded machine.
  for _ in $(seq 1 200); do
    [[ -s $port_file ]] && break
    sleep 0.1
  done
  [[ -s $port_file ]] || e2e_fail "the $name listener did not start"
}

web_hang_start() {
  web_helper_start hang hang
  WEB_HANG_PORT=$(tr -dc 0-9 <"$E2E_TMP/hang.port")
}

web_mute_start() {
  local name=$1 command answers=()
  shift
  for command in "$@"; do answers+=(--answer "$command"); done
  web_helper_start "$name" mute "${answers[@]}"
  WEB_MUTE_PORT=$(tr -dc 0-9 <"$E2E_TMP/$name.port")
}

web_gate_start() {
  WEB_GATE_HANG_FILE=$E2E_TMP/gate.hang
  web_helper_start gate gate --target "${1:-$FTP_PORT}" --hang-file "$WEB_GATE_HANG_FILE"
  WEB_GATE_PORT=$(tr -dc 0-9 <"$E2E_TMP/gate.port")
}

web_gate() {
  case "$1" in
    hang) : >"$WEB_GATE_HANG_FILE" ;;
    refuse) echo refuse >"$WEB_GATE_HANG_FILE" ;;
    slow) echo "slow $2" >"$WEB_GATE_HANG_FILE" ;;
    open) rm -f "$WEB_GATE_HANG_FILE" ;;
  esac
  e2e_log "gate: $*"
}

# Another FTP server NAME over the same folder and login, with the options
# given; its port in $E2E_TMP/NAME.port.
web_ftp_variant_start() {
  local name=$1
  shift
  BRENVIK_FTP_PASSWORD=$FTP_PASSWORD web_helper_start "$name" serve --root "$WEB_DIR" \
    --user "$FTP_USER" "$@"
}

web_slow_ftp_start() {
  web_ftp_variant_start slow-ftp --read-limit "$1"
  WEB_SLOW_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/slow-ftp.port")
}

web_pages_closed_ftp_start() {
  web_ftp_variant_start pages-closed-ftp --no-store-in public_html/BrenvikMotocross
  WEB_PAGES_CLOSED_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/pages-closed-ftp.port")
}

web_password_ftp_start() {
  WEB_FTP_PASSWORD_FILE=$E2E_TMP/ftp-password
  printf '%s\n' "$FTP_PASSWORD" >"$WEB_FTP_PASSWORD_FILE"
  web_ftp_variant_start password-ftp --password-file "$WEB_FTP_PASSWORD_FILE"
  WEB_PASSWORD_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/password-ftp.port")
}

web_ftp_password() {
  printf '%s\n' "$1" >"$WEB_FTP_PASSWORD_FILE"
  e2e_log "the FTP password of the server changed"
}

web_cut_ftp_start() {
  web_ftp_variant_start cut-ftp --cut-after "$1"
  WEB_CUT_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/cut-ftp.port")
}

web_silent_end_ftp_start() {
  web_ftp_variant_start silent-end-ftp --no-final-reply
  WEB_SILENT_END_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/silent-end-ftp.port")
}

web_silent_quit_ftp_start() {
  web_ftp_variant_start silent-quit-ftp --no-quit-reply
  WEB_SILENT_QUIT_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/silent-quit-ftp.port")
}

web_refusing_ftp_start() {
  web_ftp_variant_start refusing-ftp --refuse-rename-over
  WEB_REFUSING_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/refusing-ftp.port")
}

web_late_ftp_start() {
  web_ftp_variant_start late-ftp --reply-delay "$@"
  WEB_LATE_FTP_PORT=$(tr -dc 0-9 <"$E2E_TMP/late-ftp.port")
}

web_blackhole_start() {
  web_helper_start blackhole blackhole
  WEB_BLACKHOLE_PORT=$(tr -dc 0-9 <"$E2E_TMP/blackhole.port")
}

web_closed_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Wine's browser launcher runs our script instead of a browser: it logs the
# address and fetches the page, so the create and rename pages really run.
web_browser_hook() {
  local hook=$E2E_TMP/open-url.sh
  WEB_URL_LOG=$E2E_TMP/urls.log
  WEB_NO_FETCH=$E2E_TMP/no-fetch
  : >"$WEB_URL_LOG"
  mkdir -p "$E2E_TMP/pages"
  cat >"$hook" <<HOOK
#!/bin/bash
printf '%s\n' "\$1" >>"$WEB_URL_LOG"
[[ -e "$WEB_NO_FETCH" ]] && exit 0
n=\$(wc -l <"$WEB_URL_LOG")
curl -s --resolve $WEB_HOSTING_NAME:$HTTP_PORT:127.0.0.1 ${PAGES_USER:+-u "$PAGES_USER:$PAGES_PASSWORD"} \
  -o "$E2E_TMP/pages/\$n.html" -w '%{http_code}\n' "\$1" \
  >>"$E2E_TMP/pages/status.log" 2>&1
HOOK
  chmod +x "$hook"
  e2e_wine_reg "cannot set the browser hook" add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$hook" /f
}

web_opened_page() {
  local url
  url=$(sed -n "$1p" "$WEB_URL_LOG")
  [[ $url =~ ^(.*)\&ticket=[0-9a-f]{64}$ ]] || e2e_fail "page $1 opened without its ticket: $url"
  printf '%s\n' "${BASH_REMATCH[1]}"
}

web_chromium() {
  local profile
  profile=$(mktemp -d "$E2E_TMP/chromium.XXXXXX")
  timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --hide-scrollbars --user-data-dir="$profile" "$@" 2>>"$E2E_TMP/logs/chromium.log"
}

web_page_dom() {
  web_chromium --dump-dom "$1" || e2e_fail "chromium could not open $1 (see chromium.log)"
  e2e_log "page $1 read by chromium"
}

web_link_url() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from html.parser import HTMLParser
from urllib.parse import urljoin

page_url, dom, item, text = sys.argv[1:]

class Links(HTMLParser):
    def __init__(self):
        super().__init__()
        self.items, self.href = [], None
    def handle_starttag(self, tag, attrs):
        if tag == "li":
            self.items.append(["", []])
        elif tag == "a" and self.items:
            self.href = dict(attrs).get("href")
            self.items[-1][1].append([self.href, ""])
    def handle_endtag(self, tag):
        if tag == "a":
            self.href = None
    def handle_data(self, data):
        if self.items:
            self.items[-1][0] += data
            if self.href is not None:
                self.items[-1][1][-1][1] += data

links = Links()
links.feed(dom)
for words, anchors in links.items:
    if item in words:
        for href, label in anchors:
            if label.strip() == text:
                print(urljoin(page_url, href))
                sys.exit(0)
PY
}

web_live_from_list() {
  local country=$1 event=$2 list_url="$WEB_BASE_URL/ListeEvents.php?lang=FR&country=_&event=_"
  local list link page expected
  shift 2
  list=$(web_page_dom "$list_url")
  grep -qF "<h2>$country</h2>" <<<"$list" || e2e_fail "the event list lacks the country $country"
  link=$(web_link_url "$list_url" "$list" "$event" 'Résultats live')
  [[ -n $link ]] || e2e_fail "no live link of $event in the event list"
  page=$(web_page_dom "$link")
  for expected in "$@"; do
    grep -qF -- "$expected" <<<"$page" || e2e_fail "the live page of $event opened from the list lacks [$expected] ($link)"
  done
}

web_page_screenshot() {
  local url=$1 png=$2 width=$3 height=$4
  web_chromium --window-size="$width,$height" --screenshot="$png" "$url" >>"$E2E_TMP/logs/chromium.log" ||
    e2e_fail "chromium could not take $png (see chromium.log)"
  [[ -s $png ]] || e2e_fail "no screenshot $png"
  e2e_log "page $url -> $png (${width}x$height)"
}
