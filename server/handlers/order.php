<?php
// The order script: every "?mode=" command.

declare(strict_types=1);

require __DIR__ . '/accounts.php';

const TV_OK = '###_OK_###';
const TV_FAIL = '###_FAIL_###';

// Refusals the client reads only beside the success marker.
function tv_ok_with(string $marker): string
{
    return TV_OK . "\r\n" . $marker;
}

function tv_name_arg(TvRequest $r, string $key): string
{
    $name = trim(tv_in(tv_arg($r, $key)));
    if (!tv_valid_name($name)) {
        tv_fail(TV_FAIL);
    }
    return $name;
}

function tv_cmd_mkdir(TvRequest $r): string
{
    $parent = tv_arg_int($r, 'parent');
    $name = tv_name_arg($r, 'folder_name');
    if (!tv_folder_exists($r, $parent)) {
        return TV_FAIL;
    }
    if (tv_folder_by_name($r, $parent, $name) !== null) {
        return tv_ok_with('###_EXIST_###');
    }
    tv_q($r->db, 'INSERT INTO folders (owner, parent, name, created) VALUES (?, ?, ?, ?)',
        [(int)$r->user['id'], $parent, $name, time()]);
    return TV_OK;
}

function tv_cmd_rename_dir(TvRequest $r): string
{
    $f = tv_folder($r, tv_arg_int($r, 'folder_pno'));
    $name = tv_name_arg($r, 'folder_name');
    if ($f === null) {
        return TV_FAIL;
    }
    $other = tv_folder_by_name($r, (int)$f['parent'], $name);
    if ($other !== null && (int)$other['id'] !== (int)$f['id']) {
        return tv_ok_with('###_EXIST_###');
    }
    tv_q($r->db, 'UPDATE folders SET name = ? WHERE id = ?', [$name, (int)$f['id']]);
    return TV_OK;
}

function tv_cmd_rename_file(TvRequest $r): string
{
    $f = tv_file($r, tv_arg_int($r, 'file_pno'));
    $name = tv_name_arg($r, 'file_name');
    if ($f === null) {
        return TV_FAIL;
    }
    $other = tv_file_by_name($r, (int)$f['folder'], $name);
    if ($other !== null && (int)$other['id'] !== (int)$f['id']) {
        return tv_ok_with('FILE_ALEADY_EXIST');
    }
    tv_q($r->db, 'UPDATE files SET name = ? WHERE id = ?', [$name, (int)$f['id']]);
    return TV_OK;
}

function tv_cmd_delete_folder(TvRequest $r): string
{
    $f = tv_folder($r, tv_arg_int($r, 'folder_pno'));
    if ($f === null) {
        return TV_FAIL;
    }
    $uid = (int)$r->user['id'];
    $sub = tv_q1($r->db, 'SELECT COUNT(*) AS n FROM folders WHERE owner = ? AND parent = ?', [$uid, (int)$f['id']]);
    $fil = tv_q1($r->db, 'SELECT COUNT(*) AS n FROM files WHERE owner = ? AND folder = ?', [$uid, (int)$f['id']]);
    if ((int)$sub['n'] > 0 || (int)$fil['n'] > 0) {
        return tv_ok_with('FILE_DIR_EXIST');
    }
    tv_q($r->db, 'DELETE FROM folders WHERE id = ? AND owner = ?', [(int)$f['id'], $uid]);
    return TV_OK;
}

function tv_cmd_delete_files(TvRequest $r): string
{
    $ids = tv_arg_ids($r, 'files');
    if ($ids === []) {
        return TV_FAIL;
    }
    foreach ($ids as $id) {
        $f = tv_file($r, $id);
        if ($f === null) {
            continue;
        }
        tv_q($r->db, 'DELETE FROM files WHERE id = ? AND owner = ?', [$id, (int)$r->user['id']]);
        @unlink(tv_blob_path($r, $id));
    }
    return TV_OK;
}

function tv_cmd_move_dirs(TvRequest $r): string
{
    $ids = tv_arg_ids($r, 'source');
    $target = tv_arg_int($r, 'target');
    if ($ids === [] || !tv_folder_exists($r, $target)) {
        return TV_FAIL;
    }
    $folders = [];
    $names = [];
    foreach ($ids as $id) {
        $f = tv_folder($r, $id);
        if ($f === null) {
            return TV_FAIL;
        }
        // A folder cannot go into itself or below itself.
        if (in_array($target, tv_subtree_ids($r, $id), true)) {
            return TV_FAIL;
        }
        if ((int)$f['parent'] === $target) {
            continue;
        }
        if (isset($names[$f['name']]) || tv_folder_by_name($r, $target, $f['name']) !== null) {
            return tv_ok_with('###_EXIST_###');
        }
        $names[$f['name']] = true;
        $folders[] = $f;
    }
    tv_tx_begin($r->db);
    foreach ($folders as $f) {
        tv_q($r->db, 'UPDATE folders SET parent = ? WHERE id = ?', [$target, (int)$f['id']]);
    }
    tv_tx_commit($r->db);
    return TV_OK;
}

// A free name in the folder: "a.txt", then "a (1).txt", "a (2).txt", ...
function tv_free_file_name(TvRequest $r, int $folder, string $name): string
{
    if (tv_file_by_name($r, $folder, $name) === null) {
        return $name;
    }
    $dot = strrpos($name, '.');
    $stem = ($dot === false || $dot === 0) ? $name : substr($name, 0, $dot);
    $ext = ($dot === false || $dot === 0) ? '' : substr($name, $dot);
    for ($i = 1;; $i++) {
        $candidate = "$stem ($i)$ext";
        if (tv_file_by_name($r, $folder, $candidate) === null) {
            return $candidate;
        }
    }
}

// Files never overwrite each other on a move: a taken name gets a number.
function tv_cmd_move_files(TvRequest $r): string
{
    $ids = tv_arg_ids($r, 'source');
    $target = tv_arg_int($r, 'target');
    if ($ids === [] || !tv_folder_exists($r, $target)) {
        return TV_FAIL;
    }
    tv_tx_begin($r->db);
    foreach ($ids as $id) {
        $f = tv_file($r, $id);
        if ($f === null || (int)$f['folder'] === $target) {
            continue;
        }
        $name = tv_free_file_name($r, $target, $f['name']);
        tv_q($r->db, 'UPDATE files SET folder = ?, name = ? WHERE id = ?', [$target, $name, $id]);
    }
    tv_tx_commit($r->db);
    return TV_OK;
}

$r = tv_begin();
$mode = tv_arg($r, 'mode');
$answer = match ($mode) {
    'USER_CHECK' => (string)(int)$r->user['grade'],
    'GET_USER_SPACE' => (int)$r->user['quota'] . "\r\n" . tv_user_used($r->db, (int)$r->user['id']),
    'MKDIR' => tv_cmd_mkdir($r),
    'CHANGE_DIR_NAME' => tv_cmd_rename_dir($r),
    'CHANGE_FILE_NAME' => tv_cmd_rename_file($r),
    'DELETE_FOLDER' => tv_cmd_delete_folder($r),
    'DELETE_FILE' => tv_cmd_delete_files($r),
    'MOVE_DIR' => tv_cmd_move_dirs($r),
    'MOVE_FILE' => tv_cmd_move_files($r),
    'GET_USER_LIST', 'ADD_USER', 'MODIFY_USER', 'DEL_USER' => tv_account_command($r, $mode),
    default => '###_UNKNOWN_MODE_###',
};
tv_send_text($answer);
