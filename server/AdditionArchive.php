<?php
// Takes an uploaded report image into an event's archived results:
//   ?country=COUNTRY&event=EVENT&seriearchive=NAME.JPEG
// The image must already be in COUNTRY/EVENT/ (the program uploads it by FTP
// first); it is listed once, in the order of its first addition. The
// organiser's login is asked first (BrenvikAcces.php, README.md), and the
// request runs only with the ticket the program placed for it
// (brenvik_changing_page).

declare(strict_types=1);
require __DIR__ . '/BrenvikCommun.php';
brenvik_changing_page();

$country = brenvik_param('country');
$event = brenvik_param('event');
$image = brenvik_param('seriearchive');
$title = t('archives');

if (!brenvik_valid_name($country, BRENVIK_COUNTRY_MAX) || !brenvik_valid_name($event, BRENVIK_EVENT_MAX)
    || !brenvik_valid_name($image, BRENVIK_IMAGE_MAX) || !preg_match('/\.jpe?g$/i', $image)) {
    brenvik_message_page($title, t('bad_name'), 400);
    exit;
}
$folder = brenvik_event_folder($country, $event);
if ($folder === null) {
    brenvik_message_page($title, t('no_such_event'), 404);
    exit;
}
if (brenvik_inside($folder . '/' . $image) === null || !is_file($folder . '/' . $image)) {
    brenvik_message_page($title, t('no_image'), 404);
    exit;
}

$list = fopen($folder . '/' . BRENVIK_ARCHIVE_LIST, 'c+');
if ($list === false) {
    brenvik_message_page($title, t('failed'), 500);
    exit;
}
flock($list, LOCK_EX);
$listed = [];
while (($line = fgets($list)) !== false) {
    $listed[rtrim($line, "\r\n")] = true;
}
$already = isset($listed[$image]);
if (!$already) {
    fseek($list, 0, SEEK_END);
    fwrite($list, $image . "\n");
    fflush($list);
}
flock($list, LOCK_UN);
fclose($list);

http_response_code(200);
brenvik_page_start(h(str_replace('_', ' ', $event)));
echo '<main><h1>' . brenvik_shown_name($event) . '</h1>';
echo '<p class="ok">' . htmlspecialchars(t($already ? 'already' : 'added'), ENT_QUOTES, 'UTF-8') . '</p>';
brenvik_archive_list($country, $event, $folder);
echo '<p><a href="' . brenvik_link('ListeEvents.php', ['lang' => brenvik_lang(), 'country' => $country, 'event' => $event])
    . '">' . htmlspecialchars(t('events'), ENT_QUOTES, 'UTF-8') . '</a></p></main>';
brenvik_page_end();
