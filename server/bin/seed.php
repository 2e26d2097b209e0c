<?php
// Seeds a data folder directly (tests, demos); prints the new id.
//   php seed.php DATA user ID PASSWORD GRADE QUOTA_BYTES [BLOCKED]
//   php seed.php DATA folder USER_ID PATH            (a/b/c, created as needed; prints the last id)
//   php seed.php DATA file USER_ID FOLDER_PATH NAME LOCAL_FILE

declare(strict_types=1);

if ($argc < 3) {
    fwrite(STDERR, "usage: php seed.php DATA (user|folder|file) ...\n");
    exit(2);
}
putenv('TOVEK_DATA=' . $argv[1]);
require dirname(__DIR__) . '/lib/config.php';
require dirname(__DIR__) . '/lib/db.php';
require dirname(__DIR__) . '/lib/text.php';

$db = tv_db_open(tv_cfg_str('db_path'));
if ($db === null) {
    fwrite(STDERR, "no database in {$argv[1]}\n");
    exit(1);
}

function seed_owner(PDO $db, string $userId): int
{
    $u = tv_q1($db, 'SELECT id FROM users WHERE user_id = ?', [$userId]);
    if ($u === null) {
        fwrite(STDERR, "no user $userId\n");
        exit(1);
    }
    return (int)$u['id'];
}

function seed_folder(PDO $db, int $owner, string $path): int
{
    $parent = 0;
    foreach (explode('/', $path) as $part) {
        if ($part === '') {
            continue;
        }
        if (!tv_valid_name($part)) {
            fwrite(STDERR, "bad name $part\n");
            exit(1);
        }
        $f = tv_q1($db, 'SELECT id FROM folders WHERE owner = ? AND parent = ? AND name = ?', [$owner, $parent, $part]);
        if ($f === null) {
            tv_q($db, 'INSERT INTO folders (owner, parent, name, created) VALUES (?, ?, ?, ?)', [$owner, $parent, $part, time()]);
            $parent = (int)$db->lastInsertId();
        } else {
            $parent = (int)$f['id'];
        }
    }
    return $parent;
}

switch ($argv[2]) {
    case 'user':
        [, , , $id, $pass, $grade, $quota] = $argv + array_fill(0, 7, '');
        tv_q($db, 'INSERT INTO users (user_id, pass_hash, grade, blocked, quota) VALUES (?, ?, ?, ?, ?)',
            [$id, password_hash($pass, PASSWORD_DEFAULT), (int)$grade, (int)($argv[7] ?? 0), (int)$quota]);
        echo $db->lastInsertId(), "\n";
        break;
    case 'folder':
        echo seed_folder($db, seed_owner($db, $argv[3] ?? ''), $argv[4] ?? ''), "\n";
        break;
    case 'file':
        $owner = seed_owner($db, $argv[3] ?? '');
        $folder = seed_folder($db, $owner, $argv[4] ?? '');
        $name = $argv[5] ?? '';
        $local = $argv[6] ?? '';
        if (!tv_valid_name($name) || !is_file($local)) {
            fwrite(STDERR, "bad name or missing file\n");
            exit(1);
        }
        tv_q($db, 'INSERT INTO files (owner, folder, name, size, created) VALUES (?, ?, ?, ?, ?)',
            [$owner, $folder, $name, filesize($local), time()]);
        $id = (int)$db->lastInsertId();
        $dir = tv_cfg_str('storage_dir') . '/u' . $owner;
        if (!is_dir($dir)) {
            mkdir($dir, 0700, true);
        }
        copy($local, "$dir/$id");
        echo $id, "\n";
        break;
    default:
        fwrite(STDERR, "unknown seed kind\n");
        exit(2);
}
