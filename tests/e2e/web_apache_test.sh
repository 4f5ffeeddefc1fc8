#!/usr/bin/env bash
# The results server's folder under Debian's Apache, as shared hostings run
# it: one Apache on loopback with a configuration of its own and one port per
# hosting, each over its own copy of the pages with the organiser's login.
# - Overrides allowed (.htaccess read), on a hardened hosting (Options None):
#   the public pages answer; the pages that change the event take the login,
#   with PHP as an Apache module and with PHP as CGI (where the login reaches
#   them only through the .htaccess pass-through), and refuse requests that
#   another site caused and requests without the program's ticket, on a
#   plain-http host name; the login file and the tickets are refused, also
#   with PHP switched off.
# - Overrides limited (None, FileInfo only): the public pages still answer;
#   with PHP as a module the login and the tickets still work, the tickets
#   are not served; with PHP as CGI and no .htaccess the login never reaches
#   the pages (what server/README.md says is lost).
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/web_servers.sh"
source "$here/web_pages_helpers.sh"

command -v apache2 >/dev/null && [[ -f /usr/lib/apache2/modules/libphp8.2.so && -x /usr/lib/cgi-bin/php8.2 ]] ||
  e2e_fail "Apache with PHP is not installed (apache2, libapache2-mod-php8.2, php8.2-cgi: see PACKAGES in brenvik)"
web_setup_without_wine
web_take_exit_trap

# NAME|PHP (module, cgi or off)|AllowOverride|Options
hostings=(
  "all|module|All|None"
  "all-cgi|cgi|All|None"
  "all-php-off|off|All|None"
  "none|module|None|FollowSymLinks"
  "none-cgi|cgi|None|FollowSymLinks"
  "fileinfo|module|FileInfo|FollowSymLinks"
)
apache=$E2E_TMP/apache
conf=$apache/apache.conf
mkdir -p "$apache/logs" "$apache/run" "$apache/cgi-bin"
ln -s /usr/lib/cgi-bin/php8.2 "$apache/cgi-bin/php"
# As root, Apache serves as an unprivileged user, as a hosting does.
user=""
[[ $EUID -ne 0 ]] || user=$'User nobody\nGroup nogroup'
cat >"$conf" <<CONF
ServerRoot $apache
ServerName 127.0.0.1
PidFile $apache/run/apache.pid
DefaultRuntimeDir $apache/run
Mutex file:$apache/run default
ErrorLog $apache/logs/error.log
LogLevel warn
LogFormat "%{local}p %r %>s" ports
CustomLog $apache/logs/access.log ports
StartServers 2
TypesConfig /etc/mime.types
$user
$(for module in mpm_prefork authz_core authz_host access_compat alias setenvif mime rewrite env actions cgi; do
    echo "LoadModule ${module}_module /usr/lib/apache2/modules/mod_$module.so"
  done)
LoadModule php_module /usr/lib/apache2/modules/libphp8.2.so
<Directory />
    AllowOverride None
    Require all denied
</Directory>
<Directory $apache/cgi-bin>
    Require all granted
</Directory>
CONF

# Each hosting: its own copy of the pages with the organiser's login, an
# event with its live results and an archived image, owned by the hosting's
# user.
"$BRENVIK_SOURCE_DIR/tools/web-servers.sh" pages "$apache/pages" --pages-login organiser >"$apache/pages.env" ||
  e2e_fail "cannot copy the pages"
eval "$(grep -E '^PAGES_(USER|PASSWORD)=[^ ]*$' "$apache/pages.env")"
login=$PAGES_USER:$PAGES_PASSWORD
declare -A port
for hosting in "${hostings[@]}"; do
  IFS='|' read -r name php overrides options <<<"$hosting"
  port[$name]=$(web_closed_port)
  mkdir -p "$apache/$name"
  cp -a "$apache/pages/public_html" "$apache/$name/"
  event=$apache/$name/public_html/BrenvikMotocross/France/Rouen_12_05_2024
  mkdir -p "$event"
  printf '1\n0:20:00\t0:05:00\t0:15:00\t\n1\t7\tAlpha Rider\tMX2\tMCA\t2\t4:01.000\t\t\t2:00.000\t2:00.000\t\t\t\nFinale\t\n\t\n' \
    >"$event/MotocrossLive.txt"
  printf 'jpeg\n' >"$event/Finale.JPEG"
  [[ $EUID -ne 0 ]] || chown -R nobody:nogroup "$apache/$name"
  handler=application/x-httpd-php php_off="" cgi=""
  [[ $php != off ]] || php_off="php_admin_flag engine off"
  if [[ $php == cgi ]]; then
    handler=php-cgi
    cgi="ScriptAlias /php-cgi/ $apache/cgi-bin/"$'\n'"    Action php-cgi /php-cgi/php"
  fi
  cat >>"$conf" <<CONF
Listen 127.0.0.1:${port[$name]}
<VirtualHost 127.0.0.1:${port[$name]}>
    DocumentRoot $apache/$name/public_html
    <Directory $apache/$name/public_html>
        AllowOverride $overrides
        Options $options
        Require all granted
        <FilesMatch "\.php\$">
            SetHandler $handler
        </FilesMatch>
        $php_off
    </Directory>
    $cgi
</VirtualHost>
CONF
done
[[ $EUID -ne 0 ]] || chmod 711 "$E2E_TMP" "$apache"

# A session of its own: Apache ends by signalling its whole process group.
setsid apache2 -f "$conf" -DFOREGROUND </dev/null >"$E2E_TMP/logs/apache.log" 2>&1 &
apache_pid=$!
WEB_HELPER_PIDS+=("$apache_pid")
e2e_at_exit "cp -a '$apache/logs/.' '$E2E_TMP/logs/' 2>/dev/null; cp '$conf' '$E2E_TMP/logs/' 2>/dev/null"
apache_up() {
  [[ $(cat "$apache/run/apache.pid" 2>/dev/null) == "$apache_pid" ]] &&
    curl -s -o /dev/null "http://127.0.0.1:${port[none]}/"
}
for _ in $(seq 1 300); do
  apache_up && break
  kill -0 "$apache_pid" 2>/dev/null || break
  sleep 0.1
done
apache_up || { cat "$E2E_TMP/logs/apache.log" >&2; e2e_fail "Apache did not start (see error.log)"; }
e2e_log "apache: $(declare -p port)"

# HOSTING PATH [LOGIN [HEADER]]: the status; the body is kept in $body_file.
body_file=$E2E_TMP/body.html
get() {
  curl -s ${3:+-u "$3"} ${4:+-H "$4"} -o "$body_file" -w '%{http_code}' \
    "http://127.0.0.1:${port[$1]}/BrenvikMotocross/$2"
}
create_page="CreationEvent.php?action=create&payssaisie=France&paysfichier=&eventsaisie=Apache_01_06_2024&eventfichier="
pages_of() {  # HOSTING: its BrenvikMotocross folder
  printf '%s' "$apache/$1/public_html/BrenvikMotocross"
}

# Every hosting: the events list, an event's live page and archived image.
for hosting in "${hostings[@]}"; do
  name=${hosting%%|*}
  assert_eq 200 "$(get "$name" France/Rouen_12_05_2024/Finale.JPEG)" "$name: an archived image"
  [[ $name == all-php-off ]] && continue
  assert_eq 200 "$(get "$name" 'ListeEvents.php?lang=FR&country=_&event=_')" "$name: the events list"
  grep -qF 'Rouen 12 05 2024' "$body_file" || e2e_fail "$name: the events list does not show the event"
  assert_eq 200 "$(get "$name" 'Live.php?lang=FR&country=France&event=Rouen_12_05_2024')" "$name: the live page"
  grep -qF 'Alpha Rider' "$body_file" || e2e_fail "$name: the live page does not show the race"
  assert_eq 404 "$(get "$name" BrenvikAcces.php)" "$name: the login file"
  assert_eq 404 "$(get "$name" BrenvikAcces.php/x)" "$name: the login file with a path after it"
  ! grep -qF 'BRENVIK_LOGIN_HASH' "$body_file" || e2e_fail "$name: the login file is served"
done
# A ticket is never served, with or without PHP and .htaccess.
for hosting in "${hostings[@]}"; do
  name=${hosting%%|*}
  ticket=$(ticket_file "$(pages_of "$name")" "$(page_ticket "$(pages_of "$name")" "$create_page")")
  assert_eq 404 "$(get "$name" "${ticket##*/}")" "$name: a ticket"
  ! grep -qF 'CreationEvent' "$body_file" || e2e_fail "$name: a ticket is served"
  rm "$ticket"
done

# Overrides allowed: the login, and the refusal of requests that another
# site caused. Where PHP is CGI, the login reaches the pages only through the
# pass-through, the browser's Sec-Fetch-Site as it does everywhere.
changing_pages_check "http://127.0.0.1:${port[all]}/BrenvikMotocross" "$login" "$apache/all/public_html/BrenvikMotocross"
assert_eq 403 "$(get all-cgi "$create_page" "$login")" "all-cgi: create with the login, without the program's ticket"
assert_eq 200 "$(get all-cgi "$(signed "$(pages_of all-cgi)" "$create_page")" "$login")" "all-cgi: create with the login"
[[ -d $apache/all-cgi/public_html/BrenvikMotocross/France/Apache_01_06_2024 ]] || e2e_fail "all-cgi: create made no folder"
assert_eq 403 "$(get all-cgi "${create_page/Apache/Image}" "$login" 'Sec-Fetch-Site: cross-site')" \
  "all-cgi: create from another site's image"
[[ ! -e $apache/all-cgi/public_html/BrenvikMotocross/France/Image_01_06_2024 ]] ||
  e2e_fail "all-cgi: create from another site's image ran"
# With PHP switched off the pages are plain files, but not the login file.
assert_eq 200 "$(get all-php-off ListeEvents.php)" "all-php-off: a page as a plain file"
grep -qF '<?php' "$body_file" || e2e_fail "all-php-off: PHP still runs"
assert_eq 404 "$(get all-php-off BrenvikAcces.php)" "all-php-off: the login file"
! grep -qF 'BRENVIK_LOGIN_HASH' "$body_file" || e2e_fail "all-php-off: the login file is served"

# Overrides limited: with PHP as a module the login needs no .htaccess; with
# PHP as CGI it never reaches the pages.
for name in none fileinfo; do
  assert_eq 403 "$(get "$name" "$create_page" "$login")" "$name: create with the login, without the program's ticket"
  [[ ! -e $(pages_of "$name")/France/Apache_01_06_2024 ]] || e2e_fail "$name: create without the ticket ran"
  assert_eq 200 "$(get "$name" "$(signed "$(pages_of "$name")" "$create_page")" "$login")" "$name: create with the login"
  [[ -d $apache/$name/public_html/BrenvikMotocross/France/Apache_01_06_2024 ]] || e2e_fail "$name: create made no folder"
done
assert_eq 401 "$(get none-cgi "$(signed "$(pages_of none-cgi)" "$create_page")" "$login")" "none-cgi: create with the login"
[[ ! -e $apache/none-cgi/public_html/BrenvikMotocross/France/Apache_01_06_2024 ]] || e2e_fail "none-cgi: create ran"
