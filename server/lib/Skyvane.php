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
        if ($v === false || !preg_match('/^\d{1,9}$/', $v)) {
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
        return ($c !== false && preg_match('/^[A-Za-z]{2}$/', $c)) ? strtoupper($c) : 'US';
    }
}

final class BadRequest extends Exception {}

final class Db
{
    public static function open(): PDO
    {
        $dsn = Config::dsn();
        if (str_starts_with($dsn, 'sqlite:')) {
            $dir = dirname(substr($dsn, 7));
            if (!is_dir($dir) && !mkdir($dir, 0700, true) && !is_dir($dir)) {
                throw new RuntimeException("cannot make the data folder $dir");
            }
        }
        $user = getenv('SKYVANE_DB_USER') ?: null;
        $password = getenv('SKYVANE_DB_PASSWORD') ?: null;
        $pdo = new PDO($dsn, $user, $password, [
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
            PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
            PDO::ATTR_EMULATE_PREPARES => false,
        ]);
        if ($pdo->getAttribute(PDO::ATTR_DRIVER_NAME) === 'sqlite') {
            $pdo->exec('PRAGMA busy_timeout = 3000');
            $pdo->exec('PRAGMA journal_mode = WAL');
        }
        self::migrate($pdo);
        return $pdo;
    }

    private static function migrate(PDO $pdo): void
    {
        $pdo->exec('CREATE TABLE IF NOT EXISTS rank_entries (
            userid VARCHAR(64) PRIMARY KEY,
            name VARCHAR(128) NOT NULL,
            id_facebook VARCHAR(64) NOT NULL,
            urlavatar VARCHAR(256) NOT NULL,
            country VARCHAR(2) NOT NULL,
            vip_tier INTEGER NOT NULL,
            level INTEGER NOT NULL,
            star INTEGER NOT NULL,
            endless_point INTEGER NOT NULL,
            updated_at BIGINT NOT NULL)');
        $pdo->exec('CREATE INDEX IF NOT EXISTS rank_order ON rank_entries (level DESC, star DESC, endless_point DESC)');
        // uses_left NULL: the code can be redeemed any number of times.
        $pdo->exec('CREATE TABLE IF NOT EXISTS coupons (
            code VARCHAR(32) PRIMARY KEY,
            item_type INTEGER NOT NULL,
            item_value INTEGER NOT NULL,
            uses_left INTEGER NULL)');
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
        if (!preg_match('//u', $v) || preg_match('/[\x00-\x1F\x7F]/', $v)) {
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

    public static function int(array $data, string $key, int $min, int $max, ?int $default = null): int
    {
        if (!array_key_exists($key, $data)) {
            if ($default !== null) {
                return $default;
            }
            throw new BadRequest("$key is missing");
        }
        $v = $data[$key];
        if (!is_string($v) || !preg_match('/^-?\d{1,10}$/', $v)) {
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
    public static function updateInfo(PDO $pdo, array $post): array
    {
        $d = Field::data($post);
        $entry = [
            'userid' => Field::text($d, 'userid', 64, true, '/^[A-Za-z0-9_-]+$/'),
            'name' => Field::text($d, 'name', 32, true),
            'id_facebook' => Field::text($d, 'id_facebook', 64, false, '/^[A-Za-z0-9_.-]+$/'),
            'urlavatar' => Field::text($d, 'urlavatar', 256, false, '#^https?://[^\s"<>\\\\]+$#'),
            'country' => strtoupper(Field::text($d, 'country', 2, false, '/^[A-Za-z]{2}$/')),
            'vip_tier' => Field::int($d, 'vip_tier', 0, 100),
            'level' => Field::int($d, 'level', 0, 10000),
            'star' => Field::int($d, 'star', 0, 1000000),
            'endless_point' => Field::int($d, 'endless_point', 0, 1000000000),
        ];
        // Sent by the game, not stored: the place is the server's to work out.
        Field::int($d, 'rank', -1000000000, 1000000000, 0);
        Field::bool01($d, 'isme');

        $pdo->beginTransaction();
        try {
            $known = $pdo->prepare('SELECT 1 FROM rank_entries WHERE userid = ?');
            $known->execute([$entry['userid']]);
            if ($known->fetchColumn() === false) {
                $count = (int)$pdo->query('SELECT COUNT(*) FROM rank_entries')->fetchColumn();
                if ($count >= Config::maxEntries()) {
                    $pdo->rollBack();
                    return [503, ['success' => false, 'error' => 'the ranking table is full']];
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
            $pdo->commit();
        } catch (Throwable $e) {
            if ($pdo->inTransaction()) {
                $pdo->rollBack();
            }
            throw $e;
        }
        return [200, ['success' => true]];
    }

    public static function getRankTable(PDO $pdo, array $post): array
    {
        $d = Field::data($post);
        $limit = min(Field::int($d, 'limit', 1, 100000), Config::maxLimit());
        $country = strtoupper(Field::text($d, 'country', 2, false, '/^[A-Za-z]{2}$/'));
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
        $code = strtoupper(Field::text($d, 'GiftCode', 32, true, '/^[A-Za-z0-9_-]+$/'));
        $pdo->beginTransaction();
        try {
            $q = $pdo->prepare('SELECT item_type, item_value, uses_left FROM coupons WHERE code = ?');
            $q->execute([$code]);
            $c = $q->fetch();
            if ($c === false || ($c['uses_left'] !== null && (int)$c['uses_left'] <= 0)) {
                $pdo->rollBack();
                return [200, ['success' => false]];
            }
            if ($c['uses_left'] !== null) {
                $use = $pdo->prepare('UPDATE coupons SET uses_left = uses_left - 1 WHERE code = ? AND uses_left > 0');
                $use->execute([$code]);
                if ($use->rowCount() !== 1) {
                    $pdo->rollBack();
                    return [200, ['success' => false]];
                }
            }
            $pdo->commit();
        } catch (Throwable $e) {
            if ($pdo->inTransaction()) {
                $pdo->rollBack();
            }
            throw $e;
        }
        return [200, ['success' => true, 'data' => ['itemType' => (int)$c['item_type'], 'itemValue' => (int)$c['item_value']]]];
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
