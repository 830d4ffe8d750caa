<?php
// Every request of the reference server comes through here:
//   php -S 127.0.0.1:8080 -t server/public server/public/index.php
declare(strict_types=1);

require dirname(__DIR__) . '/lib/Skyvane.php';

const MAX_BODY = 16384;

function reply(int $status, array $body): void
{
    http_response_code($status);
    header('Content-Type: application/json');
    header('Cache-Control: no-store');
    echo json_encode($body, JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE);
}

$path = parse_url($_SERVER['REQUEST_URI'] ?? '/', PHP_URL_PATH) ?: '/';
$method = $_SERVER['REQUEST_METHOD'] ?? 'GET';

if (preg_match('#^/flags/([a-z]{2})/flat/64\.png$#', $path, $m)) {
    header('Content-Type: image/png');
    header('Cache-Control: max-age=86400');
    echo flag_png($m[1]);
    return true;
}

if ($path === '/json/' || $path === '/json') {
    reply(200, ['status' => 'success', 'countryCode' => Config::country()]);
    return true;
}

$routes = [
    '/orvane-server/updateInfo.php' => [Api::class, 'updateInfo'],
    '/orvane-server/getRankTable.php' => [Api::class, 'getRankTable'],
    '/orvane-server/coupon.php' => [Api::class, 'coupon'],
];
if (!isset($routes[$path])) {
    reply(404, ['success' => false, 'error' => 'no such endpoint']);
    return true;
}
if ($method !== 'POST') {
    header('Allow: POST');
    reply(405, ['success' => false, 'error' => 'POST only']);
    return true;
}
// The form is read from the body itself, at most MAX_BODY + 1 bytes of it: a chunked body has
// no length to trust, and a declared length is only a claim.
if ((int)($_SERVER['CONTENT_LENGTH'] ?? 0) > MAX_BODY) {
    reply(413, ['success' => false, 'error' => 'form too large']);
    return true;
}
$body = file_get_contents('php://input', false, null, 0, MAX_BODY + 1);
if ($body === false || strlen($body) > MAX_BODY) {
    reply(413, ['success' => false, 'error' => 'form too large']);
    return true;
}
$form = [];
parse_str($body, $form);

try {
    [$status, $reply] = call_user_func($routes[$path], Db::open(), $form);
    reply($status, $reply);
} catch (BadRequest $e) {
    reply(400, ['success' => false, 'error' => $e->getMessage()]);
} catch (NotMigrated $e) {
    error_log('skyvane server: ' . $e->getMessage() . ': run php server/bin/migrate.php');
    reply(503, ['success' => false, 'error' => 'the database is not set up']);
} catch (Throwable $e) {
    if (Db::isMissingTable($e)) {
        error_log('skyvane server: the database has no tables: run php server/bin/migrate.php');
        reply(503, ['success' => false, 'error' => 'the database is not set up']);
    } else {
        error_log('skyvane server: ' . $e->getMessage());
        reply(500, ['success' => false, 'error' => 'server error']);
    }
}
return true;
