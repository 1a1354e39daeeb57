#!/usr/bin/env python3
"""Writes data/Bases.csv from the item-base reference list (a tab-separated file, first line
the column names: name, code, type, kind, class, type_tree, tier, item_level, required_level,
required_strength, required_dexterity, base_sockets, inv_size, type_socket_caps,
sockets_ilvl_1_25, sockets_ilvl_26_40, sockets_ilvl_41_up, max_sockets, ethereal, class_only,
expansion_only, defense, block, damage_1h, damage_2h, damage_thrown).

    python3 scripts/make_bases_csv.py BASES.tsv data/Bases.csv

The output is written like Runewords.csv: text in Windows-1252, fields separated by semicolons,
each record ending with CR LF, flags "WAHR" / "FALSCH". Its first line names the columns:

    Name;Code;Type;Kind;Class;TypeTree;Tier;ItemLevel;RequiredLevel;RequiredStrength;
    RequiredDexterity;Sockets;InvSize;TypeSocketCaps;Ethereal;ClassOnly;ExpansionOnly;
    Defense;Block;Damage1h;Damage2h;DamageThrown

Sockets is the base's own maximum; the program works out the limit at each item level from
it, the item type's caps (TypeSocketCaps, for item levels 1-25 / 26-40 / 41 and up) and the
inventory squares (InvSize), so the list's worked-out columns are only checked against that
rule here: a row that disagrees stops the script. The rows keep the list's order.
"""

import csv
import sys

KINDS = ["Armors", "Helms", "Swords", "Maces", "Staves", "Orbs", "Axes", "Bows", "Shields",
         "Spears", "Claws", "Clubs", "Daggers", "Hammers", "Polearms", "Scepters", "Wands"]
TIERS = ["Normal", "Exceptional", "Elite"]
HEADER = ["Name", "Code", "Type", "Kind", "Class", "TypeTree", "Tier", "ItemLevel", "RequiredLevel",
          "RequiredStrength", "RequiredDexterity", "Sockets", "InvSize", "TypeSocketCaps", "Ethereal",
          "ClassOnly", "ExpansionOnly", "Defense", "Block", "Damage1h", "Damage2h", "DamageThrown"]
CRLF = "\r\n"


def flag(value, row):
    if value not in ("yes", "no"):
        raise SystemExit("%s: a flag reads %r, not yes or no" % (row["name"], value))
    return "WAHR" if value == "yes" else "FALSCH"


def check_sockets(row):
    """The list's sockets per item-level range must be the smallest of the base's own maximum,
    the type's cap for the range and the inventory squares."""
    own = int(row["base_sockets"])
    width, height = (int(n) for n in row["inv_size"].split("x"))
    caps = [int(n) for n in row["type_socket_caps"].split("/")]
    worked = [min(own, cap, width * height) for cap in caps]
    listed = [int(row[c]) for c in ("sockets_ilvl_1_25", "sockets_ilvl_26_40", "sockets_ilvl_41_up")]
    if worked != listed or int(row["max_sockets"]) != max(worked):
        raise SystemExit("%s: the list gives sockets %s, the rule %s" % (row["name"], listed, worked))


def record(row):
    if row["kind"] not in KINDS:
        raise SystemExit("%s: unknown item kind %r" % (row["name"], row["kind"]))
    if row["tier"] not in TIERS:
        raise SystemExit("%s: unknown tier %r" % (row["name"], row["tier"]))
    if row["type_tree"].split()[0] != row["type"]:
        raise SystemExit("%s: the type tree does not start with its type" % row["name"])
    check_sockets(row)
    fields = [row["name"], row["code"], row["type"], row["kind"], row["class"], row["type_tree"],
              row["tier"], row["item_level"], row["required_level"], row["required_strength"],
              row["required_dexterity"], row["base_sockets"], row["inv_size"], row["type_socket_caps"],
              flag(row["ethereal"], row), row["class_only"], flag(row["expansion_only"], row),
              row["defense"], row["block"], row["damage_1h"], row["damage_2h"], row["damage_thrown"]]
    assert len(fields) == len(HEADER)
    for f in fields:
        if ";" in f or "\r" in f or "\n" in f:
            raise SystemExit("%s: a field holds a semicolon or a line break" % row["name"])
    return ";".join(fields) + CRLF


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    names = [r["name"] for r in rows]
    if len(set(names)) != len(names):
        raise SystemExit("a base name is listed twice")
    out = ";".join(HEADER) + CRLF + "".join(record(r) for r in rows)
    with open(sys.argv[2], "wb") as f:
        f.write(out.encode("cp1252"))
    print("%d bases written to %s" % (len(rows), sys.argv[2]))


if __name__ == "__main__":
    main()
