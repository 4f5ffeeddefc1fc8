#!/usr/bin/env bash
# A results server on loopback for tests and rehearsals: an FTP server
# (python3-pyftpdlib) and PHP's built-in web server on free high ports of
# 127.0.0.1, both over one fresh folder:
#
#   DIR/public_html/BrenvikMotocross/   the server's pages (copied from server/)
#                                       and the event folders
#
#   tools/web-servers.sh start DIR [--pages-open | --pages-login USER]
#                                    starts both; writes DIR/servers.env
#                                    (FTP_PORT FTP_USER FTP_PASSWORD HTTP_PORT
#                                    FTP_PID PHP_PID WEB_ROOT, and PAGES_USER
#                                    PAGES_PASSWORD with a login) and prints it
#   tools/web-servers.sh stop DIR    stops both by their process ids
#   tools/web-servers.sh pages DIR [--pages-login USER]
#                                    only the pages, for another web server:
#                                    DIR/public_html/BrenvikMotocross/ as
#                                    above (prints PAGES_USER PAGES_PASSWORD
#                                    with a login)
#
# The FTP password is BRENVIK_FTP_PASSWORD, or a random one. The pages that
# change the event (create, rename, archive) stay closed, as installed, unless
# --pages-open opens them to anyone (BRENVIK_PAGES_OPEN=1 in PHP's
# environment) or --pages-login sets the login USER with the password
# BRENVIK_PAGES_PASSWORD, or a random one, in BrenvikAcces.php. Either way
# they run only with the ticket the program sends by FTP.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PYTHON=/usr/bin/python3

die() { echo "web-servers: $*" >&2; exit 1; }

free_port() {
  "$PYTHON" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

wait_for_file() {
  local file=$1 pid=$2 _
  for _ in $(seq 1 100); do
    [[ -s $file ]] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

random_password() {
  head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n'
}

# Copies the pages into DIR/public_html/BrenvikMotocross; with the login USER,
# sets pages_password and writes the login file.
install_pages() {
  local dir=$1 pages_user=$2
  local pages_dir=$dir/public_html/BrenvikMotocross
  mkdir -p "$pages_dir"
  cp -a "$ROOT"/server/. "$pages_dir/"
  rm -f "$pages_dir/README.md"
  pages_password=""
  [[ -n $pages_user ]] || return 0
  pages_password=${BRENVIK_PAGES_PASSWORD:-$(random_password)}
  # The same text the organiser gets from MotDePasse.php.
  BRENVIK_PAGES_PASSWORD=$pages_password php -r \
    'require $argv[1]; echo brenvik_login_file($argv[2], password_hash(getenv("BRENVIK_PAGES_PASSWORD"), PASSWORD_DEFAULT));' \
    "$pages_dir/BrenvikCommun.php" "$pages_user" >"$pages_dir/BrenvikAcces.php.new" ||
    die "cannot write the pages' login"
  mv "$pages_dir/BrenvikAcces.php.new" "$pages_dir/BrenvikAcces.php"
}

print_login() {
  if [[ -n $pages_password ]]; then
    echo "PAGES_USER=$1"
    echo "PAGES_PASSWORD=$pages_password"
  fi
}

start() {
  local dir=$1 pages=${2:-closed} pages_user=${3:-} pages_password="" open=""
  mkdir -p "$dir/logs"
  dir=$(cd "$dir" && pwd)
  install_pages "$dir" "$pages_user"
  [[ $pages != open ]] || open=1

  local user=brenvik password=${BRENVIK_FTP_PASSWORD:-}
  [[ -n $password ]] || password=$(random_password)

  rm -f "$dir/ftp.port"
  BRENVIK_FTP_PASSWORD=$password "$PYTHON" "$ROOT/tools/ftp-server.py" serve --root "$dir" \
    --user "$user" --port-file "$dir/ftp.port" </dev/null >"$dir/logs/ftp.log" 2>&1 &
  local ftp_pid=$!
  wait_for_file "$dir/ftp.port" "$ftp_pid" || die "the FTP server did not start (see $dir/logs/ftp.log)"

  # Only --pages-open opens the pages, whatever the caller's environment holds.
  local php_env=(env -u BRENVIK_PAGES_OPEN)
  [[ -z $open ]] || php_env=(env BRENVIK_PAGES_OPEN=1)
  # php -S takes a port number: retry if another program took it meanwhile.
  local http_port php_pid attempt _ up=""
  for attempt in 1 2 3; do
    http_port=$(free_port)
    # Files changed by hand or by a test count at the next request.
    "${php_env[@]}" php -d opcache.revalidate_freq=0 -S "127.0.0.1:$http_port" -t "$dir/public_html" \
      </dev/null >"$dir/logs/php.log" 2>&1 &
    php_pid=$!
    for _ in $(seq 1 50); do
      kill -0 "$php_pid" 2>/dev/null || break
      if curl -s -o /dev/null "http://127.0.0.1:$http_port/"; then up=1; break; fi
      sleep 0.1
    done
    [[ -n $up ]] && break
    kill "$php_pid" 2>/dev/null || true
  done
  if [[ -z $up ]]; then
    kill "$ftp_pid" 2>/dev/null || true
    die "the PHP server did not start (see $dir/logs/php.log)"
  fi

  {
    echo "FTP_PORT=$(tr -dc 0-9 <"$dir/ftp.port")"
    echo "FTP_USER=$user"
    echo "FTP_PASSWORD=$password"
    echo "HTTP_PORT=$http_port"
    echo "FTP_PID=$ftp_pid"
    echo "PHP_PID=$php_pid"
    echo "WEB_ROOT=$dir/public_html/BrenvikMotocross"
    print_login "$pages_user"
  } >"$dir/servers.env"
  cat "$dir/servers.env"
}

stop() {
  local dir=$1 pid _
  [[ -f $dir/servers.env ]] || return 0
  for pid in $(sed -n 's/^\(FTP\|PHP\)_PID=//p' "$dir/servers.env"); do
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -f "$dir/servers.env"
}

case "${1:-}" in
  start)
    case "$#:${3:-}" in
      2:) start "$2" ;;
      3:--pages-open) start "$2" open ;;
      4:--pages-login) start "$2" login "$4" ;;
      *) die "usage: web-servers.sh start DIR [--pages-open | --pages-login USER]" ;;
    esac
    ;;
  stop) [[ $# -eq 2 ]] || die "usage: web-servers.sh stop DIR"; stop "$2" ;;
  pages)
    case "$#:${3:-}" in
      2:) install_pages "$2" "" ;;
      4:--pages-login) install_pages "$2" "$4"; print_login "$4" ;;
      *) die "usage: web-servers.sh pages DIR [--pages-login USER]" ;;
    esac
    ;;
  *) sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
