#!/usr/bin/env python3
"""Writes the reward and shop screens: the shop page and the quests page of the main scene
(built here, placed by gen_main_ui.py), the box, VIP, premium and purchase dialogs
(Prefabs/UI/Dialogs), the quest row template (Prefabs/UI/QuestItem), their pictures
(Sprites/UI/Shop) and the boxes' drop-rate tables (Data/BoxDropRate).

    python3 tools/gen_shop_ui.py [--out DIR] [--check]
"""
import math
import sys

import genlib
import gen_main_ui as ui
from gen_main_ui import (C, GOLD, KIT, M, SHELL, STRETCH, WHITE, at, button, fill_label, grad, image, label,
                         node, pic, popup_root, rect, star_path, svg, text, title_ribbon)

S = "Sprites/UI/Shop/"
SPRITES = {}
BORDERS = {}
WHITE_T = (1, 1, 1, 1)
ORANGE = (1, 0.53, 0.0, 1)
BOOSTERS = [M + f"booster{i}" for i in range(6)]
SHIP_ITEMS = [f"Sprites/Ships/Ship{i}_lv1" for i in range(6)]
TINY_ITEMS = [f"Sprites/Tiny/Tiny{i}_lv1" for i in range(6)]
CORE_ITEMS = [f"Sprites/PowerCores/PowerCore{i}_lv1" for i in range(4)]
BOX_SPRITES = [S + "chest0", S + "chest1", S + "chest2"]
PACKAGE_ICONS = [S + "crown"] + [S + f"gems{i}" for i in range(1, 7)] + [S + "starter"]
# Prize cards: boosters 0-5, coins 6-9, gems 10-11, energy 12.
ICON_PRIZE = BOOSTERS + [S + "coins1", S + "coins2", S + "coins3", S + "coins3", S + "gems1", S + "gems2",
                         SHELL + "energy"]
# Box rewards by kind 0..8: boosters, coins, gems, key.
ICON_REWARD_BOX = BOOSTERS + [S + "coins2", S + "gems2", S + "key"]
QUEST_ICONS = [S + f"quest{i}" for i in range(12)]
ACHIEVE_ICONS = [QUEST_ICONS[1], QUEST_ICONS[10], KIT + "star", M + "icon_cards", QUEST_ICONS[3], QUEST_ICONS[4],
                 QUEST_ICONS[5], QUEST_ICONS[9]]
ACHIEVE_NAMES = ["DESTROY ENEMIES", "DESTROY BOSSES", "COLLECT STARS", "UNLOCK CARDS", "UPGRADE THE SHIP",
                 "UPGRADE WING SHIPS", "UPGRADE POWER CORES", "PLAY MATCHES"]

# The drop-rate weights by reward kind (BoxItemType 0..11) of the normal, super and mega box.
# Each table adds up to 100. The super box's magnet weight is 15: the draw gives a magnet for
# the rolls no other weight covers, so 15 is its real share.
DROP_RATES = {
    "NormalDropRate": [10, 10, 10, 10, 5, 5, 25, 10, 0, 5, 5, 5],
    "SuperDropRate": [15, 5, 5, 5, 5, 5, 20, 5, 5, 10, 10, 10],
    "MegaDropRate": [0, 0, 0, 0, 0, 0, 35, 20, 0, 15, 15, 15],
}


def sprite(name, w, h, body, border=None):
    SPRITES[name] = svg(w, h, body)
    if border:
        BORDERS[name] = border


def chest(name, body_top, body_bottom, trim, gem):
    sprite(name, 200, 180, f'<defs>{grad("b", body_top, body_bottom)}{grad("l", body_top, trim)}</defs>'
           '<ellipse cx="100" cy="168" rx="86" ry="10" fill="#000000" fill-opacity="0.35"/>'
           f'<rect x="18" y="74" width="164" height="92" rx="12" fill="url(#b)" stroke="#1a0a2a" stroke-width="5"/>'
           f'<path d="M14 78 Q14 18 100 18 Q186 18 186 78 Z" fill="url(#l)" stroke="#1a0a2a" stroke-width="5"/>'
           f'<rect x="10" y="70" width="180" height="18" rx="6" fill="{trim}" stroke="#1a0a2a" stroke-width="4"/>'
           f'<rect x="86" y="18" width="28" height="148" fill="{trim}" stroke="#1a0a2a" stroke-width="3"/>'
           f'<rect x="80" y="84" width="40" height="44" rx="8" fill="{gem}" stroke="#1a0a2a" stroke-width="4"/>'
           '<circle cx="100" cy="102" r="6" fill="#1a0a2a"/>'
           '<path d="M30 40 Q60 26 90 24" stroke="#ffffff" stroke-opacity="0.45" stroke-width="6" fill="none" stroke-linecap="round"/>')


def coin_stack(n):
    body = []
    for k in range(n):
        x = 60 + (k - (n - 1) / 2) * 34
        for j in range(3 + k % 2):
            y = 120 - j * 16
            body.append(f'<ellipse cx="{x:.0f}" cy="{y + 6}" rx="28" ry="12" fill="#a86a00"/>'
                        f'<ellipse cx="{x:.0f}" cy="{y}" rx="28" ry="12" fill="#ffd23a" stroke="#a86a00" stroke-width="3"/>')
    body.append('<circle cx="60" cy="48" r="30" fill="#ffd23a" stroke="#a86a00" stroke-width="5"/>'
                '<circle cx="60" cy="48" r="19" fill="none" stroke="#fff3b0" stroke-width="4"/>'
                '<path d="M60 34 L60 62 M52 40 L68 40 M52 56 L68 56" stroke="#a86a00" stroke-width="5" stroke-linecap="round"/>')
    return "".join(body)


def gem_shape(cx, cy, r, top="#9af6ff", mid="#2ab8ff", edge="#0a3a8a"):
    return (f'<path d="M{cx - r} {cy - r * 0.3} L{cx - r * 0.5} {cy - r} L{cx + r * 0.5} {cy - r} L{cx + r} {cy - r * 0.3} '
            f'L{cx} {cy + r} Z" fill="{mid}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{cx - r} {cy - r * 0.3} L{cx + r} {cy - r * 0.3} L{cx} {cy + r} Z" fill="{top}" fill-opacity="0.45"/>'
            f'<path d="M{cx - r * 0.5} {cy - r} L{cx - r * 0.2} {cy - r * 0.3} L{cx} {cy - r} L{cx + r * 0.2} {cy - r * 0.3} '
            f'L{cx + r * 0.5} {cy - r}" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3"/>')


def make_sprites():
    chest("chest0", "#c98a4a", "#7a4a1a", "#e0b060", "#ffd23a")
    chest("chest1", "#6a9aff", "#2a3ab8", "#c0d8ff", "#ff5a8a")
    chest("chest2", "#ff6a9a", "#8a1a6a", "#ffd23a", "#7ff0ff")
    sprite("chest_open", 200, 180, f'<defs>{grad("b", "#ffe27a", "#e07a10")}<radialGradient id="r" cx="0.5" cy="0.5" r="0.5">'
           '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffd23a" stop-opacity="0"/></radialGradient></defs>'
           '<circle cx="100" cy="70" r="70" fill="url(#r)"/>'
           '<rect x="18" y="74" width="164" height="92" rx="12" fill="url(#b)" stroke="#5a2a00" stroke-width="5"/>'
           '<path d="M20 74 L40 20 L160 20 L180 74 Z" fill="#8a4a10" stroke="#5a2a00" stroke-width="5"/>')
    sprite("key", 120, 120, '<circle cx="40" cy="40" r="28" fill="#ffd23a" stroke="#8a5a00" stroke-width="6"/>'
           '<circle cx="40" cy="40" r="11" fill="#4a2a5a"/>'
           '<path d="M58 58 L104 104 M84 84 L96 72 M94 94 L106 82" stroke="#8a5a00" stroke-width="16" stroke-linecap="round"/>'
           '<path d="M58 58 L104 104 M84 84 L96 72 M94 94 L106 82" stroke="#ffd23a" stroke-width="8" stroke-linecap="round"/>')
    for i, n in enumerate([1, 2, 3], 1):
        sprite(f"coins{i}", 120, 140, coin_stack(n))
    for i in range(1, 7):
        count = [1, 2, 3, 4, 5, 7][i - 1]
        body = []
        for k in range(count):
            a = k * 2 * math.pi / max(count, 1)
            rr = 0 if count == 1 else 26 + (count > 5) * 6
            body.append(gem_shape(70 + rr * math.cos(a), 74 + rr * math.sin(a) * 0.7, 28 if count > 1 else 46))
        if i >= 5:
            body.insert(0, '<ellipse cx="70" cy="112" rx="60" ry="18" fill="#6a3a10" stroke="#2a1000" stroke-width="4"/>')
        sprite(f"gems{i}", 140, 140, "".join(body))
    sprite("crown", 160, 140, f'<defs>{grad("g", "#fff0a0", "#e09010")}</defs>'
           '<path d="M16 110 L8 36 L50 72 L80 20 L110 72 L152 36 L144 110 Z" fill="url(#g)" stroke="#7a4a00" stroke-width="6" stroke-linejoin="round"/>'
           '<rect x="14" y="106" width="132" height="22" rx="8" fill="#ffcf3a" stroke="#7a4a00" stroke-width="5"/>'
           '<circle cx="80" cy="84" r="12" fill="#ff3a6a"/><circle cx="44" cy="92" r="8" fill="#3ac0ff"/><circle cx="116" cy="92" r="8" fill="#3ac0ff"/>')
    sprite("starter", 160, 140, f'<defs>{grad("g", "#ff9ad0", "#c02a8a")}</defs>'
           '<rect x="18" y="44" width="124" height="88" rx="12" fill="url(#g)" stroke="#4a0a3a" stroke-width="5"/>'
           '<rect x="70" y="44" width="20" height="88" fill="#ffd23a"/><rect x="12" y="36" width="136" height="22" rx="8" fill="#ffb0e0" stroke="#4a0a3a" stroke-width="4"/>'
           '<path d="M80 36 Q50 0 40 24 Q44 38 80 36 Q110 0 120 24 Q116 38 80 36 Z" fill="#ffd23a" stroke="#8a5a00" stroke-width="3"/>')
    sprite("gift", 160, 160, f'<defs>{grad("g", "#7af0a0", "#1a9a4a")}</defs>'
           '<rect x="22" y="64" width="116" height="84" rx="10" fill="url(#g)" stroke="#0a3a1a" stroke-width="5"/>'
           '<rect x="14" y="48" width="132" height="26" rx="8" fill="#a0ffc0" stroke="#0a3a1a" stroke-width="4"/>'
           '<rect x="70" y="48" width="20" height="100" fill="#ff4a6a"/>'
           '<path d="M80 48 Q46 6 36 32 Q40 48 80 48 Q114 6 124 32 Q120 48 80 48 Z" fill="#ff4a6a" stroke="#7a0a1a" stroke-width="3"/>')
    sprite("card_back", 190, 250, f'<defs>{grad("g", "#ff7a3a", "#b02a1a")}</defs>'
           '<rect x="4" y="4" width="182" height="242" rx="20" fill="url(#g)" stroke="#ffe27a" stroke-width="5"/>'
           '<rect x="20" y="20" width="150" height="210" rx="14" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3"/>'
           f'<path d="{star_path(95, 125, 46)}" fill="#ffe27a" stroke="#8a3a00" stroke-width="4"/>'
           '<text x="95" y="138" font-family="sans-serif" font-weight="bold" font-size="34" text-anchor="middle" fill="#8a3a00">?</text>',
           border=[40, 40, 40, 40])
    sprite("video", 64, 64, '<rect x="4" y="12" width="56" height="40" rx="10" fill="#ff3a3a" stroke="#ffffff" stroke-width="4"/>'
           '<path d="M26 22 L42 32 L26 42 Z" fill="#ffffff"/>')
    # Cards and cells.
    sprite("card", 220, 300, f'<defs>{grad("g", "#2a4a9a", "#121f4a")}</defs>'
           '<rect x="4" y="4" width="212" height="292" rx="22" fill="url(#g)" stroke="#5a8aff" stroke-width="4"/>'
           '<rect x="14" y="14" width="192" height="40" rx="14" fill="#ffffff" fill-opacity="0.08"/>', border=[40, 60, 40, 40])
    sprite("card_gold", 220, 300, f'<defs>{grad("g", "#6a3a9a", "#2a1250")}</defs>'
           '<rect x="4" y="4" width="212" height="292" rx="22" fill="url(#g)" stroke="#ffcf3a" stroke-width="5"/>'
           '<rect x="14" y="14" width="192" height="40" rx="14" fill="#ffffff" fill-opacity="0.1"/>', border=[40, 60, 40, 40])
    sprite("header", 200, 56, f'<defs>{grad("g", "#ffcf3a", "#e07a10")}</defs>'
           '<path d="M0 8 L200 8 L188 30 L200 52 L0 52 L12 30 Z" fill="url(#g)"/>', border=[24, 8, 24, 8])
    sprite("cell", 120, 120, f'<defs>{grad("g", "#3a5aaa", "#1a2a5a")}</defs>'
           '<rect x="4" y="4" width="112" height="112" rx="18" fill="url(#g)" stroke="#8ab0ff" stroke-width="4"/>')
    sprite("cell_pieces", 120, 120, f'<defs>{grad("g", "#8a4ad8", "#3a1a6a")}</defs>'
           '<rect x="4" y="4" width="112" height="112" rx="18" fill="url(#g)" stroke="#e0a0ff" stroke-width="4"/>')
    sprite("pieces", 56, 56, '<path d="M8 8 L30 8 L30 20 Q38 14 40 24 Q38 32 30 28 L30 48 L8 48 Z" fill="#ffb13a" stroke="#5a2a00" stroke-width="3"/>'
           '<path d="M34 30 L50 30 L50 48 L34 48 Z" fill="#ffe27a" stroke="#5a2a00" stroke-width="3"/>')
    sprite("glow", 200, 200, '<defs><radialGradient id="r" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe27a" stop-opacity="0.9"/>'
           '<stop offset="1" stop-color="#ffb13a" stop-opacity="0"/></radialGradient></defs><circle cx="100" cy="100" r="100" fill="url(#r)"/>'
           + "".join(f'<path d="M100 100 L{100 + 100 * math.cos(a - 0.08):.0f} {100 + 100 * math.sin(a - 0.08):.0f} '
                     f'L{100 + 100 * math.cos(a + 0.08):.0f} {100 + 100 * math.sin(a + 0.08):.0f} Z" fill="#ffffff" fill-opacity="0.25"/>'
                     for a in [k * math.pi / 6 for k in range(12)]))
    sprite("sale", 120, 120, '<path d="' + star_path(60, 60, 58).replace("0.45", "0.45") + '" fill="#ff3a3a" stroke="#ffffff" stroke-width="4"/>')
    sprite("burst", 120, 120, "".join(f'<circle cx="{60 + 46 * math.cos(k * math.pi / 8):.0f}" cy="{60 + 46 * math.sin(k * math.pi / 8):.0f}" r="14" fill="#ff3a3a"/>'
                                     for k in range(16)) + '<circle cx="60" cy="60" r="48" fill="#ff3a3a" stroke="#ffffff" stroke-width="4"/>')
    sprite("sold", 200, 80, '<rect x="4" y="4" width="192" height="72" rx="14" fill="#1a1a1a" fill-opacity="0.8" stroke="#8a8a8a" stroke-width="4"/>')
    sprite("bar_back", 96, 32, '<rect x="2" y="2" width="92" height="28" rx="14" fill="#0a1430" stroke="#35558f" stroke-width="3"/>', border=[16, 14, 16, 14])
    sprite("bar_fill", 96, 32, f'<defs>{grad("g", "#9aff6a", "#2aa83a")}</defs><rect x="2" y="2" width="92" height="28" rx="14" fill="url(#g)"/>',
           border=[16, 14, 16, 14])
    sprite("bar_fill_gold", 96, 32, f'<defs>{grad("g", "#ffe27a", "#e08a10")}</defs><rect x="2" y="2" width="92" height="28" rx="14" fill="url(#g)"/>',
           border=[16, 14, 16, 14])
    for i, (a, b) in enumerate([("#7fd4ff", "#2a6ad8"), ("#c0e0ff", "#5a8ab8"), ("#9aff8a", "#2aa83a"), ("#ffe27a", "#e0a020"),
                                ("#ffb07a", "#d0601a"), ("#ff7a9a", "#b01c4a"), ("#e0a0ff", "#7a2ad8")]):
        sprite(f"vip{i}", 180, 180, f'<defs>{grad("g", a, b)}</defs>'
               f'<path d="M90 8 L162 40 L162 104 Q162 150 90 174 Q18 150 18 104 L18 40 Z" fill="url(#g)" stroke="#ffffff" stroke-width="6"/>'
               f'<path d="{star_path(90, 76, 30)}" fill="#ffffff" fill-opacity="0.9"/>'
               f'<text x="90" y="146" font-family="sans-serif" font-weight="bold" font-size="34" text-anchor="middle" fill="#ffffff">VIP {i + 1}</text>')
    sprite("card_legend", 120, 160, f'<defs>{grad("g", "#ffcf3a", "#c0600a")}</defs>'
           '<rect x="4" y="4" width="112" height="152" rx="14" fill="url(#g)" stroke="#ffffff" stroke-width="4"/>'
           f'<path d="{star_path(60, 72, 34)}" fill="#ffffff"/>'
           '<text x="60" y="140" font-family="sans-serif" font-weight="bold" font-size="20" text-anchor="middle" fill="#5a2a00">LEGEND</text>')
    quest_glyphs = [
        '<rect x="12" y="18" width="40" height="28" rx="6" fill="#ff3a3a"/><path d="M28 24 L40 32 L28 40 Z" fill="#fff"/>',
        '<circle cx="32" cy="32" r="20" fill="none" stroke="#ff5a5a" stroke-width="5"/><path d="M32 6 L32 58 M6 32 L58 32" stroke="#ff5a5a" stroke-width="5"/>',
        '<circle cx="32" cy="32" r="20" fill="none" stroke="#c07aff" stroke-width="5"/><path d="M20 32 Q26 22 32 32 Q38 42 44 32" stroke="#c07aff" stroke-width="5" fill="none"/>',
        '<path d="M32 6 L52 30 L40 30 L40 56 L24 56 L24 30 L12 30 Z" fill="#6ae05a"/>',
        '<path d="M32 6 L52 30 L40 30 L40 56 L24 56 L24 30 L12 30 Z" fill="#7fd4ff"/>',
        '<path d="M32 6 L52 30 L40 30 L40 56 L24 56 L24 30 L12 30 Z" fill="#ffb13a"/>',
        '<path d="M14 10 L50 10 L46 34 Q32 46 18 34 Z" fill="#ffd23a"/><rect x="26" y="44" width="12" height="8" fill="#ffd23a"/><rect x="18" y="52" width="28" height="6" rx="3" fill="#ffd23a"/>',
        '<path d="M36 4 L16 36 L30 36 L26 60 L48 26 L34 26 Z" fill="#ffe27a"/>',
        '<path d="M8 32 Q20 12 32 32 Q44 52 56 32 Q44 12 32 32 Q20 52 8 32 Z" fill="none" stroke="#7fd4ff" stroke-width="6"/>',
        '<path d="M32 8 L48 50 L32 42 L16 50 Z" fill="#7fd4ff"/>',
        '<path d="M10 36 L18 12 L28 28 L32 14 L36 28 L46 12 L54 36 Z" fill="#ff3a3a"/><rect x="12" y="36" width="40" height="16" rx="5" fill="#5a0606"/>',
        '<circle cx="32" cy="32" r="22" fill="#3ad0a0"/><path d="M32 18 L32 46 M18 32 L46 32" stroke="#fff" stroke-width="6"/>',
    ]
    for i, glyph in enumerate(quest_glyphs):
        sprite(f"quest{i}", 64, 64, glyph)
    sprite("done", 140, 70, '<rect x="4" y="4" width="132" height="62" rx="20" fill="#1a5a2a" stroke="#6ae05a" stroke-width="4"/>'
           '<path d="M26 36 L38 48 L60 22" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    sprite("combo", 100, 100, f'<defs>{grad("g", "#c07aff", "#5a1ab8")}</defs>'
           '<circle cx="50" cy="50" r="44" fill="url(#g)" stroke="#ffffff" stroke-width="5"/>' + gem_shape(50, 48, 22))


# --- Building blocks -------------------------------------------------------------------------
def caption(name, value, size, pos, box, color=WHITE_T, active=True, align="MiddleCenter"):
    return label(name, value, size, pos, box, color, align=align, active=active)


def price_button(name, pos, size, value, icon=None, green=True, active=True, children=()):
    kids = list(children)
    if icon:
        kids.append(pic("Icon", icon, (-size[0] / 2 + 34, 2), (44, 44)))
        kids.append(node("Label", [rect([0, 0], [1, 1], C, [20, 0], [-40, 0]), text(value, 30, WHITE_T)]))
    else:
        kids.append(fill_label("Label", value, 30, WHITE_T))
    return button(name, M + ("button_green" if green else "button_blue"), pos, size, children=kids, active=active)


def cell_sprites():
    return {"IconRewardBox": ICON_REWARD_BOX, "SpriteShipItem": SHIP_ITEMS, "SpriteTinyShipItem": TINY_ITEMS,
            "PowerCore": CORE_ITEMS}


def box_cell(name, pos, prefix):
    base = prefix + name + "/"
    comp = {"type": "BoxItem", "ImageBackground": base + "Bkg", "ImagePiece": base + "Bkg/Piece",
            "ImagIcon": base + "Bkg/Icon", "TextAmount": base + "Bkg/Amount", "SpriteBkgNormal": S + "cell",
            "SpriteBkgPieces": S + "cell_pieces", "GoEfect": base + "Bkg/Glow", **cell_sprites()}
    return node(name, [at(pos, (130, 150)), comp], [
        pic("Bkg", S + "cell", (0, 0), (130, 130), children=[
            pic("Glow", S + "glow", (0, 0), (190, 190), active=False),
            pic("Icon", BOOSTERS[0], (0, 8), (84, 84), PreserveAspect=True),
            pic("Piece", S + "pieces", (42, 42), (44, 44), active=False),
            label("Amount", "1", 30, (0, -52), (130, 40), GOLD),
        ]),
    ], active=False)


# --- Dialogs ---------------------------------------------------------------------------------
def dialog_box():
    g = "Group/"
    comp = {"type": "DialogBox", "ButtonBack": g + "ButtonBack", "ButtonOpenBoxNormal": g + "Normal/Button",
            "ButtonOpenBoxRare": g + "Super/Button", "ButtonOpenMega": g + "Mega/Button",
            "ButtonDropRate": g + "ButtonDropRate", "GoKey": g + "Mega/Keys", "TextKey": g + "Mega/Keys/Value",
            "TextNumNormalBox": g + "Normal/Count", "TextNumSuperBox": g + "Super/Count"}

    def column(name, x, sprite_path, title, price, icon):
        return node(name, [at((x, 20), (210, 520)), image(S + "card", Type="Sliced")], [
            caption("Title", title, 30, (0, 220), (200, 50), GOLD),
            pic("Chest", sprite_path, (0, 80), (180, 162)),
            caption("Count", "x0", 34, (60, 10), (120, 44), WHITE_T, active=False),
            caption("Hint", "OPEN", 24, (0, -40), (190, 40), (0.7, 0.85, 1, 1)),
            price_button("Button", (0, -180), (180, 86), price, icon),
        ])
    mega = column("Mega", 225, BOX_SPRITES[2], "MEGA BOX", "OPEN", None)
    mega["children"][-1]["active"] = False
    mega["children"].append(node("Keys", [at((0, -150), (190, 140))], [
        pic("Key", S + "key", (0, 20), (70, 70)),
        pic("Back", S + "bar_back", (0, -40), (170, 32), sliced=True),
        caption("Value", "0/20", 28, (0, -40), (170, 34)),
    ]))
    return popup_root("DialogBox", comp, (700, 820), [
        title_ribbon("BOXES", group_h=820),
        column("Normal", -225, BOX_SPRITES[0], "NORMAL BOX", "10,000", SHELL + "coin"),
        column("Super", 0, BOX_SPRITES[1], "SUPER BOX", "200", SHELL + "gem"),
        mega,
        caption("Tip", "Collect 20 keys to open a MEGA Box", 26, (0, -290), (640, 40), (0.7, 0.85, 1, 1)),
        button("ButtonDropRate", M + "button_blue", (0, -355), (300, 76), caption="DROP RATES", caption_size=30,
               caption_color=WHITE_T),
        button("ButtonBack", SHELL + "button_close", (322, 382), (84, 84), sliced=False),
    ])


def dialog_open_box():
    g = "Group/"
    cells = [box_cell(f"Item{i}", ((i % 3 - 1) * 170 if i < 3 else (i - 3.5) * 170, -30 if i < 3 else -200), g + "Items/")
             for i in range(5)]
    comp = {"type": "DialogOpenBox", "ImageChest": g + "Chest", "ButtonOpen": g + "ButtonOpen",
            "ButtonClose": g + "Next/ButtonClose", "TextYouGot": g + "YouGot", "TextBoxName": g + "Name",
            "TextNumBox": g + "Chest/Count", "BoxItems": [g + f"Items/Item{i}" for i in range(5)],
            "GoPayFree": g + "ButtonOpen/Free", "GoPayNormal": g + "ButtonOpen/Normal",
            "GoPaySuper": g + "ButtonOpen/Super", "GoPayMega": g + "ButtonOpen/Mega",
            "ButtonNext_Node": g + "Next", "BoxsSprite": BOX_SPRITES, "SpriteStar": M + "twinkle"}
    pay = lambda name, icon, value: node(name, [rect(*STRETCH)], [
        pic("Icon", icon, (-80, 2), (50, 50)), node("Label", [rect([0, 0], [1, 1], C, [24, 0], [-60, 0]),
                                                              text(value, 34, WHITE_T)])], active=False)
    return popup_root("DialogOpenBox", comp, (700, 1000), [
        pic("Glow", S + "glow", (0, 260), (520, 520)),
        title_ribbon("OPEN BOX", group_h=1000),
        caption("Name", "Normal Box", 44, (0, 400), (600, 60), GOLD),
        pic("Chest", BOX_SPRITES[0], (0, 230), (260, 234), children=[
            caption("Count", "x1", 36, (110, 90), (120, 50), WHITE_T)]),
        caption("YouGot", "YOU GOT", 40, (0, 90), (400, 56), GOLD, active=False),
        node("Items", [at((0, 0), (700, 500))], cells),
        button("ButtonOpen", M + "button_green", (0, -350), (300, 100), children=[
            node("Free", [rect(*STRETCH)], [fill_label("Label", "OPEN", 40, WHITE_T)], active=False),
            pay("Normal", SHELL + "coin", "10,000"), pay("Super", SHELL + "gem", "200"),
            pay("Mega", S + "key", "20"),
        ]),
        node("Next", [at((0, 0), (700, 1000))], [
            button("ButtonClose", SHELL + "button_close", (320, 470), (84, 84), sliced=False)], active=False),
    ])


def dialog_confirm_purchase():
    g = "Group/"
    comp = {"type": "DialogConfirmPurchase", "ButtonCancel": g + "ButtonCancel", "ButtonOk": g + "ButtonOk",
            "TextDes": g + "Des", "TextValue": g + "Icon/Value", "GoPieces": g + "Icon/Pieces", "ImageIcon": g + "Icon",
            "SpriteKey": S + "key", "BoxsSprite": BOX_SPRITES, "SpriteShipItem": SHIP_ITEMS,
            "SpriteTinyShipItem": TINY_ITEMS, "PowerCore": CORE_ITEMS}
    return popup_root("DialogConfirmPurchase", comp, (600, 640), [
        title_ribbon("SPECIAL OFFER", group_h=640),
        pic("Halo", S + "glow", (0, 120), (300, 300)),
        pic("Icon", BOX_SPRITES[1], (0, 120), (190, 170), PreserveAspect=True, children=[
            pic("Pieces", S + "pieces", (80, 70), (56, 56), active=False),
            caption("Value", "+1", 40, (60, -80), (160, 50), GOLD)]),
        node("Des", [at((0, -50), (540, 100)), text("SUPER BOX", 32, WHITE_T, wrap=True)]),
        price_button("ButtonOk", (120, -200), (220, 90), "0", SHELL + "gem"),
        button("ButtonCancel", M + "button_grey", (-120, -200), (200, 90), caption="CANCEL", caption_size=32,
               caption_color=WHITE_T),
    ])


def dialog_purchase_success():
    g = "Group/"
    comp = {"type": "DialogPurchaseSuccess", "ButtonOk": g + "ButtonOk", "ImagePackageIcon": g + "Icon",
            "TextValue": g + "Gems/Value", "TextVipPoint": g + "Vip", "GoCoin": g + "Coins",
            "IconPackage": PACKAGE_ICONS}
    return popup_root("DialogPurchaseSuccess", comp, (600, 640), [
        title_ribbon("THANK YOU!", group_h=640),
        pic("Halo", S + "glow", (0, 140), (320, 320)),
        pic("Icon", PACKAGE_ICONS[1], (0, 140), (180, 180), PreserveAspect=True),
        node("Gems", [at((0, -10), (400, 60))], [pic("Icon", SHELL + "gem", (-110, 0), (56, 56)),
                                                   caption("Value", "+0", 44, (30, 0), (260, 60), GOLD)]),
        node("Coins", [at((0, -70), (400, 60))], [pic("Icon", SHELL + "coin", (-110, 0), (56, 56)),
                                                    caption("Value", "+100,000", 40, (30, 0), (260, 60), GOLD)],
             active=False),
        caption("Vip", "+0 VIP POINT", 32, (0, -130), (400, 50), (0.8, 0.6, 1, 1)),
        button("ButtonOk", M + "button_green", (0, -230), (260, 90), caption="OK", caption_size=40, caption_color=WHITE_T),
    ])


def dialog_daily_premium():
    g = "Group/"
    comp = {"type": "DialogDailyPremium", "TextDay": g + "Day", "ButtonClaim": g + "ButtonClaim"}
    return popup_root("DialogDailyPremium", comp, (600, 620), [
        title_ribbon("PREMIUM GIFT", group_h=620),
        caption("Day", "DAY 1", 44, (0, 200), (400, 60), GOLD),
        pic("Halo", S + "glow", (0, 60), (320, 320)),
        pic("Gems", PACKAGE_ICONS[3], (0, 60), (190, 190)),
        caption("Value", "+400", 48, (0, -80), (300, 60), GOLD),
        caption("Hint", "Your premium gems for today", 26, (0, -130), (520, 40), (0.7, 0.85, 1, 1)),
        button("ButtonClaim", M + "button_green", (0, -220), (260, 90), caption="CLAIM", caption_size=40,
               caption_color=WHITE_T),
    ])


def dialog_premium():
    g = "Group/"
    comp = {"type": "DialogPremium", "ButtonClose": g + "ButtonClose", "ButtonBuy": g + "ButtonBuy",
            "TextPrice": g + "ButtonBuy/Label"}
    perks = ["1000 gems at once", "400 gems every day for 8 days", "Energy always full", "+500 VIP points"]
    return popup_root("DialogPremium", comp, (620, 820), [
        title_ribbon("PREMIUM", group_h=820),
        pic("Halo", S + "glow", (0, 240), (340, 340)),
        pic("Crown", S + "crown", (0, 240), (220, 192)),
        *[node(f"Perk{i}", [at((0, 60 - 70 * i), (540, 60)), image(M + "row", Type="Sliced")], [
            pic("Check", M + "check", (-236, 0), (44, 44)),
            node("Text", [rect(C, C, [0, 0.5], [-200, 0], [450, 50]),
                          dict(text(p, 28, align="MiddleLeft"), BestFit=True, MinSize=18)])])
          for i, p in enumerate(perks)],
        price_button("ButtonBuy", (0, -300), (320, 100), "0.01", S + "video"),
        button("ButtonClose", SHELL + "button_close", (282, 382), (84, 84), sliced=False),
    ])


def dialog_starter_package():
    g = "Group/"
    comp = {"type": "DialogStarterPackage", "ButtonBuy": g + "ButtonBuy", "ButtonClose": g + "ButtonClose"}
    items = [(SHELL + "gem", "2,000"), (SHELL + "coin", "100,000"), (S + "vip0", "1,000 VIP")]
    return popup_root("DialogStarterPackage", comp, (620, 760), [
        title_ribbon("STARTER PACK", red=True, group_h=760),
        pic("Halo", S + "glow", (0, 200), (320, 320)),
        pic("Box", S + "starter", (0, 200), (220, 192)),
        *[node(f"Item{i}", [at(((i - 1) * 190, -20), (170, 170)), image(S + "cell")], [
            pic("Icon", icon, (0, 18), (84, 84), PreserveAspect=True), caption("Value", v, 26, (0, -56), (170, 40), GOLD)])
          for i, (icon, v) in enumerate(items)],
        caption("Once", "ONE TIME OFFER", 30, (0, -150), (400, 44), ORANGE),
        price_button("ButtonBuy", (0, -260), (300, 100), "0.01"),
        button("ButtonClose", SHELL + "button_close", (282, 352), (84, 84), sliced=False),
    ])


def dialog_vip():
    g = "Group/"
    b = g + "Benefit/"
    page_w = 220
    comp = {"type": "DialogVip", "ButtonClose": g + "ButtonClose", "ButtonClaim": b + "ButtonClaim",
            "ButtonPrev": g + "ButtonPrev", "ButtonNext": g + "ButtonNext", "ClaimDisable": b + "ClaimDisable",
            "GoBenefit": g + "Benefit", "Vip1": g + "Vip1", "HorizontalScrollSnap": g + "Pages",
            "RewardItems": [b + "Coin", b + "Gem", b + "Card"],
            "TextBenefit": [b + "Benefit0/Text", b + "Benefit1/Text"], "TextVip": g + "Name",
            "ProgressBar": g + "Progress", "ImageAvatar": g + "Avatar/Icon",
            "SpritesCardLegend": [f"Sprites/UI/Upgrade/card{i}_2" for i in range(7)],
            "SpriteCharacters": ui.PILOTS}

    def reward(name, x, icon, value):
        return node(name, [at((x, -90), (170, 170)), image(S + "cell"),
                           {"type": "RewardItem", "ImageIcon": b + name + "/Icon", "Textvalue": b + name + "/Value"}], [
            pic("Icon", icon, (0, 16), (84, 84), PreserveAspect=True),
            caption("Value", value, 28, (0, -58), (170, 40), GOLD)])

    # One page per tier in a strip clipped to the panel: the focused badge in the middle, its
    # neighbours smaller and dimmed at the sides. The strip takes swipes over its whole width.
    pages = node("Pages", [at((0, 250), (620, 220)), image(WHITE, (0, 0, 0, 0), raycast=True),
                           {"type": "Mask", "ShowMaskGraphic": False},
                           {"type": "PageScroller", "Content": g + "Pages/Content", "Viewport": g + "Pages/View"}], [
        node("View", [at((0, 0), (page_w, 220))]),
        node("Content", [at((0, 0), (page_w, 220))],
             [node(f"Page{i}", [at((0, 0), (page_w, 220))], [pic("Badge", S + f"vip{i}", (0, 0), (190, 190))])
              for i in range(7)]),
    ])
    return popup_root("DialogVip", comp, (680, 1040), [
        title_ribbon("VIP", group_h=1040),
        # The player's pilot beside the way VIP points are earned.
        node("Avatar", [at((-230, 400), (120, 120)), image(S + "cell")], [pic("Icon", ui.PILOTS[0], (0, 0), (104, 104),
                                                                             PreserveAspect=True)]),
        node("Points", [rect(C, C, [0, 0.5], [-150, 400], [440, 100]),
                        text("Buy any pack to earn VIP points: every VIP level keeps its benefits.", 24,
                             (0.7, 0.85, 1, 1), align="MiddleLeft", wrap=True, bold=False)]),
        pages,
        caption("Name", "VIP 1", 34, (0, 122), (220, 44), GOLD),
        button("ButtonPrev", M + "back", (-170, 122), (64, 64), sliced=False),
        dict(node("ButtonNext", [at((170, 122), (64, 64)), image(M + "back", raycast=True), {"type": "Button"}]),
             scale=[-1, 1, 1]),
        node("Progress", [at((0, 60), (460, 40)),
                          {"type": "ProgressBar", "Progress": g + "Progress/Fill", "ProgressBkg": g + "Progress/Back",
                           "TextProgress": g + "Progress/Value"}], [
            pic("Back", S + "bar_back", (0, 0), (460, 40), sliced=True),
            node("Fill", [rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 40]), image(S + "bar_fill_gold", Type="Sliced")]),
            caption("Value", "0/100", 26, (0, 0), (440, 36))]),
        node("Benefit", [at((0, -200), (640, 600))], [
            *[node(f"Benefit{i}", [at((0, 180 - 70 * i), (600, 60)), image(M + "row", Type="Sliced")], [
                pic("Star", KIT + "star", (-270, 0), (40, 40)),
                node("Text", [rect(C, C, [0, 0.5], [-240, 0], [520, 50]),
                              dict(text("", 26, align="MiddleLeft"), BestFit=True, MinSize=16)])])
              for i in range(2)],
            caption("Rewards", "ONE-TIME REWARD", 30, (0, 50), (400, 44), GOLD),
            reward("Coin", -190, SHELL + "coin", "+0"), reward("Gem", 0, SHELL + "gem", "+0"),
            reward("Card", 190, S + "card_legend", "LEGEND"),
            button("ButtonClaim", M + "button_green", (0, -240), (260, 90), caption="CLAIM", caption_size=40,
                   caption_color=WHITE_T),
            node("ClaimDisable", [at((0, -240), (260, 90)), image(M + "button_grey", Type="Sliced")],
                 [fill_label("Label", "CLAIM", 40, (0.8, 0.8, 0.8, 1))]),
        ]),
        node("Vip1", [at((0, -200), (600, 400))], [
            node("Text", [rect(*STRETCH), text("Earn VIP points with every pack you buy. Each VIP level gives you lasting "
                                               "benefits and a one-time reward of coins, gems and a legendary card.",
                                               30, (0.85, 0.9, 1, 1), wrap=True)])], active=False),
        button("ButtonClose", SHELL + "button_close", (312, 502), (84, 84), sliced=False),
    ])


# --- Quest row template ----------------------------------------------------------------------
def quest_row(name, comp_type, extra=None, achieve=None, prefix=""):
    """A quest or achievement row (640 x 136); its fields relative to the row in a template, or
    under `prefix` (the row's own path) in the scene."""
    q = prefix
    comp = {"type": comp_type, "TextCoin": q + "Reward/Value", "TextContent": q + "Content",
            "TextProcess": q + "Bar/Value", "ImageProcess": q + "Bar/Fill", "ButtonGo": q + "ButtonGo",
            "ButtonClaim": q + "ButtonClaim", "GameObjectDone": q + "Done", "WProcess": 300,
            "ImageIcon": q + "IconFrame/Icon"}
    if extra:
        comp.update(extra)
    kids = [
        pic("IconFrame", S + "cell", (-262, 0), (100, 100), children=[pic("Icon", QUEST_ICONS[0], (0, 0), (64, 64))]),
        node("Content", [rect(C, C, [0, 0.5], [-200, 28], [310, 64]), text("QUEST", 21, align="MiddleLeft", wrap=True)]),
        node("Bar", [rect(C, C, [0, 0.5], [-200, -30], [300, 30])], [
            node("Back", [rect(*STRETCH), image(S + "bar_back", Type="Sliced")]),
            node("Fill", [rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 30]), image(S + "bar_fill", Type="Sliced")]),
            label("Value", "0/1", 22, (0, 0), (300, 30))]),
        node("Reward", [rect(C, C, C, [176, 30], [150, 44])], [
            pic("Icon", SHELL + ("gem" if achieve else "coin"), (-52, 0), (40, 40)),
            label("Value", "+0", 26, (20, 0), (110, 40), GOLD)]),
        button("ButtonGo", M + "button_blue", (200, -28), (150, 64), caption="GO", caption_size=30, caption_color=WHITE_T),
        button("ButtonClaim", M + "button_green", (200, -28), (150, 64), caption="CLAIM", caption_size=30,
               caption_color=WHITE_T, active=False),
        pic("Done", S + "done", (200, -28), (140, 70), active=False),
    ]
    if achieve:
        kids.append(node("Stars", [rect(C, C, C, [-262, -60], [110, 30])],
                         [pic(f"Star{k}", KIT + "star", ((k - 1) * 32, 0), (30, 30)) for k in range(3)]))
    return node(name, [rect([0.5, 1], [0.5, 1], C, [0, 0], [640, 136]), image(M + "row", raycast=True, Type="Sliced"),
                       comp], kids)


def quest_item_template():
    return quest_row("QuestItem", "QuestItem")


# --- Main-scene pages ------------------------------------------------------------------------
PAGE = "Canvas/SwipeMenu/Content/"


def section(name, title, y):
    return node(name, [rect([0.5, 1], [0.5, 1], C, [0, y], [420, 56]), image(S + "header", Type="Sliced")],
                [fill_label("Title", title, 30, (0.35, 0.13, 0.0, 1))])


def product_card(name, x, y, icon, value, price, product_id, gems, vip, price_icon=None, w=210, h=270, gold=False):
    comp = {"type": "ProductItem", "ProductId": product_id, "Value": gems, "VipPoint": vip, "Price": 0.99,
            "Button": "Buy", "TextPrice": "Buy/Label"} if product_id else None
    kids = [pic("Icon", icon, (0, 50), (116, 116), PreserveAspect=True),
            label("Value", value, 30, (0, -16), (w - 10, 40), GOLD)]
    if vip:
        kids.append(label("Vip", f"+{vip} VIP", 20, (0, -46), (w - 10, 28), (0.8, 0.6, 1, 1)))
    kids.append(price_button("Buy", (0, -h / 2 + 40), (w - 30, 64), price, price_icon))
    comps = [rect([0.5, 1], [0.5, 1], C, [x, y], [w, h]), image(S + ("card_gold" if gold else "card"), Type="Sliced")]
    if comp:
        comps.append(comp)
    return node(name, comps, kids)


def offer_card(i, x, y):
    base = "Offers/" + f"Offer{i}/"
    comp = {"type": "ItemOfferProduct", "TextPrice": "Buy/Label", "Button": "Buy", "TextOldPrice": "Old",
            "TextValue": "Icon/Value", "ImageIcon": "Icon", "GoAvaiable": "Buy", "GoPurchased": "Sold",
            "GoPieces": "Icon/Pieces", "SpriteKey": S + "key", "TextCurrentValue": "Have", "BoxsSprite": BOX_SPRITES,
            "SpriteShipItem": SHIP_ITEMS, "SpriteTinyShipItem": TINY_ITEMS, "PowerCore": CORE_ITEMS, "Index": i}
    return node(f"Offer{i}", [rect([0.5, 1], [0.5, 1], C, [x, y], [210, 290]), image(S + "card_gold", Type="Sliced"), comp], [
        pic("Icon", BOX_SPRITES[1], (0, 50), (120, 110), PreserveAspect=True, children=[
            pic("Pieces", S + "pieces", (50, 40), (44, 44), active=False),
            label("Value", "+1", 30, (40, -50), (120, 40), GOLD)]),
        label("Have", "0/40", 24, (0, -30), (190, 32), ORANGE),
        label("Old", "200", 22, (0, -62), (190, 28), (0.7, 0.7, 0.8, 1), active=False),
        price_button("Buy", (0, -105), (180, 64), "0", SHELL + "gem"),
        node("Sold", [at((0, -105), (180, 64)), image(S + "sold", Type="Sliced")], [fill_label("Label", "SOLD OUT", 26, (0.8, 0.8, 0.8, 1))],
             active=False),
    ])


LOCAL_REFS = {"ProductItem", "ProductItemSale", "ItemOfferProduct"}


def root_refs(n, path):
    """Turns the references of the item components below `n` (written relative to their own
    object, as a template would) into the scene's full paths; `path` is n's own path."""
    for comp in n["components"]:
        if comp.get("type") not in LOCAL_REFS:
            continue
        for key, value in comp.items():
            if key == "type" or not isinstance(value, str) or value.startswith(("Sprites/", "skyvane.")):
                continue
            comp[key] = path + "/" + value
    for child in n.get("children", []):
        root_refs(child, path + "/" + child["name"])
    return n


def shop_page():
    p = PAGE + "Shop/"
    c = p + "Scroll/Viewport/Content/"
    gem_ids = [f"skyvane.package.gem.{i}" for i in range(1, 7)]
    gem_values = [350, 950, 2000, 4100, 12000, 30000]
    gem_vip = [200, 500, 1000, 2000, 5000, 10000]
    comp = {"type": "ShopPanel", "ButtonVipInfo": c + "VipInfo/Button", "TextTimeReset": c + "Reset",
            "ScrollRect": p + "Scroll", "FreeGiftImage": c + "Gift/Icon", "GoClaimGift": c + "Gift/Claim",
            "GoClaimedGift": c + "Gift/Claimed", "ButtonFreeGift": c + "Gift/Claim", "TextValue": c + "Gift/Value",
            "ButtonBuyCoin1": c + "Coins/Coin0/Buy", "ButtonBuyCoin2": c + "Coins/Coin1/Buy",
            "ButtonBuyCoin3": c + "Coins/Coin2/Buy", "ButtonBuyDiamond": c + "FreeGems/Buy",
            "ProductItemSale": c + "Sale", "ProductPremium": c + "Premium",
            "ItemOfferProducts": [c + f"Offers/Offer{i}" for i in range(3)],
            "IconPrize": ICON_PRIZE, "BoxsSprite": BOX_SPRITES, "IconPackage": PACKAGE_ICONS}
    sale_comp = {"type": "ProductItemSale", "ProductId": gem_ids[0], "Button": "Buy", "TextPrice": "Buy/Label",
                 "TextOldValue": "Old", "TextValue": "Value", "ImageIcon": "Icon", "TextSale": "Badge/Label",
                 "TextVipPoint": "Vip", "GoAvaiable": "Buy", "GoPurchased": "Sold"}
    premium_comp = {"type": "ProductItem", "ProductId": "skyvane.product.premium", "Button": "Buy",
                    "TextPrice": "Buy/Label", "Value": 1000, "VipPoint": 500, "Price": 4.99}
    y = -20
    kids = [label("Title", "SHOP", 56, (0, y - 30), (400, 70), GOLD, anchor=(0.5, 1)),
            node("Reset", [rect([0.5, 1], [0.5, 1], C, [0, y - 80], [500, 36]), text("RESET IN 00:00:00", 24, (0.7, 0.85, 1, 1))]),
            node("VipInfo", [rect([0.5, 1], [0.5, 1], C, [260, y - 50], [170, 70])], [
                button("Button", M + "button_blue", (0, 0), (160, 64), caption="VIP INFO", caption_size=24,
                       caption_color=WHITE_T)])]
    y -= 150
    kids.append(section("FreeHeader", "DAILY FREE", y))
    y -= 200
    kids.append(node("Gift", [rect([0.5, 1], [0.5, 1], C, [-170, y], [320, 320]), image(S + "card_gold", Type="Sliced")], [
        label("Title", "FREE GIFT", 28, (0, 130), (300, 40), WHITE_T),
        pic("Halo", S + "glow", (0, 30), (220, 220)),
        pic("Icon", S + "coins2", (0, 30), (130, 130), PreserveAspect=True),
        label("Value", "+0", 34, (0, -60), (300, 44), GOLD),
        button("Claim", M + "button_green", (0, -118), (240, 68), caption="CLAIM", caption_size=32, caption_color=WHITE_T),
        node("Claimed", [at((0, -118), (240, 68)), image(M + "button_grey", Type="Sliced")],
             [fill_label("Label", "CLAIMED", 30, (0.85, 0.85, 0.85, 1))], active=False),
    ]))
    kids.append(node("FreeGems", [rect([0.5, 1], [0.5, 1], C, [170, y], [320, 320]), image(S + "card", Type="Sliced")], [
        label("Title", "FREE GEMS", 28, (0, 130), (300, 40), WHITE_T),
        pic("Icon", S + "gems4", (0, 30), (140, 140)),
        label("Value", "+10,000", 34, (0, -60), (300, 44), GOLD),
        price_button("Buy", (0, -118), (240, 68), "WATCH", S + "video"),
    ]))
    y -= 210
    kids.append(section("SaleHeader", "DAILY SALE", y))
    y -= 130
    kids.append(node("Sale", [rect([0.5, 1], [0.5, 1], C, [0, y], [660, 190]), image(S + "card_gold", Type="Sliced"), sale_comp], [
        pic("Icon", S + "gems3", (-230, 0), (150, 150)),
        pic("Badge", S + "burst", (-160, 60), (90, 90), children=[fill_label("Label", "x2", 32, WHITE_T)]),
        label("Old", "2,000", 28, (0, 44), (240, 36), (0.7, 0.7, 0.8, 1)),
        pic("Strike", WHITE, (0, 44), (120, 4), color=(1, 0.3, 0.3, 1)),
        label("Value", "4,000", 48, (0, -4), (260, 56), GOLD),
        label("Vip", "+1000 VIP POINT", 22, (0, -50), (260, 30), (0.8, 0.6, 1, 1)),
        price_button("Buy", (220, -10), (170, 80), "0.01"),
        node("Sold", [at((220, -10), (170, 80)), image(S + "sold", Type="Sliced")], [fill_label("Label", "BOUGHT", 28, (0.85, 0.85, 0.85, 1))],
             active=False),
    ]))
    y -= 210
    kids.append(node("Premium", [rect([0.5, 1], [0.5, 1], C, [0, y], [660, 190]), image(S + "card", Type="Sliced"), premium_comp], [
        pic("Icon", S + "crown", (-230, 0), (160, 140)),
        label("Title", "PREMIUM", 44, (0, 40), (300, 56), GOLD),
        node("Text", [at((-10, -24), (280, 70)), text("400 GEMS A DAY\nFULL ENERGY", 22, (0.85, 0.9, 1, 1), wrap=True)]),
        price_button("Buy", (220, -10), (170, 80), "0.01", S + "video"),
    ]))
    y -= 150
    kids.append(section("OfferHeader", "SPECIAL OFFERS", y))
    y -= 180
    kids.append(node("Offers", [rect([0.5, 1], [0.5, 1], C, [0, y], [700, 300])],
                     [offer_card(i, (i - 1) * 225, -150) for i in range(3)]))
    y -= 200
    kids.append(section("GemHeader", "GEMS", y))
    y -= 170
    gems = []
    for i in range(6):
        gy = y - (i // 3) * 290
        gems.append(product_card(f"Gem{i}", (i % 3 - 1) * 225, gy, PACKAGE_ICONS[i + 1], f"{gem_values[i]:,}", "0.01",
                                 gem_ids[i], gem_values[i], gem_vip[i], S + "video", gold=i >= 4))
    kids.append(node("Gems", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0])], gems))
    y -= 290 + 190
    kids.append(section("CoinHeader", "COINS", y))
    y -= 170
    coins = [product_card(f"Coin{i}", (i - 1) * 225, y, S + f"coins{i + 1}", f"{c:,}", f"{g:,}", None, 0, 0, SHELL + "gem")
             for i, (g, c) in enumerate(zip([100, 1000, 5000], [5000, 70000, 500000]))]
    kids.append(node("Coins", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0])], coins))
    height = -(y - 170)
    return root_refs(node("Shop", [rect([0, 0], [0, 1], C, [0, 0], [720, 0]), comp], [
        node("Scroll", [rect([0, 0], [1, 1], C, [0, -7], [0, -274]), image(WHITE, (0, 0, 0, 0), raycast=True),
                        {"type": "ScrollRect", "Content": p + "Scroll/Viewport/Content", "Viewport": p + "Scroll/Viewport",
                         "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [
            node("Viewport", [rect(*STRETCH), {"type": "Mask"}], [
                node("Content", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, height])], kids)]),
        ]),
    ]), PAGE + "Shop")


def quests_page():
    p = PAGE + "Quests/"
    d = p + "Daily/"
    a = p + "Achieve/"
    comp = {"type": "AchievPanel", "QuestItemPrefab": "Prefabs/UI/QuestItem", "TextTimeReset": d + "Reset",
            "QuestContent": d + "Scroll/Viewport/Content", "AchieveContent": a + "Scroll/Viewport/Content",
            "AchieveItems": [a + f"Scroll/Viewport/Content/Achieve{i}" for i in range(8)],
            "ButtonBonusQuests": [d + f"Combo/Bonus{j}" for j in range(3)], "ImageProcessQuest": d + "Combo/Bar/Fill",
            "WProcessQuest": 560, "AchievTab": p + "Tabs", "VipRequire": d + "VipRequire", "QuestSprites": QUEST_ICONS,
            "TextBonus": [d + f"Combo/Bonus{j}/Value" for j in range(3)], "RowStep": 150}
    achieve_rows = []
    for i, name in enumerate(ACHIEVE_NAMES):
        rp = a + f"Scroll/Viewport/Content/Achieve{i}/"
        row = quest_row(f"Achieve{i}", "AchievItem", {
            "ImageStars": [rp + f"Stars/Star{k}" for k in range(3)], "IconNormal": [ACHIEVE_ICONS[i]] * 3,
            "IconDiable": [ACHIEVE_ICONS[i]], "Index": i}, achieve=True, prefix=rp)
        row["children"][0]["children"][0]["components"][1]["Sprite"] = ACHIEVE_ICONS[i]
        row["components"][0]["AnchoredPosition"] = [0, -150 * i - 75]
        row["children"][1]["components"][1]["Text"] = name
        achieve_rows.append(row)

    def scroll(path, kids, top):
        return node("Scroll", [rect([0, 0], [1, 1], C, [0, -top / 2], [0, -top]), image(WHITE, (0, 0, 0, 0), raycast=True),
                               {"type": "ScrollRect", "Content": path + "Scroll/Viewport/Content",
                                "Viewport": path + "Scroll/Viewport", "Horizontal": False, "Vertical": True,
                                "MovementType": "Clamped"}], [
            node("Viewport", [rect(*STRETCH), {"type": "Mask"}], [
                node("Content", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 20 + 150 * len(kids)])], kids)])])

    combo = node("Combo", [rect([0.5, 1], [0.5, 1], C, [0, -100], [660, 170]), image(M + "row", Type="Sliced")], [
        label("Title", "DAILY COMBO", 26, (0, 62), (300, 34), GOLD),
        node("Bar", [at((-30, -18), (560, 32))], [
            node("Back", [rect(*STRETCH), image(S + "bar_back", Type="Sliced")]),
            node("Fill", [rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 32]), image(S + "bar_fill_gold", Type="Sliced")])]),
        *[node(f"Bonus{j}", [at((-310 + 560 * (2 * (j + 1)) / 6, -18), (80, 80)), image(S + "combo", raycast=True),
                             {"type": "Button"}], [label("Value", "+5", 24, (0, -50), (100, 30), GOLD),
                                                   label("Need", f"{2 * (j + 1)} QUESTS", 18, (0, 50), (120, 24), WHITE_T)])
          for j in range(3)],
    ])
    daily = node("Daily", [rect([0, 0], [1, 1], C, [0, -135], [0, -270])], [
        node("Reset", [rect([0.5, 1], [0.5, 1], C, [0, -5], [600, 36]), text("RESET IN 00:00:00", 24, (0.7, 0.85, 1, 1))]),
        combo,
        node("VipRequire", [rect([0.5, 0], [0.5, 0], C, [0, 20], [600, 36]),
                            text("VIP 3 adds one more daily quest", 22, (0.8, 0.6, 1, 1))]),
        node("ScrollHolder", [rect([0, 0], [1, 1], C, [0, -95], [0, -230])], []),
    ])
    # The quest rows' list sits under the combo panel.
    daily["children"][3] = scroll(d, [], 0)
    daily["children"][3]["components"][0] = rect([0, 0], [1, 1], C, [0, -110], [0, -260])
    achieve = node("Achieve", [rect([0, 0], [1, 1], C, [0, -135], [0, -270])], [scroll(a, achieve_rows, 0)], active=False)
    tabs = node("Tabs", [rect([0.5, 1], [0.5, 1], C, [0, -175], [660, 76]),
                         {"type": "Tab", "Buttons": [p + "Tabs/Tab0", p + "Tabs/Tab1"], "GameObjects": [d[:-1], a[:-1]],
                          "SpriteNormal": M + "button_blue", "SpriteFocus": M + "button_green", "Value": 0}], [
        button("Tab0", M + "button_green", (-165, 0), (320, 72), caption="DAILY QUESTS", caption_size=28, caption_color=WHITE_T),
        button("Tab1", M + "button_blue", (165, 0), (320, 72), caption="ACHIEVEMENTS", caption_size=28, caption_color=WHITE_T),
    ])
    return node("Quests", [rect([0, 0], [0, 1], C, [0, 0], [720, 0]), comp], [tabs, daily, achieve])


def prize_card(name, x, y, card_id, with_button, prefix):
    base = prefix + name + "/"
    comp = {"type": "DailyBonusItem", "Id": card_id, "Content": base + "Content", "ImageBack": base + "Content/Back",
            "ImageFront": base + "Content/Front", "ImageFocus": base + "Content/Focus", "ImageBlur": base + "Content/Blur",
            "ImageIcon": base + "Content/Icon", "TextValue": base + "Content/Value"}
    comps = [at((x, y), (190, 250)), comp]
    if with_button:
        comp["Button"] = base
        comps[1:1] = [image(WHITE, (0, 0, 0, 0), raycast=True), {"type": "Button"}]
        comp["Button"] = base[:-1]
    return node(name, comps, [node("Content", [rect(*STRETCH)], [
        pic("Front", S + "card", (0, 0), (190, 250), sliced=True, active=False),
        pic("Focus", S + "card_gold", (0, 0), (190, 250), sliced=True, active=False),
        pic("Icon", ICON_PRIZE[0], (0, 20), (110, 110), PreserveAspect=True, active=False),
        label("Value", "+0", 32, (0, -80), (180, 44), GOLD, active=False),
        # The dimming of a card not picked, in the card's own rounded shape.
        pic("Blur", S + "card", (0, 0), (190, 250), color=(0, 0, 0, 0.45), sliced=True, active=False),
        pic("Back", S + "card_back", (0, 0), (190, 250), sliced=True),
    ])])


def dialog_open_chest():
    g = "Group/"
    comp = {"type": "DialogOpenChest", "ButtonOpen": g + "ButtonOpen", "ButtonClaim": g + "ButtonClaim",
            "ImageChest": g + "ChestSpot/Chest/Closed", "ImageChestOpen": g + "ChestSpot/Chest/Open",
            "Chest": g + "ChestSpot/Chest",
            "Cards": [g + f"Cards/Card{j}" for j in range(3)], "IconPrize": ICON_PRIZE,
            "SpriteStar": M + "twinkle"}
    return popup_root("DialogOpenChest", comp, (680, 900), [
        title_ribbon("STAR CHEST", group_h=900),
        pic("Glow", S + "glow", (0, 230), (440, 440)),
        # The chest shakes and hops inside its spot; the cards fly out of the open one.
        node("ChestSpot", [at((0, 230), (260, 234))], [node("Chest", [at((0, 0), (260, 234))], [
            pic("Closed", BOX_SPRITES[2], (0, 0), (260, 234)),
            pic("Open", S + "chest_open", (0, 0), (260, 234), active=False)])]),
        node("Cards", [at((0, -90), (680, 260))], [prize_card(f"Card{j}", (j - 1) * 210, 0, j, False, g + "Cards/")
                                                    for j in range(3)]),
        button("ButtonOpen", M + "button_green", (0, -330), (280, 96), caption="OPEN", caption_size=40, caption_color=WHITE_T),
        button("ButtonClaim", M + "button_green", (0, -330), (280, 96), caption="CLAIM", caption_size=40,
               caption_color=WHITE_T, active=False),
    ])


def dialog_daily_bonus():
    g = "Group/"
    comp = {"type": "DialogDailyBonus", "Text": g + "Text", "ButtonClaim": g + "ButtonClaim",
            "Items": [g + f"Cards/Card{j}" for j in range(6)], "IconPrize": ICON_PRIZE,
            "SpriteStar": M + "twinkle", "ImageAvatar": g + "Avatar/Icon", "SpriteCharacters": ui.PILOTS}
    cards = [prize_card(f"Card{j}", (j % 3 - 1) * 205, 140 - (j // 3) * 270, j, True, g + "Cards/") for j in range(6)]
    return popup_root("DialogDailyBonus", comp, (680, 1000), [
        title_ribbon("DAILY BONUS", group_h=1000),
        # The player's pilot says it.
        node("Avatar", [at((-250, 370), (110, 110)), image(S + "cell")], [pic("Icon", ui.PILOTS[0], (0, 0), (96, 96),
                                                                             PreserveAspect=True)]),
        node("Text", [at((60, 370), (480, 100)), text("PICK A CARD TO GET YOUR PRIZE!", 30, GOLD, wrap=True)]),
        node("Cards", [at((0, 0), (680, 600))], cards),
        button("ButtonClaim", M + "button_green", (0, -400), (280, 96), caption="CLAIM", caption_size=40,
               caption_color=WHITE_T, active=False, cancel=True),
    ])


DIALOGS = {
    "DialogOpenChest": dialog_open_chest, "DialogDailyBonus": dialog_daily_bonus,
    "DialogBox": dialog_box, "DialogOpenBox": dialog_open_box, "DialogConfirmPurchase": dialog_confirm_purchase,
    "DialogPurchaseSuccess": dialog_purchase_success, "DialogDailyPremium": dialog_daily_premium,
    "DialogPremium": dialog_premium, "DialogStarterPackage": dialog_starter_package, "DialogVip": dialog_vip,
}


def generate(out, args):
    make_sprites()
    for name, body in SPRITES.items():
        out.text(f"Sprites/UI/Shop/{name}.svg", body)
    for name, border in BORDERS.items():
        out.text(f"Sprites/UI/Shop/{name}.sprite.json", ui.json.dumps({"Border": border}) + "\n")
    out.json("Data/BoxDropRate.json", {"$type": "BoxDropRate", **DROP_RATES})
    for name, build in DIALOGS.items():
        out.json(f"Prefabs/UI/Dialogs/{name}.json", build())
    out.json("Prefabs/UI/QuestItem.json", quest_item_template())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
