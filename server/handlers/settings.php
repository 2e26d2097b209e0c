<?php
// The settings script: tells a client identified by wid/wmd where everything is.

declare(strict_types=1);

function tv_url_main(): string
{
    $url = tv_cfg_str('url_main');
    if ($url !== '') {
        return $url;
    }
    // Host name as asked for, port as listened on: nginx hands PHP the host without its port.
    $host = (string)($_SERVER['HTTP_HOST'] ?? '');
    $host = preg_replace('/:\d*$/', '', $host);
    if (!preg_match('/^([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\])$/', $host)) {
        $host = '127.0.0.1';
    }
    $port = (int)($_SERVER['SERVER_PORT'] ?? 80);
    if ($port > 0 && $port !== 80) {
        $host .= ':' . $port;
    }
    return 'http://' . $host . '/webhard/';
}

tv_check_client_word();
$lines = [
    'TRANS_METHOD=' . tv_cfg_str('trans_method'),
    'UTF8=' . (tv_cfg_bool('utf8') ? 'ON' : 'OFF'),
    'URL_MAIN=' . tv_url_main(),
    'URL_GET_FOLDER_LIST=' . tv_cfg_str('url_get_folder_list'),
    'URL_GET_FILE_LIST=' . tv_cfg_str('url_get_file_list'),
    'URL_GET_CHILD_LIST=' . tv_cfg_str('url_get_child_list'),
    'URL_FILE_POST=' . tv_cfg_str('url_file_post'),
    'URL_WH_ORDER=' . tv_cfg_str('url_wh_order'),
    'URL_FILE_DOWNLOAD=' . tv_cfg_str('url_file_download'),
];
tv_send_text(implode("\r\n", $lines) . "\r\n");
