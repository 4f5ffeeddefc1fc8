<?php
// The public live results of an event, read from the MotocrossLive.txt that
// the timing program uploads during the race; the page reloads itself every
// 15 seconds:  ?country=C&event=E[&lang=FR|GB]
//
// The file is Windows-1252 with LF line ends: a row count (not trusted: it
// may not match a file caught half uploaded), the clock line, one line per
// rider (11 fields, "Fin" and "A" marks, each followed by TAB), the race name
// ("i_n_t_" prefix for an international race, "2" for none) and the video link.

declare(strict_types=1);
require __DIR__ . '/BrenvikCommun.php';

const ROW_FIELDS = 13;
const MAX_ROWS = 100;

$lang = brenvik_lang();
$country = brenvik_param('country');
$event = brenvik_param('event');
$folder = brenvik_event_folder($country, $event);
if ($folder === null) {
    brenvik_message_page(t('live'), t('no_such_event'), 404,
                         [t('all_events') => brenvik_link('ListeEvents.php', ['lang' => $lang, 'country' => '_', 'event' => '_'])]);
    exit;
}

$clock = ['', '', ''];
$rows = [];
$raceName = '';
$videoLink = '';
$text = @file_get_contents($folder . '/' . BRENVIK_LIVE_FILE);
if ($text !== false) {
    $lines = explode("\n", str_replace("\r", '', $text));
    if (count($lines) > 1) {
        $clock = array_pad(array_slice(explode("\t", $lines[1]), 0, 3), 3, '');
    }
    $i = 2;
    while ($i < count($lines) && count($rows) < MAX_ROWS) {
        $fields = explode("\t", $lines[$i]);
        if (count($fields) <= ROW_FIELDS) {
            break;
        }
        $rows[] = $fields;
        $i++;
    }
    $raceName = explode("\t", $lines[$i] ?? '')[0];
    $videoLink = trim(explode("\t", $lines[$i + 1] ?? '')[0]);
}

$international = strncmp($raceName, 'i_n_t_', 6) === 0;
$title = $international ? substr($raceName, 6) : $raceName;
if ($title === '2' || $title === '') {
    $title = str_replace('_', ' ', $event);
}
$showVideo = preg_match('~^https?://[^\s"<>]+$~i', $videoLink) === 1;

// Columns: field index, header text key, class (wide: hidden on phones).
$columns = [
    [0, 'pos', 'pos'], [1, 'bike', ''], [2, 'name', 'name'], [3, 'category', 'wide'],
    [4, $international ? 'nation' : 'club', 'wide'], [5, 'laps', ''], [6, 'total', ''],
    [7, 'gap_leader', ''], [8, 'gap_previous', 'wide'], [9, 'last_lap', 'wide'], [10, 'best_lap', ''],
];

brenvik_page_start(h($title) . ' - ' . htmlspecialchars(t('live'), ENT_QUOTES, 'UTF-8'), 15);
echo '<main><h1>' . h($title) . '</h1>';
if ($text === false) {
    echo '<p>' . htmlspecialchars(t('waiting'), ENT_QUOTES, 'UTF-8') . '</p>';
} else {
    echo '<div class="clock">';
    foreach (['duration', 'elapsed', 'remaining'] as $k => $key) {
        if ($clock[$k] !== '') {
            echo '<div><span>' . htmlspecialchars(t($key), ENT_QUOTES, 'UTF-8') . '</span><b>' . h($clock[$k]) . '</b></div>';
        }
    }
    echo '</div>';
    if ($showVideo) {
        echo '<p class="video"><a href="' . h($videoLink) . '" rel="noopener noreferrer" target="_blank">'
            . htmlspecialchars(t('video'), ENT_QUOTES, 'UTF-8') . '</a></p>';
    }
    echo '<table class="live"><thead><tr>';
    foreach ($columns as [$index, $key, $class]) {
        echo '<th' . ($class === 'wide' ? ' class="wide"' : '') . '>' . htmlspecialchars(t($key), ENT_QUOTES, 'UTF-8') . '</th>';
    }
    echo '</tr></thead><tbody>';
    foreach ($rows as $fields) {
        $retired = $fields[12] === 'A';
        echo '<tr' . ($retired ? ' class="retired"' : '') . '>';
        foreach ($columns as [$index, $key, $class]) {
            echo '<td' . ($class !== '' ? ' class="' . $class . '"' : '') . '>' . h($fields[$index]);
            if ($key === 'name') {
                // The marks sit with the name, so the table stays narrow on phones.
                if ($fields[11] === 'Fin') {
                    echo ' <span class="badge fin"><i></i>' . htmlspecialchars(t('finished'), ENT_QUOTES, 'UTF-8') . '</span>';
                }
                if ($retired) {
                    echo ' <span class="badge ab">' . htmlspecialchars(t('retired'), ENT_QUOTES, 'UTF-8') . '</span>';
                }
            }
            echo '</td>';
        }
        echo '</tr>';
    }
    echo '</tbody></table>';
}
echo '<p class="note">' . htmlspecialchars(t('refresh'), ENT_QUOTES, 'UTF-8') . '</p>';
echo '<p class="note"><a href="' . brenvik_link('ListeEvents.php', ['lang' => $lang, 'country' => $country, 'event' => $event])
    . '">' . htmlspecialchars(t('archives'), ENT_QUOTES, 'UTF-8') . '</a></p></main>';
brenvik_page_end();
