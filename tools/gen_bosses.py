#!/usr/bin/env python3
"""Draws the bosses and writes their skeletons, templates and the BossGallery scene.

    python3 tools/gen_bosses.py [--out DIR] [--check]

Writes content/Sprites/Bosses/, Skeletons/Bosses/, Prefabs/Bosses/ and Scenes/BossGallery (which also
shows the later bosses of tools/gen_boss_roster.py).
A boss is a skeleton-animated body (its hull and the bones its weapon parts ride on) and a list
of weapon parts, each an object of its own with a turret picture, a wreck picture shown once it
falls, a collider, muzzles and an emitter. Part 0 sits at its authored place; part k+1 rides the
bone of slot GunsSlotName[k]. Bosses are drawn nose down; 100 pixels make one world unit.

Balance (the stage sets the level: stage 5 flies level 4, stage 10 level 9, hard and hell add
10 and 20): a boss takes about a minute of a starting ship's gun at its stage and a quarter of
that at full power. Every part has hit points, so the boss also dies when the last one falls;
its shots cost the fighter 6 to 10 % of its hit points at the boss's stage. The tutorial's boss
is not meant to be beaten: it ends the first match with its scripted strike.

Beams: Boss1's centre cannon (part 4) and Boss2's spine cannon (part 2) are enemy lasers;
Boss3Stage0's scripted strike is a drawn beam (LaserRenderer) from its core to the fighter.
"""
import math
import sys

import genlib
# The enemies' picture pieces: the bosses are drawn in the same style.
from gen_enemy_art import lin, mirror, poly, rad

SORT_BODY = 3
SORT_PART = 6
SORT_WRECK = 5
SORT_FX = 20


# ---------------------------------------------------------------- SVG helpers

def svg(w, h, body, defs=""):
    text = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs:
        text += f"  <defs>\n{defs}  </defs>\n"
    return text + body + "</svg>\n"


def circle(cx, cy, r, fill, stroke=None, sw=2, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'  <circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{s}{extra}/>\n'


def rect(x, y, w, h, fill, stroke=None, sw=2, rx=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'  <rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}"{s}{extra}/>\n'


def rivets(points, r=3, fill="#d9dde3", stroke="#30343a"):
    return "".join(circle(x, y, r, fill, stroke, 1) for x, y in points)


# ---------------------------------------------------------------- parts (turrets and wrecks)

def turret(size, palette, barrels=1, barrel_len=0.55, kind="round"):
    """A turret seen from above, barrels pointing down (the way the boss shoots)."""
    hull, dark, light, glow = palette
    w = h = size
    c = size / 2
    defs = rad("t", light, hull, 1, 1, "65%") + rad("g", "#ffffff", glow, 1, 0)
    b = ""
    bw = size * 0.11
    spread = size * 0.18
    for i in range(barrels):
        x = c + (i - (barrels - 1) / 2) * spread
        b += rect(x - bw / 2, c, bw, size * barrel_len, dark, "#15171b", 1.5, 2)
        b += rect(x - bw * 0.7, c + size * barrel_len - 4, bw * 1.4, 8, "#3a3f47", "#15171b", 1, 2)
    if kind == "round":
        b += circle(c, c, size * 0.34, "url(#t)", dark, 3)
        b += circle(c, c, size * 0.18, dark, None)
        b += circle(c, c, size * 0.11, "url(#g)")
    elif kind == "hex":
        pts = [(c + size * 0.36 * math.cos(math.pi / 3 * k + math.pi / 6),
                c + size * 0.36 * math.sin(math.pi / 3 * k + math.pi / 6)) for k in range(6)]
        b += poly(pts, "url(#t)", dark, 3)
        b += circle(c, c, size * 0.14, "url(#g)")
    else:  # pod: a long capsule with a glowing slit
        b += rect(c - size * 0.22, c - size * 0.38, size * 0.44, size * 0.7, "url(#t)", dark, 3, size * 0.2)
        b += rect(c - size * 0.06, c - size * 0.25, size * 0.12, size * 0.42, "url(#g)", None, 0, 4)
    b += rivets([(c + size * 0.27 * math.cos(a), c + size * 0.27 * math.sin(a))
                 for a in (0.6, 2.2, 3.8, 5.4)], r=size * 0.025)
    return svg(w, h, b, defs)


def wreck(size, palette):
    """What a fallen turret leaves: a scorched, broken socket."""
    _, dark, _, _ = palette
    c = size / 2
    defs = rad("s", "#2a2420", "#080706", 1, 0.0, "60%")
    b = circle(c, c, size * 0.42, "url(#s)")
    pts = []
    for k in range(11):
        a = 2 * math.pi * k / 11
        r = size * (0.30 if k % 2 else 0.22)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    b += poly(pts, "#3b3734", "#17130f", 2)
    b += circle(c, c, size * 0.1, "#ff7a2a", None, extra=' opacity="0.8"')
    b += f'  <path d="M{c - size * 0.2:.1f} {c - size * 0.05:.1f} L{c:.1f} {c + size * 0.04:.1f} ' \
         f'L{c + size * 0.16:.1f} {c - size * 0.14:.1f}" stroke="{dark}" stroke-width="3" fill="none"/>\n'
    return svg(size, size, b, defs)


# ---------------------------------------------------------------- hulls

def hull_boss1():
    """An armoured war barge in gunmetal and crimson: wide swept wings, a raised centre deck."""
    w, h = 480, 330
    defs = (lin("hull", "#8a94a3", "#3c434e") + lin("deck", "#c0303a", "#5e0d14") +
            rad("eng", "#fff1c0", "#ff8a2a", 1, 0) + lin("wing", "#6c7686", "#2a3039"))
    b = ""
    for x in (150, 210, 270, 330):
        b += f'  <ellipse cx="{x}" cy="26" rx="22" ry="26" fill="url(#eng)"/>\n'
    b += poly(mirror([(240, 310), (200, 270), (60, 230), (8, 150), (30, 110), (120, 120), (150, 40), (200, 24)], w),
              "url(#wing)", "#1b1f25", 3)
    b += poly(mirror([(240, 300), (190, 250), (170, 120), (200, 40)], w), "url(#hull)", "#1b1f25", 3)
    b += poly(mirror([(240, 250), (210, 215), (205, 110), (225, 70)], w), "url(#deck)", "#3a070c", 2)
    for s in (-1, 1):
        x0 = 240 + s * 120
        b += poly([(x0 - 36, 140), (x0 + 36, 140), (x0 + 28, 200), (x0 - 28, 200)], "#4a525e", "#1b1f25", 2)
        b += f'  <line x1="{240 + s * 40}" y1="90" x2="{240 + s * 200}" y2="170" stroke="#1b1f25" stroke-width="2"/>\n'
    b += rect(222, 120, 36, 70, "#2b0508", "#ff5a4a", 2, 8)
    b += rivets([(240 + s * dx, y) for s in (-1, 1) for dx, y in ((60, 70), (80, 250), (140, 215), (190, 185))])
    return w, h, svg(w, h, b, defs)


def hull_boss2():
    """A living carrier: a violet shell with green glowing veins and two bony wing fins."""
    w, h = 520, 380
    defs = (rad("shell", "#b98cff", "#3a1470", 1, 1, "65%") + lin("fin", "#5ad0a0", "#124a3a") +
            rad("vein", "#eaffd0", "#6cff9a", 1, 0) + rad("eng", "#ffffff", "#b06cff", 1, 0))
    b = ""
    for x in (200, 260, 320):
        b += f'  <ellipse cx="{x}" cy="28" rx="26" ry="28" fill="url(#eng)"/>\n'
    for s in (-1, 1):
        pts = [(260 + s * 90, 110), (260 + s * 250, 60), (260 + s * 230, 180), (260 + s * 150, 300),
               (260 + s * 100, 240)]
        b += poly(pts, "url(#fin)", "#0a2a20", 3)
        for k in range(3):
            b += (f'  <line x1="{260 + s * 110}" y1="{150 + k * 30}" x2="{260 + s * (220 - k * 25)}" '
                  f'y2="{90 + k * 55}" stroke="#0a2a20" stroke-width="3"/>\n')
    b += f'  <ellipse cx="260" cy="190" rx="130" ry="165" fill="url(#shell)" stroke="#1c0838" stroke-width="4"/>\n'
    for k in range(5):
        a = -0.9 + k * 0.45
        x2, y2 = 260 + 110 * math.sin(a), 190 + 140 * math.cos(a)
        b += (f'  <path d="M260 190 Q {260 + 60 * math.sin(a + 0.4):.1f} {190 + 70 * math.cos(a + 0.4):.1f} '
              f'{x2:.1f} {y2:.1f}" stroke="#7dffb0" stroke-width="4" fill="none" opacity="0.75"/>\n')
    b += f'  <ellipse cx="260" cy="190" rx="54" ry="60" fill="url(#vein)" opacity="0.55"/>\n'
    b += poly([(230, 340), (260, 378), (290, 340)], "#1c0838")
    return w, h, svg(w, h, b, defs)


def hull_boss3():
    """The tutorial's dreadnought: a black steel fortress banded in warning orange."""
    w, h = 580, 380
    defs = (lin("hull", "#4b4f57", "#15171b") + lin("band", "#ffb03a", "#b05a0a") +
            rad("eng", "#ffe9b0", "#ff6a1a", 1, 0) + rad("core", "#fff6d0", "#ff3a1a", 1, 1, "60%"))
    b = ""
    for x in (170, 240, 340, 410):
        b += f'  <ellipse cx="{x}" cy="26" rx="26" ry="28" fill="url(#eng)"/>\n'
    b += poly(mirror([(290, 370), (230, 330), (40, 290), (6, 200), (40, 110), (140, 90), (170, 30), (230, 18)], w),
              "url(#hull)", "#050607", 4)
    for s in (-1, 1):
        b += poly([(290 + s * 60, 80), (290 + s * 250, 150), (290 + s * 250, 175), (290 + s * 60, 110)],
                  "url(#band)", "#3a1a02", 2)
        b += poly([(290 + s * 60, 250), (290 + s * 230, 270), (290 + s * 225, 290), (290 + s * 60, 280)],
                  "url(#band)", "#3a1a02", 2)
    b += poly(mirror([(290, 330), (250, 290), (240, 120), (265, 60)], w), "#24272d", "#050607", 3)
    b += circle(290, 200, 40, "url(#core)", "#3a1a02", 4)
    b += rivets([(290 + s * dx, y) for s in (-1, 1) for dx, y in ((100, 120), (160, 220), (210, 300), (70, 320))])
    return w, h, svg(w, h, b, defs)


# ---------------------------------------------------------------- template pieces

BULLETS = {
    "Needle": "Prefabs/Bullets/EnemyNeedle",
    "Round": "Prefabs/Bullets/EnemyRound",
    "Small": "Prefabs/Bullets/EnemySmall",
    "Grow": "Prefabs/Bullets/EnemyGrow",
    "Wave": "Prefabs/Bullets/EnemyWave",
}


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(name, path, order, **kw):
    return obj(name, [{"type": "SpriteRenderer", "Sprite": path, "SortingOrder": order}], **kw)


def part_info(hp, inc_hp, damage, inc_damage, **kw):
    info = {"Id": 0, "EnemyTarget": "MAIN_FIGHTER", "PartType": "MAIN", "Damage": damage, "Hp": hp,
            "IncreaseHp": inc_hp, "IncreaseDamage": inc_damage, "BulletAmount": 1, "BulletIncreaseAmount": 0,
            "MaxBulletAmount": 1, "BulletSpeed": 4.5, "BulletIncreaseSpeed": 0.02, "BulletMaxSpeed": 8,
            "BulletMinSpeed": 2, "BulletAccelSpeed": 0, "AttackSpeed": 2.0, "IncreaseAttackSpeed": 0.01,
            "MaxAttackSpeed": 1.0, "DeadDropRate": 40}
    info.update(kw)
    return info


def straight(bullet, **kw):
    e = {"type": "EnemyStraightShooting", "BulletPrefab": BULLETS[bullet]}
    e.update(kw)
    return e


def cone(bullet, **kw):
    e = {"type": "ConeShooting", "BulletPrefab": BULLETS[bullet], "IsEnemyShooting": True, "IsRotateParent": False}
    e.update(kw)
    return e


def sphere(bullet, **kw):
    e = {"type": "SphereShooting", "BulletPrefab": BULLETS[bullet]}
    e.update(kw)
    return e


# A ring gun's one muzzle sits just below its emitter, so the volley's first shot leaves straight
# down the field and each later one is turned a further 360 / n degrees: a spiral once round.
RING_MUZZLE = (0, -0.35)


def ring(bullet, n, **kw):
    return sphere(bullet, DeltaDegree=round(360 / n, 2), **kw)


def enemy_laser(index, muzzle_y, length, time_delay=0.5, time_shoot=1.6, width=(0.3, 0.7)):
    """A laser emitter for part `index`: a faint warning the second before each volley, then a
    burning beam `length` units down from the muzzle. The beam's ends sit beside the laser (a
    laser object without children is shown and hidden every volley without touching the heap);
    the laser is not on the "Enemy" layer, so the player's shots pass through it."""
    part_path = f"Part{index}"
    here = f"{part_path}/Emitter"
    laser = obj("Laser", [
        {"type": "LineRenderer", "Texture": "Sprites/Effects/EnemyLaser", "StartWidth": width[0],
         "EndWidth": width[0], "Blend": "Additive", "SortingOrder": SORT_PART + 1, "Positions": []},
        {"type": "BoxCollider2D", "Size": [0.7 * width[1], length], "Offset": [0, muzzle_y - length / 2]},
        {"type": "EnemyLaser", "MainPart": part_path, "LineRenderer": here + "/Laser", "LaserStart": here + "/Start",
         "LaserHit": here + "/Hit", "BeginSize": width[0], "ShootSize": width[1], "TimeDelay": time_delay,
         "TimeShoot": time_shoot},
    ], active=False)
    return {"type": "EnemyLaserShooting", "EnemyLasers": [here + "/Laser"]}, [
        laser, obj("Start", position=[0, muzzle_y, 0]), obj("Hit", position=[0, muzzle_y - length, 0])]


def part(boss, index, pic, size, info, emitter, muzzles, radius, position=(0, 0), wreck_scale=1.0):
    """Weapon part `index` of `boss`: turret picture, wreck (inactive), collider, muzzles, emitter."""
    name = f"Part{index}"
    kids = [sprite("Alive", f"Sprites/Bosses/{boss}/{pic}", SORT_PART),
            sprite("Wreck", f"Sprites/Bosses/{boss}/{pic}Wreck", SORT_WRECK, active=False,
                   scale=[wreck_scale, wreck_scale, 1])]
    for i, m in enumerate(muzzles):
        mz = {"name": f"Muzzle{i}", "position": [m[0], m[1], 0]}
        if len(m) > 2:
            mz["rotation"] = m[2]
        kids.append(mz)
    if isinstance(emitter, tuple):  # an emitter with objects of its own (a laser)
        kids.append(obj("Emitter", [emitter[0]], emitter[1]))
    else:
        kids.append(obj("Emitter", [emitter]))
    comps = [{"type": "MainPart", "IngameType": "ENEMY", "PartInfo": info, "AliveBody": f"{name}/Alive",
              "DeadBody": f"{name}/Wreck", "DestructionVFX": "Prefabs/Effects/ExplosionBig", "ShieldAmount": 0,
              "Guns": [f"{name}/Muzzle{i}" for i in range(len(muzzles))]},
             {"type": "CircleCollider2D", "Radius": radius}]
    return obj(name, comps, kids, tag="EnemyMainPart", layer="Enemy", position=[position[0], position[1], 0])


def hp_bar(y, width):
    return obj("HpBar", [{"type": "HPBar", "SpriteRenderer": "HpBar/Fill"}], [
        sprite("Back", "Sprites/Ships/HpBarBack", 20),
        sprite("Fill", "Sprites/Ships/HpBarFill", 21, position=[-0.48, 0, 0]),
    ], position=[0, y, 0], scale=[width, 1.0, 1])


def boss(name, cls, info, size, parts, slots, extra_children=(), extra=None, body_scale=1.0):
    comp = {"type": cls, "IngameType": "ENEMY", "CharacterInfo": info, "MainParts": [p["name"] for p in parts],
            "DestructionVFX": "Prefabs/Effects/ExplosionBig", "ImpactEffect": "Prefabs/Effects/HitRed",
            "ShieldAmount": 0, "HpBar": "HpBar", "GunsSlotName": [s for s, _ in slots],
            "ExploEffect": "Prefabs/Effects/Explosion", "SkeletonAnimation": "Body", "Size": list(size)}
    if extra:
        comp.update(extra)
    body = obj("Body", [{"type": "SkeletonAnimation", "SkeletonDataAsset": f"Skeletons/Bosses/{name}",
                         "AnimationName": "anim1", "Loop": True, "SortingOrder": SORT_BODY}],
               scale=[body_scale, body_scale, 1])
    kids = [body] + list(parts) + [hp_bar(size[1] / 2 + 0.25, size[0] / 2.2)] + list(extra_children)
    return obj(name, [comp], kids, tag="Enemy", layer="Enemy")


# A boss fight costs the fighter more boosters than any wave, and the hits the boss takes are
# where its items come from: the per-hit drop rates are doubled over the listed ones so a player
# keeps some of the power the stage gave them through the fight.
DAMAGED_DROP_SCALE = 2


def character_info(name, hp, inc_hp, gold, speed, dead_drop, damaged_drop):
    return {"Name": name, "Hp": hp, "IncreaseHp": inc_hp, "GoldEarn": gold, "Speed": speed,
            "DeadDropRate": dead_drop, "DamagedDropRate": damaged_drop * DAMAGED_DROP_SCALE,
            "CharacterType": "ENEMY_BOSS",
            "IsShakeCamDead": True}


# ---------------------------------------------------------------- skeletons

def skeleton(hull_sprite, w, h, slots, sway, wing_bones=()):
    """Bones: root > body > one bone per gun slot (placed in hull pixels, y up) and the wings."""
    bones = [{"name": "root"}, {"name": "body", "parent": "root"}]
    sl = [{"name": "hull", "bone": "body", "attachment": "hull"}]
    for slot, (x, y) in slots:
        bones.append({"name": slot, "parent": "body", "x": x, "y": y})
        sl.append({"name": slot, "bone": slot})
    anims = {
        # Idle: the hull bobs and the gun mounts breathe with it.
        "anim1": {"duration": 2.0, "bones": {
            "body": {"translate": [{"time": 0, "y": 0}, {"time": 1.0, "y": 8}, {"time": 2.0, "y": 0}]},
            **{slot: {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.0, "x": sway * (1 if x > 0 else -1 if x < 0 else 0),
                                                                    "y": -sway / 2}, {"time": 2.0, "x": 0, "y": 0}]}
               for slot, (x, y) in slots}}},
        # Rage: faster, deeper sway; the side mounts swing wide.
        "anim2": {"duration": 1.0, "bones": {
            "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 10, "y": 6},
                                   {"time": 0.5, "x": 0, "y": 0}, {"time": 0.75, "x": -10, "y": 6},
                                   {"time": 1.0, "x": 0, "y": 0}]},
            **{slot: {"translate": [{"time": 0, "x": 0, "y": 0},
                                    {"time": 0.5, "x": 2 * sway * (1 if x > 0 else -1 if x < 0 else 0), "y": -sway},
                                    {"time": 1.0, "x": 0, "y": 0}]}
               for slot, (x, y) in slots}}},
    }
    return {
        "scale": 0.01,
        "bones": bones,
        "slots": sl,
        "skins": {"default": {"hull": {"hull": {"sprite": hull_sprite}}}},
        "animations": anims,
    }


def px_to_bone(x, y, w, h):
    """Hull pixel (x right, y down from the top left) to bone units (origin at the centre, y up)."""
    return (round(x - w / 2, 1), round(h / 2 - y, 1))


def bone_to_world(b):
    return (round(b[0] / 100, 3), round(b[1] / 100, 3))


# ---------------------------------------------------------------- the bosses

STEEL = ("#9aa4b2", "#2b3038", "#e4e9ef", "#ff6a3a")
CRIMSON = ("#c23a44", "#3a070c", "#ff9aa0", "#ffd23c")
VIOLET = ("#9a6ad8", "#2a0f50", "#e0c8ff", "#8cff9a")
MOSS = ("#4aa080", "#0e3a2a", "#b8ffd8", "#eaffd0")
EMBER = ("#5a5f68", "#15171b", "#c8ccd2", "#ff8a2a")

# name: (picture, size px, palette, barrels, kind)
PICTURES = {
    "Boss1": {"Core": (120, CRIMSON, 1, "hex"), "Nose": (90, STEEL, 2, "round"), "Side": (96, STEEL, 1, "round"),
              "Heavy": (130, CRIMSON, 3, "round"), "Launcher": (90, STEEL, 2, "pod")},
    "Boss2": {"Eye": (130, VIOLET, 1, "round"), "Battery": (110, MOSS, 3, "hex"), "Spine": (120, VIOLET, 1, "pod"),
              "Pod": (96, MOSS, 2, "round")},
    "Boss3Stage0": {"Core": (120, EMBER, 1, "hex"), "Front": (96, EMBER, 2, "round"), "Flank": (100, EMBER, 1, "round"),
                    "Lance": (110, EMBER, 3, "pod")},
}


def boss1():
    w, h = 480, 330
    slots = [("gun1", (240, 300)), ("gun2", (120, 190)), ("gun3", (360, 190)), ("gun4", (240, 175)),
             ("gun5", (150, 80)), ("gun6", (330, 80))]
    bslots = [(s, px_to_bone(x, y, w, h)) for s, (x, y) in slots]
    world = [bone_to_world(b) for _, b in bslots]
    lv = dict(IncreaseAttackSpeed=0.01)
    # The first boss is met by a player with the few upgrades stages 1 to 4 pay for (part levels 3
    # to 5). Its fans are full enough to read as patterns, with lanes between the shots, but slow,
    # and each shot costs little, so learning the fight takes hits without ending it; its parts
    # have a fifth less than they had, so a level 3 gun gets through them.
    core = 16  # shots in the core's ring
    parts = [
        part("Boss1", 0, "Core", 120, part_info(1120, 110, 7, 0.5, BulletAmount=core, MaxBulletAmount=core,
                                                   AttackSpeed=3.2, BulletSpeed=2.8, **lv),
             ring("Small", core, TimeDelay=0.03), [RING_MUZZLE], 0.5, position=bone_to_world(px_to_bone(240, 70, w, h))),
        part("Boss1", 1, "Nose", 90, part_info(560, 56, 7, 0.4, BulletAmount=3, MaxBulletAmount=3,
                                                  AttackSpeed=1.8, BulletSpeed=5.0, **lv),
             straight("Needle", TimeDelay=0.1), [(-0.1, -0.4), (0.1, -0.4)], 0.4, position=world[0]),
        part("Boss1", 2, "Side", 96, part_info(560, 56, 6, 0.4, BulletAmount=5, MaxBulletAmount=5,
                                                  AttackSpeed=2.4, BulletSpeed=3.8, **lv),
             cone("Round", Angle=12, IsDelay=True, DelayBullet=0.08), [(0, -0.45)], 0.42, position=world[1]),
        part("Boss1", 3, "Side", 96, part_info(560, 56, 6, 0.4, BulletAmount=5, MaxBulletAmount=5,
                                                  AttackSpeed=2.4, BulletSpeed=3.8, **lv),
             cone("Round", Angle=12, IsDelay=True, DelayBullet=0.08), [(0, -0.45)], 0.42, position=world[2]),
        # The centre cannon: shielded for the opening, then a laser down the field every few seconds.
        part("Boss1", 4, "Heavy", 130, part_info(880, 88, 10, 0.6, AttackSpeed=4.2, IncreaseAttackSpeed=0.02,
                                                    MaxAttackSpeed=3.2),
             enemy_laser(4, -0.72, 12), [(0, -0.72)], 0.55, position=world[3]),
        part("Boss1", 5, "Launcher", 90, part_info(480, 48, 6, 0.4, BulletAmount=6, MaxBulletAmount=6,
                                                      AttackSpeed=2.8, BulletSpeed=3.2, **lv),
             cone("Grow", Angle=24, IsDelay=False), [(0, -0.4)], 0.38, position=world[4]),
        part("Boss1", 6, "Launcher", 90, part_info(480, 48, 6, 0.4, BulletAmount=6, MaxBulletAmount=6,
                                                      AttackSpeed=2.8, BulletSpeed=3.2, **lv),
             cone("Grow", Angle=24, IsDelay=False), [(0, -0.4)], 0.38, position=world[5]),
    ]
    data = boss("Boss1", "Boss1", character_info("IRONCLAD", 400, 40, 60, 1.0, 100, 2), (4.6, 3.2), parts, slots)
    return data, skeleton("Sprites/Bosses/Boss1/Hull", w, h, bslots, 6), (w, h)


def boss2():
    w, h = 520, 380
    slots = [("battery", (260, 330)), ("spine", (260, 110)), ("podL", (80, 150)), ("podR", (440, 150))]
    bslots = [(s, px_to_bone(x, y, w, h)) for s, (x, y) in slots]
    world = [bone_to_world(b) for _, b in bslots]
    # Fuller volleys than it first had (the eye's spray 20, the battery's fans 7), each shot a
    # quarter cheaper: the same weight of fire in patterns that read as patterns.
    parts = [
        part("Boss2", 0, "Eye", 130, part_info(2200, 180, 9, 0.5, BulletAmount=20, MaxBulletAmount=20,
                                                  AttackSpeed=3.0, BulletSpeed=3.4),
             sphere("Small", TimeDelay=0.02, RandomAngle=True), [(0, 0)], 0.6, position=(0, -0.1)),
        part("Boss2", 1, "Battery", 110, part_info(1400, 120, 8, 0.5, BulletAmount=7, MaxBulletAmount=7,
                                                      AttackSpeed=2.0, BulletSpeed=5),
             cone("Round", Angle=12, NumWave=2, DelayWave=0.3), [(0, -0.5)], 0.5,
             position=world[0]),
        # The spine cannon: a laser through the whole body and down the field.
        part("Boss2", 2, "Spine", 120, part_info(1600, 140, 13, 0.8, AttackSpeed=3.6, IncreaseAttackSpeed=0.02,
                                                    MaxAttackSpeed=2.8),
             enemy_laser(2, -0.55, 13, width=(0.35, 0.8)), [(0, -0.55)], 0.5, position=world[1]),
        part("Boss2", 3, "Pod", 96, part_info(1000, 90, 8, 0.5, BulletAmount=4, MaxBulletAmount=4,
                                                 AttackSpeed=2.6, BulletSpeed=3.2),
             straight("Wave", TimeDelay=0.2), [(0, -0.45)], 0.42, position=world[2]),
        part("Boss2", 4, "Pod", 96, part_info(1000, 90, 8, 0.5, BulletAmount=4, MaxBulletAmount=4,
                                                 AttackSpeed=2.6, BulletSpeed=3.2),
             straight("Wave", TimeDelay=0.2), [(0, -0.45)], 0.42, position=world[3]),
    ]
    data = boss("Boss2", "Boss2", character_info("LEVIATHAN", 600, 60, 90, 0.9, 100, 2), (5.0, 3.6), parts, slots)
    return data, skeleton("Sprites/Bosses/Boss2/Hull", w, h, bslots, 8), (w, h)


def boss3_stage0():
    w, h = 580, 380
    slots = [("front", (290, 340)), ("flankL", (90, 200)), ("flankR", (490, 200)), ("lanceL", (190, 290)),
             ("lanceR", (390, 290))]
    bslots = [(s, px_to_bone(x, y, w, h)) for s, (x, y) in slots]
    world = [bone_to_world(b) for _, b in bslots]
    weak = dict(IncreaseAttackSpeed=0)
    core = 10  # shots in the core's ring
    parts = [
        part("Boss3Stage0", 0, "Core", 120, part_info(20000, 0, 4, 0, BulletAmount=core, MaxBulletAmount=core,
                                                         AttackSpeed=3.6, BulletSpeed=2.8, **weak),
             ring("Small", core, TimeDelay=0.04), [RING_MUZZLE], 0.5, position=(0, 0.0)),
        part("Boss3Stage0", 1, "Front", 96, part_info(20000, 0, 4, 0, BulletAmount=2, MaxBulletAmount=2,
                                                         AttackSpeed=2.0, BulletSpeed=4.5, **weak),
             straight("Needle", TimeDelay=0.12), [(-0.1, -0.45), (0.1, -0.45)], 0.42, position=world[0]),
        part("Boss3Stage0", 2, "Flank", 100, part_info(20000, 0, 4, 0, BulletAmount=3, MaxBulletAmount=3,
                                                          AttackSpeed=3.0, BulletSpeed=3.5, **weak),
             cone("Round", Angle=16, IsDelay=False), [(0, -0.45)], 0.44, position=world[1]),
        part("Boss3Stage0", 3, "Flank", 100, part_info(20000, 0, 4, 0, BulletAmount=3, MaxBulletAmount=3,
                                                          AttackSpeed=3.0, BulletSpeed=3.5, **weak),
             cone("Round", Angle=16, IsDelay=False), [(0, -0.45)], 0.44, position=world[2]),
        part("Boss3Stage0", 4, "Lance", 110, part_info(20000, 0, 4, 0, BulletAmount=3, MaxBulletAmount=3,
                                                          AttackSpeed=2.6, BulletSpeed=4, **weak),
             straight("Grow", TimeDelay=0.15), [(0, -0.5)], 0.46, position=world[3]),
        part("Boss3Stage0", 5, "Lance", 110, part_info(20000, 0, 4, 0, BulletAmount=3, MaxBulletAmount=3,
                                                          AttackSpeed=2.6, BulletSpeed=4, **weak),
             straight("Grow", TimeDelay=0.15), [(0, -0.5)], 0.46, position=world[4]),
    ]
    # The strike beam: from under the core to the fighter (the boss aims its end when it fires).
    laser = obj("LaserRenderer", [
        {"type": "LineRenderer", "Texture": "Sprites/Effects/EnemyLaser", "StartWidth": 0.9, "EndWidth": 0.9,
         "Blend": "Additive", "SortingOrder": SORT_FX, "Positions": []},
        {"type": "LaserRenderer", "LineRenderer": "LaserRenderer", "LaserStart": "LaserStart",
         "LaserHit": "LaserHit", "LaserSize": 0.9}], active=False)
    ends = [obj("LaserStart", position=[0, -1.2, 0]), obj("LaserHit", position=[0, -9.0, 0])]
    data = boss("Boss3Stage0", "Boss3Stage0", character_info("DREADNOUGHT", 5000, 0, 0, 0.8, 0, 0), (5.4, 3.4),
                parts, slots, extra_children=[laser] + ends, extra={"LaserRenderer": "LaserRenderer"})
    return data, skeleton("Sprites/Bosses/Boss3Stage0/Hull", w, h, bslots, 5), (w, h)


BOSSES = {"Boss1": (boss1, hull_boss1), "Boss2": (boss2, hull_boss2), "Boss3Stage0": (boss3_stage0, hull_boss3)}


# ---------------------------------------------------------------- gallery

def gallery():
    """Every boss alive with its parts revealed and firing (BossGallery opens them as it starts):
    these three, then the later bosses of gen_boss_roster.py, one boss a page so that no boss's
    beams and bullets run across another."""
    import gen_boss_roster
    later = gen_boss_roster.GALLERY
    objs = [obj("Main Camera", [{"type": "Camera", "OrthographicSize": 6.4, "BackgroundColor": [0.05, 0.04, 0.1, 1],
                                 "FitAspect": 0.5625}], tag="MainCamera", position=[0, 0, -10])]
    # A match for the guns and an immortal fighter for them to aim at.
    objs.append(obj("PlayController", [{"type": "PlayController"}]))
    objs.append({"name": "PrefabController", "prefab": "Prefabs/Play/PrefabController"})
    objs.append({"name": "Player", "prefab": "Prefabs/Ships/PlayerGroup", "position": [0, -5.0, 0]})
    shown = [f"Prefabs/Bosses/{n}" for n in BOSSES] + later
    objs.append(obj("BossGallery", [{"type": "BossGallery", "Bosses": shown, "Places": [[0, 2.4]] * len(shown),
                                     "Scale": 0.9, "Pages": [1] * len(shown), "PageSeconds": 6}]))
    return {"objects": objs}


def generate(out, args):
    for name, (make, hull) in BOSSES.items():
        w, h, text = hull()
        out.text(f"Sprites/Bosses/{name}/Hull.svg", text)
        for pic, (size, palette, barrels, kind) in PICTURES[name].items():
            out.text(f"Sprites/Bosses/{name}/{pic}.svg", turret(size, palette, barrels, kind=kind))
            out.text(f"Sprites/Bosses/{name}/{pic}Wreck.svg", wreck(size, palette))
        data, skel, _ = make()
        out.json(f"Skeletons/Bosses/{name}.json", skel, indent=1)
        out.json(f"Prefabs/Bosses/{name}.json", data)
    out.json("Scenes/BossGallery.json", gallery())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
