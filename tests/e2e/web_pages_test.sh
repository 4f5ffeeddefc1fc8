#!/usr/bin/env bash
# The results server's pages on PHP's own server, checked over HTTP and FTP:
# the organiser's login of the pages that change the event (asked, refused,
# made with MotDePasse.php, closed when none is set, opened only by
# BRENVIK_PAGES_OPEN=1), their refusal of requests that another site caused
# and of every request without the program's ticket (with curl, and in
# Chromium that kept the login, on loopback and on a plain-http host name
# where another site's page hides its address), create, rename and their
# refusals, names that try to leave the event tree, the archive list, escaping
# of the program's Windows-1252 texts, the live page's reading of the live
# results file, and an accented country from its creation to its live page in
# Chromium.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/web_servers.sh"
source "$here/web_pages_helpers.sh"

web_setup_without_wine
web_servers_start --pages-login organiser
top=$(dirname "$(dirname "$WEB_ROOT")")  # the fresh folder holding public_html

# GET a page with the organiser's login (the public pages ignore it); prints
# the HTTP status, keeps the body in $body_file and the headers in $headers_file.
body_file=$E2E_TMP/body.html
headers_file=$E2E_TMP/headers.txt
login=$PAGES_USER:$PAGES_PASSWORD
get() {
  get_as "$login" "$1"
}
# The same with another login; "" sends none.
get_as() {
  curl -s ${1:+-u "$1"} -D "$headers_file" -o "$body_file" -w '%{http_code}' "$WEB_BASE_URL/$2"
}
ftp_folder_exists() {
  curl -s -o /dev/null -u "$FTP_USER:$FTP_PASSWORD" -I "ftp://127.0.0.1:$FTP_PORT/public_html/BrenvikMotocross/$1/"
}
tree_outside_base() {
  find "$top" -path "$WEB_ROOT" -prune -o -print | sort
}
# The same with the program's ticket for it.
get_signed() {
  get "$(signed "$WEB_ROOT" "$1")"
}
create() {
  get_signed "CreationEvent.php?action=create&payssaisie=$1&paysfichier=&eventsaisie=$2&eventfichier="
}
rename() {
  get_signed "CreationEvent.php?action=rename&payssaisie=$1&paysfichier=$2&eventsaisie=$3&eventfichier=$4"
}

# --- The pages that change the event ask for the organiser's login --------------
changes=(
  "CreationEvent.php?action=create&payssaisie=France&paysfichier=&eventsaisie=Login_01_06_2024&eventfichier="
  "CreationEvent.php?action=rename&payssaisie=France&paysfichier=France&eventsaisie=Login_02_06_2024&eventfichier=Login_01_06_2024"
  "AdditionArchive.php?country=France&event=Login_01_06_2024&seriearchive=Finale.JPEG"
)
refused_logins=("" "$PAGES_USER:wrong" "someone:$PAGES_PASSWORD" "$PAGES_USER:")
expect_refused() {  # STATUS WHAT: every page of changes, with every refused login
  local status=$1 what=$2 page who
  for page in "${changes[@]}"; do
    for who in "${refused_logins[@]}"; do
      assert_eq "$status" "$(get_as "$who" "$page")" "$what: ${page%%\?*} as [${who%%:*}]"
    done
  done
  [[ ! -e $WEB_ROOT/France ]] || e2e_fail "$what: a refused page made a folder"
}
expect_refused 401 "without the login"
grep -qi '^WWW-Authenticate: Basic realm="Brenvik"' "$headers_file" || e2e_fail "the browser is not asked for the login"
grep -qF "identifiant et le mot de passe" "$body_file" || e2e_fail "the refusal does not say what is asked"
assert_eq 200 "$(get_signed "${changes[0]}")" "create with the login"
curl -s -u "$FTP_USER:$FTP_PASSWORD" -T - "ftp://127.0.0.1:$FTP_PORT/public_html/BrenvikMotocross/France/Login_01_06_2024/Finale.JPEG" <<<"jpeg" ||
  e2e_fail "cannot upload an image by FTP"
assert_eq 200 "$(get_signed "${changes[2]}")" "archive with the login"
assert_eq 200 "$(get_signed "${changes[1]}")" "rename with the login"
[[ -f $WEB_ROOT/France/Login_02_06_2024/Finale.JPEG ]] || e2e_fail "the pages did not run with the login"
rm -r "$WEB_ROOT/France"

# --- Requests that another site caused change nothing, even with the login -------
changing_pages_check "$WEB_BASE_URL" "$login" "$WEB_ROOT"
rm -r "$WEB_ROOT/France"

# The same in Chromium: the organiser logs in once through the program's
# create link and the browser keeps the login; pages of another site and of
# a sibling site, which hide their address, then try each page by images, a
# link, a page that moves on and a form, and a link comes as from a mail:
# nothing changes. The program's archive and rename links then run with the
# login it kept, once: the rename link taken again from the history changes
# nothing. On loopback the browser tells the page where a request comes
# from, and the header line alone refuses it, the program's ticket in the
# link or not; on a plain-http host name it tells nothing, and only the
# ticket, which no other site has, keeps the event.
other_dir=$E2E_TMP/other-site
mkdir -p "$other_dir"
other_port=$(web_closed_port)
php -S "127.0.0.1:$other_port" -t "$other_dir" </dev/null >"$E2E_TMP/logs/other-site.log" 2>&1 &
WEB_HELPER_PIDS+=($!)
# NAME BASE OTHER SIBLING ATTACK_TICKETS: the session against the pages at
# BASE, the other site at OTHER, the sibling at SIBLING; with ATTACK_TICKETS
# 1 the other sites' links carry tickets placed for them.
browser_session() {
  local name=$1 base=$2 other=$3 sibling=$4 attack_tickets=$5 page request
  local -A url
  mkdir -p "$WEB_ROOT/France/Base_01_06_2024"
  printf 'jpeg\n' | tee "$WEB_ROOT/France/Base_01_06_2024/Finale.JPEG" >"$WEB_ROOT/France/Base_01_06_2024/Podium.JPEG"
  local -A requests=(
    [create]="CreationEvent.php?action=create&payssaisie=France&paysfichier=&eventsaisie=Web_01_06_2024&eventfichier="
    [rename]="CreationEvent.php?action=rename&payssaisie=France&paysfichier=France&eventsaisie=Base2_01_06_2024&eventfichier=Base_01_06_2024"
    [archive]="AdditionArchive.php?country=France&event=Base_01_06_2024&seriearchive=Podium.JPEG"
  )
  requests[attack_create]=${requests[create]//Web_/Lien_}
  requests[attack_image]=${requests[create]//Web_/Image_}
  requests[attack_rename]=${requests[rename]//Base2_/Pirate_}
  requests[attack_archive]=${requests[archive]//Podium/Finale}
  requests[attack_mail]=${requests[rename]//Base2_/Courriel_}
  for page in "${!requests[@]}"; do
    request=${requests[$page]}
    # A link from a mail is opened as the program's are: it has no ticket.
    [[ $page == attack_mail || ($page == attack_* && $attack_tickets != 1) ]] ||
      request=$(signed "$WEB_ROOT" "$request")
    url[$page]=$base/$request
  done
  local hide='<meta name="referrer" content="no-referrer">'
  cat >"$other_dir/images.html" <<HTML
<!DOCTYPE html>$hide<p>Photos</p><img src="${url[attack_image]}"><img src="${url[attack_rename]}"><img src="${url[attack_archive]}">
HTML
  cat >"$other_dir/link.html" <<HTML
<!DOCTYPE html>$hide<a id="go" href="${url[attack_create]}">Photos</a><script>document.getElementById("go").click();</script>
HTML
  cat >"$other_dir/moves-on.html" <<HTML
<!DOCTYPE html>$hide<script>location.href = "${url[attack_rename]}";</script>
HTML
  cat >"$other_dir/form.html" <<HTML
<!DOCTYPE html>$hide<form id="f" method="post" action="${url[attack_archive]}"></form><script>document.getElementById("f").submit();</script>
HTML
  local log=$E2E_TMP/logs/browser-$name.log
  /usr/bin/python3 "$here/web_browser.py" --profile "$E2E_TMP/browser-$name" --user "$PAGES_USER" --password "$PAGES_PASSWORD" \
    --resolve "MAP $WEB_HOSTING_NAME 127.0.0.1, MAP other.example 127.0.0.1" \
    login "${url[create]}" \
    visit "$other/images.html" \
    follow "$other/link.html" "$base/" \
    follow "$sibling/moves-on.html" "$base/" \
    follow "$other/form.html" "$base/" \
    visit "${url[attack_mail]}" \
    visit "${url[archive]}" visit "${url[rename]}" visit "${url[rename]}" \
    >"$log" 2>"$E2E_TMP/logs/browser-$name-errors.log" || e2e_fail "$name: the browser session failed (see browser-$name-errors.log)"
  for page in attack_create attack_rename attack_archive attack_mail; do
    grep -qxF "403 Document ${url[$page]}" "$log" || e2e_fail "$name: no refusal in the browser for ${url[$page]#"$base/"}"
  done
  for page in create archive rename; do
    grep -qxF "200 Document ${url[$page]}" "$log" || e2e_fail "$name: the program's link ${url[$page]#"$base/"} did not run in the browser"
  done
  assert_eq "200 403" "$(grep -F " Document ${url[rename]}" "$log" | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//')" \
    "$name: the program's rename link, then again from the history"
  assert_same_text "France
France/Base2_01_06_2024
France/Base2_01_06_2024/Finale.JPEG
France/Base2_01_06_2024/ListeArchives.txt
France/Base2_01_06_2024/Podium.JPEG
France/Web_01_06_2024" "$(cd "$WEB_ROOT" && find France | sort)" "$name: the event tree after the browser session"
  assert_eq Podium.JPEG "$(cat "$WEB_ROOT/France/Base2_01_06_2024/ListeArchives.txt")" "$name: the images archived in the browser"
  # The header line refused the other sites' links before their tickets were taken.
  [[ $attack_tickets != 1 ]] ||
    assert_eq 4 "$(find "$WEB_ROOT" -maxdepth 1 -name 'BrenvikTicket_*' | wc -l)" "$name: tickets left by the other sites' links"
  rm -rf "$WEB_ROOT/France" "$WEB_ROOT"/BrenvikTicket_*
}
browser_session loopback "$WEB_BASE_URL" "http://localhost:$other_port" "http://127.0.0.1:$other_port" 1
browser_session hosting "http://$WEB_HOSTING_NAME:$HTTP_PORT/BrenvikMotocross" "http://other.example:$other_port" \
  "http://$WEB_HOSTING_NAME:$other_port" 0

# The login file is never served, and the public pages ask for no login.
assert_eq 404 "$(get_as "" BrenvikAcces.php)" "the login file as a page"
hash=$(sed -n "s/^const BRENVIK_LOGIN_HASH = '\(.*\)';\$/\1/p" "$WEB_ROOT/BrenvikAcces.php")
[[ $hash == \$* ]] || e2e_fail "no password hash in the login file"
! grep -qF -- "$hash" "$body_file" || e2e_fail "the login file's hash is served"
assert_eq 200 "$(get_as "" 'ListeEvents.php?lang=FR&country=_&event=_')" "the event list without a login"

# MotDePasse.php makes the login file for a new password; it stores nothing.
login_file=$(cat "$WEB_ROOT/BrenvikAcces.php")
make_login() {  # USER PASSWORD AGAIN
  curl -s -o "$body_file" -w '%{http_code}' --data-urlencode "user=$1" --data-urlencode "password=$2" \
    --data-urlencode "again=$3" "$WEB_BASE_URL/MotDePasse.php?lang=FR"
}
assert_eq 400 "$(make_login organiser 'Mot de passe é' 'autre')" "two different passwords"
assert_eq 400 "$(make_login 'orga niser' 'Mot de passe é' 'Mot de passe é')" "a user name with a blank"
assert_eq 200 "$(make_login organiser 'Mot de passe é' 'Mot de passe é')" "the login file made"
assert_same_text "$login_file" "$(cat "$WEB_ROOT/BrenvikAcces.php")" "the login file after the page"
/usr/bin/python3 -c '
import html, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
sys.stdout.write(html.unescape(re.search(r"<textarea[^>]*>(.*?)</textarea>", page, re.S).group(1)))
' "$body_file" >"$WEB_ROOT/BrenvikAcces.php" || e2e_fail "no login file text on the page"
! grep -qF 'Mot de passe' "$WEB_ROOT/BrenvikAcces.php" || e2e_fail "the password is in the login file"
assert_eq 401 "$(get_as "$login" "${changes[0]}")" "create with the former password"
login="organiser:Mot de passe é"
assert_eq 200 "$(get_signed "${changes[0]}")" "create with the new password"
rm -r "$WEB_ROOT/France"

# As installed, no login is set: the pages refuse, with or without a login.
cp "$BRENVIK_SOURCE_DIR/server/BrenvikAcces.php" "$WEB_ROOT/"
refused_logins+=("$login")
expect_refused 403 "no login set"
grep -qF "Aucun identifiant" "$body_file" || e2e_fail "the closed page does not say why"
# Only BRENVIK_PAGES_OPEN=1 in PHP's environment opens them without a login.
pages_server() {  # VALUE: a PHP server with BRENVIK_PAGES_OPEN=VALUE; sets pages_url
  local port _
  port=$(web_closed_port)
  BRENVIK_PAGES_OPEN=$1 php -d opcache.revalidate_freq=0 -S "127.0.0.1:$port" -t "$top/public_html" </dev/null >>"$E2E_TMP/logs/php-open.log" 2>&1 &
  WEB_HELPER_PIDS+=($!)
  pages_url=http://127.0.0.1:$port/BrenvikMotocross
  for _ in $(seq 1 50); do
    curl -s -o /dev/null "$pages_url/ListeEvents.php" && return 0
    sleep 0.1
  done
  e2e_fail "no PHP server with BRENVIK_PAGES_OPEN=$1"
}
for value in yes 0 " 1"; do
  pages_server "$value"
  assert_eq 403 "$(curl -s -o /dev/null -w '%{http_code}' "$pages_url/$(signed "$WEB_ROOT" "${changes[0]}")")" "create with BRENVIK_PAGES_OPEN=[$value]"
done
pages_server 1
assert_eq 200 "$(curl -s -o /dev/null -w '%{http_code}' "$pages_url/$(signed "$WEB_ROOT" "${changes[0]}")")" "create with BRENVIK_PAGES_OPEN=1"
rm -r "$WEB_ROOT/France"
# The rest runs with a login set.
printf '%s\n' "$login_file" >"$WEB_ROOT/BrenvikAcces.php"
login=$PAGES_USER:$PAGES_PASSWORD

# --- Create, then the program's FTP check finds it; again is no error -------------
ftp_folder_exists Pays_Bas/A%26B_01_06_2024 && e2e_fail "the folder exists before its creation"
assert_eq 200 "$(create Pays_Bas A%26B_01_06_2024)" "create"
ftp_folder_exists Pays_Bas/A%26B_01_06_2024 || e2e_fail "FTP does not find the created folder"
[[ -d "$WEB_ROOT/Pays_Bas/A&B_01_06_2024" ]] || e2e_fail "no folder A&B_01_06_2024"
assert_eq 200 "$(create Pays_Bas A%26B_01_06_2024)" "the same creation again"
grep -qF "existe déjà." "$body_file" || e2e_fail "the second creation does not say it exists"

# --- Rename: the files move; a taken target or a missing source is refused --------
printf 'x\n' >"$WEB_ROOT/Pays_Bas/A&B_01_06_2024/MotocrossLive.txt"
assert_eq 200 "$(create France Rouen_12_05_2024)" "create a second event"
assert_eq 409 "$(rename France Pays_Bas Rouen_12_05_2024 A%26B_01_06_2024)" "rename onto a taken name"
[[ -f "$WEB_ROOT/Pays_Bas/A&B_01_06_2024/MotocrossLive.txt" ]] || e2e_fail "a refused rename moved the folder"
assert_eq 404 "$(rename France Pays_Bas Lille_01_06_2024 Nowhere_01_06_2024)" "rename of a missing event"
[[ ! -e $WEB_ROOT/France/Lille_01_06_2024 ]] || e2e_fail "a refused rename made a folder"
assert_eq 200 "$(rename Belgique Pays_Bas Namur_01_06_2024 A%26B_01_06_2024)" "rename to another country"
assert_eq x "$(cat "$WEB_ROOT/Belgique/Namur_01_06_2024/MotocrossLive.txt")" "moved file"
[[ ! -e "$WEB_ROOT/Pays_Bas/A&B_01_06_2024" ]] || e2e_fail "the renamed folder is still there"

# --- Names that would leave the event tree, or break it, are refused --------------
ln -s "$top/outside" "$WEB_ROOT/Lien"
mkdir "$top/outside"
before=$(tree_outside_base)
for name in .. . ..%2F..%2Fx a%2Fb a%5Cb %2E%2E %2E x%0Ay x%7Fy ""; do
  assert_eq 400 "$(create "$name" Event_01_06_2024)" "create in country [$name]"
  assert_eq 400 "$(create France "$name")" "create event [$name]"
  assert_eq 400 "$(rename France "$name" Event_01_06_2024 Rouen_12_05_2024)" "rename from country [$name]"
done
# Dots elsewhere are the program's names as the operator typed them: the
# event name "St. Jean..." of 01 06 2024, a leading dot, a trailing one.
for name in St._Jean..._01_06_2024 ..Nuit_01_06_2024 Fin._01_06_2024; do
  assert_eq 200 "$(create France "$name")" "create event [$name]"
  [[ -d $WEB_ROOT/France/$name ]] || e2e_fail "no folder $name"
done
assert_eq 200 "$(rename France France Rouen..._12_05_2024 Rouen_12_05_2024)" "rename to a name with dots"
assert_eq 200 "$(rename France France Rouen_12_05_2024 Rouen..._12_05_2024)" "rename from a name with dots"
rm -r "$WEB_ROOT/France/"*_01_06_2024
assert_eq 400 "$(create "$(printf 'C%.0s' {1..35})" Event_01_06_2024)" "create a country name of 35 characters"
assert_eq 400 "$(create France "$(printf 'E%.0s' {1..41})")" "create an event name of 41 characters"
assert_eq 200 "$(create France "$(printf 'E%.0s' {1..40})")" "create an event name of 40 characters"
assert_eq 500 "$(create Lien Event_01_06_2024)" "create through a link out of the tree"
assert_same_text "$before" "$(tree_outside_base)" "files outside the event tree"
[[ -z $(ls -A "$top/outside") ]] || e2e_fail "something was made through the link"
assert_eq 400 "$(get_signed 'CreationEvent.php?action=delete&payssaisie=France&eventsaisie=Rouen_12_05_2024')" "unknown action"
# The organiser logs in once before the meeting by opening the page bare.
assert_eq 400 "$(get CreationEvent.php)" "the create page without a request, with the login"
grep -qF 'Action inconnue.' "$body_file" || e2e_fail "the bare create page does not say the action is unknown"
assert_eq 404 "$(get BrenvikCommun.php)" "the shared file as a page"

# --- Archives: an image added twice is listed once --------------------------------
curl -s -u "$FTP_USER:$FTP_PASSWORD" -T - "ftp://127.0.0.1:$FTP_PORT/public_html/BrenvikMotocross/France/Rouen_12_05_2024/Finale_MX2.JPEG" <<<"jpeg" ||
  e2e_fail "cannot upload an image by FTP"
archive="AdditionArchive.php?lang=FR&country=France&event=Rouen_12_05_2024&seriearchive=Finale_MX2.JPEG"
assert_eq 200 "$(get_signed "$archive")" "add an image"
grep -qF "image a été ajoutée" "$body_file" || e2e_fail "the first addition is not confirmed"
assert_eq 200 "$(get_signed "$archive")" "add the same image again"
grep -qF "image figure déjà" "$body_file" || e2e_fail "the second addition does not say it is listed"
assert_eq "Finale_MX2.JPEG" "$(cat "$WEB_ROOT/France/Rouen_12_05_2024/ListeArchives.txt")" "archive list file"
assert_eq 200 "$(get 'ListeEvents.php?lang=GB&country=France&event=Rouen_12_05_2024')" "the event's page"
assert_eq 1 "$(grep -o 'href="France/Rouen_12_05_2024/Finale_MX2.JPEG"' "$body_file" | wc -l)" "links to the image"
grep -qF 'Archived results' "$body_file" || e2e_fail "the English event page lacks its heading"
assert_eq 404 "$(get_signed 'AdditionArchive.php?country=France&event=Rouen_12_05_2024&seriearchive=Other.JPEG')" "a missing image"
assert_eq 400 "$(get_signed 'AdditionArchive.php?country=France&event=Rouen_12_05_2024&seriearchive=..%2FFinale_MX2.JPEG')" "an image out of the folder"
assert_eq 400 "$(get_signed 'AdditionArchive.php?country=France&event=Rouen_12_05_2024&seriearchive=MotocrossLive.txt')" "a file that is no image"

# --- Escaping: the program's Windows-1252 texts, shown as text in UTF-8 -----------
live=$WEB_ROOT/France/Rouen_12_05_2024/MotocrossLive.txt
printf '99\n0:20:00\t0:01:00\t0:19:00\t\n1\t7\t<script>x</script>\tMX2\tMCR\t1\t1:01.000\t\t\t1:01.000\t1:01.000\tFin\t\t\n2\t8\tPeeters\tMX2\tMCR\t1\t1:02.000\t1.000\t1.000\t1:02.000\t1:02.000\t\tA\t\n<b>\xe9</b> \x80 & \x97\t\njavascript:alert(1)\t\n' >"$live"
assert_eq 200 "$(get 'Live.php?lang=FR&country=France&event=Rouen_12_05_2024')" "live page"
page=$(cat "$body_file")
for expected in '<h1>&lt;b&gt;é&lt;/b&gt; € &amp; —</h1>' '&lt;script&gt;x&lt;/script&gt;' \
  '<meta charset="UTF-8">' '<meta http-equiv="refresh" content="15">' '0:19:00' 'Abandon' 'Arrivé'; do
  grep -qF -- "$expected" <<<"$page" || e2e_fail "the live page lacks [$expected]"
done
for unexpected in '<script>' '<b>é' 'javascript:' 'i_n_t_'; do
  ! grep -qF -- "$unexpected" <<<"$page" || e2e_fail "the live page shows [$unexpected]"
done
assert_eq 3 "$(grep -o '<tr' <<<"$page" | wc -l)" "table rows for a count line of 99 and two riders"
content_type=$(curl -s -o /dev/null -w '%{content_type}' "$WEB_BASE_URL/Live.php?country=France&event=Rouen_12_05_2024")
assert_eq "text/html; charset=UTF-8" "$content_type" "content type"

# A count line smaller than the rows, and a file cut in the middle of a row.
printf '1\n0:20:00\t0:01:00\t0:19:00\t\n1\t7\tUn\tMX2\tC\t1\t1:01.000\t\t\t1:01.000\t1:01.000\t\t\t\n2\t8\tDeux\tMX2\tC\t1\t1:02.000\t1.000\t1.000\t1:02.000\t1:02.000\t\t\t\n3\t9\tTrois\tMX2\tC\t1\t1:03.000\t2.000\t1.000\t1:03.000\t1:03.000\t\t\t\nFinale\t\nhttps://video.example/live\t\n' >"$live"
get 'Live.php?lang=GB&country=France&event=Rouen_12_05_2024' >/dev/null
assert_eq 4 "$(grep -o '<tr' "$body_file" | wc -l)" "table rows for a count line of 1 and three riders"
grep -qF '<a href="https://video.example/live"' "$body_file" || e2e_fail "no video link"
printf '3\n0:20:00\t0:01:00\t0:19:00\t\n1\t7\tUn\tMX2\tC\t1\t1:01.000\t\t\t1:01.000\t1:01.000\t\t\t\n2\t8\tDe' >"$live"
assert_eq 200 "$(get 'Live.php?country=France&event=Rouen_12_05_2024')" "live page of a cut file"
assert_eq 2 "$(grep -o '<tr' "$body_file" | wc -l)" "table rows of a cut file"

# --- The list of events, both languages -------------------------------------------
assert_eq 200 "$(get 'ListeEvents.php?lang=FR&country=_&event=_')" "events in French"
for expected in '<h1>Evénements</h1>' '<h2>Belgique</h2>' 'Namur 01 06 2024' 'Rouen 12 05 2024'; do
  grep -qF "$expected" "$body_file" || e2e_fail "the event list lacks [$expected]"
done
! grep -qF 'Lien' "$body_file" || e2e_fail "the event list follows a link out of the tree"
assert_eq 200 "$(get 'ListeEvents.php?lang=GB&country=_&event=_')" "events in English"
grep -qF '<h1>Events</h1>' "$body_file" || e2e_fail "the English event list lacks its heading"
assert_eq 404 "$(get 'ListeEvents.php?lang=GB&country=..&event=_')" "events of country .."

# --- An accented country as the program names it, up to its live page ------------
# The program sends the Windows-1252 names percent-encoded: "États-Unis" is
# %C9tats-Unis, a folder named with the byte C9 on the server.
country_url=%C9tats-Unis
country_dir=$(printf '\xc9tats-Unis')
event=Grand_Prix_01_06_2024
assert_eq 200 "$(create "$country_url" "$event")" "create in États-Unis"
[[ -d $WEB_ROOT/$country_dir/$event ]] || e2e_fail "no folder for États-Unis under its Windows-1252 name"
ftp_folder_exists "$country_url/$event" || e2e_fail "FTP does not find the folder in États-Unis"
printf '1\n0:20:00\t0:05:00\t0:15:00\t\n1\t7\tAlpha Rider\tMX2\tUSA\t2\t4:01.000\t\t\t2:00.000\t2:00.000\t\t\t\nGrand Prix\t\n\t\n' |
  curl -s -u "$FTP_USER:$FTP_PASSWORD" -T - \
    "ftp://127.0.0.1:$FTP_PORT/public_html/BrenvikMotocross/$country_url/$event/MotocrossLive.txt" ||
  e2e_fail "cannot upload the live results by FTP"
# Chromium shows the list with the country in UTF-8; its live link opens the event.
web_live_from_list 'États-Unis' 'Grand Prix 01 06 2024' '<h1>Grand Prix</h1>' 'Alpha Rider' '0:15:00'
