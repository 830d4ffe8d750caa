#!/usr/bin/env python3
"""Writes the five drone templates (content/Prefabs/Drones/Drone0..4.json): speeds, hunting,
bubble and life time, and the guns each carries.

    python3 tools/gen_drone_templates.py [--out DIR] [--check]
"""
import math
import sys

import genlib

# id: (speed, connect, hunter, bubble points base/step, life base/step, gun numbers)
B = "Prefabs/Bullets/"

def straight(bullet, **kw):
    c = {"type": "StraightShooting", "BulletPrefab": B + bullet}
    c.update(kw)
    return c

def cone(bullet, **kw):
    c = {"type": "ConeShooting", "BulletPrefab": B + bullet, "IsEnemyShooting": False, "IsRotateParent": False,
         "IsDelay": False, "IsRandomDelay": False}
    c.update(kw)
    return c

def sphere(bullet, **kw):
    c = {"type": "SphereShooting", "BulletPrefab": B + bullet}
    c.update(kw)
    return c

RING8 = [(round(0.4 * math.sin(math.radians(-a)), 3), round(0.4 * math.cos(math.radians(a)), 3), a)
         for a in range(0, 360, 45)]

DRONES = [
    # 0: slow collector with a bubble round the fighter
    dict(speed=1.5, connect=True, hunter=False, shield=(300, 60), life=(20, 2),
         gun=dict(Damage=6, IncreaseDamage=1.5, BulletAmount=1, MaxBulletAmount=1, AttackSpeed=0.6,
                  MaxAttackSpeed=0.35, IncreaseAttackSpeed=0.01, BulletSpeed=9),
         emitter=straight("DroneBolt"), muzzles=[(0, 0.35)]),
    # 1: slow stunner, hunts enemies
    dict(speed=1.5, connect=False, hunter=True, shield=None, life=(18, 2),
         gun=dict(Damage=10, IncreaseDamage=2.5, BulletAmount=3, MaxBulletAmount=3, AttackSpeed=1.4,
                  MaxAttackSpeed=0.9, IncreaseAttackSpeed=0.02, BulletSpeed=5),
         emitter=cone("DroneStunBall", Angle=20, MaxAngle=60, IsAutoTracking=True), muzzles=[(0, 0.4)]),
    # 2: fast spinner spraying every way, linked to the fighter
    dict(speed=4.0, connect=True, hunter=False, shield=None, life=(15, 2),
         gun=dict(Damage=8, IncreaseDamage=2.0, BulletAmount=2, MaxBulletAmount=3, BulletIncreaseAmount=0.2,
                  AttackSpeed=0.9,
                  MaxAttackSpeed=0.3, IncreaseAttackSpeed=0.01, BulletSpeed=7),
         emitter=sphere("DroneOrb", DeltaDegree=14, TimeDelay=0.08), muzzles=RING8),
    # 3: fast beam hunter
    dict(speed=4.0, connect=False, hunter=True, shield=None, life=(15, 2),
         gun=dict(Damage=4, IncreaseDamage=1.0, BulletAmount=1, MaxBulletAmount=1, AttackSpeed=0.1,
                  MaxAttackSpeed=0.08, IncreaseAttackSpeed=0.0, BulletSpeed=14),
         emitter=straight("PlayerBeamBolt"), muzzles=[(0, 0.45)]),
    # 4: fast gunship hunter, straight volleys
    dict(speed=4.0, connect=False, hunter=True, shield=None, life=(15, 2),
         gun=dict(Damage=14, IncreaseDamage=3.0, BulletAmount=2, MaxBulletAmount=2, AttackSpeed=0.35,
                  MaxAttackSpeed=0.2, IncreaseAttackSpeed=0.005, BulletSpeed=12),
         emitter=straight("DroneBolt"), muzzles=[(-0.24, 0.45), (0.24, 0.45)]),
]

def glow(name):
    return {"name": name, "components": [
        {"type": "SpriteRenderer", "Sprite": "Sprites/Drones/Glow", "Blend": "Additive", "SortingOrder": 22}]}

def link(name):
    return {"name": name, "components": [
        {"type": "LineRenderer", "Positions": [[0, 0, 0], [0, 0, 0]], "StartWidth": 0.14, "EndWidth": 0.08,
         "StartColor": [0.6, 1, 1, 0.9], "EndColor": [0.6, 1, 1, 0.5], "Texture": "Sprites/Drones/Link",
         "Blend": "Additive", "SortingOrder": 3}]}

def drone_template(i, d):
    info = {"Id": i, "PartType": "SUB", "EnemyTarget": "ENEMY", "Hp": 0, "IncreaseHp": 0,
            "BulletIncreaseAmount": 0, "BulletIncreaseSpeed": 0.1,
            "Value1": d["shield"][0] if d["shield"] else 0, "IncreaseValue1": d["shield"][1] if d["shield"] else 0,
            "Value2": d["life"][0], "IncreaseValue2": d["life"][1]}
    info.update(d["gun"])
    drone = {"type": "Drone", "IngameType": "PET", "Speed": d["speed"], "IsConnectPlayer": d["connect"],
             "IsAutoFindEnemy": d["hunter"], "MainParts": ["Gun"], "Level": 0}
    muzzles = []
    for m, pos in enumerate(d["muzzles"]):
        mz = {"name": f"Muzzle{m}", "position": [pos[0], pos[1]]}
        if len(pos) > 2:
            mz["rotation"] = pos[2]
        muzzles.append(mz)
    gun_kids = muzzles + [{"name": "Emitter", "components": [d["emitter"]]}]
    children = [{"name": "Gun", "components": [{"type": "MainPart", "IngameType": "ALLIANCE", "PartInfo": info,
                                                 "Guns": [f"Gun/Muzzle{m}" for m in range(len(muzzles))]}],
                 "children": gun_kids}]
    if d["connect"]:
        drone.update({"LineRendererConnect1": "Link1", "LineRendererConnect2": "Link2",
                      "Start1": "Start1", "Start2": "Start2"})
        children += [link("Link1"), link("Link2"), glow("Start1"), glow("Start2")]
    if d["shield"]:
        drone["PlayerShield"] = "Bubble"
        children.append({"name": "Bubble", "tag": "BulletproofShield", "components": [
            {"type": "BulletproofShield", "IngameType": "ALLIANCE", "Parent": ""},
            {"type": "CircleCollider2D", "Radius": 1.0},
            {"type": "SpriteRenderer", "Sprite": "Sprites/Drones/Bubble", "SortingOrder": 25}]})
    doc = {"name": f"Drone{i}", "tag": "Drone", "components": [
        drone,
        {"type": "CircleCollider2D", "Radius": 0.4},
        {"type": "SpriteRenderer", "Sprite": f"Sprites/Drones/Drone{i}", "SortingOrder": 20}],
        "children": children}
    return doc


def generate(out, args):
    for i, d in enumerate(DRONES):
        out.json(f"Prefabs/Drones/Drone{i}.json", drone_template(i, d))


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
