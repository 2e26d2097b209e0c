<?php
// Server configuration: defaults below, overridden by DATA/config.json, read at every request
// so that a running server can be switched without a restart.

declare(strict_types=1);

function tv_default_config(): array
{
    return [
        'enc_key' => 'coral_fjord',          // parameter key, shared with the clients' profiles
        'param_iv' => 'tulip_zest',          // IV of the AES mode
        'verify_word' => 'WHCHECK',          // compared with enc_verify after decrypting
        'client_id_word' => 'TOVEKID',       // expected as wid by the settings and update scripts
        'utf8' => true,                      // false: names travel in CP949
        'trans_method' => 'POST',
        'url_main' => '',                    // empty: http://<request host>/webhard/
        'settings_script' => 'quorvin.php',
        'update_script' => 'version_check.php',
        'url_get_folder_list' => 'get_folder_list.php',
        'url_get_file_list' => 'get_file_list.php',
        'url_get_child_list' => 'get_child_list.php',
        'url_file_post' => 'file_post.php',
        'url_wh_order' => 'wh_order.php',
        'url_file_download' => 'download.php',
        'aes_available' => true,             // false: AES requests answer ###_NOT_INSTALL_MCRYPT_###
        'self_enc_allowed' => true,          // false: self-mode requests answer ###_INSTALL_MCRYPT_###
        'db_fail' => false,                  // true: every command answers ###_DB_CONNECT_FAIL_###
        'db_path' => '',                     // empty: DATA/tovek.sqlite
        'storage_dir' => '',                 // empty: DATA/storage
        'tmp_dir' => '',                     // empty: DATA/tmp
        'per_file_limit' => 2147483647,      // bytes; the clients hold it in 32 bits
        'disk_reserve' => 0,                 // bytes kept free on the storage's file system
        'version_no' => 11,
        'version_string' => '1.1.1',
        'update_url' => '',
    ];
}

function tv_data_dir(): string
{
    $dir = getenv('TOVEK_DATA');
    if ($dir === false || $dir === '') {
        $dir = dirname(__DIR__) . '/data';
    }
    return rtrim($dir, '/');
}

function tv_config(): array
{
    static $cfg = null;
    if ($cfg !== null) {
        return $cfg;
    }
    $cfg = tv_default_config();
    $file = tv_data_dir() . '/config.json';
    if (is_file($file)) {
        $raw = @file_get_contents($file);
        $over = is_string($raw) ? json_decode($raw, true) : null;
        if (is_array($over)) {
            foreach ($over as $k => $v) {
                if (array_key_exists($k, $cfg)) {
                    $cfg[$k] = $v;
                }
            }
        }
    }
    $data = tv_data_dir();
    if ((string)$cfg['db_path'] === '') {
        $cfg['db_path'] = $data . '/tovek.sqlite';
    }
    if ((string)$cfg['storage_dir'] === '') {
        $cfg['storage_dir'] = $data . '/storage';
    }
    if ((string)$cfg['tmp_dir'] === '') {
        $cfg['tmp_dir'] = $data . '/tmp';
    }
    return $cfg;
}

// Switches may be written as JSON booleans or as the usual words.
function tv_cfg_bool(string $key): bool
{
    $v = tv_config()[$key];
    if (is_bool($v)) {
        return $v;
    }
    if (is_int($v) || is_float($v)) {
        return $v != 0;
    }
    return in_array(strtolower(trim((string)$v)), ['1', 'true', 'on', 'yes'], true);
}

function tv_cfg_int(string $key): int
{
    $v = tv_config()[$key];
    if (is_int($v)) {
        return $v;
    }
    $s = trim((string)$v);
    return preg_match('/^-?\d+$/', $s) ? (int)$s : 0;
}

function tv_cfg_str(string $key): string
{
    $v = tv_config()[$key];
    return is_bool($v) ? ($v ? '1' : '0') : (string)$v;
}
