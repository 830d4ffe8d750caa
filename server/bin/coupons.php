<?php
// The operator's coupon table (same database settings as the server):
//   php server/bin/coupons.php add CODE coins|gems AMOUNT [USES]   (no USES: any number of times)
//   php server/bin/coupons.php list
//   php server/bin/coupons.php remove CODE
declare(strict_types=1);

require dirname(__DIR__) . '/lib/Skyvane.php';

function fail(string $message): never
{
    fwrite(STDERR, "coupons: $message\n");
    exit(2);
}

$args = array_slice($argv, 1);
try {
    $pdo = Db::open();
} catch (NotMigrated $e) {
    fail($e->getMessage() . ': run php server/bin/migrate.php first');
}
switch ($args[0] ?? '') {
    case 'add':
        [$code, $kind, $amount] = [$args[1] ?? '', $args[2] ?? '', $args[3] ?? ''];
        $uses = $args[4] ?? null;
        if (!preg_match('/\A[A-Za-z0-9_-]{1,32}\z/', $code)) fail('CODE: 1 to 32 letters, digits, - or _');
        if ($kind !== 'coins' && $kind !== 'gems') fail('the kind is coins or gems');
        if (!preg_match('/\A[0-9]{1,9}\z/', $amount)) fail('AMOUNT: a whole number from 0 to 999999999');
        if ($uses !== null && !preg_match('/\A[0-9]{1,9}\z/', $uses)) fail('USES: a whole number');
        $q = $pdo->prepare('INSERT INTO coupons (code, item_type, item_value, uses_left) VALUES (?, ?, ?, ?)
            ON CONFLICT (code) DO UPDATE SET item_type = excluded.item_type, item_value = excluded.item_value,
            uses_left = excluded.uses_left');
        $q->bindValue(1, strtoupper($code));
        $q->bindValue(2, $kind === 'coins' ? 0 : 1, PDO::PARAM_INT);
        $q->bindValue(3, (int)$amount, PDO::PARAM_INT);
        $q->bindValue(4, $uses === null ? null : (int)$uses, $uses === null ? PDO::PARAM_NULL : PDO::PARAM_INT);
        $q->execute();
        echo strtoupper($code) . " added\n";
        break;
    case 'list':
        foreach ($pdo->query('SELECT code, item_type, item_value, uses_left FROM coupons ORDER BY code') as $r) {
            printf("%-32s %s %d %s\n", $r['code'], (int)$r['item_type'] === 0 ? 'coins' : 'gems',
                $r['item_value'], $r['uses_left'] === null ? 'unlimited' : $r['uses_left'] . ' left');
        }
        break;
    case 'remove':
        $q = $pdo->prepare('DELETE FROM coupons WHERE code = ?');
        $q->execute([strtoupper($args[1] ?? '')]);
        echo $q->rowCount() ? "removed\n" : "no such code\n";
        break;
    default:
        fail('usage: add CODE coins|gems AMOUNT [USES] | list | remove CODE');
}
