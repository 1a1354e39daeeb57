"""Small SVG writing kit for the Tamberlow artwork generator.

Everything is drawn with the subset of SVG that Qt's renderer understands (SVG Tiny):
paths, basic shapes, linear and radial gradients, transforms and opacity. Light falls
from the top left everywhere: gradients run from light (top left) to dark (bottom right).
"""
import math

OUT = "#0c0a08"        # outline of every drawn object
HL = "#fffbea"         # highlight
SH = "#000000"         # shadow

# Linear gradients, light at the top left.
LINEAR = {
    "steel":   ["#f2f3f4", "#a9aeb5", "#474b52"],
    "dark":    ["#9fa2ad", "#545764", "#1d1f26"],
    "iron":    ["#c4c0b8", "#75716a", "#2e2b27"],
    "leather": ["#c0905c", "#7c5230", "#3a2414"],
    "hide":    ["#b08a6a", "#6e4c36", "#2e1e14"],
    "wood":    ["#b07c48", "#6e4826", "#32200e"],
    "bone":    ["#f6efd8", "#cdbf98", "#7a6a48"],
    "gold":    ["#fff2ac", "#d2a53a", "#654610"],
    "olive":   ["#e6e08a", "#9c9236", "#423c10"],
    "green":   ["#d8ffb4", "#5cc044", "#184f16"],
    "jade":    ["#b4f0c0", "#3f9a58", "#123a20"],
    "red":     ["#f08a7a", "#a82a22", "#3c0a08"],
    "crimson": ["#d06a5a", "#7a1e1a", "#2a0806"],
    "blue":    ["#a8c8ff", "#3a5cb0", "#101c44"],
    "purple":  ["#d2a8f0", "#6e3aa0", "#24103a"],
    "cloth":   ["#6c6a78", "#3a3844", "#15141a"],
    "shark":   ["#c8d2d8", "#7a8a96", "#2c363e"],
    "chaos":   ["#a07070", "#4a2426", "#140708"],
    "fire":    ["#fff2a0", "#f08a20", "#7a1a04"],
    "stone":   ["#d6d0c4", "#8f887c", "#433e37"],
    "bronze":  ["#f0c890", "#a0703a", "#42280c"],
}

# Radial gradients: (stops, cx, cy, r) with stops as (offset, colour, opacity).
RADIAL = {
    "gemg": ([(0, "#f4ffe0", 1), (0.35, "#6ee05a", 1), (1, "#0e4a10", 1)], 0.35, 0.32, 0.75),
    "gemo": ([(0, "#fff6d0", 1), (0.35, "#f0a830", 1), (1, "#5a2a04", 1)], 0.35, 0.32, 0.75),
    "gemr": ([(0, "#ffe0d8", 1), (0.35, "#e0343a", 1), (1, "#3c0406", 1)], 0.35, 0.32, 0.75),
    "gemb": ([(0, "#e8f0ff", 1), (0.35, "#4a7ae8", 1), (1, "#0a1440", 1)], 0.35, 0.32, 0.75),
    "orb":  ([(0, "#ffffff", 1), (0.25, "#b8d8ff", 1), (0.7, "#4a58c0", 1), (1, "#140c40", 1)], 0.35, 0.3, 0.8),
    "glowg": ([(0, "#9cff70", 0.75), (1, "#2a8a20", 0)], 0.5, 0.5, 0.5),
    "glowo": ([(0, "#ffc860", 0.8), (1, "#c06010", 0)], 0.5, 0.5, 0.5),
    "glowr": ([(0, "#ff7040", 0.85), (1, "#a01000", 0)], 0.5, 0.5, 0.5),
    "glowb": ([(0, "#a0d0ff", 0.85), (1, "#2040c0", 0)], 0.5, 0.5, 0.5),
}


def n(v):
    """A number written short: two decimals at most, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def pts(points):
    return " ".join(f"{n(x)} {n(y)}" for x, y in points)


def poly(points, close=True):
    """A path through the points, closed unless told otherwise."""
    d = "M" + pts(points[:1]) + " L" + pts(points[1:])
    return d + (" Z" if close else "")


def lines(*polylines):
    return " ".join(poly(p, close=False) for p in polylines)


def mirror(half, cx):
    """A symmetric outline from its left half, listed from the top middle down to the bottom middle."""
    right = [(2 * cx - x, y) for x, y in reversed(half)]
    if right and half and abs(right[0][0] - half[-1][0]) < 1e-9 and right[0][1] == half[-1][1]:
        right = right[1:]
    if right and abs(right[-1][0] - half[0][0]) < 1e-9 and right[-1][1] == half[0][1]:
        right = right[:-1]
    return half + right


def smooth(points, closed=True, t=0.5):
    """A smooth closed (or open) curve through the points, Catmull-Rom as cubic Beziers."""
    m = len(points)
    d = "M" + pts(points[:1])
    count = m if closed else m - 1
    for i in range(count):
        p0 = points[(i - 1) % m] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % m]
        p3 = points[(i + 2) % m] if closed or i + 2 < m else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += " C" + pts([c1, c2, p2])
    return d + (" Z" if closed else "")


def circle_pts(cx, cy, rx, ry, count, start=-90.0):
    return [(cx + rx * math.cos(math.radians(start + 360.0 * i / count)),
             cy + ry * math.sin(math.radians(start + 360.0 * i / count))) for i in range(count)]


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a[k] + (b[k] - a[k]) * t):02x}" for k in range(3))


def shade(colour, t):
    """t in -1..1: towards black below 0, towards white above 0."""
    return mix(colour, "#ffffff", t) if t >= 0 else mix(colour, "#000000", -t)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.body = []
        self.defs = {}

    # paint ---------------------------------------------------------------
    def g(self, name):
        """url() of a gradient of the library, written into this file's defs on first use."""
        if name not in self.defs:
            if name in LINEAR:
                stops = LINEAR[name]
                offs = [0, 0.5, 1] if len(stops) == 3 else [i / (len(stops) - 1) for i in range(len(stops))]
                s = "".join(f'<stop offset="{n(o)}" stop-color="{c}"/>' for o, c in zip(offs, stops))
                self.defs[name] = f'<linearGradient id="{name}" x1="0" y1="0" x2="1" y2="1">{s}</linearGradient>'
            else:
                stops, cx, cy, r = RADIAL[name]
                s = "".join(f'<stop offset="{n(o)}" stop-color="{c}"' + (f' stop-opacity="{n(a)}"' if a != 1 else "") + "/>"
                            for o, c, a in stops)
                self.defs[name] = (f'<radialGradient id="{name}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}">{s}</radialGradient>')
        return f"url(#{name})"

    def linear(self, name, stops, x1=0, y1=0, x2=1, y2=1, user=False):
        """A gradient of this file only; stops as (offset, colour[, opacity])."""
        s = ""
        for st in stops:
            s += f'<stop offset="{n(st[0])}" stop-color="{st[1]}"' + (f' stop-opacity="{n(st[2])}"' if len(st) > 2 else "") + "/>"
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs[name] = (f'<linearGradient id="{name}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{units}>'
                           f'{s}</linearGradient>')
        return f"url(#{name})"

    def radial(self, name, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        s = ""
        for st in stops:
            s += f'<stop offset="{n(st[0])}" stop-color="{st[1]}"' + (f' stop-opacity="{n(st[2])}"' if len(st) > 2 else "") + "/>"
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = f' fx="{n(fx)}" fy="{n(fy)}"' if fx is not None else ""
        self.defs[name] = (f'<radialGradient id="{name}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{focus}{units}>'
                           f'{s}</radialGradient>')
        return f"url(#{name})"

    # drawing -------------------------------------------------------------
    def raw(self, text):
        self.body.append(text)

    def el(self, tag, **attrs):
        a = " ".join(f'{k.rstrip("_").replace("_", "-")}="{n(v) if isinstance(v, (int, float)) else v}"'
                     for k, v in attrs.items() if v is not None)
        self.body.append(f"<{tag} {a}/>")

    def path(self, d, fill="none", stroke=None, sw=None, op=None, join="round", cap=None, dash=None, fop=None):
        self.el("path", d=d, fill=fill, stroke=stroke, stroke_width=sw, opacity=op, fill_opacity=fop,
                stroke_linejoin=join if stroke else None, stroke_linecap=cap if stroke else None,
                stroke_dasharray=dash)

    def shape(self, d, grad, sw=1.0, stroke=OUT):
        """A solid object: gradient body with the dark outline."""
        fill = self.g(grad) if grad in LINEAR or grad in RADIAL else grad
        self.path(d, fill=fill, stroke=stroke, sw=sw)

    def hl(self, d, w=1.0, op=0.45, colour=HL):
        self.path(d, stroke=colour, sw=w, op=op, cap="round")

    def sh(self, d, w=1.0, op=0.55, colour=SH):
        self.path(d, stroke=colour, sw=w, op=op, cap="round")

    def circle(self, cx, cy, r, fill, stroke=None, sw=None, op=None):
        self.el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, opacity=op)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=None, op=None):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=sw, opacity=op)

    def rect(self, x, y, w, h, fill, stroke=None, sw=None, rx=None, op=None):
        self.el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, stroke_width=sw, opacity=op)

    def open_group(self, transform=None, op=None):
        a = (f' transform="{transform}"' if transform else "") + (f' opacity="{n(op)}"' if op is not None else "")
        self.body.append(f"<g{a}>")

    def close_group(self):
        self.body.append("</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(self.w)}" height="{n(self.h)}" '
                f'viewBox="0 0 {n(self.w)} {n(self.h)}">')
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs.values()) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"
