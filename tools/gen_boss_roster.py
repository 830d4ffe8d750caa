#!/usr/bin/env python3
"""Draws the later bosses (Boss3 to Boss10) and the four mini-bosses and writes their skeletons
and templates.

    python3 tools/gen_boss_roster.py [--out DIR] [--check]

Writes content/Sprites/Bosses/<name>/, Skeletons/Bosses/<name>.json and Prefabs/Bosses/<name>.json
for each of them; the BossGallery scene (tools/gen_bosses.py) lists them after the first bosses
(GALLERY below). The pieces are those of the first bosses: a skeleton-animated hull whose slots
carry the weapon parts (slot k carries part k+1, part 0 sits at its authored place), each part
an object with a turret picture, a wreck, a collider, muzzles and an emitter.

Every skeleton has the animations "anim1" (idle, the one a boss starts with), "anim2", "rage",
"flying", "fire" (once, short) and "taunt", whichever its choreography uses.

Balance: the hit points of a whole boss (its own and every part's, at the same level) rise by
a third from Boss2's to Boss3's, then by 5 % a boss (total_hp: the stage level does the rest), and
each boss's shots hit a little harder. Every fan leaves the fighter room between its bullets
(one muzzle a fan) and every ring's first shot heads down the field; within a boss the core (part 0) holds twice a gun's share and the guns that come late
a fifth more. The mini-bosses are a fifth to
nearly two fifths of the second boss (mini_total_hp).

Beams: Boss4's sub-module (part 6), Boss6's two lowest rage cannons (parts 6 and 11), Boss9's
spine lances (parts 10 and 11) and Boss10's heart (part 0) are enemy lasers; MiniBoss4's drones
are tied to its eyes by scrolling beams.
"""
import math
import sys

import genlib
from gen_bosses import (BULLETS, RING_MUZZLE, enemy_laser, SORT_BODY, SORT_PART, svg, lin, rad, poly, mirror, circle, rect, rivets, turret,
                        wreck, obj, sprite, part_info, part, hp_bar, character_info, px_to_bone, bone_to_world)

# ---------------------------------------------------------------- palettes (hull, dark, light, glow)

JADE = ("#3fae7a", "#0c3424", "#b8f5d2", "#e8ff6a")
AMBER = ("#e0a21e", "#3a2604", "#ffe6a0", "#ff5a1e")
NAVY = ("#3a6ad0", "#0a1a44", "#b8d0ff", "#7af0ff")
SOLAR = ("#f08a1e", "#4a1a02", "#ffd890", "#fff23a")
RUST = ("#a0664a", "#2e160a", "#f0c8a8", "#ff9a3a")
SCARLET = ("#d8303a", "#3e0408", "#ffb0b4", "#ffe05a")
ORCHID = ("#b040c0", "#32063a", "#f4b8ff", "#ff7af0")
FROST = ("#4ac8e0", "#06343e", "#d8faff", "#ffffff")
ONYX = ("#3a3440", "#0a080c", "#c8bcd8", "#ffd040")
GOLD = ("#e8c040", "#4a3404", "#fff2b0", "#ffffff")
CORAL = ("#f0704a", "#461408", "#ffd0b8", "#ffe84a")
TEAL = ("#2ab0a8", "#04322e", "#c0fff8", "#f0fff0")
OLIVE = ("#8a9440", "#262a08", "#e0e8a8", "#ff8a2a")
ROSE = ("#e05a9a", "#400a24", "#ffc8e0", "#ff9af0")


# ---------------------------------------------------------------- hulls

def hull(w, h, palette, outline, decorations, engines=(), defs_extra=""):
    """A hull: engines glowing at the top, the mirrored outline, then the boss's own details."""
    base, dark, light, glow = palette
    defs = (lin("hull", light, base) + lin("shade", base, dark) + rad("eng", "#ffffff", glow, 1, 0) +
            rad("core", "#ffffff", glow, 1, 1, "60%") + defs_extra)
    b = ""
    for x, y, r in engines:
        b += f'  <ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 1.1:.1f}" fill="url(#eng)"/>\n'
    b += poly(mirror(outline, w), "url(#hull)", dark, 4)
    b += decorations
    return w, h, svg(w, h, b, defs)


def line(x1, y1, x2, y2, color, width=3, extra=""):
    return f'  <line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{color}" stroke-width="{width}"{extra}/>\n'


def hull_boss3():
    """The mantis: a jade thorax with a wide armoured head and two shoulder spurs."""
    w, h = 520, 400
    p = JADE
    d = poly(mirror([(260, 380), (220, 330), (200, 220), (120, 200), (40, 140), (90, 100), (200, 110), (210, 40)], w),
             "url(#shade)", p[1], 3)
    for k in range(5):
        y = 120 + k * 45
        d += line(260 - 50 + k * 4, y, 260 + 50 - k * 4, y, p[1], 4)
    for s in (-1, 1):
        d += f'  <ellipse cx="{260 + s * 70}" cy="330" rx="34" ry="22" fill="url(#core)" stroke="{p[1]}" stroke-width="3"/>\n'
        d += poly([(260 + s * 120, 200), (260 + s * 250, 250), (260 + s * 150, 230)], p[0], p[1], 2)
    return hull(w, h, p, [(260, 395), (170, 350), (150, 260), (20, 230), (6, 170), (60, 120), (160, 60), (220, 14)],
                d, engines=[(210, 24, 24), (310, 24, 24)])


def hull_boss4():
    """The warden: an amber hexagonal fortress striped in black, an open dock underneath."""
    w, h = 540, 400
    p = AMBER
    d = ""
    for s in (-1, 1):
        for k in range(4):
            x = 270 + s * (70 + k * 45)
            d += poly([(x, 90 + k * 12), (x + s * 24, 90 + k * 12), (x + s * 4, 300 - k * 20), (x - s * 20, 300 - k * 20)],
                      "#1a1206", None)
    d += poly(mirror([(270, 360), (190, 320), (180, 230), (270, 200)], w), "#1a1206", p[1], 3)
    d += rect(220, 240, 100, 80, "url(#core)", p[1], 3, 10, ' opacity="0.55"')
    d += rivets([(270 + s * dx, y) for s in (-1, 1) for dx, y in ((120, 70), (220, 160), (220, 250), (120, 330))])
    return hull(w, h, p, [(270, 390), (90, 350), (10, 250), (10, 140), (90, 40), (200, 16)], d,
                engines=[(200, 16, 28), (340, 16, 28)])


def hull_boss5():
    """The trident: a navy hull ending in three long prongs."""
    w, h = 540, 420
    p = NAVY
    d = ""
    for x in (110, 270, 430):
        d += poly([(x - 26, 180), (x + 26, 180), (x + 10, 410 if x == 270 else 380), (x - 10, 410 if x == 270 else 380)],
                  "url(#shade)", p[1], 3)
        d += line(x, 200, x, 360, p[3], 3, ' opacity="0.8"')
    d += poly(mirror([(270, 200), (150, 170), (140, 80), (240, 50)], w), "url(#shade)", p[1], 3)
    d += circle(270, 130, 34, "url(#core)", p[1], 3)
    return hull(w, h, p, [(270, 230), (150, 230), (40, 300), (4, 200), (60, 90), (180, 30), (240, 20)], d,
                engines=[(180, 26, 22), (270, 20, 26), (360, 26, 22)])


def hull_boss6():
    """The sun wheel: a round solar disc with a ring of rays and a burning heart."""
    w, h = 500, 500
    p = SOLAR
    c = 250
    rays = []
    for k in range(24):
        a = 2 * math.pi * k / 24
        r = 245 if k % 2 == 0 else 200
        rays.append((c + r * math.sin(a), c + r * math.cos(a)))
    b = poly(rays, "url(#shade)", p[1], 3)
    b += circle(c, c, 185, "url(#hull)", p[1], 4)
    b += circle(c, c, 130, "none", p[1], 6, ' stroke-dasharray="18 10"')
    b += circle(c, c, 70, "url(#core)", p[1], 4)
    base, dark, light, glow = p
    defs = lin("hull", light, base) + lin("shade", base, dark) + rad("core", "#ffffff", glow, 1, 1, "60%")
    return w, h, svg(w, h, b, defs)


def hull_boss7_body():
    """The lower deck of the twin-deck ship: a broad rust barge with four gun bays."""
    w, h = 580, 360
    p = RUST
    d = ""
    for s in (-1, 1):
        for x, y in ((120, 140), (200, 260)):
            d += rect(290 + s * x - 40, y - 30, 80, 60, "#4a2a18", p[1], 3, 6)
    d += rect(220, 60, 140, 200, "#2e160a", p[1], 3, 20, ' opacity="0.8"')
    d += rivets([(290 + s * dx, y) for s in (-1, 1) for dx, y in ((250, 200), (60, 300), (160, 40))])
    return hull(w, h, p, [(290, 350), (120, 330), (10, 240), (20, 120), (120, 40), (230, 20)], d,
                engines=[(160, 30, 26), (420, 30, 26)])


def hull_boss7_top():
    """The upper deck: a sleek scarlet arrowhead with swept fins."""
    w, h = 300, 280
    p = SCARLET
    d = poly(mirror([(150, 250), (120, 200), (115, 90), (140, 40)], w), "url(#shade)", p[1], 3)
    d += circle(150, 140, 26, "url(#core)", p[1], 3)
    return hull(w, h, p, [(150, 275), (110, 230), (10, 160), (30, 110), (100, 80), (120, 10)], d,
                engines=[(120, 14, 16), (180, 14, 16)])


def hull_boss8():
    """The centipede: an orchid spine of linked segments, a horned head at the bottom."""
    w, h = 440, 600
    p = ORCHID
    b = ""
    base, dark, light, glow = p
    defs = lin("hull", light, base) + lin("shade", base, dark) + rad("core", "#ffffff", glow, 1, 1, "60%") + \
        rad("eng", "#ffffff", glow, 1, 0)
    b += f'  <ellipse cx="220" cy="26" rx="30" ry="28" fill="url(#eng)"/>\n'
    for k in range(6):
        y = 70 + k * 80
        r = 110 - k * 6
        b += line(220 - r - 40, y + 10, 220 - r - 80, y + 50, dark, 8)
        b += line(220 + r + 40, y + 10, 220 + r + 80, y + 50, dark, 8)
        b += f'  <ellipse cx="220" cy="{y}" rx="{r + 30}" ry="46" fill="url(#hull)" stroke="{dark}" stroke-width="4"/>\n'
        b += circle(220, y, 14, "url(#core)", dark, 2)
    b += poly(mirror([(220, 595), (170, 560), (120, 600), (130, 540), (150, 520)], w), "url(#shade)", dark, 3)
    return w, h, svg(w, h, b, defs)


def hull_boss9():
    """The hydra: a frost-blue body splitting into two long prongs, crystals on its back."""
    w, h = 560, 480
    p = FROST
    d = ""
    for s in (-1, 1):
        d += poly([(280 + s * 40, 260), (280 + s * 160, 280), (280 + s * 190, 470), (280 + s * 120, 440), (280 + s * 70, 330)],
                  "url(#shade)", p[1], 3)
    for x, y, r in ((200, 120, 40), (280, 90, 50), (360, 120, 40), (240, 200, 30), (320, 200, 30)):
        d += poly([(x, y - r), (x + r * 0.5, y), (x, y + r * 0.7), (x - r * 0.5, y)], "#eaffff", p[1], 2, ' opacity="0.9"')
    d += circle(280, 300, 30, "url(#core)", p[1], 3)
    return hull(w, h, p, [(280, 330), (220, 300), (60, 280), (10, 180), (80, 60), (200, 20)], d,
                engines=[(210, 24, 22), (350, 24, 22)])


def hull_boss10():
    """The overlord: a vast onyx throne-ship with golden trim, a crown of spikes and a white heart."""
    w, h = 640, 500
    p = ONYX
    d = ""
    crown = [(140, 130)]
    for k in range(6):
        x = 140 + k * 60
        crown += [(x + 30, 14 if k % 2 == 0 else 56), (x + 60, 100)]
    crown[-1] = (500, 130)
    d += poly(crown, "#e8c040", "#4a3404", 3)
    for s in (-1, 1):
        d += poly([(320 + s * 60, 160), (320 + s * 300, 250), (320 + s * 280, 300), (320 + s * 80, 300)], "url(#shade)", "#e8c040", 3)
        d += line(320 + s * 100, 200, 320 + s * 260, 270, "#e8c040", 3)
    d += poly(mirror([(320, 480), (260, 430), (250, 200), (290, 150)], w), "url(#shade)", "#e8c040", 4)
    d += circle(320, 300, 56, "url(#core)", "#e8c040", 5)
    return hull(w, h, p, [(320, 495), (220, 440), (40, 360), (4, 240), (80, 130), (220, 90), (260, 40)], d,
                engines=[(200, 40, 30), (440, 40, 30)])


def hull_mini1():
    """The crab: a wide coral shell with two claw sockets and stalk eyes."""
    w, h = 360, 260
    p = CORAL
    d = ""
    for s in (-1, 1):
        d += line(180 + s * 40, 200, 180 + s * 60, 250, p[1], 8)
        d += circle(180 + s * 60, 246, 12, "#ffffff", p[1], 3)
        d += circle(180 + s * 60, 248, 5, "#000000")
    d += f'  <ellipse cx="180" cy="120" rx="70" ry="50" fill="url(#shade)" stroke="{p[1]}" stroke-width="3"/>\n'
    for k in range(3):
        d += line(130 + k * 10, 90 + k * 25, 230 - k * 10, 90 + k * 25, p[1], 3)
    return hull(w, h, p, [(180, 230), (90, 220), (10, 160), (30, 70), (110, 20)], d, engines=[(180, 12, 20)])


def hull_mini2():
    """The carrier: a teal catamaran, two long pod hulls joined by a white bridge."""
    w, h = 380, 300
    p = TEAL
    b = ""
    base, dark, light, glow = p
    defs = lin("hull", light, base) + lin("shade", base, dark) + rad("eng", "#ffffff", glow, 1, 0)
    for s in (-1, 1):
        x = 190 + s * 110
        b += f'  <ellipse cx="{x}" cy="24" rx="18" ry="20" fill="url(#eng)"/>\n'
        b += rect(x - 50, 20, 100, 260, "url(#hull)", dark, 4, 46)
        b += line(x, 60, x, 240, dark, 3)
    b += rect(120, 110, 140, 90, "#f4fffe", dark, 4, 14)
    b += rect(160, 130, 60, 50, "url(#shade)", dark, 2, 8)
    return w, h, svg(w, h, b, defs)


def hull_mini3():
    """The wedge: an olive armoured arrowhead, thick plates bolted on."""
    w, h = 360, 300
    p = OLIVE
    d = ""
    for k in range(3):
        y = 80 + k * 60
        d += poly([(180, y + 60), (100 + k * 15, y), (260 - k * 15, y)], "url(#shade)", p[1], 3)
    d += rivets([(180 + s * dx, y) for s in (-1, 1) for dx, y in ((120, 60), (60, 150), (30, 230))], r=4)
    return hull(w, h, p, [(180, 295), (4, 40), (60, 10), (150, 30)], d, engines=[(120, 20, 18), (240, 20, 18)])


def hull_mini4():
    """The hive: a rose honeycomb dome with two glowing eyes that hold the drones' beams."""
    w, h = 380, 300
    p = ROSE
    d = ""
    for row in range(4):
        for col in range(5 - row % 2):
            x = 110 + col * 40 + (20 if row % 2 else 0)
            y = 70 + row * 36
            pts = [(x + 18 * math.cos(math.pi / 3 * k), y + 18 * math.sin(math.pi / 3 * k)) for k in range(6)]
            d += poly(pts, "url(#shade)", p[1], 2)
    for s in (-1, 1):
        d += circle(190 + s * 80, 230, 26, "url(#core)", p[1], 4)
        d += circle(190 + s * 80, 230, 9, "#400a24")
    return hull(w, h, p, [(190, 290), (80, 270), (10, 170), (50, 60), (140, 14)], d, engines=[(190, 12, 22)])


def blade(size, palette):
    """A scythe arm seen from above: it hangs from its shoulder at the top and swings."""
    hull_, dark, light, glow = palette
    w, h = size // 2, size
    defs = lin("b", light, hull_) + rad("g", "#ffffff", glow, 1, 0)
    b = circle(w / 2, w / 2, w * 0.42, "url(#b)", dark, 3)
    b += poly([(w * 0.35, w * 0.6), (w * 0.65, w * 0.6), (w * 0.75, h * 0.75), (w * 0.5, h * 0.98), (w * 0.2, h * 0.7)],
              "url(#b)", dark, 3)
    b += line(w * 0.5, w * 0.8, w * 0.55, h * 0.85, glow, 4, ' opacity="0.9"')
    b += circle(w / 2, w / 2, w * 0.16, "url(#g)")
    return svg(w, h, b, defs)


def drone(size, palette):
    """A free drone of the hive: a round body with four fins."""
    hull_, dark, light, glow = palette
    c = size / 2
    defs = rad("d", light, hull_, 1, 1, "65%") + rad("g", "#ffffff", glow, 1, 0)
    b = ""
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        b += poly([(c + size * 0.2 * math.cos(a - 0.5), c + size * 0.2 * math.sin(a - 0.5)),
                   (c + size * 0.48 * math.cos(a), c + size * 0.48 * math.sin(a)),
                   (c + size * 0.2 * math.cos(a + 0.5), c + size * 0.2 * math.sin(a + 0.5))], dark, None)
    b += circle(c, c, size * 0.3, "url(#d)", dark, 3)
    b += circle(c, c, size * 0.13, "url(#g)")
    return svg(size, size, b, defs)


def beam_texture():
    """The hive's tether: one repeat of a pink energy braid (tiled along the beam)."""
    w, h = 64, 32
    defs = lin("t", "#ff9af0", "#ff9af0", "0%", "100%").replace(
        '<stop offset="0%" stop-color="#ff9af0"/>',
        '<stop offset="0%" stop-color="#ff9af0" stop-opacity="0"/><stop offset="50%" stop-color="#ffe8fa"/>').replace(
        '<stop offset="100%" stop-color="#ff9af0"/>', '<stop offset="100%" stop-color="#ff9af0" stop-opacity="0"/>')
    b = rect(0, 0, w, h, "url(#t)", None, 0, 0)
    b += f'  <path d="M0 16 Q 16 4 32 16 T 64 16" stroke="#ffffff" stroke-width="3" fill="none"/>\n'
    return svg(w, h, b, defs)


# ---------------------------------------------------------------- guns

SHOTS = dict(BULLETS, Big="Prefabs/Bullets/EnemyBig", Burst="Prefabs/Bullets/EnemyBurst")


def straight(bullet, **kw):
    return {"type": "EnemyStraightShooting", "BulletPrefab": SHOTS[bullet], **kw}


def cone(bullet, **kw):
    return {"type": "ConeShooting", "BulletPrefab": SHOTS[bullet], "IsEnemyShooting": True, "IsRotateParent": False, **kw}


def sphere(bullet, **kw):
    return {"type": "SphereShooting", "BulletPrefab": SHOTS[bullet], **kw}


# Pattern density. The fans, rings and sprays were thinned while the autopilot learnt to dodge;
# a boss read as a scatter of dots. They carry PATTERN_EXTRA more shots a volley (rings and
# sprays twice that), at the same angle between shots, so a fan is wider and the lanes between
# its shots stay as wide as they were; each of their shots costs PATTERN_DAMAGE of a gun's
# damage, so meeting a fuller pattern is no faster a way to fall. Tuned by the balance report's
# shots and hits a second of boss fire.
PATTERN_EXTRA = 3
PATTERN_DAMAGE = 0.75
PATTERN_KINDS = ("fan", "waves", "grow", "ring", "spray")


def gun(kind, n, index, bullet=None):
    """(emitter, muzzles, balance extras) of a gun kind for part `index`; `n` is the boss's rank
    (heavier later)."""
    emitter, muzzles, extra = _gun(kind, n, index, bullet)
    if kind in PATTERN_KINDS:
        add = PATTERN_EXTRA * (2 if kind in ("ring", "spray") else 1)
        extra["BulletAmount"] += add
        extra["MaxBulletAmount"] += add
        if kind == "ring":
            emitter["DeltaDegree"] = round(360 / extra["BulletAmount"], 2)
        extra["damage_scale"] = PATTERN_DAMAGE
    return emitter, muzzles, extra


def _gun(kind, n, index, bullet=None):
    more = n // 3
    if kind == "laser":  # a warning line, then a burning beam down the field every few seconds
        return (enemy_laser(index, -0.5, 11, width=(0.3, 0.6 + 0.02 * n)), [(0, -0.5)],
                dict(AttackSpeed=4.2, IncreaseAttackSpeed=0.02, MaxAttackSpeed=3.2))
    if kind == "needle":
        return (straight(bullet or "Needle", TimeDelay=0.1), [(-0.1, -0.4), (0.1, -0.4)],
                dict(BulletAmount=3 + more, MaxBulletAmount=3 + more, AttackSpeed=1.8, BulletSpeed=5.5))
    if kind == "stream":
        return (straight(bullet or "Needle", TimeDelay=0.06), [(-0.2, -0.55), (0, -0.6), (0.2, -0.55)],
                dict(BulletAmount=5 + more, MaxBulletAmount=5 + more, AttackSpeed=2.4, BulletSpeed=6))
    if kind == "fan":
        return (cone(bullet or "Round", Angle=14, IsDelay=True, DelayBullet=0.06), [(0, -0.45)],
                dict(BulletAmount=4 + more, MaxBulletAmount=4 + more, AttackSpeed=2.4, BulletSpeed=4.5))
    if kind == "waves":  # one fan twice; two muzzles side by side would close its gaps
        return (cone(bullet or "Round", Angle=14, NumWave=2, DelayWave=0.3), [(0, -0.45)],
                dict(BulletAmount=3 + more, MaxBulletAmount=3 + more, AttackSpeed=2.6, BulletSpeed=4.6))
    if kind == "wave":
        return (straight(bullet or "Wave", TimeDelay=0.2), [(0, -0.45)],
                dict(BulletAmount=3, MaxBulletAmount=3, AttackSpeed=2.6, BulletSpeed=3.4))
    if kind == "grow":
        return (cone(bullet or "Grow", Angle=22, IsDelay=False), [(0, -0.4)],
                dict(BulletAmount=4 + more, MaxBulletAmount=4 + more, AttackSpeed=2.8, BulletSpeed=3.6))
    if kind == "ring":  # a spiral: each shot turned on from the one before, once round in a volley
        n_ring = 10 + 2 * more
        return (sphere(bullet or "Small", TimeDelay=0.03, DeltaDegree=round(360 / n_ring, 2)), [RING_MUZZLE],
                dict(BulletAmount=n_ring, MaxBulletAmount=n_ring, AttackSpeed=3.2, BulletSpeed=3.2))
    if kind == "spray":
        return (sphere(bullet or "Small", TimeDelay=0.02, RandomAngle=True), [(0, 0)],
                dict(BulletAmount=14 + 2 * more, MaxBulletAmount=14 + 2 * more, AttackSpeed=3.0, BulletSpeed=3.4))
    if kind == "heavy":
        return (straight(bullet or "Big", TimeDelay=0.25), [(0, -0.5)],
                dict(BulletAmount=2, MaxBulletAmount=2, AttackSpeed=2.2, BulletSpeed=4.0))
    if kind == "burst":
        return (cone(bullet or "Burst", Angle=30, IsDelay=False), [(0, -0.45)],
                dict(BulletAmount=3, MaxBulletAmount=3, AttackSpeed=3.0, BulletSpeed=3.6))
    raise ValueError(kind)


# ---------------------------------------------------------------- bosses


def total_hp(rank):
    """Whole-boss hit points at level 0: Boss2's 7800, a third more for Boss3, then 5 % more per
    boss. The boss stage's level already multiplies them (a tenth more a level: Boss4 meets the
    player at level 8, Boss10 at 18), while the fighter a player has by then hits only about
    half again as hard as at Boss3; a third more a boss on top of that made Boss4 to Boss10 take
    70 to 140 s of steady fire at the parts' levels the economy reaches, and the fighter fell
    long before. At 5 % a boss the fight lasts about as long as Boss3's, a little longer for
    the last ones."""
    return int(round(7800 * 1.33 ** (min(rank, 3) - 2) * 1.05 ** max(0, rank - 3), -1))


def mini_total_hp(rank):
    """A third more a mini-boss up to MiniBoss3's; the hive (MiniBoss4) has only 5 % more than
    that: its drones drift to a new place every 1.5 s and the hive itself flies a wave's loop, so
    it is the hardest of the four to keep under fire, and with a third more again its fight ran
    twice as long as the others' while the waves went on around it."""
    return int(round(1600 * 1.35 ** (min(rank, 3) - 1) * 1.05 ** max(0, rank - 3), -1))


def make_parts(name, rank, layouts, world, total, damage, core_at, parents=None):
    """Parts from (picture, size, palette, barrels, kind, gun, radius, late) layouts; part 0 at
    `core_at`, part k+1 at its slot's place. Hit points share `total` by weight."""
    weights = [2.0 if i == 0 else (1.2 if s[7] else 1.0) for i, s in enumerate(layouts)]
    char_share = 0.06
    per = total * (1 - char_share) / sum(weights)
    parts = []
    pictures = {}
    for i, (pic, size, palette, barrels, kind, gun_kind, radius, late) in enumerate(layouts):
        pictures[pic] = (size, palette, barrels, kind)
        emitter, muzzles, extra = gun(gun_kind, rank, i)
        extra = dict(dict(IncreaseAttackSpeed=0.01), **extra)
        shot = max(1, round(damage * extra.pop("damage_scale", 1.0)))
        hp = int(round(per * weights[i], -1))
        info = part_info(hp, round(hp / 10), shot, round(0.5 + rank * 0.05, 2), **extra)
        at = core_at if i == 0 else world[i - 1]
        parts.append(part(name, i, pic, size, info, emitter, muzzles, radius, position=at))
    return parts, pictures, int(round(total * char_share, -1))


def skeleton(hull_sprite, slots, sway, scale=0.01):
    """Bones: root > body > one bone per gun slot. Every animation a boss may ask for."""
    bones = [{"name": "root"}, {"name": "body", "parent": "root"}]
    sl = [{"name": "hull", "bone": "body", "attachment": "hull"}]
    for slot, (x, y) in slots:
        bones.append({"name": slot, "parent": "body", "x": x, "y": y})
        sl.append({"name": slot, "bone": slot})

    def side(x):
        return 1 if x > 0 else -1 if x < 0 else 0

    def slot_keys(times_values):
        return {slot: {"translate": [{"time": t, "x": fx * side(x), "y": fy} for t, fx, fy in times_values]}
                for slot, (x, y) in slots}

    anims = {
        # Idle: the hull bobs and the gun mounts breathe with it.
        "anim1": {"duration": 2.0, "bones": {
            "body": {"translate": [{"time": 0, "y": 0}, {"time": 1.0, "y": 8}, {"time": 2.0, "y": 0}]},
            **slot_keys([(0, 0, 0), (1.0, sway, -sway / 2), (2.0, 0, 0)])}},
        # The second stance: a wider, slower sway.
        "anim2": {"duration": 1.6, "bones": {
            "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": 12},
                                   {"time": 1.6, "x": 0, "y": 0}]},
            **slot_keys([(0, 0, 0), (0.8, 1.5 * sway, sway / 2), (1.6, 0, 0)])}},
        # Rage: a fast shake, the mounts swinging wide, a red pulse.
        "rage": {"duration": 0.6, "bones": {
            "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.15, "x": 8, "y": 4},
                                   {"time": 0.3, "x": 0, "y": 0}, {"time": 0.45, "x": -8, "y": 4},
                                   {"time": 0.6, "x": 0, "y": 0}]},
            **slot_keys([(0, 0, 0), (0.3, 2 * sway, -sway), (0.6, 0, 0)])},
            "slots": {"hull": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.3, "color": "#ffb0b0ff"},
                                         {"time": 0.6, "color": "#ffffffff"}]}}},
        # Flying: a brisk lift and tilt.
        "flying": {"duration": 0.8, "bones": {
            "body": {"translate": [{"time": 0, "y": 0}, {"time": 0.4, "y": 14}, {"time": 0.8, "y": 0}],
                     "rotate": [{"time": 0, "angle": -3}, {"time": 0.4, "angle": 3}, {"time": 0.8, "angle": -3}]}}},
        # Fire: a recoil, once.
        "fire": {"duration": 0.4, "bones": {
            "body": {"translate": [{"time": 0, "y": 0}, {"time": 0.08, "y": 14}, {"time": 0.4, "y": 0}],
                     "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.08, "x": 1.06, "y": 0.94},
                               {"time": 0.4, "x": 1, "y": 1}]}}},
        # Taunt: a slow rock from side to side.
        "taunt": {"duration": 1.6, "bones": {
            "body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 4}, {"time": 1.2, "angle": -4},
                                {"time": 1.6, "angle": 0}]}}},
    }
    return {
        "scale": scale,
        "bones": bones,
        "slots": sl,
        "skins": {"default": {"hull": {"hull": {"sprite": hull_sprite}}}},
        "animations": anims,
    }


def body_object(name, skeleton_name, animation="anim1", **kw):
    return obj(name, [{"type": "SkeletonAnimation", "SkeletonDataAsset": f"Skeletons/Bosses/{skeleton_name}",
                       "AnimationName": animation, "Loop": True, "SortingOrder": SORT_BODY}], **kw)


def boss_object(name, cls, info, size, parts, slot_names, children, extra=None, part_paths=None, body="Body"):
    comp = {"type": cls, "IngameType": "ENEMY", "CharacterInfo": info,
            "MainParts": part_paths or [p["name"] for p in parts],
            "DestructionVFX": "Prefabs/Effects/ExplosionBig", "ImpactEffect": "Prefabs/Effects/HitRed",
            "ShieldAmount": 0, "HpBar": "HpBar", "GunsSlotName": list(slot_names),
            "ExploEffect": "Prefabs/Effects/Explosion", "SkeletonAnimation": body, "Size": list(size)}
    if extra:
        comp.update(extra)
    kids = list(children) + [hp_bar(size[1] / 2 + 0.25, size[0] / 2.2)]
    return obj(name, [comp], kids, tag="Enemy", layer="Enemy")


class Roster:
    """Collects each boss's pictures, skeletons and template."""

    def __init__(self):
        self.items = []  # (name, template, {skeleton name: skeleton}, {picture: svg})

    def add(self, name, template, skeletons, pictures):
        self.items.append((name, template, skeletons, pictures))


def standard(name, cls, title, rank, hull_fn, slots, layouts, core_px, sway, gold, mini=False, extra=None,
             children=(), size=None, slot_count=None, places=None, body_scale=1.0):
    """A boss whose parts all sit on one body: slot k carries part k+1 (`places`: where parts
    1 on sit instead, when they ride no slot). `body_scale` shrinks the drawn body and the
    places on it."""
    w, h, hull_svg = hull_fn()
    bslots = [(s, px_to_bone(x, y, w, h)) for s, (x, y) in slots]
    world = places or [scaled(bone_to_world(b), body_scale) for _, b in bslots]
    total = mini_total_hp(rank) if mini else total_hp(rank)
    damage = round(8 + rank * 0.8) if mini else round(10 + rank * 0.6)
    core_at = scaled(bone_to_world(px_to_bone(core_px[0], core_px[1], w, h)), body_scale)
    parts, pics, own_hp = make_parts(name, rank, layouts, world, total, damage, core_at)
    size = size or (round(w / 100 * 0.95 * body_scale, 2), round(h / 100 * 0.85 * body_scale, 2))
    info = character_info(title, own_hp, round(own_hp / 10), gold, 1.0 if not mini else 1.4, 100 if not mini else 60,
                          2 if not mini else 1)
    names = [s for s, _ in slots][:slot_count]
    body = body_object("Body", name, scale=[body_scale, body_scale, 1]) if body_scale != 1.0 else body_object("Body", name)
    template = boss_object(name, cls, info, size, parts, names, [body] + parts + list(children), extra=extra)
    pictures = {"Hull": hull_svg}
    for pic, (sz, palette, barrels, kind) in pics.items():
        pictures[pic] = blade(sz, palette) if kind == "blade" else drone(sz, palette) if kind == "drone" else \
            turret(sz, palette, barrels, kind=kind)
        pictures[pic + "Wreck"] = wreck(sz, palette)
    return template, {name: skeleton(f"Sprites/Bosses/{name}/Hull", bslots, sway)}, pictures, world


def scaled(at, k):
    return (round(at[0] * k, 3), round(at[1] * k, 3))


def part_layout(pic, size, palette, barrels, kind, gun_kind, radius=0.42, late=False):
    return (pic, size, palette, barrels, kind, gun_kind, radius, late)


def boss3():
    slots = [("nose", (260, 370)), ("shoulderL", (130, 200)), ("shoulderR", (390, 200)), ("flankL", (170, 320)),
             ("flankR", (350, 320)), ("armL", (60, 150)), ("armR", (460, 150))]
    layouts = [part_layout("Core", 120, JADE, 1, "hex", "ring", 0.5),
             part_layout("Nose", 96, JADE, 2, "round", "needle"),
             part_layout("Shoulder", 100, AMBER, 3, "round", "stream", late=True),
             part_layout("Shoulder", 100, AMBER, 3, "round", "stream", late=True),
             part_layout("Flank", 90, JADE, 1, "hex", "fan"),
             part_layout("Flank", 90, JADE, 1, "hex", "fan"),
             part_layout("Arm", 160, JADE, 1, "blade", "grow", 0.4, late=True),
             part_layout("Arm", 160, JADE, 1, "blade", "grow", 0.4, late=True)]
    t, sk, pics, _ = standard("Boss3", "Boss3", "MANTIS", 3, hull_boss3, slots, layouts, (260, 180), 6, 120)
    # The arms hang from their shoulders: the swinging body pivots at the top of the blade.
    for i in (6, 7):
        p = t["children"][1 + i]
        alive = p["children"][0]
        alive["children"] = [sprite("Blade", alive["components"][0]["Sprite"], SORT_PART, position=[0, -0.4, 0])]
        del alive["components"]
    return t, sk, pics


def boss4():
    slots = [("nose", (270, 370)), ("gunL", (110, 200)), ("gunR", (430, 200)), ("mortarL", (150, 80)),
             ("mortarR", (390, 80))]
    layouts = [part_layout("Core", 130, AMBER, 1, "hex", "spray", 0.55),
             part_layout("Nose", 100, AMBER, 3, "round", "stream"),
             part_layout("Gun", 96, AMBER, 2, "round", "waves"),
             part_layout("Gun", 96, AMBER, 2, "round", "waves"),
             part_layout("Mortar", 96, OLIVE, 2, "pod", "heavy", late=True),
             part_layout("Mortar", 96, OLIVE, 2, "pod", "heavy", late=True),
             part_layout("Sub", 110, JADE, 1, "pod", "laser", 0.48)]
    # The sub-module patrols below the hull between three waypoints (not on a slot).
    route = [(-1.6, -2.3), (0.0, -2.7), (1.6, -2.3)]
    sub_line = obj("SubLine", children=[obj(f"P{i}", position=[x, y, 0]) for i, (x, y) in enumerate(route)])
    t, sk, pics, _ = standard("Boss4", "Boss4", "WARDEN", 4, hull_boss4, slots + [("sub", (270, 300))], layouts,
                              (270, 250), 5, 150, children=[sub_line], slot_count=5,
                              extra={"SubLine": [f"SubLine/P{i}" for i in range(3)], "_timeMove": 1.5})
    t["children"][1 + 6]["position"] = [route[0][0], route[0][1], 0]
    return t, sk, pics


def boss5():
    slots = [("prow", (270, 400)), ("keel", (270, 250)), ("wingL", (110, 350)), ("wingR", (430, 350)),
             ("rearL", (120, 140)), ("rearR", (420, 140))]
    layouts = [part_layout("Core", 120, NAVY, 1, "hex", "ring", 0.5),
             part_layout("Prow", 100, NAVY, 3, "round", "stream"),
             part_layout("Keel", 110, FROST, 1, "pod", "heavy", 0.46, late=True),
             part_layout("Wing", 96, NAVY, 2, "round", "waves"),
             part_layout("Wing", 96, NAVY, 2, "round", "waves"),
             part_layout("Rear", 96, FROST, 2, "pod", "grow", late=True),
             part_layout("Rear", 96, FROST, 2, "pod", "grow", late=True)]
    t, sk, pics, _ = standard("Boss5", "Boss5", "TRIDENT", 5, hull_boss5, slots, layouts, (270, 130), 6, 180)
    return t, sk, pics


def boss6():
    c = 250
    ring = [(f"ring{k + 1}", (round(c + 150 * math.sin(2 * math.pi * k / 5 + math.pi / 5 * 0), 1),
                               round(c + 150 * math.cos(2 * math.pi * k / 5), 1))) for k in range(5)]
    rays = [(f"ray{k + 1}", (round(c + 215 * math.sin(2 * math.pi * k / 6 + math.pi / 6), 1),
                             round(c + 215 * math.cos(2 * math.pi * k / 6 + math.pi / 6), 1))) for k in range(6)]
    layouts = [part_layout("Core", 130, SOLAR, 1, "hex", "spray", 0.6)]
    layouts += [part_layout("Ring", 90, SOLAR, 2, "round", "fan" if k % 2 else "needle") for k in range(5)]
    layouts += [part_layout("Ray", 90, SCARLET, 1, "hex", "laser" if k in (0, 5) else "grow" if k % 2 else "burst", 0.4,
                   late=True) for k in range(6)]
    t, sk, pics, _ = standard("Boss6", "Boss6", "SUN WHEEL", 6, hull_boss6, ring + rays, layouts, (c, c), 5, 210)
    return t, sk, pics


def nest(p, parent):
    """Template paths are taken from the boss's root: a part under `parent` names its pieces so."""
    comp = p["components"][0]
    for key in ("AliveBody", "DeadBody"):
        comp[key] = f"{parent}/{comp[key]}"
    comp["Guns"] = [f"{parent}/{g}" for g in comp["Guns"]]


def boss7():
    name = "Boss7"
    rank = 7
    bw, bh, body_svg = hull_boss7_body()
    tw, th, top_svg = hull_boss7_top()
    slots = [("bayL1", (170, 140)), ("bayR1", (410, 140)), ("bayL2", (90, 260)), ("bayR2", (490, 260)),
             ("deckL", (230, 320)), ("deckR", (350, 320)), ("sternL", (60, 90)), ("sternR", (520, 90))]
    bslots = [(s, px_to_bone(x, y, bw, bh)) for s, (x, y) in slots]
    world = [bone_to_world(b) for _, b in bslots]
    top_y = 0.3  # where the upper deck rides on the lower one
    layouts = [part_layout("Core", 110, SCARLET, 1, "hex", "ring", 0.5)]
    layouts += [part_layout("Bay", 96, RUST, 2, "round", "waves" if k < 2 else "fan") for k in range(4)]
    layouts += [part_layout("Deck", 96, RUST, 3, "round", "stream", late=True) for _ in range(2)]
    layouts += [part_layout("Stern", 90, RUST, 2, "pod", "grow", late=True) for _ in range(2)]
    layouts += [part_layout("Fin", 96, SCARLET, 2, "round", "needle", late=True) for _ in range(2)]
    fins = [(-0.9, -0.4), (0.9, -0.4)]
    placed = world + fins
    parts, pics, own_hp = make_parts(name, rank, layouts, placed, total_hp(rank), round(10 + rank * 0.6), (0, 0.1))
    # Parts 1 to 8 ride the lower deck (their wrecks fall away with it); 0, 9 and 10 the upper.
    for i, p in enumerate(parts):
        nest(p, "GoBody" if 1 <= i <= 8 else "GoTop")
    go_body = obj("GoBody", children=[body_object("Body", name)] + parts[1:9])
    top_body = body_object("Top", name + "Top")
    go_top = obj("GoTop", children=[top_body, parts[0]] + parts[9:], position=[0, top_y, 0])
    paths = ["GoTop/" + parts[0]["name"]] + ["GoBody/" + p["name"] for p in parts[1:9]] + \
        ["GoTop/" + p["name"] for p in parts[9:]]
    size = (5.4, 3.4)
    info = character_info("TWIN DECK", own_hp, round(own_hp / 10), 240, 1.0, 100, 2)
    template = boss_object(name, name, info, size, parts, [s for s, _ in slots], [go_body, go_top],
                           extra={"GoBody": "GoBody", "GoTop": "GoTop", "SkeletonAnimationTop": "GoTop/Top"},
                           part_paths=paths, body="GoBody/Body")
    pictures = {"Hull": body_svg, "Top": top_svg}
    for pic, (sz, palette, barrels, kind) in pics.items():
        pictures[pic] = turret(sz, palette, barrels, kind=kind)
        pictures[pic + "Wreck"] = wreck(sz, palette)
    skeletons = {name: skeleton(f"Sprites/Bosses/{name}/Hull", bslots, 5),
                 name + "Top": skeleton(f"Sprites/Bosses/{name}/Top", [], 0)}
    return template, skeletons, pictures


def boss8():
    segs = [(220, 70 + k * 80) for k in range(6)]
    slots = [("legL1", (70, 120)), ("legR1", (370, 120)), ("legL2", (80, 280)), ("legR2", (360, 280)),
             ("legL3", (90, 440)), ("legR3", (350, 440))]
    slots += [(f"seg{k + 1}", segs[k]) for k in (0, 1, 2, 3)]
    slots += [("hornL", (150, 560)), ("mouth", (220, 540)), ("hornR", (290, 560))]
    layouts = [part_layout("Core", 120, ORCHID, 1, "hex", "spray", 0.5, )]
    layouts += [part_layout("Leg", 90, ORCHID, 2, "round", "fan" if k % 2 else "waves") for k in range(6)]
    layouts += [part_layout("Segment", 100, ROSE, 3, "hex", "stream" if k % 2 else "ring", 0.44, late=True) for k in range(4)]
    layouts += [part_layout("Horn", 96, ROSE, 2, "pod", "grow", late=True), part_layout("Mouth", 110, ROSE, 3, "round", "heavy", 0.48, late=True),
              part_layout("Horn", 96, ROSE, 2, "pod", "grow", late=True)]
    t, sk, pics, _ = standard("Boss8", "Boss8", "CENTIPEDE", 8, hull_boss8, slots, layouts, (220, 300), 4, 270,
                              size=(4.2, 5.6))
    return t, sk, pics


def boss9():
    slots = [("prongL", (110, 430)), ("prongR", (450, 430)), ("crystalL", (200, 120)), ("crystal", (280, 90)),
             ("crystalR", (360, 120)), ("forkL", (170, 300)), ("forkR", (390, 300)), ("backL", (80, 170)),
             ("backR", (480, 170)), ("spineL", (230, 220)), ("spineR", (330, 220))]
    layouts = [part_layout("Core", 120, FROST, 1, "hex", "ring", 0.5),
             part_layout("Prong", 100, FROST, 3, "round", "stream"), part_layout("Prong", 100, FROST, 3, "round", "stream")]
    layouts += [part_layout("Crystal", 86, TEAL, 1, "hex", "spray" if k == 1 else "needle") for k in range(3)]
    layouts += [part_layout("Fork", 96, NAVY, 2, "round", "waves", late=True) for _ in range(2)]
    layouts += [part_layout("Back", 96, NAVY, 2, "pod", "grow", late=True) for _ in range(2)]
    layouts += [part_layout("Spine", 100, FROST, 1, "pod", "laser", 0.44, late=True) for _ in range(2)]
    t, sk, pics, _ = standard("Boss9", "Boss9", "HYDRA", 9, hull_boss9, slots, layouts, (280, 300), 5, 300)
    return t, sk, pics


def boss10():
    slots = [("lanceL", (200, 420)), ("lanceR", (440, 420)), ("crown", (320, 70)), ("wingL", (90, 280)),
             ("wingR", (550, 280)), ("thoneL", (250, 200)), ("throneR", (390, 200))]
    layouts = [part_layout("Heart", 140, GOLD, 1, "hex", "laser", 0.6),
             part_layout("Lance", 110, ONYX, 3, "pod", "stream", 0.48), part_layout("Lance", 110, ONYX, 3, "pod", "stream", 0.48),
             part_layout("Crown", 120, GOLD, 3, "round", "ring", 0.5),
             part_layout("Wing", 100, ONYX, 2, "round", "waves", late=True), part_layout("Wing", 100, ONYX, 2, "round", "waves", late=True),
             part_layout("Throne", 100, GOLD, 1, "hex", "burst", late=True), part_layout("Throne", 100, GOLD, 1, "hex", "burst", late=True)]
    t, sk, pics, _ = standard("Boss10", "Boss10", "OVERLORD", 10, hull_boss10, slots, layouts, (320, 300), 6, 360)
    return t, sk, pics


def mini1():
    slots = [("gunL", (120, 120)), ("gunR", (240, 120)), ("clawL", (50, 200)), ("clawR", (310, 200))]
    layouts = [part_layout("Core", 90, CORAL, 1, "hex", "fan", 0.42),
             part_layout("Gun", 70, CORAL, 1, "round", "needle", 0.32), part_layout("Gun", 70, CORAL, 1, "round", "needle", 0.32),
             part_layout("Claw", 90, SCARLET, 2, "pod", "waves", 0.4), part_layout("Claw", 90, SCARLET, 2, "pod", "waves", 0.4)]
    t, sk, pics, _ = standard("MiniBoss1", "MiniBoss1", "CRAB", 1, hull_mini1, slots, layouts, (180, 100), 4, 40,
                              mini=True, extra={"_fireName": "fire", "_normalName": "taunt"})
    t["children"][0]["components"][0]["AnimationName"] = "taunt"
    return t, sk, pics


def mini2():
    slots = [("bowL", (80, 250)), ("bowR", (300, 250)), ("podL", (80, 150)), ("podR", (300, 150)),
             ("rearL", (80, 50)), ("rearR", (300, 50))]
    layouts = [part_layout("Core", 90, TEAL, 1, "hex", "ring", 0.42),
             part_layout("Bow", 76, TEAL, 2, "round", "needle", 0.34), part_layout("Bow", 76, TEAL, 2, "round", "needle", 0.34),
             part_layout("Pod", 84, FROST, 1, "pod", "wave", 0.38), part_layout("Pod", 84, FROST, 1, "pod", "wave", 0.38),
             part_layout("Rear", 76, TEAL, 2, "round", "fan", 0.34, late=True),
             part_layout("Rear", 76, TEAL, 2, "round", "fan", 0.34, late=True)]
    t, sk, pics, _ = standard("MiniBoss2", "MiniBoss2", "CATAMARAN", 2, hull_mini2, slots, layouts, (190, 155), 4, 50,
                              mini=True)
    return t, sk, pics


def mini3():
    slots = [("tip", (180, 250)), ("plateL", (90, 110)), ("plateR", (270, 110))]
    layouts = [part_layout("Core", 90, OLIVE, 1, "hex", "ring", 0.42),
             part_layout("Tip", 84, OLIVE, 3, "round", "stream", 0.38),
             part_layout("Plate", 80, OLIVE, 2, "round", "fan", 0.36), part_layout("Plate", 80, OLIVE, 2, "round", "fan", 0.36)]
    t, sk, pics, _ = standard("MiniBoss3", "MiniBoss3", "WEDGE", 3, hull_mini3, slots, layouts, (180, 60), 3, 60,
                              mini=True)
    return t, sk, pics


def mini4():
    w, h = 380, 300
    layouts = [part_layout("Core", 90, ROSE, 1, "hex", "spray", 0.42),
             part_layout("Crown", 80, ROSE, 2, "round", "needle", 0.36),
             part_layout("Drone", 80, ORCHID, 1, "drone", "heavy", 0.36), part_layout("Drone", 80, ORCHID, 1, "drone", "heavy", 0.36)]
    # The drones fire two big slow shots, not fans: a fan from a place that changes every 1.5 s,
    # just above the fighter, left no lane to read in the harder modes.
    k = 0.7  # a small hive: the drones drift beside and below it
    eyes = [scaled(bone_to_world(px_to_bone(190 + s * 80, 230, w, h)), k) for s in (-1, 1)]
    # No slots: the drones drift freely and the beams tie them to the eyes.
    places = [scaled(bone_to_world(px_to_bone(190, 40, w, h)), k), (-1.4, -1.1), (1.4, -1.1)]
    beam = {"type": "LineRenderer", "Positions": [[0, 0, 0], [0, -1, 0]], "StartWidth": 0.22, "EndWidth": 0.12,
            "Texture": "Sprites/Bosses/MiniBoss4/Beam", "Blend": "Additive", "SortingOrder": SORT_PART - 1,
            "StartColor": [1, 0.8, 0.95, 0.9], "EndColor": [1, 0.6, 0.9, 0.7]}
    second = dict(beam, StartWidth=0.1, EndWidth=0.2, StartColor=[1, 1, 1, 0.8], EndColor=[1, 0.8, 0.95, 0.6])
    children = [obj("EyeConnect1", position=[eyes[0][0], eyes[0][1], 0]),
                obj("EyeConnect2", position=[eyes[1][0], eyes[1][1], 0]),
                obj("BeamL", [beam]), obj("BeamL2", [second]), obj("BeamR", [beam]), obj("BeamR2", [second])]
    extra = {"LineRendererL": "BeamL", "LineRendererL2": "BeamL2", "LineRendererR": "BeamR", "LineRendererR2": "BeamR2",
             "EyeConnect1": "EyeConnect1", "EyeConnect2": "EyeConnect2", "_textureScrollSpeed": 0.2,
             "_textureLengthScale": 2}

    t, sk, pics, _ = standard("MiniBoss4", "MiniBoss4", "HIVE", 4, hull_mini4, [], layouts, (190, 130), 3, 70, mini=True,
                              extra=extra, children=children, places=places, body_scale=k)
    pics["Beam"] = beam_texture()
    return t, sk, pics


ROSTER = {"Boss3": boss3, "Boss4": boss4, "Boss5": boss5, "Boss6": boss6, "Boss7": boss7, "Boss8": boss8,
          "Boss9": boss9, "Boss10": boss10, "MiniBoss1": mini1, "MiniBoss2": mini2, "MiniBoss3": mini3,
          "MiniBoss4": mini4}

# The BossGallery scene shows these after the first bosses, one at a time.
GALLERY = [f"Prefabs/Bosses/{n}" for n in ROSTER]


def generate(out, args):
    for name, make in ROSTER.items():
        template, skeletons, pictures = make()
        for pic, text in pictures.items():
            out.text(f"Sprites/Bosses/{name}/{pic}.svg", text)
        for skel_name, skel in skeletons.items():
            out.json(f"Skeletons/Bosses/{skel_name}.json", skel, indent=1)
        out.json(f"Prefabs/Bosses/{name}.json", template)


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
