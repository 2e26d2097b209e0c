<?php
// Test support for the reference server: starts server/run on a free port with a fresh data
// folder, speaks the clients' request shapes (both cipher modes, form and URL variants,
// uploads, downloads) over raw loopback HTTP, and collects failures.

declare(strict_types=1);

require_once dirname(__DIR__, 2) . '/server/lib/cipher.php';

const TV_ROOT = __DIR__ . '/../..';

// ---------------------------------------------------------------- checks

$GLOBALS['tv_failures'] = 0;
$GLOBALS['tv_checks'] = 0;
$GLOBALS['tv_section'] = '';
// Forked helpers leave the server and the temporary files to the process that made them.
define('TV_MAIN_PID', getmypid());

function at_exit(callable $fn): void
{
    register_shutdown_function(static function () use ($fn): void {
        if (getmypid() === TV_MAIN_PID) {
            $fn();
        }
    });
}

function section(string $name): void
{
    $GLOBALS['tv_section'] = $name;
    echo "-- $name\n";
}

function check(bool $ok, string $what, mixed $got = null): void
{
    $GLOBALS['tv_checks']++;
    if (!$ok) {
        $GLOBALS['tv_failures']++;
        $detail = $got === null ? '' : ' (got: ' . json_encode($got, JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE) . ')';
        echo "FAIL [{$GLOBALS['tv_section']}] $what$detail\n";
    }
}

function check_eq(mixed $expected, mixed $got, string $what): void
{
    check($expected === $got, $what . ' (expected: ' . json_encode($expected, JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE) . ')', $got);
}

function finish(): never
{
    $f = $GLOBALS['tv_failures'];
    echo $f === 0 ? "OK\n" : "$f FAILED\n";
    exit($f === 0 ? 0 : 1);
}

// ---------------------------------------------------------------- server

final class TestServer
{
    public int $port;
    public string $data;
    private $proc;
    private string $tmpRoot;

    public function __construct(bool $fpm = false, int $workers = 4)
    {
        $this->tmpRoot = sys_get_temp_dir() . '/tovek-srvtest-' . getmypid() . '-' . bin2hex(random_bytes(3));
        mkdir($this->tmpRoot, 0700);
        $this->data = $this->tmpRoot . '/data';
        for ($attempt = 0; $attempt < 3; $attempt++) {
            $this->port = free_port();
            $cmd = ['bash', TV_ROOT . '/server/run', '--port', (string)$this->port, '--data', $this->data,
                '--workers', (string)$workers];
            if ($fpm) {
                $cmd[] = '--fpm';
            }
            $this->proc = proc_open($cmd, [0 => ['file', '/dev/null', 'r'], 1 => ['file', '/dev/null', 'w'],
                2 => ['file', $this->tmpRoot . '/run.err', 'a']], $pipes);
            if ($this->waitAnswering()) {
                at_exit([$this, 'stop']);
                return;
            }
            $this->stop(false);
        }
        throw new RuntimeException('server did not start: ' . @file_get_contents($this->data . '/server.log'));
    }

    private function waitAnswering(): bool
    {
        for ($i = 0; $i < 400; $i++) {
            if (!proc_get_status($this->proc)['running']) {
                return false;
            }
            // The answer must come from this data folder's server, not another test's.
            $r = is_dir($this->data) ? http_request('GET', $this->base()) : ['headers' => []];
            if (($r['headers']['x-tovek-instance'] ?? '') === md5((string)realpath($this->data))) {
                return true;
            }
            usleep(50000);
        }
        return false;
    }

    public function stop(bool $removeData = true): void
    {
        if (is_resource($this->proc)) {
            proc_terminate($this->proc, 15);
            for ($i = 0; $i < 200 && proc_get_status($this->proc)['running']; $i++) {
                usleep(50000);
            }
            proc_close($this->proc);
        }
        if ($removeData && is_dir($this->tmpRoot)) {
            exec('rm -rf ' . escapeshellarg($this->tmpRoot));
        }
    }

    public function base(): string
    {
        return "http://127.0.0.1:{$this->port}/webhard/";
    }

    public function config(array $values): void
    {
        $file = $this->data . '/config.json';
        $cfg = json_decode((string)file_get_contents($file), true);
        foreach ($values as $k => $v) {
            $cfg[$k] = $v;
        }
        file_put_contents($file . '.new', json_encode($cfg, JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES));
        rename($file . '.new', $file);
    }

    public function seed(string ...$args): int
    {
        $cmd = 'php ' . escapeshellarg(TV_ROOT . '/server/bin/seed.php') . ' ' . escapeshellarg($this->data);
        foreach ($args as $a) {
            $cmd .= ' ' . escapeshellarg($a);
        }
        $out = [];
        exec($cmd . ' 2>&1', $out, $rc);
        if ($rc !== 0) {
            throw new RuntimeException('seed failed: ' . implode("\n", $out));
        }
        return (int)trim(implode('', $out));
    }

    // Pids of every process of the server (run script, php, nginx, php-fpm and their workers).
    public function pids(): array
    {
        $children = [];
        foreach (glob('/proc/[0-9]*/stat') ?: [] as $f) {
            $stat = (string)@file_get_contents($f);
            // pid (comm) state ppid ...; comm may hold blanks, so read after the last ")".
            $rest = explode(' ', trim(substr($stat, (int)strrpos($stat, ')') + 2)));
            if (isset($rest[1])) {
                $children[(int)$rest[1]][] = (int)basename(dirname($f));
            }
        }
        $all = [proc_get_status($this->proc)['pid']];
        for ($i = 0; $i < count($all); $i++) {
            foreach ($children[$all[$i]] ?? [] as $c) {
                $all[] = $c;
            }
        }
        return $all;
    }
}

function free_port(): int
{
    $s = stream_socket_server('tcp://127.0.0.1:0', $errno, $errstr);
    $name = stream_socket_get_name($s, false);
    fclose($s);
    return (int)substr($name, strrpos($name, ':') + 1);
}

// Peak resident memory (VmHWM, KiB) of a process and its current resident size.
function mem_of(int $pid): array
{
    $s = (string)@file_get_contents("/proc/$pid/status");
    $hwm = preg_match('/VmHWM:\s+(\d+)/', $s, $m) ? (int)$m[1] : 0;
    $rss = preg_match('/VmRSS:\s+(\d+)/', $s, $m) ? (int)$m[1] : 0;
    $name = preg_match('/Name:\s+(\S+)/', $s, $m) ? $m[1] : '?';
    return ['hwm' => $hwm, 'rss' => $rss, 'name' => $name];
}

// ---------------------------------------------------------------- HTTP

// One request on a fresh connection. $parts: list of [name, value] or [name, ['file' => path,
// 'filename' => text]]; a multipart body is sent when $parts is not null. The body of the
// answer goes to $sink (a stream or a callable taking each piece) when given, else it is returned.
function http_request(string $method, string $url, ?array $parts = null, $sink = null): array
{
    $u = parse_url($url);
    $path = ($u['path'] ?? '/') . (isset($u['query']) ? '?' . $u['query'] : '');
    $sock = @fsockopen($u['host'], (int)$u['port'], $errno, $errstr, 5);
    if ($sock === false) {
        return ['status' => 0, 'headers' => [], 'body' => ''];
    }
    stream_set_timeout($sock, 600);
    $boundary = '----tovektest' . bin2hex(random_bytes(8));
    $chunks = [];
    $length = 0;
    if ($parts !== null) {
        foreach ($parts as [$name, $value]) {
            if (is_array($value)) {
                $head = "--$boundary\r\nContent-Disposition: form-data; name=\"$name\"; filename=\""
                    . $value['filename'] . "\"\r\nContent-Type: application/unknown\r\n\r\n";
                $chunks[] = $head;
                $chunks[] = ['file' => $value['file']];
                $chunks[] = "\r\n";
                $length += strlen($head) + filesize($value['file']) + 2;
            } else {
                $p = "--$boundary\r\nContent-Disposition: form-data; name=\"$name\"\r\n\r\n$value\r\n";
                $chunks[] = $p;
                $length += strlen($p);
            }
        }
        $tail = "--$boundary--\r\n";
        $chunks[] = $tail;
        $length += strlen($tail);
    }
    $head = "$method $path HTTP/1.0\r\nHost: {$u['host']}:{$u['port']}\r\n"
        . "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT)\r\nConnection: close\r\n";
    if ($parts !== null) {
        $head .= "Content-Type: multipart/form-data; boundary=$boundary\r\nContent-Length: $length\r\n";
    }
    fwrite($sock, $head . "\r\n");
    foreach ($chunks as $c) {
        if (is_array($c)) {
            $f = fopen($c['file'], 'rb');
            while (!feof($f)) {
                $buf = fread($f, 1 << 20);
                if ($buf === '' || $buf === false) {
                    break;
                }
                for ($off = 0; $off < strlen($buf);) {
                    $n = fwrite($sock, substr($buf, $off));
                    if ($n === false || $n === 0) {
                        break 3;
                    }
                    $off += $n;
                }
            }
            fclose($f);
        } else {
            fwrite($sock, $c);
        }
    }
    $status = 0;
    $headers = [];
    $line = fgets($sock);
    if (is_string($line) && preg_match('~^HTTP/\S+ (\d+)~', $line, $m)) {
        $status = (int)$m[1];
    }
    while (($line = fgets($sock)) !== false) {
        $line = rtrim($line, "\r\n");
        if ($line === '') {
            break;
        }
        $c = strpos($line, ':');
        if ($c !== false) {
            $headers[strtolower(substr($line, 0, $c))] = trim(substr($line, $c + 1));
        }
    }
    $body = '';
    $received = 0;
    while (!feof($sock)) {
        $buf = fread($sock, 1 << 20);
        if ($buf === false || $buf === '') {
            if (stream_get_meta_data($sock)['timed_out']) {
                break;
            }
            continue;
        }
        $received += strlen($buf);
        if (is_callable($sink)) {
            $sink($buf);
        } elseif ($sink !== null) {
            fwrite($sink, $buf);
        } else {
            $body .= $buf;
        }
    }
    fclose($sock);
    return ['status' => $status, 'headers' => $headers, 'body' => $body, 'received' => $received];
}

// ---------------------------------------------------------------- the client's side

final class TestClient
{
    public string $key = 'coral_fjord';
    public string $iv = 'tulip_zest';
    public string $verify = 'WHCHECK';
    public bool $self = false;
    public int $maxLevel = 0;
    public array $scripts = [
        'order' => 'wh_order.php', 'folders' => 'get_folder_list.php', 'files' => 'get_file_list.php',
        'children' => 'get_child_list.php', 'post' => 'file_post.php', 'download' => 'download.php',
    ];

    public function __construct(public string $base, public string $user, public string $pass)
    {
    }

    // The parameter text: the command's own text, then the login values, unescaped.
    public function params(string $args): string
    {
        $login = 'enc_verify=' . $this->verify . '&svc_name=&user_id=' . $this->user . '&user_pass=' . $this->pass
            . '&base=1&max_level=' . $this->maxLevel;
        return $args === '' ? $login : $args . '&' . $login;
    }

    public function encrypt(string $plain): string
    {
        return $this->self ? tv_self_encrypt($plain, $this->key) : tv_aes_encrypt($plain, $this->key, $this->iv);
    }

    // Form variant: POST script URL (+ first_mode / self_enc), form UID + enc_param.
    public function post(string $script, string $args): string
    {
        $url = $this->base . ($this->scripts[$script] ?? $script);
        $login = str_contains($args, 'mode=USER_CHECK');
        if ($login && !$this->self) {
            $url .= '?first_mode=1';
        }
        if ($this->self) {
            $url .= str_contains($url, '?') ? '&self_enc=1' : '?self_enc=1';
        }
        $r = http_request('POST', $url, [['UID', 'Test'], ['enc_param', $this->encrypt($this->params($args))]]);
        return $r['status'] === 200 ? trim($r['body']) : '';
    }

    // URL variant: enc_param raw in the query.
    public function url(string $script, string $args): string
    {
        $url = $this->base . $this->scripts[$script] . '?enc_param=' . $this->encrypt($this->params($args));
        if (str_contains($args, 'mode=USER_CHECK') && !$this->self) {
            $url .= '&first_mode=1';
        }
        if ($this->self) {
            $url .= '&self_enc=1';
        }
        return $url;
    }

    public function order(string $args): string
    {
        return $this->post('order', $args);
    }

    public function upload(string $localFile, string $filename, int $parent, string $relPath): string
    {
        $url = $this->base . $this->scripts['post'] . ($this->self ? '?self_enc=1' : '');
        $r = http_request('POST', $url, [
            ['userfile', ['file' => $localFile, 'filename' => $filename]],
            ['enc_param', $this->encrypt($this->params(''))],
            ['parent', (string)$parent],
            ['file_path', $relPath],
            ['file_size', (string)filesize($localFile)],
        ]);
        return $r['status'] === 200 ? trim($r['body']) : "HTTP {$r['status']}";
    }

    public function download(int $fileId, $sink = null): array
    {
        return http_request('GET', $this->url('download', 'file_pno=' . $fileId), null, $sink);
    }
}

// Lines of an answer (CR LF, LF or CR), as the client splits them.
function lines(string $text): array
{
    $text = trim($text);
    return $text === '' ? [] : preg_split('/\r\n|\n|\r/', $text);
}

// Upper-case percent-encoding of every byte outside the client's unreserved set.
function client_url_encode(string $s): string
{
    $out = '';
    for ($i = 0; $i < strlen($s); $i++) {
        $c = ord($s[$i]);
        $keep = $c === 0x21 || $c === 0x24 || ($c >= 0x26 && $c <= 0x2A) || ($c >= 0x2D && $c <= 0x3A)
            || $c === 0x3D || ($c >= 0x40 && $c <= 0x5A) || $c === 0x5F || ($c >= 0x61 && $c <= 0x7A);
        $out .= $keep ? $s[$i] : sprintf('%%%02X', $c);
    }
    return $out;
}

function settings_request(string $url, string $wid, ?string $wmd = null): array
{
    return http_request('POST', $url, [['wid', $wid], ['wmd', $wmd ?? md5($wid)]]);
}

// Writes $content to a temporary file and returns its path.
function temp_file(string $content): string
{
    $p = tempnam(sys_get_temp_dir(), 'tovek-up-');
    file_put_contents($p, $content);
    at_exit(static fn () => @unlink($p));
    return $p;
}
