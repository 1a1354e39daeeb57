#!/usr/bin/env python3
"""Writes data/Runewords.csv from the runeword reference list (a tab-separated file with the
columns name, runes, sockets, item_types, kinds, required_level, patch, ladder_only_at_intro
and stats, the stat lines separated by " | ").

    python3 scripts/make_runewords_csv.py REFERENCE.tsv data/Runewords.csv

The output is the program's table format: 54 fields per record, fields 1 to 53 ending with a
semicolon, the last with CR LF; flags "WAHR" / "FALSCH"; text in Windows-1252. The recipe text
runs over several lines (CR LF inside the field): the runes in socketing order, the sockets,
the item types, the required level, the patch (and "Ladder only" where it applied), then the
stat lines. Every runeword in the list can be made in the current game, so all are active.
"""

import csv
import sys

RUNES = ["El", "Eld", "Tir", "Nef", "Eth", "Ith", "Tal", "Ral", "Ort", "Thul", "Amn",
         "Sol", "Shael", "Dol", "Hel", "Io", "Lum", "Ko", "Fal", "Lem", "Pul", "Um",
         "Mal", "Ist", "Gul", "Vex", "Ohm", "Lo", "Sur", "Ber", "Jah", "Cham", "Zod"]
KINDS = ["Armors", "Helms", "Swords", "Maces", "Staves", "Orbs", "Axes", "Bows", "Shields",
         "Spears", "Claws", "Clubs", "Daggers", "Hammers", "Polearms", "Scepters", "Wands"]

# Reign of the Warlock shows the two Hustle recipes under names of their own.
LATER_NAMES = {
    ("Hustle", "Weapons"): "Called Mania in Reign of the Warlock",
    ("Hustle", "Body Armor"): "Called Hysteria in Reign of the Warlock",
}

CRLF = "\r\n"


def flag(value):
    return "WAHR" if value else "FALSCH"


def recipe_text(row):
    runes = row["runes"].split()
    lines = [" + ".join(runes)]
    sockets = int(row["sockets"])
    lines.append("%d Socket%s" % (sockets, "" if sockets == 1 else "s"))
    lines.append(row["item_types"])
    lines.append("Required Level: %s" % row["required_level"])
    patch = "Patch %s" % row["patch"]
    if row["ladder_only_at_intro"] == "yes":
        patch += ", Ladder only when added"
    lines.append(patch)
    later = LATER_NAMES.get((row["name"], row["item_types"]))
    if later:
        lines.append(later)
    lines.extend(s.strip() for s in row["stats"].split(" | ") if s.strip())
    return CRLF.join(lines)


def record(number, row):
    runes = row["runes"].split()
    for r in runes:
        if r not in RUNES:
            raise SystemExit("unknown rune %r in %s" % (r, row["name"]))
    if len(runes) != int(row["sockets"]):
        raise SystemExit("rune count and sockets differ in %s" % row["name"])
    kinds = [k.strip() for k in row["kinds"].split(",")]
    for k in kinds:
        if k not in KINDS:
            raise SystemExit("unknown item kind %r in %s" % (k, row["name"]))
    fields = [str(number), row["name"], recipe_text(row), flag(True)]
    fields += [flag(r in runes) for r in RUNES]
    fields += [flag(k in kinds) for k in KINDS]
    assert len(fields) == 54
    for f in fields[:53]:
        if ";" in f:
            raise SystemExit("a semicolon in a field of %s" % row["name"])
    if "\r" in fields[53]:
        raise SystemExit("a carriage return in the last field of %s" % row["name"])
    return ";".join(fields) + CRLF


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    out = "".join(record(i + 1, row) for i, row in enumerate(rows))
    with open(sys.argv[2], "wb") as f:
        f.write(out.encode("cp1252"))
    print("%d runewords written to %s" % (len(rows), sys.argv[2]))


if __name__ == "__main__":
    main()
