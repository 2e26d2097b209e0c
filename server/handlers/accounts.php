<?php
// Account commands. Allowed by the grade of the account the request authenticates, never by
// the max_level the client sends along.

declare(strict_types=1);

const TV_ADMIN_GRADE = 10;

// uid and upass travel unescaped, so they are cut out of the raw text by position.
function tv_account_fields(TvRequest $r, string $mode): array
{
    if ($mode === 'DEL_USER') {
        if (!preg_match('/^mode=DEL_USER&uid=(.*)$/s', $r->params, $m)) {
            tv_fail('###_PARAM_FAIL_###');
        }
        return ['uid' => tv_cp949_to_utf8($m[1])];
    }
    $re = '/^mode=' . $mode . '&uid=(.*?)&upass=(.*)&ulevel=(-?\d+)&uper=(-?\d+)&ulimit=(-?\d+)$/s';
    if (!preg_match($re, $r->params, $m)) {
        tv_fail('###_PARAM_FAIL_###');
    }
    return [
        'uid' => tv_cp949_to_utf8($m[1]),
        'upass' => tv_cp949_to_utf8($m[2]),
        'ulevel' => max(0, min(TV_ADMIN_GRADE, (int)$m[3])),
        'uper' => ((int)$m[4]) !== 0 ? 1 : 0,
        'quota' => max(0, min(9999, (int)$m[5])) * 1048576,
    ];
}

// An ID must survive the comma-separated account list and the login parameters.
function tv_valid_user_id(string $uid): bool
{
    return $uid !== '' && trim($uid) === $uid && strlen($uid) <= 64
        && !preg_match('/[,&=\x00-\x1f\x7f]/', $uid);
}

function tv_account_list(TvRequest $r): string
{
    $out = '';
    foreach (tv_q($r->db, 'SELECT * FROM users ORDER BY id')->fetchAll() as $u) {
        $out .= (int)$u['id'] . ',' . tv_list_name($u['user_id']) . ',' . tv_pass_token($u) . ','
            . (int)$u['grade'] . ',' . (int)$u['blocked'] . ',' . (int)$u['quota'] . ','
            . tv_user_used($r->db, (int)$u['id']) . "\r\n";
    }
    return $out;
}

function tv_account_add(TvRequest $r, array $a): string
{
    if (tv_q1($r->db, 'SELECT id FROM users WHERE user_id = ?', [$a['uid']]) !== null) {
        return '###_EXIST_###';
    }
    if (!tv_valid_user_id($a['uid']) || $a['upass'] === '') {
        return '###_PARAM_FAIL_###';
    }
    tv_q($r->db, 'INSERT INTO users (user_id, pass_hash, grade, blocked, quota) VALUES (?, ?, ?, ?, ?)',
        [$a['uid'], password_hash($a['upass'], PASSWORD_DEFAULT), $a['ulevel'], $a['uper'], $a['quota']]);
    return '###_OK_###';
}

function tv_account_modify(TvRequest $r, array $a): string
{
    $u = tv_q1($r->db, 'SELECT * FROM users WHERE user_id = ?', [$a['uid']]);
    if ($u === null) {
        return '###_USER_NOT_EXIST_###';
    }
    // The list shows a stand-in for the password; getting it back means "unchanged".
    $hash = $u['pass_hash'];
    if ($a['upass'] !== '' && !hash_equals(tv_pass_token($u), $a['upass'])) {
        $hash = password_hash($a['upass'], PASSWORD_DEFAULT);
    }
    // An administrator cannot lock themselves out.
    $self = (int)$u['id'] === (int)$r->user['id'];
    $grade = $self ? (int)$u['grade'] : $a['ulevel'];
    $blocked = $self ? 0 : $a['uper'];
    tv_q($r->db, 'UPDATE users SET pass_hash = ?, grade = ?, blocked = ?, quota = ? WHERE id = ?',
        [$hash, $grade, $blocked, $a['quota'], (int)$u['id']]);
    if ($hash !== $u['pass_hash']) {
        tv_q($r->db, 'DELETE FROM login_cache WHERE user = ?', [(int)$u['id']]);
    }
    return '###_OK_###';
}

function tv_account_delete(TvRequest $r, array $a): string
{
    $u = tv_q1($r->db, 'SELECT * FROM users WHERE user_id = ?', [$a['uid']]);
    if ($u === null) {
        return '###_USER_NOT_EXIST_###';
    }
    if ((int)$u['id'] === (int)$r->user['id']) {
        return '###_FAIL_###';
    }
    $id = (int)$u['id'];
    $dir = $r->storage . '/u' . $id;
    foreach (tv_q($r->db, 'SELECT id FROM files WHERE owner = ?', [$id])->fetchAll(PDO::FETCH_COLUMN) as $fid) {
        @unlink($dir . '/' . (int)$fid);
    }
    @rmdir($dir);
    tv_tx_begin($r->db);
    tv_q($r->db, 'DELETE FROM files WHERE owner = ?', [$id]);
    tv_q($r->db, 'DELETE FROM folders WHERE owner = ?', [$id]);
    tv_q($r->db, 'DELETE FROM users WHERE id = ?', [$id]);
    tv_q($r->db, 'DELETE FROM login_cache WHERE user = ?', [$id]);
    tv_tx_commit($r->db);
    return '###_OK_###';
}

function tv_account_command(TvRequest $r, string $mode): string
{
    if ((int)$r->user['grade'] < TV_ADMIN_GRADE) {
        return '###_USER_NOT_PERMISSIONT_###';
    }
    if ($mode === 'GET_USER_LIST') {
        return tv_account_list($r);
    }
    $a = tv_account_fields($r, $mode);
    return match ($mode) {
        'ADD_USER' => tv_account_add($r, $a),
        'MODIFY_USER' => tv_account_modify($r, $a),
        'DEL_USER' => tv_account_delete($r, $a),
    };
}
