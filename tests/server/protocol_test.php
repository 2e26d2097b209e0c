<?php
// The reference server's answers to the clients' requests, over loopback, in both cipher
// modes, with UTF8 on and off, and its storage safety.

declare(strict_types=1);

require __DIR__ . '/support.php';

$srv = new TestServer();
$base = $srv->base();
$admin = fn () => new TestClient($base, 'admin', 'tv123');
$user1 = fn () => new TestClient($base, 'user1', 'pass1');

// ------------------------------------------------------------------ settings and update
section('settings script');
$r = settings_request($base . 'quorvin.php', 'TOVEKID');
$body = str_replace("\r\n", "\n", $r['body']);
check_eq(200, $r['status'], 'settings answer status');
foreach (['TRANS_METHOD=POST', 'UTF8=ON', "URL_MAIN=$base", 'URL_GET_FOLDER_LIST=get_folder_list.php',
    'URL_GET_FILE_LIST=get_file_list.php', 'URL_GET_CHILD_LIST=get_child_list.php', 'URL_FILE_POST=file_post.php',
    'URL_WH_ORDER=wh_order.php', 'URL_FILE_DOWNLOAD=download.php'] as $line) {
    check(in_array($line, explode("\n", trim($body)), true), "settings line $line", $body);
}
foreach ([['TOVEKID', md5('OTHER'), 'wrong wmd'], ['OTHERID', null, 'wrong wid']] as [$wid, $wmd, $what]) {
    $r = settings_request($base . 'quorvin.php', $wid, $wmd);
    check(!str_contains($r['body'], 'URL_MAIN'), "settings refused for $what", $r['body']);
}

// Renamed scripts: the answer names them and the old names stop working.
$srv->config(['url_wh_order' => 'order_x.php', 'url_get_folder_list' => 'fl_x.php', 'settings_script' => 'cfg_x.php']);
$r = settings_request($base . 'cfg_x.php', 'TOVEKID');
check(str_contains($r['body'], 'URL_WH_ORDER=order_x.php') && str_contains($r['body'], 'URL_GET_FOLDER_LIST=fl_x.php'),
    'renamed scripts are announced', $r['body']);
check_eq(404, settings_request($base . 'quorvin.php', 'TOVEKID')['status'], 'old settings name is gone');
$c = $admin();
$c->scripts['order'] = 'order_x.php';
check_eq('10', $c->order('mode=USER_CHECK'), 'login through the renamed order script');
check_eq('', $admin()->order('mode=USER_CHECK'), 'old order script name is gone');
$srv->config(['url_wh_order' => 'wh_order.php', 'url_get_folder_list' => 'get_folder_list.php',
    'settings_script' => 'quorvin.php', 'utf8' => false, 'url_main' => 'http://files.example/webhard/']);
$body = settings_request($base . 'quorvin.php', 'TOVEKID')['body'];
check(str_contains($body, 'UTF8=OFF') && str_contains($body, 'URL_MAIN=http://files.example/webhard/'),
    'utf8 and url_main switches', $body);
$srv->config(['utf8' => true, 'url_main' => '']);

section('update-check script');
$srv->config(['version_no' => 12, 'version_string' => '1.2.0', 'update_url' => 'http://127.0.0.1/up/tovek']);
$body = settings_request($base . 'version_check.php', 'TOVEKID')['body'];
foreach (['VERSION_NO=12', 'VERSION_STRING=1.2.0', 'UPDATE_URL=http://127.0.0.1/up/tovek'] as $line) {
    check(str_contains($body, $line), "update answer $line", $body);
}
check(!str_contains(settings_request($base . 'version_check.php', 'NOPE')['body'], 'VERSION_NO'),
    'update check refuses a stranger');

// ------------------------------------------------------------------ login and markers
section('login');
$srv->seed('user', 'blocked1', 'bpass', '0', '0', '1');
$cases = [
    // user, password, key, verify word, expected answer
    ['admin', 'tv123', 'coral_fjord', 'WHCHECK', '10'],
    ['user1', 'pass1', 'coral_fjord', 'WHCHECK', '0'],
    ['admin', 'tv124', 'coral_fjord', 'WHCHECK', '###_USER_PASS_DIFFERENT_###'],
    ['nobody', 'tv123', 'coral_fjord', 'WHCHECK', '###_USER_NOT_EXIST_###'],
    ['blocked1', 'bpass', 'coral_fjord', 'WHCHECK', '###_USER_NOT_PERMISSIONT_###'],
    ['admin', 'tv123', 'wrong_key', 'WHCHECK', '###_ENC_VERIFY_FAIL_###'],
    ['admin', 'tv123', 'coral_fjord', 'XXCHECK', '###_ENC_VERIFY_FAIL_###'],
];
foreach ([false, true] as $self) {
    foreach ($cases as [$u, $p, $key, $word, $want]) {
        $c = new TestClient($base, $u, $p);
        $c->self = $self;
        $c->key = $key;
        $c->verify = $word;
        check_eq($want, $c->order('mode=USER_CHECK'), ($self ? 'self' : 'aes') . " login $u/$p key $key word $word");
    }
}
// URL variant: Base64 with "+", "/" and "=" stands raw in the query.
$c = $admin();
for ($i = 0; !str_contains($c->encrypt($c->params('mode=USER_CHECK')), '+'); $i++) {
    $c->maxLevel = $i;   // any change of the text gives another cipher text
}
$r = http_request('POST', $c->url('order', 'mode=USER_CHECK'), [['UID', 'Test']]);
check_eq('10', trim($r['body']), 'URL variant with "+" in enc_param');
$c->self = true;
$r = http_request('POST', $c->url('order', 'mode=USER_CHECK'), [['UID', 'Test']]);
check_eq('10', trim($r['body']), 'URL variant in self mode');
$r = http_request('POST', $base . 'wh_order.php', [['UID', 'Test']]);
check_eq('###_ENC_VERIFY_FAIL_###', trim($r['body']), 'no enc_param at all');
$r = http_request('POST', $base . 'wh_order.php', [['UID', 'Test'], ['enc_param', 'not base64!']]);
check_eq('###_ENC_VERIFY_FAIL_###', trim($r['body']), 'garbage enc_param');

section('configuration switches');
$switches = [
    // config, expected answer in AES mode, in self mode
    [['aes_available' => false], '###_NOT_INSTALL_MCRYPT_###', '10'],
    [['self_enc_allowed' => false], '10', '###_INSTALL_MCRYPT_###'],
    [['db_fail' => true], '###_DB_CONNECT_FAIL_###', '###_DB_CONNECT_FAIL_###'],
    [['db_path' => '/nonexistent-tovek/db.sqlite'], '###_DB_CONNECT_FAIL_###', '###_DB_CONNECT_FAIL_###'],
    [['storage_dir' => '/proc/tovek-nonexistent/storage'], '###_UPLOAD_FOLDER_MAKE_FAIL_###', '###_UPLOAD_FOLDER_MAKE_FAIL_###'],
    [['storage_dir' => '/proc'], '###_NO_WRITE_PRIVILEGES_###', '###_NO_WRITE_PRIVILEGES_###'],
    [['enc_key' => 'another_key', 'param_iv' => 'x'], '###_ENC_VERIFY_FAIL_###', '###_ENC_VERIFY_FAIL_###'],
];
$defaults = ['aes_available' => true, 'self_enc_allowed' => true, 'db_fail' => false, 'db_path' => '',
    'storage_dir' => '', 'enc_key' => 'coral_fjord', 'param_iv' => 'tulip_zest'];
foreach ($switches as [$cfg, $wantAes, $wantSelf]) {
    $srv->config($cfg);
    foreach ([false => $wantAes, true => $wantSelf] as $self => $want) {
        $c = $admin();
        $c->self = (bool)$self;
        check_eq($want, $c->order('mode=USER_CHECK'), json_encode($cfg) . ($self ? ' self' : ' aes'));
    }
    $srv->config($defaults);
}
$c = $admin();
$c->key = 'another_key';
$c->iv = 'x';
$srv->config(['enc_key' => 'another_key', 'param_iv' => 'x']);
check_eq('10', $c->order('mode=USER_CHECK'), 'a configured key and IV are used');
$srv->config($defaults);

// ------------------------------------------------------------------ folders
section('folders');
$a = $admin();
check_eq('###_OK_###', $a->order('mode=MKDIR&parent=0&folder_name=' . client_url_encode('문서')), 'mkdir');
check_eq("###_OK_###\r\n###_EXIST_###", $a->order('mode=MKDIR&parent=0&folder_name=' . client_url_encode('문서')),
    'mkdir of a taken name answers both markers');
foreach (['..', '.', 'a/b', 'a\\b', '', "a\x01b"] as $bad) {
    check(!str_contains($a->order('mode=MKDIR&parent=0&folder_name=' . client_url_encode($bad)), '###_OK_###'),
        'mkdir refuses ' . json_encode($bad));
}
check(!str_contains($a->order('mode=MKDIR&parent=999999&folder_name=x'), '###_OK_###'), 'mkdir in a missing folder');
check(!str_contains($a->order("mode=MKDIR&parent=0'&folder_name=x"), '###_OK_###'), 'mkdir with a non-number parent');

$list = lines($a->post('folders', 'parent=0&keyword=&sort=0&sort_dir=0'));
check_eq(['0', '0', '2147483647', '0', '/'], array_slice($list, 0, 5), 'folder list header lines');
$docs = explode(',', $list[5] ?? '');
check(count($docs) >= 5 && $docs[3] === '문서' && ctype_digit($docs[2]) && ctype_digit($docs[4]),
    'folder line: 5 fields, id in 3, name in 4, time in 5', $list[5] ?? null);
$docsId = (int)($docs[2] ?? 0);
check_eq('###_SEP_###', $list[6] ?? null, 'separator after the folders');
check_eq(7, count($list), 'no files yet');

check_eq('###_OK_###', $a->order("mode=MKDIR&parent=$docsId&folder_name=a%2Cb"), 'mkdir with a comma');
$sub = lines($a->post('folders', "parent=$docsId&keyword=&sort=0&sort_dir=0"));
check_eq((string)$docsId, $sub[3] ?? null, 'search root line is the listed folder');
check_eq('/문서', $sub[4] ?? null, 'path line');
$ab = explode(',', $sub[5] ?? '');
check_eq('a/b', $ab[3] ?? null, 'a comma in a name is listed as "/"');
$abId = (int)($ab[2] ?? 0);
check_eq('/문서/a,b', lines($a->post('folders', "parent=$abId&keyword=&sort=0&sort_dir=0"))[4] ?? null, 'nested path line');

check_eq('###_OK_###', $a->order("mode=MKDIR&parent=$docsId&folder_name=zz"), 'second subfolder');
$zzId = (int)explode(',', lines($a->post('folders', "parent=$docsId&keyword=&sort=0&sort_dir=0"))[6])[2];
check_eq("###_OK_###\r\n###_EXIST_###", $a->order("mode=CHANGE_DIR_NAME&parent=$docsId&folder_name=a%2Cb&folder_pno=$zzId"),
    'rename a folder to a taken name');
check_eq('###_OK_###', $a->order("mode=CHANGE_DIR_NAME&parent=$docsId&folder_name=yy&folder_pno=$zzId"), 'rename a folder');
check_eq('###_OK_###', $a->order("mode=CHANGE_DIR_NAME&parent=0&folder_name=yy&folder_pno=$zzId"),
    'rename to its own name (parent sent is the folder on show)');

// ------------------------------------------------------------------ uploads
section('upload');
$f1 = temp_file('hello world');
$answer = lines($a->upload($f1, 'C:\\Users\\kim\\My Docs\\hello.txt', $docsId, 'photos/2010'));
check_eq(['0', '11'], $answer, 'upload answers quota and used');
$photos = lines($a->post('folders', "parent=$docsId&keyword=&sort=0&sort_dir=0"));
$photosLine = array_values(array_filter($photos, fn ($l) => str_ends_with(explode(',', $l . ',,,')[3], 'photos')));
check(count($photosLine) === 1, 'file_path folders are created under parent', $photos);
$kids = lines($a->post('children', "parent=$docsId"));
check_eq(1, count($kids), 'child list has the uploaded file', $kids);
$k = explode(',', $kids[0] ?? '');
check(count($k) >= 5 && $k[1] === 'photos/2010' && $k[2] === 'hello.txt' && $k[3] === '11',
    'child line: id, relative folder, name, size, time', $kids);
$helloId = (int)$k[0];
$f2 = temp_file(str_repeat('x', 3000));
check_eq(['0', '3011'], lines($a->upload($f2, '/home/kim/top,level.bin', $docsId, '')), 'upload of a second file');
$kids = lines($a->post('children', "parent=$docsId"));
$direct = array_filter($kids, function ($l) {
    $p = explode(',', $l);
    return count($p) >= 5 && $p[1] === '' && $p[2] === 'top/level.bin' && $p[3] === '3000';
});
check_eq(1, count($direct), 'a file directly inside: empty relative folder, comma as "/"');
check_eq('', $a->post('children', "parent=$abId"), 'an empty folder has no child lines');

// Stored under ids only: nothing in storage is named after a request.
$stored = [];
foreach (new RecursiveIteratorIterator(new RecursiveDirectoryIterator($srv->data . '/storage',
    FilesystemIterator::SKIP_DOTS)) as $p) {
    $stored[] = basename((string)$p);
}
check(count($stored) === 2 && count(array_filter($stored, 'ctype_digit')) === 2, 'storage names are ids', $stored);

// Replacement of the same name keeps one entry.
$f3 = temp_file('hello again!');
$a->upload($f3, 'hello.txt', $docsId, 'photos/2010');
$kids = lines($a->post('children', "parent=$docsId"));
check_eq(2, count($kids), 'uploading the same name again replaces the file');

$big = temp_file(str_repeat('b', 2048));
$limits = [
    [['per_file_limit' => 2047], '###_FILE_UPLOAD_FAIL_###', 'per-file limit'],
    [['per_file_limit' => 2048], null, 'file exactly at the limit'],
    [['disk_reserve' => PHP_INT_MAX], '###_NOT_ENOUGH_DISK_SPACE_###', 'disk full'],
];
foreach ($limits as [$cfg, $want, $what]) {
    $srv->config($cfg);
    $got = $a->upload($big, "limit.bin", 0, '');
    if ($want === null) {
        check(!str_contains($got, '###'), $what, $got);
    } else {
        check_eq($want, $got, $what);
    }
    $srv->config(['per_file_limit' => 2147483647, 'disk_reserve' => 0]);
}
$u = $user1();
$nine = temp_file(str_repeat('9', 9 * 1048576));
check_eq(['10485760', (string)(9 * 1048576)], lines($u->upload($nine, 'nine.bin', 0, '')), 'upload within quota');
check_eq('###_NOT_ENOUGH_SPACE_###', $u->upload($nine, 'nine2.bin', 0, ''), 'quota exceeded');
check_eq('###_NOT_ENOUGH_SPACE_###', $u->upload($nine, 'nine2.bin', 0, 'new/folder'), 'quota exceeded with a path');
check_eq(['10485760', (string)(9 * 1048576)], lines($u->upload($nine, 'nine.bin', 0, '')), 'replacing a file counts its old size out');
check(!str_contains($u->post('folders', 'parent=0&keyword=&sort=0&sort_dir=0'), 'new'),
    'a refused upload leaves no folders behind');
check_eq('###_FILE_UPLOAD_FAIL_###', $a->upload($f1, 'x.txt', 0, 'a/../../etc'), 'a ".." in file_path is refused');
check_eq('###_FILE_UPLOAD_FAIL_###', $a->upload($f1, '..', 0, ''), 'a ".." file name is refused');
check_eq('###_FILE_UPLOAD_FAIL_###', $a->upload($f1, 'x.txt', 999999, ''), 'upload into a missing folder');
$self = $admin();
$self->self = true;
check(!str_contains($self->upload($f1, 'selfmode.txt', 0, ''), '###'), 'upload in self mode');
$r = http_request('POST', $base . 'file_post.php', [['enc_param', $a->encrypt($a->params(''))], ['parent', '0'],
    ['file_path', ''], ['file_size', '0']]);
check_eq('###_FILE_UPLOAD_FAIL_###', trim($r['body']), 'upload without a file part');

// ------------------------------------------------------------------ files: list, rename, move, delete
section('files');
$fl = lines($a->post('files', "parent=$docsId&keyword=&sort=0&sort_dir=0"));
$space = lines($a->order('mode=GET_USER_SPACE'));
check_eq(2, count($space), 'quota answer has two lines', $space);
check_eq(['0', (string)(12 + 3000 + 2048 + 11)], $space, 'quota answer: limit, then used');
check_eq([$space[1], '0', '2147483647'], array_slice($fl, 0, 3), 'storage lines: used, quota, per-file limit');
$files = array_map(fn ($l) => explode(',', $l), array_slice($fl, 3));
check(count($files) === 1 && count($files[0]) === 6 && $files[0][1] === 'top/level.bin' && $files[0][2] === '3000'
    && $files[0][4] === (string)$docsId && $files[0][5] === '0', 'file line: id,name,size,time,folder,downloads', $fl);
$topId = (int)$files[0][0];

// Sorting: a table of sort keys over three files with distinct names, sizes and counts.
check_eq('###_OK_###', $a->order('mode=MKDIR&parent=0&folder_name=sort'), 'mkdir sort');
$sortId = (int)explode(',', array_values(array_filter(lines($a->post('folders', 'parent=0&keyword=&sort=0&sort_dir=0')),
    fn ($l) => str_contains($l, ',sort,')))[0])[2];
$ids = [];
foreach ([['b.txt', 30], ['c.txt', 10], ['a.txt', 20]] as [$n, $size]) {
    $a->upload(temp_file(str_repeat('s', $size)), $n, $sortId, '');
}
foreach (lines($a->post('files', "parent=$sortId&keyword=&sort=0&sort_dir=0")) as $l) {
    $p = explode(',', $l);
    if (count($p) >= 6) {
        $ids[$p[1]] = (int)$p[0];
    }
}
for ($i = 0; $i < 2; $i++) {
    $a->download($ids['c.txt']);   // c twice, b once: downloads c > b > a
}
$a->download($ids['b.txt']);
$orders = [
    [0, 0, ['a.txt', 'b.txt', 'c.txt']], [0, 1, ['c.txt', 'b.txt', 'a.txt']],
    [1, 0, ['c.txt', 'a.txt', 'b.txt']], [1, 1, ['b.txt', 'a.txt', 'c.txt']],
    [3, 0, ['a.txt', 'b.txt', 'c.txt']], [3, 1, ['c.txt', 'b.txt', 'a.txt']],
];
foreach ($orders as [$sort, $dir, $want]) {
    foreach (['files' => 3, 'folders' => 6] as $script => $skip) {
        $names = [];
        foreach (array_slice(lines($a->post($script, "parent=$sortId&keyword=&sort=$sort&sort_dir=$dir")), $skip) as $l) {
            $names[] = explode(',', $l)[1] ?? '';
        }
        check_eq($want, $names, "$script sort=$sort sort_dir=$dir");
    }
}
$counts = [];
foreach (array_slice(lines($a->post('files', "parent=$sortId&keyword=&sort=0&sort_dir=0")), 3) as $l) {
    $p = explode(',', $l);
    $counts[$p[1]] = $p[5];
}
check_eq(['a.txt' => '0', 'b.txt' => '1', 'c.txt' => '2'], $counts, 'download counts');

// Keyword search covers the folder's whole subtree, letter case ignored.
$hits = array_slice(lines($a->post('files', 'parent=0&keyword=' . client_url_encode('HELLO') . '&sort=0&sort_dir=0')), 3);
check(count($hits) === 1 && explode(',', $hits[0])[1] === 'hello.txt', 'file search finds a file two levels down', $hits);
$hits = array_slice(lines($a->post('folders', "parent=$docsId&keyword=" . client_url_encode('2010') . '&sort=0&sort_dir=0')), 5);
check(($hits[0] ?? '') !== '' && explode(',', $hits[0])[3] === '2010' && ($hits[1] ?? '') === '###_SEP_###',
    'folder search lists the matching folder', $hits);
check_eq(3, count(lines($a->post('files', "parent=$abId&keyword=hello&sort=0&sort_dir=0"))),
    'search inside another folder finds nothing');
check_eq(3, count(lines($a->post('files', 'parent=0&keyword=' . client_url_encode("%' OR 1=1 --") . '&sort=0&sort_dir=0'))),
    'a keyword is data, not SQL');

check_eq("###_OK_###\r\nFILE_ALEADY_EXIST", $a->order("mode=CHANGE_FILE_NAME&parent=$sortId&file_name=b.txt&file_pno={$ids['a.txt']}"),
    'rename a file to a taken name');
check_eq('###_OK_###', $a->order("mode=CHANGE_FILE_NAME&parent=$sortId&file_name=" . client_url_encode('새 이름 +1.txt')
    . "&file_pno={$ids['a.txt']}"), 'rename a file');
check(str_contains($a->post('files', "parent=$sortId&keyword=&sort=0&sort_dir=0"), ',새 이름 +1.txt,'),
    'percent-decoding keeps "+"');
check(!str_contains($a->order("mode=CHANGE_FILE_NAME&parent=$sortId&file_name=..%2Fx&file_pno={$ids['a.txt']}"), '###_OK_###'),
    'rename refuses a path');

check_eq("###_OK_###\r\nFILE_DIR_EXIST", $a->order("mode=DELETE_FOLDER&folder_pno=$sortId"), 'a folder with files is kept');
check_eq('###_OK_###', $a->order("mode=DELETE_FOLDER&folder_pno=$abId"), 'an empty folder is deleted');
check_eq('', $a->post('children', "parent=$abId"), 'a deleted folder lists nothing');

// Moves.
$mk = function (TestClient $c, int $parent, string $name): int {
    $c->order("mode=MKDIR&parent=$parent&folder_name=" . client_url_encode($name));
    foreach (lines($c->post('folders', "parent=$parent&keyword=&sort=0&sort_dir=0")) as $l) {
        $p = explode(',', $l);
        if (count($p) >= 5 && $p[3] === $name) {
            return (int)$p[2];
        }
    }
    return -1;
};
$m1 = $mk($a, 0, 'm1');
$m2 = $mk($a, $m1, 'm2');
$m3 = $mk($a, $m2, 'm3');
$other = $mk($a, 0, 'other');
$dupe = $mk($a, $other, 'm2');
foreach ([[$m1, $m1, 'into itself'], [$m1, $m3, 'below itself'], [$m1, 999999, 'into a missing folder']] as [$src, $dst, $what]) {
    check(!str_contains($a->order("mode=MOVE_DIR&source=$src&target=$dst"), '###_OK_###'), "move dir $what refused");
}
check_eq("###_OK_###\r\n###_EXIST_###", $a->order("mode=MOVE_DIR&source=$m2&target=$other"), 'move dir onto a taken name');
check_eq('###_OK_###', $a->order("mode=DELETE_FOLDER&folder_pno=$dupe"), 'delete the clash');
check_eq('###_OK_###', $a->order("mode=MOVE_DIR&source=$m2&target=$other"), 'move dir');
check_eq('/other/m2/m3', lines($a->post('folders', "parent=$m3&keyword=&sort=0&sort_dir=0"))[4] ?? null,
    'a moved folder takes its subtree along');
check_eq('###_OK_###', $a->order("mode=MOVE_FILE&source={$ids['b.txt']},{$ids['c.txt']}&target=$m3"), 'move files');
$a->upload(temp_file('clash'), 'b.txt', $sortId, '');
$clashId = (int)explode(',', array_values(array_filter(lines($a->post('files', "parent=$sortId&keyword=&sort=0&sort_dir=0")),
    fn ($l) => str_contains($l, ',b.txt,')))[0])[0];
check_eq('###_OK_###', $a->order("mode=MOVE_FILE&source=$clashId&target=$m3"), 'move a file onto a taken name');
$names = array_map(fn ($l) => explode(',', $l)[1], array_slice(lines($a->post('files', "parent=$m3&keyword=&sort=0&sort_dir=0")), 3));
check_eq(['b (1).txt', 'b.txt', 'c.txt'], $names, 'a moved file never replaces another');

// Delete files: rows and contents go.
$before = count(glob($srv->data . '/storage/u1/*'));
check_eq('###_OK_###', $a->order("mode=DELETE_FILE&files={$ids['b.txt']},$clashId"), 'delete files');
check_eq($before - 2, count(glob($srv->data . '/storage/u1/*')), 'deleted contents are removed');
check_eq(404, $a->download($ids['b.txt'])['status'], 'a deleted file cannot be downloaded');

// ------------------------------------------------------------------ downloads
section('download');
$r = $a->download($ids['c.txt']);
check_eq(200, $r['status'], 'download status');
check_eq(str_repeat('s', 10), $r['body'], 'download content');
check_eq('10', $r['headers']['content-length'] ?? null, 'download length');
$s = $admin();
$s->self = true;
check_eq('hello again!', $s->download($helloId)['body'], 'download in self mode');
$bad = $admin();
$bad->pass = 'nope';
check_eq(403, $bad->download($helloId)['status'], 'a wrong password gets no file');
check(!str_contains($bad->download($helloId)['body'], 'hello'), 'no content with a wrong password');

// ------------------------------------------------------------------ one account cannot reach another's storage
section('isolation');
$u = $user1();
check_eq(404, $u->download($helloId)['status'], "another account's file");
check_eq('', $u->post('children', "parent=$docsId"), "another account's folder has no children");
$foreign = lines($u->post('folders', "parent=$docsId&keyword=&sort=0&sort_dir=0"));
check_eq(['/', '###_SEP_###'], array_slice($foreign, 4), "another account's folder lists as empty");
check_eq(3, count(lines($u->post('files', "parent=$docsId&keyword=&sort=0&sort_dir=0"))), "another account's files are not listed");
foreach (["mode=CHANGE_FILE_NAME&parent=0&file_name=x&file_pno=$helloId", "mode=CHANGE_DIR_NAME&parent=0&folder_name=x&folder_pno=$docsId",
    "mode=DELETE_FOLDER&folder_pno=$other", "mode=MOVE_DIR&source=$other&target=0", "mode=MKDIR&parent=$docsId&folder_name=x"] as $cmd) {
    check(!str_contains($u->order($cmd), '###_OK_###'), "refused: $cmd");
}
$u->order("mode=DELETE_FILE&files=$helloId");
$u->order("mode=MOVE_FILE&source=$helloId&target=0");
check_eq('hello again!', $a->download($helloId)['body'], "another account's file survives delete and move");
check_eq('###_FILE_UPLOAD_FAIL_###', $u->upload($f1, 'x.txt', $docsId, ''), "upload into another account's folder");

// ------------------------------------------------------------------ several clients at once
section('concurrent writers');
$par = $mk($a, 0, 'parallel');
$kids = [];
for ($w = 0; $w < 4; $w++) {
    $pid = pcntl_fork();
    if ($pid === 0) {
        $c = new TestClient($base, 'admin', 'tv123');
        $bad = 0;
        for ($i = 0; $i < 5; $i++) {
            $bad += preg_match('/^\d+\r\n\d+$/', $c->upload($f1, "w$w-$i.txt", $par, "sub$w")) ? 0 : 1;
            $bad += $c->order("mode=MKDIR&parent=$par&folder_name=d$w-$i") === '###_OK_###' ? 0 : 1;
        }
        exit($bad === 0 ? 0 : 1);
    }
    $kids[] = $pid;
}
$clean = 0;
foreach ($kids as $pid) {
    pcntl_waitpid($pid, $status);
    $clean += pcntl_wexitstatus($status) === 0 ? 1 : 0;
}
check_eq(4, $clean, 'every parallel upload and mkdir succeeded');
check_eq(20, count(lines($a->post('children', "parent=$par"))), 'all parallel uploads are listed');

// ------------------------------------------------------------------ UTF8 off: CP949 at the edges
section('utf8 off');
$srv->config(['utf8' => false]);
$cp = fn (string $s) => mb_convert_encoding($s, 'CP949', 'UTF-8');
check_eq('###_OK_###', $a->order('mode=MKDIR&parent=0&folder_name=' . client_url_encode($cp('한글폴더'))), 'mkdir with a CP949 name');
$l = lines($a->post('folders', 'parent=0&keyword=&sort=0&sort_dir=0'));
check(in_array($cp('한글폴더'), array_map(fn ($x) => explode(',', $x . ',,,')[3], $l), true), 'listed in CP949', $l);
$hanId = $mk($a, 0, $cp('한글폴더'));
check_eq($cp('/한글폴더'), lines($a->post('folders', "parent=$hanId&keyword=&sort=0&sort_dir=0"))[4] ?? null, 'CP949 path line');
// file_path is UTF-8 always; the file name is in the server's set (CP949 here).
$a->upload($f1, 'C:\\' . $cp('표시') . '\\' . $cp('표.txt'), $hanId, '사진');
$kids = lines($a->post('children', "parent=$hanId"));
check(count($kids) === 1 && explode(',', $kids[0])[1] === $cp('사진') && explode(',', $kids[0])[2] === $cp('표.txt'),
    'upload: UTF-8 path, CP949 name inside a Windows path', $kids);
$hits = array_slice(lines($a->post('files', 'parent=0&keyword=' . client_url_encode($cp('표')) . '&sort=0&sort_dir=0')), 3);
check(count($hits) === 1 && explode(',', $hits[0])[1] === $cp('표.txt'), 'a CP949 keyword finds the file', $hits);
$srv->config(['utf8' => true]);
$kids = lines($a->post('children', "parent=$hanId"));
check(count($kids) === 1 && explode(',', $kids[0])[1] === '사진' && explode(',', $kids[0])[2] === '표.txt',
    'the same names in UTF-8 when the option is on', $kids);

// ------------------------------------------------------------------ accounts
section('accounts');
$u = $user1();
$u->maxLevel = 10;   // a claimed grade counts for nothing
foreach (['mode=GET_USER_LIST', 'mode=ADD_USER&uid=evil&upass=x&ulevel=10&uper=0&ulimit=0',
    'mode=MODIFY_USER&uid=user1&upass=x&ulevel=10&uper=0&ulimit=0', 'mode=DEL_USER&uid=admin'] as $cmd) {
    check_eq('###_USER_NOT_PERMISSIONT_###', $u->order($cmd), "grade 0 with max_level 10: $cmd");
}
check_eq('0', $user1()->order('mode=USER_CHECK'), 'user1 is still grade 0');

$rows = [];
foreach (lines($a->order('mode=GET_USER_LIST')) as $l) {
    $p = explode(',', $l);
    $rows[$p[1]] = $p;
}
check(isset($rows['admin'], $rows['user1']) && count($rows['admin']) === 7, 'user list: 7 fields per account', $rows);
check_eq(['10', '0', '0'], array_slice($rows['admin'], 3, 3), 'admin: grade 10, not blocked, unlimited');
check_eq(['0', '0', '10485760', (string)(9 * 1048576)], array_slice($rows['user1'], 3, 4), 'user1 row figures');
check($rows['user1'][2] !== 'pass1' && $rows['admin'][2] !== 'tv123', 'passwords are never listed');
// What the list shows logs in as that account (continuing as another user).
check_eq('0', (new TestClient($base, 'user1', $rows['user1'][2]))->order('mode=USER_CHECK'), 'listed value logs in');

check_eq('###_OK_###', $a->order('mode=ADD_USER&uid=kim&upass=a&b=c&ulevel=3&uper=0&ulimit=5'), 'add user');
// Account and login values travel as CP949 bytes whatever the UTF8 option says.
$cpId = mb_convert_encoding('홍길동', 'CP949', 'UTF-8');
$cpPw = mb_convert_encoding('비밀1', 'CP949', 'UTF-8');
check_eq('###_OK_###', $a->order("mode=ADD_USER&uid=$cpId&upass=$cpPw&ulevel=2&uper=0&ulimit=0"), 'add a Korean ID');
foreach ([true, false] as $utf8) {
    $srv->config(['utf8' => $utf8]);
    check_eq('2', (new TestClient($base, $cpId, $cpPw))->order('mode=USER_CHECK'), 'Korean ID logs in, utf8 ' . json_encode($utf8));
    $listed = array_map(fn ($l) => explode(',', $l)[1] ?? '', lines($a->order('mode=GET_USER_LIST')));
    check(in_array($utf8 ? '홍길동' : $cpId, $listed, true), 'Korean ID listed in the server set, utf8 ' . json_encode($utf8), $listed);
}
$srv->config(['utf8' => true]);
check_eq('###_EXIST_###', $a->order('mode=ADD_USER&uid=kim&upass=zz&ulevel=3&uper=0&ulimit=5'), 'add an existing user');
check_eq('3', (new TestClient($base, 'kim', 'a&b=c'))->order('mode=USER_CHECK'), 'a password with "&" and "="');
check(!str_contains($a->order('mode=ADD_USER&uid=a,b&upass=x&ulevel=0&uper=0&ulimit=0'), '###_OK_###'), 'an ID with a comma is refused');
$kimRow = array_values(array_filter(lines($a->order('mode=GET_USER_LIST')), fn ($l) => explode(',', $l)[1] === 'kim'))[0];
$kim = explode(',', $kimRow);
check_eq(['3', '0', (string)(5 * 1048576)], array_slice($kim, 3, 3), 'added account figures');
check_eq('###_OK_###', $a->order("mode=MODIFY_USER&uid=kim&upass={$kim[2]}&ulevel=4&uper=1&ulimit=7"), 'modify, password unchanged');
check_eq('###_USER_NOT_PERMISSIONT_###', (new TestClient($base, 'kim', 'a&b=c'))->order('mode=USER_CHECK'),
    'blocked after modify, same password');
check_eq('###_OK_###', $a->order('mode=MODIFY_USER&uid=kim&upass=newpw&ulevel=4&uper=0&ulimit=7'), 'modify with a new password');
check_eq('4', (new TestClient($base, 'kim', 'newpw'))->order('mode=USER_CHECK'), 'new password works');
check_eq('###_USER_PASS_DIFFERENT_###', (new TestClient($base, 'kim', 'a&b=c'))->order('mode=USER_CHECK'), 'old password is gone');
check_eq('###_OK_###', $a->order('mode=MODIFY_USER&uid=admin&upass=tv123&ulevel=0&uper=1&ulimit=0'), 'modify own account');
check_eq('10', $admin()->order('mode=USER_CHECK'), 'an administrator cannot demote or block themselves');
$k = new TestClient($base, 'kim', 'newpw');
$k->upload($f1, 'k.txt', 0, '');
check_eq('###_OK_###', $a->order('mode=DEL_USER&uid=kim'), 'delete user');
check_eq('###_USER_NOT_EXIST_###', $k->order('mode=USER_CHECK'), 'deleted user is gone');
check(!is_dir($srv->data . '/storage/u' . (int)$kim[0]), "deleted user's storage is removed");
check(!str_contains($a->order('mode=DEL_USER&uid=admin'), '###_OK_###'), 'an administrator cannot delete themselves');

finish();
