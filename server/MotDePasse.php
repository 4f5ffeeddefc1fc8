<?php
// Makes the text of BrenvikAcces.php for the organiser's user name and
// password: the password is kept only as its hash (password_hash). The page
// stores nothing and changes nothing on the server; the organiser sends the
// file by FTP.  ?lang=FR|GB

declare(strict_types=1);
require __DIR__ . '/BrenvikCommun.php';

header('Cache-Control: no-store');
$user = '';
$text = null;
$refused = false;
if (($_SERVER['REQUEST_METHOD'] ?? 'GET') === 'POST') {
    $user = is_string($_POST['user'] ?? null) ? $_POST['user'] : '';
    $password = is_string($_POST['password'] ?? null) ? $_POST['password'] : '';
    $again = is_string($_POST['again'] ?? null) ? $_POST['again'] : '';
    if (brenvik_valid_login_user($user) && $password !== '' && hash_equals($password, $again)) {
        $text = brenvik_login_file($user, password_hash($password, PASSWORD_DEFAULT));
    } else {
        $refused = true;
    }
}

function text_of(string $key): string
{
    return htmlspecialchars(t($key), ENT_QUOTES, 'UTF-8');
}

$lang = brenvik_lang();
http_response_code($refused ? 400 : 200);
brenvik_page_start(text_of('password_title'));
echo '<main><h1>' . text_of('password_title') . '</h1>';
echo '<p>' . text_of('password_help') . '</p>';
if ($refused) {
    echo '<p class="error">' . text_of('password_bad') . '</p>';
}
if ($text !== null) {
    echo '<p class="ok">' . text_of('password_done') . '</p>';
    echo '<textarea id="file" rows="14" cols="90" readonly>' . htmlspecialchars($text, ENT_QUOTES, 'UTF-8') . '</textarea>';
}
echo '<form method="post" action="' . brenvik_link('MotDePasse.php', ['lang' => $lang]) . '">';
echo '<p><label>' . text_of('user') . '<br><input name="user" autocomplete="off" value="'
    . htmlspecialchars($user, ENT_QUOTES, 'UTF-8') . '"></label></p>';
echo '<p><label>' . text_of('password') . '<br><input type="password" name="password" autocomplete="new-password"></label></p>';
echo '<p><label>' . text_of('password_again') . '<br><input type="password" name="again" autocomplete="new-password"></label></p>';
echo '<p><button type="submit">' . text_of('make') . '</button></p></form></main>';
brenvik_page_end();
