# Helpers of the web publishing tests, sourced after lib.sh (and after
# e2e_setup): the loopback results server, a listener that never answers, the
# browser hook of the test's Wine prefix, and page screenshots.
#
#   web_setup_without_wine   the harness's temp folder and cleanup, for tests
#                            of the servers alone (instead of e2e_setup)
#   web_servers_start        FTP + PHP servers over a fresh folder; sets
#                            FTP_PORT FTP_USER FTP_PASSWORD HTTP_PORT WEB_ROOT
#                            (public_html/BrenvikMotocross) and WEB_BASE_URL
#   web_hang_start           WEB_HANG_PORT: accepts connections, never answers
#   web_closed_port          prints a loopback port nobody listens on
#   web_browser_hook         pages the program opens are logged in WEB_URL_LOG
#                            and fetched (not while the file WEB_NO_FETCH exists)
#   web_page_screenshot URL PNG WIDTH HEIGHT   headless Chromium
# Everything started here is stopped by process id when the test exits.

WEB_DIR=""
WEB_HANG_PID=""
WEB_URL_LOG=""
WEB_NO_FETCH=""

web_stop_all() {
  if [[ -n $WEB_DIR ]]; then
    "$BRENVIK_SOURCE_DIR/tools/web-servers.sh" stop "$WEB_DIR"
    cp -a "$WEB_DIR/logs/." "$E2E_TMP/logs/" 2>/dev/null
  fi
  [[ -n $WEB_URL_LOG ]] && cp "$WEB_URL_LOG" "$E2E_TMP/logs/" 2>/dev/null
  if [[ -n $WEB_HANG_PID ]]; then
    kill "$WEB_HANG_PID" 2>/dev/null
    wait "$WEB_HANG_PID" 2>/dev/null
  fi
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
  settings=$("$BRENVIK_SOURCE_DIR/tools/web-servers.sh" start "$WEB_DIR") ||
    e2e_fail "the loopback web servers did not start"
  eval "$(grep -E '^(FTP_PORT|FTP_USER|FTP_PASSWORD|HTTP_PORT|WEB_ROOT)=[^ ]*$' <<<"$settings")"
  WEB_BASE_URL=http://127.0.0.1:$HTTP_PORT/BrenvikMotocross
  e2e_log "web servers: ftp $FTP_PORT, http $HTTP_PORT, root $WEB_ROOT"
}

web_hang_start() {
  local port_file=$E2E_TMP/hang.port _
  web_take_exit_trap
  /usr/bin/python3 "$BRENVIK_SOURCE_DIR/tools/ftp-server.py" hang --port-file "$port_file" \
    </dev/null >"$E2E_TMP/logs/hang.log" 2>&1 &
  WEB_HANG_PID=$!
  for _ in $(seq 1 50); do
    [[ -s $port_file ]] && break
    sleep 0.1
  done
  [[ -s $port_file ]] || e2e_fail "the hanging listener did not start"
  WEB_HANG_PORT=$(tr -dc 0-9 <"$port_file")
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
curl -s -o "$E2E_TMP/pages/\$n.html" -w '%{http_code}\n' "\$1" >>"$E2E_TMP/pages/status.log" 2>&1
HOOK
  chmod +x "$hook"
  wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$hook" /f >/dev/null 2>&1 ||
    e2e_fail "cannot set the browser hook"
}

web_page_screenshot() {
  local url=$1 png=$2 width=$3 height=$4 profile
  profile=$(mktemp -d "$E2E_TMP/chromium.XXXXXX")
  timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --hide-scrollbars --user-data-dir="$profile" --window-size="$width,$height" \
    --screenshot="$png" "$url" >>"$E2E_TMP/logs/chromium.log" 2>&1 ||
    e2e_fail "chromium could not take $png (see chromium.log)"
  [[ -s $png ]] || e2e_fail "no screenshot $png"
  e2e_log "page $url -> $png (${width}x$height)"
}
