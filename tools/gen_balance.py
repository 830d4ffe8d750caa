#!/usr/bin/env python3
"""Writes the balance tables under content/Data/ (upgrade prices, unlock conditions, cards).

    python3 tools/gen_balance.py [--out DIR] [--check] [--summary]

The output is committed (see tools/genlib.py for --out and --check).

The upgrade curve, per kind of part (main ship, wing ship, power core):

    price(id, L) = base[id] + unit * idMul[id] * (g(L) - 1)
    g(L)         = (1 + L / 4) ** 1.8 * step(L)
    step(L)      = 1 below level 40, 1.25 for 40..59, 1.5 from 60

Row L is the price of going from level L to L + 1, so base[id] is the first upgrade and the
unlock price (100 x the level-0 price). The power 1.8 keeps early levels cheap (the first ten
cost about 13 first upgrades together) while later levels cost a day of quests each. The steps
at 40 and 60 mark the evolutions (rank S and SS lift the level cap to 60 and 70), so the levels
they open cost noticeably more than the ones before. Prices are rounded to 10 below 1,000, to 50
below 10,000 and to 100 above.
"""
import json
import sys

import genlib

ROWS = 70  # levels 0..69; level 70 reads row 69

KINDS = {
    # name: (file, unit, base price of each id, growth multiplier of each id)
    "ship": ("PriceUpgradeShip", 300, [300, 350, 500, 1000, 1500, 2500], [1.0, 1.1, 1.25, 1.4, 1.6, 1.8]),
    "tiny": ("PriceUpgradeTinyShip", 200, [200, 250, 400, 700, 1000, 1500], [1.0, 1.1, 1.25, 1.4, 1.6, 1.8]),
    "core": ("PriceUpgradePowerCore", 150, [150, 200, 600, 1200], [1.0, 1.1, 1.3, 1.6]),
}

# Stars needed to unlock a part (not read by the rules; kept in step with the stage map).
UNLOCK = {
    "ship": ("PriceUnlockShip", [0, 0, 15, 40, 80, 130]),
    "tiny": ("PriceUnlockTinyShip", [0, 0, 10, 30, 60, 100]),
    "core": ("PriceUnlockPowerCore", [0, 0, 25, 70]),
}
PIECE_PRICE_GEMS = 50  # the item offers sell pieces at 50 gems each

# Cards, in CardType order: values per level (percent; seconds for SUPER_TIME), stars, VIP as
# shown to the player (rank + 1; 1 means no requirement), coin prices.
CARDS = [
    # MAGNET_POWER: percent of the 0.7 base reach; 180 % in all gives 1.96.
    ([30, 50, 100], [0, 40, 150], [1, 1, 2], [5000, 30000, 150000]),
    # LUCKY: drop rates up by half of themselves with all three.
    ([10, 15, 25], [6, 50, 160], [1, 1, 2], [8000, 40000, 200000]),
    # GOLD_POWER: match coins +50 % in all; pays itself back over the campaign.
    ([10, 15, 25], [9, 60, 170], [1, 2, 3], [10000, 50000, 250000]),
    # SUPER_TIME: seconds on top of the 6 s super state.
    ([1, 1.5, 2.5], [12, 60, 180], [1, 1, 2], [8000, 40000, 200000]),
    # MAIN_SHIP_DAMAGE
    ([5, 10, 15], [15, 75, 210], [1, 2, 3], [15000, 75000, 300000]),
    # SUB_SHIP_DAMAGE
    ([5, 10, 15], [15, 70, 200], [1, 2, 3], [12000, 60000, 250000]),
    # HP_MAXIMIZED
    ([10, 15, 25], [9, 55, 190], [1, 1, 3], [10000, 50000, 250000]),
]


def g(level):
    step = 1.0 if level < 40 else (1.25 if level < 60 else 1.5)
    return (1 + level / 4) ** 1.8 * step


def nice(x):
    if x < 1000:
        return int(round(x / 10) * 10)
    if x < 10000:
        return int(round(x / 50) * 50)
    return int(round(x / 100) * 100)


def price(unit, base, mul, level):
    return nice(base + unit * mul * (g(level) - 1))


def upgrade_table(kind):
    _, unit, bases, muls = KINDS[kind]
    rows = []
    for level in range(ROWS):
        rows.append({"Level": level, "PriceUpgrade": [price(unit, b, m, level) for b, m in zip(bases, muls)]})
    for pid in range(len(bases)):
        column = [row["PriceUpgrade"][pid] for row in rows]
        assert all(a < b for a, b in zip(column, column[1:])), f"{kind} {pid}: prices must rise every level"
    return {"$type": "PriceUpgradePartData", "Params": rows}


def gems_for(gold):
    return max(1, gold // 75)  # the rules' ConvertGoldToGem


def unlock_table(kind):
    _, unit, bases, muls = KINDS[kind]
    _, stars = UNLOCK[kind]
    rows = []
    for pid, (b, m) in enumerate(zip(bases, muls)):
        first = price(unit, b, m, 0)
        rows.append({
            "Id": pid,
            "GoldValue": 100 * first,
            "GemValue": 100 * gems_for(first),
            "StarValue": stars[pid],
            # stars for the two evolutions, rank S then SS
            "StarUpgrade": [stars[pid] + 30, stars[pid] + 90],
            "PiecePrice": PIECE_PRICE_GEMS,
            "CurrencyType": "BOTH",
        })
    return {"$type": "PriceUnlockPartData", "Params": rows}


def cards_table():
    params = []
    for cid, (values, stars, vip, gold) in enumerate(CARDS):
        params.append({"CardId": cid, "CardValues": values, "RequireStars": stars, "RequireVip": vip,
                       "PriceGold": gold})
    return {"$type": "CardsData", "Params": params}


def tables():
    out = {}
    for kind, (name, *_rest) in KINDS.items():
        out[name] = upgrade_table(kind)
    for kind, (name, _stars) in UNLOCK.items():
        out[name] = unlock_table(kind)
    out["CardInfo"] = cards_table()
    return out


def render(doc):
    # One row per line keeps diffs of the tables readable.
    if "Params" not in doc:
        return json.dumps(doc)
    lines = ['{', f'  "$type": {json.dumps(doc["$type"])},', '  "Params": [']
    for i, row in enumerate(doc["Params"]):
        comma = "," if i + 1 < len(doc["Params"]) else ""
        lines.append("    " + json.dumps(row) + comma)
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def summary():
    for kind, (name, unit, bases, muls) in KINDS.items():
        for pid, (b, m) in enumerate(zip(bases, muls)):
            p = [price(unit, b, m, lv) for lv in range(ROWS)]
            print(f"{name}[{pid}]: L0 {p[0]}, L10 {p[10]}, L39 {p[39]}, L40 {p[40]}, L59 {p[59]}, L69 {p[69]}; "
                  f"0..9 {sum(p[:10])}, 0..39 {sum(p[:40])}, 0..59 {sum(p[:60])}, all {sum(p)}; unlock {100 * p[0]}")


def generate(out, args):
    for name, doc in tables().items():
        out.text(f"Data/{name}.json", render(doc))
    if args.summary:
        summary()


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__, lambda p: p.add_argument(
        "--summary", action="store_true", help="print the price curve's landmarks per part")))
