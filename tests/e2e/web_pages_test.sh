#!/usr/bin/env bash
# The results server's pages on PHP's own server, checked over HTTP and FTP:
# create, rename and their refusals, names that try to leave the event tree,
# the archive list, escaping of the program's Windows-1252 texts and the live
# page's reading of the live results file.
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/web_servers.sh"

web_setup_without_wine
web_servers_start
top=$(dirname "$(dirname "$WEB_ROOT")")  # the fresh folder holding public_html

# GET a page; prints the HTTP status, keeps the body in $body_file.
body_file=$E2E_TMP/body.html
get() {
  curl -s -o "$body_file" -w '%{http_code}' "$WEB_BASE_URL/$1"
}
ftp_folder_exists() {
  curl -s -o /dev/null -u "$FTP_USER:$FTP_PASSWORD" -I "ftp://127.0.0.1:$FTP_PORT/public_html/BrenvikMotocross/$1/"
}
tree_outside_base() {
  find "$top" -path "$WEB_ROOT" -prune -o -print | sort
}
create() {
  get "CreationEvent.php?action=create&payssaisie=$1&paysfichier=&eventsaisie=$2&eventfichier="
}
rename() {
  get "CreationEvent.php?action=rename&payssaisie=$1&paysfichier=$2&eventsaisie=$3&eventfichier=$4"
}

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
for name in .. ..%2F..%2Fx .cache a%2Fb a%5Cb %2E%2E x%0Ay x..y ""; do
  assert_eq 400 "$(create "$name" Event_01_06_2024)" "create in country [$name]"
  assert_eq 400 "$(create France "$name")" "create event [$name]"
  assert_eq 400 "$(rename France "$name" Event_01_06_2024 Rouen_12_05_2024)" "rename from country [$name]"
done
assert_eq 400 "$(create "$(printf 'C%.0s' {1..35})" Event_01_06_2024)" "create a country name of 35 characters"
assert_eq 400 "$(create France "$(printf 'E%.0s' {1..41})")" "create an event name of 41 characters"
assert_eq 200 "$(create France "$(printf 'E%.0s' {1..40})")" "create an event name of 40 characters"
assert_eq 500 "$(create Lien Event_01_06_2024)" "create through a link out of the tree"
assert_same_text "$before" "$(tree_outside_base)" "files outside the event tree"
[[ -z $(ls -A "$top/outside") ]] || e2e_fail "something was made through the link"
assert_eq 400 "$(get 'CreationEvent.php?action=delete&payssaisie=France&eventsaisie=Rouen_12_05_2024')" "unknown action"
assert_eq 404 "$(get BrenvikCommun.php)" "the shared file as a page"

# --- Archives: an image added twice is listed once --------------------------------
curl -s -u "$FTP_USER:$FTP_PASSWORD" -T - "ftp://127.0.0.1:$FTP_PORT/public_html/BrenvikMotocross/France/Rouen_12_05_2024/Finale_MX2.JPEG" <<<"jpeg" ||
  e2e_fail "cannot upload an image by FTP"
archive="AdditionArchive.php?lang=FR&country=France&event=Rouen_12_05_2024&seriearchive=Finale_MX2.JPEG"
assert_eq 200 "$(get "$archive")" "add an image"
grep -qF "image a été ajoutée" "$body_file" || e2e_fail "the first addition is not confirmed"
assert_eq 200 "$(get "$archive")" "add the same image again"
grep -qF "image figure déjà" "$body_file" || e2e_fail "the second addition does not say it is listed"
assert_eq "Finale_MX2.JPEG" "$(cat "$WEB_ROOT/France/Rouen_12_05_2024/ListeArchives.txt")" "archive list file"
assert_eq 200 "$(get 'ListeEvents.php?lang=GB&country=France&event=Rouen_12_05_2024')" "the event's page"
assert_eq 1 "$(grep -o 'href="France/Rouen_12_05_2024/Finale_MX2.JPEG"' "$body_file" | wc -l)" "links to the image"
grep -qF 'Archived results' "$body_file" || e2e_fail "the English event page lacks its heading"
assert_eq 404 "$(get 'AdditionArchive.php?country=France&event=Rouen_12_05_2024&seriearchive=Other.JPEG')" "a missing image"
assert_eq 400 "$(get 'AdditionArchive.php?country=France&event=Rouen_12_05_2024&seriearchive=..%2FFinale_MX2.JPEG')" "an image out of the folder"
assert_eq 400 "$(get 'AdditionArchive.php?country=France&event=Rouen_12_05_2024&seriearchive=MotocrossLive.txt')" "a file that is no image"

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
