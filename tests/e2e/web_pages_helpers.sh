# Checks of the results server's pages that change the event, sourced after
# lib.sh and web_servers.sh, for a web server on loopback (PHP's own, Apache):
#
#   page_ticket FOLDER REQUEST
#       places in FOLDER (the pages' folder) the ticket that the program
#       sends by FTP before it opens REQUEST ("Page.php?query"), and prints
#       its token, the address's ticket= value
#   ticket_file FOLDER TOKEN    the ticket file of TOKEN
#   signed FOLDER REQUEST       REQUEST with a fresh ticket
#   changing_pages_check BASE_URL USER:PASSWORD FOLDER
#       BASE_URL ends in /BrenvikMotocross, FOLDER is that folder on disk;
#       the pages are asked for under the host name $WEB_HOSTING_NAME, plain
#       http as a hosting serves them, where browsers send no Sec-Fetch-*
#       header. With the organiser's right login:
#       - each of create, rename and archive sent with the headers a browser
#         sends for a request that another site caused (its image, a link or
#         a form of another site; old browsers' Origin or Referer of another
#         host) answers the same refusal, 403 without asking for the login,
#         even with the program's ticket;
#       - sent as a browser sends it when nothing tells another site (no
#         header at all, a link of a mail with Sec-Fetch-Site none, a page
#         of the server), each answers the ticket's refusal, 403, without a
#         ticket; without a header, also with a forged, malformed or stale
#         ticket, one made for another request or page, or a value added;
#       and neither changes the event tree. With its ticket, each runs once
#       from the program's link (no header, or Sec-Fetch-Site none), from a
#       page of the same server, or with this server's Origin or Referer; the
#       same address again changes nothing; a ticket outlives the browser's
#       first request without the login. Those pages are never framed, kept
#       or named to another site; the public pages may still be framed.

WEB_TICKET_GUARD='<?php http_response_code(404); exit; ?>'

page_ticket() {
  local n=0 line
  # Tokens and their hashes come from a file, made 200 at a time by one
  # process: this runs in command substitutions, whose variables die with
  # them, and every process costs on a loaded machine.
  [[ ! -s $E2E_TMP/tickets.used ]] || read -r n <"$E2E_TMP/tickets.used"
  if ((n % 200 == 0)); then
    /usr/bin/python3 -c 'import hashlib, secrets
for _ in range(200):
    token = secrets.token_hex(32)
    print(token, hashlib.sha256(token.encode()).hexdigest())' >>"$E2E_TMP/tickets.pool"
  fi
  mapfile -s "$n" -n 1 -t line <"$E2E_TMP/tickets.pool"
  printf '%s\n' $((n + 1)) >"$E2E_TMP/tickets.used"
  printf '%s\n%s\n' "$WEB_TICKET_GUARD" "$2" >"$1/BrenvikTicket_${line#* }.php"
  printf '%s' "${line%% *}"
}

# 64 hex digits, as a token is.
random_token() {
  printf '%08x' "$SRANDOM" "$SRANDOM" "$SRANDOM" "$SRANDOM" "$SRANDOM" "$SRANDOM" "$SRANDOM" "$SRANDOM"
}

ticket_file() {
  local hash
  hash=$(printf '%s' "$2" | sha256sum)
  printf '%s/BrenvikTicket_%s.php' "$1" "${hash%% *}"
}

signed() {
  printf '%s&ticket=%s' "$2" "$(page_ticket "$1" "$2")"
}

# WHO REQUEST PAGE: the status of PAGE asked as REQUEST ("NAME|METHOD|HEADER|...")
# with the login WHO ("" for none); the body and headers are kept.
changing_send() {
  local who=$1 page=$3 fields header args=()
  IFS='|' read -r -a fields <<<"$2"
  for header in "${fields[@]:2}"; do args+=(-H "$header"); done
  curl -s -g --resolve "$CHANGING_RESOLVE" ${who:+-u "$who"} -X "${fields[1]}" "${args[@]}" \
    -D "$CHANGING_HEADERS" -o "$CHANGING_BODY" -w '%{http_code}' "$CHANGING_BASE/$page"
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

# The event tree; tickets left unused are not part of it.
changing_tree() {
  find "$CHANGING_FOLDER" -mindepth 1 -not -name 'BrenvikTicket_*' -printf '%P %s\n' | sort
}

# LOGIN SET PAGE WHAT: the status is 403, the body the same refusal as the
# first one of its kind (KIND: the variable holding it), with no login asked.
changing_refused() {
  local set=$1 page=$2 what=$3 kind=$4
  assert_eq 403 "$(changing_send "$CHANGING_LOGIN" "$set" "$page")" "$what"
  changing_frame_headers "$what"
  [[ $(<"$CHANGING_HEADERS") != *[Ww][Ww][Ww]-[Aa]uthenticate* ]] || e2e_fail "$what: the refusal asks for the login"
  [[ -n ${!kind} ]] || printf -v "$kind" '%s' "$(<"$CHANGING_BODY")"
  assert_same_text "${!kind}" "$(<"$CHANGING_BODY")" "the refusal of $what"
}

changing_pages_check() {
  local base=$1 login=$2 folder=$3
  local port=${base#http://127.0.0.1:} other_port event=France/Garde_01_06_2024
  port=${port%%/*}
  other_port=$(web_closed_port)
  local hosting=http://$WEB_HOSTING_NAME:$port/BrenvikMotocross
  CHANGING_BASE=$hosting CHANGING_FOLDER=$folder CHANGING_LOGIN=$login
  CHANGING_RESOLVE=$WEB_HOSTING_NAME:$port:127.0.0.1
  CHANGING_BODY=$E2E_TMP/changing.html CHANGING_HEADERS=$E2E_TMP/changing.headers
  local create="CreationEvent.php?action=create&payssaisie=France&paysfichier=&eventsaisie=Autre_01_06_2024&eventfichier="
  local rename="CreationEvent.php?action=rename&payssaisie=France&paysfichier=France&eventsaisie=Garde2_01_06_2024&eventfichier=Garde_01_06_2024"
  local archive="AdditionArchive.php?country=France&event=Garde_01_06_2024&seriearchive=Finale.JPEG"
  # METHOD|HEADER|HEADER...: what a browser sends, named.
  local foreign=(
    "another site's image|GET|Sec-Fetch-Site: cross-site|Sec-Fetch-Mode: no-cors|Sec-Fetch-Dest: image|Referer: http://other.example/"
    "a link of a sibling site|GET|Sec-Fetch-Site: same-site|Sec-Fetch-Mode: navigate|Sec-Fetch-Dest: document|Sec-Fetch-User: ?1|Referer: http://$WEB_HOSTING_NAME:$other_port/"
    "another site's form|POST|Sec-Fetch-Site: cross-site|Sec-Fetch-Mode: navigate|Sec-Fetch-Dest: document|Origin: http://other.example"
    "another site, whatever its Referer|GET|Sec-Fetch-Site: cross-site|Referer: $hosting/ListeEvents.php"
    "an old browser, another host's Referer|GET|Referer: http://other.example/page.html"
    "an old browser, another host's Origin|POST|Origin: http://other.example"
    "an old browser, another port's Referer|GET|Referer: http://$WEB_HOSTING_NAME:$other_port/page.html"
    "an old browser, a sandboxed frame|POST|Origin: null"
  )
  # What passes the header line: the program's two ways first; a page of
  # another site that hides its address on plain http sends the first too.
  local own=(
    "the program's link as curl opens it|GET"
    "the program's link in a browser|GET|Sec-Fetch-Site: none|Sec-Fetch-Mode: navigate|Sec-Fetch-Dest: document|Sec-Fetch-User: ?1"
    "a page of this server|GET|Sec-Fetch-Site: same-origin|Sec-Fetch-Mode: navigate|Referer: $hosting/ListeEvents.php"
    "an old browser, this server's Referer|GET|Referer: $hosting/ListeEvents.php"
    "an old browser, this server's Origin|POST|Origin: http://$WEB_HOSTING_NAME:$port"
  )
  local guarded=${create/Autre/Garde}
  assert_eq 200 "$(changing_send "$login" "x|GET" "$(signed "$folder" "$guarded")")" "create the guarded event"
  changing_frame_headers "create"
  printf 'jpeg\n' >"$folder/$event/Finale.JPEG"
  local before foreign_refusal="" ticket_refusal="" request set token stale other_request variant
  before=$(changing_tree)
  for set in "${foreign[@]}"; do
    for request in "$create" "$rename" "$archive"; do
      changing_refused "$set" "$(signed "$folder" "$request")" "${request%%\?*} from ${set%%|*}" foreign_refusal
    done
  done
  grep -qF 'Demande refusée' <<<"$foreign_refusal" || e2e_fail "the refusal does not say what it is"
  ! grep -qE 'Garde|Autre|Finale|France' <<<"$foreign_refusal" || e2e_fail "the refusal names the request's event"
  assert_eq 403 "$(changing_send "" "${foreign[0]}" "$create")" "create from another site's image, without the login"

  for set in "${own[@]}"; do
    for request in "$create" "$rename" "$archive"; do
      changing_refused "$set" "$request" "${request%%\?*} from ${set%%|*}, without a ticket" ticket_refusal
    done
  done
  set=${own[0]}
  for request in "$create" "$rename" "$archive"; do
    other_request=${request/France/Belgique}
    token=$(page_ticket "$folder" "$request")
    stale=$(ticket_file "$folder" "$token")
    touch -d '-11 minutes' "$stale"
    local tickets=(
      "forged|$request&ticket=$(random_token)"
      "malformed|$request&ticket=..%2FBrenvikAcces"
      "given twice|$request&ticket[]=$(page_ticket "$folder" "$request")"
      "stale|$request&ticket=$token"
      "of another request|$request&ticket=$(page_ticket "$folder" "$other_request")"
      "of another page|$request&ticket=$(page_ticket "$folder" "ListeEvents.php?${request#*\?}")"
      "with a value added|$request&lang=FR&ticket=$(page_ticket "$folder" "$request")"
    )
    for variant in "${tickets[@]}"; do
      changing_refused "$set" "${variant#*|}" "${request%%\?*} from ${set%%|*}, a ticket ${variant%%|*}" ticket_refusal
    done
  done
  grep -qF 'ne vient pas du programme' <<<"$ticket_refusal" || e2e_fail "the ticket's refusal does not say why"
  ! grep -qE 'Garde|Autre|Finale|France' <<<"$ticket_refusal" || e2e_fail "the ticket's refusal names the request's event"
  assert_same_text "$before" "$(changing_tree)" "the event tree after the requests without the program's ticket"

  local n=0 name page
  for set in "${own[@]}"; do
    n=$((n + 1))
    name=Own${n}_01_06_2024
    page=$(signed "$folder" "${create/Autre/Own$n}")
    assert_eq 200 "$(changing_send "$login" "$set" "$page")" "create from ${set%%|*}"
    [[ -d $folder/France/$name ]] || e2e_fail "create from ${set%%|*} made no folder"
    ((n <= 2)) || continue
    rmdir "$folder/France/$name"
    changing_refused "$set" "$page" "create from ${set%%|*}, the same address again" ticket_refusal
    [[ ! -e $folder/France/$name ]] || e2e_fail "create from ${set%%|*} ran twice"
    assert_eq 200 "$(changing_send "$login" "$set" "$(signed "$folder" "${create/Autre/Own$n}")")" "create from ${set%%|*}, a new ticket"
    printf 'jpeg\n' >"$folder/France/$name/Finale.JPEG"
    assert_eq 200 "$(changing_send "$login" "$set" "$(signed "$folder" "${archive/Garde/Own$n}")")" "archive from ${set%%|*}"
    assert_eq 200 "$(changing_send "$login" "$set" "$(signed "$folder" "${rename//Garde/Own$n}")")" "rename from ${set%%|*}"
    changing_frame_headers "rename from ${set%%|*}"
    assert_eq Finale.JPEG "$(cat "$folder/France/Own${n}2_01_06_2024/ListeArchives.txt" 2>/dev/null)" \
      "the archive list after create, archive and rename from ${set%%|*}"
  done
  # The browser asks for the login once the page asked for it: the ticket waits.
  page=$(signed "$folder" "${create/Autre/Login}")
  assert_eq 401 "$(changing_send "" "${own[1]}" "$page")" "create from the program's link without the login"
  changing_frame_headers "the login asked"
  assert_eq 200 "$(changing_send "$login" "${own[1]}" "$page")" "create from the program's link once the login is typed"
  [[ -d $folder/France/Login_01_06_2024 ]] || e2e_fail "create after the login made no folder"
  [[ ! -e $(ticket_file "$folder" "${page##*ticket=}") ]] || e2e_fail "a ticket taken is left on the server"

  rm -f "$folder"/BrenvikTicket_*

  # The public pages stay open to clubs that show them in their own site.
  assert_eq 200 "$(changing_send "" "x|GET" "ListeEvents.php?lang=FR&country=_&event=_")" "the event list"
  ! grep -qi '^X-Frame-Options' "$CHANGING_HEADERS" || e2e_fail "the event list may not be framed"
}
