# Checks of the results server's pages that change the event, sourced after
# lib.sh and web_servers.sh, for a web server on loopback (PHP's own, Apache):
#
#   changing_pages_check BASE_URL USER:PASSWORD FOLDER
#       BASE_URL ends in /BrenvikMotocross, FOLDER is that folder on disk.
#       With the organiser's right login, each of create, rename and archive
#       sent with the headers a browser sends for a request that another
#       site caused (its image, a link or a form of another site; old
#       browsers' Origin or Referer of another host) answers the same
#       refusal, 403 without asking for the login, and leaves the event tree
#       as it was; sent as the program's link opens it (no header, or
#       Sec-Fetch-Site none), each runs; so does create from a page of the
#       same server, or with this server's Origin or Referer. Those pages are
#       never framed, kept or named to another site; the public pages may
#       still be framed.

# WHO REQUEST PAGE: the status of PAGE asked as REQUEST ("NAME|METHOD|HEADER|...")
# with the login WHO ("" for none); the body and headers are kept.
changing_send() {
  local who=$1 page=$3 fields header args=()
  IFS='|' read -r -a fields <<<"$2"
  for header in "${fields[@]:2}"; do args+=(-H "$header"); done
  curl -s ${who:+-u "$who"} -X "${fields[1]}" "${args[@]}" -D "$CHANGING_HEADERS" -o "$CHANGING_BODY" \
    -w '%{http_code}' "$CHANGING_BASE/$page"
}

# The headers that keep the last answer out of frames, caches and other sites.
changing_frame_headers() {  # WHAT
  local expected headers
  headers=$'\n'$(<"$CHANGING_HEADERS")
  headers=${headers//$'\r'/}$'\n'
  for expected in 'X-Frame-Options: DENY' "Content-Security-Policy: frame-ancestors 'none'" \
    'Referrer-Policy: no-referrer' 'Cache-Control: no-store'; do
    [[ ${headers,,} == *$'\n'"${expected,,}"$'\n'* ]] || e2e_fail "$1: no [$expected] header"
  done
}

changing_tree() {
  find "$CHANGING_FOLDER" -mindepth 1 -printf '%P %s\n' | sort
}

changing_pages_check() {
  local base=$1 login=$2 folder=$3
  local origin=${base%/BrenvikMotocross} other_port event=France/Garde_01_06_2024
  other_port=$(web_closed_port)
  CHANGING_BASE=$base CHANGING_FOLDER=$folder
  CHANGING_BODY=$E2E_TMP/changing.html CHANGING_HEADERS=$E2E_TMP/changing.headers
  local create="CreationEvent.php?action=create&payssaisie=France&paysfichier=&eventsaisie=Autre_01_06_2024&eventfichier="
  local rename="CreationEvent.php?action=rename&payssaisie=France&paysfichier=France&eventsaisie=Garde2_01_06_2024&eventfichier=Garde_01_06_2024"
  local archive="AdditionArchive.php?country=France&event=Garde_01_06_2024&seriearchive=Finale.JPEG"
  # METHOD|HEADER|HEADER...: what a browser sends, named.
  local foreign=(
    "another site's image|GET|Sec-Fetch-Site: cross-site|Sec-Fetch-Mode: no-cors|Sec-Fetch-Dest: image|Referer: http://other.example/"
    "a link of a sibling site|GET|Sec-Fetch-Site: same-site|Sec-Fetch-Mode: navigate|Sec-Fetch-Dest: document|Sec-Fetch-User: ?1|Referer: http://127.0.0.1:$other_port/"
    "another site's form|POST|Sec-Fetch-Site: cross-site|Sec-Fetch-Mode: navigate|Sec-Fetch-Dest: document|Origin: http://other.example"
    "another site, whatever its Referer|GET|Sec-Fetch-Site: cross-site|Referer: $base/ListeEvents.php"
    "an old browser, another host's Referer|GET|Referer: http://other.example/page.html"
    "an old browser, another host's Origin|POST|Origin: http://other.example"
    "an old browser, another port's Referer|GET|Referer: http://127.0.0.1:$other_port/page.html"
    "an old browser, a sandboxed frame|POST|Origin: null"
  )
  # The program's two ways run every page; the others are checked on create.
  local own=(
    "the program's link as curl opens it|GET"
    "the program's link in a browser|GET|Sec-Fetch-Site: none|Sec-Fetch-Mode: navigate|Sec-Fetch-Dest: document|Sec-Fetch-User: ?1"
    "a page of this server|GET|Sec-Fetch-Site: same-origin|Sec-Fetch-Mode: navigate|Referer: $base/ListeEvents.php"
    "an old browser, this server's Referer|GET|Referer: $base/ListeEvents.php"
    "an old browser, this server's Origin|POST|Origin: $origin"
  )
  assert_eq 200 "$(changing_send "$login" "x|GET" "${create/Autre/Garde}")" "create the guarded event"
  changing_frame_headers "create"
  printf 'jpeg\n' >"$folder/$event/Finale.JPEG"
  local before refusal="" request set status answer
  before=$(changing_tree)
  for set in "${foreign[@]}"; do
    for request in "$create" "$rename" "$archive"; do
      status=$(changing_send "$login" "$set" "$request")
      assert_eq 403 "$status" "${request%%\?*} from ${set%%|*}"
      changing_frame_headers "the refusal of ${request%%\?*} from ${set%%|*}"
      answer=$(<"$CHANGING_HEADERS")
      [[ ${answer,,} != *www-authenticate* ]] || e2e_fail "${set%%|*}: the refusal asks for the login"
      [[ -n $refusal ]] || refusal=$(<"$CHANGING_BODY")
      assert_same_text "$refusal" "$(<"$CHANGING_BODY")" "the refusal of ${request%%\?*} from ${set%%|*}"
    done
  done
  grep -qF 'Demande refusée' <<<"$refusal" || e2e_fail "the refusal does not say what it is"
  ! grep -qE 'Garde|Autre|Finale|France' <<<"$refusal" || e2e_fail "the refusal names the request's event"
  assert_eq 403 "$(changing_send "" "${foreign[0]}" "$create")" "create from another site's image, without the login"
  assert_same_text "$before" "$(changing_tree)" "the event tree after the requests of other sites"

  local n=0 name
  for set in "${own[@]}"; do
    n=$((n + 1))
    name=Own${n}_01_06_2024
    assert_eq 200 "$(changing_send "$login" "$set" "${create/Autre/Own$n}")" "create from ${set%%|*}"
    [[ -d $folder/France/$name ]] || e2e_fail "create from ${set%%|*} made no folder"
    ((n <= 2)) || continue
    printf 'jpeg\n' >"$folder/France/$name/Finale.JPEG"
    assert_eq 200 "$(changing_send "$login" "$set" "${archive/Garde/Own$n}")" "archive from ${set%%|*}"
    assert_eq 200 "$(changing_send "$login" "$set" "${rename//Garde/Own$n}")" "rename from ${set%%|*}"
    changing_frame_headers "rename from ${set%%|*}"
    assert_eq Finale.JPEG "$(cat "$folder/France/Own${n}2_01_06_2024/ListeArchives.txt" 2>/dev/null)" \
      "the archive list after create, archive and rename from ${set%%|*}"
  done
  assert_eq 401 "$(changing_send "" "${own[1]}" "$create")" "create from the program's link without the login"
  changing_frame_headers "the login asked"

  # The public pages stay open to clubs that show them in their own site.
  assert_eq 200 "$(changing_send "" "x|GET" "ListeEvents.php?lang=FR&country=_&event=_")" "the event list"
  ! grep -qi '^X-Frame-Options' "$CHANGING_HEADERS" || e2e_fail "the event list may not be framed"
}
