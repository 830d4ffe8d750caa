<?php
// The reference game server: ranking entries, the ranking table, gift coupons, and for local
// play a country lookup and flag pictures. Storage goes through PDO: SQLite by default (one
// file, made on first use), any DSN PDO speaks (PostgreSQL) by setting SKYVANE_DB_DSN.
// Only prepared statements touch the database, every field is checked before use, and the
// table the server keeps and the table it returns are both capped.
declare(strict_types=1);

final class Config
{
    public static function dsn(): string
    {
        $dsn = getenv('SKYVANE_DB_DSN');
        return ($dsn !== false && $dsn !== '') ? $dsn : 'sqlite:' . self::dataDir() . '/skyvane.sqlite';
    }

    public static function dataDir(): string
    {
        $dir = getenv('SKYVANE_DATA_DIR');
        return ($dir !== false && $dir !== '') ? $dir : dirname(__DIR__) . '/data';
    }

    public static function int(string $name, int $default, int $min, int $max): int
    {
        $v = getenv($name);
        if ($v === false || !preg_match('/\A\d{1,9}\z/', $v)) {
            return $default;
        }
        return max($min, min($max, (int)$v));
    }

    // Players the table keeps; a new player beyond this is refused (known ones still update).
    public static function maxEntries(): int { return self::int('SKYVANE_MAX_ENTRIES', 10000, 1, 10000000); }
    // Entries one table reply holds at most.
    public static function maxLimit(): int { return self::int('SKYVANE_MAX_LIMIT', 100, 1, 1000); }

    // The country /json/ answers (local play has no address worth looking up).
    public static function country(): string
    {
        $c = getenv('SKYVANE_COUNTRY');
        return ($c !== false && preg_match('/\A[A-Za-z]{2}\z/', $c)) ? strtoupper($c) : 'US';
    }
}

final class BadRequest extends Exception {}

// The database has no tables yet (or no file): the operator has not run bin/migrate.php.
final class NotMigrated extends Exception {}

final class Db
{
    // A connection for one request. PostgreSQL connections are kept by the worker between
    // requests (SKYVANE_DB_PERSISTENT=0 turns that off, e.g. behind a pooler): a new one costs a
    // TCP and password handshake every time. SQLite opens a file, which costs next to nothing,
    // and its connection is always dropped at the end of the request (which also ends any
    // transaction a dying request left open).
    // No request ever changes the schema: bin/migrate.php does, once.
    public static function open(): PDO
    {
        $dsn = Config::dsn();
        $sqlite = str_starts_with($dsn, 'sqlite:');
        $file = $sqlite ? substr($dsn, 7) : '';
        if ($sqlite && $file !== ':memory:' && !is_file($file)) {
            // Opening would make an empty file; the schema comes from the migration alone.
            throw new NotMigrated("no database at $file");
        }
        $user = getenv('SKYVANE_DB_USER') ?: null;
        $password = getenv('SKYVANE_DB_PASSWORD') ?: null;
        $pdo = new PDO($dsn, $user, $password, [
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
            PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
            PDO::ATTR_EMULATE_PREPARES => false,
            PDO::ATTR_PERSISTENT => !$sqlite && Config::int('SKYVANE_DB_PERSISTENT', 1, 0, 1) === 1,
        ]);
        if ($sqlite) {
            $pdo->exec('PRAGMA busy_timeout = ' . Config::int('SKYVANE_DB_BUSY_MS', 5000, 0, 60000));
            // FULL (the default) syncs every commit to disk; NORMAL only at checkpoints: many times
            // the writes a second, but a power cut may take back the last moments' commits.
            $pdo->exec(getenv('SKYVANE_SQLITE_SYNC') === 'normal' ? 'PRAGMA synchronous = NORMAL' : 'PRAGMA synchronous = FULL');
        }
        return $pdo;
    }

    public static function isSqlite(PDO $pdo): bool
    {
        return $pdo->getAttribute(PDO::ATTR_DRIVER_NAME) === 'sqlite';
    }

    // Runs $work in a transaction that holds the write lock from its first statement. SQLite's
    // plain BEGIN takes the lock at the first write, and a transaction that has read by then
    // cannot wait for it ("database is locked" at once, whatever the busy timeout): BEGIN
    // IMMEDIATE waits for the lock up front, so writers queue instead of failing.
    // $work returns the reply; a reply with 'rollback' => true is sent without committing.
    public static function write(PDO $pdo, callable $work): array
    {
        $sqlite = self::isSqlite($pdo);
        if ($sqlite) {
            $pdo->exec('BEGIN IMMEDIATE');
        } else {
            $pdo->beginTransaction();
        }
        try {
            $reply = $work();
            $keep = !($reply['rollback'] ?? false);
            unset($reply['rollback']);
            if ($sqlite) {
                $pdo->exec($keep ? 'COMMIT' : 'ROLLBACK');
            } elseif ($keep) {
                $pdo->commit();
            } else {
                $pdo->rollBack();
            }
            return $reply;
        } catch (Throwable $e) {
            try {
                if ($sqlite) {
                    $pdo->exec('ROLLBACK');
                } elseif ($pdo->inTransaction()) {
                    $pdo->rollBack();
                }
            } catch (Throwable) {
                // The transaction is gone already; the first error is the one to report.
            }
            throw $e;
        }
    }

    // True for "the table is not there": the database was never migrated.
    public static function isMissingTable(Throwable $e): bool
    {
        return $e instanceof PDOException
            && ($e->getCode() === '42P01' || str_contains($e->getMessage(), 'no such table'));
    }
}

// The schema, in numbered steps. bin/migrate.php applies the steps a database has not had yet,
// in one transaction, and records the number reached in schema_version.
final class Schema
{
    public const VERSION = 1;

    /** @return array<int, list<string>> step number => statements */
    private static function steps(): array
    {
        return [
            1 => [
                // IF NOT EXISTS: a database the older server made on first use is taken over as is.
                'CREATE TABLE IF NOT EXISTS rank_entries (
                    userid VARCHAR(64) PRIMARY KEY,
                    name VARCHAR(128) NOT NULL,
                    id_facebook VARCHAR(64) NOT NULL,
                    urlavatar VARCHAR(256) NOT NULL,
                    country VARCHAR(2) NOT NULL,
                    vip_tier INTEGER NOT NULL,
                    level INTEGER NOT NULL,
                    star INTEGER NOT NULL,
                    endless_point INTEGER NOT NULL,
                    updated_at BIGINT NOT NULL)',
                'CREATE INDEX IF NOT EXISTS rank_order ON rank_entries (level DESC, star DESC, endless_point DESC)',
                // uses_left NULL: the code can be redeemed any number of times.
                'CREATE TABLE IF NOT EXISTS coupons (
                    code VARCHAR(32) PRIMARY KEY,
                    item_type INTEGER NOT NULL,
                    item_value INTEGER NOT NULL,
                    uses_left INTEGER NULL)',
            ],
        ];
    }

    // Brings the database to VERSION; the version it was at before. Safe to run from several
    // machines at once: the second waits for the first, then finds nothing to do.
    // Opens the database for the migration: an SQLite file and its folder are made here.
    public static function open(): PDO
    {
        $dsn = Config::dsn();
        if (str_starts_with($dsn, 'sqlite:')) {
            $dir = dirname(substr($dsn, 7));
            if (!is_dir($dir) && !mkdir($dir, 0700, true) && !is_dir($dir)) {
                throw new RuntimeException("cannot make the data folder $dir");
            }
            touch(substr($dsn, 7));
        }
        return Db::open();
    }

    public static function migrate(PDO $pdo): int
    {
        $sqlite = Db::isSqlite($pdo);
        if ($sqlite) {
            // Readers and one writer at a time without blocking each other (kept in the file).
            $pdo->exec('PRAGMA journal_mode = WAL');
        }
        $from = 0;
        Db::write($pdo, function () use ($pdo, $sqlite, &$from): array {
            if (!$sqlite) {
                $pdo->query("SELECT pg_advisory_xact_lock(hashtext('skyvane schema'))");
            }
            $pdo->exec('CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)');
            $v = $pdo->query('SELECT MAX(version) FROM schema_version')->fetchColumn();
            $from = $v === null || $v === false ? 0 : (int)$v;
            if ($from > self::VERSION) {
                throw new RuntimeException("the database is at schema version $from, newer than this server's "
                    . self::VERSION . ': update the server');
            }
            foreach (self::steps() as $step => $statements) {
                if ($step > $from) {
                    foreach ($statements as $sql) {
                        $pdo->exec($sql);
                    }
                }
            }
            $pdo->exec('DELETE FROM schema_version');
            $pdo->prepare('INSERT INTO schema_version (version) VALUES (?)')->execute([self::VERSION]);
            return [];
        });
        return $from;
    }

    // Gives the role that serves requests what it needs and nothing more: rows, not tables.
    public static function grant(PDO $pdo, string $role): void
    {
        if (Db::isSqlite($pdo)) {
            throw new RuntimeException('--grant: SQLite has no roles (the file permissions decide)');
        }
        // A name cannot be a bound parameter: only a plain identifier is accepted, then quoted.
        if (!preg_match('/\A[a-z_][a-z0-9_]{0,62}\z/', $role)) {
            throw new RuntimeException('--grant: a role name of lower-case letters, digits and _');
        }
        $pdo->exec("GRANT SELECT, INSERT, UPDATE, DELETE ON rank_entries, coupons TO \"$role\"");
        $pdo->exec("GRANT SELECT ON schema_version TO \"$role\"");
    }
}

final class Field
{
    // The form's data[...] array, or a bad request.
    public static function data(array $post): array
    {
        $data = $post['data'] ?? null;
        if (!is_array($data)) {
            throw new BadRequest('no data[...] fields');
        }
        return $data;
    }

    public static function text(array $data, string $key, int $maxChars, bool $required, string $pattern = ''): string
    {
        $v = $data[$key] ?? '';
        if (!is_string($v)) {
            throw new BadRequest("$key must be text");
        }
        if ($required && $v === '') {
            throw new BadRequest("$key is missing");
        }
        if (!self::clean($v)) {
            throw new BadRequest("$key is not clean UTF-8 text");
        }
        if (preg_match_all('/./us', $v) > $maxChars) {
            throw new BadRequest("$key is longer than $maxChars characters");
        }
        if ($v !== '' && $pattern !== '' && !preg_match($pattern, $v)) {
            throw new BadRequest("$key has the wrong form");
        }
        return $v;
    }

    // Valid UTF-8 holding only characters that show as themselves: no controls (C0, DEL, C1), no
    // format characters (bidirectional overrides and isolates, zero-width spaces and joiners,
    // the byte-order mark, soft hyphens), no line or paragraph separators, no private use.
    // A name goes on other players' screens: nothing in it may reorder, hide or break the row.
    public static function clean(string $v): bool
    {
        return preg_match('//u', $v) === 1 && preg_match('/[\p{Cc}\p{Cf}\p{Co}\p{Zl}\p{Zp}]/u', $v) === 0;
    }

    public static function int(array $data, string $key, int $min, int $max, ?int $default = null): int
    {
        if (!array_key_exists($key, $data)) {
            if ($default !== null) {
                return $default;
            }
            throw new BadRequest("$key is missing");
        }
        $v = $data[$key];
        if (!is_string($v) || !preg_match('/\A-?[0-9]{1,10}\z/', $v)) {
            throw new BadRequest("$key must be a whole number");
        }
        $n = (int)$v;
        if ($n < $min || $n > $max) {
            throw new BadRequest("$key must be from $min to $max");
        }
        return $n;
    }

    public static function bool01(array $data, string $key): bool
    {
        $v = $data[$key] ?? '0';
        if ($v !== '0' && $v !== '1') {
            throw new BadRequest("$key must be 0 or 1");
        }
        return $v === '1';
    }
}

final class Api
{
    public const STAGES = 50;
    public const MAX_STARS = 450;

    public static function updateInfo(PDO $pdo, array $post): array
    {
        $d = Field::data($post);
        $entry = [
            'userid' => Field::text($d, 'userid', 64, true, '/\\A[A-Za-z0-9_-]+\\z/'),
            'name' => Field::text($d, 'name', 32, true),
            'id_facebook' => Field::text($d, 'id_facebook', 64, false, '/\\A[A-Za-z0-9_.-]+\\z/'),
            'urlavatar' => Field::text($d, 'urlavatar', 256, false, '#\Ahttps?://[^\s"<>\\\\]+\z#'),
            'country' => strtoupper(Field::text($d, 'country', 2, false, '/\\A[A-Za-z]{2}\\z/')),
            'vip_tier' => Field::int($d, 'vip_tier', 0, 100),
            // No game reaches past its last stage or has more stars than its missions give.
            'level' => Field::int($d, 'level', 0, self::STAGES),
            'star' => Field::int($d, 'star', 0, self::MAX_STARS),
            'endless_point' => Field::int($d, 'endless_point', 0, 1000000000),
        ];
        // Sent by the game, not stored: the place is the server's to work out.
        Field::int($d, 'rank', -1000000000, 1000000000, 0);
        Field::bool01($d, 'isme');

        return Db::write($pdo, function () use ($pdo, $entry): array {
            $known = $pdo->prepare('SELECT 1 FROM rank_entries WHERE userid = ?');
            $known->execute([$entry['userid']]);
            if ($known->fetchColumn() === false) {
                if (!Db::isSqlite($pdo)) {
                    // New players come in one at a time (SQLite's write lock does this already),
                    // so the count each one checks still holds when it inserts: the cap is exact.
                    $pdo->query("SELECT pg_advisory_xact_lock(hashtext('skyvane new player'))");
                    $known->execute([$entry['userid']]); // the same player may have come in meanwhile
                }
                if ($known->fetchColumn() === false) {
                    $count = (int)$pdo->query('SELECT COUNT(*) FROM rank_entries')->fetchColumn();
                    if ($count >= Config::maxEntries()) {
                        return [503, ['success' => false, 'error' => 'the ranking table is full'], 'rollback' => true];
                    }
                }
            }
            $upsert = $pdo->prepare('INSERT INTO rank_entries
                    (userid, name, id_facebook, urlavatar, country, vip_tier, level, star, endless_point, updated_at)
                VALUES (:userid, :name, :id_facebook, :urlavatar, :country, :vip_tier, :level, :star, :endless_point, :now)
                ON CONFLICT (userid) DO UPDATE SET name = excluded.name, id_facebook = excluded.id_facebook,
                    urlavatar = excluded.urlavatar, country = excluded.country, vip_tier = excluded.vip_tier,
                    level = excluded.level, star = excluded.star, endless_point = excluded.endless_point,
                    updated_at = excluded.updated_at');
            $upsert->execute($entry + ['now' => time()]);
            return [200, ['success' => true]];
        });
    }

    public static function getRankTable(PDO $pdo, array $post): array
    {
        $d = Field::data($post);
        $limit = min(Field::int($d, 'limit', 1, 100000), Config::maxLimit());
        $country = strtoupper(Field::text($d, 'country', 2, false, '/\\A[A-Za-z]{2}\\z/'));
        $sql = 'SELECT name, id_facebook, urlavatar, country, vip_tier, level, star, endless_point FROM rank_entries';
        if ($country !== '') {
            $sql .= ' WHERE country = :country';
        }
        $sql .= ' ORDER BY level DESC, star DESC, endless_point DESC, updated_at ASC LIMIT :limit';
        $q = $pdo->prepare($sql);
        if ($country !== '') {
            $q->bindValue(':country', $country, PDO::PARAM_STR);
        }
        $q->bindValue(':limit', $limit, PDO::PARAM_INT);
        $q->execute();
        $rows = [];
        foreach ($q->fetchAll() as $i => $r) {
            // Other players' ids stay on the server: an id is all it takes to write an entry.
            $rows[] = [
                'name' => (string)$r['name'],
                'userid' => '',
                'id_facebook' => (string)$r['id_facebook'],
                'urlavatar' => (string)$r['urlavatar'],
                'country' => (string)$r['country'],
                'vip_tier' => (int)$r['vip_tier'],
                'rank' => $i + 1,
                'level' => (int)$r['level'],
                'star' => (int)$r['star'],
                'endless_point' => (int)$r['endless_point'],
                'isme' => false,
            ];
        }
        return [200, ['success' => true, 'data' => $rows]];
    }

    public static function coupon(PDO $pdo, array $post): array
    {
        $d = Field::data($post);
        $code = strtoupper(Field::text($d, 'GiftCode', 32, true, '/\\A[A-Za-z0-9_-]+\\z/'));
        return Db::write($pdo, function () use ($pdo, $code): array {
            $q = $pdo->prepare('SELECT item_type, item_value, uses_left FROM coupons WHERE code = ?');
            $q->execute([$code]);
            $c = $q->fetch();
            if ($c === false || ($c['uses_left'] !== null && (int)$c['uses_left'] <= 0)) {
                return [200, ['success' => false], 'rollback' => true];
            }
            if ($c['uses_left'] !== null) {
                // The last use can be taken by one redemption only: the row is decremented
                // only while uses are left, and whoever changed no row gets nothing.
                $use = $pdo->prepare('UPDATE coupons SET uses_left = uses_left - 1 WHERE code = ? AND uses_left > 0');
                $use->execute([$code]);
                if ($use->rowCount() !== 1) {
                    return [200, ['success' => false], 'rollback' => true];
                }
            }
            return [200, ['success' => true, 'data' => ['itemType' => (int)$c['item_type'], 'itemValue' => (int)$c['item_value']]]];
        });
    }
}

// A flag picture for local play: three bands in colours drawn from the code, as a PNG.
function flag_png(string $code, int $width = 64, int $height = 42): string
{
    $h = crc32(strtolower($code));
    $colors = [];
    for ($i = 0; $i < 3; $i++) {
        $v = ($h >> ($i * 9)) & 0x1FF;
        $colors[] = [40 + ($v * 37) % 216, 40 + ($v * 73) % 216, 40 + ($v * 131) % 216];
    }
    $raw = '';
    for ($y = 0; $y < $height; $y++) {
        $c = $colors[intdiv($y * 3, $height)];
        $raw .= "\0" . str_repeat(chr($c[0]) . chr($c[1]) . chr($c[2]), $width);
    }
    $chunk = static function (string $type, string $data): string {
        return pack('N', strlen($data)) . $type . $data . pack('N', crc32($type . $data));
    };
    return "\x89PNG\r\n\x1a\n"
        . $chunk('IHDR', pack('NNCCCCC', $width, $height, 8, 2, 0, 0, 0))
        . $chunk('IDAT', gzcompress($raw, 9))
        . $chunk('IEND', '');
}
