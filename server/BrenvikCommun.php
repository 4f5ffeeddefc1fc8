<?php
// Shared by the pages of the results server: the folder tree under this
// page's folder, checked names, Windows-1252 to UTF-8, escaping, page frame
// and the texts of the two languages.
//
// Folder tree (FTP and web share it): <this folder>/<country>/<event>/ holds
// MotocrossLive.txt, the report images (*.JPEG) and ListeArchives.txt.

declare(strict_types=1);

if (basename($_SERVER['SCRIPT_FILENAME'] ?? '') === basename(__FILE__)) {
    http_response_code(404);
    exit;
}

const BRENVIK_COUNTRY_MAX = 34;
const BRENVIK_EVENT_MAX = 40;
const BRENVIK_IMAGE_MAX = 60;
const BRENVIK_LIVE_FILE = 'MotocrossLive.txt';
const BRENVIK_ARCHIVE_LIST = 'ListeArchives.txt';
const BRENVIK_LOGIN_FILE = 'BrenvikAcces.php';
// A ticket of the timing program: BrenvikTicket_<SHA-256 of its token>.php.
const BRENVIK_TICKET_PREFIX = 'BrenvikTicket_';
const BRENVIK_TICKET_GUARD = '<?php http_response_code(404); exit; ?>';
// A ticket is taken within this many seconds of its upload, by the server's
// own clock (the file's time), whatever the timing computer's clock says.
const BRENVIK_TICKET_SECONDS = 600;

// The base folder of the event tree, resolved.
function brenvik_base(): string
{
    return realpath(__DIR__);
}

// One query value as a string ('' when missing or not a string).
function brenvik_param(string $name): string
{
    $value = $_GET[$name] ?? '';
    return is_string($value) ? $value : '';
}

// A folder or file name the pages accept: not empty, bounded, not "." or
// "..", no '/', '\' or control character. The program's names (event name
// and date, country, race name) pass as they are, dots included.
function brenvik_valid_name(string $name, int $max): bool
{
    if ($name === '' || strlen($name) > $max || $name === '.' || $name === '..') {
        return false;
    }
    if (strpos($name, '/') !== false || strpos($name, '\\') !== false) {
        return false;
    }
    return preg_match('/[\x00-\x1F\x7F]/', $name) === 0;
}

// The pages that change the event (create, rename, archive) ask for the
// organiser's login, HTTP Basic, checked here against the user name and
// password hash of BrenvikAcces.php. With no login set they refuse; only
// BRENVIK_PAGES_OPEN=1 in PHP's own environment opens them without one (a
// rehearsal on one computer). Ends the request unless the login is right.
function brenvik_require_login(): void
{
    if (getenv('BRENVIK_PAGES_OPEN', true) === '1') {
        return;
    }
    $settings = __DIR__ . '/' . BRENVIK_LOGIN_FILE;
    if (is_file($settings)) {
        require_once $settings;
    }
    $user = defined('BRENVIK_LOGIN_USER') ? (string)BRENVIK_LOGIN_USER : '';
    $hash = defined('BRENVIK_LOGIN_HASH') ? (string)BRENVIK_LOGIN_HASH : '';
    if ($user === '' || $hash === '') {
        brenvik_message_page(t('closed_title'), t('closed'), 403);
        exit;
    }
    [$givenUser, $givenPassword] = brenvik_basic_login();
    if ($givenUser !== null && hash_equals($user, $givenUser) && password_verify($givenPassword, $hash)) {
        return;
    }
    header('WWW-Authenticate: Basic realm="Brenvik", charset="UTF-8"');
    brenvik_message_page(t('login_title'), t('login'), 401);
    exit;
}

// The pages that change the event are opened by the program as plain links:
// never framed, never kept, their address handed to no one. A request that
// another site caused (an image, a link, a form of another page, which the
// browser may send with the organiser's login) is refused before the login
// is asked, with the same answer whatever it asks. Browsers tell that only
// to https and loopback addresses, and a page can hide its address, so a
// request that asks for something runs only with the program's ticket
// (brenvik_take_ticket). Ends the request unless it may go on.
function brenvik_changing_page(): void
{
    header('X-Frame-Options: DENY');
    header("Content-Security-Policy: frame-ancestors 'none'");
    header('Referrer-Policy: no-referrer');
    header('Cache-Control: no-store');
    if (brenvik_from_other_site()) {
        brenvik_message_page(t('foreign_title'), t('foreign'), 403);
        exit;
    }
    brenvik_require_login();
    brenvik_take_ticket();
}

// Before it opens a page that changes the event, the program sends by FTP,
// into this folder, a ticket: a file named after the SHA-256 of a random
// token, holding the page and its query; the token itself travels only in
// the page's address (ticket=). The request runs when that file is there,
// was uploaded less than BRENVIK_TICKET_SECONDS ago and names this page with
// exactly this request's values; the file is deleted first, so a ticket
// runs once (a link kept in a history, sent again, runs nothing). Nothing
// on the server lets anyone make a ticket: the files hold no token. Taken
// after the login, so that a browser asking for the login keeps it for the
// request that follows. A request without a query asks for nothing and
// needs none (the organiser opening the page once to log in).
function brenvik_take_ticket(): void
{
    if (($_SERVER['QUERY_STRING'] ?? '') !== '') {
        $ticket = brenvik_ticket_text();
        if ($ticket === null || !brenvik_ticket_matches($ticket)) {
            brenvik_message_page(t('foreign_title'), t('unsigned'), 403);
            exit;
        }
    }
    brenvik_drop_old_tickets();
}

// The text of this request's ticket when it was there and fresh; its file
// is gone either way. Null when there is none to take.
function brenvik_ticket_text(): ?string
{
    $token = $_GET['ticket'] ?? null;
    if (!is_string($token) || preg_match('/^[0-9a-f]{64}$/D', $token) !== 1) {
        return null;
    }
    $path = __DIR__ . '/' . BRENVIK_TICKET_PREFIX . hash('sha256', $token) . '.php';
    clearstatcache(true, $path);
    $time = @filemtime($path);
    $text = @file_get_contents($path);
    // Only the request that deletes the file may use it.
    if ($time === false || $text === false || !@unlink($path)) {
        return null;
    }
    $age = time() - $time;
    return $age >= -60 && $age <= BRENVIK_TICKET_SECONDS ? $text : null;
}

// Whether the ticket names this page and exactly this request's values.
function brenvik_ticket_matches(string $ticket): bool
{
    $lines = explode("\n", $ticket);
    if (count($lines) !== 3 || $lines[0] !== BRENVIK_TICKET_GUARD || $lines[2] !== '') {
        return false;
    }
    $parts = explode('?', $lines[1], 2);
    if (count($parts) !== 2 || $parts[0] !== basename($_SERVER['SCRIPT_FILENAME'] ?? '')) {
        return false;
    }
    parse_str($parts[1], $asked);
    $given = $_GET;
    unset($given['ticket']);
    ksort($asked);
    ksort($given);
    return $asked === $given;
}

// Tickets never taken (a page that was not opened) go once they are stale.
function brenvik_drop_old_tickets(): void
{
    foreach (@scandir(__DIR__) ?: [] as $name) {
        $path = __DIR__ . '/' . $name;
        if (preg_match('/^' . BRENVIK_TICKET_PREFIX . '[0-9a-f]{64}\.php$/D', $name) === 1
            && @filemtime($path) < time() - BRENVIK_TICKET_SECONDS) {
            @unlink($path);
        }
    }
}

// Whether another site caused this request: the browser's Sec-Fetch-Site
// says so when it sends it ("none": typed, a bookmark or a link opened by
// another program; "same-origin": these pages); older browsers are judged
// by an Origin or Referer that names another host.
function brenvik_from_other_site(): bool
{
    $site = $_SERVER['HTTP_SEC_FETCH_SITE'] ?? null;
    if ($site !== null) {
        return $site !== 'none' && $site !== 'same-origin';
    }
    foreach (['HTTP_ORIGIN', 'HTTP_REFERER'] as $header) {
        $address = $_SERVER[$header] ?? null;
        if ($address !== null && !brenvik_names_this_host((string)$address)) {
            return true;
        }
    }
    return false;
}

// Whether an http(s) address names the host and port this request came to
// (the Host header); a Host without a port takes either default port, as a
// proxy in front may have changed the scheme. "null" and the like name none.
function brenvik_names_this_host(string $address): bool
{
    $there = parse_url($address);
    $here = parse_url('http://' . (string)($_SERVER['HTTP_HOST'] ?? ''));
    if (!is_array($there) || !is_array($here) || !isset($there['scheme'], $there['host'], $here['host'])) {
        return false;
    }
    $scheme = strtolower($there['scheme']);
    if ($scheme !== 'http' && $scheme !== 'https') {
        return false;
    }
    if (strcasecmp($there['host'], $here['host']) !== 0) {
        return false;
    }
    $port = $there['port'] ?? ($scheme === 'https' ? 443 : 80);
    return isset($here['port']) ? $port === $here['port'] : ($port === 80 || $port === 443);
}

// The user name and password the browser sent, or [null, null]. CGI and
// FastCGI hostings hand the header over only through the .htaccess rule.
function brenvik_basic_login(): array
{
    if (isset($_SERVER['PHP_AUTH_USER'])) {
        return [(string)$_SERVER['PHP_AUTH_USER'], (string)($_SERVER['PHP_AUTH_PW'] ?? '')];
    }
    $header = $_SERVER['HTTP_AUTHORIZATION'] ?? $_SERVER['REDIRECT_HTTP_AUTHORIZATION'] ?? '';
    if (!is_string($header) || stripos($header, 'Basic ') !== 0) {
        return [null, null];
    }
    $pair = base64_decode(substr($header, 6), true);
    if ($pair === false || strpos($pair, ':') === false) {
        return [null, null];
    }
    [$user, $password] = explode(':', $pair, 2);
    return [$user, $password];
}

// A user name the login takes: printable ASCII without ':' (HTTP Basic
// cannot carry it), at most 64 characters.
function brenvik_valid_login_user(string $user): bool
{
    return preg_match('/^[\x21-\x39\x3B-\x7E]{1,64}$/', $user) === 1;
}

// The whole text of BrenvikAcces.php with this user name and password hash;
// as shipped, both are empty.
function brenvik_login_file(string $user, string $hash): string
{
    return <<<'PHP'
<?php
// The organiser's login for the pages that change the event: CreationEvent.php
// (create, rename) and AdditionArchive.php. MotDePasse.php makes this file's
// text for a user name and password (README.md). With either value empty,
// those pages refuse every request. Never served: asked for as a page, it
// answers "not found".
if (basename($_SERVER['SCRIPT_FILENAME'] ?? '') === basename(__FILE__)) {
    http_response_code(404);
    exit;
}

PHP
        . 'const BRENVIK_LOGIN_USER = ' . var_export($user, true) . ";\n"
        . 'const BRENVIK_LOGIN_HASH = ' . var_export($hash, true) . ";\n";
}

// The resolved path when it exists and stays under the base, else null.
function brenvik_inside(string $path): ?string
{
    $real = realpath($path);
    $base = brenvik_base();
    if ($real === false || strncmp($real, $base . DIRECTORY_SEPARATOR, strlen($base) + 1) !== 0) {
        return null;
    }
    return $real;
}

// The event folder's resolved path when both names are valid and it exists.
function brenvik_event_folder(string $country, string $event): ?string
{
    if (!brenvik_valid_name($country, BRENVIK_COUNTRY_MAX) || !brenvik_valid_name($event, BRENVIK_EVENT_MAX)) {
        return null;
    }
    $path = brenvik_inside(brenvik_base() . '/' . $country . '/' . $event);
    return $path !== null && is_dir($path) ? $path : null;
}

// The program writes Windows-1252; pages are UTF-8.
function brenvik_utf8(string $text): string
{
    static $high = [
        0x80 => 0x20AC, 0x82 => 0x201A, 0x83 => 0x0192, 0x84 => 0x201E, 0x85 => 0x2026, 0x86 => 0x2020,
        0x87 => 0x2021, 0x88 => 0x02C6, 0x89 => 0x2030, 0x8A => 0x0160, 0x8B => 0x2039, 0x8C => 0x0152,
        0x8E => 0x017D, 0x91 => 0x2018, 0x92 => 0x2019, 0x93 => 0x201C, 0x94 => 0x201D, 0x95 => 0x2022,
        0x96 => 0x2013, 0x97 => 0x2014, 0x98 => 0x02DC, 0x99 => 0x2122, 0x9A => 0x0161, 0x9B => 0x203A,
        0x9C => 0x0153, 0x9E => 0x017E, 0x9F => 0x0178,
    ];
    $out = '';
    $length = strlen($text);
    for ($i = 0; $i < $length; $i++) {
        $byte = ord($text[$i]);
        if ($byte < 0x80) {
            $out .= $text[$i];
            continue;
        }
        $code = $byte >= 0xA0 ? $byte : ($high[$byte] ?? 0xFFFD);
        if ($code < 0x800) {
            $out .= chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F));
        } else {
            $out .= chr(0xE0 | ($code >> 12)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
        }
    }
    return $out;
}

// A Windows-1252 text for HTML.
function h(string $text): string
{
    return htmlspecialchars(brenvik_utf8($text), ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5, 'UTF-8');
}

// A page address with its query values encoded, escaped for an attribute.
function brenvik_link(string $page, array $query): string
{
    return htmlspecialchars($page . '?' . http_build_query($query, '', '&', PHP_QUERY_RFC3986),
                            ENT_QUOTES | ENT_HTML5, 'UTF-8');
}

// FR or GB: the lang value, else the browser's first language.
function brenvik_lang(): string
{
    $lang = strtoupper(brenvik_param('lang'));
    if ($lang === 'FR' || $lang === 'GB') {
        return $lang;
    }
    $accept = strtolower($_SERVER['HTTP_ACCEPT_LANGUAGE'] ?? 'fr');
    return strncmp($accept, 'fr', 2) === 0 ? 'FR' : 'GB';
}

function t(string $key): string
{
    static $texts = [
        'FR' => [
            'events' => 'Evénements', 'country' => 'Pays', 'event' => 'Evénement', 'all_events' => 'Tous les événements',
            'no_event' => 'Aucun événement pour le moment.', 'live' => 'Résultats live', 'archives' => 'Résultats archivés',
            'no_archive' => 'Aucun résultat archivé pour le moment.', 'bad_name' => 'Nom refusé.',
            'no_such_event' => "Cet événement n'existe pas.", 'created' => "L'événement a été créé.",
            'exists' => "L'événement existe déjà.", 'renamed' => "L'événement a été renommé.",
            'taken' => 'Un événement porte déjà ce nom.', 'missing' => "L'événement à renommer n'existe pas.",
            'failed' => "L'opération a échoué sur le serveur.", 'bad_action' => 'Action inconnue.',
            'added' => "L'image a été ajoutée aux résultats de l'événement.", 'already' => "L'image figure déjà dans les résultats de l'événement.",
            'no_image' => "L'image n'a pas été trouvée dans le dossier de l'événement.",
            'waiting' => 'Les résultats live apparaîtront ici dès le départ de la course.',
            'refresh' => 'Mise à jour automatique toutes les 15 secondes.', 'video' => 'Vidéo en direct',
            'duration' => 'Durée', 'elapsed' => 'Ecoulé', 'remaining' => 'Restant',
            'pos' => 'Pos', 'bike' => 'N°', 'name' => 'Pilote', 'category' => 'Catégorie', 'club' => 'Club',
            'nation' => 'Nation', 'laps' => 'Tours', 'total' => 'Temps', 'gap_leader' => 'Ecart 1er',
            'gap_previous' => 'Ecart préc.', 'last_lap' => 'Dernier tour', 'best_lap' => 'Meilleur tour',
            'finished' => 'Arrivé', 'retired' => 'Abandon', 'back' => 'Retour',
            'login_title' => 'Identification', 'login' => "Cette page demande l'identifiant et le mot de passe de l'organisateur.",
            'closed_title' => 'Page fermée',
            'foreign_title' => 'Demande refusée',
            'foreign' => "Cette page ne répond pas à une demande venue d'un autre site. Ouvrez-la depuis le programme de chronométrage.",
            'unsigned' => "Cette page ne fait que ce que le programme de chronométrage demande, une seule fois et dans les minutes qui suivent : ce lien ne vient pas du programme, a déjà servi ou a expiré. Refaites l'action depuis le programme.",
            'closed' => "Aucun identifiant n'est réglé sur le serveur : cette page reste fermée (voir BrenvikAcces.php et README.md).",
            'password_title' => 'Identifiant des pages', 'user' => 'Identifiant', 'password' => 'Mot de passe',
            'password_again' => 'Mot de passe (encore)', 'make' => 'Préparer le fichier',
            'password_help' => "Cette page n'enregistre rien. Elle prépare le texte du fichier BrenvikAcces.php : remplacez tout son contenu par ce texte et envoyez-le par FTP dans le dossier BrenvikMotocross.",
            'password_done' => 'Texte de BrenvikAcces.php :',
            'password_bad' => "L'identifiant (lettres, chiffres et signes, sans « : » ni blanc) et les deux mots de passe, identiques, sont à remplir.",
        ],
        'GB' => [
            'events' => 'Events', 'country' => 'Country', 'event' => 'Event', 'all_events' => 'All events',
            'no_event' => 'No event yet.', 'live' => 'Live results', 'archives' => 'Archived results',
            'no_archive' => 'No archived results yet.', 'bad_name' => 'Name refused.',
            'no_such_event' => 'This event does not exist.', 'created' => 'The event has been created.',
            'exists' => 'The event already exists.', 'renamed' => 'The event has been renamed.',
            'taken' => 'An event with this name already exists.', 'missing' => 'The event to rename does not exist.',
            'failed' => 'The operation failed on the server.', 'bad_action' => 'Unknown action.',
            'added' => "The picture has been added to the event's results.", 'already' => "The picture is already in the event's results.",
            'no_image' => "The picture was not found in the event's folder.",
            'waiting' => 'The live results will show here as soon as the race starts.',
            'refresh' => 'Updated automatically every 15 seconds.', 'video' => 'Live video',
            'duration' => 'Duration', 'elapsed' => 'Elapsed', 'remaining' => 'Remaining',
            'pos' => 'Pos', 'bike' => 'No.', 'name' => 'Rider', 'category' => 'Category', 'club' => 'Club',
            'nation' => 'Nation', 'laps' => 'Laps', 'total' => 'Time', 'gap_leader' => 'Gap 1st',
            'gap_previous' => 'Gap prev.', 'last_lap' => 'Last lap', 'best_lap' => 'Best lap',
            'finished' => 'Finished', 'retired' => 'Retired', 'back' => 'Back',
            'login_title' => 'Login', 'login' => "This page asks for the organiser's user name and password.",
            'closed_title' => 'Page closed',
            'foreign_title' => 'Request refused',
            'foreign' => 'This page does not answer a request that came from another site. Open it from the timing program.',
            'unsigned' => 'This page does only what the timing program asks, once and within minutes: this link does not come from the program, has been used already or has expired. Do the action again from the program.',
            'closed' => 'No login is set on the server: this page stays closed (see BrenvikAcces.php and README.md).',
            'password_title' => 'Login of the pages', 'user' => 'User name', 'password' => 'Password',
            'password_again' => 'Password (again)', 'make' => 'Make the file',
            'password_help' => 'This page stores nothing. It makes the text of the file BrenvikAcces.php: replace its whole content with this text and send it by FTP into the BrenvikMotocross folder.',
            'password_done' => 'Text of BrenvikAcces.php:',
            'password_bad' => 'Fill in the user name (letters, digits and signs, no ":" or blank) and the same password twice.',
        ],
    ];
    return $texts[brenvik_lang()][$key] ?? $key;
}

// Folder and file names are shown with blanks for '_'.
function brenvik_shown_name(string $name): string
{
    return h(str_replace('_', ' ', $name));
}

function brenvik_page_start(string $title, int $refreshSeconds = 0): void
{
    header('Content-Type: text/html; charset=UTF-8');
    header('X-Content-Type-Options: nosniff');
    $lang = brenvik_lang() === 'FR' ? 'fr' : 'en';
    echo "<!DOCTYPE html>\n<html lang=\"$lang\">\n<head>\n<meta charset=\"UTF-8\">\n";
    echo "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    if ($refreshSeconds > 0) {
        echo "<meta http-equiv=\"refresh\" content=\"$refreshSeconds\">\n";
    }
    echo '<title>' . $title . "</title>\n<style>\n" . BRENVIK_STYLE . "</style>\n</head>\n<body>\n";
}

function brenvik_page_end(): void
{
    echo "</body>\n</html>\n";
}

// A short page with one message; status is the HTTP status.
function brenvik_message_page(string $title, string $message, int $status, array $links = []): void
{
    http_response_code($status);
    brenvik_page_start(htmlspecialchars($title, ENT_QUOTES, 'UTF-8'));
    echo '<main><h1>' . htmlspecialchars($title, ENT_QUOTES, 'UTF-8') . '</h1>';
    echo '<p class="' . ($status < 400 ? 'ok' : 'error') . '">' . htmlspecialchars($message, ENT_QUOTES, 'UTF-8') . '</p>';
    foreach ($links as $text => $href) {
        echo '<p><a href="' . $href . '">' . htmlspecialchars($text, ENT_QUOTES, 'UTF-8') . '</a></p>';
    }
    echo '</main>';
    brenvik_page_end();
}

// The event's archived images, in the order they were added, that are
// still in its folder.
function brenvik_archives(string $folder): array
{
    $list = @file($folder . '/' . BRENVIK_ARCHIVE_LIST, FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES);
    if ($list === false) {
        return [];
    }
    $shown = [];
    foreach ($list as $name) {
        if (brenvik_valid_name($name, BRENVIK_IMAGE_MAX) && is_file($folder . '/' . $name)) {
            $shown[$name] = true;
        }
    }
    return array_keys($shown);
}

// Links to the images of an event, for its country and event folder names.
function brenvik_archive_list(string $country, string $event, string $folder): void
{
    echo '<h2>' . htmlspecialchars(t('archives'), ENT_QUOTES, 'UTF-8') . '</h2>';
    $archives = brenvik_archives($folder);
    if (!$archives) {
        echo '<p>' . htmlspecialchars(t('no_archive'), ENT_QUOTES, 'UTF-8') . '</p>';
        return;
    }
    echo '<ul class="archives">';
    foreach ($archives as $image) {
        $href = htmlspecialchars(rawurlencode($country) . '/' . rawurlencode($event) . '/' . rawurlencode($image),
                                 ENT_QUOTES | ENT_HTML5, 'UTF-8');
        $shown = preg_replace('/\.jpe?g$/i', '', $image);
        $shown = preg_replace('/^i_n_t_/', '', $shown);
        echo '<li><a href="' . $href . '">' . brenvik_shown_name($shown) . '</a></li>';
    }
    echo '</ul>';
}

const BRENVIK_STYLE = <<<'CSS'
body { margin: 0; font-family: Arial, Helvetica, sans-serif; background: #f2f4f7; color: #1a1a1a; }
main { max-width: 1100px; margin: 0 auto; padding: 12px; }
h1 { font-size: 1.5em; margin: 8px 0 12px; }
h2 { font-size: 1.15em; margin: 18px 0 8px; }
a { color: #0b4f9c; }
p.ok { color: #17632a; font-weight: bold; }
p.error { color: #a01818; font-weight: bold; }
ul { padding-left: 1.2em; }
li { margin: 4px 0; }
.clock { display: flex; flex-wrap: wrap; gap: 8px; margin: 0 0 12px; }
.clock div { background: #12263f; color: #fff; border-radius: 6px; padding: 6px 12px; min-width: 6.5em; }
.clock span { display: block; font-size: 0.75em; opacity: 0.8; }
.clock b { font-size: 1.4em; font-variant-numeric: tabular-nums; }
table.live { width: 100%; border-collapse: collapse; background: #fff; font-size: 0.95em; }
table.live th { background: #12263f; color: #fff; text-align: left; padding: 6px 5px; position: sticky; top: 0; }
table.live td { padding: 6px 5px; border-bottom: 1px solid #dde2ea; font-variant-numeric: tabular-nums; }
table.live tr:nth-child(even) td { background: #f6f8fb; }
table.live td.pos { font-weight: bold; text-align: center; }
table.live td.name { font-weight: bold; }
table.live tr.retired td { color: #8a8a8a; }
.badge { display: inline-block; font-size: 0.75em; font-weight: bold; border-radius: 4px; padding: 1px 5px; margin-left: 2px; white-space: nowrap; }
.badge.fin { background: #e3f3e6; color: #17632a; }
.badge.fin i { display: inline-block; width: 0.9em; height: 0.9em; margin-right: 4px; vertical-align: -0.1em;
  background: repeating-conic-gradient(#111 0 25%, #fff 0 50%) 0 0 / 0.45em 0.45em; border: 1px solid #111; }
.badge.ab { background: #f8e1e1; color: #a01818; }
.note { font-size: 0.8em; color: #555; }
.video { margin: 10px 0; }
@media (max-width: 700px) {
  main { padding: 6px; }
  h1 { font-size: 1.2em; }
  table.live { font-size: 0.85em; }
  table.live .wide { display: none; }
  table.live th, table.live td { padding: 5px 3px; }
  .badge { display: table; margin: 2px 0 0; }
  .clock div { min-width: 5em; padding: 4px 8px; }
  .clock b { font-size: 1.1em; }
}
CSS;
