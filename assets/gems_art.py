"""The 35 gem pictures: colour by type; cut, size and brilliance by quality (1 chipped .. 5 perfect)."""
import math
import random

from svgkit import Svg, OUT, n, poly, shade, mix, circle_pts

# picture stem, base colour, outline shape
TYPES = [
    ("Ruby", "#d8202c", "cushion"),
    ("Topaz", "#f0b020", "marquise"),
    ("Amethyst", "#9a40d8", "hexagon"),
    ("Emeral", "#22b84a", "step"),
    ("Saphire", "#2a5ae8", "round"),
    ("Diamond", "#b8c8dc", "brilliant"),
    ("Skull", "#e8dcb8", "skull"),
]

SIZES = {1: 11.5, 2: 14.5, 3: 17.5, 4: 21.0, 5: 24.5}   # height of the gem in px by quality
ODD_SIZE = {"Skull1": (28, 27), "ruby5": (28, 27), "Saphire1": (27, 28)}
LIGHT = (-0.7071, -0.7071)


def picture_name(stem, q):
    return ("ruby" if stem == "Ruby" and q >= 3 else stem) + str(q)


def outline(shape, cx, cy, r):
    """Outline vertices of a gem of radius r (half height)."""
    if shape == "cushion":
        return [(cx + r * 1.02 * x, cy + r * 0.9 * y) for x, y in
                [(-0.42, -1), (0.42, -1), (1, -0.42), (1, 0.42), (0.42, 1), (-0.42, 1), (-1, 0.42), (-1, -0.42)]]
    if shape == "marquise":
        return [(cx + r * x, cy + r * y) for x, y in
                [(0, -1), (0.4, -0.62), (0.56, 0), (0.4, 0.62), (0, 1), (-0.4, 0.62), (-0.56, 0), (-0.4, -0.62)]]
    if shape == "hexagon":
        return circle_pts(cx, cy, r * 0.86, r, 6)
    if shape == "step":
        return [(cx + r * x, cy + r * y) for x, y in
                [(-0.4, -1), (0.4, -1), (0.68, -0.72), (0.68, 0.72), (0.4, 1), (-0.4, 1), (-0.68, 0.72), (-0.68, -0.72)]]
    if shape == "round":
        return circle_pts(cx, cy, r, r, 12, -90 + 15)
    return circle_pts(cx, cy, r, r, 8, -90 + 22.5)   # brilliant


def facet_colour(base, centroid, centre, lift, dull, contrast=0.55):
    dx, dy = centroid[0] - centre[0], centroid[1] - centre[1]
    length = math.hypot(dx, dy) or 1.0
    t = (dx * LIGHT[0] + dy * LIGHT[1]) / length     # 1 facing the light, -1 away
    c = shade(base, contrast * t + lift)
    return mix(c, "#7a7670", dull) if dull else c


def centroid(ps):
    return (sum(p[0] for p in ps) / len(ps), sum(p[1] for p in ps) / len(ps))


def gem(stem, base, shape, q, w, h):
    s = Svg(w, h)
    cx, cy = w / 2, h / 2 + 0.3
    r = SIZES[q] / 2
    rnd = random.Random(hash((stem, q)) & 0xffff if False else sum(map(ord, stem)) * 7 + q)
    verts = outline(shape, cx, cy, r)
    dull = {1: 0.3, 2: 0.15}.get(q, 0)
    contrast = 0.85 if shape == "brilliant" else 0.55
    if q <= 2:   # rough: uneven edges, a broken corner on a chipped gem
        jit = 0.22 if q == 1 else 0.1
        verts = [(cx + (x - cx) * (1 + rnd.uniform(-jit, jit * 0.5)), cy + (y - cy) * (1 + rnd.uniform(-jit, jit * 0.5)))
                 for x, y in verts]
        if q == 1:
            k = rnd.randrange(len(verts))
            a, b = verts[k], verts[(k + 1) % len(verts)]
            notch = (cx + (a[0] + b[0] - 2 * cx) * 0.3, cy + (a[1] + b[1] - 2 * cy) * 0.3)
            verts = verts[:k + 1] + [notch] + verts[k + 1:]
    if q == 5:   # brilliance: a soft glow around a perfect gem
        s.circle(cx, cy, r + 3.2, s.radial("aura", [(0, shade(base, 0.4), 0.55), (1, base, 0)], 0.5, 0.5, 0.5))
    s.path(poly([(x + 1, y + 1.1) for x, y in verts]), fill="#000", op=0.45)
    s.path(poly(verts), fill=shade(base, -0.35), stroke=OUT, sw=0.9)
    m = len(verts)
    table_k = {1: 0.0, 2: 0.42, 3: 0.5, 4: 0.52, 5: 0.55}[q]
    lift = {1: -0.1, 2: -0.02, 3: 0.05, 4: 0.1, 5: 0.14}[q]
    if q == 1:
        # a chipped gem: a few shards meeting off centre
        core = (cx - r * 0.15, cy - r * 0.2)
        for i in range(m):
            a, b = verts[i], verts[(i + 1) % m]
            tri = [core, a, b]
            s.path(poly(tri), fill=facet_colour(base, centroid(tri), (cx, cy), lift, dull, contrast))
    else:
        table = [(cx + (x - cx) * table_k, cy + (y - cy) * table_k) for x, y in verts]
        if shape == "step":   # step cut: a middle ring of facets between outline and table
            midr = [(cx + (x - cx) * 0.76, cy + (y - cy) * 0.76) for x, y in verts]
            rings = [(verts, midr), (midr, table)]
        else:
            rings = [(verts, table)]
        for outer, inner in rings:
            for i in range(m):
                j = (i + 1) % m
                quad = [outer[i], outer[j], inner[j], inner[i]]
                if q >= 4 and shape != "step":
                    midp = ((outer[i][0] + outer[j][0]) / 2, (outer[i][1] + outer[j][1]) / 2)
                    for tri in ([outer[i], midp, inner[i]], [midp, outer[j], inner[j]], [midp, inner[j], inner[i]]):
                        s.path(poly(tri), fill=facet_colour(base, centroid(tri), (cx, cy), lift, dull, contrast))
                else:
                    s.path(poly(quad), fill=facet_colour(base, centroid(quad), (cx, cy), lift, dull, contrast))
        tfill = s.linear("table", [(0, shade(base, 0.55 if q >= 4 else 0.35)), (1, shade(base, -0.1))])
        s.path(poly(table), fill=tfill, stroke=shade(base, -0.5), sw=0.35)
        if q == 2:   # the flaw: a dark crack through the stone
            a = verts[1]
            s.path(poly([(a[0] * 0.8 + cx * 0.2, a[1] * 0.8 + cy * 0.2), (cx + 0.5, cy - 0.5), (cx - 1.2, cy + r * 0.55)],
                        close=False), stroke="#1a0c0a", sw=0.7, op=0.75)
    s.path(poly(verts), stroke=OUT, sw=0.9)
    # glints, stronger with quality
    g = {1: 0.35, 2: 0.5, 3: 0.7, 4: 0.85, 5: 1.0}[q]
    s.circle(cx - r * 0.32, cy - r * 0.38, 0.6 + 0.15 * q, "#ffffff", op=g)
    if q >= 4:
        k, x, y = 1.2 + 0.9 * (q - 3), cx - r * 0.32, cy - r * 0.38
        s.path(f"M{n(x - k * 2)} {n(y)} L{n(x)} {n(y - 0.5)} L{n(x + k * 2)} {n(y)} L{n(x)} {n(y + 0.5)} Z "
               f"M{n(x)} {n(y - k * 2)} L{n(x + 0.5)} {n(y)} L{n(x)} {n(y + k * 2)} L{n(x - 0.5)} {n(y)} Z",
               fill="#ffffff", op=0.95)
    if q == 5:
        s.circle(cx + r * 0.35, cy + r * 0.3, 0.7, "#ffffff", op=0.8)
    return s


def skull(q, w, h):
    """Skulls: cracked (1) to perfect (5), growing and cleaner with quality."""
    s = Svg(w, h)
    size = SIZES[q] + (0.5 if q < 5 else 0)
    k = size / 24.0
    cx, top = w / 2, h / 2 - 12 * k
    bone = ["#b8ac8a", "#d0c4a0", "#e2d8ba", "#f0e8d2", "#fbf6e6"][q - 1]
    dark = ["#5a4e36", "#62553a", "#6c5e42", "#776849", "#85754f"][q - 1]
    fill = s.linear("bone", [(0, shade(bone, 0.35)), (0.55, bone), (1, dark)])

    def P(x, y):
        return (cx + x * k, top + y * k)

    if q == 5:
        s.circle(cx, top + 12 * k, 14, s.radial("aura", [(0, "#ffe8b0", 0.5), (1, "#c08040", 0)], 0.5, 0.5, 0.5))
    head = ("M{} C{} {} {} C{} {} {} L{} L{} C{} {} {} L{} L{} L{} C{} {} {} L{} Z").format(
        *[f"{n(a)} {n(b)}" for a, b in [
            P(0, 0), P(7.5, 0), P(10.5, 5), P(10.5, 10), P(10.5, 14), P(8.5, 15.5), P(7.5, 16.2), P(6.5, 18.5),
            P(6.5, 21.5), P(3, 24), P(-3, 24), P(-6.5, 21.5), P(-6.5, 18.5), P(-7.5, 16.2), P(-8.5, 15.5),
            P(-10.5, 14), P(-10.5, 10), P(-10.5, 5), P(-7.5, 0), P(0, 0)]])
    s.path(head, fill="#000", op=0.4)
    s.raw(f'<path d="{head}" fill="{fill}" stroke="{OUT}" stroke-width="0.9" stroke-linejoin="round" '
          f'transform="translate(-0.8 -0.9)"/>')
    dx, dy = -0.8, -0.9
    eye = "#1a120a" if q < 5 else "#4a0c04"
    for sx in (-1, 1):
        e = [P(sx * 1.6, 9.2), P(sx * 7.2, 8.4), P(sx * 7.4, 12.8), P(sx * 2.6, 13.4)]
        s.path(poly([(x + dx, y + dy) for x, y in e]), fill=eye, stroke=OUT, sw=0.5)
        if q == 5:
            c = centroid(e)
            s.circle(c[0] + dx, c[1] + dy, 1.3 * k + 0.4, "#ff6a20")
            s.circle(c[0] + dx - 0.3, c[1] + dy - 0.3, 0.6, "#fff0a0")
    nose = [P(0, 13.6), P(1.6, 17), P(-1.6, 17)]
    s.path(poly([(x + dx, y + dy) for x, y in nose]), fill="#1a120a")
    # teeth
    tx = " ".join(f"M{n(P(x, 19.2)[0] + dx)} {n(P(x, 19.2)[1] + dy)} V{n(P(x, 22.6)[1] + dy)}" for x in (-3, -1, 1, 3))
    s.path(f"M{n(P(-4.8, 19.2)[0] + dx)} {n(P(-4.8, 19.2)[1] + dy)} H{n(P(4.8, 19.2)[0] + dx)} " + tx,
           stroke="#2a1e10", sw=0.6, op=0.85)
    # lit brow
    s.path(f"M{n(P(-8, 7)[0] + dx)} {n(P(-8, 7)[1] + dy)} C{n(P(-8, 2.5)[0] + dx)} {n(P(-8, 2.5)[1] + dy)} "
           f"{n(P(-4, 1.2)[0] + dx)} {n(P(-4, 1.2)[1] + dy)} {n(P(-0.5, 1.2)[0] + dx)} {n(P(-0.5, 1.2)[1] + dy)}",
           stroke="#ffffff", sw=0.9, op=0.25 + 0.12 * q, cap="round")
    if q <= 2:   # cracks
        c1 = [P(2, 0.4), P(3.2, 3.5), P(1.8, 6), P(3.5, 8.6)]
        s.path(poly([(x + dx, y + dy) for x, y in c1], close=False), stroke="#2a1e10", sw=0.6)
        if q == 1:
            c2 = [P(-10.2, 8), P(-7, 6.5), P(-6, 4)]
            s.path(poly([(x + dx, y + dy) for x, y in c2], close=False), stroke="#2a1e10", sw=0.6)
            chip = [P(6.5, 21.5), P(3, 24), P(4.6, 20.5)]
            s.path(poly([(x + dx, y + dy) for x, y in chip]), fill="#2a1e10", op=0.9)
    if q >= 4:
        s.circle(P(-4.5, 4)[0] + dx, P(-4.5, 4)[1] + dy, 0.9, "#ffffff", op=0.8 if q == 5 else 0.55)
    return s


def all_gems():
    out = {}
    for stem, base, shape in TYPES:
        for q in range(1, 6):
            name = picture_name(stem, q)
            w, h = ODD_SIZE.get(name, (28, 28))
            out[name] = skull(q, w, h) if shape == "skull" else gem(stem, base, shape, q, w, h)
    return out
