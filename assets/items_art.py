"""The 85 item pictures of the set and unique viewer.

Each picture shows its base item (a helm as a helm, a bow as a bow) in steel, leather, wood or
bone, lit from the top left. The accents tell the two kinds apart: set items carry green trims
and green stones, uniques gold trims and amber stones.
"""
import math

from svgkit import Svg, OUT, HL, n, poly, lines, mirror, smooth

SET = {"grad": "green", "gem": "gemg", "line": "#9cf07a", "deep": "#1d5a1a", "glow": "glowg"}
UNIQUE = {"grad": "gold", "gem": "gemo", "line": "#f4d068", "deep": "#6a4a10", "glow": "glowo"}
HOLE = "#0b0907"
CX = 31   # middle of the 62 px wide pictures


# -- small parts ----------------------------------------------------------------------------------

def gem(s, a, cx, cy, r, grad=None):
    s.circle(cx, cy, r, s.g(grad or a["gem"]), stroke=OUT, sw=0.8)
    s.circle(cx - r * 0.35, cy - r * 0.35, max(0.5, r * 0.28), "#ffffff", op=0.8)


def rivets(s, a, points, r=1.3):
    for x, y in points:
        s.circle(x, y, r, s.g(a["grad"]), stroke=OUT, sw=0.5)


def accent(s, a, d, sw=0.8):
    s.shape(d, a["grad"], sw=sw)


def shadow(s, d, dx=1.5, dy=1.8, op=0.45):
    s.raw(f'<path d="{d}" fill="#000" opacity="{n(op)}" transform="translate({n(dx)} {n(dy)})"/>')


def right_dark(s, half_poly_right, op=0.22):
    """Darkens the half of an object turned away from the light."""
    s.path(poly(half_poly_right), fill="#000", op=op)


def rows(s, y0, y1, step, xrange, dash="2 1.2", colour="#000", op=0.45, sw=0.8):
    d = []
    for i, y in enumerate(frange(y0, y1, step)):
        x0, x1 = xrange(y)
        if x1 - x0 > 1:
            off = 1.6 if i % 2 else 0
            d.append(f"M{n(x0 + off)} {n(y)} H{n(x1)}")
    s.path(" ".join(d), stroke=colour, sw=sw, op=op, dash=dash, join="miter")


def scales(s, y0, y1, step, xrange, r=2.6, colour="#000", op=0.5, sw=0.7):
    d = []
    for i, y in enumerate(frange(y0, y1, step)):
        x0, x1 = xrange(y)
        x = x0 + (r if i % 2 else 0)
        if x + 2 * r > x1:
            continue
        seg = f"M{n(x)} {n(y)}"
        while x + 2 * r <= x1 + 0.01:
            seg += f" a{n(r)} {n(r)} 0 0 0 {n(2 * r)} 0"
            x += 2 * r
        d.append(seg)
    s.path(" ".join(d), stroke=colour, sw=sw, op=op)


def frange(a, b, step):
    v = a
    while v <= b + 1e-9:
        yield v
        v += step


def xrange_of(outline):
    """Horizontal extent inside a symmetric outline at height y (left half read from the points)."""
    left = [p for p in outline if p[0] <= CX]

    def at(y):
        best = None
        for (x1, y1), (x2, y2) in zip(left, left[1:]):
            if min(y1, y2) <= y <= max(y1, y2) and y1 != y2:
                x = x1 + (x2 - x1) * (y - y1) / (y2 - y1)
                best = x if best is None else min(best, x)
        if best is None:
            return (CX, CX)
        return (best + 2.5, 2 * CX - best - 2.5)
    return at


# -- helms, 62 x 62 -------------------------------------------------------------------------------

def dome(s, a, metal="steel", pointed=False, face="open", band=True, crest=False, spire=0, top=9, studs=True):
    apex = 5 if pointed else top
    if face in ("open", "nasal"):
        s.path(poly([(18, 34), (44, 34), (46, 58), (16, 58)]), fill=HOLE)
    if spire:
        s.shape(poly([(28.5, apex + 6), (31, apex - spire), (33.5, apex + 6)]), metal)
    if pointed:
        upper = f"M9 46 C9 30 18 16 31 {apex} C44 16 53 30 53 46"
    else:
        upper = f"M9 46 C9 {apex + 13} 18 {apex} 31 {apex} C44 {apex} 53 {apex + 13} 53 46"
    lower = {
        "open": " L53 55 L45 58 L43.5 42 L18.5 42 L17 58 L9 55 Z",
        "nasal": " L53 53 L46 55 L44 43 L34 43 L33.5 56 L28.5 56 L28 43 L18 43 L16 55 L9 53 Z",
        "full": " L52 54 C46 59 38 60 31 60 C24 60 16 59 10 54 Z",
    }[face]
    d = upper + lower
    shadow(s, d)
    s.shape(d, metal)
    if face == "full":
        s.path("M15 34 H47 V37.5 H33.5 V52 H28.5 V37.5 H15 Z", fill=HOLE)
    if crest:
        accent(s, a, f"M29.3 {apex + 3} L32.7 {apex + 3} L32.7 37 L29.3 37 Z")
    if band:
        accent(s, a, "M9 37 C20 33.5 42 33.5 53 37 L53 42 C42 38.5 20 38.5 9 42 Z")
        if studs:
            rivets(s, a, [(13, 38.6), (22, 36.6), (40, 36.6), (49, 38.6)], 1.0)
    s.hl(f"M13 32 C14 {apex + 14} 20 {apex + 5} 27 {apex + 2}", w=2, op=0.55)


def helm_harlequin(s, a):
    # a tall shako: a stiff cap wider at the top, a short visor and a plume at the front
    plume = "M27 14 C20 10 18 2 26 1 C34 0 40 4 38 12 C35 7 31 6 29 8 C31 10 31 12 30 15 Z"
    shadow(s, plume)
    s.shape(plume, "red")
    s.hl("M22 7 C23 3 27 2 31 2.5", w=1.2, op=0.5)
    body = "M15 50 L12 16 C20 12.5 42 12.5 50 16 L47 50 Z"
    shadow(s, body)
    s.shape(body, "cloth")
    s.ellipse(31, 16, 19, 3.8, s.g("dark"), stroke=OUT, sw=0.8)
    accent(s, a, "M12.3 19 C20 22.5 42 22.5 49.7 19 L49.3 23.5 C42 27 20 27 12.7 23.5 Z")
    accent(s, a, "M14.5 43 C22 46.5 40 46.5 47.5 43 L47 50 C40 53 22 53 15 50 Z")
    s.path("M31 27 L26 35 L31 43 L36 35 Z", fill=s.g(a["grad"]), stroke=OUT, sw=0.7)
    gem(s, a, 31, 35, 2.6)
    visor = "M13 50 C22 53.5 40 53.5 49 50 L52 55 C42 60 20 60 10 55 Z"
    shadow(s, visor)
    s.shape(visor, "dark")
    s.hl("M16.5 26 L18 46", w=1.5, op=0.4)


def helm_spired(s, a, face):
    dome(s, a, "steel", pointed=True, face=face, crest=True, spire=6)
    if face == "full":  # a veil of mail hangs below the face guard
        veil = "M12 53 C18 58 44 58 50 53 L48 60 C40 62 22 62 14 60 Z"
        s.shape(veil, "iron", sw=0.6)
        rows(s, 56, 60, 1.6, lambda y: (14, 48), dash="1.2 0.8", op=0.6)


def helm_wolf(s, a):
    for sx in (1, -1):
        ear = [(CX + sx * (CX - 13), 4), (CX + sx * (CX - 21), 19), (CX + sx * (CX - 10), 23)]
        s.shape(poly(ear), "hide")
        s.path(poly([(CX + sx * (CX - 13.5), 9), (CX + sx * (CX - 18), 18), (CX + sx * (CX - 12.5), 20)]), fill="#2a1a10")
    head = "M11 26 C11 13 21 8 31 8 C41 8 51 13 51 26 L49 40 C45 50 38 56 31 58 C24 56 17 50 13 40 Z"
    shadow(s, head)
    s.shape(head, "hide")
    snout = "M24 30 L38 30 L35.5 49 L31 53 L26.5 49 Z"
    s.shape(snout, "leather", sw=0.7)
    s.circle(31, 49.5, 2.4, "#120a06")
    for sx in (1, -1):
        s.circle(CX + sx * 9.5, 26, 3.2, s.g(a["glow"]))
        s.path(poly([(CX + sx * 6.5, 25.5), (CX + sx * 12.5, 24.5), (CX + sx * 11, 27.5)]), fill=a["line"], stroke=OUT, sw=0.5)
    s.path(lines([(20, 14), (22, 20)], [(26, 11), (27, 17)], [(36, 11), (35, 17)], [(42, 14), (40, 20)],
                 [(15, 36), (19, 38)], [(47, 36), (43, 38)]), stroke="#2a1a10", sw=1, op=0.7)
    accent(s, a, "M20 56 C26 59 36 59 42 56 L41 59.5 C35 61.5 27 61.5 21 59.5 Z")
    s.hl("M14 26 C14 17 20 12 27 11", w=1.5, op=0.4)


def helm_warhat(s, a):
    for sx in (1, -1):
        horn = [(CX + sx * (CX - 16), 32), (CX + sx * (CX - 6), 30), (CX + sx * (CX - 2), 20),
                (CX + sx * (CX - 4), 6), (CX + sx * (CX - 9), 22), (CX + sx * (CX - 15), 26)]
        d = smooth(horn)
        shadow(s, d, 1, 1)
        s.shape(d, "bone")
    crown = "M15 41 C15 23 22 15 31 15 C40 15 47 23 47 41 Z"
    shadow(s, crown)
    s.shape(crown, "iron")
    brim = "M3 43 C12 36 50 36 59 43 C52 50 10 50 3 43 Z"
    shadow(s, brim)
    s.shape(brim, "iron")
    accent(s, a, "M15.2 35 C24 33 38 33 46.8 35 L47 40 C38 38 24 38 15 40 Z")
    gem(s, a, 31, 37, 2.6)
    s.hl("M19 33 C19 25 23 19 28 18", w=1.6, op=0.5)
    s.hl("M7 42 C14 39 24 38.5 31 38.5", w=1.2, op=0.4)


def helm_crown(s, a, grand):
    if grand:
        s.shape("M14 40 C14 20 22 12 31 12 C40 12 48 20 48 40 Z", "purple")
    pts_ = [(9, 44), (9, 18), (16, 31), (20, 10), (26, 28), (31, 6), (36, 28), (42, 10), (46, 31), (53, 18), (53, 44)]
    if grand:
        pts_ = [(7, 46), (6, 20), (14, 32), (18, 14), (25, 30), (31, 8), (37, 30), (44, 14), (48, 32), (56, 20), (55, 46)]
    d = poly(pts_)
    shadow(s, d)
    s.shape(d, "steel")
    band = "M8 40 C20 37 42 37 54 40 L54 50 C42 47 20 47 8 50 Z" if not grand else \
        "M6 40 C20 36.5 42 36.5 56 40 L56 52 C42 48.5 20 48.5 6 52 Z"
    s.shape(band, "steel")
    accent(s, a, "M8 40 C20 37 42 37 54 40 L54 42 C42 39 20 39 8 42 Z" if not grand else
           "M6 40 C20 36.5 42 36.5 56 40 L56 42.5 C42 39 20 39 6 42.5 Z")
    tips = [p for i, p in enumerate(pts_) if i % 2 == 1 and 0 < i < len(pts_) - 1]
    for x, y in tips:
        gem(s, a, x, y + (0 if grand else 1), 2.4 if grand else 1.9)
    gem(s, a, 31, 45 if not grand else 46, 3.6 if not grand else 4.4)
    for x in ((18, 44) if not grand else (15, 24, 38, 47)):
        gem(s, a, x, 45 if not grand else 46.5, 1.8, "gemr" if grand else None)
    s.hl("M11 38 L11 24", w=1.4, op=0.5)


def helm_horned(s, a):
    for sx in (1, -1):
        horn = [(CX + sx * 20, 30), (CX + sx * 27, 22), (CX + sx * 29, 8), (CX + sx * 25, 1.5),
                (CX + sx * 24.5, 12), (CX + sx * 19, 22)]
        d = smooth(horn)
        shadow(s, d, 1, 1)
        s.shape(d, "bone")
        s.path(lines([(CX + sx * 22, 26), (CX + sx * 26.5, 23)], [(CX + sx * 25, 18), (CX + sx * 28, 16)]),
               stroke="#5a4a30", sw=0.8, op=0.7)
    dome(s, a, "iron", face="open", band=True, crest=True, top=10)
    rivets(s, a, [(16, 22), (46, 22), (12, 48), (50, 48)], 1.1)


def helm_diadem(s, a):
    back = "M8 40 C8 33 54 33 54 40 L54 42 C54 37 8 37 8 42 Z"
    s.shape(back, "dark", sw=0.6)
    orn = "M20 38 C20 30 25 26 28 22 C27 16 29 10 31 6 C33 10 35 16 34 22 C37 26 42 30 42 38 Z"
    shadow(s, orn)
    s.shape(orn, "steel")
    accent(s, a, "M24 36 C24 31 28 28 31 24 C34 28 38 31 38 36 Z")
    for sx in (1, -1):
        swirl = f"M{n(CX + sx * 11)} 40 C{n(CX + sx * 16)} 30 {n(CX + sx * 24)} 30 {n(CX + sx * 23)} 22 C{n(CX + sx * 21)} 26 {n(CX + sx * 17)} 28 {n(CX + sx * 14)} 34"
        s.path(swirl, stroke=OUT, sw=3.2, cap="round")
        s.path(swirl, stroke=a["line"], sw=1.6, cap="round")
    front = "M5 42 C10 50 52 50 57 42 L57 47 C52 56 10 56 5 47 Z"
    shadow(s, front)
    s.shape(front, "steel")
    accent(s, a, "M5 44 C10 52 52 52 57 44 L57 45.5 C52 54 10 54 5 45.5 Z", sw=0.4)
    gem(s, a, 31, 33, 5.2)
    gem(s, a, 14, 48.5, 1.8)
    gem(s, a, 48, 48.5, 1.8)
    s.hl("M9 46 C16 50 22 51 28 51.5", w=1.2, op=0.6)


def helm_grim(s, a):
    for x in (19, 31, 43):
        s.shape(poly([(x - 3, 14), (x, 1 if x == 31 else 4), (x + 3, 14)]), "dark")
    dome(s, a, "dark", face="full", band=False, top=9)
    s.path("M15 34 H47 V37.5 H33.5 V52 H28.5 V37.5 H15 Z", fill="#1c1e24")
    for sx in (1, -1):
        eye = [(CX + sx * 4, 30), (CX + sx * 13, 28), (CX + sx * 12, 36), (CX + sx * 5, 36)]
        s.path(poly(eye), fill=HOLE, stroke=OUT, sw=0.6)
        s.circle(CX + sx * 8.5, 32.5, 2.6, s.g(a["glow"]))
        s.circle(CX + sx * 8.5, 32.5, 1.1, a["line"])
    s.path(poly([(29, 38), (33, 38), (31, 43)]), fill=HOLE)
    s.path("M20 47 H42 M22 45 V50 M26 45 V51 M30 45 V51.5 M34 45 V51.5 M38 45 V51 M41 45 V50",
           stroke=HOLE, sw=1.4)
    accent(s, a, "M12 53 C20 58 42 58 50 53 L50.5 55.5 C42 61 20 61 11.5 55.5 Z")


def helm_circlet(s, a):
    s.path("M7 34 C7 24 55 24 55 34", stroke=OUT, sw=4.6)
    s.path("M7 34 C7 24 55 24 55 34", stroke="#6e7078", sw=3)
    front = "M5 34 C5 46 57 46 57 34 L57 38 C57 51 5 51 5 38 Z"
    shadow(s, front)
    s.shape(front, "steel")
    accent(s, a, "M5 35.5 C5 47.5 57 47.5 57 35.5 L57 36.6 C57 48.8 5 48.8 5 36.6 Z", sw=0.3)
    s.hl("M8 38 C12 42 20 44.5 27 45", w=1.1, op=0.7)
    gem(s, a, 31, 43.5, 3.6)


def helm_winged(s, a):
    for sx in (1, -1):
        wing = [(CX + sx * 17, 40), (CX + sx * 15, 22), (CX + sx * 29.5, 2), (CX + sx * 27, 12), (CX + sx * 30.5, 14),
                (CX + sx * 27, 22), (CX + sx * 30, 25), (CX + sx * 25, 32), (CX + sx * 27, 35), (CX + sx * 21, 40)]
        d = poly(wing)
        shadow(s, d, 1, 1)
        s.shape(d, "steel", sw=0.8)
        s.path(lines([(CX + sx * 18, 30), (CX + sx * 27, 13)], [(CX + sx * 19, 35), (CX + sx * 27, 23)]),
               stroke="#000", sw=0.7, op=0.4)
        accent(s, a, poly([(CX + sx * 15.5, 24), (CX + sx * 19, 21), (CX + sx * 20, 38), (CX + sx * 17, 39)]), sw=0.6)
    dome(s, a, "steel", face="nasal", band=True, crest=True, top=10)


def helm_cap(s, a):
    cap = "M11 45 C11 24 19 13 31 13 C43 13 51 24 51 45 Z"
    shadow(s, cap)
    s.shape(cap, "leather")
    s.path("M31 14 V41 M20 18 C17 26 16 34 16.5 41 M42 18 C45 26 46 34 45.5 41",
           stroke="#2a1a0c", sw=0.9, op=0.8, dash="2 1.3")
    rim = "M8 41 C18 37.5 44 37.5 54 41 L54 48 C44 44.5 18 44.5 8 48 Z"
    shadow(s, rim)
    s.shape(rim, "iron")
    rivets(s, a, [(13, 43.3), (22, 41.6), (31, 41.2), (40, 41.6), (49, 43.3)], 1.2)
    s.hl("M15 36 C15 26 20 19 26 17", w=1.6, op=0.45)


def helm_basinet(s, a):
    mail = "M11 44 L51 44 L54 58 C44 61 18 61 8 58 Z"
    s.shape(mail, "iron", sw=0.7)
    rows(s, 47, 58, 1.8, lambda y: (10, 52), dash="1.4 0.8", op=0.6)
    dome(s, a, "steel", pointed=True, face="open", band=True, crest=False)
    s.path("M31 6 V36", stroke="#000", sw=0.8, op=0.3)


def helm_mask(s, a):
    for sx in (1, -1):
        wrap = f"M{n(CX + sx * 19)} 14 C{n(CX + sx * 28)} 20 {n(CX + sx * 28)} 44 {n(CX + sx * 19)} 54"
        s.path(wrap, stroke=OUT, sw=6.5, cap="round")
        s.path(wrap, stroke="#b8a888", sw=5, cap="round")
        s.path(wrap, stroke="#6e6048", sw=5, cap="round", dash="1 3", op=0.7)
    face = "M31 4 C43 4 50 12 50 26 C50 42 42 56 31 58 C20 56 12 42 12 26 C12 12 19 4 31 4 Z"
    shadow(s, face)
    s.shape(face, "bronze")
    for sx in (1, -1):
        eye = f"M{n(CX + sx * 4)} 26 C{n(CX + sx * 7)} 22.5 {n(CX + sx * 12)} 22.5 {n(CX + sx * 14)} 25.5 C{n(CX + sx * 11)} 29 {n(CX + sx * 7)} 29 {n(CX + sx * 4)} 26 Z"
        s.path(eye, fill=HOLE)
    s.path("M31 24 L29 38 L31 40 L33 38 Z", fill="#000", op=0.25)
    s.path("M25 47 C28 45.5 34 45.5 37 47", stroke=HOLE, sw=1.6, cap="round")
    accent(s, a, "M20 12 C26 9.5 36 9.5 42 12 L41 15 C35 13 27 13 21 15 Z", sw=0.6)
    gem(s, a, 31, 17.5, 3)
    s.hl("M16 30 C15 20 19 11 26 8", w=1.5, op=0.55)


def helm_bone(s, a):
    for sx in (1, -1):
        spike = poly([(CX + sx * 12, 16), (CX + sx * 26, 3), (CX + sx * 18, 20)])
        s.shape(spike, "bone", sw=0.8)
    head = "M31 6 C44 6 52 15 52 28 C52 36 48 40 46 44 L44 56 L18 56 L16 44 C14 40 10 36 10 28 C10 15 18 6 31 6 Z"
    shadow(s, head)
    s.shape(head, "bone")
    for sx in (1, -1):
        sock = [(CX + sx * 3, 26), (CX + sx * 12, 23), (CX + sx * 14, 31), (CX + sx * 5, 34)]
        s.path(poly(sock), fill=HOLE, stroke=OUT, sw=0.6)
        s.circle(CX + sx * 8.5, 29, 2.8, s.g(a["glow"]))
        s.circle(CX + sx * 8.5, 29, 1.1, a["line"])
    s.path(poly([(31, 35), (34, 41), (28, 41)]), fill=HOLE)
    s.path("M20 46 H42 V53 H20 Z", fill=HOLE)
    s.path("M21 46 L23 51 L25 46 L27 51 L29 46 L31 51 L33 46 L35 51 L37 46 L39 51 L41 46 Z", fill="#e8dcc0", stroke=OUT, sw=0.4)
    s.path("M38 8 C40 14 38 18 41 22", stroke="#5a4a30", sw=0.8, op=0.7)
    accent(s, a, "M17 56 L45 56 L44 60 L18 60 Z", sw=0.6)
    s.hl("M14 28 C14 18 20 11 27 9", w=1.5, op=0.55)


# -- body armours, 62 x 91 ------------------------------------------------------------------------

SLEEVED = [(31, 9), (23, 5.5), (14, 7.5), (5.5, 11.5), (2, 21), (2.5, 40), (10, 41.5), (12, 58), (10, 80), (15, 87), (31, 89)]
VEST = [(31, 10), (23, 6), (15, 8), (10.5, 12), (9.5, 27), (12, 58), (11, 72), (31, 76)]


def torso(s, a, grad, outline=SLEEVED, trim=True):
    full = mirror(outline, CX)
    d = poly(full)
    shadow(s, d)
    s.shape(d, grad)
    s.path(poly([(x, y) for x, y in full if x >= CX] + [(CX, outline[-1][1])]), fill="#000", op=0.15)
    s.ellipse(CX, outline[0][1] + 0.5, 7.5, 3.6, HOLE, stroke=OUT, sw=0.6)
    if trim:
        s.path(f"M{n(CX - 8.5)} {n(outline[0][1] + 1)} C{n(CX - 6)} {n(outline[0][1] + 7)} {n(CX + 6)} {n(outline[0][1] + 7)} {n(CX + 8.5)} {n(outline[0][1] + 1)}",
               stroke=OUT, sw=3)
        s.path(f"M{n(CX - 8.5)} {n(outline[0][1] + 1)} C{n(CX - 6)} {n(outline[0][1] + 7)} {n(CX + 6)} {n(outline[0][1] + 7)} {n(CX + 8.5)} {n(outline[0][1] + 1)}",
               stroke=a["line"], sw=1.6)
    s.hl(poly(outline[2:6], close=False), w=1.3, op=0.45)
    return full


def pauldrons(s, a, grad="steel", big=False):
    k = 1.25 if big else 1.0
    for sx in (1, -1):
        pts_ = [(CX + sx * (CX - 1) * 1.0, 25 * k), (CX + sx * (CX - 0.5), 14), (CX + sx * (CX - 9), 6),
                (CX + sx * (CX - 19 + 2 * k), 9), (CX + sx * (CX - 17), 20 * k), (CX + sx * (CX - 10), 27 * k)]
        d = smooth(pts_)
        shadow(s, d, 1, 1.2)
        s.shape(d, grad)
        s.path(smooth([(CX + sx * (CX - 1.5), 20 * k), (CX + sx * (CX - 8), 24 * k), (CX + sx * (CX - 15), 19 * k)], closed=False),
               stroke=a["line"], sw=1.4)
    s.hl("M3 18 C4 12 8 8 13 7", w=1.3, op=0.6)


def faulds(s, a, ys=(62, 69, 76), width=19):
    for y in ys:
        s.path(f"M{n(CX - width)} {y} C{n(CX - 8)} {y + 4} {n(CX + 8)} {y + 4} {n(CX + width)} {y}", stroke=OUT, sw=1.1)
        s.path(f"M{n(CX - width)} {y + 1} C{n(CX - 8)} {y + 5} {n(CX + 8)} {y + 5} {n(CX + width)} {y + 1}",
               stroke=HL, sw=0.6, op=0.35)


def belt_line(s, a, y=56):
    accent(s, a, f"M12 {y} C20 {y + 3} 42 {y + 3} 50 {y} L50 {y + 4} C42 {y + 7} 20 {y + 7} 12 {y + 4} Z", sw=0.7)
    s.rect(CX - 3.5, y + 1.2, 7, 5, s.g(a["grad"]), stroke=OUT, sw=0.7)
    s.rect(CX - 1.8, y + 2.6, 3.6, 2.2, HOLE)


def breast(s):
    s.path("M31 16 V52", stroke="#000", sw=0.9, op=0.35)
    s.path("M30.2 16 V52", stroke=HL, sw=0.7, op=0.35)
    s.path("M15 36 C22 42 40 42 47 36", stroke="#000", sw=0.9, op=0.35)


def armour_plate(s, a, grad="steel", big=False, ornate=False, glow=None):
    torso(s, a, grad)
    breast(s)
    if ornate:
        for sx in (1, -1):
            sw = f"M{n(CX + sx * 3)} 20 C{n(CX + sx * 13)} 20 {n(CX + sx * 13)} 32 {n(CX + sx * 6)} 32 C{n(CX + sx * 2)} 32 {n(CX + sx * 3)} 26 {n(CX + sx * 7)} 26"
            s.path(sw, stroke=OUT, sw=2.4, cap="round")
            s.path(sw, stroke=a["line"], sw=1.2, cap="round")
        gem(s, a, 31, 26, 3)
    if glow:
        s.path("M18 20 L24 30 L20 44 M44 20 L38 30 L42 44 M26 48 L31 40 L36 48", stroke="#ffb040", sw=1.6, op=0.9)
        s.path("M18 20 L24 30 L20 44 M44 20 L38 30 L42 44 M26 48 L31 40 L36 48", stroke="#fff0a0", sw=0.6)
    belt_line(s, a)
    faulds(s, a)
    pauldrons(s, a, grad, big)


def armour_mail(s, a, grad="steel", pattern="mail", trim_hem=True):
    full = torso(s, a, grad)
    xr = xrange_of(SLEEVED)
    if pattern == "mail":
        rows(s, 14, 84, 2.2, xr, dash="1.6 0.9", op=0.5)
    elif pattern == "scale":
        scales(s, 14, 84, 3.6, xr)
    elif pattern == "bands":
        for y in range(18, 58, 6):
            x0, x1 = xr(y)
            s.path(f"M{n(x0 - 2)} {y} C{n(x0 + 8)} {y + 2.5} {n(x1 - 8)} {y + 2.5} {n(x1 + 2)} {y}", stroke=OUT, sw=1.1)
            s.path(f"M{n(x0 - 1)} {y + 1} C{n(x0 + 8)} {y + 3.5} {n(x1 - 8)} {y + 3.5} {n(x1 + 1)} {y + 1}", stroke=HL, sw=0.6, op=0.4)
        rows(s, 62, 84, 2.2, xr, dash="1.6 0.9", op=0.5)
    if trim_hem:
        accent(s, a, "M10.3 80 L15 87 L31 89 L47 87 L51.7 80 L47 82.5 L31 84.5 L15 82.5 Z", sw=0.6)
    return full


def armour_studded(s, a):
    torso(s, a, "leather")
    xr = xrange_of(SLEEVED)
    dots = []
    for i, y in enumerate(range(17, 82, 7)):
        x0, x1 = xr(y)
        x = x0 + 1 + (3 if i % 2 else 0)
        while x <= x1 - 1:
            dots.append((x, y))
            x += 6
    for x, y in dots:
        s.circle(x, y, 1.1, "#d8d4c8", stroke=OUT, sw=0.4)
    belt_line(s, a, 54)
    s.path("M31 14 V53", stroke="#2a1a0c", sw=0.8, dash="2 1.2", op=0.8)
    s.path("M9 30 C6 32 5 34 6 36", stroke="#fff", sw=0.9, op=0.5)


def armour_robe(s, a, grad="cloth"):
    outline = [(31, 12), (22, 13), (12, 18), (4, 26), (2, 46), (9, 48), (10, 66), (6, 88), (31, 90)]
    full = mirror(outline, CX)
    d = poly(full)
    shadow(s, d)
    s.shape(d, grad)
    s.path("M20 40 C18 56 16 72 14 86 M42 40 C44 56 46 72 48 86 M31 44 V88", stroke="#000", sw=1, op=0.45)
    hood = "M17 24 C15 10 22 2 31 2 C40 2 47 10 45 24 C40 28 22 28 17 24 Z"
    shadow(s, hood, 1, 1)
    s.shape(hood, grad)
    s.path("M22 22 C21 13 25 8 31 8 C37 8 41 13 40 22 C36 24 26 24 22 22 Z", fill=HOLE)
    accent(s, a, "M17 24 C22 28 40 28 45 24 L45 27 C40 31 22 31 17 27 Z", sw=0.6)
    accent(s, a, "M10 46 C20 49 42 49 52 46 L52 50 C42 53 20 53 10 50 Z", sw=0.6)
    accent(s, a, "M7 84 L31 87 L55 84 L56 88 L31 91 L6 88 Z", sw=0.6)
    gem(s, a, 31, 48.5, 2.4)
    s.hl("M5 44 C6 34 10 26 16 22", w=1.4, op=0.45)


def shoulder_spikes(s, grad="bone"):
    for sx in (1, -1):
        for bx, by, tx, ty in ((4, 15, -2, 4), (10, 10, 6, -1), (17, 8, 16, -2)):
            base = [(CX + sx * (CX - bx - 3), by + 2), (CX + sx * (CX - bx + 3), by - 1)]
            s.shape(poly([base[0], (CX + sx * (CX - tx), ty + 2), base[1]]), grad, sw=0.7)


def armour_hide(s, a, grad="crimson"):
    torso(s, a, grad)
    scales(s, 16, 52, 3.2, xrange_of(SLEEVED), r=2.2, colour="#000", op=0.55)
    belt_line(s, a, 56)
    rows(s, 64, 84, 4, xrange_of(SLEEVED), dash="3 2", op=0.5)
    accent(s, a, "M2.5 38 L10 39.5 L10 42 L2.5 41 Z", sw=0.5)
    accent(s, a, "M59.5 38 L52 39.5 L52 42 L59.5 41 Z", sw=0.5)
    shoulder_spikes(s)


def armour_lacquered(s, a):
    torso(s, a, "red")
    xr = xrange_of(SLEEVED)
    for y in range(15, 86, 5):
        x0, x1 = xr(y)
        s.path(f"M{n(x0 - 2)} {y} H{n(x1 + 2)}", stroke=OUT, sw=1.1)
        s.path(f"M{n(x0 - 2)} {y + 0.9} H{n(x1 + 2)}", stroke="#ffb0a0", sw=0.5, op=0.4)
    lace = []
    for y in range(15, 86, 5):
        x0, x1 = xr(y + 2.5)
        for x in frange(x0 + 2, x1 - 1, 5):
            lace.append(f"M{n(x)} {y + 1.5} V{y + 4}")
    s.path(" ".join(lace), stroke=a["line"], sw=0.9)
    belt_line(s, a, 56)
    pauldrons(s, a, "crimson")


def armour_chaos(s, a):
    armour_plate(s, a, "chaos", big=True)
    s.path("M22 22 L31 30 L40 22 M31 30 V48", stroke="#ff4020", sw=1.4, op=0.85)
    s.path("M22 22 L31 30 L40 22 M31 30 V48", stroke="#ffd080", sw=0.5)
    shoulder_spikes(s, "dark")


def armour_cuirass(s, a):
    torso(s, a, "steel", VEST)
    breast(s)
    s.path("M15 22 C20 18 26 18 29 22 M47 22 C42 18 36 18 33 22", stroke="#000", sw=0.9, op=0.35)
    accent(s, a, poly([(12, 56), (50, 56), (50.5, 60), (11.6, 60)]), sw=0.6)
    faulds(s, a, (64, 70), 18)
    rivets(s, a, [(14, 14), (48, 14), (13, 40), (49, 40)], 1.2)
    accent(s, a, "M11 72 L31 76 L51 72 L51 75 L31 79 L11 75 Z", sw=0.6)


def armour_kraken(s, a):
    torso(s, a, "shark")
    xr = xrange_of(SLEEVED)
    for y in range(16, 84, 8):
        x0, x1 = xr(y)
        d = f"M{n(x0 - 1)} {y + 3} C{n(x0 + 6)} {y - 3} {n(CX - 4)} {y - 3} {n(CX)} {y + 2} C{n(CX + 4)} {y - 3} {n(x1 - 6)} {y - 3} {n(x1 + 1)} {y + 3}"
        s.path(d, stroke=OUT, sw=1.2)
        s.path(d.replace(f" {y + 3}", f" {y + 4}", 1), stroke=HL, sw=0.5, op=0.4)
    belt_line(s, a, 56)
    pauldrons(s, a, "shark")


def armour_shadow(s, a):
    cape = "M10 8 L52 8 L60 88 C44 91 18 91 2 88 Z"
    s.shape(cape, "cloth")
    armour_plate(s, a, "dark")
    rivets(s, a, [(16, 44), (46, 44)], 1.2)


# -- weapons and shields, 62 x 118 ----------------------------------------------------------------

def grip(s, a, y0, y1, w=4.4, grad="leather"):
    s.shape(poly([(CX - w / 2, y0), (CX + w / 2, y0), (CX + w / 2, y1), (CX - w / 2, y1)]), grad, sw=0.8)
    wraps = " ".join(f"M{n(CX - w / 2)} {n(y + 2)} L{n(CX + w / 2)} {n(y)}" for y in frange(y0 + 1, y1 - 2, 2.6))
    s.path(wraps, stroke="#000", sw=0.7, op=0.5)


def sword(s, a, top=4, width=8, guard_y=86, guard_w=30, grip_len=18, pommel=4.2, blade="steel", tip=12,
          curve=0.0, flare=0.0, guard="bar", fuller=True, notches=False):
    half = width / 2
    # blade outline: left edge then right edge, curving to the right by `curve` at the tip
    def bx(y):
        t = (guard_y - y) / (guard_y - top)
        return curve * t * t * 6

    left = [(CX - half - flare * (1 - (y - top) / (guard_y - top)) + bx(y), y) for y in frange(top + tip, guard_y, (guard_y - top - tip) / 6)]
    right = [(CX + half + flare * (1 - (y - top) / (guard_y - top)) + bx(y), y) for y in frange(top + tip, guard_y, (guard_y - top - tip) / 6)]
    tipp = (CX + bx(top) + curve * 2, top)
    pts_ = [tipp] + right + list(reversed(left))
    if notches:
        pts_ = [tipp] + right[:2] + [(right[2][0] - 2.5, right[2][1] + 2)] + right[2:] + list(reversed(left))
    d = poly(pts_)
    shadow(s, d, 1.5, 1.5)
    s.shape(d, blade)
    mid = [((l[0] + r[0]) / 2, l[1]) for l, r in zip(left, right)]
    s.path(poly([tipp] + right + list(reversed(mid))), fill="#000", op=0.22)
    if fuller:
        s.path(poly([(mid[0][0], mid[0][1] + 2)] + mid[1:], close=False), stroke="#000", sw=1.0, op=0.35)
    s.hl(poly([tipp] + left[:-1], close=False), w=0.8, op=0.7)
    # cross guard
    gw = guard_w / 2
    if guard == "bar":
        g = poly([(CX - gw, guard_y - 1.5), (CX - gw - 2, guard_y - 5), (CX - gw + 4, guard_y - 2.5), (CX + gw - 4, guard_y - 2.5),
                  (CX + gw + 2, guard_y - 5), (CX + gw, guard_y - 1.5), (CX + gw - 3, guard_y + 3), (CX - gw + 3, guard_y + 3)])
    elif guard == "wings":
        g = poly([(CX - gw, guard_y - 9), (CX - gw + 5, guard_y - 2), (CX + gw - 5, guard_y - 2), (CX + gw, guard_y - 9),
                  (CX + gw - 1, guard_y + 1), (CX + 4, guard_y + 4), (CX - 4, guard_y + 4), (CX - gw + 1, guard_y + 1)])
    else:   # disc
        g = smooth([(CX - gw, guard_y), (CX, guard_y - 4), (CX + gw, guard_y), (CX, guard_y + 4)])
    shadow(s, g, 1, 1)
    accent(s, a, g)
    gem(s, a, CX, guard_y, 2.2)
    grip(s, a, guard_y + 3, guard_y + 3 + grip_len)
    py = guard_y + 3 + grip_len + pommel * 0.8
    s.circle(CX, py, pommel, s.g(a["grad"]), stroke=OUT, sw=0.8)
    s.circle(CX - pommel * 0.3, py - pommel * 0.3, pommel * 0.3, "#ffffff", op=0.6)


def haft(s, a, y0, y1, w=4.2, grad="wood", cap=True):
    s.shape(poly([(CX - w / 2, y0), (CX + w / 2, y0), (CX + w / 2, y1), (CX - w / 2, y1)]), grad, sw=0.8)
    s.hl(f"M{n(CX - w / 2 + 1)} {y0 + 2} V{y1 - 2}", w=0.7, op=0.35)
    if cap:
        accent(s, a, poly([(CX - w / 2 - 1, y1 - 4), (CX + w / 2 + 1, y1 - 4), (CX + w / 2 + 0.5, y1 + 1), (CX - w / 2 - 0.5, y1 + 1)]), sw=0.6)


def axe(s, a, double=True):
    haft(s, a, 8, 114, 4.4)
    grip(s, a, 84, 104, 5)
    if double:
        for sx in (1, -1):
            blade = f"M{n(CX + sx * 2)} 16 C{n(CX + sx * 12)} 14 {n(CX + sx * 20)} 8 {n(CX + sx * 26)} 4 C{n(CX + sx * 30)} 18 {n(CX + sx * 30)} 40 {n(CX + sx * 26)} 52 C{n(CX + sx * 20)} 46 {n(CX + sx * 12)} 42 {n(CX + sx * 2)} 40 Z"
            shadow(s, blade, 1, 1.3)
            s.shape(blade, "steel")
            s.path(f"M{n(CX + sx * 26)} 5 C{n(CX + sx * 29.5)} 18 {n(CX + sx * 29.5)} 40 {n(CX + sx * 26)} 51",
                   stroke=HL if sx < 0 else "#000", sw=1.1, op=0.6)
        accent(s, a, poly([(CX - 4.5, 12), (CX + 4.5, 12), (CX + 4.5, 44), (CX - 4.5, 44)]))
        gem(s, a, CX, 28, 2.8)
        s.shape(poly([(CX - 2, 12), (CX, 2), (CX + 2, 12)]), "steel", sw=0.7)
    else:
        blade = "M29 14 C20 12 10 6 3 2 C0 20 0 50 4 66 C12 58 20 54 29 52 Z"
        shadow(s, blade, 1, 1.3)
        s.shape(blade, "steel")
        s.path("M3.5 3 C0.8 20 0.8 50 4.5 65", stroke=HL, sw=1.2, op=0.7)
        s.path("M9 20 C7 30 7 40 9 50", stroke="#000", sw=0.8, op=0.3)
        spike = "M33 22 L54 30 L33 38 Z"
        s.shape(spike, "steel")
        accent(s, a, poly([(CX - 4.5, 10), (CX + 4.5, 10), (CX + 4.5, 56), (CX - 4.5, 56)]))
        gem(s, a, CX, 30, 2.6)
        rivets(s, a, [(CX, 16), (CX, 46)], 1.1)


def morning_star(s, a, jagged=False, big=False):
    haft(s, a, 30, 114, 4.6, "iron" if not jagged else "wood")
    grip(s, a, 86, 106, 5.2)
    cy, r = (24, 15 if big else 13)
    spikes = []
    count = 12
    for i in range(count):
        ang = math.radians(-90 + 360 * i / count + (8 if jagged and i % 2 else 0))
        L = r + (8 if not jagged else (9 if i % 2 else 5))
        w = math.radians(13)
        spikes.append([(CX + r * 0.8 * math.cos(ang - w), cy + r * 0.8 * math.sin(ang - w)),
                       (CX + L * math.cos(ang), cy + L * math.sin(ang)),
                       (CX + r * 0.8 * math.cos(ang + w), cy + r * 0.8 * math.sin(ang + w))])
    for sp in spikes:
        s.shape(poly(sp), "steel", sw=0.6)
    ball = "M{} {} A{} {} 0 1 0 {} {} A{} {} 0 1 0 {} {} Z".format(n(CX - r), n(cy), n(r), n(r), n(CX + r), n(cy), n(r), n(r), n(CX - r), n(cy))
    shadow(s, ball, 1.2, 1.2)
    s.shape(ball, "dark" if big else "iron")
    accent(s, a, f"M{n(CX - r)} {cy} C{n(CX - r)} {cy + 5} {n(CX + r)} {cy + 5} {n(CX + r)} {cy} L{n(CX + r)} {cy + 3} C{n(CX + r)} {cy + 8} {n(CX - r)} {cy + 8} {n(CX - r)} {cy + 3} Z", sw=0.6)
    gem(s, a, CX, cy - 2, 3)
    s.hl(f"M{n(CX - r + 3)} {n(cy - 3)} C{n(CX - r + 4)} {n(cy - r + 5)} {n(CX - 6)} {n(cy - r + 2)} {n(CX - 2)} {n(cy - r + 1.5)}", w=1.2, op=0.5)


def flanged_mace(s, a):
    haft(s, a, 34, 114, 4.6, "iron")
    grip(s, a, 86, 106, 5.2)
    for k, x in enumerate((CX - 9, CX + 9, CX - 4.5, CX + 4.5)):
        side = -1 if x < CX else 1
        fl = poly([(x, 40), (x + side * (5 if k < 2 else 3), 26), (x + side * (4 if k < 2 else 2.5), 8), (x, 4)])
        s.shape(fl, "steel", sw=0.7)
    core = poly([(CX - 6, 6), (CX + 6, 6), (CX + 6.5, 40), (CX - 6.5, 40)])
    shadow(s, core, 1, 1)
    s.shape(core, "steel")
    s.path("M27 8 V38", stroke=HL, sw=0.8, op=0.5)
    accent(s, a, poly([(CX - 7, 38), (CX + 7, 38), (CX + 6, 44), (CX - 6, 44)]), sw=0.6)
    accent(s, a, poly([(CX - 6, 4), (CX + 6, 4), (CX + 4, 0.8), (CX - 4, 0.8)]), sw=0.6)
    gem(s, a, CX, 22, 2.6)


def maul(s, a, style):
    haft(s, a, 34 if style != "mallet" else 30, 114, 5, "wood")
    grip(s, a, 88, 108, 5.6)
    if style == "ogre":
        head = poly([(6, 8), (56, 8), (58, 38), (4, 38)])
        shadow(s, head)
        s.shape(head, "stone")
        s.path("M10 12 L14 20 L11 28 M50 14 L46 22 L50 30 M24 12 L27 18", stroke="#2a2620", sw=0.9, op=0.8)
        for y in (12, 32):
            accent(s, a, poly([(5.5, y - 2), (56.5, y - 2), (56.7, y + 1.6), (5.3, y + 1.6)]), sw=0.6)
        rivets(s, a, [(10, y) for y in (10, 31)] + [(52, y) for y in (10, 31)], 1.2)
        s.hl("M8 11 H30", w=1.3, op=0.5)
    elif style == "thunder":
        head = poly([(8, 12), (12, 6), (50, 6), (54, 12), (54, 36), (50, 42), (12, 42), (8, 36)])
        shadow(s, head)
        s.shape(head, "iron")
        accent(s, a, poly([(8, 20), (54, 20), (54, 28), (8, 28)]))
        s.path("M26 10 L34 23 L28 23 L36 38", stroke="#b8d8ff", sw=2, op=0.95)
        s.path("M26 10 L34 23 L28 23 L36 38", stroke="#ffffff", sw=0.7)
        s.shape(poly([(CX - 3, 6), (CX, 0), (CX + 3, 6)]), "steel", sw=0.7)
        s.hl("M10 14 V34", w=1.2, op=0.5)
    else:   # the mallet: a barrel of metal across the top
        head = "M10 8 C6 8 6 36 10 36 L52 36 C56 36 56 8 52 8 Z"
        shadow(s, head)
        s.shape(head, "steel")
        for x in (14, 48):
            accent(s, a, f"M{x - 2.5} 7 L{x + 2.5} 7 L{x + 2.5} 37 L{x - 2.5} 37 Z", sw=0.7)
        s.path("M10 9 C7.5 14 7.5 30 10 35", stroke=HL, sw=1.4, op=0.7)
        gem(s, a, CX, 22, 4)
        s.path("M52 9 C55 14 55 30 52 35", stroke="#000", sw=1.2, op=0.4)


def bow(s, a, ornate=False):
    top, bot, bulge = 4, 114, 10
    limb = f"M40 {top} C{bulge} 24 {bulge} 94 40 {bot}" if not ornate else \
        f"M34 {top} C44 10 16 22 14 40 C12 52 14 56 20 59 C14 62 12 66 14 78 C16 96 44 108 34 {bot}"
    s.path(lines([(40 if not ornate else 34, top + 1), (40 if not ornate else 34, bot - 1)]), stroke="#e8e0c8", sw=0.8, op=0.9)
    s.path(limb, stroke=OUT, sw=6.4, cap="round")
    s.path(limb, stroke=s.g("wood"), sw=4.6, cap="round")
    s.path(limb, stroke=a["line"], sw=1.2, cap="round", dash="6 5", op=0.95)
    if not ornate:
        s.hl(f"M38 {top + 3} C{bulge + 3} 26 {bulge + 1} 50 {bulge + 2.5} 59", w=1, op=0.5)
    gx = 17.6 if not ornate else 20
    grip_ = poly([(gx - 3, 50), (gx + 3, 50), (gx + 3, 68), (gx - 3, 68)])
    s.shape(grip_, "leather", sw=0.8)
    accent(s, a, poly([(gx - 3.5, 48), (gx + 3.5, 48), (gx + 3.5, 51), (gx - 3.5, 51)]), sw=0.6)
    accent(s, a, poly([(gx - 3.5, 67), (gx + 3.5, 67), (gx + 3.5, 70), (gx - 3.5, 70)]), sw=0.6)
    for y in ((top, bot) if not ornate else ()):
        s.circle(40, y + (2 if y == top else -2), 2, s.g(a["grad"]), stroke=OUT, sw=0.6)
    if ornate:
        for y, sy in ((top, 1), (bot, -1)):
            s.shape(poly([(34, y), (41, y + sy * 3), (36, y + sy * 8)]), a["grad"], sw=0.6)
        gem(s, a, 20, 59, 2.6)
    # an arrow on the string
    s.path(lines([(44, 14), (44, 102)]), stroke=OUT, sw=2)
    s.path(lines([(44, 14), (44, 102)]), stroke="#c89858", sw=1)
    s.shape(poly([(44, 6), (46.5, 15), (41.5, 15)]), "steel", sw=0.6)
    s.shape(poly([(44, 96), (48, 104), (48, 110), (44, 103), (40, 110), (40, 104)]), "red" if a is UNIQUE else "green", sw=0.5)


def staff(s, a, kind):
    if kind == "archon":
        haft(s, a, 26, 114, 4.6, "dark")
        for sx in (1, -1):
            prong = f"M{n(CX + sx * 2)} 30 C{n(CX + sx * 12)} 24 {n(CX + sx * 12)} 12 {n(CX + sx * 6)} 4"
            s.path(prong, stroke=OUT, sw=3.6, cap="round")
            s.path(prong, stroke=s.g(a["grad"]), sw=2.2, cap="round")
        s.circle(CX, 15, 11, s.g("glowb"))
        s.circle(CX, 15, 6.5, s.g("orb"), stroke=OUT, sw=0.8)
        s.path("M27 9 L33 15 L29 16 L35 22", stroke="#ffffff", sw=1, op=0.9)
        accent(s, a, poly([(CX - 4, 30), (CX + 4, 30), (CX + 3, 36), (CX - 3, 36)]), sw=0.6)
        for y in (58, 88):
            accent(s, a, poly([(CX - 3.2, y), (CX + 3.2, y), (CX + 3.2, y + 3), (CX - 3.2, y + 3)]), sw=0.5)
    else:   # gnarled elder staff
        shaft_ = "M30 20 C26 40 35 56 29 74 C25 88 33 100 30 114"
        s.path(shaft_, stroke=OUT, sw=6.4, cap="round")
        s.path(shaft_, stroke=s.g("wood"), sw=4.8, cap="round")
        s.path("M29 30 C27 42 33 56 28 70", stroke=HL, sw=0.8, op=0.35)
        for sx, dy in ((1, 0), (-1, 4)):
            twig = f"M30 {22 + dy} C{n(CX + sx * 14)} {18 + dy} {n(CX + sx * 14)} {6 + dy} {n(CX + sx * 4)} 2"
            s.path(twig, stroke=OUT, sw=4.2, cap="round")
            s.path(twig, stroke=s.g("wood"), sw=2.8, cap="round")
        s.circle(CX, 12, 10, s.g(a["glow"]))
        gem(s, a, CX, 12, 5)
        s.path("M26 60 C28 62 30 62 33 60", stroke="#2a1a0c", sw=1, op=0.8)


def bill(s, a):
    haft(s, a, 30, 114, 4.2)
    blade = "M33 8 C44 10 52 18 54 28 C48 26 42 28 40 34 C44 40 46 46 44 52 L33 48 Z"
    hook = "M29 22 L12 14 L18 22 L29 28 Z"
    for d in (hook, blade):
        shadow(s, d, 1, 1.2)
        s.shape(d, "steel")
    s.shape(poly([(29, 8), (31, 0), (33, 8), (33, 50), (29, 50)]), "steel")
    s.hl("M30 8 V48", w=0.7, op=0.6)
    s.path("M34 10 C44 12 50 18 52 26", stroke=HL, sw=0.9, op=0.6)
    accent(s, a, poly([(CX - 3.5, 48), (CX + 3.5, 48), (CX + 3, 56), (CX - 3, 56)]), sw=0.6)
    gem(s, a, CX, 40, 2.2)
    grip(s, a, 70, 86, 4.8)


def dagger(s, a):
    blade = "M31 10 C35 20 36 30 35 44 L36 48 L34 52 L35 58 L27 58 L28 50 L26 44 C25 30 26 20 31 10 Z"
    shadow(s, blade, 1, 1.2)
    s.shape(blade, "bone")
    s.path("M31 14 C32 24 32 40 31 56", stroke="#5a4a30", sw=0.8, op=0.7)
    s.hl("M29.5 16 C27.5 26 27.5 38 28.5 50", w=0.8, op=0.6)
    guard = "M20 58 C26 56 36 56 42 58 L40 63 C34 61.5 28 61.5 22 63 Z"
    accent(s, a, guard)
    s.shape(poly([(28.2, 62), (33.8, 62), (34.4, 84), (27.6, 84)]), "bone", sw=0.8)
    s.path("M28 67 H34 M28 72 H34 M28 77 H34", stroke="#5a4a30", sw=0.8, op=0.8)
    s.circle(31, 88, 4, s.g(a["grad"]), stroke=OUT, sw=0.8)
    gem(s, a, 31, 60, 1.6)


def wand(s, a):
    shaft_ = poly([(29, 36), (33, 36), (32.5, 108), (29.5, 108)])
    s.shape(shaft_, "bone")
    s.path("M29.3 50 H32.8 M29.4 70 H32.6 M29.5 90 H32.5", stroke="#5a4a30", sw=1, op=0.7)
    accent(s, a, poly([(27, 34), (35, 34), (34, 40), (28, 40)]), sw=0.6)
    sk = "M31 12 C38 12 42 17 42 23 C42 28 39 30 37 31 L36 36 L26 36 L25 31 C23 30 20 28 20 23 C20 17 24 12 31 12 Z"
    shadow(s, sk, 1, 1)
    s.shape(sk, "bone")
    for sx in (1, -1):
        s.ellipse(CX + sx * 4.5, 23, 3, 2.6, HOLE)
        s.circle(CX + sx * 4.5, 23, 1.1, a["line"])
    s.path(poly([(31, 26), (32.5, 29.5), (29.5, 29.5)]), fill=HOLE)
    s.path("M27 33 V36 M29.5 33 V36 M32.5 33 V36 M35 33 V36", stroke=HOLE, sw=0.8)
    s.circle(31, 23, 16, s.g(a["glow"]), op=0.6)
    s.circle(31, 110, 2.6, s.g(a["grad"]), stroke=OUT, sw=0.6)


def caduceus(s, a):
    haft(s, a, 20, 112, 4, "gold" if a is UNIQUE else "steel")
    for sx in (1, -1):
        wing = [(CX + sx * 2, 24), (CX + sx * 12, 12), (CX + sx * 25, 6), (CX + sx * 22, 12), (CX + sx * 26, 14),
                (CX + sx * 20, 19), (CX + sx * 23, 22), (CX + sx * 12, 26), (CX + sx * 3, 30)]
        d = poly(wing)
        shadow(s, d, 1, 1)
        s.shape(d, "steel", sw=0.7)
        s.path(lines([(CX + sx * 8, 22), (CX + sx * 20, 12)], [(CX + sx * 8, 25), (CX + sx * 19, 19)]), stroke="#000", sw=0.6, op=0.4)
    for phase, grad in ((0, "green" if a is SET else "olive"), (math.pi, "green" if a is SET else "olive")):
        ptsn = [(CX + 7 * math.sin(phase + (y - 34) / 9.0), y) for y in frange(34, 96, 2)]
        d = smooth(ptsn, closed=False)
        s.path(d, stroke=OUT, sw=3.6, cap="round")
        s.path(d, stroke=s.g(grad), sw=2.2, cap="round")
        s.circle(ptsn[0][0], ptsn[0][1] - 1, 2.2, s.g(grad), stroke=OUT, sw=0.6)
    s.circle(CX, 18, 8, s.g(a["glow"]))
    gem(s, a, CX, 18, 4.4)


def orb(s, a):
    s.shape(poly([(CX - 3, 60), (CX + 3, 60), (CX + 2.5, 100), (CX - 2.5, 100)]), "dark", sw=0.8)
    accent(s, a, poly([(CX - 4, 98), (CX + 4, 98), (CX + 2, 104), (CX - 2, 104)]), sw=0.6)
    s.circle(CX, 40, 26, s.g("glowb"))
    s.circle(CX, 40, 19, s.g("orb"), stroke=OUT, sw=1)
    sw_ = "M31 40 C31 34 40 34 40 41 C40 50 26 51 24 41 C22 30 38 24 45 34"
    s.path(sw_, stroke="#ffffff", sw=1.4, op=0.65, cap="round")
    s.path("M18 36 C18 30 22 25 28 23", stroke="#ffffff", sw=2, op=0.5, cap="round")
    for sx in (1, -1):
        claw = f"M{n(CX + sx * 3)} 62 C{n(CX + sx * 14)} 62 {n(CX + sx * 20)} 56 {n(CX + sx * 20)} 46"
        s.path(claw, stroke=OUT, sw=3.6, cap="round")
        s.path(claw, stroke=s.g(a["grad"]), sw=2.2, cap="round")
    s.path("M31 62 V57", stroke=OUT, sw=3.6, cap="round")
    gem(s, a, CX, 63, 2.6)


def katar(s, a):
    for x, top in ((24, 10), (38, 10), (31, 4)):
        blade = poly([(x, top), (x + 3.2, top + 10), (x + 3, 70), (x - 3, 70), (x - 3.2, top + 10)])
        shadow(s, blade, 1, 1)
        s.shape(blade, "steel", sw=0.8)
        s.path(f"M{x} {top + 4} V68", stroke="#000", sw=0.6, op=0.35)
    frame = poly([(16, 68), (46, 68), (46, 106), (41, 106), (41, 74), (21, 74), (21, 106), (16, 106)])
    shadow(s, frame)
    accent(s, a, frame)
    grip(s, a, 84, 92, 20)
    s.path("M22 88 H40", stroke="#000", sw=0.5, op=0.3)
    gem(s, a, CX, 71, 2)


def trophy(s, a):
    s.path("M31 4 V12", stroke="#c8b890", sw=1.2)
    head = "M31 10 C42 10 47 20 46 32 C45 44 40 52 31 54 C22 52 17 44 16 32 C15 20 20 10 31 10 Z"
    shadow(s, head)
    s.shape(head, "hide")
    for sx in (1, -1):
        s.path(f"M{n(CX + sx * 3)} 28 L{n(CX + sx * 10)} 27 M{n(CX + sx * 5)} 25.5 L{n(CX + sx * 5)} 29.5 M{n(CX + sx * 8)} 25.2 L{n(CX + sx * 8)} 29",
               stroke="#1a0e08", sw=1)
    s.path("M25 42 H37 M27 40 V44 M30 40 V44 M33 40 V44 M35.5 40 V44", stroke="#1a0e08", sw=0.9)
    s.path("M31 31 L29 36 H33 Z", fill="#2a160c")
    hair = " ".join(f"M{x} {46 + abs(x - 31) * -0.3} C{x - 2} {70} {x + 2} {88} {x - 1} {104 - abs(x - 31) * 0.8}"
                    for x in (20, 24, 28, 34, 38, 42))
    s.path(hair, stroke="#100c0a", sw=2.4, cap="round")
    s.path(hair, stroke="#4a3a30", sw=1, cap="round")
    for y, x in ((70, 22), (78, 40)):
        s.circle(x, y, 2.4, s.g(a["grad"]), stroke=OUT, sw=0.6)
    accent(s, a, "M19 46 C24 52 38 52 43 46 L43 49 C38 55 24 55 19 49 Z", sw=0.6)
    s.hl("M19 28 C19 20 23 14 28 13", w=1.3, op=0.5)


def shield_round(s, a, dark_wood=False, moon=False):
    cy, r = 58, 28
    d = f"M{CX - r} {cy} A{r} {r} 0 1 0 {CX + r} {cy} A{r} {r} 0 1 0 {CX - r} {cy} Z"
    shadow(s, d)
    s.shape(d, "iron" if not dark_wood else "dark")
    ri = r - 4
    s.circle(CX, cy, ri, s.g("wood") if not dark_wood else s.radial("oak", [(0, "#5a4a38"), (1, "#1a140e")], 0.4, 0.35, 0.7),
             stroke=OUT, sw=0.8)
    if not moon:
        s.path(" ".join(f"M{n(CX - ri + 2)} {n(cy + k)} H{n(CX + ri - 2)}" for k in (-12, -6, 6, 12)), stroke="#000", sw=0.8, op=0.3)
    s.circle(CX, cy, r - 1.5, "none", stroke=s.g(a["grad"]), sw=2)
    if moon:
        crescent = f"M{CX + 2} {cy - 16} A16 16 0 1 0 {CX + 2} {cy + 16} A12 13 0 1 1 {CX + 2} {cy - 16} Z"
        accent(s, a, crescent)
        for x, y in ((CX + 8, cy - 8), (CX + 12, cy + 4), (CX + 4, cy + 10)):
            s.circle(x, y, 1.3, a["line"])
    else:
        s.circle(CX, cy, 8, s.g("steel"), stroke=OUT, sw=0.8)
        s.circle(CX - 2.5, cy - 2.5, 2.5, "#ffffff", op=0.6)
        gem(s, a, CX, cy, 3)
    rivets(s, a, [(CX + (r - 1.5) * math.cos(math.radians(t)), cy + (r - 1.5) * math.sin(math.radians(t))) for t in range(0, 360, 45)], 1.3)
    s.path(f"M{CX - r + 4} {cy - 4} C{CX - r + 5} {cy - 16} {CX - 14} {cy - r + 5} {CX - 3} {cy - r + 4}", stroke=HL, sw=1.4, op=0.5)


def shield_tower(s, a):
    d = "M7 10 C20 5 42 5 55 10 L56 100 C44 108 18 108 6 100 Z"
    shadow(s, d)
    s.shape(d, "steel")
    s.path("M11 14 C22 10 40 10 51 14 L52 97 C42 103 20 103 10 97 Z", fill=s.g("blue"), stroke=OUT, sw=0.8)
    s.path("M7 10 C20 5 42 5 55 10", stroke=s.g(a["grad"]), sw=2.4)
    s.path("M6 100 C18 108 44 108 56 100", stroke=s.g(a["grad"]), sw=2.4)
    bolt = "M35 18 L20 58 L30 58 L24 94 L44 48 L33 48 L40 18 Z"
    shadow(s, bolt, 1, 1)
    accent(s, a, bolt)
    rivets(s, a, [(9, 20), (53, 20), (9, 56), (53, 56), (9, 90), (53, 90)], 1.4)
    s.hl("M9 16 V96", w=1.4, op=0.5)


def shield_kite(s, a):
    d = "M31 4 C40 6 50 8 56 10 C57 42 48 80 31 114 C14 80 5 42 6 10 C12 8 22 6 31 4 Z"
    shadow(s, d)
    s.shape(d, "steel")
    inner = "M31 9 C38 11 46 12 51 14 C51 42 44 74 31 104 C18 74 11 42 11 14 C16 12 24 11 31 9 Z"
    s.path(inner, fill=s.g("cloth"), stroke=OUT, sw=0.8)
    cross = poly([(28, 16), (34, 16), (34, 36), (46, 36), (46, 42), (34, 42), (34, 86), (28, 86), (28, 42), (16, 42), (16, 36), (28, 36)])
    accent(s, a, cross)
    gem(s, a, 31, 39, 3)
    s.hl("M9 14 C9 40 16 72 28 104", w=1.3, op=0.5)


def shield_vortex(s, a):
    d = "M6 8 L56 8 C57 50 50 86 31 112 C12 86 5 50 6 8 Z"
    shadow(s, d)
    s.shape(d, "steel")
    s.path("M11 13 L51 13 C51 50 46 80 31 102 C16 80 11 50 11 13 Z", fill=s.g("cloth"), stroke=OUT, sw=0.8)
    spiral = []
    for i in range(60):
        t = i / 59 * 3.2 * math.pi
        rr = 2 + i * 0.28
        spiral.append((CX + rr * math.cos(t), 46 + rr * 1.2 * math.sin(t)))
    sp = smooth(spiral, closed=False)
    s.path(sp, stroke=OUT, sw=3.4, cap="round")
    s.path(sp, stroke=a["line"], sw=1.8, cap="round")
    gem(s, a, CX, 46, 3)
    s.path("M6 8 L56 8", stroke=s.g(a["grad"]), sw=3)
    s.hl("M9 12 C9 48 15 80 28 104", w=1.3, op=0.5)


# -- gloves and boots, 62 x 62 --------------------------------------------------------------------

HAND = ("M17 42 L15.5 22 C15.5 18 20 18 20.5 22 L21 12 C21 7.5 26.5 7.5 26.8 12 L27.5 9 C27.5 4.5 33 4.5 33.2 9 "
        "L34 11 C34 6.5 39.5 6.5 39.6 11 L40.6 25 L45 21 C48 18 52.5 21 49.5 25 L43.5 37 L43.5 42 Z")


def glove(s, a, grad="leather", cuff="plain", knuckles=False, thorns=False, claws=False):
    if claws:
        for x, top in ((18, 6), (24, 0), (30, -2), (36, 1)):
            s.shape(poly([(x - 1.6, top + 14), (x + 0.5, top), (x + 1.6, top + 14)]), "bone", sw=0.6)
    shadow(s, HAND)
    s.shape(HAND, grad)
    s.path("M20.7 22 L21.2 32 M26.9 12.5 L27.4 31 M33.6 11 L33.8 31", stroke="#000", sw=0.8, op=0.45)
    s.hl("M17 26 L16.4 38", w=1.1, op=0.45)
    if knuckles:
        for x, y in ((18.2, 24), (24, 15), (30.4, 13), (36.8, 15)):
            s.shape(poly([(x - 2.8, y + 1), (x + 2.8, y + 1), (x + 2.6, y + 6), (x - 2.6, y + 6)]), "steel", sw=0.6)
        accent(s, a, poly([(16, 30), (40.5, 30), (40.5, 34), (16.3, 34)]), sw=0.6)
    if thorns:
        d = " ".join(f"M{x} {y} l-2.2 -1.8 l1 2.8 Z" for x, y in ((18, 30), (23, 20), (29, 24), (35, 18), (38, 30), (26, 34), (44, 26)))
        s.path(d, fill="#2a3a10", stroke="#0c1206", sw=0.5)
    if cuff == "bracer":
        c = "M12 30 L46 30 L49 60 L9 60 Z"
        shadow(s, c)
        s.shape(c, "hide")
        for y in (36, 48):
            accent(s, a, poly([(11.2, y), (47.2, y), (47.6, y + 3.5), (10.8, y + 3.5)]), sw=0.5)
        rivets(s, a, [(15, 55), (29, 55), (43, 55)], 1.2)
        s.hl("M13 33 L10.5 57", w=1.2, op=0.5)
    elif cuff == "plate":
        c = "M12 40 L46 40 L52 58 L6 58 Z"
        shadow(s, c)
        s.shape(c, "steel")
        accent(s, a, "M6 55 L52 55 L52.5 58.5 L5.5 58.5 Z", sw=0.5)
        rivets(s, a, [(12, 48), (29, 48), (46, 48)], 1.2)
        s.hl("M13 42 L7.5 56", w=1.2, op=0.55)
    elif cuff == "spiked":
        c = "M11 40 L47 40 L53 58 L5 58 Z"
        for x in (9, 19, 29, 39, 49):
            s.shape(poly([(x - 3, 58), (x, 62 if x in (19, 39) else 61.5), (x + 3, 58)]), "steel", sw=0.5)
        shadow(s, c)
        s.shape(c, "iron")
        accent(s, a, "M11 40 L47 40 L48 44 L10 44 Z", sw=0.5)
        gem(s, a, 29, 50, 2.8)
    else:
        c = "M13 41 L45 41 L48 58 L10 58 Z"
        shadow(s, c)
        s.shape(c, grad)
        accent(s, a, "M13 41 L45 41 L45.6 44.5 L12.4 44.5 Z", sw=0.5)
        s.path("M13 51 H47", stroke="#000", sw=0.7, op=0.35, dash="2 1.2")


BOOT = "M21 5 L46 5 L45.5 40 C45.5 46 47 51 47 56 L6 56 C4 56 3.5 51 6 48.5 C10 45 18 43 21 39 Z"


def boot(s, a, grad="leather", plates=False, mesh=False, spikes=False, straps=False, greave=False):
    shadow(s, BOOT)
    s.shape(BOOT, grad)
    s.path("M4.8 53 H47 V57.5 H6 C4.5 57.5 4 55.5 4.8 53 Z", fill="#1a1410", stroke=OUT, sw=0.6)
    if mesh:
        rows(s, 9, 50, 2.2, lambda y: (22.5 if y < 40 else 9 + (50 - y) * 0.9, 44.5), dash="1.4 0.8", op=0.55)
    if greave:
        g = "M20 4 L47 4 L46 38 C40 42 26 42 21 38 Z"
        shadow(s, g, 1, 1)
        s.shape(g, "steel")
        s.path("M33 6 V38", stroke="#000", sw=0.8, op=0.3)
        knee = "M18 2 L49 2 L48 10 L19 10 Z"
        accent(s, a, knee, sw=0.6)
        gem(s, a, 33, 24, 2.4)
    if plates:
        for k, (x0, y0) in enumerate(((8, 44.5), (14, 41.5), (20, 38.5))):
            s.shape(poly([(x0, y0 + 4), (x0 + 5, y0 - 1), (x0 + 11, y0 + 1), (x0 + 7, y0 + 7)]), "steel", sw=0.6)
    if spikes:
        for y in (12, 22, 32):
            s.shape(poly([(45.5, y - 2.5), (52, y), (45.5, y + 2.5)]), "bone", sw=0.6)
    if straps:
        for y in (16, 30):
            s.shape(poly([(21, y), (46, y), (46, y + 3.5), (21, y + 3.5)]), "hide", sw=0.6)
            accent(s, a, poly([(36, y - 0.8), (40, y - 0.8), (40, y + 4.3), (36, y + 4.3)]), sw=0.5)
    if not greave:
        accent(s, a, "M20.5 3 L46.5 3 L46.4 9 L20.6 9 Z", sw=0.6)
    s.hl("M23 11 L22.6 37", w=1.2, op=0.5)
    s.hl("M8 48.5 C12 45.5 17 44 20 42", w=1, op=0.45)


# -- belts 66 x 33 and the amulet 32 x 33 ---------------------------------------------------------

BAND = "M2 10 C20 6.5 46 6.5 64 10 L64 22 C46 18.5 20 18.5 2 22 Z"


def belt(s, a, grad="leather", wide=False, fangs=False, coil=False, pouches=False, mesh=False, plates=False, bone=False):
    band = BAND if not wide else "M2 7 C20 3.5 46 3.5 64 7 L64 24 C46 20.5 20 20.5 2 24 Z"
    if fangs:
        d = " ".join(f"M{x - 2.8} 19 L{x + 0.4} {32 if k % 2 else 28} L{x + 2.8} 19 Z"
                     for k, x in enumerate(range(6, 64, 6)) if abs(x - 33) > 6)
        s.path(d, fill=s.g("bone"), stroke=OUT, sw=0.5)
    if pouches:
        for x in (10, 46):
            p = f"M{x} 18 L{x + 11} 18 L{x + 10.5} 29 C{x + 8} 31 {x + 3} 31 {x + 0.5} 29 Z"
            shadow(s, p, 1, 1)
            s.shape(p, "leather", sw=0.8)
            s.path(f"M{x} 21.5 C{x + 3} 23.5 {x + 8} 23.5 {x + 11} 21.5", stroke=OUT, sw=0.7)
    shadow(s, band, 1, 1.3)
    if coil:
        s.shape(band, "dark", sw=0.8)
        for x in range(4, 63, 4):
            s.ellipse(x + 1, 14.5 - 0.0 * x, 2.6, 5.2, "none", stroke=OUT, sw=1.8)
            s.ellipse(x + 1, 14.5, 2.6, 5.2, "none", stroke=s.g("steel"), sw=1.0)
    else:
        s.shape(band, grad)
    if mesh:
        rows(s, 10.5, 19.5, 1.8, lambda y: (3, 63), dash="1.3 0.8", op=0.55)
    if plates:
        for x in range(6, 60, 10):
            s.shape(poly([(x, 7), (x + 7, 6.6), (x + 7, 21.4), (x, 22)]), "steel", sw=0.6)
    if bone:
        for x in (8, 20, 44, 56):
            s.shape(f"M{x - 3} 14 C{x - 3} 11 {x + 3} 11 {x + 3} 14 C{x + 3} 17 {x - 3} 17 {x - 3} 14 Z", "bone", sw=0.6)
    edge = 7.5 if wide else 10
    s.path(f"M3 {edge + 1.2} C20 {edge - 2.3} 46 {edge - 2.3} 63 {edge + 1.2}", stroke=HL, sw=0.8, op=0.45)
    if not coil and not mesh:
        s.path(f"M3 {edge + 2.8} C20 {edge - 0.7} 46 {edge - 0.7} 63 {edge + 2.8}", stroke="#000", sw=0.6, op=0.45, dash="1.6 1.2")
    # buckle
    bx, bw = 26, 14
    buckle = f"M{bx} {3.5 if wide else 5} H{bx + bw} V{26.5 if wide else 24} H{bx} Z M{bx + 3} {8 if wide else 9} V{22 if wide else 20} H{bx + bw - 3} V{8 if wide else 9} Z"
    s.raw(f'<path d="{buckle}" fill="{s.g(a["grad"])}" fill-rule="evenodd" stroke="{OUT}" stroke-width="0.8"/>')
    s.path(f"M{bx + 7} 10 V{21 if wide else 19}", stroke="#e8e4d8", sw=1.4)
    gem(s, a, bx + 7, 15, 1.6)


def amulet(s, a):
    chain = "M5 1.5 C4 10 9 16 16 17 C23 16 28 10 27 1.5"
    s.path(chain, stroke=OUT, sw=2.4, cap="round")
    s.path(chain, stroke=s.g("steel"), sw=1.4, dash="1.4 0.9", cap="round")
    setting = "M16 14 L23 20 L23 27 L16 32 L9 27 L9 20 Z"
    shadow(s, setting, 0.8, 0.8)
    s.shape(setting, "steel", sw=0.8)
    s.circle(16, 23.5, 7, s.g(a["glow"]))
    gem(s, a, 16, 23.5, 4.4)
    s.path("M10 20.5 L16 15.5", stroke=HL, sw=0.8, op=0.7)


# -- the catalogue of pictures --------------------------------------------------------------------

HELM, ARMOUR, WEAPON, BELT, AMULET = (62, 62), (62, 91), (62, 118), (66, 33), (32, 33)

PICTURES = {
    # uniques
    "HarlequinCrest": (HELM, UNIQUE, helm_harlequin),
    "VeilofSteel": (HELM, UNIQUE, lambda s, a: helm_spired(s, a, "full")),
    "TheGladiatorsBane": (ARMOUR, UNIQUE, lambda s, a: armour_mail(s, a, "steel", "mail")),
    "ArkainesValor": (ARMOUR, UNIQUE, lambda s, a: armour_hide(s, a, "crimson")),
    "BlackoakShield": (WEAPON, UNIQUE, lambda s, a: shield_round(s, a, dark_wood=True, moon=True)),
    "Stormshield": (WEAPON, UNIQUE, shield_tower),
    "NosferatusCoil": (BELT, UNIQUE, lambda s, a: belt(s, a, "crimson", fangs=True)),
    "MesserschmidtsReaver": (WEAPON, UNIQUE, lambda s, a: axe(s, a, double=True)),
    "Hellslayer": (WEAPON, UNIQUE, lambda s, a: axe(s, a, double=False)),
    "Eaglehorn": (WEAPON, UNIQUE, bow),
    "Windforce": (WEAPON, UNIQUE, bow),
    "BaranarsStar": (WEAPON, UNIQUE, lambda s, a: morning_star(s, a, big=True)),
    "TheCraniumBasher": (WEAPON, UNIQUE, lambda s, a: maul(s, a, "thunder")),
    "SchaefersHammer": (WEAPON, UNIQUE, lambda s, a: maul(s, a, "mallet")),
    "Lightsabre": (WEAPON, UNIQUE, lambda s, a: sword(s, a, top=3, width=5.5, guard_y=88, guard_w=20, curve=0.5,
                                                     blade="blue", guard="disc", tip=14)),
    "Doombringer": (WEAPON, UNIQUE, lambda s, a: sword(s, a, top=4, width=9, guard_y=84, guard_w=30, blade="dark",
                                                      guard="wings", grip_len=20)),
    "TheGrandfather": (WEAPON, UNIQUE, lambda s, a: sword(s, a, top=2, width=11, guard_y=82, guard_w=40, flare=2.5,
                                                         guard="wings", grip_len=22, pommel=4.8, notches=True)),
    "Stormspire": (WEAPON, UNIQUE, lambda s, a: staff(s, a, "archon")),
    "Wizardspike": (WEAPON, UNIQUE, dagger),
    # set items
    "AldursHelm": (HELM, SET, helm_wolf),
    "AldursArmor": (ARMOUR, SET, armour_shadow),
    "AldursWp1": (WEAPON, SET, lambda s, a: morning_star(s, a, jagged=True)),
    "AldursBoots": (HELM, SET, lambda s, a: boot(s, a, "leather", plates=True, straps=True)),
    "BulKathosWp1": (WEAPON, SET, lambda s, a: sword(s, a, top=2, width=12, guard_y=82, guard_w=38, flare=2,
                                                    grip_len=22, pommel=5, notches=True)),
    "BulKathosWp2": (WEAPON, SET, lambda s, a: sword(s, a, top=6, width=8, guard_y=86, guard_w=26, blade="steel",
                                                    tip=10, grip_len=18)),
    "CowKingsHelm": (HELM, SET, helm_warhat),
    "CowKingsArmor": (ARMOUR, SET, armour_studded),
    "CowKingsBoots": (HELM, SET, lambda s, a: boot(s, a, "shark", straps=True)),
    "TheDiscipleAmulet": (AMULET, SET, amulet),
    "TheDiscipleArmor": (ARMOUR, SET, lambda s, a: armour_robe(s, a, "cloth")),
    "TheDiscipleGauntlet": (HELM, SET, lambda s, a: glove(s, a, "hide", thorns=True)),
    "TheDiscipleBelt": (BELT, SET, lambda s, a: belt(s, a, coil=True)),
    "TheDiscipleBoots": (HELM, SET, lambda s, a: boot(s, a, "crimson", spikes=True)),
    "GriswoldsHelm": (HELM, SET, lambda s, a: helm_crown(s, a, grand=False)),
    "GriswoldsArmor": (ARMOUR, SET, lambda s, a: armour_plate(s, a, "steel", ornate=True)),
    "GriswoldsWp1": (WEAPON, SET, caduceus),
    "GriswoldsWp2": (WEAPON, SET, shield_vortex),
    "HaemosusHelm": (HELM, SET, lambda s, a: helm_spired(s, a, "open")),
    "HaemosusArmor": (ARMOUR, SET, armour_cuirass),
    "HaemosusWp1": (WEAPON, SET, flanged_mace),
    "HaemosusWp2": (WEAPON, SET, shield_kite),
    "HwaninsHelm": (HELM, SET, lambda s, a: helm_crown(s, a, grand=True)),
    "HwaninsArmor": (ARMOUR, SET, lambda s, a: armour_mail(s, a, "steel", "scale")),
    "HwaninsWp1": (WEAPON, SET, bill),
    "HwaninsBelt": (BELT, SET, lambda s, a: belt(s, a, "leather")),
    "ImmortalKingsWill": (HELM, SET, helm_horned),
    "ImmortalKingsSoulCage": (ARMOUR, SET, lambda s, a: armour_plate(s, a, "bronze", big=True)),
    "ImmortalKingsStoneCrusher": (WEAPON, SET, lambda s, a: maul(s, a, "ogre")),
    "ImmortalKingsForge": (HELM, SET, lambda s, a: glove(s, a, "steel", cuff="spiked", knuckles=True)),
    "ImmortalKingsDetail": (BELT, SET, lambda s, a: belt(s, a, "leather", wide=True, plates=True)),
    "ImmortalKingsPillar": (HELM, SET, lambda s, a: boot(s, a, "iron", greave=True)),
    "MavinasHelm": (HELM, SET, helm_diadem),
    "MavinasArmor": (ARMOUR, SET, armour_kraken),
    "MavinasWp1": (WEAPON, SET, lambda s, a: bow(s, a, ornate=True)),
    "MavinasGauntlet": (HELM, SET, lambda s, a: glove(s, a, "steel", cuff="plate", knuckles=True)),
    "Gauntlet": (HELM, SET, lambda s, a: glove(s, a, "steel", cuff="plate", knuckles=True)),
    "MavinasBelt": (BELT, SET, lambda s, a: belt(s, a, "shark")),
    "NatalyasHelm": (HELM, SET, helm_grim),
    "NatalyasArmor": (ARMOUR, SET, lambda s, a: armour_mail(s, a, "dark", "bands")),
    "NatalyasWp1": (WEAPON, SET, katar),
    "NatalyasBoots": (HELM, SET, lambda s, a: boot(s, a, "dark", mesh=True)),
    "NajsCirclet": (HELM, SET, helm_circlet),
    "NajsLightPlate": (ARMOUR, SET, lambda s, a: armour_plate(s, a, "dark", glow=True)),
    "NajsPuzzler": (WEAPON, SET, lambda s, a: staff(s, a, "elder")),
    "OrphansHelm": (HELM, SET, helm_winged),
    "OrphansWp2": (WEAPON, SET, shield_round),
    "OrphansGauntlet": (HELM, SET, lambda s, a: glove(s, a, "shark")),
    "OrphansBelt": (BELT, SET, lambda s, a: belt(s, a, "leather", pouches=True)),
    "SandersParagon": (HELM, SET, helm_cap),
    "SandersSuperstition": (WEAPON, SET, wand),
    "SandersTaboo": (HELM, SET, lambda s, a: glove(s, a, "leather", cuff="plain")),
    "SandersRiprap": (HELM, SET, lambda s, a: boot(s, a, "leather", straps=True)),
    "SazabisMentalSheath": (HELM, SET, helm_basinet),
    "SazabisGhostLiberator": (ARMOUR, SET, lambda s, a: armour_hide(s, a, "purple")),
    "SazabisCobaltRedeemer": (WEAPON, SET, lambda s, a: sword(s, a, top=4, width=8, guard_y=86, guard_w=28,
                                                             blade="blue", guard="bar", tip=14, grip_len=18)),
    "TalRashasHelm": (HELM, SET, helm_mask),
    "TalRashasAmulet": (AMULET, SET, amulet),
    "TalRashasArmor": (ARMOUR, SET, armour_lacquered),
    "TalRashasWp1": (WEAPON, SET, orb),
    "TalRashasBelt": (BELT, SET, lambda s, a: belt(s, a, "iron", mesh=True)),
    "TrangOulsHelm": (HELM, SET, helm_bone),
    "TrangOulsArmor": (ARMOUR, SET, armour_chaos),
    "TrangOulsWp2": (WEAPON, SET, trophy),
    "TrangOulsGauntlet": (HELM, SET, lambda s, a: glove(s, a, "hide", cuff="bracer", claws=True)),
    "TrangOulsBelt": (BELT, SET, lambda s, a: belt(s, a, "hide", wide=True, bone=True)),
}


def all_items():
    out = {}
    for name, ((w, h), kind, draw) in PICTURES.items():
        s = Svg(w, h)
        draw(s, kind)
        out[name] = s
    return out
