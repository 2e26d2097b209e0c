<?php
// Router of the built-in server (php -S): nothing is served from the file system.
require __DIR__ . '/front.php';
