"""Rune glyphs and the chiselled capitals used in titles, drawn on small grids.

Rune glyphs live in a 10 x 12 box (x right, y down). Each is a list of strokes; a stroke is a
polyline, or ("circle", cx, cy, r), or ("arc", path-data) for a curved stroke in the same box.
"""

RUNE_NAMES = ["El", "Eld", "Tir", "Nef", "Eth", "Ith", "Tal", "Ral", "Ort", "Thul", "Amn",
              "Sol", "Shael", "Dol", "Hel", "Io", "Lum", "Ko", "Fal", "Lem", "Pul", "Um",
              "Mal", "Ist", "Gul", "Vex", "Ohm", "Lo", "Sur", "Ber", "Jah", "Cham", "Zod"]

RUNE_GLYPHS = {
    "El":    [[(5, 0), (5, 12)], [(5, 5.5), (8.5, 2)]],
    "Eld":   [[(3, 0), (3, 12)], [(3, 2.5), (7.5, 6), (3, 9.5)]],
    "Tir":   [[(5, 0), (5, 12)], [(1.5, 4), (5, 0.3), (8.5, 4)]],
    "Nef":   [[(2, 0), (2, 12)], [(8, 0), (8, 12)], [(2, 1.5), (8, 10.5)]],
    "Eth":   [[(5, 0), (5, 12)], [(1, 1.5), (5, 6), (9, 1.5)]],
    "Ith":   [[(5, 0.5), (9.2, 6), (5, 11.5), (0.8, 6), (5, 0.5)]],
    "Tal":   [[(1, 1), (9, 1), (1, 11), (9, 11)]],
    "Ral":   [[(2, 12), (2, 0), (8, 3), (2, 6), (8.5, 12)]],
    "Ort":   [("circle", 5, 6, 3.8), [(5, 0), (5, 12)]],
    "Thul":  [[(5, 0), (5, 12)], [(1, 3), (9, 3)], [(1, 9), (9, 9)]],
    "Amn":   [[(1, 12), (1, 0), (5, 6.5), (9, 0), (9, 12)]],
    "Sol":   [[(8.5, 0), (1.5, 4), (8.5, 8), (1.5, 12)]],
    "Shael": [[(5, 0), (5, 12)], [(1, 5.5), (5, 1.5), (9, 5.5)], [(1, 10), (5, 6), (9, 10)]],
    "Dol":   [[(1, 1), (9, 11), (9, 1), (1, 11), (1, 1)]],
    "Hel":   [[(1.5, 0), (1.5, 12)], [(8.5, 0), (8.5, 12)], [(1.5, 3), (8.5, 9)], [(8.5, 3), (1.5, 9)]],
    "Io":    [[(2.5, 0), (2.5, 12)], ("circle", 6.8, 6, 2.4)],
    "Lum":   [[(4, 0), (4, 12)], [(4, 0.5), (8.5, 3.5), (4, 6.5)]],
    "Ko":    [[(2, 0), (2, 12)], [(9, 0), (2, 6), (9, 12)]],
    "Fal":   [[(3, 0), (3, 12)], [(3, 0.5), (8.5, 3)], [(3, 5.5), (8.5, 8)]],
    "Lem":   [[(1, 1), (9, 1), (5, 11.5), (1, 1)]],
    "Pul":   [[(0.8, 2), (9.2, 2)], [(3, 0), (3, 12)], [(7, 0), (7, 12)]],
    "Um":    [[(1.5, 0), (1.5, 8.5), (5, 12), (8.5, 8.5), (8.5, 0)], [(5, 0), (5, 7)]],
    "Mal":   [[(0.8, 1), (3.5, 11), (5, 4.5), (6.5, 11), (9.2, 1)]],
    "Ist":   [[(5, 0), (5, 12)], [(1.5, 2.5), (8.5, 9.5)]],
    "Gul":   [[(9, 1), (1, 1), (1, 11), (9, 11), (9, 6), (5, 6)]],
    "Vex":   [[(1, 0.5), (9, 11.5)], [(9, 0.5), (1, 11.5)], [(0.5, 6), (9.5, 6)]],
    "Ohm":   [("arc", "M1 12 H3.5 V8 C0.5 6.5 0.5 0.5 5 0.5 C9.5 0.5 9.5 6.5 6.5 8 V12 H9")],
    "Lo":    [[(2, 0), (2, 12), (9, 12)], [(2, 12), (9, 4)]],
    "Sur":   [[(5, 4), (5, 12)], [(1, 0), (1, 4), (9, 4), (9, 0)], [(5, 0), (5, 4)], [(3, 12), (7, 12)]],
    "Ber":   [[(2, 0), (2, 12)], [(2, 0.5), (8, 3.2), (2, 6), (8, 8.8), (2, 11.5)]],
    "Jah":   [[(3.5, 0.5), (0.8, 3.5), (3.5, 6.5)], [(6.5, 5.5), (9.2, 8.5), (6.5, 11.5)], [(3.5, 6.5), (6.5, 5.5)]],
    "Cham":  [[(5, 0), (5, 12)], [(1, 0), (5, 4), (9, 0)], [(1, 12), (5, 8), (9, 12)]],
    "Zod":   [[(5, 0), (10, 6), (5, 12), (0, 6), (5, 0)], [(5, 3), (5, 9)], [(2.5, 6), (7.5, 6)]],
}

# The program's own sigil (banner and icon): a staff with an arrow head and a cross bar.
SIGIL = [[(5, 0.3), (5, 12)], [(1.2, 4), (5, 0.3), (8.8, 4)], [(1.5, 8), (8.5, 8)]]


def glyph_path(strokes, scale, ox, oy):
    """One path (stroke it) for the glyph placed with its box corner at ox, oy."""
    from svgkit import n
    parts = []
    for st in strokes:
        if isinstance(st, tuple) and st[0] == "circle":
            _, cx, cy, r = st
            x, y, rr = ox + cx * scale, oy + cy * scale, r * scale
            parts.append(f"M{n(x - rr)} {n(y)} A{n(rr)} {n(rr)} 0 1 0 {n(x + rr)} {n(y)} A{n(rr)} {n(rr)} 0 1 0 {n(x - rr)} {n(y)} Z")
        elif isinstance(st, tuple) and st[0] == "arc":
            parts.append(_scale_path(st[1], scale, ox, oy))
        else:
            parts.append("M" + " L".join(f"{n(ox + x * scale)} {n(oy + y * scale)}" for x, y in st))
    return " ".join(parts)


def _scale_path(d, scale, ox, oy):
    """Scales a path written with absolute M, L, H, V and C commands."""
    from svgkit import n
    import re
    tokens = re.findall(r"[MLHVCZ]|-?\d+(?:\.\d+)?", d)
    out, cmd, vals = [], None, []

    def flush():
        if cmd is None:
            return
        if cmd == "H":
            out.append("H" + " ".join(n(ox + float(v) * scale) for v in vals))
        elif cmd == "V":
            out.append("V" + " ".join(n(oy + float(v) * scale) for v in vals))
        elif cmd == "Z":
            out.append("Z")
        else:
            xy = [n((ox if i % 2 == 0 else oy) + float(v) * scale) for i, v in enumerate(vals)]
            out.append(cmd + " ".join(xy))

    for t in tokens:
        if t.isalpha():
            flush()
            cmd, vals = t, []
        else:
            vals.append(t)
    flush()
    return " ".join(out)


# Chiselled capitals on a 10-high grid: (width, strokes).
LETTERS = {
    "T": (6, [[(0, 0), (6, 0)], [(3, 0), (3, 10)]]),
    "A": (6.4, [[(0, 10), (3.2, 0), (6.4, 10)], [(1.3, 6.4), (5.1, 6.4)]]),
    "M": (7.4, [[(0, 10), (0, 0), (3.7, 6), (7.4, 0), (7.4, 10)]]),
    "B": (5.6, [[(0, 5), (0, 0), (3.8, 0), (5.2, 1.3), (5.2, 3.7), (3.8, 5), (0, 5), (0, 10), (4.2, 10),
                 (5.6, 8.6), (5.6, 6.4), (4.2, 5)]]),
    "E": (5, [[(5, 0), (0, 0), (0, 10), (5, 10)], [(0, 5), (4, 5)]]),
    "R": (5.6, [[(0, 10), (0, 0), (4, 0), (5.6, 1.5), (5.6, 3.5), (4, 5), (0, 5)], [(2.6, 5), (5.6, 10)]]),
    "L": (5, [[(0, 0), (0, 10), (5, 10)]]),
    "O": (6.2, [[(1.6, 0), (4.6, 0), (6.2, 1.6), (6.2, 8.4), (4.6, 10), (1.6, 10), (0, 8.4), (0, 1.6), (1.6, 0)]]),
    "W": (8.6, [[(0, 0), (2.1, 10), (4.3, 3), (6.5, 10), (8.6, 0)]]),
    "G": (6.2, [[(6.2, 1.6), (4.6, 0), (1.6, 0), (0, 1.6), (0, 8.4), (1.6, 10), (4.6, 10), (6.2, 8.4), (6.2, 5.4), (3.6, 5.4)]]),
    "S": (5.8, [[(5.8, 1.6), (4.2, 0), (1.6, 0), (0, 1.6), (0, 3.4), (1.6, 5), (4.2, 5), (5.8, 6.6), (5.8, 8.4),
                 (4.2, 10), (1.6, 10), (0, 8.4)]]),
}


def word_path(word, scale, ox, oy, spacing=2.0):
    """A path for the word's strokes and its width."""
    from svgkit import n
    parts, x = [], 0.0
    for ch in word:
        w, strokes = LETTERS[ch]
        for st in strokes:
            parts.append("M" + " L".join(f"{n(ox + (x + px) * scale)} {n(oy + py * scale)}" for px, py in st))
        x += w + spacing
    return " ".join(parts), (x - spacing) * scale
