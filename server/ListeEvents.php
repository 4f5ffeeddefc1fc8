<?php
// The events of the results server, in French (lang=FR) or English (lang=GB):
//   ?country=_&event=_     every country with its events
//   ?country=C&event=_     the events of country C
//   ?country=C&event=E     event E: its live results and archived results

declare(strict_types=1);
require __DIR__ . '/BrenvikCommun.php';

$lang = brenvik_lang();
$country = brenvik_param('country');
$event = brenvik_param('event');
if ($country === '') {
    $country = '_';
}
if ($event === '') {
    $event = '_';
}

// The folders under a folder whose names the pages accept, sorted.
function sub_folders(string $folder, int $max): array
{
    $names = [];
    foreach (@scandir($folder) ?: [] as $name) {
        if (brenvik_valid_name($name, $max) && is_dir($folder . '/' . $name)
            && brenvik_inside($folder . '/' . $name) !== null) {
            $names[] = $name;
        }
    }
    sort($names, SORT_STRING);
    return $names;
}

function event_item(string $lang, string $country, string $event): string
{
    $query = ['lang' => $lang, 'country' => $country, 'event' => $event];
    return '<li><a href="' . brenvik_link('ListeEvents.php', $query) . '">' . brenvik_shown_name($event)
        . '</a> &middot; <a href="' . brenvik_link('Live.php', $query) . '">'
        . htmlspecialchars(t('live'), ENT_QUOTES, 'UTF-8') . '</a></li>';
}

if ($event !== '_') {
    $folder = brenvik_event_folder($country, $event);
    if ($folder === null) {
        brenvik_message_page(t('events'), t('no_such_event'), 404,
                             [t('all_events') => brenvik_link('ListeEvents.php', ['lang' => $lang, 'country' => '_', 'event' => '_'])]);
        exit;
    }
    $query = ['lang' => $lang, 'country' => $country, 'event' => $event];
    brenvik_page_start(brenvik_shown_name($event));
    echo '<main><h1>' . brenvik_shown_name($event) . '</h1>';
    echo '<p>' . htmlspecialchars(t('country'), ENT_QUOTES, 'UTF-8') . ' : ' . brenvik_shown_name($country) . '</p>';
    echo '<p><a href="' . brenvik_link('Live.php', $query) . '">' . htmlspecialchars(t('live'), ENT_QUOTES, 'UTF-8') . '</a></p>';
    brenvik_archive_list($country, $event, $folder);
    echo '<p><a href="' . brenvik_link('ListeEvents.php', ['lang' => $lang, 'country' => '_', 'event' => '_']) . '">'
        . htmlspecialchars(t('all_events'), ENT_QUOTES, 'UTF-8') . '</a></p></main>';
    brenvik_page_end();
    exit;
}

$base = brenvik_base();
if ($country === '_') {
    $countries = sub_folders($base, BRENVIK_COUNTRY_MAX);
} elseif (brenvik_valid_name($country, BRENVIK_COUNTRY_MAX) && brenvik_inside($base . '/' . $country) !== null
          && is_dir($base . '/' . $country)) {
    $countries = [$country];
} else {
    brenvik_message_page(t('events'), t('no_such_event'), 404);
    exit;
}

brenvik_page_start(htmlspecialchars(t('events'), ENT_QUOTES, 'UTF-8'));
echo '<main><h1>' . htmlspecialchars(t('events'), ENT_QUOTES, 'UTF-8') . '</h1>';
$any = false;
foreach ($countries as $name) {
    $events = sub_folders($base . '/' . $name, BRENVIK_EVENT_MAX);
    if (!$events) {
        continue;
    }
    $any = true;
    echo '<h2>' . brenvik_shown_name($name) . '</h2><ul>';
    foreach ($events as $eventName) {
        echo event_item($lang, $name, $eventName);
    }
    echo '</ul>';
}
if (!$any) {
    echo '<p>' . htmlspecialchars(t('no_event'), ENT_QUOTES, 'UTF-8') . '</p>';
}
echo '</main>';
brenvik_page_end();
