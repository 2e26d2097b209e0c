<?php
// Every file below a folder with its folder relative to it: id,relative folder,name,size,time.
// An empty folder answers nothing.

declare(strict_types=1);

function tv_child_lines(TvRequest $r, int $folder, string $rel, int $depth): string
{
    $out = '';
    $uid = (int)$r->user['id'];
    $files = tv_q($r->db, 'SELECT * FROM files WHERE owner = ? AND folder = ? ORDER BY name, id', [$uid, $folder]);
    foreach ($files as $f) {
        $out .= (int)$f['id'] . ',' . $rel . ',' . tv_list_name($f['name']) . ',' . (int)$f['size'] . ','
            . (int)$f['created'] . "\r\n";
    }
    if ($depth > 200) {
        return $out;
    }
    $subs = tv_q($r->db, 'SELECT * FROM folders WHERE owner = ? AND parent = ? ORDER BY name, id', [$uid, $folder])
        ->fetchAll();
    foreach ($subs as $s) {
        $name = tv_list_name($s['name']);
        $out .= tv_child_lines($r, (int)$s['id'], $rel === '' ? $name : $rel . '/' . $name, $depth + 1);
    }
    return $out;
}

$r = tv_begin();
$parent = tv_arg_int($r, 'parent', 0);
tv_send_text(tv_folder_exists($r, $parent) ? tv_child_lines($r, $parent, '', 0) : '');
