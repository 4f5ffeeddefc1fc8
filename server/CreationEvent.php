<?php
// Creates or renames an event folder for the timing program:
//   ?action=create&payssaisie=COUNTRY&eventsaisie=EVENT
//       makes COUNTRY/EVENT/ (an existing folder is no error);
//   ?action=rename&payssaisie=NEWCOUNTRY&paysfichier=OLDCOUNTRY
//                 &eventsaisie=NEWEVENT&eventfichier=OLDEVENT
//       moves OLDCOUNTRY/OLDEVENT/ with its files to NEWCOUNTRY/NEWEVENT/.
// The program then finds the folder by FTP. The organiser's login is asked
// first (BrenvikAcces.php, README.md), and the request runs only with the
// ticket the program placed for it (brenvik_changing_page).

declare(strict_types=1);
require __DIR__ . '/BrenvikCommun.php';
brenvik_changing_page();

$title = t('event');
$action = brenvik_param('action');
$newCountry = brenvik_param('payssaisie');
$newEvent = brenvik_param('eventsaisie');
$base = brenvik_base();

// COUNTRY/ made if missing; its resolved path, or null when it cannot be
// made or would leave the base.
function country_folder(string $base, string $country): ?string
{
    $path = $base . '/' . $country;
    if (!is_dir($path)) {
        @mkdir($path, 0755);
    }
    $real = brenvik_inside($path);
    return $real !== null && is_dir($real) ? $real : null;
}

function event_links(string $country, string $event): array
{
    $query = ['lang' => brenvik_lang(), 'country' => $country, 'event' => $event];
    return [t('live') => brenvik_link('Live.php', $query), t('events') => brenvik_link('ListeEvents.php', $query)];
}

if ($action !== 'create' && $action !== 'rename') {
    brenvik_message_page($title, t('bad_action'), 400);
    exit;
}
if (!brenvik_valid_name($newCountry, BRENVIK_COUNTRY_MAX) || !brenvik_valid_name($newEvent, BRENVIK_EVENT_MAX)) {
    brenvik_message_page($title, t('bad_name'), 400);
    exit;
}

if ($action === 'create') {
    $countryPath = country_folder($base, $newCountry);
    if ($countryPath === null) {
        brenvik_message_page($title, t('failed'), 500);
        exit;
    }
    $eventPath = $countryPath . '/' . $newEvent;
    $existed = is_dir($eventPath);
    if (!$existed) {
        @mkdir($eventPath, 0755);
    }
    $real = brenvik_inside($eventPath);
    if ($real === null || !is_dir($real)) {
        brenvik_message_page($title, t('failed'), 500);
        exit;
    }
    brenvik_message_page($title, t($existed ? 'exists' : 'created'), 200, event_links($newCountry, $newEvent));
    exit;
}

$oldCountry = brenvik_param('paysfichier');
$oldEvent = brenvik_param('eventfichier');
if (!brenvik_valid_name($oldCountry, BRENVIK_COUNTRY_MAX) || !brenvik_valid_name($oldEvent, BRENVIK_EVENT_MAX)) {
    brenvik_message_page($title, t('bad_name'), 400);
    exit;
}
$source = brenvik_event_folder($oldCountry, $oldEvent);
if ($source === null) {
    brenvik_message_page($title, t('missing'), 404);
    exit;
}
if (file_exists($base . '/' . $newCountry . '/' . $newEvent)) {
    brenvik_message_page($title, t('taken'), 409);
    exit;
}
$countryPath = country_folder($base, $newCountry);
if ($countryPath === null || !@rename($source, $countryPath . '/' . $newEvent)) {
    brenvik_message_page($title, t('failed'), 500);
    exit;
}
brenvik_message_page($title, t('renamed'), 200, event_links($newCountry, $newEvent));
