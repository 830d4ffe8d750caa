<?php
// Makes or updates the server's tables (same database settings as the server). Run it once
// when installing and after each update, as the role that owns the tables; the server itself
// never changes the schema.
//   php server/bin/migrate.php                 (SQLite: makes the file and its folder)
//   php server/bin/migrate.php --grant ROLE    (PostgreSQL: ROLE may then read and write rows)
declare(strict_types=1);

require dirname(__DIR__) . '/lib/Skyvane.php';

$args = array_slice($argv, 1);
$grant = null;
if ($args !== []) {
    if (count($args) !== 2 || $args[0] !== '--grant') {
        fwrite(STDERR, "migrate: usage: migrate.php [--grant ROLE]\n");
        exit(2);
    }
    $grant = $args[1];
}
try {
    $pdo = Schema::open();
    $from = Schema::migrate($pdo);
    echo $from === Schema::VERSION
        ? 'schema version ' . Schema::VERSION . ": nothing to do\n"
        : "schema version $from -> " . Schema::VERSION . "\n";
    if ($grant !== null) {
        Schema::grant($pdo, $grant);
        echo "$grant may read and write the rows\n";
    }
} catch (Throwable $e) {
    fwrite(STDERR, 'migrate: ' . $e->getMessage() . "\n");
    exit(1);
}
