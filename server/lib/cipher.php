<?php
// Decryption of the clients' enc_param: AES-256-CBC over zero-filled text (Base64), or the
// MD5-chained XOR of the self mode (hexadecimal). The encrypting halves serve the tests.

declare(strict_types=1);

function tv_aes_key(string $key): string
{
    return substr(str_pad($key, 32, "\0"), 0, 32);
}

function tv_aes_iv(string $iv): string
{
    return substr(str_pad($iv, 16, "\0"), 0, 16);
}

// null when the text is not Base64 of whole blocks.
function tv_aes_decrypt(string $b64, string $key, string $iv): ?string
{
    $raw = base64_decode($b64, true);
    if ($raw === false || $raw === '' || strlen($raw) % 16 !== 0) {
        return null;
    }
    $plain = openssl_decrypt($raw, 'aes-256-cbc', tv_aes_key($key),
        OPENSSL_RAW_DATA | OPENSSL_ZERO_PADDING, tv_aes_iv($iv));
    if ($plain === false) {
        return null;
    }
    return rtrim($plain, "\0");
}

function tv_aes_encrypt(string $plain, string $key, string $iv): string
{
    $n = strlen($plain);
    $len = $n === 0 ? 16 : (int)(ceil($n / 16) * 16);
    $data = str_pad($plain, $len, "\0");
    $raw = openssl_encrypt($data, 'aes-256-cbc', tv_aes_key($key),
        OPENSSL_RAW_DATA | OPENSSL_ZERO_PADDING, tv_aes_iv($iv));
    return base64_encode((string)$raw);
}

function tv_self_xor(string $data, string $key, bool $decrypt): string
{
    $k = md5($key, true);
    $out = '';
    foreach (str_split($data, 16) as $block) {
        if ($block === '') {
            break;
        }
        $x = $block ^ substr($k, 0, strlen($block));
        $out .= $x;
        $plain = $decrypt ? $x : $block;
        $k = md5($key . $k . $plain, true);
    }
    return $out;
}

function tv_self_decrypt(string $hex, string $key): ?string
{
    if ($hex === '') {
        return '';
    }
    if (strlen($hex) % 2 !== 0 || !ctype_xdigit($hex)) {
        return null;
    }
    return tv_self_xor((string)hex2bin($hex), $key, true);
}

function tv_self_encrypt(string $plain, string $key): string
{
    return strtoupper(bin2hex(tv_self_xor($plain, $key, false)));
}
