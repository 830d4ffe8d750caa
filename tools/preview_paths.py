#!/usr/bin/env python3
"""Draws the wave paths of a stage template as a PNG picture of the play field.

    python3 tools/preview_paths.py 3              # content/Prefabs/Stages/Stage3.json -> /tmp/Stage3_paths.png
    python3 tools/preview_paths.py Stage0 -o x.png

Each path is sampled with the same Catmull-Rom curve the game flies (FollowThePath), drawn in the
path's PathColor (mirrored waves dashed in a darker shade), with its points as dots and a marker
where enemies appear. The grey frame is the visible field (7.2 x 12.8 units).
"""
import argparse
import json
import math
import os
import struct
import zlib

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCALE = 40  # pixels per world unit
VIEW_W, VIEW_H = 12.0, 20.0  # the drawn area, a margin around the field
W, H = int(VIEW_W * SCALE), int(VIEW_H * SCALE)


def load(path):
    with open(os.path.join(CONTENT, path + ".json")) as f:
        return json.load(f)


def sample(points):
    """FollowThePath::SampleCurve: (n + 2) x 10 samples at t = k / m, k = 1..m."""
    n = len(points)
    if n < 2:
        return list(points)
    c = [None] * (n + 2)
    c[1:n + 1] = points
    c[0] = (2 * c[1][0] - c[2][0], 2 * c[1][1] - c[2][1])
    c[n + 1] = (2 * c[n][0] - c[n - 1][0], 2 * c[n][1] - c[n - 1][1])
    if c[1] == c[n]:
        c[0], c[n + 1] = c[n - 1], c[2]
    L = n + 2
    m = L * 10
    out = []
    for k in range(1, m + 1):
        s = k / m * (L - 3)
        i = min(int(math.floor(s)), L - 4)
        u = s - i
        a, b, d, e = c[i], c[i + 1], c[i + 2], c[i + 3]
        out.append(tuple(0.5 * ((-a[j] + 3 * b[j] - 3 * d[j] + e[j]) * u ** 3 +
                                (2 * a[j] - 5 * b[j] + 4 * d[j] - e[j]) * u ** 2 + (-a[j] + d[j]) * u + 2 * b[j])
                         for j in range(2)))
    return out


class Canvas:
    def __init__(self):
        self.px = bytearray([12, 16, 28] * (W * H))

    def put(self, x, y, rgb):
        if 0 <= x < W and 0 <= y < H:
            i = (y * W + x) * 3
            self.px[i:i + 3] = bytes(rgb)

    @staticmethod
    def to_px(p):
        return int((p[0] + VIEW_W / 2) * SCALE), int((VIEW_H / 2 - p[1]) * SCALE)

    def line(self, a, b, rgb, dashed=False, width=1):
        (x0, y0), (x1, y1) = self.to_px(a), self.to_px(b)
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(steps + 1):
            if dashed and (k // 4) % 2:
                continue
            x, y = round(x0 + (x1 - x0) * k / steps), round(y0 + (y1 - y0) * k / steps)
            for dx in range(-(width // 2), width // 2 + 1):
                for dy in range(-(width // 2), width // 2 + 1):
                    self.put(x + dx, y + dy, rgb)

    def dot(self, p, r, rgb):
        cx, cy = self.to_px(p)
        for dx in range(-r, r + 1):
            for dy in range(-r, r + 1):
                if dx * dx + dy * dy <= r * r:
                    self.put(cx + dx, cy + dy, rgb)

    def save(self, file):
        raw = b"".join(b"\x00" + bytes(self.px[y * W * 3:(y + 1) * W * 3]) for y in range(H))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(file, "wb") as f:
            f.write(png)


def path_points(stage, ref):
    """World points of the path object `ref` ("Paths/Dive") of a stage template."""
    node = stage
    for name in ref.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None, None
    if "prefab" in node:
        node = dict(load(node["prefab"]), **{k: v for k, v in node.items() if k != "prefab"})
    line = next((c for c in node.get("components", []) if c["type"] == "WaveLine"), {})
    pts = []

    def walk(n):
        for ch in n.get("children", []):
            p = ch.get("position", [0, 0, 0])
            pts.append((p[0], p[1]))
            walk(ch)
    walk(node)
    return pts, line


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("stage", help="a stage number or template name (Stage3)")
    ap.add_argument("-o", "--out", help="the PNG to write")
    args = ap.parse_args()
    name = args.stage if args.stage.startswith("Stage") else f"Stage{args.stage}"
    stage = load(f"Prefabs/Stages/{name}")
    out = args.out or f"/tmp/{name}_paths.png"
    canvas = Canvas()
    field = [(-3.6, -6.4), (3.6, -6.4), (3.6, 6.4), (-3.6, 6.4), (-3.6, -6.4)]
    for a, b in zip(field, field[1:]):
        canvas.line(a, b, (90, 90, 110), width=3)
    waves = next(c for c in stage["components"] if c["type"] == "LevelController")["enemyWaves"]
    drawn = set()
    for i, wave in enumerate(waves):
        ref = wave.get("TempWave")
        if not ref:
            continue
        flip = wave.get("IsFlipHorizontal", False)
        if (ref, flip) in drawn:
            continue
        drawn.add((ref, flip))
        pts, line = path_points(stage, ref)
        if not pts:
            print(f"wave {i}: path '{ref}' not found")
            continue
        if flip:
            pts = [(-x, y) for x, y in pts]
        colour = line.get("PathColor", [1, 0.92, 0.016, 1])
        rgb = tuple(int(255 * v * (0.6 if flip else 1.0)) for v in colour[:3])
        curve = sample(pts)
        for a, b in zip(curve, curve[1:]):
            canvas.line(a, b, rgb, dashed=flip, width=2)
        for p in pts:
            canvas.dot(p, 3, rgb)
        canvas.dot(curve[0], 6, (255, 255, 255))
    canvas.save(out)
    print(f"{name}: {len(drawn)} paths of {len(waves)} waves -> {out}")


if __name__ == "__main__":
    main()
