#!/usr/bin/env python3
"""Writes data/Runewords.csv from the runeword reference list (a tab-separated file with the
columns name, runes, sockets, item_types, kinds, required_level, patch, ladder_only_at_intro
and stats, the stat lines separated by " | ") and the socket limits of the item kinds (a
tab-separated file with the columns kind and max_sockets, among others).

    python3 scripts/make_runewords_csv.py RUNEWORDS.tsv data/Runewords.csv [SOCKETS.tsv [LADDER.tsv]]

SOCKETS.tsv defaults to sockets.tsv beside RUNEWORDS.tsv, LADDER.tsv to ladder-seasons-3.3.tsv
beside it: the game's runeword table with the columns Name, Runeword, complete,
firstLadderSeason, lastLadderSeason, disallowCraftingInLadder and disallowCraftingInNonLadder
(flags 1 or empty). LADDER.tsv "-" makes a table without the ladder columns.

The output is the program's table format: 58 fields per record, fields 1 to 57 ending with a
semicolon, the last with CR LF; flags "WAHR" / "FALSCH"; text in Windows-1252. Fields 55 to 58
are the game's ladder columns: FirstLadderSeason, LastLadderSeason (a number or empty),
NotOnLadder, NotOffLadder (the two disallow flags); without them a record has 54 fields, as
older tables do. Each runeword of the list takes the complete row of the game's table of the
same name (apostrophes and letter case aside; "Hustle (weapon)" and "Hustle (armor)" are the
weapon and the body armor recipe), and every complete row must be used once. The recipe text
runs over several lines (CR LF inside the field): the runes in socketing order, the sockets,
the item types, the required level, the patch (and "Ladder only" where it applied), then the
stat lines. Every runeword in the list can be made in the current game, so all are active.

A runeword needs as many sockets as it has runes, so its item-kind flags hold only the kinds
whose largest base can have that many. Where a broad item type ("Weapons", "Melee Weapons")
loses kinds that way, its item line says so: "Weapons (not Orbs, Wands)". A kind named on its
own that cannot hold the runeword is an error in the lists, and stops the script.

The records are in name order (letter case aside; the two Hustle recipes keep the list's
order), numbered from 1.
"""

import csv
import os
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

# The item kinds each word of an item line stands for. "Melee Weapons" is the game's melee type:
# every weapon kind but Bows and Orbs (its item-type tree puts orbs under weapons, not under
# melee weapons), unlike the finder's "Melee W." button, which counts orbs.
WEAPON_KINDS = ["Swords", "Maces", "Staves", "Orbs", "Axes", "Bows", "Spears", "Claws", "Clubs",
                "Daggers", "Hammers", "Polearms", "Scepters", "Wands"]
ITEM_TYPE_KINDS = {
    "Weapons": WEAPON_KINDS,
    "Melee Weapons": [k for k in WEAPON_KINDS if k not in ("Bows", "Orbs")],
    "Missile Weapons": ["Bows"],
    "Body Armor": ["Armors"],
    "Helms": ["Helms"],
    "Shields": ["Shields"],
    "Paladin Shields": ["Shields"],
    "Shrunken Heads": ["Shields"],
    "Grimoires": ["Shields"],
}
for _k in KINDS:
    ITEM_TYPE_KINDS.setdefault(_k, [_k])

CRLF = "\r\n"


def flag(value):
    return "WAHR" if value else "FALSCH"


def read_socket_limits(path):
    with open(path, encoding="utf-8", newline="") as f:
        limits = {r["kind"]: int(r["max_sockets"]) for r in csv.DictReader(f, delimiter="\t")}
    if sorted(limits) != sorted(KINDS):
        raise SystemExit("%s must give the 17 item kinds, not %s" % (path, sorted(limits)))
    return limits


def fitting_kinds(row, limits):
    """The kinds of the row that can hold its sockets, and its item line with the kinds
    dropped from each broad item type named after it."""
    sockets = int(row["sockets"])
    listed = [k.strip() for k in row["kinds"].split(",")]
    for k in listed:
        if k not in KINDS:
            raise SystemExit("unknown item kind %r in %s" % (k, row["name"]))
    parts = row["item_types"].split("/")
    # The list counts Orbs among the melee weapons; no orb can take a melee weapon's word.
    if "Melee Weapons" in parts and not any("Orbs" in ITEM_TYPE_KINDS[p] for p in parts if p in ITEM_TYPE_KINDS):
        listed = [k for k in listed if k != "Orbs"]
    covered = set()
    shown = []
    for part in parts:
        if part not in ITEM_TYPE_KINDS:
            raise SystemExit("unknown item type %r in %s" % (part, row["name"]))
        part_kinds = [k for k in KINDS if k in ITEM_TYPE_KINDS[part]]
        covered.update(part_kinds)
        dropped = [k for k in part_kinds if k in listed and limits[k] < sockets]
        if dropped and len(part_kinds) == 1:
            raise SystemExit("%s needs %d sockets, but no %s base has that many"
                             % (row["name"], sockets, part))
        shown.append(part + (" (not %s)" % ", ".join(dropped) if dropped else ""))
    if covered != set(listed):
        raise SystemExit("the item types and the kinds of %s differ" % row["name"])
    kinds = [k for k in listed if limits[k] >= sockets]
    return kinds, "/".join(shown)


def recipe_text(row, item_line):
    runes = row["runes"].split()
    lines = [" + ".join(runes)]
    sockets = int(row["sockets"])
    lines.append("%d Socket%s" % (sockets, "" if sockets == 1 else "s"))
    lines.append(item_line)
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


def ladder_key(name, qualifier=""):
    return (name.replace("'", "").casefold(), qualifier)


def read_ladder_columns(path):
    """The complete rows of the game's runeword table, by name and, for a name that two
    recipes share, "weapon" or "armor"."""
    with open(path, encoding="utf-8", newline="") as f:
        rows = [r for r in csv.DictReader(f, delimiter="\t") if r["complete"].strip() == "1"]
    table = {}
    for r in rows:
        name, qualifier = r["Runeword"].strip(), ""
        if name.endswith(")") and " (" in name:
            name, qualifier = name[:-1].split(" (", 1)
        first, last = r["firstLadderSeason"].strip(), r["lastLadderSeason"].strip()
        for season in (first, last):
            if season and not (season.isdigit() and 1 <= int(season) <= 255):
                raise SystemExit("a ladder season %r of %s is no number 1 to 255" % (season, r["Runeword"]))
        if last and (not first or int(last) < int(first)):
            raise SystemExit("the ladder seasons of %s make no sense" % r["Runeword"])
        key = ladder_key(name, qualifier)
        if key in table:
            raise SystemExit("%s is twice in %s" % (r["Runeword"], path))
        table[key] = [first, last, flag(r["disallowCraftingInLadder"].strip() == "1"),
                      flag(r["disallowCraftingInNonLadder"].strip() == "1")]
    return table


def ladder_fields(row, table):
    qualifier = ""
    if ladder_key(row["name"]) not in table:
        qualifier = "armor" if "Armor" in row["item_types"] else "weapon"
    fields = table.pop(ladder_key(row["name"], qualifier), None)
    if fields is None:
        raise SystemExit("%s (%s) is not in the game's runeword table" % (row["name"], row["item_types"]))
    return fields


def record(number, row, limits, ladder=None):
    runes = row["runes"].split()
    for r in runes:
        if r not in RUNES:
            raise SystemExit("unknown rune %r in %s" % (r, row["name"]))
    if len(runes) != int(row["sockets"]):
        raise SystemExit("rune count and sockets differ in %s" % row["name"])
    kinds, item_line = fitting_kinds(row, limits)
    fields = [str(number), row["name"], recipe_text(row, item_line), flag(True)]
    fields += [flag(r in runes) for r in RUNES]
    fields += [flag(k in kinds) for k in KINDS]
    assert len(fields) == 54
    if ladder is not None:
        fields += ladder_fields(row, ladder)
    for f in fields[:-1]:
        if ";" in f:
            raise SystemExit("a semicolon in a field of %s" % row["name"])
    if "\r" in fields[-1]:
        raise SystemExit("a carriage return in the last field of %s" % row["name"])
    return ";".join(fields) + CRLF


def main():
    if len(sys.argv) not in (3, 4, 5):
        raise SystemExit(__doc__)
    beside = os.path.dirname(os.path.abspath(sys.argv[1]))
    sockets_path = sys.argv[3] if len(sys.argv) >= 4 else os.path.join(beside, "sockets.tsv")
    ladder_path = sys.argv[4] if len(sys.argv) == 5 else os.path.join(beside, "ladder-seasons-3.3.tsv")
    limits = read_socket_limits(sockets_path)
    ladder = None if ladder_path == "-" else read_ladder_columns(ladder_path)
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    rows.sort(key=lambda row: row["name"].casefold())  # stable: equal names keep their order
    out = "".join(record(i + 1, row, limits, ladder) for i, row in enumerate(rows))
    if ladder:
        raise SystemExit("complete runewords of the game's table not in the list: %s" % ", ".join(
            "%s %s" % k for k in sorted(ladder)))
    with open(sys.argv[2], "wb") as f:
        f.write(out.encode("cp1252"))
    print("%d runewords written to %s" % (len(rows), sys.argv[2]))


if __name__ == "__main__":
    main()
