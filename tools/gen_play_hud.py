#!/usr/bin/env python3
"""Writes the match HUD template (Prefabs/UI/Play/UIPlay) and its icons (Sprites/UI/Play).

    python3 tools/gen_play_hud.py [--out DIR] [--check]

Everything sits in PlayCanvas, the 720 x 1280 design area over the play field; UIPlay insets it
on screens that are not 9:16 and colours the four frame images around it with the stage's
border colour. PlayCanvas clips what it holds: the quest banners waiting off to the left never
show in the side bars of a wide screen.

The skill and booster buttons sit in the bottom corners below the fighter's floor (the ship
templates keep the fighter high enough that its wing ships stay clear of them and of the
bottom edge). The HUD buttons have keys of their own (Escape presses pause, and resume on the
pause dialog), so the arrow keys' focus skips them.
"""
import sys

import genlib


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


ROUND = ('<circle cx="48" cy="48" r="44" fill="#0e1a33" fill-opacity="0.85" stroke="{c}" stroke-width="5"/>')
ICONS = {
    "pause": svg(96, 96, ROUND.format(c="#7fd4ff") +
                 '<rect x="32" y="28" width="11" height="40" rx="3" fill="#ffffff"/>'
                 '<rect x="53" y="28" width="11" height="40" rx="3" fill="#ffffff"/>'),
    "shield": svg(96, 96, ROUND.format(c="#5ae0ff") +
                  '<path d="M48 20 L72 30 L70 54 Q66 70 48 78 Q30 70 26 54 L24 30 Z" fill="#3ab8ff" '
                  'stroke="#d8f6ff" stroke-width="4" stroke-linejoin="round"/>'),
    "clear": svg(96, 96, ROUND.format(c="#ffb13a") +
                 '<circle cx="48" cy="50" r="20" fill="#ff7a1a"/><circle cx="48" cy="50" r="10" fill="#fff1a8"/>'
                 '<path d="M48 12 L52 26 L44 26 Z M48 88 L44 74 L52 74 Z M12 50 L26 46 L26 54 Z M84 50 L70 54 L70 46 Z" '
                 'fill="#ffd27a"/>'),
    "skill_frame": svg(120, 120, '<circle cx="60" cy="60" r="55" fill="#0e1a33" fill-opacity="0.85" '
                       'stroke="#ffe27a" stroke-width="6"/>'),
    "reload": svg(120, 120, '<circle cx="60" cy="60" r="52" fill="#000000" fill-opacity="0.6"/>'),
    "skill0": svg(120, 120, '<circle cx="60" cy="60" r="55" fill="#0e1a33" stroke="#ffe27a" stroke-width="6"/>'
                  '<path d="M60 22 L70 52 L100 52 L76 70 L86 100 L60 82 L34 100 L44 70 L20 52 L50 52 Z" fill="#ffd23a"/>'),
    "skill1": svg(120, 120, '<circle cx="60" cy="60" r="55" fill="#0e1a33" stroke="#7fd4ff" stroke-width="6"/>'
                  '<path d="M66 16 L34 66 L56 66 L50 104 L86 50 L62 50 Z" fill="#7fe0ff"/>'),
    "skill2": svg(120, 120, '<circle cx="60" cy="60" r="55" fill="#0e1a33" stroke="#ff7a9a" stroke-width="6"/>'
                  '<circle cx="60" cy="60" r="26" fill="none" stroke="#ff9ab4" stroke-width="8"/>'
                  '<circle cx="60" cy="60" r="9" fill="#ffffff"/>'),
    "skill3": svg(120, 120, '<circle cx="60" cy="60" r="55" fill="#0e1a33" stroke="#9aff7a" stroke-width="6"/>'
                  '<path d="M60 24 L90 40 L90 72 L60 96 L30 72 L30 40 Z" fill="#6ad04a"/>'),
    "pilot": svg(120, 120, '<circle cx="60" cy="60" r="56" fill="#1c2d55" stroke="#7fd4ff" stroke-width="5"/>'
                 '<circle cx="60" cy="50" r="22" fill="#f3c9a0"/>'
                 '<path d="M34 44 Q36 18 60 18 Q86 18 86 46 Q78 30 60 30 Q44 30 34 44 Z" fill="#ff6a3a"/>'
                 '<path d="M24 104 Q28 76 60 74 Q92 76 96 104 Z" fill="#3a6ad0"/>'
                 '<rect x="40" y="44" width="40" height="10" rx="5" fill="#2a3a66" fill-opacity="0.8"/>'),
    "pip": svg(30, 30, '<path d="M15 2 L28 15 L15 28 L2 15 Z" fill="#ffe24a" stroke="#fff7c0" stroke-width="2"/>'),
    "hp_fill": svg(200, 24, '<defs><linearGradient id="h" x1="0" y1="0" x2="0" y2="1">'
                   '<stop offset="0" stop-color="#9aff8a"/><stop offset="1" stop-color="#1ea83a"/></linearGradient></defs>'
                   '<rect width="200" height="24" rx="6" fill="url(#h)"/>'),
    "aura_fill": svg(200, 12, '<rect width="200" height="12" rx="5" fill="#ffcf3a"/>'),
    "banner": svg(440, 80, '<rect x="2" y="2" width="436" height="76" rx="14" fill="#0e1a33" fill-opacity="0.9" '
                  'stroke="#7fd4ff" stroke-width="3"/>'),
    # The boss bar: a dark plate, the hit-point fill and its pale trail, and the part marks.
    "bossbar": svg(688, 64, '<rect x="2" y="2" width="684" height="60" rx="10" fill="#12040a" fill-opacity="0.82" '
                   'stroke="#ff5a4a" stroke-width="3"/>'),
    "bossbar_fill": svg(300, 16, '<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">'
                        '<stop offset="0" stop-color="#ff8a6a"/><stop offset="1" stop-color="#c0141e"/></linearGradient></defs>'
                        '<rect width="300" height="16" rx="4" fill="url(#b)"/>'),
    "bossbar_trail": svg(300, 16, '<rect width="300" height="16" rx="4" fill="#ffe8c8"/>'),
    "part_alive": svg(22, 22, '<path d="M11 1 L21 11 L11 21 L1 11 Z" fill="#ff4a3a" stroke="#ffe0c0" stroke-width="2"/>'),
    "part_waiting": svg(22, 22, '<path d="M11 2 L20 11 L11 20 L2 11 Z" fill="#3a2020" fill-opacity="0.7" '
                        'stroke="#a07070" stroke-width="2"/>'),
    "part_dead": svg(22, 22, '<path d="M11 2 L20 11 L11 20 L2 11 Z" fill="#1a1a1a" stroke="#555555" stroke-width="2"/>'
                     '<path d="M6 6 L16 16 M16 6 L6 16" stroke="#8a8a8a" stroke-width="2.5"/>'),
    "boss": svg(640, 120, '<rect x="2" y="2" width="636" height="116" rx="10" fill="#3a0606" fill-opacity="0.85" '
                'stroke="#ff3a3a" stroke-width="5"/>'
                + "".join(f'<path d="M{x} 8 L{x + 24} 8 L{x + 8} 24 L{x - 16} 24 Z" fill="#ffcf3a"/>' for x in range(20, 640, 48))
                + "".join(f'<path d="M{x} 96 L{x + 24} 96 L{x + 8} 112 L{x - 16} 112 Z" fill="#ffcf3a"/>' for x in range(20, 640, 48))),
}


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "AnchorMin": amin, "AnchorMax": amax, "Pivot": pivot,
            "AnchoredPosition": pos, "SizeDelta": size}


def image(sprite, color=(1, 1, 1, 1), raycast=False, **kw):
    c = {"type": "Image", "Sprite": sprite, "Color": list(color), "RaycastTarget": raycast}
    c.update(kw)
    return c


# Every HUD text has a dark ring: it sits over the play field, whose coins, shots and scenery
# may be any colour.
RING = [0.02, 0.03, 0.08, 1]


def text(value, size, color=(1, 1, 1, 1), align="MiddleCenter", bold=True):
    return {"type": "Text", "Text": value, "FontSize": size, "Color": list(color), "Alignment": align,
            "Bold": bold, "RaycastTarget": False, "HorizontalOverflow": "Overflow",
            "Outline": 2 if size < 30 else 3, "OutlineColor": RING}


def node(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


WHITE = "Sprites/UI/Shell/white"
P = "Sprites/UI/Play/"
CENTER = [0.5, 0.5]
TOP_LEFT = [0, 1]


def frame(name):
    return node(name, [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]), image(WHITE, (0.05, 0.1, 0.2, 1))])


def button(name, sprite, amin, pos, size, extra=(), **fields):
    b = {"type": "Button", "Navigable": False}
    b.update(fields)
    return node(name, [rect(amin, amin, CENTER, pos, size), image(sprite, raycast=True), b], list(extra))


def label(name, value, amin, pivot, pos, size, font, color=(1, 1, 1, 1), align="MiddleLeft"):
    return node(name, [rect(amin, amin, pivot, pos, size), text(value, font, color, align=align)])


def quest(i):
    q = f"PlayCanvas/Quest{i}/"
    return node(f"Quest{i}", [rect(TOP_LEFT, TOP_LEFT, [0, 1], [-460, -190 - 92 * i], [440, 80]),
                              image(P + "banner"), {"type": "QuestInGame", "TextContent": q + "Content",
                                                     "TextProgress": q + "Progress", "ImageProgress": q + "Bar/Fill",
                                                     "WProgress": 250, "ImageIcon": q + "Icon"}], [
        node("Icon", [rect([0, 0.5], [0, 0.5], CENTER, [44, 0], [56, 56]), image(P + "skill0")]),
        # Long quests ("DESTROY 1 BOSS FROM LEVEL 1 TO 5") wrap onto a second line and shrink to fit.
        node("Content", [rect([0, 1], [0, 1], [0, 1], [84, -4], [346, 44]),
                         dict(text("QUEST", 22, align="MiddleLeft"), HorizontalOverflow="Wrap", BestFit=True,
                              MinSize=14)]),
        node("Bar", [rect([0, 0], [0, 0], [0, 0], [84, 8], [250, 16]), image(WHITE, (0.1, 0.15, 0.3, 1))], [
            node("Fill", [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), image(P + "hp_fill", (0.5, 0.85, 1, 1))])]),
        node("Progress", [rect([0, 0], [0, 0], [0, 0], [344, 3], [90, 26]), text("0/0", 20, align="MiddleLeft")]),
    ])


H = "PlayCanvas/UIHPBar/"  # references are paths from the template root


B = "PlayCanvas/BossBar/"
BOSS_PARTS = 16


def boss_bar():
    """Under the gauges (they end 124 units down), across the field; clear of the pause button."""
    # One mark per part, left to right after the name (a boss has up to 16 parts).
    pips = [node(f"Part{k}", [rect([0, 1], [0, 1], [0, 0.5], [344 + 20 * k, -19], [18, 18]),
                              image(P + "part_alive")], active=False) for k in range(BOSS_PARTS)]
    return node("BossBar", [rect([0, 1], [1, 1], [0.5, 1], [0, -128], [-32, 60]), image(P + "bossbar"),
                            {"type": "CanvasGroup", "Alpha": 0, "BlocksRaycasts": False},
                            {"type": "BossBar", "Group": "PlayCanvas/BossBar", "TextName": B + "Name",
                             "ImageFill": B + "Bar/Fill", "ImageTrail": B + "Bar/Trail",
                             "ImageParts": [f"{B}Part{k}" for k in range(BOSS_PARTS)],
                             "SpritePartAlive": P + "part_alive", "SpritePartWaiting": P + "part_waiting",
                             "SpritePartDead": P + "part_dead", "ImageFlash": "PlayCanvas/Flash"}], [
        node("Name", [rect([0, 1], [0, 1], [0, 0.5], [16, -19], [330, 30]), text("BOSS", 24, (1, 0.86, 0.6, 1),
                                                                                  align="MiddleLeft")]),
        node("Bar", [rect([0, 0], [1, 0], [0.5, 0], [0, 9], [-28, 18]), image(WHITE, (0.18, 0.04, 0.06, 1))], [
            node("Trail", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]),
                           image(P + "bossbar_trail", Type="Filled", FillMethod="Horizontal")]),
            node("Fill", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]),
                          image(P + "bossbar_fill", Type="Filled", FillMethod="Horizontal")])]),
    ] + pips)


def hud():
    pips = [node(f"Pip{i}", [rect(TOP_LEFT, TOP_LEFT, CENTER, [150 + 30 * i, -88], [26, 26]), image(P + "pip")],
                 active=False) for i in range(6)]
    hpbar = node("UIHPBar", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]),
                             {"type": "UIHPBar", "ImageHp": H + "HpFrame/Fill", "ImagePower": [f"{H}Pip{i}" for i in range(6)],
                              "ImageAura": H + "AuraFrame/Fill", "TextX2HP": H + "X2"}], [
        node("HpFrame", [rect(TOP_LEFT, TOP_LEFT, [0, 0.5], [134, -56], [270, 30]),
                         image("Sprites/UI/Kit/bar_frame", Type="Sliced")], [
            node("Fill", [rect([0, 0], [1, 1], CENTER, [0, 0], [-8, -8]),
                          image(P + "hp_fill", Type="Filled", FillMethod="Horizontal")])]),
        node("AuraFrame", [rect(TOP_LEFT, TOP_LEFT, [0, 0.5], [134, -112], [200, 12]), image(WHITE, (0, 0, 0, 0.4))], [
            node("Fill", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]),
                          image(P + "aura_fill", Type="Filled", FillMethod="Horizontal", FillAmount=0)])]),
        node("X2", [rect(TOP_LEFT, TOP_LEFT, CENTER, [436, -56], [60, 34]), text("x2", 26, (1, 0.85, 0.2, 1))],
             active=False),
        # What each gauge means: health, the power-up level (the pips) and the super aura's time.
        label("LabelHp", "HP", TOP_LEFT, [0, 0.5], [144, -56], [60, 26], 18),
        label("LabelPower", "POWER", TOP_LEFT, [0, 0.5], [336, -88], [110, 24], 16, (1, 0.9, 0.4, 1)),
        label("LabelSuper", "SUPER", TOP_LEFT, [0, 0.5], [342, -112], [110, 22], 16, (1, 0.81, 0.23, 1)),
    ] + pips)
    play = node("PlayCanvas", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]), {"type": "Mask", "ShowMaskGraphic": False}], [
        # The boss bar's flashes over the whole field (clear until a boss comes or goes).
        node("Flash", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]), image(WHITE, (1, 1, 1, 0))]),
        node("Avatar", [rect(TOP_LEFT, TOP_LEFT, CENTER, [72, -72], [104, 104]), image(P + "pilot")]),
        hpbar,
        button("ButtonPause", P + "pause", [1, 1], [-62, -62], [84, 84], Cancel=True),
        node("Kills", [rect([0.5, 1], [0.5, 1], CENTER, [0, -60], [240, 50]), text("0", 40)], active=False),
        button("ButtonActivePowercore", P + "skill0", [1, 0], [-66, 64], [100, 100], [
            node("Reload", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]),
                            image(P + "reload", Type="Filled", FillMethod="Radial360", FillAmount=0)])]),
        button("ButtonBoosterShield", P + "shield", [0, 0], [60, 60], [84, 84]),
        button("ButtonBoosterClear", P + "clear", [0, 0], [152, 60], [84, 84]),
        boss_bar(),
        quest(0), quest(1), quest(2),
        node("BossIncoming", [rect(CENTER, CENTER, CENTER, [0, 240], [640, 120]), image(P + "boss"),
                              {"type": "CanvasGroup", "Alpha": 0},
                              {"type": "BossIncoming", "TextIncoming": "PlayCanvas/BossIncoming/Text",
                               "CanvasGroup": "PlayCanvas/BossIncoming", "ColorTextIncoming": [1, 0.9, 0.3, 1]}], [
            node("Text", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]),
                          text("WARNING! BOSS INCOMING", 40, (1, 0.3, 0.25, 1))])], active=False),
        node("Defeat", [rect(CENTER, CENTER, CENTER, [0, 120], [600, 160])], [
            node("Text", [rect([0, 0], [1, 1], CENTER, [0, 0], [0, 0]), text("DEFEAT", 110, (1, 0.3, 0.3, 1))])],
             active=False),
        node("CountDown", [rect(CENTER, CENTER, CENTER, [0, 80], [300, 240]), text("3", 180, (1, 0.9, 0.3, 1))],
             active=False),
    ])
    root = node("UIPlay", [rect(CENTER, CENTER, CENTER, [0, 0], [720, 1280]), {"type": "Canvas", "SortingOrder": 10},
                           {"type": "UIPlay", "ButtonPause": "PlayCanvas/ButtonPause", "UIHPBar": "PlayCanvas/UIHPBar",
                            "BossIncoming": "PlayCanvas/BossIncoming", "BossBar": "PlayCanvas/BossBar",
                            "ButtonActivePowercore": "PlayCanvas/ButtonActivePowercore",
                            "ButtonBoosterShield": "PlayCanvas/ButtonBoosterShield",
                            "ButtonBoosterClear": "PlayCanvas/ButtonBoosterClear",
                            "Defeat": "PlayCanvas/Defeat", "ImageReload": "PlayCanvas/ButtonActivePowercore/Reload",
                            "BuffSprites": [P + f"skill{i}" for i in range(4)], "ImageAvtar": "PlayCanvas/Avatar",
                            "TextCountDown": "PlayCanvas/CountDown",
                            "QuestInGames": [f"PlayCanvas/Quest{i}" for i in range(3)],
                            "TextEnermyKill": "PlayCanvas/Kills", "ImageTop": "FrameTop", "ImageBot": "FrameBot",
                            "ImageLeft": "FrameLeft", "ImageRight": "FrameRight", "PlayCanvas": "PlayCanvas"}],
                [frame("FrameTop"), frame("FrameBot"), frame("FrameLeft"), frame("FrameRight"), play])
    return root


def generate(out, args):
    for name, body in ICONS.items():
        out.text(f"Sprites/UI/Play/{name}.svg", body)
    out.json("Prefabs/UI/Play/UIPlay.json", hud())


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
