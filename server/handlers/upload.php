<?php
// Upload: one file per request into the folder "parent", below it the folders of "file_path"
// (created as needed). Answers the account's quota and used bytes.

declare(strict_types=1);

// Last component of the client's file name, which may be a whole local path. No CP949 or
// UTF-8 trail byte equals "/" or "\\", so a byte search is safe in both sets.
function tv_upload_base_name(string $sent): string
{
    $cut = -1;
    foreach (['/', '\\'] as $sep) {
        $p = strrpos($sent, $sep);
        if ($p !== false && $p > $cut) {
            $cut = $p;
        }
    }
    return substr($sent, $cut + 1);
}

// Folder id for the relative path below $parent, creating what is missing.
function tv_upload_folder(TvRequest $r, int $parent, string $relPath): int
{
    $relPath = str_replace('\\', '/', $relPath);
    foreach (explode('/', $relPath) as $part) {
        $part = trim($part);
        if ($part === '') {
            continue;
        }
        if (!tv_valid_name($part)) {
            tv_fail('###_FILE_UPLOAD_FAIL_###');
        }
        $f = tv_folder_by_name($r, $parent, $part);
        if ($f === null) {
            tv_q($r->db, 'INSERT INTO folders (owner, parent, name, created) VALUES (?, ?, ?, ?)',
                [(int)$r->user['id'], $parent, $part, time()]);
            $parent = (int)$r->db->lastInsertId();
        } else {
            $parent = (int)$f['id'];
        }
    }
    return $parent;
}

$r = tv_begin();
$up = $_FILES['userfile'] ?? null;
if (!is_array($up) || is_array($up['error'] ?? null)) {
    tv_fail('###_FILE_UPLOAD_FAIL_###');
}
$err = (int)$up['error'];
if ($err === UPLOAD_ERR_CANT_WRITE) {
    tv_fail('###_NOT_ENOUGH_DISK_SPACE_###');
}
if ($err !== UPLOAD_ERR_OK || !is_uploaded_file((string)$up['tmp_name'])) {
    tv_fail('###_FILE_UPLOAD_FAIL_###');
}
$tmp = (string)$up['tmp_name'];
$size = (int)filesize($tmp);
$name = trim(tv_in(tv_upload_base_name((string)($up['full_path'] ?? $up['name']))));
if (!tv_valid_name($name)) {
    tv_fail('###_FILE_UPLOAD_FAIL_###');
}
if ($size > tv_cfg_int('per_file_limit')) {
    tv_fail('###_FILE_UPLOAD_FAIL_###');
}
$parentText = trim((string)($_POST['parent'] ?? '0'));
if (!preg_match('/^\d{1,10}$/', $parentText) || !tv_folder_exists($r, (int)$parentText)) {
    tv_fail('###_FILE_UPLOAD_FAIL_###');
}
$relPath = (string)($_POST['file_path'] ?? '');
if (!mb_check_encoding($relPath, 'UTF-8')) {
    tv_fail('###_FILE_UPLOAD_FAIL_###');
}

$uid = (int)$r->user['id'];
tv_tx_begin($r->db);
$folder = tv_upload_folder($r, (int)$parentText, $relPath);
$old = tv_file_by_name($r, $folder, $name);
$quota = (int)$r->user['quota'];
$used = tv_user_used($r->db, $uid);
if ($quota > 0 && $used - ($old === null ? 0 : (int)$old['size']) + $size > $quota) {
    tv_tx_rollback($r->db);
    tv_fail('###_NOT_ENOUGH_SPACE_###');
}
$free = @disk_free_space($r->storage);
if ($free !== false && $free < tv_cfg_int('disk_reserve')) {
    tv_tx_rollback($r->db);
    tv_fail('###_NOT_ENOUGH_DISK_SPACE_###');
}
// A file of the same name in that folder is replaced by the new content.
if ($old === null) {
    tv_q($r->db, 'INSERT INTO files (owner, folder, name, size, created) VALUES (?, ?, ?, ?, ?)',
        [$uid, $folder, $name, $size, time()]);
    $id = (int)$r->db->lastInsertId();
} else {
    $id = (int)$old['id'];
    tv_q($r->db, 'UPDATE files SET size = ?, created = ? WHERE id = ?', [$size, time(), $id]);
}
if (!@move_uploaded_file($tmp, tv_blob_path($r, $id))) {
    tv_tx_rollback($r->db);
    tv_fail('###_FILE_UPLOAD_FAIL_###');
}
tv_tx_commit($r->db);
tv_send_text($quota . "\r\n" . tv_user_used($r->db, $uid));
