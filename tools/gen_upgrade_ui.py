#!/usr/bin/env python3
"""Writes the upgrade and cards pages of the main scene, their dialogs and their art.

    python3 tools/gen_upgrade_ui.py [--out DIR] [--check]

Templates: Prefabs/UI/Upgrade/UpgradePanel (page 1: three tabs, a row of part icons and the
detail card per tab), Prefabs/UI/Upgrade/CardsPanel (page 0), Prefabs/UI/Upgrade/PartArt (the
pictures the pages and dialogs look up), and the dialogs DialogEvolution,
DialogInstantEvolution, DialogReplacePlane, DialogNewDevice and DialogDrone.
Art: skill icons, piece icons, card pictures per type and level, VIP badges (Sprites/UI/Upgrade),
the ships' construct skeletons with "construct" and "idle" (Skeletons/Ships/ShipConstruct0..5,
skins "lv1".."lv3"; a blueprint of the ship is scanned into the finished hull), and the drone
skeleton (Skeletons/Drones/DroneAsset, skins "drone1".."drone5").
"""
import json
import math
import re
import sys

import genlib
import gen_main_ui as ui
import gen_ship_art as art
from gen_main_ui import C, STRETCH, WHITE, M, SHELL, KIT, GOLD, DARK_BROWN, TOP, BOTTOM
from gen_main_ui import node, rect, at, pic, label, fill_label, button, popup_root, title_ribbon, text, image, svg, grad, star_path

U = "Sprites/UI/Upgrade/"
SPRITES = {}
BORDERS = {}
KIND_COLORS = [("#7fd4ff", "#1c5fb8"), ("#8af06a", "#1e7a2a"), ("#ffb13a", "#a0400a")]
SHIP_COUNT, TINY_COUNT, CORE_COUNT = 6, 6, 4
CARD_COLORS = [("#b8d8ff", "#3a6ad0", "#1a2f66"), ("#e0a0ff", "#8a2ad8", "#3a0a66"), ("#ffe27a", "#e08a10", "#6a3a00")]


def sprite(name, w, h, body, border=None):
    SPRITES[name] = svg(w, h, body)
    if border:
        BORDERS[name] = border


GLYPHS = [
    # bolt, shield, crosshair, flame, twin arrows, orbit, star burst, heart
    '<path d="M54 14 L30 52 L46 52 L40 82 L66 40 L50 40 Z" fill="#ffffff"/>',
    '<path d="M48 14 L74 24 L72 50 Q68 70 48 82 Q28 70 24 50 L22 24 Z" fill="#ffffff"/>',
    '<circle cx="48" cy="48" r="22" fill="none" stroke="#ffffff" stroke-width="7"/><path d="M48 12 L48 34 M48 62 L48 84 M12 48 L34 48 M62 48 L84 48" stroke="#ffffff" stroke-width="7"/>',
    '<path d="M48 82 C26 76 22 56 34 42 C36 54 42 56 44 50 C40 36 46 22 58 14 C56 30 74 38 70 60 C68 74 60 80 48 82 Z" fill="#ffffff"/>',
    '<path d="M26 58 L40 30 L54 58 Z M44 66 L58 38 L72 66 Z" fill="#ffffff"/>',
    '<circle cx="48" cy="48" r="12" fill="#ffffff"/><ellipse cx="48" cy="48" rx="32" ry="12" fill="none" stroke="#ffffff" stroke-width="5" transform="rotate(-30 48 48)"/>',
    '<path d="' + star_path(48, 50, 30) + '" fill="#ffffff"/>',
    '<path d="M48 80 C22 62 16 46 24 34 C32 22 44 26 48 36 C52 26 64 22 72 34 C80 46 74 62 48 80 Z" fill="#ffffff"/>',
]


def skill_icon(kind, glyph, rank_mark=""):
    top, bottom = KIND_COLORS[kind]
    mark = ""
    if rank_mark:
        mark = (f'<rect x="58" y="62" width="34" height="26" rx="8" fill="#2a0a5a" stroke="#ffd35c" stroke-width="3"/>'
                + "".join(f'<path d="{star_path(66 + 12 * k, 75, 6)}" fill="#ffd35c"/>' for k in range(len(rank_mark))))
    return (f'<defs>{grad("g", top, bottom)}</defs><circle cx="48" cy="48" r="45" fill="#0a1430"/>'
            f'<circle cx="48" cy="48" r="40" fill="url(#g)" stroke="#ffffff" stroke-opacity="0.8" stroke-width="4"/>'
            f'<g opacity="0.95">{GLYPHS[glyph % len(GLYPHS)]}</g>{mark}')


def piece_icon(kind, i):
    top, bottom = KIND_COLORS[kind]
    return (f'<defs>{grad("g", top, bottom)}</defs>'
            '<path d="M14 24 L36 24 Q34 10 48 10 Q62 10 60 24 L82 24 L82 46 Q96 44 96 58 Q96 72 82 70 L82 90 L14 90 L14 70 '
            'Q28 72 28 58 Q28 44 14 46 Z" fill="url(#g)" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>'
            f'<g transform="translate(12 14) scale(0.75)">{GLYPHS[i % len(GLYPHS)]}</g>')


CARD_EMBLEMS = [
    '<path d="M60 70 L60 118 A40 40 0 0 0 140 118 L140 70 L116 70 L116 118 A16 16 0 0 1 84 118 L84 70 Z" fill="#e0384f" stroke="#3a0a12" stroke-width="4"/>'
    '<rect x="60" y="58" width="24" height="16" fill="#e8f0ff"/><rect x="116" y="58" width="24" height="16" fill="#e8f0ff"/>',
    "".join(f'<circle cx="{100 + 24 * math.cos(a):.1f}" cy="{100 + 24 * math.sin(a):.1f}" r="24" fill="#3ad86a" stroke="#0a4a1a" stroke-width="4"/>'
            for a in [k * math.pi / 2 + math.pi / 4 for k in range(4)]) + '<path d="M100 110 Q108 140 96 160" stroke="#0a4a1a" stroke-width="7" fill="none"/>',
    '<circle cx="100" cy="104" r="46" fill="#ffd23a" stroke="#8a6a00" stroke-width="6"/><circle cx="100" cy="104" r="32" fill="none" stroke="#fff2a0" stroke-width="5"/>'
    '<rect x="92" y="80" width="16" height="48" rx="6" fill="#b8860b"/>',
    '<circle cx="100" cy="106" r="48" fill="#e8f4ff" stroke="#2a4a8a" stroke-width="7"/><path d="M100 106 L100 74 M100 106 L124 118" stroke="#2a4a8a" stroke-width="8" stroke-linecap="round"/>'
    '<rect x="88" y="44" width="24" height="14" rx="4" fill="#2a4a8a"/>',
    '<path d="M100 40 L114 56 L112 128 L88 128 L86 56 Z" fill="#dfe8f5" stroke="#2a3a5a" stroke-width="4"/><rect x="70" y="126" width="60" height="12" rx="5" fill="#c08a3a"/>'
    '<rect x="94" y="138" width="12" height="26" fill="#5a3a1a"/>',
    '<g transform="rotate(-22 100 100)"><path d="M100 46 L110 58 L108 124 L92 124 L90 58 Z" fill="#dfe8f5" stroke="#2a3a5a" stroke-width="4"/><rect x="80" y="122" width="40" height="10" rx="4" fill="#c08a3a"/></g>'
    '<g transform="rotate(22 100 100)"><path d="M100 46 L110 58 L108 124 L92 124 L90 58 Z" fill="#dfe8f5" stroke="#2a3a5a" stroke-width="4"/><rect x="80" y="122" width="40" height="10" rx="4" fill="#c08a3a"/></g>',
    '<path d="M100 158 C50 124 40 94 54 72 C68 50 92 58 100 78 C108 58 132 50 146 72 C160 94 150 124 100 158 Z" fill="#ff4a6a" stroke="#6a0a1a" stroke-width="5"/>'
    '<path d="M70 84 Q76 70 90 72" stroke="#ffffff" stroke-opacity="0.7" stroke-width="7" fill="none" stroke-linecap="round"/>',
]


def card_picture(t, level):
    light, mid, dark = CARD_COLORS[level]
    stars = "".join(f'<path d="{star_path(100 + (k - level / 2) * 26, 236, 11)}" fill="#ffd35c" stroke="#6a3a00" stroke-width="2"/>'
                    for k in range(level + 1))
    rays = ""
    if level == 2:
        rays = "".join(f'<path d="M100 104 L{100 + 76 * math.cos(a):.0f} {104 + 76 * math.sin(a):.0f} L{100 + 76 * math.cos(a + 0.2):.0f} {104 + 76 * math.sin(a + 0.2):.0f} Z" fill="#fff6c0" fill-opacity="0.35"/>'
                       for a in [k * math.pi / 6 for k in range(12)])
    return (f'<defs>{grad("g", light, mid)}<radialGradient id="r" cx="0.5" cy="0.4" r="0.6"><stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/>'
            f'<stop offset="1" stop-color="{mid}" stop-opacity="0"/></radialGradient></defs>'
            f'<rect x="4" y="4" width="192" height="262" rx="20" fill="{dark}"/>'
            f'<rect x="10" y="10" width="180" height="250" rx="16" fill="url(#g)" stroke="#ffffff" stroke-opacity="0.7" stroke-width="4"/>'
            f'<rect x="22" y="24" width="156" height="164" rx="12" fill="{dark}" fill-opacity="0.55"/>{rays}'
            f'<circle cx="100" cy="104" r="70" fill="url(#r)"/>{CARD_EMBLEMS[t]}{stars}')


def make_sprites():
    sprite("subtab_normal", 96, 72, '<rect x="2" y="2" width="92" height="68" rx="20" fill="#14224a" stroke="#3f66b8" stroke-width="3"/>',
           border=[28, 28, 28, 28])
    sprite("subtab_focus", 96, 72, f'<defs>{grad("g", "#6fd0ff", "#2a7ad8")}</defs>'
           '<rect x="2" y="2" width="92" height="68" rx="20" fill="url(#g)" stroke="#d8f6ff" stroke-width="3"/>',
           border=[28, 28, 28, 28])
    sprite("card", 120, 120, f'<defs>{grad("g", "#13254f", "#0a1430")}</defs>'
           '<rect x="2" y="2" width="116" height="116" rx="26" fill="url(#g)" stroke="#4f7fd8" stroke-width="4"/>'
           '<rect x="10" y="8" width="100" height="6" rx="3" fill="#7fd4ff" fill-opacity="0.35"/>', border=[36, 36, 36, 36])
    sprite("slot", 104, 104, f'<defs>{grad("g", "#22407a", "#10214a")}</defs>'
           '<rect x="3" y="3" width="98" height="98" rx="22" fill="url(#g)" stroke="#5a82d8" stroke-width="4"/>')
    sprite("slot_focus", 116, 116, '<rect x="4" y="4" width="108" height="108" rx="26" fill="none" stroke="#ffd35c" stroke-width="7"/>')
    sprite("current", 40, 40, '<circle cx="20" cy="20" r="18" fill="#2aa83a" stroke="#ffffff" stroke-width="3"/>'
           '<path d="M11 21 L18 28 L30 13" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>')
    sprite("piece_fill", 40, 24, f'<defs>{grad("g", "#e0a0ff", "#8a2ad8")}</defs>'
           '<rect x="1" y="1" width="38" height="22" rx="11" fill="url(#g)"/><rect x="8" y="4" width="24" height="5" rx="2" fill="#ffffff" fill-opacity="0.4"/>',
           border=[12, 11, 12, 11])
    sprite("segment", 28, 18, '<rect x="1" y="1" width="26" height="16" rx="5" fill="#ffffff"/>')
    sprite("up", 48, 56, '<path d="M24 4 L44 28 L32 28 L32 52 L16 52 L16 28 L4 28 Z" fill="#6ae05a" stroke="#1e6a1a" stroke-width="3" stroke-linejoin="round"/>')
    sprite("badge_red", 96, 48, '<rect x="2" y="2" width="92" height="44" rx="22" fill="#d8283a" stroke="#ffffff" stroke-width="3"/>',
           border=[22, 22, 22, 22])
    sprite("glow", 400, 400, "".join(f'<circle cx="200" cy="200" r="{r}" fill="#ffc44a" fill-opacity="0.09"/>'
                                     for r in range(200, 20, -20))
           + "".join(f'<path d="M200 200 L{200 + 190 * math.cos(a):.0f} {200 + 190 * math.sin(a):.0f} '
                     f'L{200 + 190 * math.cos(a + 0.08):.0f} {200 + 190 * math.sin(a + 0.08):.0f} Z" fill="#ffe27a" fill-opacity="0.1"/>'
                     for a in [k * math.pi / 8 for k in range(16)])
           + '<circle cx="200" cy="200" r="46" fill="#fff6d0" fill-opacity="0.5"/>')
    sprite("video", 44, 36, '<rect x="2" y="4" width="30" height="28" rx="6" fill="#ffffff"/><path d="M32 12 L42 6 L42 30 L32 24 Z" fill="#ffffff"/>'
           '<path d="M13 11 L23 18 L13 25 Z" fill="#2aa83a"/>')
    sprite("arrow", 80, 60, '<path d="M6 22 L46 22 L46 6 L74 30 L46 54 L46 38 L6 38 Z" fill="#ffd35c" stroke="#6a3a00" stroke-width="3" stroke-linejoin="round"/>')
    sprite("scan", 200, 24, '<defs><linearGradient id="s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#7fe8ff" stop-opacity="0"/>'
           '<stop offset="0.5" stop-color="#ffffff" stop-opacity="1"/><stop offset="1" stop-color="#7fe8ff" stop-opacity="0"/></linearGradient></defs>'
           '<rect x="0" y="8" width="200" height="8" rx="4" fill="url(#s)"/>')
    for kind, count in ((0, SHIP_COUNT), (1, TINY_COUNT), (2, CORE_COUNT)):
        for i in range(count):
            sprite(f"skill{kind}_{i}", 96, 96, skill_icon(kind, i + kind * 2))
            sprite(f"piece{kind}_{i}", 110, 100, piece_icon(kind, i + kind * 2))
        sprite(f"skill{kind}_S", 96, 96, skill_icon(kind, 6, "S"))
        sprite(f"skill{kind}_SS", 96, 96, skill_icon(kind, 7, "SS"))
    for t in range(7):
        for level in range(3):
            sprite(f"card{t}_{level}", 200, 270, card_picture(t, level))
    for v in range(8):
        hue = ["#8aa0c8", "#3ab8ff", "#3ad86a", "#ffd23a", "#ff8a3a", "#ff4a6a", "#c07aff", "#ffffff"][v]
        sprite(f"vip{v}", 120, 72, f'<rect x="3" y="3" width="114" height="66" rx="18" fill="#1a0a3a" stroke="{hue}" stroke-width="5"/>'
               f'<path d="M16 24 L26 50 L36 24" fill="none" stroke="{hue}" stroke-width="6" stroke-linejoin="round"/>'
               f'<path d="M46 22 L46 52" stroke="{hue}" stroke-width="6"/><path d="M58 52 L58 22 L70 22 Q80 22 80 31 Q80 40 70 40 L58 40" fill="none" stroke="{hue}" stroke-width="6"/>'
               + "".join(f'<circle cx="{96 + (k % 2) * 10}" cy="{26 + (k // 2) * 10}" r="4" fill="{hue}"/>' for k in range(min(v + 1, 6))))


def blueprint(svg_text):
    """The ship's outline as a glowing blueprint: every shape drawn as a cyan wire."""
    s = re.sub(r'fill="(?!none)[^"]*"', 'fill="#3ad8ff"', svg_text)
    s = re.sub(r'fill-opacity="[^"]*"', '', s)
    s = re.sub(r'stroke="[^"]*"', 'stroke="#bff4ff"', s)
    s = s.replace('fill="#3ad8ff"', 'fill="#3ad8ff" fill-opacity="0.14" stroke="#bff4ff" stroke-width="2"')
    return s


def construct_skeleton(i):
    skins = {"default": {"flame": {"flame": {"sprite": "Sprites/Ships/Flame", "y": -22}},
                         "scan": {"scan": {"sprite": U + "scan"}}}}
    for rank in range(3):
        skins[f"lv{rank + 1}"] = {"body": {"body": {"sprite": f"Sprites/Ships/Ship{i}_lv{rank + 1}"}},
                                  "frame": {"frame": {"sprite": U + f"Blueprint{i}_lv{rank + 1}"}}}
    construct = {
        "duration": 2.1,
        "bones": {
            "body": {"scale": [{"time": 0, "x": 0.7, "y": 0.7}, {"time": 0.5, "x": 0.7, "y": 0.7}, {"time": 1.5, "x": 1.06, "y": 1.06},
                               {"time": 1.8, "x": 1, "y": 1}]},
            "frame": {"scale": [{"time": 0, "x": 1.25, "y": 1.25}, {"time": 0.45, "x": 1, "y": 1}],
                      "rotate": [{"time": 0, "angle": -12}, {"time": 0.45, "angle": 0}]},
            "scan": {"translate": [{"time": 0, "y": -70}, {"time": 0.45, "y": -70}, {"time": 1.55, "y": 70}]},
            "flame": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 1.55, "x": 0, "y": 0}, {"time": 1.85, "x": 1.2, "y": 1.4},
                                {"time": 2.1, "x": 1, "y": 1}]},
        },
        "slots": {
            "frame": {"color": [{"time": 0, "color": "#ffffff00"}, {"time": 0.3, "color": "#ffffffff"}, {"time": 1.5, "color": "#ffffffff"},
                                {"time": 1.9, "color": "#ffffff00"}]},
            "body": {"color": [{"time": 0, "color": "#ffffff00"}, {"time": 0.5, "color": "#ffffff00"}, {"time": 1.5, "color": "#ffffffff"}]},
            "scan": {"color": [{"time": 0, "color": "#ffffff00"}, {"time": 0.4, "color": "#ffffffff"}, {"time": 1.5, "color": "#ffffffff"},
                               {"time": 1.65, "color": "#ffffff00"}]},
        },
    }
    idle = {
        "duration": 1.6,
        "bones": {
            "body": {"translate": [{"time": 0, "y": 0}, {"time": 0.8, "y": 5}, {"time": 1.6, "y": 0}]},
            "flame": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 0.85, "y": 1.3}, {"time": 0.8, "x": 1, "y": 1},
                                {"time": 1.2, "x": 0.85, "y": 1.3}, {"time": 1.6, "x": 1, "y": 1}]},
        },
    }
    return {
        "scale": 0.01,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "flame", "parent": "body", "y": -62},
                  {"name": "frame", "parent": "root"}, {"name": "scan", "parent": "root", "y": -70}],
        "slots": [{"name": "frame", "bone": "frame", "attachment": "frame", "color": "#ffffff00"},
                  {"name": "flame", "bone": "flame", "attachment": "flame"},
                  {"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "scan", "bone": "scan", "attachment": "scan", "color": "#ffffff00"}],
        "skins": skins,
        "animations": {"construct": construct, "idle": idle},
    }


def drone_skeleton():
    skins = {"default": {}}
    for i in range(5):
        skins[f"drone{i + 1}"] = {"body": {"body": {"sprite": f"Sprites/Drones/Drone{i}"}}}
    return {"scale": 0.01, "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
            "slots": [{"name": "body", "bone": "body", "attachment": "body"}], "skins": skins,
            "animations": {"idle": {"duration": 1.4, "bones": {"body": {
                "translate": [{"time": 0, "y": 0}, {"time": 0.7, "y": 8}, {"time": 1.4, "y": 0}],
                "rotate": [{"time": 0, "angle": -4}, {"time": 0.7, "angle": 4}, {"time": 1.4, "angle": -4}]}}}}}


# --- Widgets -------------------------------------------------------------------------------------
def skel(name, pos, size, data, skin, anim="", scale=1.0, active=True, unscaled=False, units=None):
    c = {"type": "SkeletonGraphic", "SkeletonDataAsset": data, "InitialSkinName": skin, "AnimationName": anim, "Loop": True}
    if units:
        c["UnitsPerWorldUnit"] = units
    if unscaled:
        c["UnscaledTime"] = True
    o = node(name, [at(pos, size), c], active=active)
    if scale != 1.0:
        o["scale"] = scale
    return o


def small_label(name, value, size, pos, box, color=(1, 1, 1, 1), align="MiddleCenter", active=True, wrap=False, bold=True):
    return label(name, value, size, pos, box, color, align, active=active, wrap=wrap, bold=bold)


def price_button(name, sprite_path, pos, size, icon, value="0", active=True, caption_color=DARK_BROWN):
    return button(name, sprite_path, pos, size, caption=None, active=active, children=[
        pic("Icon", icon, (-size[0] / 2 + 44, 0), (52, 52)),
        label("Price", value, 34, (22, 0), (size[0] - 90, 50), caption_color),
    ])


KIND_NAMES = ["SHIP", "WING", "CORE"]
# The space between the top bar (124) and the tab bar (150) of the 720 x 1280 frame.
FRAME_SIZE = (720, 1006)
FRAME_POS = (0, (150 - 124) / 2)
ROW_COUNTS = [SHIP_COUNT, TINY_COUNT, CORE_COUNT]


def part_row(kind, base):
    n = ROW_COUNTS[kind]
    items = []
    step = 112
    x0 = -(n - 1) * step / 2
    for i in range(n):
        b = base + f"Row/Item{i}/"
        comp = {"type": "PartItem", "PartId": i, "PartType": kind, "Background": b + "Background",
                "ImageFocus": b + "Focus", "ImageCurrent": b + "Current"}
        kids = [pic("Background", U + "slot", (0, 0), (104, 104))]
        if kind == 0:
            kids.append(skel("Icon", (0, -2), (10, 10), f"Skeletons/Ships/ShipConstruct{i}", "lv1", scale=0.62))
            comp["SkeletonGraphicIcon"] = b + "Icon"
        elif kind == 1:
            kids.append(skel("Icon", (0, 4), (10, 10), "Skeletons/Tiny/TinyAsset", f"s{i + 1}", scale=1.0))
            comp["SkeletonGraphicIcon"] = b + "Icon"
        else:
            kids.append(pic("Icon", f"Sprites/PowerCores/PowerCore{i}_lv1", (0, 0), (80, 80), PreserveAspect=True))
            comp["ImageIcon"] = b + "Icon"
        kids += [pic("Focus", U + "slot_focus", (0, 0), (116, 116), active=False),
                 pic("Current", U + "current", (38, -38), (34, 34), active=False)]
        items.append(node(f"Item{i}", [at((x0 + i * step, 0), (104, 104)), image(WHITE, (0, 0, 0, 0), raycast=True),
                                       {"type": "Button"}, comp], kids))
    return node("Row", [at((0, -138), (720, 116), TOP), {"type": "SelectPart", "PartItems": [base + f"Row/Item{i}" for i in range(n)]}],
                items)


def upgrade_card(kind, base):
    c = base + "Card/"
    comp = {"type": "UpgradeItem", "SelectPart": base + "Row", "TextName": c + "Name", "TextDescription": c + "Description",
            "ImageStars": [c + f"Stars/Star{k}" for k in range(6)], "ImageLevel": [c + f"Info/Segments/Seg{k}" for k in range(10)],
            "ButtonUpgradeCoin": c + "ButtonUpgradeCoin", "ButtonUpgradeGem": c + "ButtonUpgradeGem",
            "TextPriceCoin": c + "ButtonUpgradeCoin/Price", "TextPriceGem": c + "ButtonUpgradeGem/Price",
            "TextCurrentLevel": c + "Info/Level", "TextMaxRank": c + "MaxRank", "ProgressBarPiece": c + "Info/Pieces",
            "ButtonUpgradeStar": c + "Info/ButtonEvolve", "ImageUp": c + "Info/Pieces/Up", "TextPower": c + "Info/Power/Value",
            "ImageDefault": c + "Default/Mark", "ButtonDefault": c + "Default/ButtonDefault",
            "ButtonSwicth": c + "Switch/ButtonSwicth", "ButtonSwicthFree": c + "Switch/ButtonSwicthFree",
            "TextSwicth": c + "Switch", "TextSelected": c + "Selected", "TextUpgrade": c + "UpgradeLabel",
            "Skills": [c + f"Skills/Skill{k}" for k in range(3)], "TextPriceSwitch": c + "Switch/ButtonSwicth/Price",
            "TextDiscount": c + "Discount", "EffectPowerUp": c + "View/Flash"}
    view = [pic("Halo", M + "halo", (0, 0), (300, 300))]
    if kind == 0:
        view.append(skel("Ship", (0, 16), (10, 10), "Skeletons/Ships/ShipConstruct0", "lv1", "idle", scale=1.5))
        comp["SkeletonGraphicIcon"] = c + "View/Ship"
        view.append(pic("Avatar", M + "pilot0", (-105, 110), (76, 76)))
        comp["ImageAvatar"] = c + "View/Avatar"
    elif kind == 1:
        view.append(skel("Ship", (0, 10), (10, 10), "Skeletons/Tiny/TinyAsset", "s1", "fly", scale=2.6))
        comp["SkeletonGraphicIcon"] = c + "View/Ship"
    else:
        view.append(pic("Core", "Sprites/PowerCores/PowerCore0_lv1", (0, 0), (190, 190), PreserveAspect=True))
        comp["ImagePowerCore1"] = c + "View/Core"
    view.append(pic("Flash", U + "glow", (0, 0), (300, 300), active=False))
    stars = [pic(f"Star{k}", KIT + "star", (-125 + 50 * k, 0), (42, 42)) for k in range(6)]
    segments = [pic(f"Seg{k}", U + "segment", (-135 + 30 * k, 0), (26, 18)) for k in range(10)]
    skills = []
    for k in range(3):
        skills.append(node(f"Skill{k}", [at((-170 + 170 * k, 8), (76, 76)), image(U + f"skill{kind}_0", raycast=True),
                                         {"type": "EventTrigger"}], [
            label("Name", ["SKILL", "RANK S", "RANK SS"][k], 18, (0, -50), (160, 24), (0.7, 0.85, 1, 1))]))
    info = node("Info", [at((165, 150), (320, 280))], [
        node("Power", [at((0, 100), (300, 54)), image(M + "bar", Type="Sliced")], [
            label("Name", "POWER", 24, (-80, 0), (120, 40), (0.7, 0.85, 1, 1)),
            label("Value", "0", 34, (60, 0), (160, 44), GOLD)]),
        label("Level", "0/40", 32, (0, 50), (300, 40)),
        node("Segments", [at((0, 16), (310, 20))], segments),
        node("Pieces", [at((0, -30), (230, 30)), {"type": "ProgressBar", "Progress": base + "Card/Info/Pieces/Fill",
                                                   "ProgressBkg": base + "Card/Info/Pieces/Back", "TextProgress": base + "Card/Info/Pieces/Value"}], [
            node("Back", [rect(*STRETCH), image(KIT + "bar_frame", Type="Sliced")]),
            node("Fill", [rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 0]), image(U + "piece_fill", Type="Sliced")]),
            label("Value", "0/40", 22, (0, 0), (200, 30)),
            pic("Piece", U + f"piece{kind}_0", (-140, 0), (44, 40)),
            pic("Up", U + "up", (150, 0), (34, 40), active=False)]),
        button("ButtonEvolve", M + "button_green", (0, -96), (250, 68), caption="EVOLVE", caption_size=32, caption_color=(1, 1, 1, 1)),
    ])
    kids = [
        label("Name", "", 44, (0, 356), (600, 56), GOLD),
        node("Stars", [at((0, 312), (320, 40))], stars),
        pic("MaxRank", U + "badge_red", (262, 356), (130, 44), sliced=True, active=False,
            children=[fill_label("Text", "MAX RANK", 20)]),
        node("View", [at((-170, 150), (300, 300))], view),
        info,
        label("Description", "", 22, (0, -34), (630, 60), (0.85, 0.9, 1, 1), wrap=True, bold=False),
        node("Skills", [at((0, -114), (600, 90))], skills),
        label("UpgradeLabel", "Upgrade (+1 Lvl):", 26, (0, -204), (400, 40), (0.7, 0.85, 1, 1)),
        pic("Discount", U + "badge_red", (250, -204), (110, 40), sliced=True, active=False, children=[fill_label("Text", "-15%", 22)]),
        price_button("ButtonUpgradeCoin", SHELL + "button", (-160, -262), (290, 84), SHELL + "coin"),
        price_button("ButtonUpgradeGem", M + "button_blue", (160, -262), (290, 84), SHELL + "gem", caption_color=(1, 1, 1, 1)),
        node("Switch", [at((-160, -350), (290, 72))], [
            price_button("ButtonSwicth", M + "button_green", (0, 0), (290, 72), SHELL + "coin", caption_color=(1, 1, 1, 1)),
            button("ButtonSwicthFree", M + "button_green", (0, 0), (290, 72), caption="USE NOW", caption_size=32,
                   caption_color=(1, 1, 1, 1)),
            label("Caption", "USE NOW", 16, (0, 46), (200, 20), (0.7, 0.85, 1, 1))]),
        pic("Selected", M + "bar", (-160, -350), (290, 66), sliced=True, active=False,
            children=[fill_label("Text", "IN USE", 30, (0.5, 1, 0.4, 1))]),
        node("Default", [at((160, -350), (290, 72))], [
            button("ButtonDefault", M + "button_blue", (0, 0), (290, 72), caption="SET DEFAULT", caption_size=30,
                   caption_color=(1, 1, 1, 1)),
            pic("Mark", M + "bar", (0, 0), (290, 70), sliced=True, active=False, children=[fill_label("Text", "DEFAULT", 30, GOLD)])]),
    ]
    return node("Card", [at((0, -604), (700, 800), TOP), image(U + "card", Type="Sliced"), comp], kids)


def upgrade_panel():
    pages = []
    for kind in range(3):
        name = ["Ships", "Wings", "Cores"][kind]
        base = "Frame/" + name + "/"
        pages.append(node(name, [rect(*STRETCH)], [part_row(kind, base), upgrade_card(kind, base)], active=kind == 0))
    tabs = [button(f"Tab{k}", U + ("subtab_focus" if k == 0 else "subtab_normal"), (-230 + 230 * k, -52), (214, 64), anchor=TOP,
                   caption=["MAIN SHIP", "WING SHIP", "POWER CORE"][k], caption_size=26, caption_color=(1, 1, 1, 1)) for k in range(3)]
    detail = node("SkillDetail", [at((0, -560), (620, 170), TOP), image(M + "row", Type="Sliced"),
                                  {"type": "CanvasGroup", "Alpha": 1, "BlocksRaycasts": False},
                                  {"type": "SkillDetail", "ImageIcon": "Frame/SkillDetail/Icon",
                                   "TextDes": "Frame/SkillDetail/Text", "CanvasGroup": "Frame/SkillDetail"}], [
        pic("Icon", U + "skill0_0", (-240, 0), (100, 100)),
        node("Text", [rect(C, C, [0, 0.5], [-170, 0], [460, 150]), text("", 24, (1, 1, 1, 1), "MiddleLeft", False, True)]),
    ], active=False)
    comp = {"type": "UpgradePanel", "ShipItems": "Frame/Ships/Card", "TinyShipItems": "Frame/Wings/Card",
            "PowerCoreItems": "Frame/Cores/Card", "UpgradeTab": "Frame/Tabs", "SkillDetail": "Frame/SkillDetail"}
    # The page's content sits in the space between the top bar and the tab bar, centred on a taller screen.
    return node("Upgrade", [rect([0, 0], [0, 1], C, [0, 0], [720, 0]), comp], [
        node("Frame", [at(FRAME_POS, FRAME_SIZE)], [
            node("Tabs", [rect(*STRETCH), {"type": "Tab", "Buttons": [f"Frame/Tabs/Tab{k}" for k in range(3)],
                                            "GameObjects": ["Frame/Ships", "Frame/Wings", "Frame/Cores"],
                                            "SpriteNormal": U + "subtab_normal", "SpriteFocus": U + "subtab_focus",
                                            "Value": 0}], tabs),
            *pages, detail])])


def cards_panel():
    buttons = []
    for t in range(7):
        buttons.append(button(f"Card{t}", U + f"card{t}_0", (-300 + 100 * t, -106), (90, 121), anchor=TOP, sliced=False))
    items = []
    for level in range(3):
        b = f"Frame/Detail/Levels/Level{level}/"
        items.append(node(f"Level{level}", [at((-190 + 190 * level, 0), (130, 200)), image(WHITE, (0, 0, 0, 0), raycast=True),
                                           {"type": "Button"},
                                           {"type": "CardItem", "Level": level, "ImageIcon": b + "Icon", "TextPercent": b + "Value",
                                            "ImageLock": b + "Lock", "ImageFocus": b + "Focus", "Button": f"Frame/Detail/Levels/Level{level}"}], [
            pic("Focus", M + "focus_frame", (0, 14), (140, 184), sliced=True, active=False),
            pic("Icon", U + f"card0_{level}", (0, 14), (124, 167)),
            pic("Lock", KIT + "lock", (0, 26), (46, 54), active=False),
            label("Value", "", 28, (0, -90), (150, 34), GOLD),
        ]))
    d = "Frame/Detail/"
    comp = {"type": "CardsPanel", "ButtonCards": [f"Frame/Cards/Card{t}" for t in range(7)],
            "CardItems": [d + f"Levels/Level{k}" for k in range(3)], "TotalValue": d + "Total", "TextName": d + "Name",
            "TextDes": d + "Description", "ValueCard": d + "Big/Value", "ButtonCoin": d + "ButtonCoin", "ButtonGem": d + "ButtonGem",
            "TextPriceCoin": d + "ButtonCoin/Price", "TextPriceGem": d + "ButtonGem/Price", "GoPurchased": d + "Owned",
            "CardSmallSize": [90, 121], "ImageCard": d + "Big/Picture", "TextRequireStar": d + "RequireStar/Text",
            "TextRequireVip": d + "RequireVip/Text", "ImageRequireVip": d + "RequireVip/Badge"}
    detail = node("Detail", [at((0, -601), (700, 790), TOP), image(U + "card", Type="Sliced")], [
        label("Name", "", 42, (0, 352), (640, 54), GOLD),
        label("Description", "", 22, (0, 310), (640, 34), (0.85, 0.9, 1, 1)),
        node("Big", [at((0, 160), (260, 260))], [
            pic("Glow", U + "glow", (0, 0), (320, 320)),
            pic("Picture", U + "card0_0", (0, 8), (168, 227)),
            label("Value", "", 36, (0, -134), (260, 44), GOLD)]),
        label("Total", "Total: 0%", 28, (0, -14), (500, 36), (0.5, 1, 0.4, 1)),
        node("Levels", [at((0, -150), (600, 200))], items),
        price_button("ButtonCoin", SHELL + "button", (-160, -315), (290, 84), SHELL + "coin"),
        price_button("ButtonGem", M + "button_blue", (160, -315), (290, 84), SHELL + "gem", caption_color=(1, 1, 1, 1)),
        pic("Owned", M + "bar", (0, -315), (360, 76), sliced=True, active=False, children=[
            pic("Check", M + "check", (-130, 0), (56, 56)), label("Text", "OWNED", 36, (20, 0), (220, 50), (0.5, 1, 0.4, 1))]),
        node("RequireStar", [at((-160, -315), (290, 76)), image(M + "bar", Type="Sliced")], [
            pic("Star", KIT + "star", (-110, 0), (40, 40)), label("Text", "", 22, (20, 0), (220, 36), (1, 0.6, 0.45, 1))], active=False),
        node("RequireVip", [at((0, -315), (500, 80))], [
            pic("Badge", U + "vip0", (-170, 0), (110, 66)), label("Text", "", 32, (50, 0), (340, 50), (1, 0.55, 0.4, 1))], active=False),
    ])
    return node("Cards", [rect([0, 0], [0, 1], C, [0, 0], [720, 0]), comp], [
        node("Frame", [at(FRAME_POS, FRAME_SIZE)], [node("Cards", [rect(*STRETCH)], buttons), detail])])


def part_art():
    comp = {"type": "PartArt",
            "PowerCoreSprites": [f"Sprites/PowerCores/PowerCore{i}_lv{r}" for r in (1, 2, 3) for i in range(4)],
            "ShipSkillSprites": [U + f"skill0_{i}" for i in range(SHIP_COUNT)] + [U + "skill0_S", U + "skill0_SS"],
            "TinySkillSprites": [U + f"skill1_{i}" for i in range(TINY_COUNT)] + [U + "skill1_S", U + "skill1_SS"],
            "CoreSkillSprites": [U + f"skill2_{i}" for i in range(CORE_COUNT)] + [U + "skill2_S", U + "skill2_SS"],
            "AvatarSprites": [M + f"pilot{i}" for i in range(6)],
            "SpriteShipItem": [U + f"piece0_{i}" for i in range(SHIP_COUNT)],
            "SpriteTinyShipItem": [U + f"piece1_{i}" for i in range(TINY_COUNT)],
            "PowerCore": [U + f"piece2_{i}" for i in range(CORE_COUNT)],
            "SpritesCardCommon": [U + f"card{t}_0" for t in range(7)],
            "SpritesCardRare": [U + f"card{t}_1" for t in range(7)],
            "SpritesCardLegend": [U + f"card{t}_2" for t in range(7)],
            "VipSprites": [U + f"vip{v}" for v in range(8)],
            "ShipsConstructAsset": [f"Skeletons/Ships/ShipConstruct{i}" for i in range(SHIP_COUNT)],
            "TinyAsset": "Skeletons/Tiny/TinyAsset", "DroneAsset": "Skeletons/Drones/DroneAsset"}
    return node("PartArt", [comp])


# --- Dialogs -------------------------------------------------------------------------------------
def before_after(g, y, size=(240, 240), ship_scale=1.3, tiny_scale=1.8):
    kids = []
    for side, x in (("Old", -150), ("New", 150)):
        kids.append(node(side, [at((x, 0), size)], [
            pic("Halo", M + "halo", (0, 0), (size[0] + 20, size[1] + 20)),
            skel("Ship", (0, 0), (10, 10), "Skeletons/Ships/ShipConstruct0", "lv1", "idle", scale=ship_scale, unscaled=True),
            skel("Tiny", (0, 0), (10, 10), "Skeletons/Tiny/TinyAsset", "s1", "fly", scale=tiny_scale, active=False, unscaled=True),
            pic("Core", "Sprites/PowerCores/PowerCore0_lv1", (0, 0), (150, 150), PreserveAspect=True, active=False)]))
    kids.append(pic("Arrow", U + "arrow", (0, 0), (80, 60)))
    return node("Parts", [at((0, y), (600, size[1]))], kids)


def pictures_fields(g):
    p = g + "Parts/"
    return {"PartOld": p + "Old/Ship", "PartNew": p + "New/Ship", "PartTinyOld": p + "Old/Tiny", "PartTinyNew": p + "New/Tiny",
            "ImagePowerCoreOld": p + "Old/Core", "ImagePowerCoreNew": p + "New/Core"}


def pieces_bar(path, y):
    return node("Pieces", [at((20, y), (360, 36)), {"type": "ProgressBar", "Progress": path + "Pieces/Fill",
                                                   "ProgressBkg": path + "Pieces/Back", "TextProgress": path + "Pieces/Value"}], [
        node("Back", [rect(*STRETCH), image(KIT + "bar_frame", Type="Sliced")]),
        node("Fill", [rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 0]), image(U + "piece_fill", Type="Sliced")]),
        label("Value", "0/40", 24, (0, 0), (200, 30)),
        pic("Piece", U + "piece0_0", (-210, 0), (56, 50))])


def dialog_evolution():
    g = "Group/"
    comp = {"type": "DialogEvolution", **pictures_fields(g), "TextOldPower": g + "Power/Old", "TextNewPower": g + "Power/New",
            "TextRank": g + "Rank/Value", "TextMorelevel": g + "Gains/Levels/Value", "TextSkill": g + "Skill/Text",
            "ImageSkill": g + "Skill/Icon", "ImageSkill2": g + "Gains/Skill/Icon",
            "ImageMoreStars": [g + "Gains/Stars/Star0", g + "Gains/Stars/Star1", g + "Gains/Stars/Third/Star2"],
            "ProgressBarPieces": g + "Pieces", "ImageIconPiece": g + "Pieces/Piece", "ButtonUpgrade": g + "ButtonUpgrade",
            "ButtonOffer": g + "ButtonOffer", "ButtonBack": g + "ButtonBack", "TextNeedMorePieces": g + "NeedMore"}
    return popup_root("DialogEvolution", comp, (640, 1000), [
        title_ribbon("EVOLUTION", group_h=1000),
        node("Rank", [at((0, 395), (300, 50))], [label("Caption", "TO RANK", 28, (-40, 0), (160, 40), (0.7, 0.85, 1, 1)),
                                                 label("Value", "S", 40, (70, 0), (80, 50), GOLD)]),
        before_after(g, 230),
        node("Power", [at((0, 80), (560, 56)), image(M + "bar", Type="Sliced")], [
            label("Caption", "POWER", 24, (-200, 0), (120, 40), (0.7, 0.85, 1, 1)),
            label("Old", "0", 32, (-60, 0), (140, 44)), pic("Arrow", U + "arrow", (40, 0), (48, 36)),
            label("New", "0", 34, (150, 0), (160, 44), (0.5, 1, 0.4, 1))]),
        node("Gains", [at((0, 0), (560, 80))], [
            node("Levels", [at((-190, 0), (170, 70)), image(M + "row", Type="Sliced")], [
                label("Caption", "MAX LV", 20, (0, 18), (150, 26), (0.7, 0.85, 1, 1)), label("Value", "+20", 30, (0, -12), (150, 36), GOLD)]),
            node("Stars", [at((0, 0), (170, 70)), image(M + "row", Type="Sliced")], [
                pic("Star0", KIT + "star", (-30, 0), (44, 44)), pic("Star1", KIT + "star", (30, 0), (44, 44)),
                node("Third", [at((0, 0), (60, 60))], [pic("Star2", KIT + "star", (0, 0), (44, 44))], active=False)]),
            node("Skill", [at((190, 0), (170, 70)), image(M + "row", Type="Sliced")], [
                pic("Icon", U + "skill0_S", (-48, 0), (56, 56)), label("Caption", "NEW SKILL", 18, (26, 0), (100, 40), (0.7, 0.85, 1, 1), wrap=True)]),
        ]),
        node("Skill", [at((0, -110), (560, 110)), image(M + "row", Type="Sliced")], [
            pic("Icon", U + "skill0_S", (-225, 0), (80, 80)),
            node("Text", [rect(C, C, [0, 0.5], [-170, 0], [420, 100]), text("", 22, (1, 1, 1, 1), "MiddleLeft", False, True)])]),
        pieces_bar(g, -210),
        label("NeedMore", "Collect 40 pieces to evolve", 24, (0, -252), (500, 34), (1, 0.55, 0.4, 1)),
        button("ButtonUpgrade", SHELL + "button", (0, -420), (320, 100), caption="EVOLVE", caption_size=44),
        button("ButtonOffer", M + "button_green", (0, -315), (360, 80), caption=None, children=[
            pic("Ad", U + "video", (-128, 0), (44, 36)), label("Label", "EVOLVE NOW", 30, (24, 0), (260, 44))]),
        button("ButtonBack", SHELL + "button_close", (290, 470), (72, 72), sliced=False),
    ])


def dialog_instant_evolution():
    g = "Group/"
    comp = {"type": "DialogInstantEvolution", **pictures_fields(g), "ImageIconPiece": g + "Piece",
            "ButtonBack": g + "ButtonBack", "ButtonPurchase": g + "ButtonPurchase"}
    return popup_root("DialogInstantEvolution", comp, (620, 700), [
        title_ribbon("INSTANT EVOLUTION", group_h=700, size=40),
        before_after(g, 150),
        pic("Piece", U + "piece0_0", (0, -40), (80, 72)),
        label("Text", "Watch a video and evolve at once,\nno pieces needed!", 28, (0, -130), (560, 80), wrap=True, bold=False),
        button("ButtonPurchase", M + "button_green", (0, -250), (340, 100), caption="WATCH & EVOLVE", caption_size=32,
               caption_color=(1, 1, 1, 1)),
        button("ButtonBack", SHELL + "button_close", (280, 320), (72, 72), sliced=False),
    ])


def dialog_replace_plane():
    g = "Group/"
    comp = {"type": "DialogReplacePlane", "ImageIcon": g + "Parts/Core", "SkeletonGraphicShip": g + "Parts/Ship",
            "SkeletonGraphicTiny": g + "Parts/Tiny", "ButtonCancel": g + "ButtonCancel", "ButtonOk": g + "ButtonOk",
            "ButtonFree": g + "ButtonFree", "TextPrice": g + "ButtonOk/Price"}
    return popup_root("DialogReplacePlane", comp, (600, 680), [
        title_ribbon("SET DEFAULT", group_h=680),
        node("Parts", [at((0, 140), (260, 260))], [
            pic("Halo", M + "halo", (0, 0), (280, 280)),
            skel("Ship", (0, 0), (10, 10), "Skeletons/Ships/ShipConstruct0", "lv1", "idle", scale=1.4, unscaled=True),
            skel("Tiny", (0, 0), (10, 10), "Skeletons/Tiny/TinyAsset", "s1", "fly", scale=2.0, active=False, unscaled=True),
            pic("Core", "Sprites/PowerCores/PowerCore0_lv1", (0, 0), (160, 160), PreserveAspect=True, active=False)]),
        label("Text", "Fly this part in every match from now on?", 28, (0, -60), (540, 80), wrap=True, bold=False),
        price_button("ButtonOk", SHELL + "button", (130, -200), (260, 96), SHELL + "gem"),
        button("ButtonFree", SHELL + "button", (130, -200), (260, 96), caption="FREE", caption_size=40, active=False),
        button("ButtonCancel", M + "button_grey", (-140, -200), (220, 96), caption="CANCEL", caption_size=32,
               caption_color=(1, 1, 1, 1)),
    ])


def dialog_new_device():
    g = "Group/"
    comp = {"type": "DialogNewDevice", "SpriteStar": M + "twinkle", "GlowImage": g + "Glow", "SkeletonGraphicIcon": g + "Ship",
            "PartTiny": g + "Tiny", "ImagePowerCore": g + "Core", "TextSuccess": g + "Success"}
    return node("DialogNewDevice", [rect(*STRETCH), {**comp, "Group": "Group", "BackgroundBlur": "Blur"}], [
        node("Blur", [rect(*STRETCH), image(WHITE, (0.0, 0.02, 0.08, 0.85), raycast=True)]),
        node("Group", [at((0, 40), (640, 800))], [
            pic("Glow", U + "glow", (0, 0), (620, 620)),
            node("Success", [at((0, 330), (600, 140))], [
                pic("Ribbon", M + "ribbon", (0, 0), (520, 100), sliced=True, children=[fill_label("Title", "NEW DEVICE!", 52)]),
                label("Sub", "Added to your hangar", 28, (0, -80), (500, 40), (0.8, 0.9, 1, 1), bold=False)]),
            skel("Ship", (0, 0), (10, 10), "Skeletons/Ships/ShipConstruct0", "lv1", "", scale=1.0, active=False, unscaled=True,
                 units=140),
            skel("Tiny", (0, 0), (10, 10), "Skeletons/Tiny/TinyAsset", "s1", "fly", scale=1.0, active=False, unscaled=True),
            pic("Core", "Sprites/PowerCores/PowerCore0_lv1", (0, 0), (240, 240), PreserveAspect=True, active=False),
        ]),
    ])


def dialog_drone():
    g = "Group/"
    items = []
    for i in range(5):
        b = g + f"Drones/Drone{i}/"
        items.append(node(f"Drone{i}", [at((-220 + 110 * i, 0), (104, 104)), image(WHITE, (0, 0, 0, 0), raycast=True), {"type": "Button"},
                                        {"type": "DroneItem", "DroneId": i, "Background": b + "Background",
                                         "SkeletonGraphicIcon": b + "Icon", "ImageFocus": b + "Focus"}], [
            pic("Background", U + "slot", (0, 0), (104, 104)),
            skel("Icon", (0, 0), (10, 10), "Skeletons/Drones/DroneAsset", f"drone{i + 1}", "idle", scale=0.8, unscaled=True),
            pic("Focus", U + "slot_focus", (0, 0), (116, 116), active=False)]))
    comp = {"type": "DialogDrone", "ButtonClose": g + "ButtonClose", "DroneItems": [g + f"Drones/Drone{i}" for i in range(5)],
            "DroneDetail": g + "Detail"}
    return popup_root("DialogDrone", comp, (640, 800), [
        title_ribbon("DRONES", group_h=800),
        node("Detail", [at((0, 120), (580, 420)), image(M + "row", Type="Sliced"),
                        {"type": "DroneDetail", "SkeletonGraphicIcon": g + "Detail/Drone", "TextName": g + "Detail/Name",
                         "TextDescription": g + "Detail/Description"}], [
            pic("Halo", M + "halo", (0, 80), (260, 260)),
            skel("Drone", (0, 80), (10, 10), "Skeletons/Drones/DroneAsset", "drone1", "idle", scale=1.6, unscaled=True),
            label("Name", "Drone 1", 40, (0, -80), (400, 50), GOLD),
            label("Description", "", 24, (0, -150), (540, 100), (0.85, 0.9, 1, 1), wrap=True, bold=False)]),
        node("Drones", [at((0, -190), (580, 120))], items),
        label("Hint", "Drones fly beside you from stage 25 on", 24, (0, -300), (560, 36), (0.7, 0.85, 1, 1), bold=False),
        ui.close_button(290, 370),
    ])


DIALOGS = {"DialogEvolution": dialog_evolution, "DialogInstantEvolution": dialog_instant_evolution,
           "DialogReplacePlane": dialog_replace_plane, "DialogNewDevice": dialog_new_device, "DialogDrone": dialog_drone}


def generate(out, args):
    make_sprites()
    for i, d in enumerate(art.SHIPS):
        for rank in range(3):
            SPRITES[f"Blueprint{i}_lv{rank + 1}"] = blueprint(art.ship_svg(d, rank))
    for name, body in SPRITES.items():
        out.text(f"{U}{name}.svg", body)
    for name, border in BORDERS.items():
        out.text(f"{U}{name}.sprite.json", json.dumps({"Border": border}) + "\n")
    for i in range(SHIP_COUNT):
        out.json(f"Skeletons/Ships/ShipConstruct{i}.json", construct_skeleton(i), indent=1)
    out.json("Skeletons/Drones/DroneAsset.json", drone_skeleton(), indent=1)
    out.json("Prefabs/UI/Upgrade/UpgradePanel.json", upgrade_panel())
    out.json("Prefabs/UI/Upgrade/CardsPanel.json", cards_panel())
    out.json("Prefabs/UI/Upgrade/PartArt.json", part_art())
    for name, build in DIALOGS.items():
        out.json(f"Prefabs/UI/Dialogs/{name}.json", build())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
