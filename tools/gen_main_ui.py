#!/usr/bin/env python3
"""Writes the main scene (Scenes/Main), the dialog templates of the loop between matches
(Prefabs/UI/Dialogs) and their pictures (Sprites/UI/Main).

    python3 tools/gen_main_ui.py [--out DIR] [--check]

The main scene: a top bar (energy, coins, gems, settings), the five-page swipe menu (cards,
upgrades, home, quests, shop) with its tab bar, and the full-screen states over it: the stage
map with fifty nodes, the two start dialogs and the two result screens. Layouts are for the
720 x 1280 design frame; bars anchor to the screen's top and bottom, so taller screens get
more room in the middle.
"""
import json
import math
import sys

import genlib


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def grad(id_, top, bottom, y1=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="{y1}" x2="0" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


STAR = "M{cx} {t} L{a} {b} L{c} {b} L{d} {e} L{f} {g} L{cx} {h} L{i} {g} L{j} {e} L{k} {b} L{l} {b} Z"


def star_path(cx, cy, r):
    pts = []
    for k in range(10):
        ang = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(ang):.1f} {cy + rr * math.sin(ang):.1f}")
    return "M" + " L".join(pts) + " Z"


# --- Pictures ------------------------------------------------------------------------------------
SPRITES = {}
BORDERS = {}


def sprite(name, w, h, body, border=None):
    SPRITES[name] = svg(w, h, body)
    if border:
        BORDERS[name] = border


def make_sprites():
    # Tab bar: the unfocused and the focused button (their sizes are the buttons' sizes).
    sprite("tab_normal", 136, 112, f'<defs>{grad("g", "#1f3266", "#101a3d")}</defs>'
           '<rect x="2" y="2" width="132" height="108" rx="18" fill="url(#g)" stroke="#3f66b8" stroke-width="3"/>')
    sprite("tab_focus", 176, 132, f'<defs>{grad("g", "#ffd35c", "#f28a1e")}</defs>'
           '<rect x="2" y="6" width="172" height="124" rx="22" fill="#8a3d08"/>'
           '<rect x="2" y="2" width="172" height="122" rx="22" fill="url(#g)"/>'
           '<rect x="14" y="8" width="148" height="14" rx="7" fill="#ffffff" fill-opacity="0.35"/>')
    icons = {
        "icon_cards": '<rect x="10" y="14" width="30" height="40" rx="5" fill="#7fd4ff" transform="rotate(-12 25 34)"/>'
                      '<rect x="24" y="10" width="30" height="40" rx="5" fill="#ffffff" stroke="#2a4a8a" stroke-width="3"/>'
                      '<path d="' + star_path(39, 30, 9) + '" fill="#ffb13a"/>',
        "icon_upgrade": '<path d="M32 6 L56 32 L42 32 L42 56 L22 56 L22 32 L8 32 Z" fill="#6ae05a" stroke="#1e6a1a" stroke-width="3" stroke-linejoin="round"/>',
        "icon_home": '<path d="M32 14 L44 34 L56 40 L44 44 L38 58 L32 50 L26 58 L20 44 L8 40 L20 34 Z" fill="#7fd4ff" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>'
                     '<circle cx="32" cy="36" r="5" fill="#ffffff"/>',
        "icon_quests": '<rect x="12" y="8" width="40" height="50" rx="6" fill="#f3e2b8" stroke="#8a6a2a" stroke-width="3"/>'
                       '<path d="M20 22 L44 22 M20 32 L44 32 M20 42 L36 42" stroke="#8a6a2a" stroke-width="4" stroke-linecap="round"/>',
        "icon_shop": '<path d="M10 22 L54 22 L50 56 L14 56 Z" fill="#ff7a9a" stroke="#7a1a3a" stroke-width="3" stroke-linejoin="round"/>'
                     '<path d="M22 26 L22 18 A10 10 0 0 1 42 18 L42 26" fill="none" stroke="#ffffff" stroke-width="4"/>',
    }
    for name, body in icons.items():
        sprite(name, 64, 64, body)
    sprite("plus", 44, 44, '<circle cx="22" cy="22" r="20" fill="#1e8a2a" /><circle cx="22" cy="21" r="18" fill="#4ad85a"/>'
           '<path d="M22 12 L22 30 M13 21 L31 21" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    sprite("gear", 80, 80, '<circle cx="40" cy="40" r="36" fill="#0e1a33" fill-opacity="0.85" stroke="#7fd4ff" stroke-width="4"/>'
           + "".join(f'<rect x="35" y="12" width="10" height="14" rx="3" fill="#d8e6ff" transform="rotate({a} 40 40)"/>'
                     for a in range(0, 360, 45))
           + '<circle cx="40" cy="40" r="16" fill="#d8e6ff"/><circle cx="40" cy="40" r="7" fill="#0e1a33"/>')
    sprite("back", 88, 88, '<circle cx="44" cy="44" r="40" fill="#0e1a33" fill-opacity="0.85" stroke="#7fd4ff" stroke-width="4"/>'
           '<path d="M52 24 L30 44 L52 64" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
    # The tutorial's pointer: a fat arrow pointing down at the button below it.
    sprite("tutorial_arrow", 80, 96, '<path d="M26 4 H54 V50 H74 L40 92 L6 50 H26 Z" fill="#ffd35c" stroke="#8a3d08" '
           'stroke-width="5" stroke-linejoin="round"/>')
    sprite("bar", 96, 56, f'<defs>{grad("g", "#0c1838", "#070f26")}</defs>'
           '<rect x="2" y="2" width="92" height="52" rx="26" fill="url(#g)" stroke="#3f66b8" stroke-width="3"/>',
           border=[28, 26, 28, 26])
    sprite("ribbon", 96, 96, f'<defs>{grad("g", "#ffd35c", "#e07a10")}</defs>'
           '<rect x="2" y="8" width="92" height="80" rx="14" fill="#8a3d08"/><rect x="2" y="4" width="92" height="78" rx="14" fill="url(#g)"/>',
           border=[30, 30, 30, 30])
    sprite("ribbon_red", 96, 96, f'<defs>{grad("g", "#ff6a6a", "#b01c2a")}</defs>'
           '<rect x="2" y="8" width="92" height="80" rx="14" fill="#5a0a12"/><rect x="2" y="4" width="92" height="78" rx="14" fill="url(#g)"/>',
           border=[30, 30, 30, 30])
    sprite("row", 96, 96, '<rect x="2" y="2" width="92" height="92" rx="18" fill="#0a1430" fill-opacity="0.8" stroke="#35558f" stroke-width="3"/>',
           border=[28, 28, 28, 28])
    sprite("button_blue", 96, 96, f'<defs>{grad("g", "#6fd0ff", "#2a7ad8")}</defs>'
           '<rect x="2" y="4" width="92" height="90" rx="26" fill="#12386e"/><rect x="2" y="2" width="92" height="86" rx="26" fill="url(#g)"/>'
           '<rect x="12" y="8" width="72" height="14" rx="7" fill="#ffffff" fill-opacity="0.35"/>', border=[32, 32, 32, 32])
    sprite("button_green", 96, 96, f'<defs>{grad("g", "#8af06a", "#2aa83a")}</defs>'
           '<rect x="2" y="4" width="92" height="90" rx="26" fill="#145a1a"/><rect x="2" y="2" width="92" height="86" rx="26" fill="url(#g)"/>'
           '<rect x="12" y="8" width="72" height="14" rx="7" fill="#ffffff" fill-opacity="0.35"/>', border=[32, 32, 32, 32])
    sprite("button_grey", 96, 96, '<rect x="2" y="4" width="92" height="90" rx="26" fill="#2a2f3a"/>'
           '<rect x="2" y="2" width="92" height="86" rx="26" fill="#6a7388"/>', border=[32, 32, 32, 32])
    # Map.
    sprite("node", 132, 132, '<defs><radialGradient id="p" cx="0.38" cy="0.34" r="0.7">'
           '<stop offset="0" stop-color="#9ae8ff"/><stop offset="0.6" stop-color="#2a8ad8"/><stop offset="1" stop-color="#123a7a"/>'
           '</radialGradient></defs>'
           '<circle cx="66" cy="66" r="62" fill="#0a1a3a" fill-opacity="0.6"/>'
           '<circle cx="66" cy="66" r="54" fill="url(#p)" stroke="#d8f6ff" stroke-width="5"/>'
           '<ellipse cx="66" cy="66" rx="64" ry="16" fill="none" stroke="#ffe27a" stroke-width="5" transform="rotate(-18 66 66)"/>')
    sprite("node_gate", 132, 132, '<defs><radialGradient id="p" cx="0.38" cy="0.34" r="0.7">'
           '<stop offset="0" stop-color="#ffd0a0"/><stop offset="0.6" stop-color="#e0702a"/><stop offset="1" stop-color="#7a2a0a"/>'
           '</radialGradient></defs>'
           '<circle cx="66" cy="66" r="62" fill="#3a1a0a" fill-opacity="0.6"/>'
           '<circle cx="66" cy="66" r="54" fill="url(#p)" stroke="#ffe2c0" stroke-width="5"/>'
           '<ellipse cx="66" cy="66" rx="64" ry="16" fill="none" stroke="#ffffff" stroke-width="4" transform="rotate(-18 66 66)"/>')
    sprite("boss_mark", 72, 64, '<path d="M8 30 L18 4 L28 22 L36 8 L44 22 L54 4 L64 30 Z" fill="#ff3a3a" stroke="#5a0606" stroke-width="3" stroke-linejoin="round"/>'
           '<rect x="10" y="30" width="52" height="28" rx="8" fill="#5a0606"/>'
           '<circle cx="26" cy="43" r="6" fill="#ffcf3a"/><circle cx="46" cy="43" r="6" fill="#ffcf3a"/>')
    sprite("star_empty", 64, 64, '<path d="' + star_path(32, 34, 30) + '" fill="#2a3350" stroke="#6a7aa8" stroke-width="3" stroke-linejoin="round"/>')
    sprite("dot", 20, 20, '<circle cx="10" cy="10" r="7" fill="#7fd4ff" fill-opacity="0.55"/>')
    sprite("box", 100, 96, f'<defs>{grad("g", "#c07aff", "#6a2ad8")}</defs>'
           '<rect x="8" y="36" width="84" height="54" rx="8" fill="url(#g)" stroke="#2a0a5a" stroke-width="4"/>'
           '<rect x="4" y="24" width="92" height="20" rx="6" fill="#d8a0ff" stroke="#2a0a5a" stroke-width="4"/>'
           '<rect x="42" y="24" width="16" height="66" fill="#ffd23a"/>'
           '<path d="M50 24 Q30 2 26 18 Q28 26 50 24 Q70 2 74 18 Q72 26 50 24 Z" fill="#ffd23a" stroke="#8a6a00" stroke-width="2"/>')
    sprite("portal", 150, 150, '<defs><radialGradient id="v" cx="0.5" cy="0.5" r="0.5">'
           '<stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#c07aff"/><stop offset="1" stop-color="#2a0a5a"/>'
           '</radialGradient></defs>'
           '<circle cx="75" cy="75" r="70" fill="url(#v)" stroke="#e0c0ff" stroke-width="5"/>'
           + "".join(f'<path d="M75 75 Q{75 + 40 * math.cos(a + 1):.0f} {75 + 40 * math.sin(a + 1):.0f} {75 + 62 * math.cos(a):.0f} {75 + 62 * math.sin(a):.0f}" '
                     'fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>'
                     for a in [k * math.pi / 3 for k in range(6)]))
    # Start dialogs.
    for i, (top, bottom, edge) in enumerate([("#9aff8a", "#2aa83a", "#145a1a"), ("#ffe27a", "#e0a020", "#6a4a00"),
                                              ("#ff7a7a", "#c01c2a", "#5a0a12")]):
        sprite(f"mode{i}", 96, 96, f'<defs>{grad("g", top, bottom)}</defs>'
               f'<rect x="2" y="4" width="92" height="90" rx="22" fill="{edge}"/><rect x="2" y="2" width="92" height="86" rx="22" fill="url(#g)"/>'
               '<rect x="12" y="8" width="72" height="12" rx="6" fill="#ffffff" fill-opacity="0.35"/>', border=[30, 30, 30, 30])
    sprite("focus_frame", 96, 96, '<rect x="3" y="3" width="90" height="90" rx="24" fill="none" stroke="#ffffff" stroke-width="6"/>',
           border=[30, 30, 30, 30])
    sprite("check", 64, 64, '<circle cx="32" cy="32" r="28" fill="#2aa83a" stroke="#ffffff" stroke-width="4"/>'
           '<path d="M18 33 L28 43 L46 22" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    boosters = [
        # magnet, power up, double coins, health, shield, clear
        '<path d="M26 26 L26 54 A22 22 0 0 0 70 54 L70 26 L56 26 L56 54 A8 8 0 0 1 40 54 L40 26 Z" fill="#e0384f" stroke="#5a0a12" stroke-width="3"/>'
        '<rect x="26" y="20" width="14" height="12" fill="#d8e6ff"/><rect x="56" y="20" width="14" height="12" fill="#d8e6ff"/>',
        '<path d="M48 14 L70 44 L56 44 L56 80 L40 80 L40 44 L26 44 Z" fill="#ffb13a" stroke="#7a4a00" stroke-width="3" stroke-linejoin="round"/>',
        '<circle cx="40" cy="52" r="24" fill="#ffd23a" stroke="#8a6a00" stroke-width="4"/><circle cx="58" cy="42" r="24" fill="#ffe27a" stroke="#8a6a00" stroke-width="4"/>'
        '<text x="58" y="52" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="#8a5a00">x2</text>',
        '<path d="M48 80 C20 60 14 44 22 32 C30 20 44 24 48 34 C52 24 66 20 74 32 C82 44 76 60 48 80 Z" fill="#ff4a6a" stroke="#7a0a1a" stroke-width="3"/>',
        '<path d="M48 14 L76 26 L74 52 Q70 72 48 82 Q26 72 22 52 L20 26 Z" fill="#3ab8ff" stroke="#d8f6ff" stroke-width="4" stroke-linejoin="round"/>',
        '<circle cx="48" cy="54" r="24" fill="#3a3f4a" stroke="#101318" stroke-width="3"/><path d="M60 32 Q70 18 78 22" fill="none" stroke="#c08a3a" stroke-width="4"/>'
        '<circle cx="79" cy="21" r="6" fill="#ffb13a"/><circle cx="40" cy="46" r="6" fill="#ffffff" fill-opacity="0.5"/>',
    ]
    for i, body in enumerate(boosters):
        sprite(f"booster{i}", 96, 96, '<circle cx="48" cy="48" r="45" fill="#12214a" stroke="#5a82d8" stroke-width="4"/>' + body)
    sprite("booster_focus", 112, 112, '<circle cx="56" cy="56" r="52" fill="none" stroke="#7dff6a" stroke-width="7"/>'
           '<circle cx="56" cy="56" r="45" fill="#7dff6a" fill-opacity="0.18"/>')
    sprite("booster_blur", 96, 96, '<circle cx="48" cy="48" r="45" fill="#050a1c" fill-opacity="0.5"/>')
    sprite("badge", 44, 44, '<circle cx="22" cy="22" r="20" fill="#ffffff"/>')
    # Settings.
    sprite("toggle_on", 128, 60, '<rect x="2" y="2" width="124" height="56" rx="28" fill="#2aa83a" stroke="#145a1a" stroke-width="3"/>'
           '<circle cx="96" cy="30" r="22" fill="#ffffff"/>')
    sprite("toggle_off", 128, 60, '<rect x="2" y="2" width="124" height="56" rx="28" fill="#4a5268" stroke="#22283a" stroke-width="3"/>'
           '<circle cx="32" cy="30" r="22" fill="#c8cedc"/>')
    sprite("twinkle", 48, 48, '<path d="M24 2 L28 20 L46 24 L28 28 L24 46 L20 28 L2 24 L20 20 Z" fill="#ffffff"/>'
           '<circle cx="24" cy="24" r="5" fill="#bfe8ff"/>')
    sprite("halo", 360, 360, '<defs><radialGradient id="h" cx="0.5" cy="0.5" r="0.5">'
           '<stop offset="0" stop-color="#3ab8ff" stop-opacity="0.45"/><stop offset="1" stop-color="#3ab8ff" stop-opacity="0"/>'
           '</radialGradient></defs><circle cx="180" cy="180" r="180" fill="url(#h)"/>'
           '<ellipse cx="180" cy="300" rx="150" ry="30" fill="none" stroke="#7fd4ff" stroke-opacity="0.5" stroke-width="4"/>')
    skins = ["#ff6a3a", "#a05aff", "#e0384f", "#c08a3a", "#ff7ad8", "#3ad0a0"]
    for i, hair in enumerate(skins):
        sprite(f"pilot{i}", 120, 120, '<circle cx="60" cy="60" r="56" fill="#1c2d55" stroke="#7fd4ff" stroke-width="5"/>'
               '<circle cx="60" cy="52" r="22" fill="#f3c9a0"/>'
               f'<path d="M34 46 Q36 20 60 20 Q86 20 86 48 Q78 32 60 32 Q44 32 34 46 Z" fill="{hair}"/>'
               '<path d="M24 104 Q28 78 60 76 Q92 78 96 104 Z" fill="#3a6ad0"/>'
               '<rect x="40" y="46" width="40" height="10" rx="5" fill="#2a3a66" fill-opacity="0.8"/>')


# --- Scene and template building -----------------------------------------------------------------
def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "AnchorMin": list(amin), "AnchorMax": list(amax), "Pivot": list(pivot),
            "AnchoredPosition": list(pos), "SizeDelta": list(size)}


def image(sprite_path, color=(1, 1, 1, 1), raycast=False, **kw):
    c = {"type": "Image", "Sprite": sprite_path, "Color": list(color), "RaycastTarget": raycast}
    c.update(kw)
    return c


def text(value, size, color=(1, 1, 1, 1), align="MiddleCenter", bold=True, wrap=False):
    return {"type": "Text", "Text": value, "FontSize": size, "Color": list(color), "Alignment": align,
            "Bold": bold, "RaycastTarget": False, "HorizontalOverflow": "Wrap" if wrap else "Overflow"}


def node(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


C = [0.5, 0.5]
STRETCH = ([0, 0], [1, 1], C, [0, 0], [0, 0])
WHITE = "Sprites/UI/Shell/white"
M = "Sprites/UI/Main/"
SHELL = "Sprites/UI/Shell/"
KIT = "Sprites/UI/Kit/"
SHOP = "Sprites/UI/Shop/"  # drawn by tools/gen_shop_ui.py
GOLD = (1, 0.84, 0.3, 1)
DARK_BROWN = (0.35, 0.13, 0.0, 1)


def at(pos, size, anchor=C, pivot=C):
    return rect(anchor, anchor, pivot, pos, size)


def label(name, value, size, pos=(0, 0), box=(400, 60), color=(1, 1, 1, 1), align="MiddleCenter", anchor=C,
          active=True, wrap=False, bold=True):
    return node(name, [at(pos, box, anchor), text(value, size, color, align, bold, wrap)], active=active)


def fill_label(name, value, size, color=(1, 1, 1, 1)):
    return node(name, [rect(*STRETCH), text(value, size, color)])


def button(name, sprite_path, pos, size, anchor=C, caption=None, caption_size=40, caption_color=DARK_BROWN,
           sliced=True, children=(), active=True, cancel=False):
    """cancel: the way out of its screen or dialog, pressed by Escape and a controller's back."""
    kids = list(children)
    if caption is not None:
        kids.append(fill_label("Label", caption, caption_size, caption_color))
    img = image(sprite_path, raycast=True, **({"Type": "Sliced"} if sliced else {}))
    return node(name, [at(pos, size, anchor), img, {"type": "Button", **({"Cancel": True} if cancel else {})}], kids,
                active)


def pic(name, sprite_path, pos, size, anchor=C, color=(1, 1, 1, 1), active=True, sliced=False, children=(), **kw):
    img = image(sprite_path, color, **({"Type": "Sliced"} if sliced else {}), **kw)
    return node(name, [at(pos, size, anchor), img], list(children), active)


def popup_root(name, component, group_size, group_children, group_pos=(0, 20), blur=(0.0, 0.02, 0.08, 0.78),
               panel=SHELL + "panel"):
    """A dialog template: a dim backdrop and a panel (the popup's Group)."""
    comp = dict(component)
    comp.setdefault("Group", "Group")
    comp.setdefault("BackgroundBlur", "Blur")
    return node(name, [rect(*STRETCH), comp], [
        node("Blur", [rect(*STRETCH), image(WHITE, blur, raycast=True)]),
        node("Group", [at(group_pos, group_size), image(panel, raycast=True, Type="Sliced")], group_children),
    ])


def title_ribbon(value, width=520, red=False, y=None, group_h=None, size=48):
    top = (group_h / 2 if group_h else 0) if y is None else y
    return pic("Ribbon", M + ("ribbon_red" if red else "ribbon"), (0, top), (width, 100), sliced=True,
               children=[fill_label("Title", value, size, (1, 1, 1, 1))])


# --- Main scene ----------------------------------------------------------------------------------
MAIN = "Canvas/"
TOP = (0.5, 1)
BOTTOM = (0.5, 0)
PAGES = ["CARDS", "UPGRADE", "HOME", "QUESTS", "SHOP"]
TAB_ICONS = ["icon_cards", "icon_upgrade", "icon_home", "icon_quests", "icon_shop"]
SHIPS = [f"Sprites/Ships/Ship{i}_lv{r}" for i in range(6) for r in (1, 2, 3)]
TINY = [f"Sprites/Tiny/Tiny{i}_lv{r}" for i in range(6) for r in (1, 2, 3)]
CORES = [f"Sprites/PowerCores/PowerCore{i}_lv{r}" for r in (1, 2, 3) for i in range(4)]
PILOTS = [M + f"pilot{i}" for i in range(6)]
MISSION_NAMES = ["COMPLETE THE STAGE", "DESTROY EVERY ENEMY", "TAKE NO HIT"]
MODE_NAMES = ["NORMAL", "HARD", "HELL"]
BOSS_STAGES = {4, 9, 14, 19, 24, 29, 34, 39, 44, 49}
GATE_STAGES = {10, 20, 30, 40}  # these stage ids ask for stars


def counter(name, icon, x, width, path, with_plus=True, countdown=False):
    base = path + name + "/"
    value = label("Value", "0", 28 if countdown else 30, (-4, 8 if countdown else 0), (width - 110, 40))
    # Long values ("unlimited" energy of a premium player, big coin counts) shrink to stay clear
    # of the icon and the plus button.
    value["components"][1].update(BestFit=True, MinSize=14)
    kids = [pic("Icon", icon, (-width / 2 + 20, 0), (64, 64)), value]
    if countdown:
        kids.append(label("CountDown", "FULL", 19, (-4, -15), (width - 110, 24), (0.6, 0.85, 1, 1)))
    if with_plus:
        kids.append(button("Add", M + "plus", (width / 2 - 24, 0), (44, 44), sliced=False))
    return node(name, [at((x, -62), (width, 56), TOP), image(M + "bar", Type="Sliced")], kids)


def top_bar():
    p = MAIN + "TopBar/"
    return node("TopBar", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 124]), image(WHITE, (0.02, 0.04, 0.12, 0.82))], [
        counter("Energy", SHELL + "energy", -252, 196, p, countdown=True),
        counter("Coin", SHELL + "coin", -38, 200, p),
        counter("Gem", SHELL + "gem", 158, 172, p),
        button("ButtonSetting", M + "gear", (-50, -62), (72, 72), anchor=(1, 1), sliced=False),
    ])


def page_title(name, title, index):
    return node(name, [rect([0, 0], [0, 1], C, [0, 0], [720, 0])], [
        label("Title", title, 64, (0, -220), (600, 90), GOLD, anchor=TOP),
        label("Soon", "", 30, (0, 0), (560, 60), (0.7, 0.8, 1, 1)),
    ])


def home_page():
    p = MAIN + "SwipeMenu/Content/Home/"
    deco_pos = [(-280, 260), (250, 330), (-220, -60), (290, 40), (-300, 420), (200, -200)]
    decorations = [pic(f"Twinkle{i}", M + "twinkle", pos, (36, 36)) for i, pos in enumerate(deco_pos)]
    comp = {"type": "Home", "ButtonPlay": p + "ButtonPlay", "ButtonSelectMain": p + "Parts/ButtonSelectMain",
            "ButtonSelectSub": p + "Parts/ButtonSelectSub", "ButtonSelectPowerCore": p + "Parts/ButtonSelectPowerCore",
            "ImageShip": p + "Hangar/Ship", "ImageTinyShipLeft": p + "Hangar/TinyLeft",
            "ImageTinyShipRight": p + "Hangar/TinyRight", "ImagePowercore": p + "Hangar/Core",
            "ImageAvatar": p + "NamePlate/Avatar", "TextName": p + "NamePlate/Name",
            "ButtonDrone": p + "ButtonDrone", "ButtonRank": p + "ButtonRank", "ImageRotateIcon": p + "Parts/ButtonSelectMain/Hint",
            "ButtonBox": p + "ButtonBox", "BoxDot": p + "ButtonBox/Dot", "BoxEff": p + "ButtonBox/Chest",
            "ButtonVip": p + "ButtonVip", "VipDot": p + "ButtonVip/Dot", "ButtonDailyBonus": p + "ButtonDailyBonus",
            "ButtonStarterPackage": p + "ButtonStarterPackage",
            "VipSprites": ["Sprites/UI/Shop/vip%d" % i for i in range(7)],
            "Decorations": [p + f"Hangar/Twinkle{i}" for i in range(6)],
            "ShipSprites": SHIPS, "TinySprites": TINY, "PowerCoreSprites": CORES, "AvatarSprites": PILOTS}
    part_buttons = [
        button("ButtonSelectMain", M + "button_blue", (-200, 0), (180, 84), caption="SHIP", caption_size=32,
               caption_color=(1, 1, 1, 1),
               children=[pic("Hint", M + "plus", (80, 34), (40, 40), active=False)]),
        button("ButtonSelectSub", M + "button_blue", (0, 0), (180, 84), caption="WING", caption_size=32,
               caption_color=(1, 1, 1, 1)),
        button("ButtonSelectPowerCore", M + "button_blue", (200, 0), (180, 84), caption="CORE", caption_size=32,
               caption_color=(1, 1, 1, 1)),
    ]
    return node("Home", [rect([0, 0], [0, 1], C, [0, 0], [720, 0]), comp], [
        node("NamePlate", [at((0, -200), (520, 96), TOP), image(M + "bar", Type="Sliced")], [
            pic("Avatar", PILOTS[0], (-210, 0), (104, 104)),
            label("Name", "WHITE KNIGHT", 42, (40, 0), (400, 60), GOLD),
        ]),
        node("Hangar", [at((0, 60), (720, 640))], [
            pic("Halo", M + "halo", (0, -10), (520, 520)),
            *decorations,
            pic("TinyLeft", TINY[0], (-170, -60), (110, 110), PreserveAspect=True),
            pic("TinyRight", TINY[0], (170, -60), (110, 110), PreserveAspect=True),
            pic("Ship", SHIPS[0], (0, 20), (280, 280), PreserveAspect=True),
            pic("Core", CORES[0], (0, -200), (92, 92), PreserveAspect=True),
        ]),
        button("ButtonDrone", M + "button_blue", (-84, -330), (130, 110), anchor=(1, 1), caption="DRONE",
               caption_size=26, caption_color=(1, 1, 1, 1)),
        # The ranking (DialogRank), mirrored on the left of the drone button.
        button("ButtonRank", M + "button_blue", (84, -330), (130, 110), anchor=(0, 1), caption="RANK",
               caption_size=26, caption_color=(1, 1, 1, 1)),
        node("ButtonBox", [at((84, -470), (130, 130), anchor=(0, 1)), image(WHITE, (0, 0, 0, 0), raycast=True),
                           {"type": "Button"}], [
            pic("Chest", "Sprites/UI/Shop/chest1", (0, 6), (120, 108)),
            label("Label", "BOXES", 24, (0, -56), (130, 30)),
            pic("Dot", KIT + "dot", (50, 46), (28, 28), active=False)]),
        node("ButtonDailyBonus", [at((-84, -470), (120, 150), anchor=(1, 1)), image("Sprites/UI/Shop/card_back", raycast=True),
                                  {"type": "Button"}], [label("Label", "BONUS", 22, (0, -60), (120, 30))]),
        node("ButtonVip", [at((84, -610), (110, 110), anchor=(0, 1)), image("Sprites/UI/Shop/vip0", raycast=True),
                           {"type": "Button"}], [pic("Dot", KIT + "dot", (44, 40), (28, 28), active=False)]),
        # Offered from the 4th stage on until bought (Home.InitPremium shows it).
        node("ButtonStarterPackage", [at((-84, -620), (130, 130), anchor=(1, 1)), image(WHITE, (0, 0, 0, 0), raycast=True),
                                      {"type": "Button"}], [
            pic("Box", "Sprites/UI/Shop/starter", (0, 8), (120, 104)),
            label("Label", "STARTER", 22, (0, -56), (130, 30))], active=False),
        node("Parts", [at((0, 360), (720, 100), BOTTOM)], part_buttons),
        button("ButtonPlay", SHELL + "button", (0, 230), (380, 130), anchor=BOTTOM, caption="PLAY", caption_size=64),
    ])


def swipe_menu():
    # Pages 0 and 1 are templates of their own (tools/gen_upgrade_ui.py); 3 and 4 are built by
    # tools/gen_shop_ui.py (which builds on this file's helpers).
    import gen_shop_ui
    pages = [{"name": "Cards", "prefab": "Prefabs/UI/Upgrade/CardsPanel"},
             {"name": "Upgrade", "prefab": "Prefabs/UI/Upgrade/UpgradePanel"}, home_page(),
             gen_shop_ui.quests_page(), gen_shop_ui.shop_page()]
    return node("SwipeMenu", [rect(*STRETCH), image(WHITE, (0, 0, 0, 0), raycast=True),
                              {"type": "PageScroller", "Content": MAIN + "SwipeMenu/Content", "StartPage": 2},
                              {"type": "SwipeMenu", "MinTabIndex": 2}], [
        node("Content", [rect([0.5, 0], [0.5, 1], C, [0, 0], [720, 0])], pages),
    ])


def tab_bar():
    p = MAIN + "TabBar/"
    buttons = []
    x = -360
    for i, (title, icon) in enumerate(zip(PAGES, TAB_ICONS)):
        w = 176 if i == 2 else 136
        h = 132 if i == 2 else 112
        buttons.append(node(f"Tab{i}", [rect([0.5, 0], [0.5, 0], [0.5, 0], [x + w / 2, 6], [w, h]),
                                        image(M + ("tab_focus" if i == 2 else "tab_normal"), raycast=True),
                                        {"type": "Button"}], [
            pic("Icon", M + icon, (0, 10), (64, 64)),
            node("Label", [at((0, -38), (170, 30)), text(title, 24, (1, 1, 1, 1))], active=i == 2),
            *([pic("Dot", KIT + "dot", (52, 40), (28, 28), active=False)] if i in (3, 4) else []),
        ]))
        x += w
    return node("TabBar", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 150]),
                           image(WHITE, (0.02, 0.05, 0.14, 0.92), raycast=True),
                           {"type": "Tab", "Buttons": [p + f"Tab{i}" for i in range(5)],
                            # The pages that fill themselves when their tab is focused.
                            "GameObjects": [MAIN + "SwipeMenu/Content/Cards", MAIN + "SwipeMenu/Content/Upgrade",
                                            MAIN + "SwipeMenu/Content/Home", None, None],
                            "SpriteNormal": M + "tab_normal", "SpriteFocus": M + "tab_focus", "Value": 2}], buttons)


def mission_point(i, x, y):
    base = MAIN + f"SelectStage/Map/Viewport/Content/Node{i}/"
    stars = [pic(f"Star{k}", KIT + "star", ((k % 3 - 1) * 30, -82 - 26 * (k // 3)), (28, 28)) for k in range(9)]
    gate = i in GATE_STAGES
    kids = [
        button("Button", M + ("node_gate" if gate else "node"), (0, 0), (124, 124), sliced=False, children=[
            node("Value", [rect(*STRETCH)], [fill_label("Number", str(i + 1), 40)]),
        ]),
        node("Ship", [at((0, 88), (10, 10))]),
        node("Stars", [at((0, 0), (10, 10)), {"type": "NineStars", "SpriteStarY": KIT + "star",
                                              "SpriteStarB": M + "star_empty"}], stars),
    ]
    comp = {"type": "MissionPoint", "Id": i, "Button": base + "Button", "ShipTranform": base + "Ship",
            "GoValue": base + "Button/Value", "ImageMission": base + "Button", "NineStars": base + "Stars"}
    if i in BOSS_STAGES:
        kids.append(pic("Boss", M + "boss_mark", (50, 48), (60, 54)))
        comp["ImageBoss"] = base + "Boss"
    return node(f"Node{i}", [rect([0.5, 0], [0.5, 0], C, [x, y], [130, 130]), comp], kids)


MAP_STEP = 210
MAP_BOTTOM = 260


def node_position(i):
    return (round(200 * math.sin(i * 0.9)), MAP_BOTTOM + MAP_STEP * i)


def select_stage():
    p = MAIN + "SelectStage/"
    content_h = MAP_BOTTOM + MAP_STEP * 50 + 200
    kids = []
    # A dotted path between the nodes.
    for i in range(49):
        (x0, y0), (x1, y1) = node_position(i), node_position(i + 1)
        for k in range(1, 6):
            t = k / 6
            kids.append(pic(f"Path{i}_{k}", M + "dot", (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t), (16, 16), anchor=BOTTOM))
    boxes = []
    for j in range(5):
        x, y = node_position(10 * j + 9)
        side = -1 if x > 0 else 1
        boxes.append(button(f"Box{j}", M + "box", (x + side * 170, y + 20), (100, 96), anchor=BOTTOM, sliced=False))
    kids += [mission_point(i, *node_position(i)) for i in range(50)]
    kids += boxes
    kids.append(pic("Focus", SHIPS[0], (0, 0), (84, 84), anchor=BOTTOM, PreserveAspect=True))
    comp = {"type": "SelectStage", "ButtonBack": p + "ButtonBack", "ButtonContinue": p + "ButtonContinue",
            "ButtonEndless": p + "Endless/Button", "ImageFocus": p + "Map/Viewport/Content/Focus",
            "ScrollRect": p + "Map", "EndlessEnable": p + "Endless/Button/Open", "EndlessDisable": p + "Endless/Button/Locked",
            "TextStar": p + "StarPanel/Plate/Value", "BoxsReward": [p + f"Map/Viewport/Content/Box{j}" for j in range(5)],
            "StarPanel": p + "StarPanel"}
    return node("SelectStage", [rect(*STRETCH), comp], [
        node("Map", [rect(*STRETCH), image(WHITE, (0, 0, 0, 0), raycast=True),
                     {"type": "ScrollRect", "Content": p + "Map/Viewport/Content", "Viewport": p + "Map/Viewport",
                      "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [
            node("Viewport", [rect(*STRETCH)], [
                node("Content", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, content_h])], kids),
            ]),
        ]),
        node("StarChest", [rect([1, 1], [1, 1], [1, 1], [-24, -225], [190, 150]), image(WHITE, (0, 0, 0, 0), raycast=True),
                           {"type": "Button"},
                           {"type": "StarChest", "_button": p + "StarChest", "TextProgress": p + "StarChest/Bar/Value",
                            "ImageProgress": p + "StarChest/Bar/Fill", "WProgress": 150, "ImageChess": p + "StarChest/Chest"}], [
            pic("Chest", "Sprites/UI/Shop/chest2", (0, 20), (120, 108)),
            node("Bar", [at((0, -52), (160, 30)), image("Sprites/UI/Shop/bar_back", Type="Sliced")], [
                node("Fill", [rect([0, 0.5], [0, 0.5], [0, 0.5], [5, 0], [0, 22]),
                              image("Sprites/UI/Shop/bar_fill_gold", Type="Sliced")]),
                label("Value", "0/10", 22, (0, 0), (160, 30))]),
        ]),
        node("StarPanel", [rect([1, 1], [1, 1], [1, 1], [0, -140], [216, 70])], [
            node("Plate", [at((-8, 0), (200, 70)), image(M + "bar", Type="Sliced")], [
                pic("Icon", KIT + "star", (-62, 0), (52, 52)),
                label("Value", "0", 34, (20, 0), (120, 50)),
            ]),
        ]),
        node("Endless", [rect([0, 1], [0, 1], [0, 1], [16, -140], [170, 200])], [
            node("Button", [rect(C, C, C, [0, 0], [170, 200]), image(M + "row", raycast=True, Type="Sliced"), {"type": "Button"}], [
                node("Open", [rect(*STRETCH)], [pic("Portal", M + "portal", (0, 20), (140, 140)),
                                                label("Label", "ENDLESS", 28, (0, -76), (170, 40), GOLD)]),
                node("Locked", [rect(*STRETCH)], [pic("Portal", M + "portal", (0, 20), (140, 140), Grey=True),
                                                  pic("Lock", KIT + "lock", (0, 20), (48, 56)),
                                                  label("Label", "ENDLESS", 28, (0, -76), (170, 40), (0.6, 0.6, 0.7, 1))],
                     active=False),
            ]),
        ]),
        button("ButtonBack", M + "back", (70, 90), (96, 96), anchor=(0, 0), sliced=False, cancel=True),
        button("ButtonContinue", SHELL + "button", (0, 80), (320, 110), anchor=BOTTOM, caption="PLAY", caption_size=52),
    ], active=False)


def mission_row(name, index, path, y, width=600):
    base = path + name + "/"
    return node(name, [at((0, y), (width, 86)), image(M + "row", Type="Sliced"),
                       {"type": "MissionItem", "TextCoin": base + "Coin/Value", "GoDone": base + "Done",
                        "GoCoin": base + "Coin", "ImageStar": base + "Star"}], [
        pic("Empty", M + "star_empty", (-width / 2 + 50, 0), (56, 56)),
        pic("Star", KIT + "star", (-width / 2 + 50, 0), (56, 56)),
        node("Name", [rect(C, C, [0, 0.5], [-width / 2 + 92, 0], [300, 50]),
                      text(MISSION_NAMES[index], 24, (1, 1, 1, 1), "MiddleLeft")]),
        node("Coin", [at((width / 2 - 84, 0), (150, 60))], [
            pic("Icon", SHELL + "coin", (-50, 0), (40, 40)),
            node("Value", [rect(C, C, [0, 0.5], [-24, 0], [110, 50]), text("0", 26, GOLD, "MiddleLeft")]),
        ]),
        pic("Done", M + "check", (width / 2 - 60, 0), (56, 56), active=False),
    ])


def booster_row(path, y):
    items = []
    for i in range(6):
        base = path + f"Boosters/Booster{i}/"
        items.append(node(f"Booster{i}", [at((-250 + 100 * i, 0), (96, 96)),
                                          {"type": "BoosterItem", "Id": i, "Button": base + "Button",
                                           "ImageFocus": base + "Button/Focus", "ImageBlur": base + "Button/Blur",
                                           "ImagePlus": base + "Button/Plus", "ImageIcon": base + "Button/Icon",
                                           "TextNum": base + "Button/Badge/Num", "ImageNum": base + "Button/Badge"}], [
            node("Button", [at((0, 0), (96, 96)), image(WHITE, (0, 0, 0, 0), raycast=True), {"type": "Button"}], [
                pic("Focus", M + "booster_focus", (0, 0), (112, 112), active=False),
                pic("Icon", M + f"booster{i}", (0, 0), (92, 92)),
                pic("Blur", M + "booster_blur", (0, 0), (92, 92), active=False),
                pic("Plus", M + "plus", (30, -30), (40, 40)),
                pic("Badge", M + "badge", (32, 32), (40, 40), children=[
                    node("Num", [rect(*STRETCH), text("0", 24, (0.1, 0.15, 0.3, 1))])]),
            ]),
        ]))
    return node("Boosters", [at((0, y), (620, 110))], items)


def start_game():
    p = MAIN + "StartGame/"
    g = p + "Panel/"
    mode_buttons = []
    for i, name in enumerate(MODE_NAMES):
        mode_buttons.append(button(f"Mode{i}", M + f"mode{i}", (-200 + 200 * i, 0), (180, 80), caption=name,
                                   caption_size=30, caption_color=(1, 1, 1, 1),
                                   children=[pic("Focus", M + "focus_frame", (0, 0), (196, 96), sliced=True,
                                                 active=i == 0)]))
    stars = [pic(f"Star{k}", KIT + "star", ((k % 3 - 1) * 44, -26 * (k // 3) * 1.6), (40, 40)) for k in range(9)]
    comp = {"type": "StartGame", "ButtonBack": p + "ButtonBack", "ButtonNormal": g + "Modes/Mode0",
            "ButtonHard": g + "Modes/Mode1", "ButtonHell": g + "Modes/Mode2", "ButtonPlay": g + "ButtonPlay",
            "FocusNormal": g + "Modes/Mode0/Focus", "FocusHard": g + "Modes/Mode1/Focus",
            "FocusHell": g + "Modes/Mode2/Focus", "MissionItems": [g + f"Mission{i}" for i in range(3)],
            "TextLevel": g + "Ribbon/Title", "ButtonBoosters": [g + f"Boosters/Booster{i}" for i in range(6)],
            "TextBooster": g + "BoosterText", "NineStars": g + "Stars"}
    return node("StartGame", [rect(*STRETCH), image(WHITE, (0.0, 0.02, 0.08, 0.6), raycast=True), comp], [
        node("Panel", [at((0, 10), (660, 960)), image(SHELL + "panel", raycast=True, Type="Sliced")], [
            title_ribbon("LEVEL 1", group_h=960),
            node("Stars", [at((0, 380), (10, 10)), {"type": "NineStars", "SpriteStarY": KIT + "star",
                                                   "SpriteStarB": M + "star_empty"}], stars),
            label("ModeTitle", "MODE", 30, (0, 260), (300, 40), (0.7, 0.85, 1, 1)),
            node("Modes", [at((0, 200), (620, 90))], mode_buttons),
            label("MissionTitle", "MISSIONS", 30, (0, 130), (300, 40), (0.7, 0.85, 1, 1)),
            mission_row("Mission0", 0, g, 70), mission_row("Mission1", 1, g, -24), mission_row("Mission2", 2, g, -118),
            label("BoosterTitle", "BOOSTERS", 30, (0, -190), (300, 40), (0.7, 0.85, 1, 1)),
            booster_row(g, -262),
            label("BoosterText", "", 24, (0, -334), (600, 36), GOLD),
            button("ButtonPlay", SHELL + "button", (0, -420), (380, 110), caption="PLAY", caption_size=52,
                   children=[pic("Energy", SHELL + "energy", (122, 2), (44, 44)),
                             label("Cost", "-1", 26, (158, 0), (44, 40), DARK_BROWN)]),
        ]),
        button("ButtonBack", M + "back", (70, 90), (96, 96), anchor=(0, 0), sliced=False, cancel=True),
    ], active=False)


def start_game_endless():
    p = MAIN + "StartGameEndless/"
    g = p + "Panel/"
    comp = {"type": "StartGameEndless", "ButtonBoosters": [g + f"Boosters/Booster{i}" for i in range(6)],
            "ButtonBack": p + "ButtonBack", "ButtonPlay": g + "ButtonPlay", "TextBooster": g + "BoosterText",
            "TextLevel": g + "Ribbon/Title", "ImageAvatar": g + "Avatar", "TextBest": g + "Best",
            "TextMissionDes": g + "Mission/Description", "TextReward": g + "Mission/Reward/Value",
            "ButtonClaim": g + "Mission/ButtonClaim", "ButtonClaimD": g + "Mission/ClaimDisabled",
            "ImageProgress": g + "Mission/Bar/Fill", "ImageProgressBackground": g + "Mission/Bar",
            "TextProgress": g + "Mission/Bar/Progress", "AvatarSprites": PILOTS}
    return node("StartGameEndless", [rect(*STRETCH), image(WHITE, (0.0, 0.02, 0.08, 0.6), raycast=True), comp], [
        node("Panel", [at((0, 10), (660, 940)), image(SHELL + "panel", raycast=True, Type="Sliced")], [
            title_ribbon("MISSION 1", group_h=940),
            label("Mode", "ENDLESS MODE", 34, (0, 360), (500, 50), (0.8, 0.6, 1, 1)),
            pic("Avatar", PILOTS[0], (0, 250), (150, 150)),
            label("Best", "THE BEST: 0", 30, (0, 150), (500, 44), GOLD),
            node("Mission", [at((0, 20), (600, 200)), image(M + "row", Type="Sliced")], [
                label("Description", "KILL 50 ENEMIES", 32, (0, 60), (560, 44)),
                node("Bar", [rect(C, C, [0, 0.5], [-270, 0], [360, 36]), image(KIT + "bar_frame", Type="Sliced")], [
                    node("Fill", [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]),
                                  image(KIT + "bar_fill", (0.75, 0.5, 1, 1))]),
                    node("Progress", [rect(*STRETCH), text("0/50", 24)]),
                ]),
                node("Reward", [at((190, 0), (160, 50))], [
                    pic("Icon", SHELL + "coin", (-56, 0), (44, 44)),
                    node("Value", [rect(C, C, [0, 0.5], [-28, 0], [120, 50]), text("200", 28, GOLD, "MiddleLeft")]),
                ]),
                button("ButtonClaim", M + "button_green", (0, -62), (220, 66), caption="CLAIM", caption_size=30,
                       caption_color=(1, 1, 1, 1), active=False),
                pic("ClaimDisabled", M + "button_grey", (0, -62), (220, 66), sliced=True,
                    children=[fill_label("Label", "CLAIM", 30, (0.8, 0.8, 0.85, 1))]),
            ]),
            label("BoosterTitle", "BOOSTERS", 30, (0, -140), (300, 40), (0.7, 0.85, 1, 1)),
            booster_row(g, -212),
            label("BoosterText", "", 24, (0, -290), (600, 36), GOLD),
            button("ButtonPlay", SHELL + "button", (0, -390), (320, 110), caption="PLAY", caption_size=52),
        ]),
        button("ButtonBack", M + "back", (70, 90), (96, 96), anchor=(0, 0), sliced=False, cancel=True),
    ], active=False)


def quest_in_popup(name, path, y, width=600):
    """A compact quest row of the result screens: the quest's text, its bar with the count, and
    a check once it is done."""
    base = path + name + "/"
    bar_w = 170
    return node(name, [at((0, y), (width, 64)), image(M + "row", Type="Sliced"),
                       {"type": "QuestInPopup", "ImageDone": base + "Done", "TextContent": base + "Content",
                        "TextProgress": base + "Bar/Value", "ImageProgress": base + "Bar/Fill",
                        "WProgress": bar_w}], [
        # Long quests ("DESTROY 1 BOSS FROM LEVEL 1 TO 5") wrap onto a second line and shrink to fit.
        node("Content", [rect(C, C, [0, 0.5], [-width / 2 + 20, 0], [330, 56]),
                         dict(text("QUEST", 21, align="MiddleLeft", wrap=True), BestFit=True, MinSize=14)]),
        node("Bar", [rect(C, C, [0, 0.5], [width / 2 - 250, 0], [bar_w, 30])], [
            node("Back", [rect(*STRETCH), image(SHOP + "bar_back", Type="Sliced")]),
            node("Fill", [rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 30]),
                          image(SHOP + "bar_fill", Type="Sliced")]),
            label("Value", "0/1", 20, (0, 0), (bar_w, 30))]),
        pic("Done", M + "check", (width / 2 - 40, 0), (44, 44), active=False),
    ])


def quest_rows(path, top):
    """The heading and the three quest rows (the quests this match moved first), from `top` down."""
    return [label("Quests", "DAILY QUESTS", 26, (0, top), (400, 36), (0.7, 0.85, 1, 1)),
            *[quest_in_popup(f"Quest{i}", path, top - 52 - 70 * i) for i in range(3)]]


def result_screen(kind):
    victory = kind == "GameVictory"
    p = MAIN + kind + "/"
    g = p + "Panel/"
    panel_h = 1000
    comp = {"type": kind, "ButtonBack": g + "ButtonBack", "ButtonUpgrade": g + "ButtonUpgrade",
            "TextGoldCollect": g + "Coins/Value", "TextLevel": g + "Level", "TextMode": g + "Mode/Label",
            "TextScore": g + "Score/Value", "ImageModeGame": g + "Mode",
            "SpritesModeGame": [M + f"mode{i}" for i in range(3)], "TextX2Coin": g + "Coins/X2",
            "QuestInPopups": [g + f"Quest{i}" for i in range(3)]}
    kids = [
        title_ribbon("VICTORY!" if victory else "DEFEAT", width=560, red=not victory, group_h=panel_h, size=60),
        label("Level", "LEVEL 1", 44, (0, 410), (500, 60), GOLD),
        pic("Mode", M + "mode0", (0, 348), (200, 60), sliced=True, children=[fill_label("Label", "NORMAL", 28)]),
        node("Score", [at((0, 284), (560, 60))], [
            label("Name", "SCORE", 30, (-150, 0), (240, 50), (0.7, 0.85, 1, 1)),
            label("Value", "0", 40, (120, 0), (300, 50)),
        ]),
        node("Coins", [at((0, 216), (560, 70)), image(M + "row", Type="Sliced")], [
            pic("Icon", SHELL + "coin", (-150, 0), (56, 56)),
            label("Value", "0", 44, (40, 0), (300, 56), GOLD),
            label("X2", "x2", 36, (220, 0), (80, 50), (0.5, 1, 0.4, 1), active=False),
        ]),
    ]
    if victory:
        comp["MissionItems"] = [g + f"Mission{i}" for i in range(3)]
        comp["StarEffectPrefab"] = "Prefabs/Effects/StarEffect"
        kids += [mission_row("Mission0", 0, g, 126), mission_row("Mission1", 1, g, 36),
                 mission_row("Mission2", 2, g, -54)]
        kids += quest_rows(g, -120)
        kids += [button("ButtonBack", M + "button_blue", (-150, -420), (260, 100), caption="MAP", caption_size=40,
                        caption_color=(1, 1, 1, 1), cancel=True),
                 button("ButtonUpgrade", SHELL + "button", (150, -420), (260, 100), caption="NEXT", caption_size=44)]
    else:
        comp["ButtonRestart"] = g + "ButtonRestart"
        kids += [label("Tip", "Upgrade your ship and come back stronger!", 28, (0, 120), (560, 90),
                       (0.8, 0.85, 1, 1), wrap=True, bold=False),
                 button("ButtonRestart", M + "button_green", (0, 10), (340, 100), caption="RETRY", caption_size=44,
                        caption_color=(1, 1, 1, 1))]
        kids += quest_rows(g, -90)
        kids += [button("ButtonBack", M + "button_blue", (-150, -410), (260, 96), caption="MAP", caption_size=40,
                        caption_color=(1, 1, 1, 1), cancel=True),
                 button("ButtonUpgrade", SHELL + "button", (150, -410), (260, 96), caption="UPGRADE", caption_size=38)]
    return node(kind, [rect(*STRETCH), image(WHITE, (0.0, 0.02, 0.08, 0.7), raycast=True), comp], [
        node("Panel", [at((0, -40), (640, panel_h)), image(SHELL + "panel", raycast=True, Type="Sliced")], kids),
    ], active=False)


def main_scene():
    p = MAIN
    controller = {"type": "MainController", "RectTransform": "Canvas", "TabOption": p + "TabBar",
                  "SelectStage": p + "SelectStage", "StartGame": p + "StartGame",
                  "StartGameEndless": p + "StartGameEndless", "Home": p + "SwipeMenu/Content/Home",
                  "UpgradePanel": p + "SwipeMenu/Content/Upgrade", "ShopPanel": p + "SwipeMenu/Content/Shop",
                  "GameVictory": p + "GameVictory", "GameDefeat": p + "GameDefeat",
                  "TextEnergy": p + "TopBar/Energy/Value", "TextCoins": p + "TopBar/Coin/Value",
                  "TextGems": p + "TopBar/Gem/Value", "TextEnergyCountDown": p + "TopBar/Energy/CountDown",
                  "SwipeMenu": p + "SwipeMenu", "ButtonAddCoin": p + "TopBar/Coin/Add",
                  "ButtonAddGem": p + "TopBar/Gem/Add", "ButtonAddEnergy": p + "TopBar/Energy/Add",
                  "CoinImage": p + "TopBar/Coin/Icon", "GemImage": p + "TopBar/Gem/Icon",
                  "EnergyImage": p + "TopBar/Energy/Icon", "ButtonSetting": p + "TopBar/ButtonSetting",
                  "DotAchievement": p + "TabBar/Tab3/Dot", "DotShop": p + "TabBar/Tab4/Dot"}
    canvas = node("Canvas", [rect(C, C, C, [0, 0], [100, 100]), {"type": "Canvas"}], [
        node("Background", [rect(*STRETCH), image(SHELL + "bg_space")]),
        swipe_menu(),
        tab_bar(),
        select_stage(),
        start_game(),
        start_game_endless(),
        result_screen("GameVictory"),
        result_screen("GameDefeat"),
        top_bar(),
    ])
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "OrthographicSize": 6.4, "BackgroundColor": [0, 0, 0, 1],
                              "FitAspect": 0.5625}]}
    return {"objects": [camera, node("MainController", [controller]), {"name": "PartArt", "prefab": "Prefabs/UI/Upgrade/PartArt"},
                        canvas]}


# --- Dialogs -------------------------------------------------------------------------------------
def control_buttons(path):
    return node("Control", [at((0, 0), (560, 110))], [
        label("Title", "CONTROL", 28, (0, 60), (300, 40), (0.7, 0.85, 1, 1)),
        button("ButtonModeControl1", M + "button_blue", (-140, 0), (250, 80), caption="ABOVE FINGER", caption_size=26,
               caption_color=(1, 1, 1, 1),
               children=[pic("Focus", M + "focus_frame", (0, 0), (266, 96), sliced=True, active=False)]),
        button("ButtonModeControl2", M + "button_blue", (140, 0), (250, 80), caption="RELATIVE", caption_size=28,
               caption_color=(1, 1, 1, 1),
               children=[pic("Focus", M + "focus_frame", (0, 0), (266, 96), sliced=True, active=False)]),
    ])


def close_button(x, y):
    return button("ButtonClose", SHELL + "button_close", (x, y), (72, 72), sliced=False, cancel=True)


def dialog_pause():
    g = "Group/"
    rows = []
    for i in range(3):
        rows.append(node(f"Mission{i}", [at((0, 160 - 80 * i), (540, 72)), image(M + "row", Type="Sliced")], [
            node("Name", [rect(C, C, [0, 0.5], [-250, 0], [320, 50]), text(MISSION_NAMES[i], 24, align="MiddleLeft")]),
            pic("Coin", SHELL + "coin", (150, 0), (38, 38)),
            node("Value", [rect(C, C, [0, 0.5], [174, 0], [90, 50]), text("0", 24, GOLD, "MiddleLeft")]),
        ]))
    comp = {"type": "DialogPause", "TextLevel": g + "Level", "TextMode": g + "Mode", "ButtonResume": g + "ButtonResume",
            "ButtonHome": g + "ButtonHome", "TextGolds": [g + f"Mission{i}/Value" for i in range(3)],
            "ButtonModeControl1": g + "Control/ButtonModeControl1",
            "ButtonModeControl2": g + "Control/ButtonModeControl2",
            "ImageFocusControl1": g + "Control/ButtonModeControl1/Focus",
            "ImageFocusControl2": g + "Control/ButtonModeControl2/Focus"}
    ctl = control_buttons(g)
    ctl["components"][0]["AnchoredPosition"] = [0, -150]
    return popup_root("DialogPause", comp, (600, 780), [
        title_ribbon("PAUSED", group_h=780),
        label("Level", "LEVEL 1", 42, (0, 290), (400, 56), GOLD),
        label("Mode", "NORMAL", 30, (0, 240), (300, 40)),
        *rows,
        ctl,
        button("ButtonHome", M + "button_blue", (-140, -290), (240, 96), caption="HOME", caption_size=38,
               caption_color=(1, 1, 1, 1)),
        button("ButtonResume", SHELL + "button", (140, -290), (240, 96), caption="RESUME", caption_size=38,
               cancel=True),
    ])


def dialog_second_chance():
    g = "Group/"
    comp = {"type": "DialogSecondChance", "ButtonNo": g + "ButtonNo", "ButtonYes": g + "ButtonYes",
            "ImageGirl": g + "Pilot", "ButtonGem": g + "ButtonGem"}
    return popup_root("DialogSecondChance", comp, (600, 700), [
        title_ribbon("SECOND CHANCE", group_h=700),
        pic("Pilot", PILOTS[0], (0, 190), (170, 170)),
        label("Text", "Captain, we can still make it!\nRevive and keep fighting?", 30, (0, 40), (540, 110),
              wrap=True, bold=False),
        button("ButtonYes", M + "button_green", (0, -80), (400, 96), caption="WATCH AD", caption_size=36,
               caption_color=(1, 1, 1, 1)),
        button("ButtonGem", SHELL + "button", (0, -190), (400, 96), caption="", children=[
            pic("Gem", SHELL + "gem", (-60, 0), (56, 56)), label("Price", "10", 40, (10, 0), (100, 56), DARK_BROWN)]),
        button("ButtonNo", M + "button_grey", (0, -290), (240, 70), caption="NO, THANKS", caption_size=26,
               caption_color=(1, 1, 1, 1), cancel=True),
    ])


def dialog_victory():
    g = "Group/"
    comp = {"type": "DialogVictory", "ButtonNext": g + "Next/ButtonNext", "ButtonNext_Node": g + "Next",
            "ImageEff": g + "Sparkle", "TextPercentDestroy": g + "Destroy/Value", "TextScore": g + "Score/Value",
            "TextTime": g + "Time/Value", "ImageGirl": g + "Pilot"}

    def stat(name, caption, y):
        return node(name, [at((0, y), (520, 70)), image(M + "row", Type="Sliced")], [
            label("Name", caption, 28, (-120, 0), (260, 50), (0.7, 0.85, 1, 1)),
            label("Value", "0", 36, (130, 0), (220, 50), GOLD),
        ])
    return popup_root("DialogVictory", comp, (600, 760), [
        title_ribbon("STAGE CLEAR!", group_h=760, size=52),
        pic("Pilot", PILOTS[0], (0, 220), (170, 170)),
        pic("Sparkle", M + "twinkle", (0, 220), (30, 30), active=False),
        stat("Destroy", "DESTROYED", 70), stat("Score", "SCORE", -10), stat("Time", "TIME", -90),
        node("Next", [at((0, -250), (300, 110))], [
            button("ButtonNext", SHELL + "button", (0, 0), (300, 110), caption="NEXT", caption_size=48,
                   cancel=True)]),
    ])


def dialog_game_over():
    g = "Group/"
    comp = {"type": "DialogGameOver", "ButtonNext": g + "Next/ButtonNext", "ButtonNext_Node": g + "Next",
            "TextDestroy": g + "Destroy/Value", "TextCoin": g + "Coin/Value", "TextTime": g + "Time/Value",
            "ImageGirl": g + "Pilot", "TextX2": g + "Coin/X2"}

    def stat(name, caption, y, extra=()):
        return node(name, [at((0, y), (520, 70)), image(M + "row", Type="Sliced")], [
            label("Name", caption, 28, (-120, 0), (260, 50), (0.7, 0.85, 1, 1)),
            label("Value", "0", 36, (110, 0), (200, 50), GOLD), *extra,
        ])
    return popup_root("DialogGameOver", comp, (600, 760), [
        title_ribbon("GAME OVER", red=True, group_h=760, size=56),
        pic("Pilot", PILOTS[0], (0, 220), (170, 170)),
        stat("Destroy", "DESTROYED", 70),
        stat("Coin", "COINS", -10, [label("X2", "x2", 30, (225, 0), (60, 44), (0.5, 1, 0.4, 1), active=False)]),
        stat("Time", "TIME", -90),
        node("Next", [at((0, -250), (300, 110))], [
            button("ButtonNext", SHELL + "button", (0, 0), (300, 110), caption="NEXT", caption_size=48,
                   cancel=True)]),
    ])


def dialog_wait():
    return node("DialogWait", [rect(*STRETCH), {"type": "DialogWait", "BackgroundBlur": "Blur", "Group": "Group"}], [
        node("Blur", [rect(*STRETCH), image(WHITE, (0, 0.02, 0.08, 0.6), raycast=True)]),
        node("Group", [at((0, 0), (360, 160)), image(SHELL + "panel", Type="Sliced")], [
            label("Text", "PLEASE WAIT...", 36, (0, 0), (320, 60))]),
    ])


def toggle(name, caption, y, path, extra=()):
    base = path + name + "/"
    return node(name, [at((0, y), (520, 80)), {"type": "MyToggle", "Image": base + "Switch", "Button": base + "Switch",
                                               "SpriteOn": M + "toggle_on", "SpriteOff": M + "toggle_off",
                                               "TextOn": base + "On", "TextOff": base + "Off"}], [
        # Narrower beside a level's buttons.
        node("Name", [rect(C, C, [0, 0.5], [-250, 0], [125 if extra else 260, 50]), text(caption, 32, align="MiddleLeft")]),
        node("Switch", [at((170, 0), (128, 60)), image(M + "toggle_on", raycast=True), {"type": "Button"}]),
        label("On", "ON", 26, (60, 0), (70, 40), (0.5, 1, 0.4, 1)),
        label("Off", "OFF", 26, (60, 0), (70, 40), (0.7, 0.7, 0.8, 1), active=False),
        *extra,
    ])


def level_controls(path, name):
    """A level beside a switch: - and + buttons around the level in tenths (the player's music or
    sound volume)."""
    base = path + name + "/"
    return [
        button("Less", SHELL + "button", (-82, 0), (46, 46), caption="-", caption_size=30),
        label("Level", "10", 26, (-36, 0), (46, 40), GOLD),
        button("More", SHELL + "button", (10, 0), (46, 46), caption="+", caption_size=30),
    ], {f"Button{name}Less": base + "Less", f"Button{name}More": base + "More", f"Text{name}Level": base + "Level"}


def dialog_setting():
    g = "Group/"
    comp = {"type": "DialogSetting", "ButtonClose": g + "ButtonClose",
            "ButtonModeControl1": g + "Control/ButtonModeControl1",
            "ButtonModeControl2": g + "Control/ButtonModeControl2",
            "ImageFocusControl1": g + "Control/ButtonModeControl1/Focus",
            "ImageFocusControl2": g + "Control/ButtonModeControl2/Focus",
            "MyToggleSound": g + "Sound", "MyToggleMusic": g + "Music", "MyToggleVibrate": g + "Vibrate",
            "MyToggleShake": g + "Shake", "GiftCodeSlot": g + "GiftCode"}
    sound_levels, sound_fields = level_controls(g, "Sound")
    music_levels, music_fields = level_controls(g, "Music")
    comp.update(sound_fields)
    comp.update(music_fields)
    ctl = control_buttons(g)
    ctl["components"][0]["AnchoredPosition"] = [0, 190]
    return popup_root("DialogSetting", comp, (600, 800), [
        title_ribbon("SETTINGS", group_h=800),
        ctl,
        toggle("Sound", "SOUND", 95, g, sound_levels), toggle("Music", "MUSIC", 15, g, music_levels),
        toggle("Vibrate", "VIBRATION", -65, g), toggle("Shake", "SCREEN SHAKE", -145, g),
        # The gift-code entry (Prefabs/UI/Settings/GiftCode) is made here when the dialog starts.
        node("GiftCode", [at((0, -250), (560, 96))]),
        label("Version", "SKYVANE", 22, (0, -345), (300, 30), (0.5, 0.6, 0.8, 1), bold=False),
        close_button(272, 372),
    ])


def dialog_buy_energy():
    g = "Group/"
    comp = {"type": "DialogBuyEnergy", "ButtonClose": g + "Close/ButtonClose", "ButtonNext_Node": g + "Close",
            "ButtonBuy": g + "ButtonBuy", "ButtonPremium": g + "ButtonPremium"}
    return popup_root("DialogBuyEnergy", comp, (600, 640), [
        title_ribbon("OUT OF ENERGY", group_h=640, size=44),
        pic("Energy", SHELL + "energy", (0, 170), (130, 130)),
        label("Text", "Refill your energy to the full?", 30, (0, 60), (540, 60), wrap=True, bold=False),
        button("ButtonBuy", SHELL + "button", (0, -50), (360, 100), caption="", children=[
            label("Full", "FULL", 36, (-70, 0), (120, 50), DARK_BROWN),
            pic("Gem", SHELL + "gem", (30, 0), (52, 52)), label("Price", "30", 38, (90, 0), (80, 50), DARK_BROWN)]),
        button("ButtonPremium", M + "button_blue", (0, -170), (360, 90), caption="GO PREMIUM", caption_size=32,
               caption_color=(1, 1, 1, 1)),
        node("Close", [at((272, 292), (72, 72))], [close_button(0, 0)]),
    ])


def dialog_buy_booster():
    g = "Group/"
    comp = {"type": "DialogBuyBooster", "Icon1": g + "Icons/Icon1", "Icon2": g + "Icons/Icon2",
            "Icon3": g + "Icons/Icon3", "ButtonCancel": g + "ButtonCancel", "ButtonOk": g + "ButtonOk",
            "TextDes": g + "Description"}
    return popup_root("DialogBuyBooster", comp, (600, 600), [
        title_ribbon("BOOSTER", group_h=600),
        node("Icons", [at((0, 140), (400, 120))], [pic(f"Icon{i + 1}", M + "booster0", (-120 + 120 * i, 0), (104, 104))
                                                  for i in range(3)]),
        label("Description", "", 30, (0, 30), (540, 80), wrap=True),
        label("Offer", "GET 3 FOR", 28, (0, -40), (300, 40), (0.7, 0.85, 1, 1)),
        button("ButtonOk", SHELL + "button", (120, -160), (240, 96), caption="", children=[
            pic("Coin", SHELL + "coin", (-60, 0), (48, 48)), label("Price", "4000", 34, (20, 0), (130, 50), DARK_BROWN)]),
        button("ButtonCancel", M + "button_grey", (-140, -160), (200, 96), caption="CANCEL", caption_size=30,
               caption_color=(1, 1, 1, 1), cancel=True),
    ])


def dialog_rate_us():
    g = "Group/"
    comp = {"type": "DialogRateUs", "ButtonNo": g + "ButtonNo", "ButtonYes": g + "ButtonYes"}
    stars = [pic(f"Star{i}", KIT + "star", (-160 + 80 * i, 120), (72, 72)) for i in range(5)]
    return popup_root("DialogRateUs", comp, (600, 560), [
        title_ribbon("ENJOYING SKYVANE?", group_h=560, size=40),
        *stars,
        label("Text", "Tell us what you think: a rating helps a lot!", 30, (0, 10), (540, 90), wrap=True, bold=False),
        button("ButtonYes", SHELL + "button", (120, -150), (240, 96), caption="RATE", caption_size=40),
        button("ButtonNo", M + "button_grey", (-140, -150), (200, 96), caption="LATER", caption_size=32,
               caption_color=(1, 1, 1, 1), cancel=True),
    ])


def dialog_about_us():
    g = "Group/"
    comp = {"type": "DialogAboutUs", "ButtonClose": g + "ButtonClose"}
    return popup_root("DialogAboutUs", comp, (600, 600), [
        title_ribbon("ABOUT", group_h=600),
        pic("Logo", SHELL + "logo", (0, 140), (360, 140), PreserveAspect=True),
        label("Text", "Skyvane: a vertical-scrolling space shooter.\nThank you for playing!", 28, (0, -40), (540, 120),
              wrap=True, bold=False),
        close_button(272, 272),
    ])


def dialog_drop_rate():
    g = "Group/"
    comp = {"type": "DialogDropRate", "ButtonClose": g + "ButtonClose"}
    rows = [("SHIP PIECES", "35%"), ("WING PIECES", "35%"), ("CORE PIECES", "20%"), ("GEMS", "10%")]
    items = []
    for i, (name, rate) in enumerate(rows):
        items.append(node(f"Row{i}", [at((0, 120 - 80 * i), (500, 70)), image(M + "row", Type="Sliced")], [
            node("Name", [rect(C, C, [0, 0.5], [-230, 0], [300, 50]), text(name, 28, align="MiddleLeft")]),
            label("Rate", rate, 30, (170, 0), (120, 50), GOLD)]))
    return popup_root("DialogDropRate", comp, (580, 600), [
        title_ribbon("DROP RATES", group_h=600), *items, close_button(262, 272)])


def tutorial_controller():
    """The pointer overlay: the screen dimmed, the button it points at lifted above the dim (by the
    code), a bobbing arrow over it and, when there is something to say, the pilot's line at the
    bottom."""
    g = "Group/"
    comp = {"type": "TutorialController", "DialogType": "BOT", "TextTalk": g + "Talk", "GoArrow": "Arrow",
            "ImageArrow": "Arrow", "GirlTalk": g + "Portrait"}
    root = popup_root("TutorialController", comp, (680, 240), [
        pic("Portrait", "Sprites/UI/Play/pilot", (-232, 10), (180, 180)),
        node("Talk", [rect(C, C, [0, 0.5], [-130, 0], [440, 200]),
                      dict(text("", 28, align="MiddleLeft", wrap=True), BestFit=True, MinSize=18),
                      {"type": "TextTalk", "IsLoop": False}]),
    ], blur=(0.0, 0.02, 0.08, 0.7))
    group = root["children"][1]
    group["components"][0] = rect(BOTTOM, BOTTOM, [0.5, 0], [0, 40], [680, 240])
    root["children"].append(pic("Arrow", M + "tutorial_arrow", (0, 0), (80, 96), active=False))
    return root


DIALOGS = {
    "TutorialController": tutorial_controller,
    "DialogPause": dialog_pause, "DialogSecondChance": dialog_second_chance, "DialogVictory": dialog_victory,
    "DialogGameOver": dialog_game_over, "DialogWait": dialog_wait, "DialogSetting": dialog_setting,
    "DialogBuyEnergy": dialog_buy_energy, "DialogBuyBooster": dialog_buy_booster, "DialogRateUs": dialog_rate_us,
    "DialogAboutUs": dialog_about_us, "DialogDropRate": dialog_drop_rate,
}


def generate(out, args):
    make_sprites()
    for name, body in SPRITES.items():
        out.text(f"Sprites/UI/Main/{name}.svg", body)
    for name, border in BORDERS.items():
        out.text(f"Sprites/UI/Main/{name}.sprite.json", json.dumps({"Border": border}) + "\n")
    out.json("Scenes/Main.json", main_scene())
    for name, build in DIALOGS.items():
        out.json(f"Prefabs/UI/Dialogs/{name}.json", build())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
