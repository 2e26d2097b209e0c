<?php
// Folder list: storage lines, search root, path, the folders, "###_SEP_###", the files.
// With a keyword: the matching folders and files anywhere below the folder.

declare(strict_types=1);

$r = tv_begin();
$parent = tv_arg_int($r, 'parent', 0);
$keyword = trim(tv_in(tv_arg($r, 'keyword')));
$sort = tv_arg_int($r, 'sort', 0);
$dir = tv_arg_int($r, 'sort_dir', 0);
$out = tv_storage_lines($r);
// A folder that is gone (or not this account's) lists as empty.
$exists = tv_folder_exists($r, $parent);
$out .= $parent . "\r\n" . ($exists ? tv_out(tv_folder_path($r, $parent)) : '/') . "\r\n";
foreach ($exists ? tv_list_entries($r, false, $parent, $keyword, $sort, $dir) : [] as $f) {
    $out .= tv_folder_line($f) . "\r\n";
}
$out .= "###_SEP_###\r\n";
foreach ($exists ? tv_list_entries($r, true, $parent, $keyword, $sort, $dir) : [] as $f) {
    $out .= tv_file_line($f) . "\r\n";
}
tv_send_text($out);
