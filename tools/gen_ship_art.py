#!/usr/bin/env python3
"""Draws the player's ships, wing ships and power cores as SVG, one picture per rank, and
writes the skeletons that show them in a match.

    python3 tools/gen_ship_art.py [--out DIR] [--check]   # content/Sprites/{Ships,Tiny,PowerCores}, content/Skeletons/{Ships,Tiny}

Ships: one skeleton per rank (Skeletons/Ships/ShipIngame0..2, the rules' ShipsIngameAsset by
rank), each with a skin per ship ("ship1".."ship6"). Wing ships: one skeleton
(Skeletons/Tiny/TinyAsset) with a skin per wing and rank, named as the save document names them
("s1", "s1_lv2", "s1_lv3", ...).

Beam weapons get their textures here too (u along the beam, v across, tiled along its length).

Each piece keeps one silhouette and one colour family over its three ranks so it stays
recognisable; a higher rank adds trim, fins and engine glow so the upgrade reads at a glance.
Output is committed; run again after changing a design.
"""
import sys

import genlib


GOLD = "#ffd24a"
GOLD_DARK = "#b8860b"


def mirror(half, cx):
    """A closed symmetric outline from its right half (x >= cx, listed nose to tail)."""
    left = [(2 * cx - x, y) for (x, y) in reversed(half)]
    pts = half + left
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"


def poly(points):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <defs>\n{defs}  </defs>\n{body}</svg>\n")


def lin(id_, top, bottom):
    return (f'    <linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{top}"/>\n'
            f'      <stop offset="100%" stop-color="{bottom}"/>\n'
            f"    </linearGradient>\n")


def rad(id_, inner, outer, inner_op=1.0, outer_op=0.0):
    return (f'    <radialGradient id="{id_}" cx="50%" cy="50%" r="50%">\n'
            f'      <stop offset="0%" stop-color="{inner}" stop-opacity="{inner_op}"/>\n'
            f'      <stop offset="100%" stop-color="{outer}" stop-opacity="{outer_op}"/>\n'
            f"    </radialGradient>\n")


# Main ships: 140 x 140, nose up, centre x 70. Each design gives wing, hull and canopy outlines.
SHIPS = [
    {  # 0 WHITE KNIGHT: broad straight wings, a shield-like silver hull
        "name": "white_knight", "light": "#f4f7fb", "dark": "#8c9bb0", "accent": "#3f7be0", "glow": "#7fd3ff",
        "wing": [(70, 48), (126, 84), (128, 100), (90, 100), (80, 112)],
        "hull": [(70, 8), (82, 34), (86, 90), (80, 124), (70, 130)],
        "canopy": (70, 54, 7, 15),
        "fins": [(86, 96), (98, 122), (88, 124), (82, 112)],
    },
    {  # 1 VIOLET WITCH: a sharp swept delta like a witch's hat brim
        "name": "violet_witch", "light": "#d6b3ff", "dark": "#5b2a91", "accent": "#ff5fd2", "glow": "#f0a8ff",
        "wing": [(70, 30), (132, 118), (110, 122), (84, 108)],
        "hull": [(70, 4), (78, 40), (80, 100), (74, 128), (70, 132)],
        "canopy": (70, 50, 6, 13),
        "fins": [(80, 96), (92, 130), (82, 130), (76, 116)],
    },
    {  # 2 CRIMSON: forward-swept blades around a crescent nose
        "name": "crimson", "light": "#ff8a80", "dark": "#8e1010", "accent": "#ffd0c0", "glow": "#ff5a3c",
        "wing": [(70, 70), (118, 30), (130, 40), (100, 100), (82, 112)],
        "hull": [(70, 10), (86, 28), (82, 60), (84, 110), (70, 130)],
        "canopy": (70, 62, 6, 12),
        "fins": [(84, 104), (104, 126), (92, 128), (80, 118)],
    },
    {  # 3 COWBOY: a wide-brimmed twin-boom in leather brown and orange
        "name": "cowboy", "light": "#f2b36b", "dark": "#6d3b12", "accent": "#2fb36b", "glow": "#ffb347",
        "wing": [(70, 62), (134, 70), (134, 86), (104, 92), (104, 126), (94, 126), (92, 96), (78, 100)],
        "hull": [(70, 14), (80, 32), (82, 96), (76, 122), (70, 126)],
        "canopy": (70, 46, 8, 12),
        "fins": [(104, 110), (116, 130), (104, 132), (98, 124)],
    },
    {  # 4 FAIRY TWIN: two slim hulls joined by a wing, pink and mint
        "name": "fairy_twin", "light": "#ffc2e4", "dark": "#c2417f", "accent": "#56e3c4", "glow": "#a8fff0",
        "wing": [(70, 62), (124, 56), (132, 70), (108, 92), (78, 96)],
        "hull": [(70, 30), (76, 46), (78, 100), (72, 118), (70, 120)],
        "canopy": (70, 66, 5, 10),
        "twin": [(100, 12), (108, 34), (110, 104), (104, 128), (100, 130), (96, 128), (90, 104), (92, 34)],
        "fins": [(108, 110), (120, 128), (110, 130), (104, 120)],
    },
    {  # 5 GIANTS LAYER: a heavy armoured gunship in dark green with a wide prow
        "name": "giants_layer", "light": "#9be07a", "dark": "#24542a", "accent": "#f0e040", "glow": "#c8ff6a",
        "wing": [(70, 40), (110, 44), (132, 76), (132, 108), (106, 116), (86, 110)],
        "hull": [(70, 6), (92, 22), (94, 100), (84, 128), (70, 134)],
        "canopy": (70, 44, 10, 12),
        "fins": [(94, 100), (112, 132), (98, 134), (88, 120)],
    },
]


def ship_svg(d, rank):
    cx = 70
    defs = lin("hull", d["light"], d["dark"]) + lin("wing", d["light"], d["dark"])
    defs += rad("engine", "#ffffff", d["glow"], 1.0, 0.0) + rad("canopy", "#ffffff", d["accent"], 0.9, 1.0)
    body = ""
    if rank >= 2:
        # A halo of the ship's glow colour behind everything.
        defs += rad("halo", d["glow"], d["glow"], 0.45, 0.0)
        body += '  <ellipse cx="70" cy="78" rx="66" ry="62" fill="url(#halo)"/>\n'
    body += f'  <path d="{mirror(d["wing"], cx)}" fill="url(#wing)" stroke="{d["dark"]}" stroke-width="2"/>\n'
    if rank >= 1:
        body += f'  <path d="{mirror(d["fins"], cx)}" fill="{d["accent"]}" stroke="{d["dark"]}" stroke-width="1.5"/>\n'
    if "twin" in d:
        twin = d["twin"]
        body += f'  <path d="{poly(twin)}" fill="url(#hull)" stroke="{d["dark"]}" stroke-width="2"/>\n'
        body += f'  <path d="{poly([(2 * cx - x, y) for x, y in twin])}" fill="url(#hull)" stroke="{d["dark"]}" stroke-width="2"/>\n'
    body += f'  <path d="{mirror(d["hull"], cx)}" fill="url(#hull)" stroke="{d["dark"]}" stroke-width="2"/>\n'
    # Accent stripe down the spine.
    top = d["hull"][0][1]
    body += f'  <path d="M{cx} {top + 14} L{cx + 3} {top + 40} L{cx} {top + 96} L{cx - 3} {top + 40} Z" fill="{d["accent"]}" opacity="0.8"/>\n'
    if rank >= 1:
        # Gold trim on the wing's leading edges.
        w = d["wing"]
        for a, b in [(w[0], w[1])]:
            body += (f'  <path d="M{a[0]:.1f} {a[1]:.1f} L{b[0]:.1f} {b[1]:.1f}" stroke="{GOLD}" stroke-width="3.5" '
                     f'stroke-linecap="round"/>\n')
            body += (f'  <path d="M{2 * cx - a[0]:.1f} {a[1]:.1f} L{2 * cx - b[0]:.1f} {b[1]:.1f}" stroke="{GOLD}" '
                     f'stroke-width="3.5" stroke-linecap="round"/>\n')
    if rank >= 2:
        # Wingtip cannons and a crest on the nose.
        tip = max(d["wing"], key=lambda p: p[0])
        for x in (tip[0] - 4, 2 * cx - tip[0] + 4):
            body += f'  <rect x="{x - 3:.1f}" y="{tip[1] - 22:.1f}" width="6" height="24" rx="2" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.2"/>\n'
        body += f'  <path d="M{cx} {top - 2} L{cx + 7} {top + 16} L{cx} {top + 10} L{cx - 7} {top + 16} Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.2"/>\n'
    ccx, ccy, rx, ry = d["canopy"]
    body += f'  <ellipse cx="{ccx}" cy="{ccy}" rx="{rx}" ry="{ry}" fill="url(#canopy)" stroke="{d["dark"]}" stroke-width="1.5"/>\n'
    # Engine glow at the tail, bigger with rank.
    tail = d["hull"][-1][1]
    r = 6 + 3 * rank
    body += f'  <ellipse cx="{cx}" cy="{min(tail, 136 - r / 2):.1f}" rx="{r}" ry="{r * 0.7:.1f}" fill="url(#engine)"/>\n'
    # Rank pips on the hull, so the rank reads even when small.
    for i in range(rank + 1):
        y = top + 60 + i * 9
        body += f'  <circle cx="{cx}" cy="{y}" r="2.6" fill="{GOLD if rank else "#ffffff"}" stroke="{d["dark"]}" stroke-width="0.8"/>\n'
    return svg(140, 140, defs, body)


# Wing ships: 70 x 70, nose up, centre x 35.
TINY = [
    {"name": "white_spike", "light": "#ffffff", "dark": "#7f8fa6", "accent": "#52a8ff",
     "hull": [(35, 2), (42, 30), (54, 58), (44, 62), (38, 56), (35, 66)]},
    {"name": "lady_bug", "light": "#ff6b5b", "dark": "#7a1208", "accent": "#1a1a1a", "round": True},
    {"name": "blue_bolt", "light": "#8fd0ff", "dark": "#0e4aa8", "accent": "#fff35c",
     "hull": [(35, 4), (46, 22), (40, 30), (54, 52), (40, 46), (35, 66)]},
    {"name": "plum_army", "light": "#c79bff", "dark": "#4a1f7a", "accent": "#ffcf40",
     "hull": [(35, 8), (46, 16), (50, 44), (58, 54), (46, 60), (35, 62)]},
    {"name": "yellow_laser", "light": "#fff27a", "dark": "#a07800", "accent": "#ff5a3c",
     "hull": [(35, 0), (39, 20), (48, 40), (50, 60), (40, 58), (35, 66)]},
    {"name": "green_light", "light": "#a8ff9a", "dark": "#1e7a2e", "accent": "#e8fff0", "orb": True},
]


def tiny_svg(d, rank):
    cx = 35
    defs = lin("hull", d["light"], d["dark"]) + rad("glow", "#ffffff", d["light"], 1.0, 0.0)
    body = ""
    if rank >= 2:
        defs += rad("halo", d["light"], d["light"], 0.5, 0.0)
        body += '  <circle cx="35" cy="36" r="34" fill="url(#halo)"/>\n'
    if d.get("round"):
        body += f'  <ellipse cx="35" cy="38" rx="22" ry="26" fill="url(#hull)" stroke="{d["dark"]}" stroke-width="2"/>\n'
        body += f'  <path d="M35 12 L35 64" stroke="{d["accent"]}" stroke-width="2"/>\n'
        for (x, y) in [(26, 32), (44, 32), (24, 46), (46, 46), (30, 56), (40, 56)]:
            body += f'  <circle cx="{x}" cy="{y}" r="3.6" fill="{d["accent"]}"/>\n'
        body += f'  <ellipse cx="35" cy="12" rx="9" ry="6" fill="{d["accent"]}"/>\n'
    elif d.get("orb"):
        body += f'  <path d="{mirror([(35, 10), (52, 30), (58, 50), (46, 60), (35, 56)], cx)}" fill="url(#hull)" stroke="{d["dark"]}" stroke-width="2"/>\n'
        body += f'  <circle cx="35" cy="34" r="11" fill="url(#glow)" stroke="{d["dark"]}" stroke-width="1.5"/>\n'
    else:
        body += f'  <path d="{mirror(d["hull"], cx)}" fill="url(#hull)" stroke="{d["dark"]}" stroke-width="2"/>\n'
        body += f'  <path d="M35 10 L38 34 L35 52 L32 34 Z" fill="{d["accent"]}" opacity="0.85"/>\n'
    if rank >= 1:
        body += f'  <path d="M14 54 L22 44 L24 58 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1"/>\n'
        body += f'  <path d="M56 54 L48 44 L46 58 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1"/>\n'
    if rank >= 2:
        body += f'  <path d="M35 0 L40 10 L35 7 L30 10 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1"/>\n'
    r = 4 + 2 * rank
    body += f'  <ellipse cx="35" cy="{66 - r / 2:.1f}" rx="{r}" ry="{r * 0.6:.1f}" fill="url(#glow)"/>\n'
    return svg(70, 70, defs, body)


CORES = [
    {"name": "green", "light": "#b6ff9e", "mid": "#34c759", "dark": "#0f5a24"},
    {"name": "red", "light": "#ffb0a0", "mid": "#ff3b30", "dark": "#6e0d07"},
    {"name": "golden", "light": "#fff3b0", "mid": "#ffcc00", "dark": "#7a5a00"},
    {"name": "aqua", "light": "#b0fbff", "mid": "#32d1e6", "dark": "#0b5561"},
]


def core_svg(d, rank):
    defs = (f'    <radialGradient id="orb" cx="40%" cy="35%" r="65%">\n'
            f'      <stop offset="0%" stop-color="#ffffff"/>\n'
            f'      <stop offset="35%" stop-color="{d["light"]}"/>\n'
            f'      <stop offset="100%" stop-color="{d["dark"]}"/>\n'
            f"    </radialGradient>\n")
    defs += rad("halo", d["mid"], d["mid"], 0.6, 0.0)
    body = f'  <circle cx="30" cy="30" r="29" fill="url(#halo)"/>\n'
    # Spokes: 3, 4 or 6 by rank.
    spokes = [3, 4, 6][rank]
    import math
    for i in range(spokes):
        a = 2 * math.pi * i / spokes - math.pi / 2
        x, y = 30 + 24 * math.cos(a), 30 + 24 * math.sin(a)
        col = GOLD if rank else d["mid"]
        body += f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="{3 + rank}" fill="{col}" stroke="{d["dark"]}" stroke-width="1"/>\n'
    if rank >= 1:
        body += f'  <circle cx="30" cy="30" r="19" fill="none" stroke="{GOLD}" stroke-width="2.5"/>\n'
    body += f'  <circle cx="30" cy="30" r="15" fill="url(#orb)" stroke="{d["dark"]}" stroke-width="1.5"/>\n'
    if rank >= 2:
        body += f'  <circle cx="30" cy="30" r="6" fill="#ffffff" opacity="0.85"/>\n'
    return svg(60, 60, defs, body)


def flame_svg():
    defs = lin("flame", "#ffffff", "#ff7b00")
    body = '  <path d="M20 0 C30 14 32 30 20 60 C8 30 10 14 20 0 Z" fill="url(#flame)" opacity="0.9"/>\n'
    body += '  <path d="M20 4 C25 14 26 24 20 40 C14 24 15 14 20 4 Z" fill="#fff6c0"/>\n'
    return svg(40, 60, defs, body)


def hp_bar_svgs():
    back = svg(100, 14, "", '  <rect x="0" y="0" width="100" height="14" rx="3" fill="#1b1b1b" opacity="0.75"/>\n')
    fill = svg(96, 10, lin("g", "#8cff7a", "#2e9e3c"), '  <rect x="0" y="0" width="96" height="10" rx="2" fill="url(#g)"/>\n')
    return back, fill


def shield_svg():
    defs = rad("s", "#7fe8ff", "#2aa8ff", 0.05, 0.55)
    body = '  <circle cx="90" cy="90" r="86" fill="url(#s)" stroke="#bff4ff" stroke-width="4" opacity="0.9"/>\n'
    return svg(180, 180, defs, body)


def aura_svg():
    defs = rad("a", "#fff6a0", "#ff9d00", 0.0, 0.0)
    defs = (f'    <radialGradient id="a" cx="50%" cy="50%" r="50%">\n'
            f'      <stop offset="0%" stop-color="#fff6a0" stop-opacity="0"/>\n'
            f'      <stop offset="70%" stop-color="#ffd040" stop-opacity="0.35"/>\n'
            f'      <stop offset="100%" stop-color="#ff9d00" stop-opacity="0"/>\n'
            f"    </radialGradient>\n")
    return svg(200, 200, defs, '  <circle cx="100" cy="100" r="98" fill="url(#a)"/>\n')


def beam_svgs():
    """Wing 5's beam: a texture tiled along the line (u = length, v = across) and an end glow."""
    defs = (f'    <linearGradient id="b" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="#3cff8a" stop-opacity="0"/>\n'
            f'      <stop offset="35%" stop-color="#7dffb0" stop-opacity="0.8"/>\n'
            f'      <stop offset="50%" stop-color="#ffffff" stop-opacity="1"/>\n'
            f'      <stop offset="65%" stop-color="#7dffb0" stop-opacity="0.8"/>\n'
            f'      <stop offset="100%" stop-color="#3cff8a" stop-opacity="0"/>\n'
            f"    </linearGradient>\n")
    body = '  <rect x="0" y="0" width="64" height="24" fill="url(#b)"/>\n'
    # Brighter knots along the length, so the scrolling shows.
    body += '  <ellipse cx="16" cy="12" rx="9" ry="4" fill="#ffffff" opacity="0.6"/>\n'
    body += '  <ellipse cx="48" cy="12" rx="6" ry="3" fill="#ffffff" opacity="0.4"/>\n'
    beam = svg(64, 24, defs, body)
    glow = svg(60, 60, rad("g", "#ffffff", "#3cff8a", 1.0, 0.0), '  <circle cx="30" cy="30" r="29" fill="url(#g)"/>\n')
    return beam, glow


def laser_svg(edge, mid, core="#ffffff"):
    """A laser texture tiled along the beam (u = length, v = across): a white core in a coloured
    sheath, with brighter pulses along the length so the scroll shows."""
    defs = (f'    <linearGradient id="b" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{edge}" stop-opacity="0"/>\n'
            f'      <stop offset="25%" stop-color="{edge}" stop-opacity="0.55"/>\n'
            f'      <stop offset="42%" stop-color="{mid}" stop-opacity="0.95"/>\n'
            f'      <stop offset="50%" stop-color="{core}" stop-opacity="1"/>\n'
            f'      <stop offset="58%" stop-color="{mid}" stop-opacity="0.95"/>\n'
            f'      <stop offset="75%" stop-color="{edge}" stop-opacity="0.55"/>\n'
            f'      <stop offset="100%" stop-color="{edge}" stop-opacity="0"/>\n'
            f"    </linearGradient>\n")
    body = '  <rect x="0" y="0" width="96" height="32" fill="url(#b)"/>\n'
    for cx, rx, op in ((14, 12, 0.7), (50, 8, 0.5), (78, 5, 0.4)):
        body += f'  <ellipse cx="{cx}" cy="16" rx="{rx}" ry="{rx / 3:.1f}" fill="{core}" opacity="{op}"/>\n'
    return svg(96, 32, defs, body)


def lightning_svg(edge, mid):
    """A lightning texture: two crossing zig-zag filaments in a faint glow, tiled along the bolt."""
    import random
    rnd = random.Random(7)
    defs = (f'    <linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{edge}" stop-opacity="0"/>\n'
            f'      <stop offset="50%" stop-color="{edge}" stop-opacity="0.45"/>\n'
            f'      <stop offset="100%" stop-color="{edge}" stop-opacity="0"/>\n'
            f"    </linearGradient>\n")
    body = '  <rect x="0" y="0" width="96" height="32" fill="url(#g)"/>\n'
    for width, colour in ((5, mid), (2, "#ffffff")):
        for strand in range(2):
            pts = [(0, 16)]
            for k in range(1, 8):
                pts.append((k * 12, 16 + rnd.uniform(-11, 11) * (1 if strand == 0 else -0.7)))
            pts.append((96, 16))  # ends in the middle, so the tiles join
            d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
            body += (f'  <path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
                     f'stroke-linejoin="round" opacity="{0.9 if strand == 0 else 0.6}"/>\n')
    return svg(96, 32, defs, body)


def glow_svg(colour):
    return svg(60, 60, rad("g", "#ffffff", colour, 1.0, 0.0), '  <circle cx="30" cy="30" r="29" fill="url(#g)"/>\n')


def sidecar(out, path, pivot):
    out.text(path + ".sprite.json", '{ "Pivot": [%g, %g] }\n' % pivot)


def skeleton(skins, body_y_flame, flame_scale, extra_anims):
    """Bones: root > body > flame. The body slot draws over the engine flame."""
    anims = {
        "fly": {
            "duration": 0.4,
            "bones": {
                "flame": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 0.85, "y": 1.3},
                                    {"time": 0.4, "x": 1, "y": 1}]},
                "body": {"translate": [{"time": 0, "y": 0}, {"time": 0.2, "y": 2}, {"time": 0.4, "y": 0}]},
            },
        }
    }
    anims.update(extra_anims)
    return {
        "scale": 0.01,
        "bones": [
            {"name": "root"},
            {"name": "body", "parent": "root"},
            {"name": "flame", "parent": "body", "y": body_y_flame, "scaleX": flame_scale, "scaleY": flame_scale},
        ],
        "slots": [
            {"name": "flame", "bone": "flame", "attachment": "flame"},
            {"name": "body", "bone": "body", "attachment": "body"},
        ],
        "skins": skins,
        "animations": anims,
    }


def bank(angle, squash):
    """A short lean while the fighter slides sideways."""
    return {
        "duration": 0.35,
        "bones": {
            "body": {
                "rotate": [{"time": 0, "angle": 0}, {"time": 0.15, "angle": angle}, {"time": 0.35, "angle": angle}],
                "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.15, "x": squash, "y": 1},
                          {"time": 0.35, "x": squash, "y": 1}],
            }
        },
    }


def write_skeletons(out):
    flame = {"flame": {"flame": {"sprite": "Sprites/Ships/Flame", "y": -22}}}
    for rank in range(3):
        skins = {"default": dict(flame)}
        for i in range(len(SHIPS)):
            skins[f"ship{i + 1}"] = {"body": {"body": {"sprite": f"Sprites/Ships/Ship{i}_lv{rank + 1}"}}}
        data = skeleton(skins, -62, 0.9 + 0.1 * rank, {"left": bank(6, 0.9), "right": bank(-6, 0.9)})
        out.json(f"Skeletons/Ships/ShipIngame{rank}.json", data, indent=1)
    skins = {"default": {"flame": {"flame": {"sprite": "Sprites/Ships/Flame", "y": -20}}}}
    for i in range(len(TINY)):
        for rank in range(3):
            name = f"s{i + 1}" + ["", "_lv2", "_lv3"][rank]
            skins[name] = {"body": {"body": {"sprite": f"Sprites/Tiny/Tiny{i}_lv{rank + 1}"}}}
    data = skeleton(skins, -30, 0.5, {})
    out.json("Skeletons/Tiny/TinyAsset.json", data, indent=1)


def generate(out, args):
    write_skeletons(out)
    for i, d in enumerate(SHIPS):
        for rank in range(3):
            out.text(f"Sprites/Ships/Ship{i}_lv{rank + 1}.svg", ship_svg(d, rank))
    out.text("Sprites/Ships/Flame.svg", flame_svg())
    back, fill = hp_bar_svgs()
    out.text("Sprites/Ships/HpBarBack.svg", back)
    out.text("Sprites/Ships/HpBarFill.svg", fill)
    # The fill shrinks towards its left end.
    sidecar(out, "Sprites/Ships/HpBarFill", (0, 0.5))
    out.text("Sprites/Ships/Shield.svg", shield_svg())
    out.text("Sprites/Ships/Aura.svg", aura_svg())
    beam, glow = beam_svgs()
    out.text("Sprites/Tiny/Beam.svg", beam)
    out.text("Sprites/Tiny/BeamGlow.svg", glow)
    # The beam weapons: ship 4's laser, wing 4's laser and wing 2's lightning.
    out.text("Sprites/Ships/Laser.svg", laser_svg("#ff5fb4", "#ffc2e4"))
    out.text("Sprites/Ships/LaserGlow.svg", glow_svg("#ff7ac8"))
    out.text("Sprites/Tiny/Laser.svg", laser_svg("#ffb000", "#fff27a"))
    out.text("Sprites/Tiny/LaserGlow.svg", glow_svg("#ffd23c"))
    out.text("Sprites/Tiny/Lightning.svg", lightning_svg("#3ca0ff", "#8fd0ff"))
    out.text("Sprites/Tiny/LightningGlow.svg", glow_svg("#5cb8ff"))
    for i, d in enumerate(TINY):
        for rank in range(3):
            out.text(f"Sprites/Tiny/Tiny{i}_lv{rank + 1}.svg", tiny_svg(d, rank))
    for i, d in enumerate(CORES):
        for rank in range(3):
            out.text(f"Sprites/PowerCores/PowerCore{i}_lv{rank + 1}.svg", core_svg(d, rank))


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
