#!/usr/bin/env python3
"""Balance report: the autopilot flies campaign stages headless and the results become a CSV
and a chart of survival and kill share by stage, one line per mode.

    python3 tools/balance_report.py [--binary build/rel/skyvane] [--stages 1-50] [--modes 0,1,2]
                                    [--seeds 1,2] [--part-level economy|N] [--part-rank auto|R]
                                    [--no-evolve] [--jobs N] [--csv docs/balance.csv]
                                    [--png docs/balance.png]
    python3 tools/balance_report.py --economy [--no-evolve] [--stages 1-50]
    python3 tools/balance_report.py --endless [--levels 0,10,20,40,70] [--seeds 1,2,3]

Every match is its own process (`skyvane --headless --play-stage N --mode M --autopilot
--part-level L --part-rank R --seed S`) on a fresh save in a temporary folder, run side by side
on --jobs processes. Use a Release build: the sanitizer build is several times slower.

--part-level economy (the default) flies each stage in each mode at the part level the economy
is assumed to have reached when a player meets it (economy_level below, explained in
docs/balance.md); a number flies every stage at that level (e.g. 70 to check that every stage
can be won at all). --part-rank auto (the default) flies the lowest evolution rank that lets a
part have that level (0 up to 40, S up to 60, SS beyond); --economy prints the model's table.

Every row also says how long the fighter kept its power (booster_median: the median of the
booster counter over the match's play time, 7 being the super state; booster_above: the share of
the play time above the starting 0) and what the match paid against the ship's next upgrade
(next_price: the price of the ship's next level at the level flown; coin_share: coins / next_price).
With a boss or mini-boss on the field: boss_time (s), boss_shots_s (shots its guns fire a second,
lasers not counted) and boss_hits_s (hits the fighter takes a second meanwhile).

--endless flies endless matches (`--play-endless`) at each of --levels on every seed and writes
docs/balance-endless.csv and .png: survival time, hits and the scenery changes reached by level.
"""
import argparse
import concurrent.futures
import csv
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODES = ["normal", "hard", "hell"]


# The economy model behind --part-level economy (docs/balance.md says why each figure is what it
# is). A player's progress is measured in campaign stages: at point p they fly normal stage p for
# the first time. They get there with the coins of
#   - the 500 of a fresh save;
#   - the missions (GetMissionReward: 1000 + 100 x stage index + 600 x mode) of every stage behind
#     them: normal "complete" and "destroy every enemy", hard "complete" HARD_LAG stages behind,
#     hell "complete" HELL_LAG stages behind. The lags are what the map's star gates ask for:
#     two normal stars a stage plus the hard star of every stage ten back and the hell star of
#     every stage twenty back make exactly the 20, 50 and 80 stars that stages 11, 21 and 31 need
#     (and 130 of the 120 of stage 41);
#   - MATCHES_PER_STAGE matches a stage (normal, a retry for every enemy, hard, hell), each with the
#     coins the autopilot picks up on that stage in normal mode (match_coins, fitted to the
#     report's coins column: about 300 on stage 2, 1350 on stage 15, 4000 on stage 45);
#   - the day's quests and free gift, with MATCHES_PER_DAY matches a day (one full energy bar at
#     VIP rank 0): the advert quest (5000) and four drawn from the other eleven, counting only the
#     ones a campaign player finishes in such a day (the endless ones once the endless mode is open
#     at stage 10; the booster one never: boosters are not bought in this model); the free gift is
#     coins one day in four, 5000 on average.
# Prices: the real upgrade tables in content/Data (first ship, wing ship and power core), the three
# parts kept at the same level. Evolution: a part that reaches 40, the top of rank 0, evolves once
# and goes on to 60, the top of rank S (rank S doubles the guns' damage; the report flies every
# level at the lowest rank that reaches it, --part-rank auto). The game offers that evolution in
# two ways: 40 pieces of the part, which the boxes and the daily offers hand out a few at a time
# for random parts (not counted: by stage 50 they seldom add up to 40 of the three flown parts),
# or the instant evolution, one rewarded video from the evolution dialog, open at every level.
# The model already has the player watch the day's advert; a player who stops at the level cap
# is shown that offer by the card, so the model takes it there, once a part (not earlier, and not
# to rank SS), and counts none of the coins and gems it grants. --no-evolve keeps the parts at
# rank 0 (a player who never evolves: level 40 at most). Cards, drones, boxes, the star chest,
# gems and VIP are not counted either.
# Hard stage N is met at the level of point N + HARD_LAG, hell stage N at N + HELL_LAG; points past
# stage 50 go on with the same matches and quests and the hard and hell missions still ahead.
START_COINS = 500
MATCHES_PER_STAGE = 4
MATCHES_PER_DAY = 20
HARD_LAG, HELL_LAG = 10, 20
LAST_STAGE = 50
MAX_LEVEL = 40  # rank 0: with --no-evolve; else EVOLVED_MAX_LEVEL
EVOLVED_MAX_LEVEL = 60
ENDLESS_STAGE = 10  # the endless mode opens with stage index 9
ADVERT_QUEST = 5000
DRAWN_QUESTS, OTHER_QUESTS = 4, 11
# Rewards of the quests a campaign player finishes in a day: kill 250 (10000), three upgrade
# quests (7000 each), win 5 (5000), two super boosters (6000), play 10 (10000), one boss in the
# five-stage window, which always holds a boss stage (6000).
CAMPAIGN_QUESTS = 10000 + 3 * 7000 + 5000 + 6000 + 10000 + 6000
ENDLESS_QUESTS = 5000 + 5000  # kill 200 in endless, play endless 3 times
GIFT_COINS = 5000 / 4


def _price_rows():
    rows = []
    for table in ("PriceUpgradeShip", "PriceUpgradeTinyShip", "PriceUpgradePowerCore"):
        with open(os.path.join(ROOT, "content", "Data", table + ".json")) as f:
            rows.append([r["PriceUpgrade"][0] for r in json.load(f)["Params"]])
    return [sum(prices) for prices in zip(*rows)]


_PRICES = None


def _upgrade_row(level):
    global _PRICES
    if _PRICES is None:
        _PRICES = _price_rows()
    return _PRICES[level]


def next_ship_price(level):
    """The price of the first ship's next level from `level` (0 at the top of the table)."""
    with open(os.path.join(ROOT, "content", "Data", "PriceUpgradeShip.json")) as f:
        rows = json.load(f)["Params"]
    return rows[level]["PriceUpgrade"][0] if 0 <= level < len(rows) else 0


def match_coins(stage):
    return 190 + 75 * stage


def _missions(last, mode):
    """Mission coins of one mode's stages 1..last (1-based), one mission each."""
    return sum(1000 + 100 * (s - 1) + 600 * mode for s in range(1, min(last, LAST_STAGE) + 1))


def _coins_before(point):
    """Coins earned on the way to progress point `point` (normal stage `point` not yet flown)."""
    behind = point - 1
    coins = START_COINS + 2 * _missions(behind, 0) + _missions(behind - HARD_LAG, 1) + _missions(behind - HELL_LAG, 2)
    matches = MATCHES_PER_STAGE * behind
    coins += MATCHES_PER_STAGE * sum(match_coins(min(s, LAST_STAGE)) for s in range(1, behind + 1))
    days = matches / MATCHES_PER_DAY
    days_endless = max(0, point - 1 - ENDLESS_STAGE) * MATCHES_PER_STAGE / MATCHES_PER_DAY
    coins += days * (ADVERT_QUEST + GIFT_COINS + DRAWN_QUESTS / OTHER_QUESTS * CAMPAIGN_QUESTS)
    coins += days_endless * DRAWN_QUESTS / OTHER_QUESTS * ENDLESS_QUESTS
    return int(coins)


def _level_at(point, cap):
    coins, level = _coins_before(point), 0
    while level < cap and coins >= _upgrade_row(level):
        coins -= _upgrade_row(level)
        level += 1
    return level


def economy_level(stage, mode=0, evolve=True):
    """Part level of the ship, wing ship and power core alike when a player meets stage `stage`
    (1-based) in mode `mode`: the coins earned before then buy it."""
    return _level_at(stage + (0, HARD_LAG, HELL_LAG)[mode], EVOLVED_MAX_LEVEL if evolve else MAX_LEVEL)


def parse_range(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def lowest_rank(level):
    """The evolution rank a part needs to have reached `level` (rank 0 tops at 40, S at 60)."""
    return 0 if level <= 40 else (1 if level <= 60 else 2)


def booster_median(times):
    """The booster counter the fighter flew at for the middle of its play time."""
    total = sum(times)
    if total <= 0:
        return 0
    run = 0.0
    for value, t in enumerate(times):
        run += t
        if run >= total / 2:
            return value
    return len(times) - 1


def run_one(binary, stage, mode, seed, level, rank, timeout):
    """One match; stage None flies an endless match."""
    with tempfile.TemporaryDirectory(prefix="skyvane-balance-") as data:
        where = ["--play-endless"] if stage is None else ["--play-stage", str(stage), "--mode", str(mode)]
        cmd = [binary, "--headless"] + where + ["--autopilot", "--part-level", str(level), "--part-rank", str(rank),
                                                "--seed", str(seed), "--data-dir", data]
        start = time.monotonic()
        try:
            proc = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout,
                                  env=dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
                                           SKYVANE_LOG="error"))
            wall = time.monotonic() - start
            lines = [l for l in proc.stdout.splitlines() if l.startswith("{")]
            result = json.loads(lines[-1]) if lines else None
            error = "" if result else (proc.stderr.strip().splitlines() or ["no result"])[-1]
        except subprocess.TimeoutExpired:
            wall, result, error = time.monotonic() - start, None, f"no end within {timeout} s"
    row = {"stage": stage if stage is not None else 0, "mode": mode, "seed": seed, "part_level": level,
           "part_rank": rank, "wall_s": round(wall, 2), "next_price": next_ship_price(level)}
    if result:
        times = result.get("BoosterTime") or []
        played = sum(times)
        row.update(booster_median=booster_median(times),
                   booster_above=round(1 - times[0] / played, 3) if played > 0 else 0.0,
                   scenery=result.get("SceneryChanges", 0))
        boss_time = result.get("BossTime", 0.0)
        row.update(boss_time=round(boss_time, 1),
                   boss_shots_s=round(result.get("BossShots", 0) / boss_time, 2) if boss_time > 0 else 0.0,
                   boss_hits_s=round(result.get("BossHits", 0) / boss_time, 3) if boss_time > 0 else 0.0)
        total = result.get("TotalEnemy", 0)
        row.update(won=int(bool(result.get("IsWin"))), finished=int(bool(result.get("Finished"))),
                   kills=result.get("EnemyDestroy", 0), total=total,
                   kill_share=round(result.get("EnemyDestroy", 0) / total, 3) if total else 0.0,
                   time_play=round(result.get("TimePlay", 0.0), 1), damaged=result.get("DamagedCount", 0),
                   bosses=result.get("BossDestroy", 0), coins=int(result.get("CoinColect", 0)), error="")
    else:
        row.update(won=0, finished=0, kills=0, total=0, kill_share=0.0, time_play=0.0, damaged=0, bosses=0,
                   coins=0, booster_median=0, booster_above=0.0, scenery=0, boss_time=0.0, boss_shots_s=0.0,
                   boss_hits_s=0.0, error=error)
    row["coin_share"] = round(row["coins"] / row["next_price"], 3) if row["next_price"] else 0.0
    return row


FIELDS = ["stage", "mode", "seed", "part_level", "part_rank", "won", "finished", "kills", "total", "kill_share",
          "time_play", "damaged", "bosses", "coins", "booster_median", "booster_above", "next_price", "coin_share",
          "boss_time", "boss_shots_s", "boss_hits_s", "wall_s", "error"]
ENDLESS_FIELDS = ["seed", "part_level", "part_rank", "time_play", "damaged", "kills", "scenery", "coins",
                  "booster_median", "booster_above", "wall_s", "error"]


def chart(rows, png, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (top, middle, power, pay) = plt.subplots(4, 1, figsize=(11, 11), sharex=True)
    bottom = pay
    colours = ["#2a7ab0", "#e08a1e", "#c8283a"]
    for mode in sorted({r["mode"] for r in rows}):
        stages = sorted({r["stage"] for r in rows if r["mode"] == mode})
        won, share, boost, coins = [], [], [], []
        for s in stages:
            runs = [r for r in rows if r["mode"] == mode and r["stage"] == s]
            won.append(100 * sum(r["won"] for r in runs) / len(runs))
            share.append(100 * sum(r["kill_share"] for r in runs) / len(runs))
            boost.append(statistics.median(r["booster_median"] for r in runs))
            coins.append(100 * statistics.median(r["coin_share"] for r in runs))
        top.plot(stages, won, "o-", color=colours[mode], label=MODES[mode], markersize=4)
        middle.plot(stages, share, "o-", color=colours[mode], label=MODES[mode], markersize=4)
        power.plot(stages, boost, "o-", color=colours[mode], label=MODES[mode], markersize=4)
        pay.plot(stages, coins, "o-", color=colours[mode], label=MODES[mode], markersize=4)
    top.set_ylabel("survived (won) %")
    top.set_ylim(-5, 105)
    middle.set_ylabel("enemies destroyed %")
    middle.set_ylim(-5, 105)
    power.set_ylabel("median booster counter")
    power.set_ylim(-0.3, 7.3)
    pay.set_ylabel("coins / ship's next level %")
    bottom.set_xlabel("stage")
    for ax in (top, middle, power, pay):
        ax.grid(True, alpha=0.3)
        ax.legend(loc="lower left")
    top.set_title(title)
    # The part levels flown, one figure per mode ("normal/hard/hell") under every fifth stage.
    levels = {(r["stage"], r["mode"]): r["part_level"] for r in rows}
    if len(set(levels.values())) > 1:
        ax2 = bottom.twiny()
        ax2.set_xlim(bottom.get_xlim())
        modes = sorted({m for _, m in levels})
        ticks = sorted({s for s, _ in levels if s % 5 == 0 or s == 1})
        ax2.set_xticks(ticks)
        ax2.set_xticklabels(["/".join(str(levels.get((s, m), "-")) for m in modes) for s in ticks], fontsize=7)
        ax2.set_xlabel("part level flown (" + "/".join(MODES[m] for m in modes) + ")", fontsize=8)
    fig.tight_layout()
    fig.savefig(png, dpi=90)


def endless_chart(rows, png, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    levels = sorted({r["part_level"] for r in rows})
    by = {lv: [r for r in rows if r["part_level"] == lv] for lv in levels}
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 6), sharex=True)
    top.plot(levels, [statistics.median(r["time_play"] for r in by[lv]) / 60 for lv in levels], "o-",
             color="#2a7ab0", label="median")
    for lv in levels:
        top.scatter([lv] * len(by[lv]), [r["time_play"] / 60 for r in by[lv]], color="#2a7ab0", alpha=0.35, s=14)
    top.set_ylabel("survived (min)")
    top.set_ylim(bottom=0)
    bottom.plot(levels, [statistics.median(r["scenery"] for r in by[lv]) for lv in levels], "o-", color="#e08a1e")
    bottom.set_ylabel("scenery changes (median)")
    bottom.set_xlabel("part level")
    bottom.set_ylim(bottom=0)
    for ax in (top, bottom):
        ax.grid(True, alpha=0.3)
    top.set_title(title)
    fig.tight_layout()
    fig.savefig(png, dpi=90)


def run_endless(args):
    levels, seeds = parse_range(args.levels), parse_range(args.seeds)
    csv_path = args.csv if args.csv_given else os.path.join(ROOT, "docs", "balance-endless.csv")
    png_path = args.png if args.png_given else os.path.join(ROOT, "docs", "balance-endless.png")
    rank_of = lowest_rank if args.part_rank == "auto" else (lambda _level: int(args.part_rank))
    start = time.monotonic()
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_one, args.binary, None, 0, seed, lv, rank_of(lv), args.timeout)
                   for lv in levels for seed in seeds]
        for f in concurrent.futures.as_completed(futures):
            r = f.result()
            rows.append(r)
            print(f"endless seed {r['seed']} level {r['part_level']:2}: {r['time_play']} s, {r['damaged']} hits, "
                  f"{r['scenery']} scenery changes{' ' + r['error'] if r['error'] else ''}", flush=True)
    rows.sort(key=lambda r: (r["part_level"], r["seed"]))
    os.makedirs(os.path.dirname(os.path.abspath(csv_path)), exist_ok=True)
    with open(csv_path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=ENDLESS_FIELDS, extrasaction="ignore")
        w.writeheader()
        w.writerows(rows)
    try:
        endless_chart(rows, png_path, f"Autopilot in endless, {len(seeds)} seed(s) a level")
    except ImportError:
        print("balance_report: no matplotlib (apt-get install python3-matplotlib): chart skipped", file=sys.stderr)
    for lv in levels:
        runs = [r for r in rows if r["part_level"] == lv]
        print(f"level {lv:3}: median {statistics.median(r['time_play'] for r in runs):6.1f} s, "
              f"{statistics.median(r['damaged'] for r in runs):4} hits, "
              f"{statistics.median(r['scenery'] for r in runs)} scenery changes")
    print(f"{len(rows)} matches on {args.jobs} processes in {time.monotonic() - start:.0f} s; {csv_path}, {png_path}")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "rel", "skyvane"))
    ap.add_argument("--stages", default="1-50")
    ap.add_argument("--modes", default="0,1,2")
    ap.add_argument("--seeds", default="1,2")
    ap.add_argument("--part-level", default="economy")
    ap.add_argument("--part-rank", default="auto",
                    help="evolution rank flown: 'auto' (the lowest that reaches the level) or 0, 1, 2")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=float, default=300)
    ap.add_argument("--csv", default=os.path.join(ROOT, "docs", "balance.csv"))
    ap.add_argument("--png", default=os.path.join(ROOT, "docs", "balance.png"))
    ap.add_argument("--no-evolve", dest="evolve", action="store_false",
                    help="with the economy's levels: parts stay at rank 0, so at level 40 at most "
                         "(by default a part evolves once at 40 and goes on to 60)")
    ap.add_argument("--economy", action="store_true", help="print the assumed part level by stage and stop")
    ap.add_argument("--endless", action="store_true",
                    help="fly endless matches at each of --levels instead (docs/balance-endless.csv and .png)")
    ap.add_argument("--levels", default="0,10,20,40,70", help="with --endless: the part levels flown")
    args = ap.parse_args()
    args.csv_given = "--csv" in sys.argv
    args.png_given = "--png" in sys.argv
    if args.economy:
        for s in parse_range(args.stages):
            levels = [economy_level(s, m, args.evolve) for m in range(3)]
            print(f"stage {s:2}: {_coins_before(s):7} coins earned before it; parts at level "
                  f"{levels[0]} in normal, {levels[1]} in hard, {levels[2]} in hell")
        return 0
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"balance_report: {args.binary} is no program; build it first (build/rel, Release)")
    if args.part_rank not in ("auto", "0", "1", "2"):
        sys.exit("balance_report: --part-rank: 'auto', 0, 1 or 2")
    if args.endless:
        return run_endless(args)
    stages, modes, seeds = parse_range(args.stages), parse_range(args.modes), parse_range(args.seeds)
    if args.part_level == "economy":
        level_of = lambda stage, mode: economy_level(stage, mode, args.evolve)  # noqa: E731
    else:
        try:
            fixed = int(args.part_level)
        except ValueError:
            sys.exit("balance_report: --part-level: 'economy' or a whole number 0 to 100")
        level_of = lambda _stage, _mode: fixed  # noqa: E731
    if args.part_rank == "auto":
        rank_of = lowest_rank
    elif args.part_rank in ("0", "1", "2"):
        rank_of = lambda _level: int(args.part_rank)  # noqa: E731
    else:
        sys.exit("balance_report: --part-rank: 'auto', 0, 1 or 2")
    jobs = [(s, m, seed, level_of(s, m)) for s in stages for m in modes for seed in seeds]
    start = time.monotonic()
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_one, args.binary, s, m, seed, level, rank_of(level), args.timeout)
                   for s, m, seed, level in jobs]
        for f in concurrent.futures.as_completed(futures):
            r = f.result()
            rows.append(r)
            print(f"stage {r['stage']:2} {MODES[r['mode']]:6} seed {r['seed']} level {r['part_level']:2}: "
                  f"{'won ' if r['won'] else 'lost'} {r['kills']}/{r['total']} in {r['time_play']} s"
                  f"{' ' + r['error'] if r['error'] else ''}", flush=True)
    rows.sort(key=lambda r: (r["stage"], r["mode"], r["seed"]))
    elapsed = time.monotonic() - start
    os.makedirs(os.path.dirname(os.path.abspath(args.csv)), exist_ok=True)
    with open(args.csv, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=FIELDS, extrasaction="ignore")
        w.writeheader()
        w.writerows(rows)
    if args.part_level == "economy":
        flown = "the economy's level when a player meets the stage" + ("" if args.evolve else " (never evolved: 40 at most)")
    else:
        flown = f"level {args.part_level}"
    title = f"Autopilot, {len(seeds)} seed(s), parts at {flown}"
    try:
        chart(rows, args.png, title)
    except ImportError:
        print("balance_report: no matplotlib (apt-get install python3-matplotlib): chart skipped", file=sys.stderr)
    for m in modes:
        runs = [r for r in rows if r["mode"] == m]
        print(f"{MODES[m]}: won {sum(r['won'] for r in runs)}/{len(runs)}, "
              f"kill share {100 * sum(r['kill_share'] for r in runs) / max(1, len(runs)):.0f} %")
        for s in stages:
            here = [r for r in runs if r["stage"] == s]
            if not here:
                continue
            print(f"  stage {s:2} level {here[0]['part_level']:2}: won {sum(r['won'] for r in here)}/{len(here)}, "
                  f"median booster {statistics.median(r['booster_median'] for r in here)}, above 0 "
                  f"{100 * statistics.median(r['booster_above'] for r in here):.0f} % of the time, coins "
                  f"{statistics.median(r['coins'] for r in here)} of {here[0]['next_price']} "
                  f"({100 * statistics.median(r['coin_share'] for r in here):.0f} %), "
                  f"{statistics.median(r['damaged'] for r in here)} hits"
                  + (f"; boss {statistics.median(r['boss_time'] for r in here):.0f} s, "
                     f"{statistics.median(r['boss_shots_s'] for r in here):.1f} shots/s, "
                     f"{statistics.median(r['boss_hits_s'] for r in here):.2f} hits/s"
                     if any(r["boss_time"] > 0 for r in here) else ""))
    print(f"{len(rows)} matches on {args.jobs} processes in {elapsed:.0f} s; {args.csv}, {args.png}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
