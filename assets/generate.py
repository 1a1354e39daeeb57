#!/usr/bin/env python3
"""Draws every picture of Tamberlow as SVG and writes the resource list.

    python3 assets/generate.py           writes the SVG files and tamberlow.qrc under assets/
    python3 assets/generate.py --check   fails when a committed file differs from what is drawn

The output is committed; run this after changing any drawing.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import Svg, OUT, HL, n, poly, smooth, circle_pts, lines  # noqa: E402
from glyphs import RUNE_NAMES, RUNE_GLYPHS, SIGIL, glyph_path, word_path  # noqa: E402
import gems_art  # noqa: E402
import items_art  # noqa: E402

GOLD_STROKE = [(0, "#fff4b8"), (0.45, "#e0b450"), (1, "#7a5214")]


# -- plates -------------------------------------------------------------------------------------

def plate():
    """The grey plate of every image button and caption plate: calm face for black text."""
    s = Svg(85, 21)
    face = s.linear("face", [(0, "#cfccc4"), (0.5, "#b3afa6"), (1, "#96928a")], 0, 0, 0, 1)
    s.rect(0, 0, 85, 21, "#14120f")
    s.rect(1, 1, 83, 19, "#47433c")
    s.rect(2, 2, 81, 17, face)
    s.path("M2 2 H83 V3 H3 V19 H2 Z", fill="#ece9e2", op=0.8)
    s.path("M83 2 V19 H2 V18 H82 V2 Z", fill="#5e5a52", op=0.85)
    s.path("M1 1 H84 V20 H1 Z", stroke="#000000", sw=0.6, op=0.35)
    for x in (4.5, 80.5):
        s.circle(x, 10.5, 1.1, "#6c675e")
        s.circle(x - 0.3, 10.2, 0.45, "#f4f1ea", op=0.9)
    return s


def rune_button():
    """Background of a rune button: carved stone slab, calm light middle for the caption."""
    s = Svg(89, 33)
    slab = s.linear("slab", [(0, "#8f877a"), (0.5, "#5f584e"), (1, "#2f2a24")])
    mid = s.linear("mid", [(0, "#d2cbbd"), (1, "#aaa292")], 0, 0, 0, 1)
    s.rect(0, 0, 89, 33, "#0f0d0b", rx=3)
    s.rect(1, 1, 87, 31, slab, rx=2.5)
    s.path("M2 30 V3 Q2 2 3 2 H86", stroke="#e8e0cc", sw=1, op=0.55)
    s.path("M87 3 V30 Q87 31 86 31 H3", stroke="#000000", sw=1, op=0.5)
    # the calm caption field, sunk into the slab
    s.rect(6, 6, 77, 21, "#1a1714", rx=1.5)
    s.rect(7, 7, 75, 19, mid, rx=1)
    s.path("M7 25.5 H81.5 V7", stroke="#f6f0e0", sw=1, op=0.6)
    s.path("M7.5 26 V7.5 H82", stroke="#3a342c", sw=1, op=0.7)
    # small carved marks at both ends, outside the caption field
    for x in (3.5, 85.5):
        s.path(f"M{n(x)} 11 L{n(x + (1.3 if x < 40 else -1.3))} 16.5 L{n(x)} 22", stroke="#1c1814", sw=1.1, op=0.8)
        s.path(f"M{n(x + 0.6)} 11.4 L{n(x + (1.9 if x < 40 else -0.7))} 16.9", stroke="#d8cfbc", sw=0.6, op=0.35)
    return s


def gems_title():
    """The GEMS title plate of the gem calculator."""
    s = Svg(84, 30)
    back = s.linear("back", [(0, "#4a4138"), (0.5, "#2a241f"), (1, "#120f0d")])
    ink = s.linear("ink", GOLD_STROKE, 0, 4, 0, 26, user=True)
    s.rect(0, 0, 84, 30, "#0a0908", rx=3)
    s.rect(1, 1, 82, 28, back, rx=2.5)
    s.path("M2 27 V3.5 Q2 2 3.5 2 H81", stroke="#c9a25a", sw=1, op=0.7)
    s.path("M82 3 V26.5 Q82 28 80.5 28 H3", stroke="#000", sw=1, op=0.6)
    s.rect(4.5, 4.5, 75, 21, "none", stroke="#8a6a34", sw=0.8, rx=1.5)
    d, w = word_path("GEMS", 1.55, 0, 0, spacing=2.2)
    x0, y0 = (84 - w) / 2, 7.3
    d, _ = word_path("GEMS", 1.55, x0, y0, spacing=2.2)
    d2, _ = word_path("GEMS", 1.55, x0 + 0.8, y0 + 0.8, spacing=2.2)
    s.path(d2, stroke="#000", sw=2.3, op=0.8, join="miter", cap="square")
    s.path(d, stroke=ink, sw=2.1, join="miter", cap="square")
    d3, _ = word_path("GEMS", 1.55, x0 - 0.35, y0 - 0.35, spacing=2.2)
    s.path(d3, stroke="#fff8d8", sw=0.5, op=0.6, join="miter", cap="square")
    # a small gem at each end
    for cx, grad in ((11, "gemr"), (73, "gemb")):
        pts_ = [(cx, 10.5), (cx + 3.6, 15), (cx, 19.5), (cx - 3.6, 15)]
        s.shape(poly(pts_), grad, sw=0.7)
        s.path(poly([(cx, 10.5), (cx - 3.6, 15), (cx, 15)]), fill="#ffffff", op=0.35)
    return s


# -- runes --------------------------------------------------------------------------------------

STONES = {  # by rune group: stone stops, groove colour, rim light, inlay or None
    "common": (["#d8d2c6", "#958e82", "#4a453e"], "#221d18", "#f4eedc", None),
    "semi":   (["#c6d0d8", "#7d8a95", "#39424b"], "#1a2027", "#eef6ff", None),
    "rare":   (["#86807a", "#48423e", "#1a1716"], "#0b0908", "#a8a098", "#f0c050"),
}


def stone_outline(seed, cx, cy, rx, ry, jitter, count=11):
    rnd = random.Random(seed)
    pts_ = []
    for i in range(count):
        a = math.radians(-90 + 360.0 * i / count + rnd.uniform(-8, 8))
        k = 1 + rnd.uniform(-jitter, jitter)
        pts_.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts_


def rune_stone(s, seed, group, cx, cy, rx, ry, scale=1.0):
    stops, groove, rim, inlay = STONES[group]
    body = s.radial("stone", [(0, stops[0]), (0.55, stops[1]), (1, stops[2])], 0.5, 0.5, 0.62, 0.32, 0.28)
    outline = stone_outline(seed, cx, cy, rx, ry, 0.06)
    s.path(smooth(outline), fill="#000", op=0.45)  # soft drop shadow below right
    s.raw(f'<path d="{smooth([(x + 1.1 * scale, y + 1.2 * scale) for x, y in outline])}" fill="#000" opacity="0.35"/>')
    s.path(smooth(outline), fill=body, stroke=OUT, sw=1.0 * scale)
    # lit rim on the upper left
    inner = [(cx + (x - cx) * 0.86, cy + (y - cy) * 0.86) for x, y in outline]
    m = len(inner)
    arc = [inner[i % m] for i in range(int(m * 0.62), int(m * 0.62) + 5)]
    s.path(smooth(arc, closed=False), stroke=rim, sw=1.0 * scale, op=0.55, cap="round")
    return groove, rim, inlay


def rune(name, index):
    group = "common" if index < 11 else "semi" if index < 22 else "rare"
    s = Svg(28, 28)
    groove, rim, inlay = rune_stone(s, 1000 + index, group, 13.6, 13.8, 11.6, 12.0)
    scale = 1.08
    ox, oy = 13.6 - 5 * scale, 13.9 - 6 * scale
    strokes = RUNE_GLYPHS[name]
    s.path(glyph_path(strokes, scale, ox + 0.75, oy + 0.75), stroke=rim, sw=2.0, op=0.5, cap="round")
    s.path(glyph_path(strokes, scale, ox, oy), stroke=groove, sw=2.1, cap="round")
    if inlay:
        s.path(glyph_path(strokes, scale, ox, oy), stroke=inlay, sw=1.0, cap="round")
    return s


# -- banner, cube, doll, icons ------------------------------------------------------------------

def banner():
    W, H = 305, 289
    s = Svg(W, H)
    bg = s.radial("bg", [(0, "#4a3220"), (0.45, "#1c140e"), (1, "#060504")], 0.5, 0.4, 0.75)
    glow = s.radial("glow", [(0, "#ffb050", 0.8), (0.4, "#c05a14", 0.35), (1, "#601800", 0)], 0.5, 0.5, 0.5)
    bronze = s.linear("bronze", [(0, "#f2d28c"), (0.5, "#a67a34"), (1, "#4a2e0c")])
    ink = s.linear("ink", GOLD_STROKE, 0, 226, 0, 262, user=True)
    s.rect(0, 0, W, H, bg)
    # stone frame
    s.rect(2, 2, W - 4, H - 4, "none", stroke=bronze, sw=2.5)
    s.rect(6.5, 6.5, W - 13, H - 13, "none", stroke="#6a4a20", sw=0.8)
    for x, y in ((6.5, 6.5), (W - 6.5, 6.5), (6.5, H - 6.5), (W - 6.5, H - 6.5)):
        s.path(poly([(x, y - 5), (x + 5, y), (x, y + 5), (x - 5, y)]), fill=bronze, stroke=OUT, sw=0.8)
    cx, cy = W / 2, 116
    # glow behind the ring
    s.circle(cx, cy, 96, glow)
    # rune ring: two bronze circles with the 33 glyphs between them
    s.circle(cx, cy, 101, "none", stroke="#000", sw=3, op=0.5)
    s.circle(cx, cy, 100, "none", stroke=bronze, sw=2.2)
    s.circle(cx, cy, 80, "none", stroke=bronze, sw=1.6)
    s.circle(cx, cy, 90, "none", stroke="#2a1c10", sw=18, op=0.55)
    for i, name in enumerate(RUNE_NAMES):
        a = -90 + 360.0 * i / len(RUNE_NAMES)
        gx = cx + 90 * math.cos(math.radians(a))
        gy = cy + 90 * math.sin(math.radians(a))
        d = glyph_path(RUNE_GLYPHS[name], 0.72, -3.6, -4.32)
        s.raw(f'<g transform="translate({n(gx)} {n(gy)}) rotate({n(a + 90)})">'
              f'<path d="{d}" fill="none" stroke="#000" stroke-width="1.9" opacity="0.6" stroke-linecap="round" stroke-linejoin="round" transform="translate(0.5 0.5)"/>'
              f'<path d="{d}" fill="none" stroke="#f0c060" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round"/></g>')
    # spokes between the rings and the centre stone
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        s.path(lines([(cx + 62 * math.cos(a), cy + 62 * math.sin(a)), (cx + 79 * math.cos(a), cy + 79 * math.sin(a))]),
               stroke="#a67a34", sw=1.2, op=0.8)
    # the great rune stone in the middle with the sigil glowing in it
    rune_stone(s, 7, "rare", cx, cy, 52, 56, scale=2.2)
    sc = 6.2
    ox, oy = cx - 5 * sc, cy - 6 * sc
    s.circle(cx, cy + 2, 40, glow)
    s.path(glyph_path(SIGIL, sc, ox + 2, oy + 2), stroke="#000", sw=8, op=0.6, cap="round")
    s.path(glyph_path(SIGIL, sc, ox, oy), stroke="#2a1406", sw=8.5, cap="round")
    s.path(glyph_path(SIGIL, sc, ox, oy), stroke="#ff9a30", sw=5, cap="round")
    s.path(glyph_path(SIGIL, sc, ox, oy), stroke="#fff0b0", sw=2, cap="round")
    # the name
    s.path(lines([(28, 222), (277, 222)]), stroke=bronze, sw=1.2)
    s.path(lines([(28, 268), (277, 268)]), stroke=bronze, sw=1.2)
    for x in (22, 283):
        s.path(poly([(x, 245 - 4), (x + 4, 245), (x, 245 + 4), (x - 4, 245)]), fill=bronze, stroke=OUT, sw=0.6)
    scale = 3.25
    _, w = word_path("TAMBERLOW", scale, 0, 0, spacing=1.9)
    x0, y0 = (W - w) / 2, 229
    d, _ = word_path("TAMBERLOW", scale, x0, y0, spacing=1.9)
    dsh, _ = word_path("TAMBERLOW", scale, x0 + 1.6, y0 + 1.8, spacing=1.9)
    dhl, _ = word_path("TAMBERLOW", scale, x0 - 0.6, y0 - 0.6, spacing=1.9)
    s.path(dsh, stroke="#000", sw=5, op=0.8, join="miter", cap="square")
    s.path(d, stroke="#2a1806", sw=5.2, join="miter", cap="square")
    s.path(d, stroke=ink, sw=3.6, join="miter", cap="square")
    s.path(dhl, stroke="#fffbe0", sw=0.9, op=0.55, join="miter", cap="square")
    return s


def face_matrix(o, u, v):
    """Transform from a 100 x 100 face square onto the parallelogram o + a u + b v."""
    return f"matrix({n(u[0] / 100)} {n(u[1] / 100)} {n(v[0] / 100)} {n(v[1] / 100)} {n(o[0])} {n(o[1])})"


def cube():
    s = Svg(65, 65)
    halo = s.radial("halo", [(0, "#ffb860", 0.45), (1, "#803000", 0)], 0.5, 0.5, 0.5)
    s.circle(32.5, 33, 32, halo)
    top, left, right = (32.5, 5), (5.5, 18.5), (59.5, 18.5)
    mid, bl, br, bot = (32.5, 32), (5.5, 47), (59.5, 47), (32.5, 60.5)
    faces = [  # origin, u, v, face colours (light, dark), rune
        ((left, (top[0] - left[0], top[1] - left[1]), (mid[0] - left[0], mid[1] - left[1])), ("#d8b27a", "#9c7440"), "Ort"),
        ((left, (mid[0] - left[0], mid[1] - left[1]), (0, bl[1] - left[1])), ("#a27a48", "#5e4020"), "Zod"),
        ((mid, (right[0] - mid[0], right[1] - mid[1]), (0, bot[1] - mid[1])), ("#6e5030", "#36220e"), "Ber"),
    ]
    for k, ((o, u, v), (c1, c2), rname) in enumerate(faces):
        fill = s.linear(f"f{k}", [(0, c1), (1, c2)])
        s.raw(f'<g transform="{face_matrix(o, u, v)}">')
        s.rect(0, 0, 100, 100, fill)
        s.rect(7, 7, 86, 86, "none", stroke="#3a2410", sw=5)
        s.rect(7, 7, 86, 86, "none", stroke="#e8c070", sw=2.5)
        s.circle(50, 50, 28, "none", stroke="#3a2410", sw=6)
        s.circle(50, 50, 28, "none", stroke="#e8c070", sw=2.5)
        s.path(glyph_path(RUNE_GLYPHS[rname], 3.2, 34, 30.8), stroke="#2a1406", sw=7, cap="round")
        s.path(glyph_path(RUNE_GLYPHS[rname], 3.2, 34, 30.8), stroke="#ffcc60", sw=3, cap="round")
        for x, y in ((7, 7), (93, 7), (7, 93), (93, 93)):
            s.circle(x, y, 5, "#f0cc80", stroke="#3a2410", sw=1.5)
        s.raw("</g>")
    edge = "#1a0f06"
    s.path(poly([top, right, br, bot, bl, left]), stroke=edge, sw=1.2)
    s.path(lines([left, mid, right], [mid, bot]), stroke=edge, sw=1)
    s.path(lines([left, top, right]), stroke="#fff0c0", sw=0.8, op=0.7)
    s.path(lines([(mid[0], mid[1] + 0.6), (bot[0], bot[1] - 1)]), stroke="#f0c070", sw=0.6, op=0.6)
    return s


# The ten equipment boxes of the doll, in px on the 318 x 250 picture.
DOLL_BOXES = {
    "imgHelm": (128, 0, 65, 65), "imgAmulet": (200, 32, 33, 33), "imgWp1": (16, 48, 57, 113),
    "imgArmor": (128, 72, 65, 89), "imgWp2": (248, 48, 65, 113), "imgGauntlet": (16, 176, 57, 57),
    "imgRing1": (88, 176, 33, 33), "imgBelt": (128, 176, 65, 33), "imgRing2": (200, 176, 33, 33),
    "imgBoots": (248, 176, 65, 65),
}


def doll():
    s = Svg(318, 250)
    bg = s.linear("bg", [(0, "#2e2720"), (0.5, "#1b1713"), (1, "#0c0a08")])
    box = s.linear("box", [(0, "#0a0908"), (1, "#1c1814")])
    fig = s.linear("fig", [(0, "#4a3f34"), (1, "#231d17")])
    s.rect(0, 0, 318, 250, bg)
    # a faint figure behind the boxes: head, shoulders, arms, legs
    s.path("M160.5 4 C174 4 180 14 180 28 C180 44 172 56 160.5 56 C149 56 141 44 141 28 C141 14 147 4 160.5 4 Z"
           " M122 70 C132 62 189 62 199 70 L236 96 L246 150 L232 152 L214 108 L202 160 L214 246 L176 246"
           " L160.5 200 L145 246 L107 246 L119 160 L107 108 L89 152 L75 150 L85 96 Z", fill=fig, op=0.55)
    # thin carved frame of the picture
    s.rect(0.5, 0.5, 317, 249, "none", stroke="#000", sw=1)
    s.path("M1.5 248.5 V1.5 H316.5", stroke="#6a5c4c", sw=1, op=0.8)
    s.path("M316.5 1.5 V248.5 H1.5", stroke="#000", sw=1, op=0.6)
    for name, (x, y, w, h) in DOLL_BOXES.items():
        s.rect(x, y, w, h, "#000")
        s.rect(x + 1, y + 1, w - 2, h - 2, box)
        s.path(f"M{x + 1.5} {y + h - 1.5} V{y + 1.5} H{x + w - 1.5}", stroke="#000", sw=1, op=0.9)
        s.path(f"M{x + w - 1.5} {y + 2} V{y + h - 1.5} H{x + 2}", stroke="#7a6a58", sw=1, op=0.75)
        s.rect(x - 1.5, y - 1.5, w + 3, h + 3, "none", stroke="#8a6a3a", sw=1, op=0.55)
        if name.startswith("imgRing"):
            s.circle(x + w / 2, y + h / 2, 8, "none", stroke="#5a4c3c", sw=2.2, op=0.7)
            s.circle(x + w / 2 - 0.5, y + h / 2 - 0.5, 8, "none", stroke="#8a7a64", sw=0.7, op=0.5)
    return s


def icon():
    s = Svg(256, 256)
    back = s.linear("back", [(0, "#3a2c20"), (0.5, "#1e1712"), (1, "#0a0806")])
    rim = s.linear("rim", [(0, "#f6d894"), (0.5, "#b08038"), (1, "#4a2c0a")])
    glow = s.radial("glow", [(0, "#ffb050", 0.85), (0.5, "#d06010", 0.35), (1, "#601800", 0)], 0.5, 0.5, 0.5)
    s.rect(4, 4, 248, 248, rim, rx=40)
    s.rect(14, 14, 228, 228, back, rx=32)
    s.circle(128, 128, 110, glow)
    rune_stone(s, 3, "rare", 128, 130, 92, 96, scale=6)
    sc = 13.5
    ox, oy = 128 - 5 * sc, 130 - 6 * sc
    s.path(glyph_path(SIGIL, sc, ox + 4, oy + 4), stroke="#000", sw=26, op=0.55, cap="round")
    s.path(glyph_path(SIGIL, sc, ox, oy), stroke="#2a1406", sw=28, cap="round")
    s.path(glyph_path(SIGIL, sc, ox, oy), stroke="#ff9a30", sw=19, cap="round")
    s.path(glyph_path(SIGIL, sc, ox, oy), stroke="#fff0b0", sw=7, cap="round")
    return s


def viewer_icon():
    """The item viewer: a kite shield, one half set green and one half unique gold."""
    s = Svg(256, 256)
    back = s.linear("back", [(0, "#3a2c20"), (0.5, "#1e1712"), (1, "#0a0806")])
    rim = s.linear("rim", [(0, "#f6d894"), (0.5, "#b08038"), (1, "#4a2c0a")])
    s.rect(4, 4, 248, 248, rim, rx=40)
    s.rect(14, 14, 228, 228, back, rx=32)
    outline = "M128 30 C160 42 192 44 214 40 C216 120 190 190 128 230 C66 190 40 120 42 40 C64 44 96 42 128 30 Z"
    left = "M128 30 C96 42 64 44 42 40 C40 120 66 190 128 230 Z"
    right = "M128 30 C160 42 192 44 214 40 C216 120 190 190 128 230 Z"
    s.path(outline, fill="#000", op=0.5)
    s.shape(left, "green", sw=0)
    s.shape(right, "gold", sw=0)
    s.path(outline, stroke=OUT, sw=10)
    s.path(outline, stroke="#d8dade", sw=5)
    s.path(lines([(128, 34), (128, 224)]), stroke="#d8dade", sw=6)
    s.path("M52 50 C70 52 98 50 126 40", stroke=HL, sw=4, op=0.5, cap="round")
    s.circle(128, 112, 22, s.g("gemr"), stroke=OUT, sw=4)
    s.circle(121, 105, 6, "#ffffff", op=0.7)
    return s


# -- output -------------------------------------------------------------------------------------

def all_pictures():
    pics = {
        "plate": plate(), "rune_button": rune_button(), "gems_title": gems_title(), "banner": banner(),
        "cube": cube(), "doll": doll(), "icon": icon(), "viewer_icon": viewer_icon(),
    }
    for i, name in enumerate(RUNE_NAMES):
        pics["runes/" + name] = rune(name, i)
    for name, svg in gems_art.all_gems().items():
        pics["gems/" + name] = svg
    for name, svg in items_art.all_items().items():
        pics["items/" + name] = svg
    return {name: svg.text() for name, svg in pics.items()}


def qrc(names):
    rows = "\n".join(f"    <file>{name}.svg</file>" for name in sorted(names))
    return ('<!DOCTYPE RCC>\n<!-- Written by generate.py: every picture under the prefix /art. -->\n'
            '<RCC version="1.0">\n  <qresource prefix="/art">\n' + rows + "\n  </qresource>\n</RCC>\n")


def main():
    check = "--check" in sys.argv[1:]
    files = {name + ".svg": text for name, text in all_pictures().items()}
    files["tamberlow.qrc"] = qrc([f[:-4] for f in files])
    bad = []
    for rel, text in files.items():
        path = os.path.join(HERE, rel)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        bad.append(rel)
            except FileNotFoundError:
                bad.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    # pictures on disk that the generator no longer draws
    for sub in ("runes", "gems", "items"):
        folder = os.path.join(HERE, sub)
        for f in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if f.endswith(".svg") and f"{sub}/{f}" not in files:
                bad.append(f"{sub}/{f} (not drawn)")
    if check and bad:
        print("out of date: " + ", ".join(bad), file=sys.stderr)
        return 1
    if not check:
        print(f"wrote {len(files)} files" + (f"; stray: {', '.join(bad)}" if bad else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
