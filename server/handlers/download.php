<?php
// Download: the file named by file_pno, streamed in pieces; failures are HTTP errors so that
// no error text is taken for file content.

declare(strict_types=1);

try {
    $r = tv_begin();
} catch (TvReply $refused) {
    // An error text must not land in the client's file as its content.
    tv_fail($refused->text, 403);
}
$id = tv_arg_int($r, 'file_pno');
$f = tv_file($r, $id);
$path = $f === null ? '' : tv_blob_path($r, $id);
$h = $path === '' ? false : @fopen($path, 'rb');
if ($h === false) {
    tv_fail('###_FILE_NOT_EXIST_###', 404);
}
tv_q($r->db, 'UPDATE files SET downloads = downloads + 1 WHERE id = ?', [$id]);
unset($r);

while (ob_get_level() > 0) {
    ob_end_clean();
}
@set_time_limit(0);
$ascii = preg_replace('/[^A-Za-z0-9._ -]/', '_', $f['name']);
header('Content-Type: application/octet-stream');
header('Content-Length: ' . (int)fstat($h)['size']);
header('Content-Disposition: attachment; filename="' . $ascii . '"; filename*=UTF-8\'\'' . rawurlencode($f['name']));
header('Cache-Control: no-store');
header('X-Accel-Buffering: no');
while (!feof($h)) {
    $chunk = fread($h, 262144);
    if ($chunk === false || $chunk === '') {
        break;
    }
    echo $chunk;
    flush();
    if (connection_aborted()) {
        break;
    }
}
fclose($h);
