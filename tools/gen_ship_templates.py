#!/usr/bin/env python3
"""Writes the templates of the player's ships, wing ships and power cores, the player group
that the play scene carries, the ShipGallery scene
(skyvane --headless --scene ShipGallery --frames 30 --screenshot /tmp/ships.png) and the
BeamGallery scene (the beam weapons firing, see beam_gallery).

    python3 tools/gen_ship_templates.py [--out DIR] [--check]

Balance lives in the tables below (and so in the JSON written from them): edit here, run again,
commit both. Shapes of the numbers, so each piece plays as its description says:

- Damage grows linearly with the part's level (IncreaseDamage per level), the bullets per
  volley with the fighter's booster counter (0..6; the super state gives MaxBulletAmount), the
  fire interval shrinks per level down to MaxAttackSpeed.
- Main ships trade damage, spread and rate: the line ship (0) is the all-rounder, the cone (1)
  covers the screen with weak bullets, the half-moon (2) hits hard and slowly through rows, the
  tracker (3) never misses, the beam (4) burns straight ahead (a laser: its volleys hit everything
  small on its line at once, damage x bullets), the giant slayer (5) is the slow heavy tank.
- Wing ships add a second weapon: missiles (0), huge slow bullets (1, 5), a lightning bolt on the
  weakest enemy (2, arcing to its neighbours from level 10), fast streams (3, whose level-10 skill
  takes 0.5 s off the interval), a laser (4, piercing small craft from level 10).
- Power cores: Value2 is the heal percent (0), the shield seconds (2) or the points blocked
  per hit (3); Value3 is the skill cooldown before the 10 s floor; all grow with level + 1.
"""
import sys

import genlib

SHIP_NAMES = ["WHITE KNIGHT", "VIOLET WITCH", "CRIMSON", "COWBOY", "FAIRY TWIN", "GIANTS LAYER"]
TINY_NAMES = ["WHITE SPIKE", "LADY BUG", "BLUE BOLT", "PLUM ARMY", "YELLOW LASER", "GREEN LIGHT"]
CORE_NAMES = ["GREEN CORE", "RED CORE", "GOLDEN CORE", "AQUA CORE"]


# The magnet's circle before the cards widen it (the play field is 7.2 wide): wide enough that a
# fighter flying under a wave draws in most of its coins and power-ups.
MAGNET_RADIUS = 1.6

def part_info(**kw):
    info = {"Id": 0, "EnemyTarget": "ENEMY", "PartType": "MAIN", "Damage": 0, "Hp": 0, "IncreaseHp": 0,
            "IncreaseDamage": 0, "BulletAmount": 1, "BulletIncreaseAmount": 0, "MaxBulletAmount": 1,
            "BulletSpeed": 12, "BulletIncreaseSpeed": 0.02, "BulletMaxSpeed": 20, "BulletMinSpeed": 6,
            "BulletAccelSpeed": 0, "AttackSpeed": 0.3, "IncreaseAttackSpeed": 0.001, "MaxAttackSpeed": 0.15}
    info.update(kw)
    return info


# Main ships: own hit points, the gun (MainParts[0]) and the extra gun from level 10 (MainParts[3]).
SHIPS = [
    dict(hp=120, inc_hp=6,
         gun=part_info(Damage=14, IncreaseDamage=2.1, Hp=40, IncreaseHp=4, BulletAmount=1, BulletIncreaseAmount=1,
                       MaxBulletAmount=7, AttackSpeed=0.22, MaxAttackSpeed=0.14, BulletSpeed=14),
         extra=part_info(Damage=40, IncreaseDamage=4, AttackSpeed=3.0, MaxAttackSpeed=2.0, BulletAmount=1,
                         MaxBulletAmount=1, BulletSpeed=10)),
    dict(hp=100, inc_hp=5,
         gun=part_info(Damage=11, IncreaseDamage=1.68, Hp=35, IncreaseHp=4, BulletAmount=2, BulletIncreaseAmount=1,
                       MaxBulletAmount=8, AttackSpeed=0.26, MaxAttackSpeed=0.16, BulletSpeed=12),
         extra=part_info(Damage=12, IncreaseDamage=1.2, AttackSpeed=3.0, MaxAttackSpeed=2.0, BulletAmount=12,
                         MaxBulletAmount=12, BulletSpeed=10)),
    dict(hp=130, inc_hp=6,
         gun=part_info(Damage=22, IncreaseDamage=3.08, Hp=45, IncreaseHp=5, BulletAmount=1, BulletIncreaseAmount=0.5,
                       MaxBulletAmount=4, AttackSpeed=0.36, MaxAttackSpeed=0.22, BulletSpeed=11),
         extra=part_info(Damage=20, IncreaseDamage=2, AttackSpeed=2.5, MaxAttackSpeed=1.6, BulletAmount=4,
                         MaxBulletAmount=4, BulletSpeed=9)),
    dict(hp=110, inc_hp=5,
         gun=part_info(Damage=12, IncreaseDamage=1.82, Hp=40, IncreaseHp=4, BulletAmount=2, BulletIncreaseAmount=0.5,
                       MaxBulletAmount=5, AttackSpeed=0.3, MaxAttackSpeed=0.18, BulletSpeed=10, BulletAccelTurn=6),
         extra=part_info(Damage=10, IncreaseDamage=1, AttackSpeed=1.5, MaxAttackSpeed=1.0, BulletAmount=3,
                         MaxBulletAmount=3, BulletSpeed=10)),
    dict(hp=105, inc_hp=5,
         gun=part_info(Damage=7, IncreaseDamage=0.98, Hp=40, IncreaseHp=4, BulletAmount=1, BulletIncreaseAmount=1,
                       MaxBulletAmount=7, AttackSpeed=0.1, MaxAttackSpeed=0.08, BulletSpeed=22),
         extra=part_info(Damage=10, IncreaseDamage=1, AttackSpeed=1.2, MaxAttackSpeed=0.8, BulletAmount=3,
                         MaxBulletAmount=3, BulletSpeed=12)),
    dict(hp=160, inc_hp=8,
         gun=part_info(Damage=18, IncreaseDamage=2.52, Hp=55, IncreaseHp=6, BulletAmount=2, BulletIncreaseAmount=1,
                       MaxBulletAmount=6, AttackSpeed=0.32, MaxAttackSpeed=0.2, BulletSpeed=13),
         extra=part_info(Damage=45, IncreaseDamage=4.5, AttackSpeed=4.0, MaxAttackSpeed=2.5, BulletAmount=2,
                         MaxBulletAmount=2, BulletSpeed=8, BulletAccelTurn=5)),
]

TINY = [
    part_info(Id=0, PartType="SUB", Damage=15, IncreaseDamage=1.95, Hp=20, IncreaseHp=3, BulletAmount=1,
              BulletIncreaseAmount=0.34, MaxBulletAmount=3, AttackSpeed=1.2, IncreaseAttackSpeed=0.006,
              MaxAttackSpeed=0.8, BulletSpeed=7, BulletAccelSpeed=6, BulletAccelTurn=5),
    part_info(Id=1, PartType="SUB", Damage=20, IncreaseDamage=2.6, Hp=25, IncreaseHp=3, BulletAmount=1,
              BulletIncreaseAmount=0.2, MaxBulletAmount=2, AttackSpeed=0.8, IncreaseAttackSpeed=0.003,
              MaxAttackSpeed=0.55, BulletSpeed=8),
    part_info(Id=2, PartType="SUB", Damage=7, IncreaseDamage=1.04, Hp=20, IncreaseHp=3, BulletAmount=1,
              BulletIncreaseAmount=0.34, MaxBulletAmount=3, AttackSpeed=0.5, IncreaseAttackSpeed=0.002,
              MaxAttackSpeed=0.35, BulletSpeed=16),
    part_info(Id=3, PartType="SUB", Damage=5, IncreaseDamage=0.78, Hp=20, IncreaseHp=3, BulletAmount=3,
              BulletIncreaseAmount=0.5, MaxBulletAmount=6, AttackSpeed=0.9, IncreaseAttackSpeed=0.002,
              MaxAttackSpeed=0.2, BulletSpeed=16),
    part_info(Id=4, PartType="SUB", Damage=3, IncreaseDamage=0.52, Hp=20, IncreaseHp=3, BulletAmount=1,
              BulletIncreaseAmount=0.5, MaxBulletAmount=4, AttackSpeed=0.12, IncreaseAttackSpeed=0.0005,
              MaxAttackSpeed=0.1, BulletSpeed=24),
    part_info(Id=5, PartType="SUB", Damage=23, IncreaseDamage=2.86, Hp=25, IncreaseHp=3, BulletAmount=1,
              BulletIncreaseAmount=0.2, MaxBulletAmount=2, AttackSpeed=0.9, IncreaseAttackSpeed=0.003,
              MaxAttackSpeed=0.6, BulletSpeed=7),
]

CORES = [
    part_info(Id=0, PartType="COREPOWER", Value2=20, IncreaseValue2=0.3, Value3=32, IncreaseValue3=0.25,
              Damage=0, AttackSpeed=100, MaxAttackSpeed=100),
    part_info(Id=1, PartType="COREPOWER", Damage=40, IncreaseDamage=4, Value3=28, IncreaseValue3=0.2,
              BulletAmount=12, MaxBulletAmount=12, BulletSpeed=9, AttackSpeed=100, MaxAttackSpeed=100),
    part_info(Id=2, PartType="COREPOWER", Value2=3, IncreaseValue2=0.05, Value3=30, IncreaseValue3=0.2,
              Damage=0, AttackSpeed=100, MaxAttackSpeed=100),
    part_info(Id=3, PartType="COREPOWER", Value2=2, IncreaseValue2=0.2, Value3=0, IncreaseValue3=0,
              Damage=0, AttackSpeed=100, MaxAttackSpeed=100),
]

# Emitters by piece: (component, muzzles as (x, y[, rotation])). Player guns aim up the screen
# (IsEnemyShooting false) and keep the weapon part still (no recoil swing of the ship's body).
B = "Prefabs/Bullets/"


def cone(bullet, **kw):
    c = {"type": "ConeShooting", "BulletPrefab": B + bullet, "IsEnemyShooting": False, "IsRotateParent": False,
         "IsDelay": False, "IsRandomDelay": False}
    c.update(kw)
    return c


def straight(bullet):
    return {"type": "StraightShooting", "BulletPrefab": B + bullet}


def rockets(bullet, advance=None, **kw):
    c = {"type": "RocketShooting", "BulletPrefab": B + bullet, "RocketBullet": B + bullet,
         "RocketBulletAdvance": B + (advance or bullet)}
    c.update(kw)
    return c


def beam(kind, texture, glow, order=3, **kw):
    """A beam emitter (made into objects by gun_children): its object carries the line, and its
    two ends are children, the start at the muzzle and the far end where the beam stops."""
    c = {"type": kind, "EffectHit": "Prefabs/Effects/Hit"}
    c.update(kw)
    return {"beam": (c, texture, glow, order)}


def laser(texture, glow, **kw):
    return beam("LaserShooting", texture, glow, **kw)


def lightning(texture, glow, **kw):
    return beam("LightningShooting", texture, glow, BeginSize=0.2, IncreaseSize=0.1, **kw)


SHIP_EMITTERS = [
    (straight("PlayerBolt"), [(0, 0.72)]),                                       # a horizontal line
    (cone("PlayerNeedle", Angle=11, MaxAngle=110), [(0, 0.72)]),                 # a cone
    (cone("HalfMoon", Angle=7, MaxAngle=40, NumWave=2, DelayWave=0.08), [(0, 0.72)]),  # piercing half-moons
    (cone("PlayerHoming", Angle=24, MaxAngle=120, IsAutoTracking=True, IsDelay=True, DelayBullet=0.05),
     [(-0.3, 0.45), (0.3, 0.45)]),                                              # tracking bullets
    (laser("Ships/Laser", "Ships/LaserGlow", BeginSize=0.3, IncreaseSize=0.2), [(0, 0.72)]),  # the beam
    (cone("PlayerPlasma", Angle=5, MaxAngle=30, NumWave=3, DelayWave=0.06), [(0, 0.75)]),  # super bullets
]
SHIP_EXTRA_EMITTERS = [
    (straight("HalfMoon"), [(0, 0.6)]),                                          # a super blade
    (cone("PlayerNeedle", Angle=15, MaxAngle=180, IsArrow=True, IsDelay=True, DelayBullet=0.03), [(0, 0.6)]),
    ({"type": "SphereShooting", "BulletPrefab": B + "HalfMoon", "TimeDelay": 0.05},
     [(0, 0.6), (0.6, 0), (0, -0.6), (-0.6, 0)]),                                # half-moons four ways
    ({"type": "SubConeShooting", "BulletPrefab": B + "PlayerHoming", "IsEnemyShooting": False, "Angle": 14,
      "IsAutoTracking": True}, [(-0.55, 0.1), (0.55, 0.1)]),                     # a swarm of seekers
    (cone("PlayerBolt", Angle=12, MaxAngle=36, IsDelay=True, DelayBullet=0.06), [(0.5, 0, -90), (-0.5, 0, 90)]),
    (rockets("WingRocket"), [(-0.4, 0.2), (0.4, 0.2)]),                          # two seeking rockets
]
TINY_EMITTERS = [
    (rockets("WingRocket", "WingRocketAdvance"), [(0, 0.35)]),                   # missiles
    (cone("WingHuge", Angle=10, MaxAngle=30), [(0, 0.35)]),                      # huge splitting bullets
    (lightning("Tiny/Lightning", "Tiny/LightningGlow"), [(0, 0.35)]),          # the lightning line
    (cone("WingRapid", Angle=0, IsDelay=True, DelayBullet=0.07), [(0, 0.35)]),  # a fast stream
    (laser("Tiny/Laser", "Tiny/LaserGlow", BeginSize=0.14, IncreaseSize=0.08), [(0, 0.35)]),  # the laser
    (cone("WingHeavy", Angle=8, MaxAngle=24), [(0, 0.35)]),                      # huge bullets
]
CORE_EMITTERS = [
    None,
    ({"type": "OrbShooting", "BulletPrefab": B + "CoreHalfMoon"}, [(0, -1.3)]),  # half-moon ring on demand
    None,
    None,
]


def beam_skill():
    """Wing 5's level-10 beam (Tiny6Skill) straight up from the wing's nose."""
    return obj("Beam", [
        {"type": "LineRenderer", "Texture": "Sprites/Tiny/Beam", "StartWidth": 0, "EndWidth": 0,
         "Blend": "Additive", "SortingOrder": 3, "Positions": [[0, 0, 0], [0, 0, 0]]},
        {"type": "Tiny6Skill", "LineRenderer": "Beam", "LaserStart": "Beam/Start", "LaserHit": "Beam/Hit",
         "WeaponParent": "", "NormalWidth": 0.32},
    ], [
        obj("Start", [{"type": "SpriteRenderer", "Sprite": "Sprites/Tiny/BeamGlow", "Blend": "Additive",
                       "SortingOrder": 4}], active=False, scale=[0.5, 0.5, 1]),
        obj("Hit", [{"type": "SpriteRenderer", "Sprite": "Sprites/Tiny/BeamGlow", "Blend": "Additive",
                     "SortingOrder": 4}], active=False, position=[0, 6], scale=[0.8, 0.8, 1]),
    ], position=[0, 0.35])


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def beam_object(prefix, muzzle, component, texture, glow, order):
    here = f"{prefix}/Emitter".lstrip("/")
    c = {"type": component["type"], "LineRenderer": here, "LaserStart": here + "/Start", "LaserHit": here + "/Hit"}
    c.update({k: v for k, v in component.items() if k != "type"})
    line = {"type": "LineRenderer", "Texture": "Sprites/" + texture, "StartWidth": 0.3, "EndWidth": 0.3,
            "Blend": "Additive", "SortingOrder": order, "Positions": []}
    ends = [
        obj("Start", [{"type": "SpriteRenderer", "Sprite": "Sprites/" + glow, "Blend": "Additive",
                       "SortingOrder": order + 1}], active=False, scale=[0.45, 0.45, 1]),
        obj("Hit", [{"type": "SpriteRenderer", "Sprite": "Sprites/" + glow, "Blend": "Additive",
                     "SortingOrder": order + 1}], active=False, position=[0, 20], scale=[0.7, 0.7, 1]),
    ]
    # The beam leaves from the muzzle.
    return obj("Emitter", [line, c], ends, position=[muzzle[0], muzzle[1]])


def gun_children(prefix, emitter, muzzles):
    """Muzzle objects and the emitter object of a part; returns (children, gun paths)."""
    children, paths = [], []
    for i, pos in enumerate(muzzles):
        name = f"Muzzle{i}"
        m = {"name": name, "position": [pos[0], pos[1]]}
        if len(pos) > 2:
            m["rotation"] = pos[2]
        children.append(m)
        paths.append(f"{prefix}/{name}")
    if emitter and "beam" in emitter:
        children.append(beam_object(prefix, muzzles[0], *emitter["beam"]))
    elif emitter:
        children.append(obj("Emitter", [emitter]))
    return children, paths


def hp_bar(y):
    return obj("HpBar", [{"type": "HPBar", "SpriteRenderer": "HpBar/Fill"}], [
        obj("Back", [{"type": "SpriteRenderer", "Sprite": "Sprites/Ships/HpBarBack", "SortingOrder": 20}],
            scale=[0.8, 0.8, 1]),
        obj("Fill", [{"type": "SpriteRenderer", "Sprite": "Sprites/Ships/HpBarFill", "SortingOrder": 21}],
            position=[-0.384, 0], scale=[0.8, 0.8, 1]),
    ], position=[0, y])


# How high above the bottom edge the fighter's centre stays, in world units: its wing ships (0.3
# below it, reaching about 0.5 further down with their flames) then stay clear of the bottom
# edge and of the skill and booster buttons in the HUD's bottom corners (up to 1.14 high).
FIGHTER_FLOOR = 2.0

def ship_template(i):
    d = SHIPS[i]
    emitter = SHIP_EMITTERS[i]
    gun_kids, gun_paths = gun_children("Gun", emitter[0] if emitter else None,
                                       emitter[1] if emitter else [(0, 0.7)])
    gun_kids.insert(0, obj("Body", [{
        "type": "SkeletonAnimation", "SkeletonDataAsset": "Skeletons/Ships/ShipIngame0",
        "InitialSkinName": f"ship{i + 1}", "AnimationName": "fly", "Loop": True, "SortingOrder": 5}]))
    extra = SHIP_EXTRA_EMITTERS[i]
    extra_kids, extra_paths = gun_children("ExtraGun", extra[0] if extra else None,
                                           extra[1] if extra else [(0, 0.5)])
    gun = dict(d["gun"], Id=i, PartType="MAIN")
    extra_info = dict(d["extra"], Id=i, PartType="MAIN")
    return obj(f"Ship{i}", [
        {"type": "MainFighter", "IngameType": "MAIN_FIGHTER",
         "CharacterInfo": {"Id": i, "Name": SHIP_NAMES[i], "Hp": d["hp"], "IncreaseHp": d["inc_hp"],
                           "CharacterType": "SHIP"},
         "MainParts": ["Gun", None, None, "ExtraGun"], "TinyL": "TinyL", "TinyR": "TinyR",
         "AuraEffect": "Aura", "HpBar": "HpBar", "DestructionVFX": "Prefabs/Effects/ExplosionBig",
         "ImpactEffect": "Prefabs/Effects/HitRed"},
        {"type": "PlayerMoving", "Skeleton": "Gun/Body",
         "Borders": {"MinXOffset": 0.4, "MaxXOffset": 0.4, "MinYOffset": FIGHTER_FLOOR, "MaxYOffset": 1.2},
         "RealBorders": {"MinXOffset": 0, "MaxXOffset": 0, "MinYOffset": 0, "MaxYOffset": 0}},
        {"type": "CircleCollider2D", "Radius": 0.28},
    ], [
        obj("Gun", [{"type": "WeaponMainPlayer", "IngameType": "ALLIANCE", "PartInfo": gun,
                     "Guns": gun_paths, "SkeletonAnimation": "Gun/Body"}], gun_kids),
        obj("ExtraGun", [{"type": "MainPart", "IngameType": "ALLIANCE", "PartInfo": extra_info,
                          "Guns": extra_paths}], extra_kids, active=False),
        obj("TinyL", position=[-0.95, -0.3]),
        obj("TinyR", position=[0.95, -0.3]),
        obj("Aura", [{"type": "SpriteRenderer", "Sprite": "Sprites/Ships/Aura", "Blend": "Additive",
                      "SortingOrder": 4}], active=False, scale=[1.2, 1.2, 1]),
        obj("Magnet", [{"type": "Magnet"}, {"type": "CircleCollider2D", "Radius": MAGNET_RADIUS}], tag="Magnet"),
        hp_bar(-1.8),  # below the core, clear of the guns
    ], tag="Player")


def tiny_template(i):
    info = TINY[i]
    emitter = TINY_EMITTERS[i]
    kids, paths = gun_children("", emitter[0] if emitter else None, emitter[1] if emitter else [(0, 0.4)])
    paths = [p.lstrip("/") for p in paths]
    if i == 5:
        kids.append(beam_skill())
    kids.insert(0, obj("Body", [{
        "type": "SkeletonAnimation", "SkeletonDataAsset": "Skeletons/Tiny/TinyAsset",
        "InitialSkinName": f"s{i + 1}", "AnimationName": "fly", "Loop": True, "SortingOrder": 4}]))
    components = [
        {"type": "MainPart", "IngameType": "ALLIANCE", "PartInfo": info, "Guns": paths, "SkeletonAnimation": "Body"},
        {"type": "FollowTheObject", "Smooth": 0.35},
    ]
    # The wings sway their aim, except the green pair, which the group turns in by 15 degrees.
    if i != 5:
        components.append({"type": "RandomRotate", "Speed": 0.5, "From": -6, "To": 6})
    return obj(f"Tiny{i}", components, kids)


def percent_text(color):
    """A world-space percentage over the fighter (the shields' time left)."""
    return {"type": "TextRenderer", "FontSize": 26, "Bold": True, "Color": color, "SortingOrder": 30}


def core_template(i):
    info = CORES[i]
    emitter = CORE_EMITTERS[i]
    kids, paths = gun_children("", emitter[0] if emitter else None, emitter[1] if emitter else [(0, -1.3)])
    paths = [p.lstrip("/") for p in paths]
    kids.insert(0, obj("Body", [{"type": "SpriteRenderer", "Sprite": f"Sprites/PowerCores/PowerCore{i}_lv1",
                                 "SortingOrder": 6}], position=[0, -1.3], scale=[1.0, 1.0, 1]))
    kids.insert(1, obj("Shield", [{"type": "SpriteRenderer", "Sprite": "Sprites/Ships/Shield", "SortingOrder": 6,
                                   "Color": [1, 0.9, 0.4, 0.9]}], active=False, scale=[1.1, 1.1, 1]))
    # The core shield's time left, over the fighter while it holds.
    kids.insert(2, obj("Percent", [percent_text([1, 0.92, 0.45, 1])], active=False, position=[0, 1.0]))
    return obj(f"PowerCore{i}", [
        {"type": "PowerCore", "IngameType": "ALLIANCE", "Id": i, "PartInfo": info, "Guns": paths,
         "Shield": "Shield", "TextPerCent": "Percent"},
        {"type": "FollowTheObject", "Smooth": 0.2},
    ], kids)


def player_group():
    return obj("Player", [{
        "type": "Player",
        "PrefabMainFightter": [f"Prefabs/Ships/Ship{i}" for i in range(6)],
        "PrefabTinyShip": [f"Prefabs/Tiny/Tiny{i}" for i in range(6)],
        "PrefabPowercore": [f"Prefabs/PowerCores/PowerCore{i}" for i in range(4)],
        "PrefabDrone": [f"Prefabs/Drones/Drone{i}" for i in range(5)],
        "Shield": "Shield", "MagnetPower": "MagnetPower", "ClearEnemyPrefab": "Prefabs/Effects/ClearEnemy",
    }], [
        obj("Shield", [{"type": "Shield", "TimeShield": 3, "Player": "", "TextValue": "Shield/Percent"},
                       {"type": "SpriteRenderer", "Sprite": "Sprites/Ships/Shield", "SortingOrder": 6}],
            [obj("Percent", [percent_text([0.7, 0.95, 1, 1])], position=[0, 0.95])], active=False),
        obj("MagnetPower", [{"type": "FollowTheObject", "Smooth": -1}],
            [{"prefab": "Prefabs/Effects/MagnetEffect", "name": "Rings"}], active=False),
    ])


def gallery():
    """Every ship and wing ship at each rank, the four cores at each rank, and one group in
    flight formation: the picture to look at after changing the art."""
    objects = [obj("Main Camera", [{"type": "Camera", "OrthographicSize": 6.4,
                                    "BackgroundColor": [0.05, 0.07, 0.16, 1], "FitAspect": 0.5625}],
                   tag="MainCamera", position=[0, 0, -10])]
    for rank in range(3):
        for i in range(6):
            objects.append(obj(f"Ship{i}_rank{rank}", [{
                "type": "SkeletonAnimation", "SkeletonDataAsset": f"Skeletons/Ships/ShipIngame{rank}",
                "InitialSkinName": f"ship{i + 1}", "AnimationName": "fly", "Loop": True}],
                position=[-3.0 + 1.2 * i, 5.2 - 1.35 * rank], scale=[0.78, 0.78, 1]))
            skin = f"s{i + 1}" + ["", "_lv2", "_lv3"][rank]
            objects.append(obj(f"Tiny{i}_rank{rank}", [{
                "type": "SkeletonAnimation", "SkeletonDataAsset": "Skeletons/Tiny/TinyAsset",
                "InitialSkinName": skin, "AnimationName": "fly", "Loop": True}],
                position=[-3.0 + 1.2 * i, 1.0 - 0.8 * rank], scale=[0.9, 0.9, 1]))
    for rank in range(3):
        for i in range(4):
            objects.append(obj(f"Core{i}_rank{rank}", [{
                "type": "SpriteRenderer", "Sprite": f"Sprites/PowerCores/PowerCore{i}_lv{rank + 1}"}],
                position=[-3.1 + 0.56 * (4 * rank + i), -1.6], scale=[0.8, 0.8, 1]))
    # One group as it flies: a ship, its wings at the anchors, the core below.
    objects.append({"prefab": "Prefabs/Ships/Ship2", "name": "Fighter", "position": [0, -4.2]})
    objects.append({"prefab": "Prefabs/Tiny/Tiny1", "name": "WingL", "position": [-0.95, -4.5]})
    objects.append({"prefab": "Prefabs/Tiny/Tiny1", "name": "WingR", "position": [0.95, -4.5]})
    objects.append({"prefab": "Prefabs/PowerCores/PowerCore3", "name": "Core", "position": [0, -4.2]})
    return {"objects": objects}


def beam_gallery():
    """The beam weapons at work (skyvane --headless --scene BeamGallery --frames 90 --screenshot
    /tmp/beams.png): ship 4's laser with wing 4's lasers beside it at level 10, a pair of wing 2s
    throwing lightning, and enemies with a laser tower and a fence carrier firing back."""
    objects = [
        obj("Main Camera", [{"type": "Camera", "OrthographicSize": 6.4, "BackgroundColor": [0.03, 0.04, 0.1, 1],
                             "FitAspect": 0.5625}], tag="MainCamera", position=[0, 0, -10]),
        obj("PlayController", [{"type": "PlayController"}]),
        {"prefab": "Prefabs/Play/PrefabController", "name": "PrefabController"},
        {"prefab": "Prefabs/Ships/PlayerGroup", "name": "Player", "position": [0, -4.3, 0]},
        obj("Gallery", [{"type": "WeaponGallery", "Ship": 4, "TinyShip": 4, "PowerCore": 1, "PartLevel": 10,
                         "Booster": 6, "EnemyLevel": 5, "Escorts": ["LightningL", "LightningR"]}]),
        {"prefab": "Prefabs/Tiny/Tiny2", "name": "LightningL", "position": [-2.5, -3.4, 0]},
        {"prefab": "Prefabs/Tiny/Tiny2", "name": "LightningR", "position": [2.5, -3.4, 0]},
    ]
    enemies = [
        ("Small/Dart", 0.0, 0.2), ("Small/Wasp", 0.0, 1.6), ("Medium/Hammer", 0.0, 3.6),  # on the laser's line
        ("Small/Beetle", -2.6, 1.0), ("Small/Saucer", -1.7, 1.5), ("Small/Dart", 2.6, 0.9),
        ("Tower/LaserTower", -2.1, 4.6), ("Medium/Pylon", 1.8, 5.2),
    ]
    for path, x, y in enemies:
        objects.append({"prefab": f"Prefabs/Enemies/{path}", "position": [x, y, 0]})
    return {"objects": objects}


def generate(out, args):
    for i in range(6):
        out.json(f"Prefabs/Ships/Ship{i}.json", ship_template(i), indent=1)
        out.json(f"Prefabs/Tiny/Tiny{i}.json", tiny_template(i), indent=1)
    for i in range(4):
        out.json(f"Prefabs/PowerCores/PowerCore{i}.json", core_template(i), indent=1)
    out.json("Prefabs/Ships/PlayerGroup.json", player_group(), indent=1)
    out.json("Scenes/ShipGallery.json", gallery(), indent=1)
    out.json("Scenes/BeamGallery.json", beam_gallery(), indent=1)


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
