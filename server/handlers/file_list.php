<?php
// File list: storage lines, then the files of the folder (or the matches below it).

declare(strict_types=1);

$r = tv_begin();
$parent = tv_arg_int($r, 'parent', 0);
$keyword = trim(tv_in(tv_arg($r, 'keyword')));
$out = tv_storage_lines($r);
if (tv_folder_exists($r, $parent)) {
    foreach (tv_list_entries($r, true, $parent, $keyword, tv_arg_int($r, 'sort', 0), tv_arg_int($r, 'sort_dir', 0)) as $f) {
        $out .= tv_file_line($f) . "\r\n";
    }
}
tv_send_text($out);
