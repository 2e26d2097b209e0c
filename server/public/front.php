<?php
// Every request under /webhard/ lands here (php -S router or nginx); the script name in the
// path picks the handler, so the names are configuration, not files.

declare(strict_types=1);

$lib = dirname(__DIR__) . '/lib';
require $lib . '/config.php';
require $lib . '/cipher.php';
require $lib . '/db.php';
require $lib . '/text.php';
require $lib . '/request.php';
require $lib . '/tree.php';
$handlers = dirname(__DIR__) . '/handlers';

// Lets whoever started this server tell it apart from another one on the same port.
header('X-Tovek-Instance: ' . md5(tv_data_dir()));

$path = (string)parse_url((string)($_SERVER['REQUEST_URI'] ?? '/'), PHP_URL_PATH);
$name = '';
if (preg_match('~^/webhard/([^/]+)$~', $path, $m)) {
    $name = rawurldecode($m[1]);
}

$roles = [
    'settings_script' => 'settings.php',
    'update_script' => 'update.php',
    'url_get_folder_list' => 'folder_list.php',
    'url_get_file_list' => 'file_list.php',
    'url_get_child_list' => 'child_list.php',
    'url_file_post' => 'upload.php',
    'url_wh_order' => 'order.php',
    'url_file_download' => 'download.php',
];
$handler = null;
if ($name !== '') {
    foreach ($roles as $key => $file) {
        if (tv_cfg_str($key) === $name) {
            $handler = $file;
            break;
        }
    }
}

try {
    if ($handler === null) {
        tv_fail('Not Found', 404);
    }
    require $handlers . '/' . $handler;
} catch (TvReply $reply) {
    if (!headers_sent()) {
        tv_send_text($reply->text, $reply->status);
    }
} catch (Throwable $e) {
    error_log('tovek server: ' . $e->getMessage() . ' at ' . $e->getFile() . ':' . $e->getLine());
    if (!headers_sent()) {
        tv_send_text('###_SERVER_ERROR_###', 500);
    }
}
