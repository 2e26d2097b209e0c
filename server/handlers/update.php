<?php
// The update-check script: the newest version on offer and where to get it.

declare(strict_types=1);

tv_check_client_word();
tv_send_text(implode("\r\n", [
    'VERSION_NO=' . tv_cfg_int('version_no'),
    'VERSION_STRING=' . tv_cfg_str('version_string'),
    'UPDATE_URL=' . tv_cfg_str('update_url'),
]) . "\r\n");
