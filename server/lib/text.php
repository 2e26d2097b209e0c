<?php
// Character sets at the edges: names are UTF-8 inside; with the UTF8 option off they travel
// in CP949. Login values always arrive as CP949 bytes.

declare(strict_types=1);

function tv_is_ascii(string $s): bool
{
    return !preg_match('/[\x80-\xff]/', $s);
}

function tv_cp949_to_utf8(string $s): string
{
    if (tv_is_ascii($s)) {
        return $s;
    }
    if (mb_check_encoding($s, 'CP949')) {
        return mb_convert_encoding($s, 'UTF-8', 'CP949');
    }
    return mb_scrub($s, 'UTF-8');
}

// Name text received in a command, in the server's character set.
function tv_in(string $s): string
{
    if (tv_cfg_bool('utf8')) {
        return mb_check_encoding($s, 'UTF-8') ? $s : mb_scrub($s, 'UTF-8');
    }
    return tv_cp949_to_utf8($s);
}

// Text leaving the server in its character set; characters CP949 lacks become "?".
function tv_out(string $s): string
{
    if (tv_cfg_bool('utf8') || tv_is_ascii($s)) {
        return $s;
    }
    mb_substitute_character(0x3F);
    return mb_convert_encoding($s, 'CP949', 'UTF-8');
}

// Commas cannot travel inside comma-separated list lines.
function tv_list_name(string $s): string
{
    return str_replace(',', '/', tv_out($s));
}

// A name for a folder or file entry: no path separators, no dot names, no control characters.
function tv_valid_name(string $s): bool
{
    if ($s === '' || trim($s) === '' || $s === '.' || $s === '..') {
        return false;
    }
    if (strlen($s) > 255 || !mb_check_encoding($s, 'UTF-8')) {
        return false;
    }
    return !preg_match('~[/\\\\\x00-\x1f\x7f]~', $s);
}
