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
const BRENVIK_LOGIN_USER = '';
const BRENVIK_LOGIN_HASH = '';
