<?php
// Folders and files of one account. Every query is bound to the owner, so an id of another
// account behaves as if it did not exist.

declare(strict_types=1);

function tv_folder(TvRequest $r, int $id): ?array
{
    return tv_q1($r->db, 'SELECT * FROM folders WHERE id = ? AND owner = ?', [$id, (int)$r->user['id']]);
}

function tv_file(TvRequest $r, int $id): ?array
{
    return tv_q1($r->db, 'SELECT * FROM files WHERE id = ? AND owner = ?', [$id, (int)$r->user['id']]);
}

// 0 is the top level and always exists.
function tv_folder_exists(TvRequest $r, int $id): bool
{
    return $id === 0 || tv_folder($r, $id) !== null;
}

function tv_folder_by_name(TvRequest $r, int $parent, string $name): ?array
{
    return tv_q1($r->db, 'SELECT * FROM folders WHERE owner = ? AND parent = ? AND name = ?',
        [(int)$r->user['id'], $parent, $name]);
}

function tv_file_by_name(TvRequest $r, int $folder, string $name): ?array
{
    return tv_q1($r->db, 'SELECT * FROM files WHERE owner = ? AND folder = ? AND name = ?',
        [(int)$r->user['id'], $folder, $name]);
}

// Ids of the folder and every folder below it.
function tv_subtree_ids(TvRequest $r, int $root): array
{
    $sql = 'WITH RECURSIVE t(id) AS (SELECT id FROM folders WHERE owner = :o AND parent = :p '
        . 'UNION SELECT f.id FROM folders f JOIN t ON f.parent = t.id WHERE f.owner = :o) SELECT id FROM t';
    $ids = array_map('intval', tv_q($r->db, $sql, [':o' => (int)$r->user['id'], ':p' => $root])
        ->fetchAll(PDO::FETCH_COLUMN));
    array_unshift($ids, $root);
    return $ids;
}

// "/A/B" for folder B inside A; "/" for the top level.
function tv_folder_path(TvRequest $r, int $id): string
{
    $names = [];
    for ($guard = 0; $id !== 0 && $guard < 10000; $guard++) {
        $f = tv_folder($r, $id);
        if ($f === null) {
            break;
        }
        array_unshift($names, $f['name']);
        $id = (int)$f['parent'];
    }
    return '/' . implode('/', $names);
}

function tv_user_dir(TvRequest $r): string
{
    $dir = $r->storage . '/u' . (int)$r->user['id'];
    if (!is_dir($dir) && !@mkdir($dir, 0700) && !is_dir($dir)) {
        tv_fail('###_UPLOAD_FOLDER_MAKE_FAIL_###');
    }
    return $dir;
}

// Content of a file lives under a name made of its id only.
function tv_blob_path(TvRequest $r, int $fileId): string
{
    return tv_user_dir($r) . '/' . $fileId;
}

function tv_storage_lines(TvRequest $r): string
{
    return tv_user_used($r->db, (int)$r->user['id']) . "\r\n" . (int)$r->user['quota'] . "\r\n"
        . tv_cfg_int('per_file_limit') . "\r\n";
}

function tv_folder_line(array $f): string
{
    return 'D,' . (int)$f['parent'] . ',' . (int)$f['id'] . ',' . tv_list_name($f['name']) . ','
        . (int)$f['created'];
}

function tv_file_line(array $f): string
{
    return (int)$f['id'] . ',' . tv_list_name($f['name']) . ',' . (int)$f['size'] . ','
        . (int)$f['created'] . ',' . (int)$f['folder'] . ',' . (int)$f['downloads'];
}

// ORDER BY text from a fixed table; the request only picks an entry.
function tv_order(int $sort, int $dir, bool $files): string
{
    $d = $dir === 1 ? 'DESC' : 'ASC';
    $col = match ($sort) {
        1 => $files ? 'size' : 'name',
        2 => 'created',
        3 => $files ? 'downloads' : 'name',
        default => 'name',
    };
    return " ORDER BY $col $d, name $d, id $d";
}

// Folders or files directly in $parent, or, with a keyword, anywhere below it whose name
// holds the keyword (letter case ignored for ASCII).
function tv_list_entries(TvRequest $r, bool $files, int $parent, string $keyword, int $sort, int $dir): array
{
    $table = $files ? 'files' : 'folders';
    $col = $files ? 'folder' : 'parent';
    $args = [(int)$r->user['id']];
    if ($keyword === '') {
        $where = "$col = ?";
        $args[] = $parent;
    } else {
        $ids = tv_subtree_ids($r, $parent);
        $where = "$col IN (" . implode(',', array_fill(0, count($ids), '?')) . ') AND instr(lower(name), lower(?)) > 0';
        $args = array_merge($args, $ids, [$keyword]);
    }
    return tv_q($r->db, "SELECT * FROM $table WHERE owner = ? AND $where" . tv_order($sort, $dir, $files), $args)
        ->fetchAll();
}
