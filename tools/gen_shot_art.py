#!/usr/bin/env python3
"""Writes the enemy shot sprites (Sprites/Bullets/Enemy*.svg but the rocket's trail).

    python3 tools/gen_shot_art.py [--out DIR] [--check]

Every enemy shot is drawn the same way so that it reads on any stage: a near-black outline
about 2.5 px wide, a pale band of the shot's own colour just inside it, and a white core. The
outline stands out on light ground (desert, glacier, clouds), the pale band on dark ground
(space, lava, ocean); the colour tells the kinds apart. A shot is at least 22 px across on
the 720-wide frame. The colliders in Prefabs/Bullets stay as they are: the picture is a little
larger than what hurts, as players of the genre expect.

tools/shot_contrast.cpp measures the result over every stage background (README: "Shot contrast").
"""
import math
import sys

import genlib

OUTLINE = 2.6  # px: the dark ring
BAND = 4.0     # px: the pale band inside it


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")


def orb(d, dark, pale, hue, extra=()):
    """A round shot `d` px across: outline, pale band, a glow of `hue` and a white core."""
    c = d / 2
    r = c - 0.5
    body = [f'  <defs><radialGradient id="c" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0%" stop-color="#ffffff"/><stop offset="55%" stop-color="#ffffff"/>'
            f'<stop offset="100%" stop-color="{hue}"/></radialGradient></defs>']
    body += list(extra)
    body.append(f'  <circle cx="{c}" cy="{c}" r="{r:.2f}" fill="{dark}"/>')
    body.append(f'  <circle cx="{c}" cy="{c}" r="{r - OUTLINE:.2f}" fill="{pale}"/>')
    body.append(f'  <circle cx="{c}" cy="{c}" r="{r - OUTLINE - BAND:.2f}" fill="{hue}"/>')
    body.append(f'  <circle cx="{c}" cy="{c}" r="{(r - OUTLINE - BAND) * 0.7:.2f}" fill="url(#c)"/>')
    return svg(d, d, body)


def inset(points, cx, cy, by):
    """`points` (a convex shape around cx, cy) moved `by` px towards the centre along each vertex's
    direction, scaled so that the thinnest side keeps about that margin."""
    out = []
    for x, y in points:
        dx, dy = x - cx, y - cy
        n = math.hypot(dx, dy) or 1
        out.append((x - dx / n * by, y - dy / n * by))
    return out


def poly(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def needle(w, h, dark, pale):
    """A long diamond pointing down the screen (the way it flies), the same three layers."""
    cx, cy = w / 2, h * 0.55
    outer = [(cx, 0.5), (w - 0.5, h * 0.62), (cx, h - 0.5), (0.5, h * 0.62)]
    # Narrow shapes: a side-on inset of the outline's width, not a radial one.
    band = [(cx, 0.5 + OUTLINE * 4), (w - 0.5 - OUTLINE * 1.5, h * 0.62), (cx, h - 0.5 - OUTLINE * 3),
            (0.5 + OUTLINE * 1.5, h * 0.62)]
    core = [(cx, h * 0.25), (cx + 1.6, h * 0.62), (cx, h * 0.86), (cx - 1.6, h * 0.62)]
    return svg(w, h, [f'  <polygon points="{poly(outer)}" fill="{dark}"/>',
                      f'  <polygon points="{poly(band)}" fill="{pale}"/>',
                      f'  <polygon points="{poly(core)}" fill="#ffffff"/>'])


def star(d, dark, pale, hue):
    """The burst shot: a spiky star behind an orb, both outlined."""
    c = d / 2
    pts = []
    for k in range(16):
        a = math.pi * 2 * k / 16
        r = (c - 0.5) if k % 2 == 0 else c * 0.62
        pts.append((c + r * math.sin(a), c - r * math.cos(a)))
    spikes = [f'  <polygon points="{poly(pts)}" fill="{dark}"/>',
              f'  <polygon points="{poly(inset(pts, c, c, OUTLINE * 1.6))}" fill="{pale}"/>']
    # The orb inside the spikes, with its own outline.
    inner = orb(round(d * 0.72), dark, pale, hue)
    body = spikes + [f'  <g transform="translate({(d - round(d * 0.72)) / 2} {(d - round(d * 0.72)) / 2})">']
    body += [line for line in inner.splitlines()[1:-1]] + ["  </g>"]
    return svg(d, d, body)


def wave(d, dark, pale, hue):
    """The wave shot: an orb crossed by a dark ripple."""
    c = d / 2
    ripple = (f'  <path d="M {c - c * 0.55:.1f} {c} Q {c - c * 0.25:.1f} {c - c * 0.45:.1f} {c} {c} '
              f'T {c + c * 0.55:.1f} {c}" fill="none" stroke="{dark}" stroke-width="2"/>')
    text = orb(d, dark, pale, hue)
    return text.replace("\n</svg>", "\n" + ripple + "\n</svg>")


def rocket(w, h, dark, pale):
    """The enemy rocket, nose down the screen as the template turns it: an outlined body."""
    cx = w / 2
    body = [f'  <polygon points="{poly([(cx, 0.5), (w - 3.5, 8), (w - 3.5, h - 11), (w - 0.5, h - 4), (cx, h - 8), (0.5, h - 4), (3.5, h - 11), (3.5, 8)])}" fill="{dark}"/>',
            f'  <polygon points="{poly([(cx, 4.5), (w - 6.5, 10), (w - 6.5, h - 14), (cx, h - 12), (6.5, h - 14), (6.5, 10)])}" fill="{pale}"/>',
            f'  <rect x="{cx - 1.2:.1f}" y="9" width="2.4" height="{h - 24}" fill="#ffffff"/>']
    return svg(w, h, body)


# name: the picture. Dark outlines are tinted towards the shot's colour, nearly black.
SHOTS = {
    "EnemySmall": lambda: orb(24, "#0c0006", "#ffd2e6", "#ff3d8a"),
    "EnemyRound": lambda: orb(28, "#0a0000", "#ffdcd4", "#ff2a2a"),
    "EnemyGrow": lambda: orb(28, "#020a00", "#d8ffc4", "#52d81a"),
    "EnemyBig": lambda: orb(60, "#0c000a", "#ffd0f6", "#f02ac8"),
    "EnemyBurst": lambda: star(38, "#0e0600", "#ffe2b4", "#ff7a0a"),
    "EnemyWave": lambda: wave(30, "#0e0800", "#ffe6bc", "#ff8c1a"),
    "EnemyNeedle": lambda: needle(16, 40, "#08000f", "#eed8ff"),
    "EnemyRocket": lambda: rocket(18, 40, "#0e0202", "#ffd6c8"),
}


def generate(out, args):
    for name, draw in SHOTS.items():
        out.text(f"Sprites/Bullets/{name}.svg", draw())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
