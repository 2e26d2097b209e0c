<?php
// One command request: where enc_param comes from, its decryption and parsing, and the
// checks that every command passes before it runs (verification word, database, storage,
// account).

declare(strict_types=1);

final class TvReply extends Exception
{
    public function __construct(public string $text, public int $status = 200)
    {
        parent::__construct($text);
    }
}

function tv_fail(string $text, int $status = 200): never
{
    throw new TvReply($text, $status);
}

function tv_send_text(string $text, int $status = 200): void
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=' . (tv_cfg_bool('utf8') ? 'UTF-8' : 'EUC-KR'));
    header('Cache-Control: no-store');
    echo $text;
}

// Raw value of a query key: enc_param is Base64 whose "+" must not turn into a space.
function tv_raw_query_value(string $key): ?string
{
    $qs = (string)($_SERVER['QUERY_STRING'] ?? '');
    foreach (explode('&', $qs) as $pair) {
        $eq = strpos($pair, '=');
        $k = $eq === false ? $pair : substr($pair, 0, $eq);
        if ($k === $key) {
            return $eq === false ? '' : substr($pair, $eq + 1);
        }
    }
    return null;
}

final class TvRequest
{
    public string $params = '';   // the command part of the decrypted text (before enc_verify)
    public array $args = [];      // the command part split into keys, values percent-decoded
    public string $userId = '';
    public string $password = '';
    public int $maxLevel = 0;     // what the client claims; never used for a decision
    public PDO $db;
    public array $user = [];
    public string $storage = '';
}

// Splits "key=value&..." with percent-decoding that leaves "+" alone.
function tv_split_args(string $text): array
{
    $out = [];
    if ($text === '') {
        return $out;
    }
    foreach (explode('&', $text) as $pair) {
        $eq = strpos($pair, '=');
        $k = $eq === false ? $pair : substr($pair, 0, $eq);
        $v = $eq === false ? '' : substr($pair, $eq + 1);
        if (!array_key_exists($k, $out)) {
            $out[$k] = rawurldecode($v);
        }
    }
    return $out;
}

// The client appends the login values last and unescaped, so a password may hold "&" or
// "="; they are taken from the end of the text.
function tv_parse_plain(string $plain, TvRequest $r): bool
{
    $re = '/^(?:(.*)&)?enc_verify=([^&]*)&svc_name=(.*?)&user_id=(.*?)&user_pass=(.*)'
        . '&base=(-?\d*)&max_level=(-?\d*)$/s';
    if (!preg_match($re, $plain, $m)) {
        return false;
    }
    if ($m[2] !== tv_cfg_str('verify_word')) {
        return false;
    }
    $r->params = $m[1];
    $r->args = tv_split_args($m[1]);
    $r->userId = tv_cp949_to_utf8($m[4]);
    $r->password = tv_cp949_to_utf8($m[5]);
    $r->maxLevel = (int)$m[7];
    return true;
}

function tv_secret(): string
{
    $file = tv_data_dir() . '/secret.key';
    $s = @file_get_contents($file);
    if (!is_string($s) || strlen($s) < 32) {
        tv_fail('###_DB_CONNECT_FAIL_###');
    }
    return $s;
}

// What the account list shows in place of a password: a value derived from the stored hash,
// so it changes with the password, and is accepted as that account's password.
function tv_pass_token(array $user): string
{
    return substr(hash_hmac('sha256', $user['user_id'] . "\n" . $user['pass_hash'], tv_secret()), 0, 16);
}

function tv_password_ok(PDO $db, array $user, string $password): bool
{
    $mac = hash_hmac('sha256', $password, tv_secret() . "\n" . $user['pass_hash']);
    $uid = (int)$user['id'];
    if (tv_q1($db, 'SELECT 1 AS hit FROM login_cache WHERE user = ? AND mac = ?', [$uid, $mac]) !== null) {
        return true;
    }
    if (!hash_equals(tv_pass_token($user), $password) && !password_verify($password, $user['pass_hash'])) {
        return false;
    }
    // A few entries per account: its password and the listed stand-in.
    tv_q($db, 'INSERT OR IGNORE INTO login_cache (user, mac) VALUES (?, ?)', [$uid, $mac]);
    tv_q($db, 'DELETE FROM login_cache WHERE user = ? AND rowid NOT IN '
        . '(SELECT rowid FROM login_cache WHERE user = ? ORDER BY rowid DESC LIMIT 4)', [$uid, $uid]);
    return true;
}

function tv_check_storage(): string
{
    $dir = tv_cfg_str('storage_dir');
    if (!is_dir($dir) && !@mkdir($dir, 0700, true) && !is_dir($dir)) {
        tv_fail('###_UPLOAD_FOLDER_MAKE_FAIL_###');
    }
    // is_writable() says yes to root everywhere; a real write tells the truth.
    $probe = $dir . '/.probe-' . getmypid() . '-' . bin2hex(random_bytes(4));
    $h = @fopen($probe, 'x');
    if ($h === false) {
        tv_fail('###_NO_WRITE_PRIVILEGES_###');
    }
    fclose($h);
    @unlink($probe);
    return $dir;
}

// Reads, decrypts and authenticates the command. enc_param comes from the form, or from the
// query for downloads and the URL variant.
function tv_begin(): TvRequest
{
    $self = tv_raw_query_value('self_enc') === '1';
    $enc = $_POST['enc_param'] ?? null;
    if (!is_string($enc) || $enc === '') {
        $enc = tv_raw_query_value('enc_param');
        if ($enc !== null && str_contains($enc, '%')) {
            $enc = rawurldecode($enc);
        }
    }
    if ($self && !tv_cfg_bool('self_enc_allowed')) {
        tv_fail('###_INSTALL_MCRYPT_###');
    }
    if (!$self && !tv_cfg_bool('aes_available')) {
        tv_fail('###_NOT_INSTALL_MCRYPT_###');
    }
    if (!is_string($enc) || $enc === '') {
        tv_fail('###_ENC_VERIFY_FAIL_###');
    }
    $plain = $self
        ? tv_self_decrypt(strtoupper(trim($enc)), tv_cfg_str('enc_key'))
        : tv_aes_decrypt(trim($enc), tv_cfg_str('enc_key'), tv_cfg_str('param_iv'));
    $r = new TvRequest();
    if ($plain === null || !tv_parse_plain($plain, $r)) {
        tv_fail('###_ENC_VERIFY_FAIL_###');
    }
    $db = tv_cfg_bool('db_fail') ? null : tv_db_open(tv_cfg_str('db_path'));
    if ($db === null) {
        tv_fail('###_DB_CONNECT_FAIL_###');
    }
    $r->db = $db;
    $r->storage = tv_check_storage();
    $user = tv_q1($db, 'SELECT * FROM users WHERE user_id = ?', [$r->userId]);
    if ($user === null) {
        tv_fail('###_USER_NOT_EXIST_###');
    }
    if (!tv_password_ok($db, $user, $r->password)) {
        tv_fail('###_USER_PASS_DIFFERENT_###');
    }
    if ((int)$user['blocked'] !== 0) {
        tv_fail('###_USER_NOT_PERMISSIONT_###');
    }
    $r->user = $user;
    return $r;
}

function tv_arg(TvRequest $r, string $key): string
{
    return (string)($r->args[$key] ?? '');
}

// A decimal number argument; anything else is refused rather than read as 0.
function tv_arg_int(TvRequest $r, string $key, ?int $default = null): int
{
    $v = trim(tv_arg($r, $key));
    if ($v === '' && $default !== null) {
        return $default;
    }
    if (!preg_match('/^-?\d{1,18}$/', $v)) {
        tv_fail('###_PARAM_FAIL_###');
    }
    return (int)$v;
}

// "1,2,3" -> [1, 2, 3]; empty pieces are skipped.
function tv_arg_ids(TvRequest $r, string $key): array
{
    $ids = [];
    foreach (explode(',', tv_arg($r, $key)) as $p) {
        $p = trim($p);
        if ($p === '') {
            continue;
        }
        if (!preg_match('/^\d{1,10}$/', $p)) {
            tv_fail('###_PARAM_FAIL_###');
        }
        $ids[] = (int)$p;
    }
    return $ids;
}

// The settings and update scripts answer only the client that names itself with wid/wmd.
function tv_check_client_word(): void
{
    $wid = (string)($_POST['wid'] ?? '');
    $wmd = (string)($_POST['wmd'] ?? '');
    if ($wid !== tv_cfg_str('client_id_word') || !hash_equals(md5($wid), strtolower(trim($wmd)))) {
        tv_fail('###_CLIENT_NOT_ALLOWED_###', 403);
    }
}
