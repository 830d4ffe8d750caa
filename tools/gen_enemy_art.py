#!/usr/bin/env python3
"""Draws the enemies, meteorites, items and effects of the play field as SVG.

    python3 tools/gen_enemy_art.py [--out DIR] [--check]

Writes content/Sprites/Enemies/, Items/ and Effects/. Enemies are drawn nose down (they fly
down the screen); 100 pixels make one world unit. Each enemy has its own silhouette and
palette so a wave reads at a glance: small craft are bright and simple, medium planes wide,
medium fighters heavy and armoured, towers round and bolted, the splitter a cluster of pods
and the burster a glowing spore; the laser tower's lens and the fence posts' coils glow.
"""
import math
import random
import re
import sys

import genlib


def write(out, folder, name, w, h, body, defs=""):
    text = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs:
        text += f"  <defs>\n{defs}  </defs>\n"
    out.text(f"Sprites/{folder}/{name}.svg", text + body + "</svg>\n")


OUTLINE = "#06070d"  # the dark ring round every enemy, so it stands out on any stage
OUTLINE_WIDTH = 5     # px of stroke: about 2.5 px outside the shapes


def outlined(w, h, body, defs=""):
    """The picture over a dark copy of its own shapes, drawn a little fatter: an outline of the
    whole silhouette. Glows (shapes filled with a radial gradient) cast none."""
    radial = set(re.findall(r'<radialGradient id="([^"]+)"', defs))
    ring = []
    for line in body.splitlines():
        m = re.match(r'\s*<(polygon|path|circle|ellipse|rect)\b', line)
        if not m:
            continue
        fill = re.search(r'fill="url\(#([^)]+)\)"', line)
        if fill and fill.group(1) in radial:
            continue
        if 'fill="none"' in line and "stroke=" not in line:
            continue
        copy = re.sub(r'\s(fill|stroke|stroke-width|opacity|fill-opacity|stroke-opacity|stroke-linejoin)="[^"]*"', "", line)
        copy = copy.replace("/>", f' fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{OUTLINE_WIDTH}" '
                                  f'stroke-linejoin="round"/>', 1)
        ring.append(copy)
    return w, h, "\n".join(ring) + ("\n" if ring else "") + body, defs


def lin(id_, top, bottom, x2="0%", y2="100%"):
    return (f'    <linearGradient id="{id_}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">\n'
            f'      <stop offset="0%" stop-color="{top}"/>\n      <stop offset="100%" stop-color="{bottom}"/>\n'
            f"    </linearGradient>\n")


def rad(id_, inner, outer, inner_op=1.0, outer_op=1.0, r="50%"):
    return (f'    <radialGradient id="{id_}" cx="50%" cy="50%" r="{r}">\n'
            f'      <stop offset="0%" stop-color="{inner}" stop-opacity="{inner_op}"/>\n'
            f'      <stop offset="100%" stop-color="{outer}" stop-opacity="{outer_op}"/>\n'
            f"    </radialGradient>\n")


def poly(points, fill, stroke=None, sw=2, extra=""):
    d = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return f'  <polygon points="{d}" fill="{fill}"{s}{extra}/>\n'


def mirror(half, w):
    """A left half outline (top to bottom) closed with its mirror image."""
    return half + [(w - x, y) for x, y in reversed(half)]


def glow(cx, cy, rx, ry, gid):
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#{gid})"/>\n'


# ---------------------------------------------------------------- enemies

def small_dart():
    w, h = 84, 84
    defs = lin("hull", "#ff8a7a", "#a3182b") + rad("eng", "#fff6c0", "#ff9a2e", 1, 0) + rad("eye", "#ffffff", "#ffd23c")
    b = glow(42, 10, 12, 10, "eng")
    b += poly(mirror([(42, 80), (30, 40), (6, 18), (20, 14), (34, 22), (38, 8)], w), "url(#hull)", "#5c0d18")
    b += poly([(42, 70), (36, 36), (42, 26), (48, 36)], "#ffd6cf", None)
    b += '  <circle cx="42" cy="44" r="6" fill="url(#eye)" stroke="#5c0d18" stroke-width="1.5"/>\n'
    return w, h, b, defs


def small_wasp():
    w, h = 90, 90
    defs = lin("body", "#ffe46b", "#c98a00") + lin("wing", "#e8f6ff", "#8fb8d8") + rad("eng", "#ffffff", "#ffe46b", 1, 0)
    b = glow(45, 10, 10, 9, "eng")
    b += poly([(45, 40), (8, 22), (4, 44), (36, 54)], "url(#wing)", "#4d6d86", 1.5, ' opacity="0.9"')
    b += poly([(45, 40), (82, 22), (86, 44), (54, 54)], "url(#wing)", "#4d6d86", 1.5, ' opacity="0.9"')
    b += '  <ellipse cx="45" cy="50" rx="14" ry="32" fill="url(#body)" stroke="#3b2a00" stroke-width="2"/>\n'
    for y in (36, 48, 60):
        b += f'  <rect x="32" y="{y}" width="26" height="5" fill="#2b2200" opacity="0.85" rx="2"/>\n'
    b += poly([(45, 88), (40, 76), (50, 76)], "#3b2a00")
    b += '  <circle cx="39" cy="24" r="4" fill="#d4001c"/>\n  <circle cx="51" cy="24" r="4" fill="#d4001c"/>\n'
    return w, h, b, defs


def small_saucer():
    w, h = 96, 70
    defs = rad("disc", "#c9ffd8", "#1f9f5a", 1, 1, "60%") + rad("dome", "#ffffff", "#5de0ff", 0.95, 0.8)
    b = '  <ellipse cx="48" cy="40" rx="44" ry="18" fill="url(#disc)" stroke="#0b4d2a" stroke-width="2"/>\n'
    b += '  <ellipse cx="48" cy="32" rx="20" ry="16" fill="url(#dome)" stroke="#0b4d2a" stroke-width="1.5"/>\n'
    for i in range(6):
        x = 14 + i * 13.6
        b += f'  <circle cx="{x:.1f}" cy="44" r="3.2" fill="#fff26b" stroke="#0b4d2a" stroke-width="0.8"/>\n'
    b += poly([(40, 54), (48, 68), (56, 54)], "#0b4d2a")
    return w, h, b, defs


def small_beetle():
    w, h = 92, 92
    defs = lin("shell", "#8fb4ff", "#1b3d9e") + rad("eng", "#ffffff", "#7fd3ff", 1, 0)
    b = glow(30, 10, 8, 8, "eng") + glow(62, 10, 8, 8, "eng")
    b += '  <ellipse cx="46" cy="50" rx="32" ry="36" fill="url(#shell)" stroke="#0c1f57" stroke-width="2.5"/>\n'
    b += '  <line x1="46" y1="16" x2="46" y2="84" stroke="#0c1f57" stroke-width="2.5"/>\n'
    b += '  <circle cx="32" cy="44" r="6" fill="#c9dbff" opacity="0.7"/>\n  <circle cx="60" cy="44" r="6" fill="#c9dbff" opacity="0.7"/>\n'
    b += poly([(36, 82), (46, 90), (56, 82)], "#ff5a3c", "#0c1f57", 1.5)
    for s in (-1, 1):
        x0 = 46 + s * 30
        b += f'  <line x1="{x0}" y1="40" x2="{x0 + s * 10}" y2="30" stroke="#0c1f57" stroke-width="3"/>\n'
        b += f'  <line x1="{x0}" y1="60" x2="{x0 + s * 10}" y2="70" stroke="#0c1f57" stroke-width="3"/>\n'
    return w, h, b, defs


def small_spore():
    w, h = 88, 88
    defs = rad("core", "#ffe6ff", "#9b1fd1", 1, 1, "55%") + rad("halo", "#e08cff", "#9b1fd1", 0.6, 0)
    b = '  <circle cx="44" cy="44" r="42" fill="url(#halo)"/>\n'
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 30 if i % 2 == 0 else 22
        pts.append((44 + r * math.sin(a), 44 + r * math.cos(a)))
    b += poly(pts, "url(#core)", "#4a0670", 2)
    b += '  <circle cx="44" cy="44" r="9" fill="#fff2ff" stroke="#4a0670" stroke-width="1.5"/>\n'
    return w, h, b, defs


def splitter_hive():
    w, h = 130, 130
    defs = rad("pod", "#ffd0a0", "#d65a00", 1, 1, "60%") + lin("frame", "#6b4a2e", "#2b1a0c") + rad("eng", "#ffffff", "#ffb347", 1, 0)
    b = glow(65, 12, 14, 10, "eng")
    b += poly(mirror([(65, 124), (40, 108), (14, 70), (22, 30), (46, 12)], w), "url(#frame)", "#1a0f05", 2.5)
    for cx, cy, r in ((45, 56, 20), (85, 56, 20), (65, 88, 22), (65, 34, 14)):
        b += f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#pod)" stroke="#5e2800" stroke-width="2"/>\n'
        b += f'  <circle cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.3:.1f}" r="{r * 0.25:.1f}" fill="#fff1dd" opacity="0.8"/>\n'
    return w, h, b, defs


def plane_raven():
    w, h = 170, 130
    defs = lin("hull", "#5b5f73", "#1d1f2b") + lin("wing", "#7b8096", "#2c2f3e") + rad("eng", "#ffffff", "#ff5a3c", 1, 0)
    b = glow(60, 10, 10, 10, "eng") + glow(110, 10, 10, 10, "eng")
    b += poly(mirror([(85, 110), (60, 70), (6, 40), (4, 26), (54, 30), (70, 14)], w), "url(#wing)", "#0d0e15", 2.5)
    b += poly(mirror([(85, 128), (74, 90), (72, 30), (78, 4)], w), "url(#hull)", "#0d0e15", 2)
    b += '  <ellipse cx="85" cy="84" rx="7" ry="14" fill="#ff3b3b" stroke="#0d0e15" stroke-width="1.5"/>\n'
    for x in (30, 140):
        b += f'  <rect x="{x - 5}" y="36" width="10" height="22" rx="3" fill="#a33" stroke="#0d0e15" stroke-width="1.5"/>\n'
    return w, h, b, defs


def plane_manta():
    w, h = 180, 120
    defs = lin("hull", "#7fe8ff", "#0b6f8f") + rad("eng", "#ffffff", "#7fffd4", 1, 0) + rad("eye", "#ffffff", "#00ffc8")
    b = glow(90, 10, 18, 10, "eng")
    pts = []
    for i in range(0, 19):
        t = i / 18.0
        x = 6 + t * 84
        y = 60 + 44 * math.sin(t * math.pi * 0.5) - 30 * (1 - t) ** 3
        pts.append((x, y))
    pts = [(90, 14)] + [(6, 36)] + pts[1:] + [(90, 112)]
    b += poly(pts + [(180 - x, y) for x, y in reversed(pts[:-1])], "url(#hull)", "#053a4a", 2.5)
    b += poly([(90, 100), (80, 50), (90, 30), (100, 50)], "#c6f8ff", "#053a4a", 1.5)
    b += '  <circle cx="90" cy="60" r="8" fill="url(#eye)" stroke="#053a4a" stroke-width="1.5"/>\n'
    return w, h, b, defs


def medium_hammer():
    w, h = 150, 150
    defs = lin("armor", "#d7d0c0", "#6e6453") + lin("plate", "#ff9c3a", "#a34d00") + rad("eng", "#ffffff", "#ffcf4a", 1, 0)
    b = glow(50, 10, 12, 10, "eng") + glow(100, 10, 12, 10, "eng")
    b += poly(mirror([(75, 146), (46, 130), (10, 96), (8, 56), (26, 20), (52, 14)], w), "url(#armor)", "#2d281f", 3)
    b += poly(mirror([(75, 120), (56, 104), (40, 64), (56, 34)], w), "url(#plate)", "#2d281f", 2)
    for x, y in ((24, 60), (126, 60), (24, 90), (126, 90)):
        b += f'  <circle cx="{x}" cy="{y}" r="4" fill="#4c4436"/>\n'
    b += '  <rect x="66" y="118" width="18" height="26" rx="4" fill="#3d3528"/>\n'
    return w, h, b, defs


def medium_crab():
    w, h = 160, 140
    defs = lin("shell", "#ff7ab8", "#8e0c4d") + rad("eng", "#ffffff", "#ff8ad0", 1, 0)
    b = glow(80, 12, 16, 10, "eng")
    for s in (-1, 1):
        x = 80 + s * 54
        b += f'  <path d="M{80 + s * 30} 70 Q{x} 60 {x + s * 8} 108 L{x - s * 10} 112 Q{x - s * 6} 84 {80 + s * 26} 84 Z" fill="url(#shell)" stroke="#45031f" stroke-width="2.5"/>\n'
        b += f'  <path d="M{x + s * 8} 108 L{x + s * 14} 132 L{x} 116 Z" fill="#45031f"/>\n'
    b += '  <ellipse cx="80" cy="66" rx="40" ry="46" fill="url(#shell)" stroke="#45031f" stroke-width="3"/>\n'
    b += '  <path d="M52 56 Q80 40 108 56" fill="none" stroke="#45031f" stroke-width="2"/>\n'
    b += '  <circle cx="66" cy="82" r="6" fill="#fff1f8"/>\n  <circle cx="94" cy="82" r="6" fill="#fff1f8"/>\n'
    b += '  <circle cx="66" cy="83" r="3" fill="#1a000b"/>\n  <circle cx="94" cy="83" r="3" fill="#1a000b"/>\n'
    return w, h, b, defs


def tower_base(name_color, ring):
    w, h = 130, 130
    defs = rad("base", ring, "#20242c", 1, 1, "60%") + lin("dark", "#3a404c", "#15181e")
    b = ""
    pts = []
    for i in range(8):
        a = math.pi * 2 * (i + 0.5) / 8
        pts.append((65 + 60 * math.cos(a), 65 + 60 * math.sin(a)))
    b += poly(pts, "url(#dark)", "#0a0c10", 3)
    b += '  <circle cx="65" cy="65" r="44" fill="url(#base)" stroke="#0a0c10" stroke-width="2.5"/>\n'
    for i in range(8):
        a = math.pi * 2 * i / 8
        b += f'  <circle cx="{65 + 52 * math.cos(a):.1f}" cy="{65 + 52 * math.sin(a):.1f}" r="3.5" fill="{name_color}"/>\n'
    return w, h, b, defs


def tower_gun(color, dark, barrels=1):
    w, h = 70, 100
    defs = lin("metal", color, dark, "100%", "0%")
    b = ""
    offsets = [0] if barrels == 1 else [-12, 12]
    for o in offsets:
        b += f'  <rect x="{35 + o - 6}" y="46" width="12" height="52" rx="3" fill="url(#metal)" stroke="#0a0c10" stroke-width="2"/>\n'
        b += f'  <rect x="{35 + o - 8}" y="88" width="16" height="8" rx="2" fill="#0a0c10"/>\n'
    b += f'  <circle cx="35" cy="36" r="28" fill="url(#metal)" stroke="#0a0c10" stroke-width="2.5"/>\n'
    b += f'  <circle cx="35" cy="36" r="10" fill="#ffe35c" stroke="#0a0c10" stroke-width="1.5"/>\n'
    return w, h, b, defs


def sphere_core():
    w, h = 140, 140
    defs = rad("orb", "#ffffff", "#2e6bff", 1, 1, "55%") + rad("halo", "#8fb0ff", "#2e6bff", 0.5, 0)
    b = '  <circle cx="70" cy="70" r="68" fill="url(#halo)"/>\n'
    b += '  <circle cx="70" cy="70" r="46" fill="url(#orb)" stroke="#0a1f66" stroke-width="3"/>\n'
    b += '  <circle cx="70" cy="70" r="30" fill="none" stroke="#c7d6ff" stroke-width="2" stroke-dasharray="6 5"/>\n'
    return w, h, b, defs


def sphere_ring():
    w, h = 170, 170
    defs = lin("ring", "#dfe8ff", "#5a6ea8")
    b = '  <circle cx="85" cy="85" r="74" fill="none" stroke="url(#ring)" stroke-width="12"/>\n'
    for i in range(6):
        a = math.pi * 2 * i / 6
        x, y = 85 + 74 * math.sin(a), 85 + 74 * math.cos(a)
        b += f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="11" fill="#ffe35c" stroke="#29304a" stroke-width="2.5"/>\n'
    return w, h, b, defs


def shield(color):
    w, h = 190, 190
    defs = rad("sh", "#ffffff", color, 0.05, 0.55, "50%")
    b = f'  <circle cx="95" cy="95" r="90" fill="url(#sh)" stroke="{color}" stroke-width="4" stroke-opacity="0.9"/>\n'
    for i in range(6):
        a = math.pi * 2 * i / 6
        x1, y1 = 95 + 90 * math.cos(a), 95 + 90 * math.sin(a)
        x2, y2 = 95 + 90 * math.cos(a + math.pi / 3), 95 + 90 * math.sin(a + math.pi / 3)
        b += f'  <line x1="95" y1="95" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{color}" stroke-width="1" opacity="0.25"/>\n'
        b += f'  <line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#ffffff" stroke-width="1.5" opacity="0.3"/>\n'
    return w, h, b, defs


def enemy_bullet(color, inner):
    w, h = 28, 28
    defs = rad("b", inner, color, 1, 1, "50%") + rad("g", color, color, 0.5, 0)
    b = '  <circle cx="14" cy="14" r="13" fill="url(#g)"/>\n  <circle cx="14" cy="14" r="7" fill="url(#b)"/>\n'
    return w, h, b, defs


def enemy_needle(color):
    w, h = 18, 44
    defs = lin("n", "#ffffff", color)
    b = f'  <path d="M9 2 L15 14 L12 42 L6 42 L3 14 Z" fill="url(#n)" stroke="{color}" stroke-width="1"/>\n'
    return w, h, b, defs


# ---------------------------------------------------------------- meteorites

def meteorite(size, seed, base, dark):
    rnd = random.Random(seed)
    w = h = size
    c = size / 2
    defs = rad("rock", base, dark, 1, 1, "65%")
    pts = []
    n = 14
    for i in range(n):
        a = math.pi * 2 * i / n
        r = c * (0.78 + 0.18 * rnd.random())
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    b = poly(pts, "url(#rock)", "#1c140e", max(2, size / 50))
    for _ in range(max(3, size // 28)):
        r = c * (0.08 + 0.12 * rnd.random())
        a = rnd.random() * math.pi * 2
        d = c * 0.45 * rnd.random()
        x, y = c + d * math.cos(a), c + d * math.sin(a)
        b += f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{dark}" opacity="0.65"/>\n'
        b += f'  <circle cx="{x - r * 0.25:.1f}" cy="{y - r * 0.25:.1f}" r="{r * 0.6:.1f}" fill="#000" opacity="0.2"/>\n'
    b += f'  <path d="M{c * 0.5:.1f} {c * 0.55:.1f} Q{c:.1f} {c * 0.3:.1f} {c * 1.45:.1f} {c * 0.6:.1f}" fill="none" stroke="#fff" stroke-opacity="0.25" stroke-width="{max(2, size / 40):.1f}"/>\n'
    return w, h, b, defs


# ---------------------------------------------------------------- items

def coin(frame_squash):
    w, h = 48, 48
    defs = rad("gold", "#fff7b0", "#e0a100", 1, 1, "60%")
    rx = 20 * frame_squash
    b = f'  <ellipse cx="24" cy="24" rx="{max(rx, 3):.1f}" ry="20" fill="url(#gold)" stroke="#8a5a00" stroke-width="2.5"/>\n'
    if frame_squash > 0.4:
        b += f'  <ellipse cx="24" cy="24" rx="{rx * 0.62:.1f}" ry="12.4" fill="none" stroke="#b37800" stroke-width="2"/>\n'
        # an embossed diamond, squashed with the coin as it turns
        k = frame_squash
        b += poly([(24, 15), (24 + 6 * k, 24), (24, 33), (24 - 6 * k, 24)], "#b37800")
    return w, h, b, defs


def chevrons(cx, cy, size, color, count=2):
    """Upward chevrons (the power-up sign); SVG text is not drawn by every loader."""
    out = ""
    for i in range(count):
        y = cy + (i - (count - 1) / 2) * size * 0.7
        out += (f'  <polyline points="{cx - size:.1f},{y + size * 0.5:.1f} {cx:.1f},{y - size * 0.5:.1f} '
                f'{cx + size:.1f},{y + size * 0.5:.1f}" fill="none" stroke="{color}" stroke-width="{size * 0.45:.1f}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return out


def capsule(top, bottom, ring):
    w, h = 64, 64
    defs = lin("cap", top, bottom) + rad("glow", ring, ring, 0.6, 0)
    b = '  <circle cx="32" cy="32" r="31" fill="url(#glow)"/>\n'
    b += f'  <rect x="12" y="8" width="40" height="48" rx="18" fill="url(#cap)" stroke="#ffffff" stroke-width="3"/>\n'
    b += chevrons(32, 32, 10, "#ffffff")
    return w, h, b, defs


def regen():
    w, h = 64, 64
    defs = rad("r", "#d4ffe0", "#16b24c", 1, 1, "60%") + rad("glow", "#7dff9e", "#7dff9e", 0.6, 0)
    b = '  <circle cx="32" cy="32" r="31" fill="url(#glow)"/>\n  <circle cx="32" cy="32" r="22" fill="url(#r)" stroke="#ffffff" stroke-width="3"/>\n'
    b += '  <rect x="27" y="17" width="10" height="30" rx="2" fill="#ffffff"/>\n  <rect x="17" y="27" width="30" height="10" rx="2" fill="#ffffff"/>\n'
    return w, h, b, defs


def aura():
    w, h = 64, 64
    defs = rad("a", "#fffbe0", "#ff8a00", 1, 1, "60%") + rad("glow", "#ffd84a", "#ffd84a", 0.7, 0)
    b = '  <circle cx="32" cy="32" r="31" fill="url(#glow)"/>\n'
    pts = []
    for i in range(10):
        a = math.pi * 2 * i / 10 - math.pi / 2
        r = 24 if i % 2 == 0 else 11
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    b += poly(pts, "url(#a)", "#ffffff", 2.5)
    return w, h, b, defs


def item_frame(color):
    """The frame of a ship, wing-ship or drone item; the part's picture is drawn by the sprite table."""
    w, h = 72, 72
    defs = rad("f", "#ffffff", color, 0.15, 0.6, "55%")
    b = f'  <circle cx="36" cy="36" r="33" fill="url(#f)" stroke="{color}" stroke-width="4"/>\n'
    b += f'  <circle cx="36" cy="36" r="27" fill="none" stroke="#ffffff" stroke-width="1.5" stroke-dasharray="5 4" opacity="0.8"/>\n'
    return w, h, b, defs


def drone_icon(i):
    colors = ["#7fd3ff", "#ffb347", "#b08cff", "#8cff9e"]
    c = colors[i % len(colors)]
    w, h = 64, 64
    defs = lin("d", "#ffffff", c)
    b = '  <circle cx="32" cy="32" r="14" fill="url(#d)" stroke="#1b2233" stroke-width="2.5"/>\n'
    for k in range(3 + i % 2):
        a = math.pi * 2 * k / (3 + i % 2)
        x, y = 32 + 22 * math.sin(a), 32 - 22 * math.cos(a)
        b += f'  <line x1="32" y1="32" x2="{x:.1f}" y2="{y:.1f}" stroke="#1b2233" stroke-width="3"/>\n'
        b += f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="6" fill="{c}" stroke="#1b2233" stroke-width="2"/>\n'
    b += '  <circle cx="32" cy="32" r="5" fill="#ff4a4a"/>\n'
    return w, h, b, defs


# ---------------------------------------------------------------- effects

def explosion_frame(t, size, hot, warm, smoke):
    """t in 0..1: a flash that swells into a fireball, breaks into flames and leaves smoke."""
    w = h = size
    c = size / 2
    rnd = random.Random(int(t * 100) + size)
    defs = rad("fire", hot, warm, 1, 0.9, "55%") + rad("smoke", smoke, smoke, 0.55 * (1 - t), 0) + rad("flash", "#ffffff", hot, 1, 0)
    r = c * (0.25 + 0.7 * math.sqrt(t))
    b = f'  <circle cx="{c}" cy="{c}" r="{min(c, r * 1.15):.1f}" fill="url(#smoke)"/>\n'
    puffs = 9
    for i in range(puffs):
        a = math.pi * 2 * i / puffs + rnd.random() * 0.4
        d = r * (0.45 + 0.2 * rnd.random())
        pr = r * (0.42 + 0.12 * rnd.random()) * (1 - 0.55 * t)
        op = max(0.0, 1 - t * 0.95)
        b += f'  <circle cx="{c + d * math.cos(a):.1f}" cy="{c + d * math.sin(a):.1f}" r="{pr:.1f}" fill="url(#fire)" opacity="{op:.2f}"/>\n'
    core = r * 0.55 * (1 - t)
    if core > 1:
        b += f'  <circle cx="{c}" cy="{c}" r="{core:.1f}" fill="url(#flash)"/>\n'
    # flying sparks
    for i in range(12):
        a = math.pi * 2 * i / 12 + 0.2
        d1 = r * (0.9 + 0.4 * t)
        d2 = d1 + c * 0.12 * (1 - t)
        b += (f'  <line x1="{c + d1 * math.cos(a):.1f}" y1="{c + d1 * math.sin(a):.1f}" x2="{c + d2 * math.cos(a):.1f}" '
              f'y2="{c + d2 * math.sin(a):.1f}" stroke="{hot}" stroke-width="{max(1.0, size / 60):.1f}" stroke-linecap="round" opacity="{1 - t:.2f}"/>\n')
    return w, h, b, defs


def hit_frame(t, color):
    w = h = 48
    defs = rad("h", "#ffffff", color, 1, 0)
    r = 6 + 16 * t
    b = f'  <circle cx="24" cy="24" r="{r:.1f}" fill="url(#h)" opacity="{1 - t * 0.8:.2f}"/>\n'
    for i in range(6):
        a = math.pi * 2 * i / 6 + t
        d1, d2 = r * 0.6, r * 1.1
        b += (f'  <line x1="{24 + d1 * math.cos(a):.1f}" y1="{24 + d1 * math.sin(a):.1f}" x2="{24 + d2 * math.cos(a):.1f}" '
              f'y2="{24 + d2 * math.sin(a):.1f}" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="{1 - t:.2f}"/>\n')
    return w, h, b, defs


def stun_star():
    w, h = 120, 60
    defs = rad("s", "#ffffff", "#ffe14a", 1, 1)
    b = ""
    for i, x in enumerate((20, 60, 100)):
        y = 30 + (8 if i == 1 else -4)
        pts = []
        for k in range(10):
            a = math.pi * 2 * k / 10 - math.pi / 2
            r = 14 if k % 2 == 0 else 6
            pts.append((x + r * math.cos(a), y + r * math.sin(a)))
        b += poly(pts, "url(#s)", "#a07800", 1.5)
    b += '  <ellipse cx="60" cy="30" rx="56" ry="16" fill="none" stroke="#ffe14a" stroke-width="2" stroke-dasharray="6 6" opacity="0.7"/>\n'
    return w, h, b, defs


def star_big():
    w, h = 96, 96
    defs = rad("s", "#fffbe0", "#ffc400", 1, 1, "60%")
    pts = []
    for k in range(10):
        a = math.pi * 2 * k / 10 - math.pi / 2
        r = 44 if k % 2 == 0 else 19
        pts.append((48 + r * math.cos(a), 50 + r * math.sin(a)))
    return w, h, poly(pts, "url(#s)", "#9c6a00", 3), defs


def sparkle():
    w, h = 40, 40
    defs = rad("s", "#ffffff", "#ffffff", 1, 0)
    b = '  <circle cx="20" cy="20" r="10" fill="url(#s)"/>\n'
    b += '  <path d="M20 0 L23 17 L40 20 L23 23 L20 40 L17 23 L0 20 L17 17 Z" fill="#ffffff"/>\n'
    return w, h, b, defs


def flash_panel():
    w, h = 160, 64
    defs = lin("f", "#ffffff", "#7fffd4", "100%", "0%")
    b = '  <rect x="4" y="4" width="152" height="56" rx="14" fill="url(#f)" opacity="0.8"/>\n'
    for x in (40, 80, 120):
        b += chevrons(x, 32, 11, "#ffffff")
    return w, h, b, defs


def blast_ring():
    w = h = 100
    defs = rad("b", "#ffffff", "#7fe8ff", 0.05, 0.9, "50%")
    b = '  <circle cx="50" cy="50" r="48" fill="url(#b)" stroke="#e6fcff" stroke-width="3"/>\n'
    return w, h, b, defs


def magnet_ring():
    w = h = 200
    b = '  <circle cx="100" cy="100" r="94" fill="none" stroke="#ffffff" stroke-width="6"/>\n'
    b += '  <circle cx="100" cy="100" r="86" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.5"/>\n'
    return w, h, b, ""


def laser_gun():
    """The laser tower's turret: a squat lens housing with cooling fins, the lens facing down."""
    w, h = 80, 100
    defs = lin("metal", "#c4a0d8", "#4a2a5e", "100%", "0%") + rad("lens", "#ffffff", "#ff2a6a", 1, 1, "55%")
    b = ""
    for o in (-22, 22):
        b += f'  <rect x="{40 + o - 5}" y="30" width="10" height="40" rx="3" fill="#2a1838" stroke="#0a0c10" stroke-width="1.5"/>\n'
    b += '  <rect x="24" y="40" width="32" height="46" rx="6" fill="url(#metal)" stroke="#0a0c10" stroke-width="2"/>\n'
    b += '  <circle cx="40" cy="34" r="26" fill="url(#metal)" stroke="#0a0c10" stroke-width="2.5"/>\n'
    b += '  <ellipse cx="40" cy="88" rx="11" ry="8" fill="url(#lens)" stroke="#0a0c10" stroke-width="1.5"/>\n'
    b += '  <circle cx="40" cy="34" r="9" fill="#ff4a7a" stroke="#0a0c10" stroke-width="1.5"/>\n'
    return w, h, b, defs


def pylon_core():
    """The fence carrier's small hub between its two posts."""
    w, h = 90, 90
    defs = rad("hub", "#9ff6ff", "#1f5a78", 1, 1, "60%")
    b = poly([(45, 6), (80, 26), (80, 64), (45, 84), (10, 64), (10, 26)], "#2b3442", "#0a0c10", 3)
    b += '  <circle cx="45" cy="45" r="24" fill="url(#hub)" stroke="#0a0c10" stroke-width="2"/>\n'
    b += '  <circle cx="45" cy="45" r="8" fill="#ffffff" opacity="0.85"/>\n'
    return w, h, b, defs


def pylon_post():
    """A fence post: a coil mast with an emitter ball, the fence's anchor."""
    w, h = 70, 90
    defs = lin("mast", "#8fa2b8", "#2e3846", "100%", "0%") + rad("ball", "#ffffff", "#36c8ff", 1, 1, "55%")
    b = '  <rect x="25" y="30" width="20" height="54" rx="4" fill="url(#mast)" stroke="#0a0c10" stroke-width="2"/>\n'
    for y in (40, 52, 64, 76):
        b += f'  <rect x="19" y="{y}" width="32" height="5" rx="2" fill="#c87a2a" stroke="#0a0c10" stroke-width="1"/>\n'
    b += '  <circle cx="35" cy="24" r="18" fill="url(#ball)" stroke="#0a0c10" stroke-width="2"/>\n'
    return w, h, b, defs


def beam_texture(edge, mid, core="#ffffff"):
    """An enemy beam texture tiled along its length (u = length, v = across)."""
    defs = (f'    <linearGradient id="b" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{edge}" stop-opacity="0"/>\n'
            f'      <stop offset="28%" stop-color="{edge}" stop-opacity="0.7"/>\n'
            f'      <stop offset="44%" stop-color="{mid}" stop-opacity="1"/>\n'
            f'      <stop offset="50%" stop-color="{core}" stop-opacity="1"/>\n'
            f'      <stop offset="56%" stop-color="{mid}" stop-opacity="1"/>\n'
            f'      <stop offset="72%" stop-color="{edge}" stop-opacity="0.7"/>\n'
            f'      <stop offset="100%" stop-color="{edge}" stop-opacity="0"/>\n'
            f"    </linearGradient>\n")
    b = '  <rect x="0" y="0" width="96" height="32" fill="url(#b)"/>\n'
    for cx, rx in ((20, 14), (62, 9)):
        b += f'  <ellipse cx="{cx}" cy="16" rx="{rx}" ry="3" fill="{core}" opacity="0.55"/>\n'
    return 96, 32, b, defs


def fence_texture():
    """The electric fence: a jagged violet-white arc in a blue haze, ends centred so tiles join."""
    rnd = random.Random(5)
    defs = (f'    <linearGradient id="h" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="#36c8ff" stop-opacity="0"/>\n'
            f'      <stop offset="50%" stop-color="#36c8ff" stop-opacity="0.5"/>\n'
            f'      <stop offset="100%" stop-color="#36c8ff" stop-opacity="0"/>\n'
            f"    </linearGradient>\n")
    b = '  <rect x="0" y="0" width="64" height="32" fill="url(#h)"/>\n'
    pts = [(0, 16)] + [(k * 8, 16 + rnd.uniform(-12, 12)) for k in range(1, 8)] + [(64, 16)]
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
    b += f'  <path d="{d}" fill="none" stroke="#c88aff" stroke-width="5" stroke-linejoin="round" opacity="0.8"/>\n'
    b += f'  <path d="{d}" fill="none" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>\n'
    return 64, 32, b, defs


def beam_glow(colour):
    return 60, 60, '  <circle cx="30" cy="30" r="29" fill="url(#g)"/>\n', rad("g", "#ffffff", colour, 1, 0)


def generate(out, args):
    E = "Enemies"
    for name, fn in [("Dart", small_dart), ("Wasp", small_wasp), ("Saucer", small_saucer), ("Beetle", small_beetle),
                     ("Spore", small_spore), ("Hive", splitter_hive), ("Raven", plane_raven), ("Manta", plane_manta),
                     ("Hammer", medium_hammer), ("Crab", medium_crab), ("SphereCore", sphere_core),
                     ("SphereRing", sphere_ring)]:
        write(out, E, name, *outlined(*fn()))
    write(out, E, "TowerBase", *outlined(*tower_base("#ff5a3c", "#7b8596")))
    write(out, E, "TowerBaseDouble", *outlined(*tower_base("#5cff8a", "#6e7f8a")))
    write(out, E, "TowerGun", *outlined(*tower_gun("#aab4c4", "#48505e")))
    write(out, E, "TowerGunTwin", *outlined(*tower_gun("#9fd6a8", "#3c5a45", barrels=2)))
    write(out, E, "LaserTowerGun", *outlined(*laser_gun()))
    write(out, E, "PylonCore", *outlined(*pylon_core()))
    write(out, E, "PylonPost", *outlined(*pylon_post()))
    write(out, E, "ShieldBlue", *shield("#5cc8ff"))
    write(out, E, "ShieldPink", *shield("#ff7ad9"))
    write(out, E, "BulletRed", *enemy_bullet("#ff3b3b", "#fff0e0"))
    write(out, E, "BulletViolet", *enemy_bullet("#b04aff", "#f4e6ff"))
    write(out, E, "BulletGreen", *enemy_bullet("#3bff7a", "#efffee"))
    write(out, E, "NeedleOrange", *enemy_needle("#ff8a1c"))

    M = "Enemies/Meteorites"
    write(out, M, "MeteoriteBig", *meteorite(170, 11, "#a08466", "#4e3a28"))
    write(out, M, "MeteoriteMedium", *meteorite(110, 23, "#9a7d70", "#46352e"))
    write(out, M, "MeteoriteSmall", *meteorite(66, 37, "#8f8a7e", "#403c33"))

    I = "Items"
    for k, sq in enumerate((1.0, 0.7, 0.3, 0.7)):
        write(out, I, f"Coin{k}", *coin(sq))
    write(out, I, "PowerUp", *capsule("#ff7ab8", "#b0005a", "#ff7ab8"))
    write(out, I, "Regen", *regen())
    write(out, I, "Aura", *aura())
    write(out, I, "ShipFrame", *item_frame("#ffd84a"))
    write(out, I, "TinyFrame", *item_frame("#7fd3ff"))
    write(out, I, "DroneFrame", *item_frame("#8cff9e"))
    for i in range(4):
        write(out, I, f"Drone{i}", *drone_icon(i))

    X = "Effects"
    for k in range(8):
        t = k / 7.0
        write(out, X, f"Explosion{k}", *explosion_frame(t, 160, "#fff3b0", "#ff6a00", "#5a4a44"))
        write(out, X, f"ExplosionBlue{k}", *explosion_frame(t, 220, "#e8fbff", "#2e8bff", "#3a4a5a"))
    for k in range(4):
        write(out, X, f"Hit{k}", *hit_frame(k / 3.0, "#ffd23c"))
        write(out, X, f"HitRed{k}", *hit_frame(k / 3.0, "#ff4a4a"))
    write(out, X, "Stun", *stun_star())
    write(out, X, "Star", *star_big())
    write(out, X, "Sparkle", *sparkle())
    write(out, X, "PowerUpFlash", *flash_panel())
    write(out, X, "ClearBlast", *blast_ring())
    write(out, X, "MagnetRing", *magnet_ring())
    # Enemy beams: the laser, its end glow, the electric fence.
    write(out, X, "EnemyLaser", *beam_texture("#ff2a4a", "#ff9aa8"))
    write(out, X, "EnemyLaserGlow", *beam_glow("#ff3a5a"))
    write(out, X, "Fence", *fence_texture())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
