<?php
// A 2 GiB upload and download keep the server's memory flat: behind nginx + php-fpm both
// ways, and with PHP's built-in server for downloads (it holds request bodies in memory, so
// uploads that large are not sent to it). Prints the peak resident figures it measures.

declare(strict_types=1);

require __DIR__ . '/support.php';

const SIZE = 2 * 1024 * 1024 * 1024;
const GROWTH_LIMIT_KB = 64 * 1024;   // a server that buffers a whole file grows by 2 GiB

// A sparse 2 GiB file with a few marked places, so that a shifted or truncated copy shows.
function make_big_file(): string
{
    $path = tempnam(sys_get_temp_dir(), 'tovek-big-');
    at_exit(static fn () => @unlink($path));
    $h = fopen($path, 'r+b');
    ftruncate($h, SIZE);
    foreach ([0, 1048575, SIZE / 2 + 7, SIZE - 16] as $off) {
        fseek($h, (int)$off);
        fwrite($h, sprintf('<%014d>', $off));
    }
    fclose($h);
    return $path;
}

function peaks(TestServer $srv): array
{
    $out = [];
    foreach ($srv->pids() as $pid) {
        $m = mem_of($pid);
        if (preg_match('/^(php|nginx)/', $m['name'])) {
            $out[$pid] = $m;
        }
    }
    return $out;
}

// Reports each server process's peak before and after, and checks the growth.
function check_flat(array $before, array $after, string $what): void
{
    $worst = 0;
    foreach ($after as $pid => $m) {
        $was = $before[$pid]['hwm'] ?? 0;
        $grew = $m['hwm'] - $was;
        $worst = max($worst, $grew);
        printf("   %-28s pid %-7d VmHWM %7d KiB -> %7d KiB (+%d KiB)\n", $m['name'], $pid, $was, $m['hwm'], $grew);
    }
    check($worst < GROWTH_LIMIT_KB, "$what: peak memory of every server process grows by less than 64 MiB", $worst);
}

// Throughput for the record only; nothing is asserted on time.
function rate(float $t0): string
{
    $s = (hrtime(true) - $t0) / 1e9;
    return sprintf('%.1f s, %.0f MiB/s', $s, SIZE / 1048576 / max($s, 0.001));
}

function download_check(TestClient $c, int $id, string $expectMd5, string $what): void
{
    $t0 = hrtime(true);
    $ctx = hash_init('md5');
    $r = $c->download($id, static function (string $buf) use ($ctx): void {
        hash_update($ctx, $buf);
    });
    echo "  $what: " . rate($t0) . " (with MD5 on the receiving side)\n";
    check_eq(200, $r['status'], "$what: status");
    check_eq(SIZE, $r['received'], "$what: every byte arrives");
    check_eq($expectMd5, hash_final($ctx), "$what: content");
}

$big = make_big_file();
$bigMd5 = md5_file($big);

section('nginx + php-fpm: 2 GiB upload and download');
$srv = new TestServer(true, 2);
$srv->config(['per_file_limit' => 3 * SIZE]);
$a = new TestClient($srv->base(), 'admin', 'tv123');
check_eq('10', $a->order('mode=USER_CHECK'), 'login');
$before = peaks($srv);
$t0 = hrtime(true);
$answer = lines($a->upload($big, 'big.bin', 0, 'large'));
echo '  fpm upload: ' . rate($t0) . "\n";
check_eq(['0', (string)SIZE], $answer, 'upload answer: quota and used');
check_eq([], glob($srv->data . '/tmp/php*') ?: [], 'no upload left behind in the temporary folder');
$after = peaks($srv);
check_flat($before, $after, 'fpm upload');
$kids = lines($a->post('children', 'parent=0'));
$id = (int)explode(',', $kids[0] ?? '0')[0];
check(count($kids) === 1 && explode(',', $kids[0])[3] === (string)SIZE, 'listed with its 64-bit size', $kids);
download_check($a, $id, $bigMd5, 'fpm download');
check_flat($after, peaks($srv), 'fpm download');
$srv->stop();

section('built-in server: 2 GiB download');
$srv = new TestServer(false, 2);
$id = $srv->seed('file', 'admin', 'large', 'big.bin', $big);
$a = new TestClient($srv->base(), 'admin', 'tv123');
check_eq('10', $a->order('mode=USER_CHECK'), 'login');
$before = peaks($srv);
download_check($a, $id, $bigMd5, 'built-in download');
check_flat($before, peaks($srv), 'built-in download');
$srv->stop();

finish();
