#!/usr/bin/env python3
"""Writes the templates of the enemies, meteorites, items and effects, the play scene's
PrefabController template and the EnemyGallery scene.

    python3 tools/gen_enemy_templates.py [--out DIR] [--check]

Balance lives in the tables below: edit here, run again, commit both. The numbers are set
against the player's ships (about 120 to 160 hit points, 60 to 150 damage per second at level 0
with the booster counter at 0, several times that at full power):

- Small craft die to a second or two of the starting gun; they pay 2 to 3 coins and drop
  rarely. Medium planes and fighters take 8 to 15 s of the starting gun (a booster or two
  makes them quick), pay 8 to 12 coins and drop more often. Towers are the slow tough ones.
- Every enemy's levels add 10 to 20 % of its base hit points and 0.4 to 1 point of bullet damage
  per level; stages set the level (campaign modes add 10 and 20).
- A plain enemy shot costs the fighter 5 to 8 % of its hit points at level 0; ramming costs the
  sum of the enemy's gun damages, so bumping into a tower hurts.
- Shields soak their points plus 10 per level before the hull is touched.
"""
import math
import sys

import genlib

SORT_ENEMY = 5
SORT_ENEMY_TOP = 6
SORT_ITEM = 8
SORT_EFFECT = 20


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(name, path, order=SORT_ENEMY, **kw):
    c = {"type": "SpriteRenderer", "Sprite": path, "SortingOrder": order}
    c.update(kw.pop("renderer", {}))
    return obj(name, [c], **kw)


# ---------------------------------------------------------------- effects

def sheet(prefix, frames):
    return [f"Sprites/Effects/{prefix}{k}" for k in range(frames)]


def effect(name, frames, speed, life, scale=1.0, order=SORT_EFFECT, blend="Normal"):
    return obj(name, [
        {"type": "SpriteRenderer", "Sprite": frames[0], "SortingOrder": order, "Blend": blend},
        {"type": "SpriteSheetEff", "Sprites": frames, "Speed": speed},
        {"type": "AutoDestroy", "DestructionTime": life},
    ], scale=[scale, scale, 1])


EFFECTS = {
    "Explosion": effect("Explosion", sheet("Explosion", 8), 0.06, 0.5),
    "ExplosionSmall": effect("ExplosionSmall", sheet("Explosion", 8), 0.05, 0.42, scale=0.6),
    # The blast of a medium or big craft, in layers: a white flash, the blue core and three
    # fireballs round it, a little slower, so it swells and lingers.
    "ExplosionBig": obj("ExplosionBig", [{"type": "AutoDestroy", "DestructionTime": 0.72}], [
        obj("Flash", [{"type": "SpriteRenderer", "Sprite": "Sprites/Effects/PowerUpFlash", "SortingOrder": SORT_EFFECT + 2,
                       "Blend": "Additive"},
                      {"type": "FadeObject", "Speed": 0.16, "FadeTo": 0},
                      {"type": "AutoDestroy", "DestructionTime": 0.16}], scale=[2.4, 2.4, 1]),
        dict(effect("Core", sheet("ExplosionBlue", 8), 0.07, 0.58, scale=1.7)),
    ] + [dict(effect(f"Fire{k}", sheet("Explosion", 8), 0.085, 0.7, scale=0.95, order=SORT_EFFECT - 1),
              position=[x, y, 0]) for k, (x, y) in enumerate([(-0.5, 0.3), (0.5, 0.25), (0.05, -0.45)])]),
    "Hit": effect("Hit", sheet("Hit", 4), 0.04, 0.17, order=SORT_EFFECT + 1, blend="Additive"),
    "HitRed": effect("HitRed", sheet("HitRed", 4), 0.04, 0.17, order=SORT_EFFECT + 1, blend="Additive"),
    # Sits on a stunned enemy until its recovery removes it.
    "StunEffect": obj("StunEffect", [
        {"type": "SpriteRenderer", "Sprite": "Sprites/Effects/Stun", "SortingOrder": SORT_EFFECT},
        {"type": "YoyoScaleObject", "TimeScale": 0.3, "ScaleTo": 1.15},
    ], children=[], position=[0, 0.55, 0]),
    "ClearEnemy": obj("ClearEnemy", [
        {"type": "SpriteRenderer", "Sprite": "Sprites/Effects/ClearBlast", "SortingOrder": SORT_EFFECT, "Blend": "Additive"},
        {"type": "CircleCollider2D", "Radius": 0.48},
        {"type": "ClearEnemy", "SpriteRenderer": ""},
    ]),
    "MagnetEffect": obj("MagnetEffect", [
        {"type": "MagnetEffect", "SpriteRenderer1": "Ring1", "SpriteRenderer2": "Ring2", "SpriteRenderer3": "Ring3",
         "_timeScale": 1.0, "_timefade": 0.2},
    ], children=[
        sprite(f"Ring{i}", "Sprites/Effects/MagnetRing", SORT_EFFECT - 1,
               renderer={"Color": [1, 1, 1, 0], "Blend": "Additive"}) for i in (1, 2, 3)
    ]),
    # Dialog-layer effects (UI).
    "StarEffect": obj("StarEffect", [
        {"type": "RectTransform", "SizeDelta": [96, 96]},
        {"type": "Image", "Sprite": "Sprites/Effects/Star", "RaycastTarget": False},
        {"type": "StarEffect", "ImageStar": ""},
    ]),
    "PowerUpEffect": obj("PowerUpEffect", [
        {"type": "RectTransform", "SizeDelta": [160, 64]},
        {"type": "Image", "Sprite": "Sprites/Effects/PowerUpFlash", "RaycastTarget": False, "Color": [1, 1, 1, 0]},
        {"type": "PowerUpEffect", "Image": ""},
    ]),
}

# ---------------------------------------------------------------- items


# How long an item hovers before it vanishes: long enough to finish the wave it came from and go
# and get it.
ITEM_TIME_ALIVE = 16


def item(name, item_type, body, radius=0.28, **fields):
    comp = {"type": "RegenItem" if item_type == "REGEN" else "ItemObject", "ItemType": item_type,
            "TimeAlive": ITEM_TIME_ALIVE,
            "SpriteRenderer": fields.pop("renderer_path", "Body")}
    comp.update(fields)
    return obj(name, [comp, {"type": "CircleCollider2D", "Radius": radius}], children=body, tag="Item")


def framed(frame, icon_sprite, icon_scale=0.75):
    return [sprite("Frame", frame, SORT_ITEM),
            sprite("Icon", icon_sprite, SORT_ITEM + 1, scale=[icon_scale, icon_scale, 1])]


ITEMS = {
    "Coin": item("Coin", "GOLD", [obj("Body", [
        {"type": "SpriteRenderer", "Sprite": "Sprites/Items/Coin0", "SortingOrder": SORT_ITEM},
        {"type": "SpriteSheetEff", "Sprites": [f"Sprites/Items/Coin{k}" for k in range(4)], "Speed": 0.09},
    ])], radius=0.2, Value=1),
    "PowerUp": item("PowerUp", "POWER_UP", [sprite("Body", "Sprites/Items/PowerUp", SORT_ITEM)]),
    "RegenItem": item("RegenItem", "REGEN", [sprite("Body", "Sprites/Items/Regen", SORT_ITEM)]),
    "AuraItem": item("AuraItem", "AURA", [obj("Body", [
        {"type": "SpriteRenderer", "Sprite": "Sprites/Items/Aura", "SortingOrder": SORT_ITEM},
        {"type": "RotateObject", "Speed": -60},
    ])]),
    "ShipItem": item("ShipItem", "SHIP", framed("Sprites/Items/ShipFrame", "Sprites/Ships/Ship0_lv1", 0.42),
                     radius=0.34, renderer_path="Icon"),
    "TinyItem": item("TinyItem", "TINY_SHIP", framed("Sprites/Items/TinyFrame", "Sprites/Tiny/Tiny0_lv1", 0.6),
                     radius=0.34, renderer_path="Icon"),
    "DroneItem": item("DroneItem", "DRONE", framed("Sprites/Items/DroneFrame", "Sprites/Items/Drone0", 0.8),
                      radius=0.34, renderer_path="Icon"),
}

# ---------------------------------------------------------------- enemy shots
# The shots are the weapon code's templates (Prefabs/Bullets/Enemy*); a gun may draw them with a
# sprite of its own (BulletSprite). Only shots that go back to the pool: the bursting and the big
# splitting shots are removed outright when they finish, which a whole roster firing them would
# pay for in allocations every frame; those are left to the bosses.
BULLETS = {
    "Needle": "Prefabs/Bullets/EnemyNeedle",
    "BulletRed": "Prefabs/Bullets/EnemyRound",
    "BulletGreen": "Prefabs/Bullets/EnemySmall",
    "BulletViolet": "Prefabs/Bullets/EnemyGrow",
}
# Guns drawing a shot in another colour than its template's. Kept empty: a pool shared by guns of
# different colours would swap pictures (and their names) on every reuse.
BULLET_SPRITES = {}


# ---------------------------------------------------------------- enemies

def part_info(**kw):
    info = {"Id": 0, "EnemyTarget": "MAIN_FIGHTER", "PartType": "MAIN", "Damage": 8, "Hp": 0, "IncreaseHp": 0,
            "IncreaseDamage": 0.5, "BulletAmount": 1, "BulletIncreaseAmount": 0, "MaxBulletAmount": 1,
            "BulletSpeed": 4, "BulletIncreaseSpeed": 0.02, "BulletMaxSpeed": 7, "BulletMinSpeed": 2,
            "BulletAccelSpeed": 0, "AttackSpeed": 2.0, "IncreaseAttackSpeed": 0.01, "MaxAttackSpeed": 1.2,
            "DeadDropRate": 0}
    info.update(kw)
    return info


# Every hit costs the fighter a booster, so the drops must keep up with the hits a player who
# dodges reasonably still takes (ten to twenty a stage) for the guns to stay above the starting
# power; the tables list each kind's share relative to the others, DROP_SCALE makes the level.
DROP_SCALE = 6


def character_info(kind, name, hp, inc_hp, gold, speed, drop, shake=False):
    return {"Name": name, "Hp": hp, "IncreaseHp": inc_hp, "GoldEarn": gold, "Speed": speed,
            "DeadDropRate": min(100, drop * DROP_SCALE), "CharacterType": kind, "IsShakeCamDead": shake}


def gun(name, info, emitter, muzzles, body=None, rotation=None):
    """A weapon part: its muzzles and emitter are children; returns the part object."""
    children = []
    for i, pos in enumerate(muzzles):
        m = {"name": f"Muzzle{i}", "position": [pos[0], pos[1]]}
        if len(pos) > 2:
            m["rotation"] = pos[2]
        children.append(m)
    if body:
        children.insert(0, body)
    comps = [{"type": "MainPart", "IngameType": "ENEMY", "PartInfo": info,
              "Guns": [f"{name}/Muzzle{i}" for i in range(len(muzzles))]}]
    if emitter:
        children.append(obj("Emitter", [emitter]))
    o = obj(name, comps, children)
    if rotation is not None:
        o["rotation"] = rotation
    return o


def gun_paths(parts, prefix=""):
    return [prefix + p["name"] for p in parts]


def enemy(name, cls, info, body, parts, radius, extra=None, children=(), shield=None, hp_bar=False,
          explosion="Prefabs/Effects/Explosion", box=None):
    comp = {"type": cls, "IngameType": "ENEMY", "CharacterInfo": info, "MainParts": gun_paths(parts),
            "DestructionVFX": explosion, "ImpactEffect": "Prefabs/Effects/HitRed"}
    kids = [body] + list(parts) + list(children)
    if shield:
        comp["Shield"] = "Shield"
        comp["ShieldAmount"] = shield[1]
        kids.append(sprite("Shield", shield[0], SORT_ENEMY_TOP, renderer={"Blend": "Additive"},
                           scale=[shield[2], shield[2], 1]))
    else:
        comp["ShieldAmount"] = 0
    if hp_bar:
        comp["HpBar"] = "HpBar"
        kids.append(obj("HpBar", [{"type": "HPBar", "SpriteRenderer": "HpBar/Fill"}], [
            sprite("Back", "Sprites/Ships/HpBarBack", 20),
            sprite("Fill", "Sprites/Ships/HpBarFill", 21, position=[-0.48, 0, 0]),
        ], position=[0, 0.85, 0], scale=[0.8, 0.8, 1]))
    if extra:
        comp.update(extra)
    collider = {"type": "BoxCollider2D", "Size": box} if box else {"type": "CircleCollider2D", "Radius": radius}
    return obj(name, [comp, collider], kids, tag="Enemy", layer="Enemy")


def straight(bullet, **kw):
    e = {"type": "EnemyStraightShooting", "BulletPrefab": BULLETS[bullet]}
    if bullet in BULLET_SPRITES:
        e["BulletSprite"] = BULLET_SPRITES[bullet]
    e.update(kw)
    return e


def cone(bullet, **kw):
    e = {"type": "ConeShooting", "BulletPrefab": BULLETS[bullet], "IsEnemyShooting": True,
         "IsRotateParent": False}
    if bullet in BULLET_SPRITES:
        e["BulletSprite"] = BULLET_SPRITES[bullet]
    e.update(kw)
    return e


def sphere(bullet, **kw):
    e = {"type": "SphereShooting", "BulletPrefab": BULLETS[bullet]}
    if bullet in BULLET_SPRITES:
        e["BulletSprite"] = BULLET_SPRITES[bullet]
    e.update(kw)
    return e


def body(path, scale=1.0, order=SORT_ENEMY, rotate=None):
    b = sprite("Body", path, order, scale=[scale, scale, 1])
    if rotate:
        b["components"].append({"type": "RotateObject", "Speed": rotate})
    return b


S, P, M, T = "ENEMY_SMALL", "ENEMY_PLANE_MEDIUM", "ENEMY_MEDIUM", "ENEMY_TOWER"

ENEMIES = {
    "Small/Dart": enemy("Dart", "Enemy", character_info(S, "DART", 60, 8, 2, 3.2, 6),
                        body("Sprites/Enemies/Dart"),
                        [gun("Gun", part_info(Damage=8, BulletAmount=2, MaxBulletAmount=2, AttackSpeed=2.2, BulletSpeed=4.5),
                             straight("Needle", MaxAngle=10), [(0, -0.38)])], 0.34),
    "Small/Wasp": enemy("Wasp", "Enemy", character_info(S, "WASP", 70, 9, 2, 3.0, 6),
                        body("Sprites/Enemies/Wasp"),
                        [gun("Gun", part_info(Damage=7, BulletAmount=4, MaxBulletAmount=4, AttackSpeed=2.6),
                             cone("BulletRed", Angle=16, IsDelay=False), [(0, -0.42)])], 0.36),
    "Small/Saucer": enemy("Saucer", "Enemy", character_info(S, "SAUCER", 80, 10, 3, 2.6, 7),
                          body("Sprites/Enemies/Saucer"),
                          [gun("Gun", part_info(Damage=6, BulletAmount=10, MaxBulletAmount=10, AttackSpeed=3.2,
                                                BulletSpeed=3.2),
                               sphere("BulletGreen", RandomAngle=True), [(0, -0.1)])], 0.38, box=None),
    "Small/Beetle": enemy("Beetle", "Enemy", character_info(S, "BEETLE", 90, 10, 3, 2.8, 8),
                          body("Sprites/Enemies/Beetle"),
                          [gun("Gun", part_info(Damage=8, BulletAmount=2, MaxBulletAmount=2, AttackSpeed=2.4),
                               cone("BulletRed", Angle=10, IsDelay=True, IsRandomDelay=False, DelayBullet=0.15),
                               [(0, -0.44)])], 0.38, shield=("Sprites/Enemies/ShieldBlue", 120, 0.6)),
    "Small/Spore": enemy("Spore", "DeadBulletEnemy", character_info(S, "SPORE", 70, 9, 3, 2.4, 8),
                         body("Sprites/Enemies/Spore", rotate=45),
                         [gun("Gun", part_info(Damage=7, AttackSpeed=3.0, BulletSpeed=3.5), None, [(0, 0)])], 0.36,
                         extra={"BulletPrefab": BULLETS["BulletViolet"], "BulletNum": 12}),
    "Plane/Raven": enemy("Raven", "Enemy", character_info(P, "RAVEN", 700, 80, 8, 2.2, 18, shake=True),
                         body("Sprites/Enemies/Raven"),
                         [gun("GunL", part_info(Damage=9, BulletAmount=3, MaxBulletAmount=3, AttackSpeed=2.0,
                                                BulletSpeed=5),
                              cone("BulletRed", Angle=12, IsArrow=True, DelayBullet=0.08), [(-1.1, -0.2)]),
                          gun("GunR", part_info(Damage=9, BulletAmount=3, MaxBulletAmount=3, AttackSpeed=2.0,
                                                BulletSpeed=5),
                              cone("BulletRed", Angle=12, IsArrow=True, DelayBullet=0.08), [(1.1, -0.2)]),
                          gun("Nose", part_info(Damage=12, AttackSpeed=1.6, BulletSpeed=6),
                              straight("Needle", TimeDelay=0.12), [(0, -0.62)])], 0.0,
                         hp_bar=True, box=[1.5, 0.9], explosion="Prefabs/Effects/ExplosionBig"),
    "Plane/Manta": enemy("Manta", "Enemy", character_info(P, "MANTA", 820, 90, 9, 2.0, 20, shake=True),
                         body("Sprites/Enemies/Manta"),
                         [gun("Core", part_info(Damage=8, BulletAmount=16, MaxBulletAmount=16, AttackSpeed=3.4,
                                                BulletSpeed=3.4),
                              sphere("BulletGreen", TimeDelay=0.04), [(0, -0.1)]),
                          gun("Tail", part_info(Damage=10, AttackSpeed=1.4, BulletSpeed=5.5),
                              straight("Needle"), [(0, -0.5)])], 0.0,
                         hp_bar=True, box=[1.6, 0.8], explosion="Prefabs/Effects/ExplosionBig"),
    "Medium/Hammer": enemy("Hammer", "Enemy", character_info(M, "HAMMER", 1100, 110, 10, 1.8, 22, shake=True),
                           body("Sprites/Enemies/Hammer"),
                           [gun("Gun", part_info(Damage=10, BulletAmount=5, MaxBulletAmount=7,
                                                 BulletIncreaseAmount=0.05, AttackSpeed=2.2, BulletSpeed=4.5),
                                cone("BulletRed", Angle=14, NumWave=2, DelayWave=0.3), [(0, -0.7)])], 0.62,
                           explosion="Prefabs/Effects/ExplosionBig"),
    "Medium/Crab": enemy("Crab", "Enemy", character_info(M, "CRAB", 950, 100, 12, 1.9, 24, shake=True),
                         body("Sprites/Enemies/Crab"),
                         [gun("ClawL", part_info(Damage=9, BulletAmount=4, MaxBulletAmount=4, AttackSpeed=2.6),
                              straight("BulletViolet", RandomAngle=True, MaxAngle=24), [(-0.62, -0.5)]),
                          gun("ClawR", part_info(Damage=9, BulletAmount=4, MaxBulletAmount=4, AttackSpeed=2.6),
                              straight("BulletViolet", RandomAngle=True, MaxAngle=24), [(0.62, -0.5)])], 0.6,
                         shield=("Sprites/Enemies/ShieldPink", 300, 0.95), explosion="Prefabs/Effects/ExplosionBig"),
    "Medium/Hive": enemy("Hive", "DeadSummonEnemy", character_info(M, "HIVE", 600, 70, 6, 2.0, 12, shake=True),
                         body("Sprites/Enemies/Hive"),
                         [gun("Gun", part_info(Damage=8, BulletAmount=2, MaxBulletAmount=2, AttackSpeed=2.8),
                              cone("BulletRed", Angle=20, IsDelay=False), [(0, -0.6)])], 0.58,
                         extra={"NumEnemy": 4, "EnemyPrefab": "Prefabs/Enemies/Small/Wasp"}),
    "Medium/Sphere": enemy("Sphere", "Sphere", character_info(M, "ORB", 900, 90, 10, 1.6, 20, shake=True),
                           body("Sprites/Enemies/SphereCore", order=SORT_ENEMY + 1),
                           [gun("Ring", part_info(Damage=8, BulletAmount=1, MaxBulletAmount=1, AttackSpeed=0.9,
                                                  BulletSpeed=3.2),
                                cone("BulletGreen", IsDelay=False), [(0.74 * x, 0.74 * y, a) for x, y, a in
                                       ((0, -1, 0), (0.866, -0.5, 60), (0.866, 0.5, 120), (0, 1, 180),
                                        (-0.866, 0.5, 240), (-0.866, -0.5, 300))],
                                body=sprite("RingBody", "Sprites/Enemies/SphereRing", SORT_ENEMY))], 0.7,
                           extra={"SpeedRotate": 40}, explosion="Prefabs/Effects/ExplosionBig"),
    "Tower/Tower": enemy("Tower", "Enemy", character_info(T, "TOWER", 1300, 120, 10, 1.2, 20, shake=True),
                         body("Sprites/Enemies/TowerBase"),
                         [gun("Turret", part_info(Damage=11, BulletAmount=4, MaxBulletAmount=4, AttackSpeed=1.8,
                                                  BulletSpeed=5),
                              straight("BulletRed", TimeDelay=0.15), [(0, -0.62)],
                              body=sprite("TurretBody", "Sprites/Enemies/TowerGun", SORT_ENEMY_TOP,
                                          position=[0, -0.14, 0]))], 0.6,
                         explosion="Prefabs/Effects/ExplosionBig"),
    "Tower/DoubleTower": enemy("DoubleTower", "Enemy",
                               character_info(T, "TWIN TOWER", 1500, 140, 12, 1.2, 24, shake=True),
                               body("Sprites/Enemies/TowerBaseDouble"),
                               [gun("TurretL", part_info(Damage=10, BulletAmount=2, MaxBulletAmount=2,
                                                         AttackSpeed=2.0, BulletSpeed=5),
                                    straight("BulletGreen", TimeDelay=0.12), [(-0.12, -0.62), (0.12, -0.62)],
                                    body=sprite("TurretBody", "Sprites/Enemies/TowerGunTwin", SORT_ENEMY_TOP,
                                                position=[0, -0.14, 0])),
                                gun("TurretR", part_info(Damage=10, BulletAmount=5, MaxBulletAmount=5,
                                                         AttackSpeed=3.0, BulletSpeed=4),
                                    cone("BulletViolet", Angle=16), [(0, -0.62)])], 0.62,
                               explosion="Prefabs/Effects/ExplosionBig"),
}
# The twin tower's guns sit side by side.
ENEMIES["Tower/DoubleTower"]["children"][1]["position"] = [-0.34, 0.05, 0]
ENEMIES["Tower/DoubleTower"]["children"][2]["position"] = [0.34, 0.05, 0]
ENEMIES["Tower/DoubleTower"]["children"][2]["children"].insert(
    0, sprite("TurretBody", "Sprites/Enemies/TowerGun", SORT_ENEMY_TOP, position=[0, -0.14, 0], scale=[0.8, 0.8, 1]))
ENEMIES["Tower/DoubleTower"]["children"][1]["scale"] = [0.8, 0.8, 1]



def enemy_laser_gun(part, length, time_delay=0.5, time_shoot=1.5, width=(0.22, 0.5)):
    """An EnemyLaserShooting emitter whose one laser shines down the part's muzzle for `length`
    units: a faint warning the second before each volley, then a burning beam. Paths are from
    the enemy's root; the part is `part`. The beam's ends sit beside the laser, not under it: the
    laser object is shown and hidden every volley, and one without children does that without
    touching the heap."""
    here = f"{part}/Emitter"
    laser = obj("Laser", [
        {"type": "LineRenderer", "Texture": "Sprites/Effects/EnemyLaser", "StartWidth": width[0],
         "EndWidth": width[0], "Blend": "Additive", "SortingOrder": SORT_ENEMY_TOP + 1, "Positions": []},
        # Not on the "Enemy" layer: the player's beams and shots pass through it.
        {"type": "BoxCollider2D", "Size": [0.7 * width[1], length], "Offset": [0, -0.62 - length / 2]},
        {"type": "EnemyLaser", "MainPart": part, "LineRenderer": here + "/Laser", "LaserStart": here + "/Start",
         "LaserHit": here + "/Hit", "BeginSize": width[0], "ShootSize": width[1], "TimeDelay": time_delay,
         "TimeShoot": time_shoot},
    ], active=False)
    return obj("Emitter", [{"type": "EnemyLaserShooting", "EnemyLasers": [here + "/Laser"]}], [
        laser,
        obj("Start", position=[0, -0.62, 0]),
        obj("Hit", position=[0, -0.62 - length, 0]),
    ])


def fence(length):
    """The electric fence between the enemy's first two parts (LightningStatic): two scrolling
    lines, the second drawn back over the first, and the edge trigger along them."""
    line = {"type": "LineRenderer", "Texture": "Sprites/Effects/Fence", "StartWidth": 0.42, "EndWidth": 0.42,
            "Blend": "Additive", "SortingOrder": SORT_ENEMY - 1, "Positions": []}
    return obj("Fence", [
        line,
        {"type": "EdgeCollider2D", "Points": [[-length / 2, 0], [length / 2, 0]]},
        {"type": "LightningStatic", "LineRenderer": "Fence", "LineRenderer2": "Fence/Back",
         "EdgeCollider2D": "Fence", "Enemy": ""},
    ], [obj("Back", [dict(line, StartWidth=0.3, EndWidth=0.3)])])


def post(name, x, info):
    """A destructible fence post with its own small gun. The gun sits on the post's alive body, so
    it falls silent with the post."""
    alive = obj("Alive", children=[
        sprite("Body", "Sprites/Enemies/PylonPost", SORT_ENEMY, scale=[0.8, 0.8, 1]),
        {"name": "Muzzle0", "position": [0, -0.3]},
        obj("Emitter", [straight("Needle", TimeDelay=0.2)]),
    ])
    comps = [{"type": "MainPart", "IngameType": "ENEMY", "PartInfo": info, "Guns": [f"{name}/Alive/Muzzle0"],
              "AliveBody": f"{name}/Alive"},
             {"type": "CircleCollider2D", "Radius": 0.3}]
    return obj(name, comps, [alive], tag="EnemyMainPart", layer="Enemy", position=[x, 0, 0])


# A laser tower: its turret burns a line down the screen every few seconds.
ENEMIES["Tower/LaserTower"] = enemy(
    "LaserTower", "Enemy", character_info(T, "LASER TOWER", 1400, 130, 12, 1.1, 22, shake=True),
    body("Sprites/Enemies/TowerBase"),
    [gun("Turret", part_info(Damage=9, IncreaseDamage=0.6, AttackSpeed=4.5, IncreaseAttackSpeed=0.02,
                             MaxAttackSpeed=3.5),
         None, [(0, -0.62)], body=sprite("TurretBody", "Sprites/Enemies/LaserTowerGun", SORT_ENEMY_TOP,
                                         position=[0, -0.14, 0]))], 0.6,
    explosion="Prefabs/Effects/ExplosionBig")
ENEMIES["Tower/LaserTower"]["children"][1]["children"].append(enemy_laser_gun("Turret", 14))

# A fence carrier: two posts, each with its gun, and the fence between them; shoot a post and
# the fence goes out.
_POST = part_info(Damage=6, IncreaseDamage=0.4, Hp=260, IncreaseHp=30, AttackSpeed=2.6, BulletSpeed=4.5)
ENEMIES["Medium/Pylon"] = enemy(
    "Pylon", "Enemy", character_info(M, "PYLON", 800, 80, 10, 1.6, 18, shake=True),
    body("Sprites/Enemies/PylonCore", scale=0.7),
    [post("PostL", -1.3, _POST), post("PostR", 1.3, _POST)], 0.32,
    children=[fence(2.6)], explosion="Prefabs/Effects/ExplosionBig")


# ---------------------------------------------------------------- meteorites

def meteorite(name, sprite_path, radius, info, vfx):
    return obj(name, [
        {"type": "Meteorite", "IngameType": "ENEMY", "MeteoriteInfo": info, "DestructionVFX": vfx, "TimeAlive": 6,
         "Body": "Body"},
        {"type": "CircleCollider2D", "Radius": radius},
    ], [sprite("Body", sprite_path, SORT_ENEMY - 1)], tag="Meteorite", layer="Enemy")


METEORITES = {
    "MeteoriteBig": meteorite("MeteoriteBig", "Sprites/Enemies/Meteorites/MeteoriteBig", 0.72,
                              {"Hp": 420, "IncreaseHp": 30, "Speed": 2.0, "Acceleration": 0.6, "MaxSpeed": 6,
                               "Damage": 22, "IncreaseDamage": 0.8}, "Prefabs/Effects/Explosion"),
    "MeteoriteMedium": meteorite("MeteoriteMedium", "Sprites/Enemies/Meteorites/MeteoriteMedium", 0.46,
                                 {"Hp": 180, "IncreaseHp": 14, "Speed": 2.6, "Acceleration": 0.8, "MaxSpeed": 7,
                                  "Damage": 14, "IncreaseDamage": 0.5}, "Prefabs/Effects/ExplosionSmall"),
    "MeteoriteSmall": meteorite("MeteoriteSmall", "Sprites/Enemies/Meteorites/MeteoriteSmall", 0.27,
                                {"Hp": 60, "IncreaseHp": 5, "Speed": 3.2, "Acceleration": 1.0, "MaxSpeed": 8,
                                 "Damage": 8, "IncreaseDamage": 0.3}, "Prefabs/Effects/ExplosionSmall"),
}


# ---------------------------------------------------------------- the registry

# What a coin of GoldEarn pays. The enemies drop as many coins as before (a screen of coin clouds
# is already busy); each is worth more, so a stage pays a noticeable share of the next upgrade.
COIN_VALUE = 6


def prefab_controller():
    sprites = lambda fmt, n: [fmt.format(i) for i in range(n)]
    comp = {
        "type": "PrefabController",
        "CoinPrefab": "Prefabs/Items/Coin",
        "CoinValue": COIN_VALUE,
        "PowerUpPrefab": "Prefabs/Items/PowerUp",
        "ShipItemPrefab": "Prefabs/Items/ShipItem",
        "TinyItemPrefab": "Prefabs/Items/TinyItem",
        "DroneItemPrefab": "Prefabs/Items/DroneItem",
        "AuraItemPrefab": "Prefabs/Items/AuraItem",
        "RegenItemPrefab": "Prefabs/Items/RegenItem",
        "StunEffect": "Prefabs/Effects/StunEffect",
        "StarEffectPrefab": "Prefabs/Effects/StarEffect",
        "PowerUpEffect": "Prefabs/Effects/PowerUpEffect",
        "PowerCore": sprites("Sprites/PowerCores/PowerCore{}_lv1", 4),
        "PowerCore1": sprites("Sprites/PowerCores/PowerCore{}_lv2", 4),
        "PowerCore2": sprites("Sprites/PowerCores/PowerCore{}_lv3", 4),
        "SpriteShipItem": sprites("Sprites/Ships/Ship{}_lv1", 6),
        "SpriteTinyShipItem": sprites("Sprites/Tiny/Tiny{}_lv1", 6),
        "SpriteDroneItem": sprites("Sprites/Drones/Drone{}", 5),
        "ShipsIngameAsset": sprites("Skeletons/Ships/ShipIngame{}", 3),
        "TinyAsset": "Skeletons/Tiny/TinyAsset",
        "ScaleScaleMaterial": {"Grey": True},
        "NormalSpinMaterial": {"Grey": False},
    }
    # The player group's templates (made by gen_ship_templates.py and gen_drone_templates.py).
    for field, fmt, n in (("PrefabMainFightter", "Prefabs/Ships/Ship{}", 6), ("PrefabTinyShip", "Prefabs/Tiny/Tiny{}", 6),
                          ("PrefabPowercore", "Prefabs/PowerCores/PowerCore{}", 4),
                          ("PrefabDrones", "Prefabs/Drones/Drone{}", 5)):
        comp[field] = sprites(fmt, n)
    return obj("PrefabController", [comp])


# ---------------------------------------------------------------- gallery


def gallery():
    """A busy moment: the whole roster on screen, shots in the air, coins and items dropping."""
    objs = [obj("Main Camera", [{"type": "Camera", "OrthographicSize": 6.4, "BackgroundColor": [0.03, 0.05, 0.13, 1],
                                 "FitAspect": 0.5625}], tag="MainCamera", position=[0, 0, -10])]
    place = [
        ("Small/Dart", -2.6, 5.3), ("Small/Wasp", -1.3, 5.5), ("Small/Saucer", 0.0, 5.3), ("Small/Beetle", 1.3, 5.5),
        ("Small/Spore", 2.6, 5.3),
        ("Plane/Raven", -1.7, 3.7), ("Plane/Manta", 1.7, 3.7),
        ("Medium/Hammer", -2.3, 1.9), ("Medium/Sphere", 0.0, 2.1), ("Medium/Crab", 2.3, 1.9),
        ("Tower/Tower", -2.2, 0.0), ("Medium/Hive", 0.0, 0.1), ("Tower/DoubleTower", 2.2, 0.0),
    ]
    for path, x, y in place:
        objs.append({"prefab": f"Prefabs/Enemies/{path}", "position": [x, y, 0]})
    for name, x, y in (("MeteoriteBig", -2.4, -2.0), ("MeteoriteMedium", 2.5, -1.7), ("MeteoriteSmall", 1.6, -2.6)):
        objs.append({"prefab": f"Prefabs/Meteorites/{name}", "position": [x, y, 0]})
    for name, x, y in (("Coin", -0.6, -1.3), ("Coin", -0.3, -1.5), ("Coin", -0.9, -1.6), ("PowerUp", 0.4, -1.4),
                       ("RegenItem", -1.4, -2.9), ("AuraItem", 0.3, -2.5), ("ShipItem", -0.5, -3.2),
                       ("TinyItem", 0.6, -3.5), ("DroneItem", 2.2, -3.4)):
        objs.append({"prefab": f"Prefabs/Items/{name}", "position": [x, y, 0]})
    for name, x, y in (("Explosion", -1.1, 0.9), ("ExplosionBig", 1.0, 4.6), ("Hit", -2.0, 3.2), ("Hit", 2.3, 1.2),
                       ("StunEffect", 1.3, 5.5)):
        e = {"prefab": f"Prefabs/Effects/{name}", "position": [x, y, 0]}
        objs.append(e)
    # Shots in flight, as still pictures (a gallery shows the look, not a fight).
    for k in range(28):
        a = k / 28 * math.pi * 2
        objs.append(sprite(f"Shot{k}", "Sprites/Enemies/BulletViolet", 10,
                           position=[round(2.6 + 0.9 * math.sin(a), 3), round(5.3 - 0.2 + 0.9 * math.cos(a), 3), 0]))
    for k in range(9):
        objs.append(sprite(f"Needle{k}", "Sprites/Enemies/NeedleOrange", 10, position=[-2.6 + (k % 3 - 1) * 0.15,
                                                                                        4.6 - k * 0.4, 0]))
    for k in range(12):
        objs.append(sprite(f"Red{k}", "Sprites/Enemies/BulletRed", 10,
                           position=[-2.3 + (k - 5.5) * 0.22, 1.1 - abs(k - 5.5) * 0.1, 0]))
    return {"objects": objs}


# ---------------------------------------------------------------- the endless roster
# Endless meets the player at their best ship's level and adds five at each scenery change. With
# the campaign's growth per level (10 to 20 % of the hit points, half a point of shot damage) a
# level 70 player met level 70 waves no better than a level 10 player met level 10 ones, and
# every run ended within a minute. Endless flies copies of the roster that grow by ENDLESS_GROWTH
# of that a level, so the strength a player has bought carries over into a longer run; the
# scenery changes still add levels, which is what ends it.
ENDLESS_GROWTH = 0.3


def endless_copy(value):
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            if k in ("IncreaseHp", "IncreaseDamage") and isinstance(v, (int, float)):
                grown = v * ENDLESS_GROWTH
                out[k] = round(grown) if isinstance(v, int) else round(grown, 3)
            elif k == "EnemyPrefab" and isinstance(v, str) and v.startswith("Prefabs/Enemies/"):
                out[k] = "Prefabs/Enemies/Endless/" + v[len("Prefabs/Enemies/"):]
            else:
                out[k] = endless_copy(v)
        return out
    if isinstance(value, list):
        return [endless_copy(v) for v in value]
    return value


def generate(out, args):
    for name, data in EFFECTS.items():
        out.json(f"Prefabs/Effects/{name}.json", data)
    for name, data in ITEMS.items():
        out.json(f"Prefabs/Items/{name}.json", data)
    for path, data in ENEMIES.items():
        out.json(f"Prefabs/Enemies/{path}.json", data)
        out.json(f"Prefabs/Enemies/Endless/{path}.json", endless_copy(data))
    for name, data in METEORITES.items():
        out.json(f"Prefabs/Meteorites/{name}.json", data)
    out.json("Prefabs/Play/PrefabController.json", prefab_controller())
    out.json("Scenes/EnemyGallery.json", gallery())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
