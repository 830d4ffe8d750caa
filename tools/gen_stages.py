#!/usr/bin/env python3
"""Writes the campaign stages 1 to 50 and the tutorial stage, the endless spawner, their wave paths, the stage
backgrounds (SVG art and templates), the meteorite shower templates and the bomb-rocket warning.

    python3 tools/gen_stages.py [--out DIR] [--check]

The play field is 7.2 x 12.8 world units (x -3.6..3.6, y -6.4..6.4). Paths start above the top
(y 7.6) and end below the bottom or off a side, so enemies fly in and out of view. Difficulty:
the enemies' level rises slowly (level_of: the economy's part levels outgrow it), each of the
first ten stages brings in one or two new kinds, and later stages have more and denser waves,
mini-bosses and more meteorite showers. Hard and hell add enemies and levels in code. The curve
is tuned with tools/balance_report.py (docs/balance.md).
The first planes (stages 4 to 6) cross the field on open paths (Sweep, Arc) and leave instead
of circling until shot down: a fresh fighter cannot yet shoot a circling plane down in time.
Meteorite waves carry NumberOfEnemy 0: rocks are not enemies and must not count towards
"destroy every enemy". Splitting enemies (Hive) fly in waves of one, each split counted.
"""
import math
import random
import sys

import genlib

TOP = 7.6
BOTTOM = -8.6


# ---------------------------------------------------------------- paths

YELLOW = [1, 0.92, 0.016, 1]


def path(name, points, desc, loop=False, rotation=False, boss=False, color=YELLOW):
    return {
        "name": name,
        "components": [{"type": "WaveLine", "Description": desc, "Loop": loop, "RotationByPath": rotation,
                        "IsBoss": boss, "PathColor": color,
                        "PathPoints": [f"P{i}" for i in range(len(points))]}],
        "children": [{"name": f"P{i}", "position": [x, y, 0]} for i, (x, y) in enumerate(points)],
    }


PATHS = {
    "Dive": path("Dive", [(-2.4, TOP), (-2.2, 3.5), (-0.5, 0.8), (1.8, -1.5), (2.6, BOTTOM)],
                 "in at the top left, down across the field, out at the bottom right"),
    "DiveCenter": path("DiveCenter", [(0, TOP), (0, 2.2), (-1.5, -1.0), (-3.0, -3.0), (-3.2, BOTTOM)],
                       "straight down the middle, then off to the lower left"),
    "Snake": path("Snake", [(0, TOP), (-2.0, 4.5), (2.0, 2.5), (-2.0, 0.5), (2.0, -1.5), (0, BOTTOM)],
                  "weaves side to side down the field"),
    "ZigZag": path("ZigZag", [(-3.0, TOP), (-2.5, 5.0), (2.5, 3.5), (-2.5, 1.5), (2.5, -0.5), (3.0, BOTTOM)],
                   "wide zigzag over the whole width"),
    "Sweep": path("Sweep", [(-4.6, 4.6), (-2.0, 3.2), (0, 2.8), (2.0, 3.2), (4.6, 4.6)],
                  "crosses the upper field from left to right and leaves at the side"),
    "SweepLow": path("SweepLow", [(-4.6, 1.0), (-2.0, 2.4), (0, 2.0), (2.0, 0.6), (4.6, -0.6)],
                     "crosses the middle of the field, dipping"),
    "Arc": path("Arc", [(-2.8, TOP), (-2.2, 4.4), (0, 3.4), (2.2, 4.4), (2.8, TOP + 0.2)],
                "dips into the top of the field and climbs out again, facing its way", rotation=True),
    "UTurn": path("UTurn", [(-1.2, TOP), (-1.4, 1.2), (0, -0.8), (1.4, 1.2), (1.2, TOP + 0.2)],
                  "dives deep, turns and climbs out, facing its way", rotation=True),
    "Hover": path("Hover", [(0, TOP), (0, 4.6), (2.0, 3.8), (2.2, 2.2), (0, 1.6), (-2.2, 2.2), (-2.0, 3.8),
                            (0, 4.6)],
                  "comes down and circles the upper field until shot down", loop=True, color=[1, 0.5, 0.1, 1]),
    "HoverSide": path("HoverSide", [(-2.0, TOP), (-2.0, 4.8), (-0.8, 3.6), (-2.0, 2.4), (-3.0, 3.6), (-2.0, 4.8)],
                      "circles the upper left (mirrored: right) until shot down", loop=True,
                      color=[1, 0.5, 0.1, 1]),
    # A closed loop (first point equals the last): smooth all the way round.
    "Ring": path("Ring", [(0, 4.2), (1.8, 3.2), (1.2, 1.4), (-1.2, 1.4), (-1.8, 3.2), (0, 4.2)],
                 "a closed ring in the upper field, flown for ever", loop=True, color=[0.3, 1, 0.4, 1]),
    "LaneLeft": path("LaneLeft", [(-1.8, TOP), (-1.8, BOTTOM)], "a ground lane on the left, scrolling down",
                     color=[0.6, 0.8, 1, 1]),
    "LaneCenter": path("LaneCenter", [(0, TOP), (0, BOTTOM)], "a ground lane in the middle, scrolling down",
                       color=[0.6, 0.8, 1, 1]),
    "LaneRight": path("LaneRight", [(1.8, TOP), (1.8, BOTTOM)], "a ground lane on the right, scrolling down",
                      color=[0.6, 0.8, 1, 1]),
    "HoverRight": path("HoverRight", [(2.0, TOP), (2.0, 4.8), (0.8, 3.6), (2.0, 2.4), (3.0, 3.6), (2.0, 4.8)],
                       "circles the upper right until shot down (HoverSide's twin, for trios flown unmirrored)",
                       loop=True, color=[1, 0.5, 0.1, 1]),
    # Where a boss flies in: down to the upper field, then a slow sway for ever.
    "BossEntry": path("BossEntry", [(0, TOP + 1.0), (0, 3.2), (1.2, 2.8), (0, 2.4), (-1.2, 2.8), (0, 3.2)],
                      "a boss comes down and sways in the upper field", loop=True, boss=True,
                      color=[1, 0.2, 0.2, 1]),
}

# ---------------------------------------------------------------- enemies and showers

E = {
    "dart": "Prefabs/Enemies/Small/Dart",
    "wasp": "Prefabs/Enemies/Small/Wasp",
    "saucer": "Prefabs/Enemies/Small/Saucer",
    "beetle": "Prefabs/Enemies/Small/Beetle",
    "spore": "Prefabs/Enemies/Small/Spore",
    "raven": "Prefabs/Enemies/Plane/Raven",
    "manta": "Prefabs/Enemies/Plane/Manta",
    "hammer": "Prefabs/Enemies/Medium/Hammer",
    "crab": "Prefabs/Enemies/Medium/Crab",
    "hive": "Prefabs/Enemies/Medium/Hive",
    "sphere": "Prefabs/Enemies/Medium/Sphere",
    "tower": "Prefabs/Enemies/Tower/Tower",
    "twin": "Prefabs/Enemies/Tower/DoubleTower",
    "boss1": "Prefabs/Bosses/Boss1",
    "boss2": "Prefabs/Bosses/Boss2",
    "boss3stage0": "Prefabs/Bosses/Boss3Stage0",
    **{f"boss{k}": f"Prefabs/Bosses/Boss{k}" for k in range(3, 11)},
    **{f"mini{k}": f"Prefabs/Bosses/MiniBoss{k}" for k in range(1, 5)},
    "rain": "Prefabs/Stages/Meteorites/MeteoriteShower",
    "slant": "Prefabs/Stages/Meteorites/MeteoriteShowerSlant",
}

ROCKS = ["Prefabs/Meteorites/MeteoriteBig", "Prefabs/Meteorites/MeteoriteMedium",
         "Prefabs/Meteorites/MeteoriteSmall"]


def showers(out):
    out.json("Prefabs/Stages/Meteorites/MeteoriteShower.json", {
        "name": "MeteoriteShower",
        "components": [{"type": "MeteoriteGroup", "IngameType": "ENEMY", "MeteoriteOjs": ROCKS, "NumWave": 2,
                        "Type": "MIX"}]})
    out.json("Prefabs/Stages/Meteorites/MeteoriteShowerSlant.json", {
        "name": "MeteoriteShowerSlant",
        "components": [{"type": "MeteoriteGroup2", "IngameType": "ENEMY", "MeteoriteOjs": ROCKS, "NumWave": 2,
                        "Type": "MIX"}]})


# ---------------------------------------------------------------- backgrounds

THEMES = [
    # name, base top, base bottom, blob colours, border colour, cloud colour, feature
    ("Ocean", "#0b3a6b", "#0a5a8a", ["#1d7a4a", "#2f9a55", "#c8b67a"], [0.03, 0.12, 0.24, 1], "#ffffff", "islands"),
    ("Desert", "#b9823f", "#d6a35a", ["#9c6a30", "#e7c07a", "#7a5226"], [0.22, 0.13, 0.05, 1], "#fff4dc", "dunes"),
    ("Forest", "#1f4d22", "#2d6a2f", ["#174019", "#3f8a3a", "#5a9a40"], [0.05, 0.14, 0.06, 1], "#e8ffe8", "trees"),
    ("Glacier", "#9fd3e6", "#d8f1f7", ["#ffffff", "#7fbcd6", "#5aa0c0"], [0.08, 0.2, 0.28, 1], "#ffffff", "floes"),
    ("Volcano", "#2a0d0a", "#3d1510", ["#ff5a1f", "#8a1e0c", "#1a0806"], [0.18, 0.03, 0.02, 1], "#ffb08a", "lava"),
    ("City", "#2b3038", "#3a414b", ["#596270", "#1f242b", "#e8c45a"], [0.09, 0.1, 0.12, 1], "#dfe6ee", "blocks"),
    ("Nebula", "#120a2a", "#2a1050", ["#7a3ad0", "#d04aa0", "#3a7ad0"], [0.08, 0.03, 0.16, 1], "#c8a8ff", "stars"),
    ("Asteroids", "#0d0d12", "#1c1a20", ["#5a4a3a", "#7a6650", "#3a3028"], [0.07, 0.06, 0.05, 1], "#b0a090", "rocks"),
    ("Swamp", "#1e2e12", "#34461a", ["#5a8a1e", "#9ad02a", "#2a3a14"], [0.07, 0.11, 0.03, 1], "#dfffa0", "pools"),
    ("Fortress", "#15191f", "#232a33", ["#3a4656", "#d04a3a", "#5a6a7e"], [0.12, 0.04, 0.04, 1], "#a8b8cc", "plates"),
    # One new land for each later chapter (stages 11-20, 21-30, 31-40, 41-50).
    ("Canyon", "#7a3a1e", "#a4522a", ["#5e2a14", "#c8703a", "#e8b070"], [0.2, 0.08, 0.03, 1], "#ffe0c8", "dunes"),
    ("Tundra", "#5a6e78", "#8aa0a8", ["#e8f0f2", "#6a8088", "#3a4a52"], [0.1, 0.13, 0.15, 1], "#f4fbff", "floes"),
    ("Reef", "#0a4a5a", "#0e6e7a", ["#e86a5a", "#f0c05a", "#2ab0a0"], [0.02, 0.14, 0.16, 1], "#d8fff8", "islands"),
    ("Void", "#040408", "#0c0818", ["#3a1a5a", "#1a3a6a", "#d0d0ff"], [0.04, 0.02, 0.08, 1], "#8a7aff", "stars"),
]

W, H = 720, 1280


def wrap_copies(y, r):
    """The blob and, near an edge, its copy on the other side so the tile repeats seamlessly."""
    ys = [y]
    if y - r < 0:
        ys.append(y + H)
    if y + r > H:
        ys.append(y - H)
    return ys


def blob(rng, cx, cy, r, colour, opacity=1.0, points=9, wrap=True):
    out = []
    for y in (wrap_copies(cy, r * 1.3) if wrap else [cy]):
        pts = []
        for k in range(points):
            a = 2 * math.pi * k / points
            rr = r * rng.uniform(0.7, 1.25) if False else r * (0.8 + 0.35 * math.sin(3 * a + cx * 0.01))
            pts.append((cx + rr * math.cos(a), y + rr * 0.75 * math.sin(a)))
        d = "M " + " L ".join(f"{x:.1f} {yy:.1f}" for x, yy in pts) + " Z"
        out.append(f'<path d="{d}" fill="{colour}" fill-opacity="{opacity:.2f}" stroke-linejoin="round"/>')
    return out


# The land of a stage is LAND_VARIANTS different tiles one after the other, so it changes along
# the stage instead of repeating one picture: the first as the theme has it, then a sparse one
# round a landmark (one great feature), a dense one, and one with a ridge of features across it.
# Nothing crosses a tile's top or bottom edge and the ground's gradient is the same colour at
# both, so any tile meets any other without a seam.
LAND_VARIANTS = 4


def land_svg(index, theme, variant=0):
    name, top, bottom, cols, _, _, feature = theme
    rng = random.Random(1000 + index + 97 * variant)
    body = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="0.5" stop-color="{bottom}"/>'
            f'<stop offset="1" stop-color="{top}"/></linearGradient></defs>',
            f'<rect width="{W}" height="{H}" fill="url(#g)"/>']
    if feature in ("stars", "rocks"):
        for _ in range(140):
            x, y = rng.uniform(0, W), rng.uniform(4, H - 4)
            body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rng.uniform(0.8, 2.4):.1f}" fill="#ffffff" '
                        f'fill-opacity="{rng.uniform(0.3, 0.9):.2f}"/>')
    count = {"islands": 7, "dunes": 10, "trees": 26, "floes": 12, "lava": 9, "blocks": 0, "stars": 6,
             "rocks": 14, "pools": 11, "plates": 0}[feature]
    count = [count, count // 2, count * 3 // 2, count][variant]
    op = 0.35 if feature == "stars" else 0.9

    def feature_at(cx, cy, r):
        # Kept inside the tile's height (blob outlines reach 1.3 r up and down at most).
        cy = min(max(cy, r * 1.3 + 2), H - r * 1.3 - 2)
        out = blob(rng, cx, cy, r * 1.15, cols[1], op, wrap=False) + blob(rng, cx, cy, r, cols[0], op, wrap=False)
        if feature in ("islands", "lava", "pools"):
            out += blob(rng, cx + 6, cy + 4, r * 0.45, cols[2], 0.9, wrap=False)
        return out

    if variant == 1 and feature not in ("blocks", "plates"):
        body += feature_at(rng.uniform(220, W - 220), rng.uniform(420, H - 420), 210)
    for _ in range(count):
        cx, cy = rng.uniform(40, W - 40), rng.uniform(0, H)
        r = rng.uniform(30, 120) if feature != "trees" else rng.uniform(25, 55)
        body += feature_at(cx, cy, r * (0.7 if variant == 2 else 1.0))
    if variant == 3 and feature not in ("blocks", "plates"):
        y0, y1 = rng.uniform(300, 500), rng.uniform(780, 980)
        for k in range(7):
            body += feature_at(60 + k * 100, y0 + (y1 - y0) * k / 6, rng.uniform(40, 70))
    if feature in ("blocks", "plates"):
        step = 120 if feature == "blocks" else 160
        fill = [0.75, 0.45, 0.9, 0.7][variant]
        for gy in range(0, H - 40, step):
            for gx in range(0, W, step):
                if rng.random() < fill:
                    w, h = rng.uniform(50, step - 20), min(rng.uniform(50, step - 20), H - gy - 14)
                    body.append(f'<rect x="{gx + 10:.0f}" y="{gy + 10:.0f}" width="{w:.0f}" height="{h:.0f}" '
                                f'rx="6" fill="{cols[0]}" stroke="{cols[1]}" stroke-width="4"/>')
                    if rng.random() < 0.3:
                        body.append(f'<circle cx="{gx + 10 + w / 2:.0f}" cy="{gy + 10 + h / 2:.0f}" r="6" '
                                    f'fill="{cols[2]}"/>')
        for gx in range(0, W + 1, step):
            body.append(f'<rect x="{gx - 3}" y="0" width="6" height="{H}" fill="{cols[1]}" fill-opacity="0.6"/>')
        if variant == 1:  # a plaza: one great block in the middle
            body.append(f'<rect x="170" y="420" width="380" height="440" rx="18" fill="{cols[0]}" '
                        f'stroke="{cols[2]}" stroke-width="6"/>')
        if variant == 3:  # an avenue across
            body.append(f'<rect x="0" y="600" width="{W}" height="80" fill="{cols[1]}"/>')
    body.append("</svg>\n")
    return "\n".join(body)


def cloud_svg(index, theme, layer):
    colour = theme[5]
    rng = random.Random(2000 + index * 7 + layer)
    body = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">']
    for _ in range(4 if layer == 1 else 3):
        cx, cy = rng.uniform(0, W), rng.uniform(0, H)
        for k in range(5):
            dx, dy = rng.uniform(-90, 90), rng.uniform(-30, 30)
            r = rng.uniform(40, 80)
            for y in wrap_copies(cy + dy, r):
                body.append(f'<ellipse cx="{cx + dx:.0f}" cy="{y:.0f}" rx="{r * 1.4:.0f}" ry="{r * 0.7:.0f}" '
                            f'fill="{colour}" fill-opacity="{0.10 if layer == 1 else 0.16:.2f}"/>')
    body.append("</svg>\n")
    return "\n".join(body)


# A screen-sized tile is drawn as pieces: the software renderer cannot draw one quad that big.
PIECE_COLS, PIECE_ROWS = 2, 2
PW, PH = W // PIECE_COLS, H // PIECE_ROWS


def pieces(svg_text):
    """The tile cut into PIECE_COLS x PIECE_ROWS pictures (same drawing, a window of it each)."""
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
    assert svg_text.startswith(head)
    out = {}
    for r in range(PIECE_ROWS):
        for c in range(PIECE_COLS):
            window = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PW}" height="{PH}" '
                      f'viewBox="{c * PW} {r * PH} {PW} {PH}">')
            out[(r, c)] = window + svg_text[len(head):]
    return out


def write_pieces(out, path, svg_text):
    for (r, c), text in pieces(svg_text).items():
        out.text(f"{path}_{r}{c}.svg", text)


def tiles(name, sprite, order, alpha=1.0, variants=1):
    """The layer's tile objects, 12.8 units apart: with several variants (sprites `sprite`0,
    `sprite`1, ...) each in turn and the first once more after the last, so the layer can wrap."""
    def tile(k):
        pic = f"{sprite}{k % variants}" if variants > 1 else sprite
        kids = []
        for r in range(PIECE_ROWS):
            for c in range(PIECE_COLS):
                x = (c + 0.5) * PW / 100 - W / 200
                y = H / 200 - (r + 0.5) * PH / 100
                kids.append({"name": f"Piece{r}{c}", "position": [x, y, 0],
                             "components": [{"type": "SpriteRenderer", "Sprite": f"{pic}_{r}{c}",
                                             "SortingOrder": order, "Color": [1, 1, 1, alpha]}]})
        return {"name": f"{name}{k}", "position": [0, 12.8 * k, 0], "children": kids}
    # A little wider than the field: the land drifts sideways against the fighter.
    return {"name": name, "scale": [1.08, 1, 1], "children": [tile(k) for k in range(variants + 1)]}


def backgrounds(out):
    for i, theme in enumerate(THEMES):
        name = theme[0]
        for v in range(LAND_VARIANTS):
            write_pieces(out, f"Sprites/Backgrounds/{name}/Land{v}", land_svg(i, theme, v))
        write_pieces(out, f"Sprites/Backgrounds/{name}/Cloud1", cloud_svg(i, theme, 1))
        write_pieces(out, f"Sprites/Backgrounds/{name}/Cloud2", cloud_svg(i, theme, 2))
        out.json(f"Prefabs/Stages/Backgrounds/{name}.json", {
            "name": f"Background{name}",
            "components": [{"type": "ParallaxBackground", "Land": "Land", "Cloud1": "Cloud1", "Cloud2": "Cloud2",
                            "BorderColor": theme[4], "LandScrollSpeed": 0.8, "CloudScrollSpeed": 1.4,
                            "TileHeight": 12.8, "LandTiles": LAND_VARIANTS}],
            "children": [tiles("Land", f"Sprites/Backgrounds/{name}/Land", -30, variants=LAND_VARIANTS),
                         tiles("Cloud1", f"Sprites/Backgrounds/{name}/Cloud1", -20),
                         tiles("Cloud2", f"Sprites/Backgrounds/{name}/Cloud2", -19)],
        })


# ---------------------------------------------------------------- the endless mode

def endless_cloud_svg():
    rng = random.Random(4242)
    body = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">']
    # Thin at the top and bottom edges, thick in the middle: it sweeps over the whole field.
    for _ in range(70):
        cy = rng.uniform(120, H - 120)
        thick = 1 - abs(cy - H / 2) / (H / 2)
        cx, r = rng.uniform(-40, W + 40), rng.uniform(90, 170)
        body.append(f'<ellipse cx="{cx:.0f}" cy="{cy:.0f}" rx="{r * 1.5:.0f}" ry="{r * 0.8:.0f}" fill="#ffffff" '
                    f'fill-opacity="{0.25 + 0.5 * thick:.2f}"/>')
    body.append("</svg>\n")
    return "\n".join(body)


ENDLESS_SMALL = ["dart", "wasp", "saucer", "beetle", "spore"]
ENDLESS_SMALL_LINES = ["Dive", "DiveCenter", "Snake", "ZigZag", "Sweep", "SweepLow", "Arc", "UTurn"]
ENDLESS_LANES = ["LaneLeft", "LaneCenter", "LaneRight"]
ENDLESS_MEDIUM = ["hammer", "crab", "hive", "sphere"]
ENDLESS_MEDIUM_LINES = ["Hover", "HoverSide", "Ring"]
ENDLESS_PLANES = ["raven", "manta"]
# A trio of planes flies one on each of the first three, unmirrored: left, middle, right.
ENDLESS_PLANE_LINES = ["HoverSide", "Hover", "HoverRight"]


def endless_enemy(key):
    """Endless flies the roster's endless copies (gen_enemy_templates.py: they grow more slowly
    with the level, so a stronger player lasts longer)."""
    return E[key].replace("Prefabs/Enemies/", "Prefabs/Enemies/Endless/", 1)


def endless(out):
    write_pieces(out, "Sprites/Backgrounds/EndlessCloud", endless_cloud_svg())
    out.json("Prefabs/Stages/EndlessCloud.json", {
        "name": "EndlessCloud",
        "children": [tiles("Cloud", "Sprites/Backgrounds/EndlessCloud", 20)["children"][0]]})
    used = sorted(set(ENDLESS_SMALL_LINES + ENDLESS_LANES + ENDLESS_MEDIUM_LINES + ENDLESS_PLANE_LINES))
    out.json("Prefabs/Stages/Endless.json", {
        "name": "Endless",
        "components": [{
            "type": "EndlessController",
            "Cloud": "Prefabs/Stages/EndlessCloud",
            "BackgroundPrefab": [f"Prefabs/Stages/Backgrounds/{t[0]}" for t in THEMES],
            "BombRocketPrefab": "Prefabs/Bullets/BombRocket",
            "EnemySmall": [endless_enemy(e) for e in ENDLESS_SMALL],
            "EnemySmallLine": [f"Paths/{p}" for p in ENDLESS_SMALL_LINES],
            "EnemyTower": [endless_enemy("tower")],
            "EnemyTowerLine": [f"Paths/{p}" for p in ENDLESS_LANES],
            "EnemyFighterMedium": [endless_enemy(e) for e in ENDLESS_MEDIUM],
            "EnemyFighterMediumLine": [f"Paths/{p}" for p in ENDLESS_MEDIUM_LINES],
            "Enemy2Tower": [endless_enemy("twin")],
            "Enemy2TowerLine": [f"Paths/{p}" for p in ENDLESS_LANES],
            "EnemyPlanMedium": [endless_enemy(e) for e in ENDLESS_PLANES],
            "EnemyPlanMediumLine": [f"Paths/{p}" for p in ENDLESS_PLANE_LINES]}],
        "children": [{"name": "Paths", "children": [{"prefab": f"Prefabs/Paths/{p}", "name": p} for p in used]}],
    })


# ---------------------------------------------------------------- warning marker

def warning(out):
    out.text("Sprites/Backgrounds/RocketWarning.svg", """<svg xmlns="http://www.w3.org/2000/svg" width="80" height="90" viewBox="0 0 80 90">
  <path d="M40 4 L76 70 L4 70 Z" fill="#ff2a2a" fill-opacity="0.85" stroke="#ffe27a" stroke-width="5" stroke-linejoin="round"/>
  <rect x="35" y="24" width="10" height="26" rx="3" fill="#ffffff"/>
  <circle cx="40" cy="59" r="5.5" fill="#ffffff"/>
  <path d="M28 78 L40 88 L52 78" fill="none" stroke="#ffe27a" stroke-width="5" stroke-linecap="round"/>
</svg>
""")
    out.json("Prefabs/Stages/RocketWarning.json", {
        "name": "RocketWarning", "active": False, "position": [0, 5.7, 0],
        "components": [{"type": "SpriteRenderer", "Sprite": "Sprites/Backgrounds/RocketWarning",
                        "SortingOrder": 30},
                       {"type": "YoyoScaleObject", "TimeScale": 0.15, "ScaleTo": 1.2}]})


# ---------------------------------------------------------------- stages

def wave(wait, path_name, enemy, count=6, gap=0.28, flip=False, sure=False):
    return {"TimeWait": wait, "TempWave": f"Paths/{path_name}" if path_name else "",
            "IsSureItem": sure, "EnemyPrefab": E[enemy], "NumberOfEnemy": count,
            "TimeBettween2Enemy": gap, "IsFlipHorizontal": flip}


def boss(wait, enemy):
    # A boss wave: one boss on the boss path; the spawner holds it until the field is clear.
    return wave(wait, "BossEntry", enemy, 1, 0)


def rain(wait, rows, slant=False, flip=False):
    # TimeBettween2Enemy is the number of rows of a shower; rocks count as no enemy.
    return {"TimeWait": wait, "TempWave": "", "IsSureItem": False, "EnemyPrefab": E["slant" if slant else "rain"],
            "NumberOfEnemy": 0, "TimeBettween2Enemy": rows, "IsFlipHorizontal": flip}


def level_of(number):
    """Enemy level of campaign stage `number` before the mode bonus: one level every two stages up
    to stage 11 (level 5), then one every three (stage 50: level 18). The economy buys the
    fighter about a part level a stage early on and two every three stages later
    (tools/balance_report.py --economy), so the fighter gains on the enemies' hit points while
    the waves grow denser, the mini-bosses come in and the harder modes add their levels: what
    makes a later stage harder is mostly how much flies at once."""
    if number <= 11:
        return (number - 1) // 2
    return 5 + (number - 11) // 3


STAGES = {
    0: ("Ocean", 0, [  # the tutorial: a few slow streams of the weakest craft
        wave(2, "Dive", "dart", 4, 0.45), wave(5, "Dive", "dart", 4, 0.45, flip=True),
        wave(5, "Sweep", "dart", 5, 0.4, sure=True), wave(6, "Snake", "dart", 5, 0.4),
        wave(6, "DiveCenter", "dart", 6, 0.35, sure=True), boss(6, "boss3stage0")]),
    1: ("Ocean", level_of(1), [
        wave(2, "Dive", "dart", 5), wave(4, "Dive", "dart", 5, flip=True), wave(4, "Sweep", "dart", 6),
        wave(4, "Snake", "dart", 6, sure=True), wave(5, "DiveCenter", "dart", 5),
        wave(3, "DiveCenter", "dart", 5, flip=True), wave(5, "Arc", "dart", 6), wave(4, "Arc", "dart", 6, flip=True),
        wave(5, "ZigZag", "dart", 7, sure=True), wave(5, "Sweep", "dart", 6, flip=True)]),
    2: ("Desert", level_of(2), [
        wave(2, "Dive", "dart", 6), wave(4, "Sweep", "wasp", 4, 0.4), wave(4, "Dive", "dart", 6, flip=True),
        wave(4, "Snake", "wasp", 5, 0.35, sure=True), wave(5, "Arc", "dart", 6), wave(4, "Arc", "wasp", 5, 0.35, flip=True),
        wave(5, "ZigZag", "dart", 7), wave(4, "SweepLow", "wasp", 5, 0.35), wave(5, "DiveCenter", "wasp", 6),
        wave(3, "DiveCenter", "dart", 6, flip=True), wave(5, "UTurn", "wasp", 6, 0.3, sure=True),
        wave(4, "Snake", "dart", 7, flip=True)]),
    3: ("Forest", level_of(3), [
        wave(2, "Sweep", "dart", 6), wave(4, "Dive", "saucer", 4, 0.45), wave(4, "Dive", "wasp", 5, flip=True),
        wave(5, None, "rain", 0) if False else rain(5, 2), wave(7, "Snake", "saucer", 5, 0.4, sure=True),
        wave(4, "Arc", "wasp", 6, flip=True), wave(5, "ZigZag", "dart", 7), wave(4, "SweepLow", "saucer", 4, 0.45),
        wave(5, "UTurn", "wasp", 6), wave(4, "DiveCenter", "saucer", 5, 0.4, flip=True), rain(5, 2, slant=True),
        wave(7, "Snake", "dart", 8, 0.25, sure=True), wave(4, "Arc", "saucer", 5, 0.4)]),
    4: ("Glacier", level_of(4), [
        wave(2, "Dive", "beetle", 4, 0.4), wave(4, "Dive", "wasp", 6, flip=True),
        wave(4, "Sweep", "raven", 1, 0.3, sure=True), wave(5, "Sweep", "saucer", 5, 0.4),
        wave(5, "Snake", "beetle", 5, 0.35), rain(5, 2), wave(7, "Arc", "wasp", 6),
        wave(4, "Arc", "raven", 1), wave(2, "Arc", "raven", 1, flip=True, sure=True),
        wave(6, "ZigZag", "beetle", 6, 0.3), wave(5, "UTurn", "saucer", 5, 0.4, flip=True),
        wave(5, "DiveCenter", "dart", 8, 0.25), rain(5, 3, slant=True, flip=True), wave(7, "Snake", "beetle", 6, flip=True)]),
    5: ("Volcano", level_of(5), [
        wave(2, "LaneLeft", "tower", 1), wave(2, "Dive", "spore", 5, 0.4),
        wave(4, "Dive", "beetle", 5, flip=True, sure=True),
        wave(4, "Sweep", "wasp", 6), wave(5, "Sweep", "raven", 1), rain(5, 2),
        wave(7, "Snake", "spore", 6, 0.35, sure=True), wave(4, "LaneCenter", "tower", 1),
        wave(3, "Arc", "saucer", 5, 0.4, flip=True), wave(5, "ZigZag", "beetle", 6),
        wave(5, "Arc", "raven", 1),
        wave(5, "UTurn", "spore", 6, 0.3), rain(6, 3, slant=True), wave(7, "DiveCenter", "wasp", 7, 0.25, sure=True),
        boss(6, "boss1")]),
    6: ("City", level_of(6), [
        wave(2, "Dive", "spore", 6), wave(4, "Sweep", "manta", 1, sure=True), wave(4, "Sweep", "beetle", 6),
        wave(5, "LaneLeft", "hammer", 1) if False else wave(5, "DiveCenter", "hammer", 1),
        wave(3, "Snake", "wasp", 7), wave(5, "LaneRight", "tower", 1), wave(2, "Arc", "saucer", 6, 0.35),
        rain(5, 3), wave(7, "Arc", "manta", 1), wave(3, "ZigZag", "spore", 7, 0.3, sure=True),
        wave(5, "DiveCenter", "hammer", 1), wave(4, "UTurn", "beetle", 6, flip=True),
        wave(5, "SweepLow", "saucer", 6, 0.35, flip=True), rain(5, 3, slant=True),
        wave(7, "Arc", "raven", 1, flip=True), wave(2, "Dive", "wasp", 8, 0.25, sure=True),
        wave(5, "Snake", "spore", 7, flip=True)]),
    7: ("Nebula", level_of(7), [
        wave(2, "Dive", "beetle", 6), wave(4, "Hover", "crab", 1), wave(4, "LaneLeft", "twin", 1),
        wave(2, "Sweep", "spore", 7), wave(5, "Snake", "saucer", 6, 0.35, sure=True),
        wave(4, "HoverSide", "manta", 1), wave(3, "Arc", "wasp", 7, flip=True), rain(5, 3),
        wave(7, "LaneRight", "twin", 1), wave(2, "ZigZag", "beetle", 7, 0.3),
        wave(5, "HoverSide", "crab", 1, flip=True, sure=True), wave(4, "UTurn", "spore", 7),
        wave(5, "DiveCenter", "hammer", 1), wave(3, "Sweep", "saucer", 6, 0.35, flip=True),
        rain(5, 3, slant=True, flip=True), wave(7, "Snake", "wasp", 8, 0.25),
        wave(4, "Hover", "raven", 1, sure=True), wave(4, "Dive", "beetle", 7, flip=True)]),
    8: ("Asteroids", level_of(8), [
        rain(2, 2), wave(5, "Dive", "spore", 7), wave(4, "Hover", "hive", 1, sure=True),
        wave(4, "Sweep", "beetle", 7), wave(5, "LaneCenter", "twin", 1), wave(3, "Snake", "saucer", 7, 0.3),
        wave(5, "HoverSide", "manta", 1), wave(2, "HoverSide", "crab", 1, flip=True),
        wave(6, "ZigZag", "wasp", 8, 0.25, sure=True), rain(5, 3, slant=True),
        wave(7, "HoverSide", "hive", 1), wave(4, "Arc", "spore", 7, flip=True),
        wave(5, "DiveCenter", "hammer", 1), wave(3, "UTurn", "beetle", 7), rain(6, 2),
        wave(6, "Snake", "saucer", 7, 0.3, flip=True, sure=True), wave(5, "LaneLeft", "tower", 1),
        wave(2, "LaneRight", "tower", 1), wave(3, "Dive", "wasp", 8, 0.25)]),
    9: ("Swamp", level_of(9), [
        wave(2, "Dive", "beetle", 7), wave(4, "Ring", "sphere", 1, sure=True), wave(5, "Sweep", "spore", 7),
        wave(5, "LaneLeft", "twin", 1), wave(2, "Snake", "wasp", 8, 0.25), rain(5, 3),
        wave(7, "HoverSide", "manta", 1), wave(2, "HoverSide", "crab", 1, flip=True),
        wave(6, "ZigZag", "saucer", 7, 0.3, sure=True), wave(5, "Hover", "hive", 1),
        wave(4, "Arc", "beetle", 7, flip=True), wave(4, "DiveCenter", "hammer", 1), rain(5, 3, slant=True),
        wave(7, "UTurn", "spore", 8, 0.25), wave(4, "LaneRight", "twin", 1),
        wave(3, "Ring", "sphere", 1), wave(5, "Sweep", "wasp", 8, 0.25, flip=True, sure=True),
        wave(5, "Snake", "beetle", 7, flip=True), rain(5, 3), wave(7, "Dive", "saucer", 8, 0.25)]),
    10: ("Fortress", level_of(10), [
        wave(2, "Dive", "spore", 8, 0.25), wave(4, "Hover", "crab", 1), wave(3, "Sweep", "beetle", 8, 0.25),
        wave(4, "LaneLeft", "twin", 1), wave(2, "LaneRight", "twin", 1), wave(3, "Snake", "wasp", 8, 0.25),
        rain(5, 3), wave(7, "HoverSide", "manta", 1), wave(2, "HoverSide", "hammer", 1, flip=True, sure=True),
        wave(6, "ZigZag", "saucer", 8, 0.25), wave(5, "Ring", "sphere", 1), wave(3, "Arc", "spore", 8, 0.25),
        wave(5, "Hover", "hive", 1, sure=True), rain(5, 3, slant=True), wave(7, "UTurn", "beetle", 8, 0.25),
        wave(4, "LaneCenter", "twin", 1), wave(3, "DiveCenter", "raven", 1),
        wave(4, "Sweep", "wasp", 9, 0.22, flip=True), rain(5, 3, slant=True, flip=True),
        wave(7, "HoverSide", "crab", 1), wave(2, "HoverSide", "manta", 1, flip=True, sure=True),
        wave(6, "Snake", "spore", 9, 0.22), wave(4, "Dive", "beetle", 9, 0.22, flip=True),
        boss(6, "boss2")]),
}


# ---------------------------------------------------------------- stages 11 to 50

# The backgrounds of each later chapter, its new land first; each is flown twice in the chapter.
CHAPTERS = [
    ["Canyon", "Desert", "Forest", "Volcano", "City"],
    ["Tundra", "Glacier", "Ocean", "Swamp", "Nebula"],
    ["Reef", "Asteroids", "Fortress", "Canyon", "Volcano"],
    ["Void", "Nebula", "Fortress", "Tundra", "Asteroids"],
]
SMALL_KINDS = ["dart", "wasp", "saucer", "beetle", "spore"]
SMALL_PATHS = ["Dive", "DiveCenter", "Snake", "ZigZag", "Sweep", "SweepLow", "Arc", "UTurn"]
MEDIUM_KINDS = ["hammer", "crab", "hive", "sphere"]
MEDIUM_PATHS = ["Hover", "HoverSide", "Ring"]
PLANE_KINDS = ["raven", "manta"]
PLANE_PATHS = ["Hover", "HoverSide", "HoverRight"]
LANES = ["LaneLeft", "LaneCenter", "LaneRight"]


# The shape of stages 11 to 50 (progress runs from 0 at stage 11 to 1 at stage 50).
SMALL_COUNT = (6, 2)       # enemies in a small wave: base, added over the chapters
SMALL_GAP = (0.28, 0.06)   # seconds between them: base, taken off over the chapters
WAVE_COUNT = (19, 3)       # waves before the boss: base, added over the chapters
# Shares of the wave kinds: small streams, one medium, a pair of planes, a pair of towers (rest).
WAVE_SHARES = (0.70, 0.12, 0.08)


def wave_plan(rng, slots):
    """The kinds of a stage's ordinary waves in order: as many of each as WAVE_SHARES give, the
    heavy ones (a medium, a pair of planes or of towers) spread evenly over the stage with a
    small stream first, so that no stage draws a cluster of them and stands out."""
    medium, planes = round(WAVE_SHARES[1] * slots), round(WAVE_SHARES[2] * slots)
    towers = round((1 - sum(WAVE_SHARES)) * slots)
    heavy = ["medium"] * medium + ["planes"] * planes + ["towers"] * towers
    rng.shuffle(heavy)
    plan = ["small"] * slots
    if not heavy:
        return plan
    for k, group in enumerate(heavy):
        plan[min(slots - 1, 1 + (k * (slots - 1)) // len(heavy) + rng.randrange(2))] = group
    return plan


def later_stage(number):
    """Stage 11..50, made from the roster: a few dozen waves, more and denser as the chapters go
    on (gradually: no step where everything grows at once), every kind and path family in new
    pairings, two to four showers, a mini-boss inside the waves from stage 13 on (two from stage
    41) and, on stage 5k, boss k at the end."""
    rng = random.Random(7000 + number)
    chapter = (number - 11) // 10
    background = CHAPTERS[chapter][((number - 11) % 10) // 2]
    progress = (number - 11) / 39  # 0 at stage 11, 1 at stage 50
    small_count = SMALL_COUNT[0] + round(SMALL_COUNT[1] * progress)
    gap = round(SMALL_GAP[0] - SMALL_GAP[1] * progress, 2)
    n_waves = WAVE_COUNT[0] + round(WAVE_COUNT[1] * progress)
    # A third shower on every third stage, a fourth ever more often as the chapters go on.
    showers = 2 + (number % 3 == 0) + (rng.random() < progress)
    minis = [] if number < 13 or number % 5 == 0 else ([n_waves // 2] if number < 41 else [n_waves // 3, 2 * n_waves // 3])
    shower_at = sorted(rng.sample(range(3, n_waves - 1), showers))
    plan = wave_plan(rng, sum(1 for i in range(n_waves) if i not in minis and i not in shower_at))
    waves = []
    wait = 2
    for i in range(n_waves):
        if i in minis:
            # The four kinds take turns stage by stage (and within a stage of two).
            kind = f"mini{1 + (number + minis.index(i)) % 4}"
            waves.append(wave(wait + 2, rng.choice(["Hover", "Ring"]), kind, 1, sure=True))
            wait = 7
            continue
        if i in shower_at:
            waves.append(rain(wait, 2 + (rng.random() < progress) + (rng.random() < 0.3), slant=rng.random() < 0.5,
                              flip=rng.random() < 0.5))
            wait = 7
            continue
        group = plan.pop(0)
        if group != "small" and i - 1 in minis and "small" in plan:
            # A mini-boss gets a small stream after it, not more heavy craft at once.
            plan[plan.index("small")] = group
            group = "small"
        flip = rng.random() < 0.5
        sure = i % 4 == 3
        if group == "small":
            waves.append(wave(wait, rng.choice(SMALL_PATHS), rng.choice(SMALL_KINDS),
                              small_count + rng.choice([-1, 0, 0, 1]), gap, flip=flip, sure=sure))
            wait = rng.choice([4, 4, 5])
        elif group == "medium":
            waves.append(wave(wait, rng.choice(MEDIUM_PATHS), rng.choice(MEDIUM_KINDS), 1, flip=flip, sure=sure))
            wait = 3
        elif group == "planes":
            plane = rng.choice(PLANE_KINDS)
            waves.append(wave(wait, "HoverSide", plane, 1, sure=sure))
            waves.append(wave(2, "HoverRight" if rng.random() < 0.5 else "Hover", plane, 1))
            wait = 4
        else:
            lanes = rng.sample(LANES, 2)
            twin = rng.random() < 0.5
            waves.append(wave(wait, lanes[0], "twin" if twin else "tower", 1))
            waves.append(wave(2, lanes[1], "tower" if twin else "twin", 1, sure=sure))
            wait = 3
    if number % 5 == 0:
        waves.append(boss(6, f"boss{number // 5}"))
    return background, level_of(number), waves


for _n in range(11, 51):
    STAGES[_n] = later_stage(_n)


def stage(number, background, level, waves):
    used = sorted({w["TempWave"].split("/")[1] for w in waves if w["TempWave"]})
    return {
        # The spawner reads its number from the copy's name: split at "e", "Stage7(Clone)" -> 7.
        "name": f"Stage{number}",
        "components": [{"type": "LevelController", "Level": level, "enemyWaves": waves,
                        "BackgroundPrefab": f"Prefabs/Stages/Backgrounds/{background}",
                        "BombRocketPrefab": "Prefabs/Bullets/BombRocket"}],
        "children": [{"name": "Paths", "children": [{"prefab": f"Prefabs/Paths/{p}", "name": p} for p in used]}],
    }


def generate(out, args):
    for name, data in PATHS.items():
        out.json(f"Prefabs/Paths/{name}.json", data)
    showers(out)
    backgrounds(out)
    warning(out)
    endless(out)
    for number, (background, level, waves) in STAGES.items():
        out.json(f"Prefabs/Stages/Stage{number}.json", stage(number, background, level, waves))


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
