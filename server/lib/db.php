<?php
// The SQLite database: accounts, folders, files. Prepared statements only.

declare(strict_types=1);

const TV_SCHEMA = <<<'SQL'
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL UNIQUE,
    pass_hash TEXT NOT NULL,
    grade INTEGER NOT NULL DEFAULT 0,
    blocked INTEGER NOT NULL DEFAULT 0,
    quota INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS folders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner INTEGER NOT NULL,
    parent INTEGER NOT NULL,
    name TEXT NOT NULL,
    created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS folders_parent ON folders(owner, parent);
CREATE TABLE IF NOT EXISTS files (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner INTEGER NOT NULL,
    folder INTEGER NOT NULL,
    name TEXT NOT NULL,
    size INTEGER NOT NULL,
    created INTEGER NOT NULL,
    downloads INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS files_folder ON files(owner, folder);
SQL;

// Every command carries the password; remembering a keyed digest of a verified one spares a
// slow password_verify() per request.
const TV_LOGIN_CACHE_SCHEMA = 'CREATE TABLE IF NOT EXISTS login_cache ('
    . 'user INTEGER NOT NULL, mac TEXT NOT NULL, PRIMARY KEY (user, mac))';

// Opens an existing database; a missing file is a broken installation, not a fresh one.
function tv_db_open(string $path): ?PDO
{
    if (!is_file($path)) {
        return null;
    }
    try {
        $db = new PDO('sqlite:' . $path, null, null, [
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
            PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
        ]);
        $db->exec('PRAGMA busy_timeout = 10000');
        $db->exec('PRAGMA foreign_keys = ON');
        $db->query('SELECT 1 FROM users LIMIT 1');
        $db->exec(TV_LOGIN_CACHE_SCHEMA);
        return $db;
    } catch (Throwable $e) {
        return null;
    }
}

function tv_db_create(string $path): PDO
{
    $db = new PDO('sqlite:' . $path, null, null, [
        PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
        PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
    ]);
    $db->exec('PRAGMA journal_mode = WAL');
    $db->exec(TV_SCHEMA);
    $db->exec(TV_LOGIN_CACHE_SCHEMA);
    return $db;
}

function tv_q(PDO $db, string $sql, array $args = []): PDOStatement
{
    $st = $db->prepare($sql);
    $st->execute($args);
    return $st;
}

function tv_q1(PDO $db, string $sql, array $args = []): ?array
{
    $row = tv_q($db, $sql, $args)->fetch();
    return $row === false ? null : $row;
}

function tv_user_used(PDO $db, int $uid): int
{
    $row = tv_q1($db, 'SELECT COALESCE(SUM(size), 0) AS used FROM files WHERE owner = ?', [$uid]);
    return (int)$row['used'];
}

// Write transactions take the write lock at once: a deferred one that reads first can fail
// when another worker commits in between.
function tv_tx_begin(PDO $db): void
{
    $db->exec('BEGIN IMMEDIATE');
}

function tv_tx_commit(PDO $db): void
{
    $db->exec('COMMIT');
}

function tv_tx_rollback(PDO $db): void
{
    $db->exec('ROLLBACK');
}
