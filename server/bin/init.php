<?php
// First start of a data folder: configuration with the defaults, database with the seeded
// accounts, storage and upload folders, the server's secret. Leaves existing pieces alone.
//   php init.php DATA_DIR

declare(strict_types=1);

$data = $argv[1] ?? '';
if ($data === '') {
    fwrite(STDERR, "usage: php init.php DATA_DIR\n");
    exit(2);
}
putenv('TOVEK_DATA=' . $data);
require dirname(__DIR__) . '/lib/config.php';
require dirname(__DIR__) . '/lib/db.php';

foreach ([$data, "$data/storage", "$data/tmp"] as $dir) {
    if (!is_dir($dir) && !mkdir($dir, 0700, true)) {
        fwrite(STDERR, "cannot create $dir\n");
        exit(1);
    }
}
if (!is_file("$data/config.json")) {
    file_put_contents("$data/config.json",
        json_encode(tv_default_config(), JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE) . "\n");
}
if (!is_file("$data/secret.key")) {
    file_put_contents("$data/secret.key", bin2hex(random_bytes(32)));
    chmod("$data/secret.key", 0600);
}
$dbPath = "$data/tovek.sqlite";
if (!is_file($dbPath)) {
    $db = tv_db_create($dbPath);
    $seed = [
        // ID, password, grade, quota in bytes (0: unlimited)
        ['admin', getenv('TOVEK_ADMIN_PASSWORD') ?: 'tv123', 10, 0],
        ['user1', 'pass1', 0, 10 * 1048576],
    ];
    $st = $db->prepare('INSERT INTO users (user_id, pass_hash, grade, blocked, quota) VALUES (?, ?, ?, 0, ?)');
    foreach ($seed as [$id, $pass, $grade, $quota]) {
        $st->execute([$id, password_hash($pass, PASSWORD_DEFAULT), $grade, $quota]);
    }
}
