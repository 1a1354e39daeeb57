#!/usr/bin/env python3
"""An independent check of `tamberlow --rune-drops`.

Works out, from the game's drop tables alone and by the rules written in the drops README (not from the
program's code), the chance that one kill drops at least one of each rune, for every source, area and
difficulty, and compares it figure by figure with the program's CSV.

    tools/drops_check.py --tamberlow build/bin/tamberlow [--tables DIR] [--names DIR] [--placements FILE]
                         [--players 1,2,3,5,8] [--party ends|all] [--tolerance 1e-9] [--show 20]

--tables defaults to data/drops/resurrected-3.2 beside this script; names and placements default to the
folder's own, else the shipped ones. --party ends checks party 1 and party = players; all checks every
party size up to the players. Exits 0 when the program and this calculator agree (the same rows, each
chance within the relative tolerance), 1 otherwise, and prints what differs.
"""

import argparse
import csv
import io
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED = os.path.join(HERE, '..', 'data', 'drops')
DIFFICULTIES = ('normal', 'nightmare', 'hell')
RUNE = re.compile(r'^r(0[1-9]|[12][0-9]|3[0-3])$')
CAP = 6          # a kill drops at most six items


def read_table(path):
    """A tab-separated table: a list of dicts by the first line's names, blank-named rows left out."""
    with open(path, 'rb') as f:
        text = f.read().decode('latin-1')
    lines = [line.rstrip('\r') for line in text.split('\n')]
    head = lines[0].split('\t')
    rows = []
    for line in lines[1:]:
        cells = line.split('\t')
        if not cells[0].strip():
            continue
        rows.append({name: (cells[i].strip() if i < len(cells) else '') for i, name in enumerate(head)})
    return head, rows


def number(text):
    return int(text) if text.strip() else 0


def entry_code(text):
    """`"gld,mul=1280"` is `gld`."""
    return text.strip().strip('"').split(',')[0].strip()


class Tables:
    def __init__(self, folder, names_dir, placements):
        self.tcs = {}       # name -> (index, picks, nodrop, [(entry, weight)], group, level)
        _, rows = read_table(os.path.join(folder, 'treasureclassex.txt'))
        self.group_members = {}
        for index, row in enumerate(rows):
            name = row['Treasure Class']
            if name in self.tcs:
                continue
            entries = []
            for i in range(1, 11):
                item = row.get('Item%d' % i, '')
                if item:
                    entries.append((entry_code(item), number(row.get('Prob%d' % i, ''))))
            group = number(row.get('group', ''))
            self.tcs[name] = (index, number(row['Picks']), number(row['NoDrop']), entries, group,
                              number(row.get('level', '')))
            if group:
                self.group_members.setdefault(group, []).append(name)

        head, rows = read_table(os.path.join(folder, 'monstats.txt'))
        classic = 'TreasureClass1' in head
        self.monsters = {}
        for row in rows:
            self.monsters.setdefault(row['Id'], row)
        kinds = ('regular', 'champion', 'unique', 'quest')
        self.tc_column = {}
        for k, kind in enumerate(kinds):
            for d, suffix in enumerate(('', '(N)', '(H)')):
                if classic:
                    self.tc_column[kind, d] = 'TreasureClass%d%s' % (k + 1, suffix)
                else:
                    base = ('TreasureClass', 'TreasureClassChamp', 'TreasureClassUnique', 'TreasureClassQuest')[k]
                    self.tc_column[kind, d] = base + suffix

        head, rows = read_table(os.path.join(folder, 'levels.txt'))
        if 'MonLvl2Ex' in head:
            self.area_level_column = (None, 'MonLvl2Ex', 'MonLvl3Ex')
        else:
            self.area_level_column = (None, 'MonLvlEx(N)', 'MonLvlEx(H)')
        self.levels = rows
        self.level_by_name = {}
        for row in rows:
            self.level_by_name.setdefault(row['Name'], row)

        _, rows = read_table(os.path.join(folder, 'superuniques.txt'))
        self.superuniques = {}
        for row in rows:
            self.superuniques.setdefault(row['Superunique'], row)

        self.level_names = self._names(os.path.join(names_dir, 'names-levels.tsv'))
        self.monster_names = self._names(os.path.join(names_dir, 'names-monsters.tsv'))
        _, self.placements = read_table(placements)

    @staticmethod
    def _names(path):
        _, rows = read_table(path)
        names = {}
        for row in rows:
            names.setdefault(row['Key'], row['enUS'])
        return names

    def names_tc(self, entry, parent):
        """An entry names a TC only when that TC stands above the row that names it."""
        tc = self.tcs.get(entry)
        return tc is not None and tc[0] < self.tcs[parent][0]


class Calculator:
    """Chances of at least one of each rune, for one /players and party setting."""

    def __init__(self, tables, players, party):
        self.t = tables
        self.players = players
        self.exponent = math.floor(1 + (players - 1) / 2 + (party - 1) / 2)
        self.memo = {}
        self.mixed_picks = set()     # TCs where one rune is reached along ways with different pick counts

    def nodrop(self, nodrop, weights):
        if self.players == 1 or nodrop <= 0:
            return nodrop
        r = (nodrop / (nodrop + weights)) ** self.exponent
        return math.floor(weights * r / (1 - r))

    def summary(self, name, depth=0):
        """('pos', {code: {picks: per-pick chance}}) or ('neg', {code: chance of at least one})."""
        if name in self.memo:
            return self.memo[name]
        if depth > 64:
            raise RuntimeError('treasure classes nest too deep at ' + name)
        _, picks, nodrop, entries, _, _ = self.t.tcs[name]
        if picks >= 0:
            result = ('pos', self._positive(name, picks, nodrop, entries, depth))
        else:
            result = ('neg', self._negative(name, entries, depth))
        self.memo[name] = result
        return result

    def _positive(self, name, picks, nodrop, entries, depth):
        out = {}
        weights = sum(w for _, w in entries)
        total = weights + self.nodrop(nodrop, weights)
        if picks == 0 or total <= 0:
            return out

        def add(code, k, p):
            ways = out.setdefault(code, {})
            ways[k] = ways.get(k, 0.0) + p

        for entry, weight in entries:
            if weight <= 0:
                continue
            c = weight / total
            if self.t.names_tc(entry, name):
                kind, sub = self.summary(entry, depth + 1)
                for code, inner in sub.items():
                    if kind == 'pos':
                        for k2, p2 in inner.items():
                            add(code, picks * k2, c * p2)
                    else:
                        add(code, picks, c * inner)
            elif RUNE.match(entry):
                add(entry, picks, c)
        for code, ways in out.items():
            if len(ways) > 1:
                self.mixed_picks.add((name, code))
        return out

    def _negative(self, name, entries, depth):
        logs = {}
        for entry, times in entries:
            if times <= 0:
                continue
            if self.t.names_tc(entry, name):
                for code, q in self.final(entry, depth + 1).items():
                    logs[code] = logs.get(code, 0.0) + times * math.log1p(-q)
            elif RUNE.match(entry):
                logs[entry] = -math.inf
        return {code: -math.expm1(s) for code, s in logs.items()}

    def final(self, name, depth=0):
        kind, sub = self.summary(name, depth)
        if kind == 'neg':
            return sub
        return {code: self.at_least_one(ways) for code, ways in sub.items()}

    @staticmethod
    def at_least_one(ways):
        # Ways with different pick counts: the larger count, p scaled to keep the expected number.
        k = max(ways)
        p = sum(kk * pp for kk, pp in ways.items()) / k
        if p >= 1:
            return 1.0
        return -math.expm1(min(k, CAP) * math.log1p(-p))


def upgrade(tables, tc, level, difficulty):
    if difficulty == 0 or tc not in tables.tcs:
        return tc
    group = tables.tcs[tc][4]
    if not group:
        return tc
    members = tables.group_members[group]
    i = members.index(tc)
    while i + 1 < len(members) and tables.tcs[members[i + 1]][5] <= level:
        i += 1
    return members[i]


def build_sources(t):
    """(source id, name, kind, difficulty, area id, area name, monster level, treasure class) per source."""
    hell_only = {row['Level'] for row in t.placements if row['Kind'] == 'hell-only level'}
    placed = {}
    for row in t.placements:
        if row['Kind'] in ('boss', 'superunique', 'regular'):
            placed.setdefault(row['Level'], []).append((row['Kind'], row['Monster']))
    out = []
    for d in range(3):
        for area in t.levels:
            if area['Name'] in hell_only and d != 2:
                continue
            out.extend(area_sources(t, area, d, placed.get(area['Name'], [])))
    return out


def monster_name(t, mon):
    key = mon.get('NameStr', '')
    return t.monster_names.get(key, key)


def area_sources(t, area, d, placed):
    area_id = area['Name']
    area_name = t.level_names.get(area.get('LevelName', ''), area.get('LevelName', ''))
    area_level = number(area[t.area_level_column[d]]) if d else 0
    out = []

    def add(sid, name, kind, level, tc):
        if tc:
            out.append((sid, name, kind, d, area_id, area_name, level, upgrade(t, tc, level, d)))

    def level_of(mon, bonus):
        return (number(mon['Level']) if d == 0 else area_level) + bonus

    def add_minions(leader_id, mon_ids, level=None):
        for mid in mon_ids:
            m = t.monsters.get(mid)
            if m:
                add(mid + ':' + leader_id, monster_name(t, m), 'minion',
                    level if level is not None else level_of(m, 3), m[t.tc_column['unique', d]])

    def minions_of(mon, own):
        ids = [x for x in (mon.get('minion1', ''), mon.get('minion2', '')) if x]
        return ids or ([mon['Id']] if own else [])

    for kind, who in placed:
        if kind == 'boss' and who in t.monsters:
            mon = t.monsters[who]
            level = number(mon[('Level', 'Level(N)', 'Level(H)')[d]])
            add(who, monster_name(t, mon), 'boss', level, mon[t.tc_column['regular', d]])
            add(who, monster_name(t, mon), 'quest kill', level, mon[t.tc_column['quest', d]])
            add_minions(who, minions_of(mon, False), level)
        elif kind == 'superunique' and who in t.superuniques:
            su = t.superuniques[who]
            mon = t.monsters.get(su['Class'])
            if mon is None:
                continue
            add(who, t.monster_names.get(su['Name'], su['Name']), 'superunique', level_of(mon, 3),
                su[('TC', 'TC(N)', 'TC(H)')[d]])
            if number(su.get('MaxGrp', '')) > 0:
                add_minions(who, minions_of(mon, True))
    regulars = distinct(area, 'mon' if d == 0 else 'nmon')
    regulars += [who for kind, who in placed if kind == 'regular' and who not in regulars]
    for mid in regulars:
        if mid in t.monsters:
            mon = t.monsters[mid]
            add(mid, monster_name(t, mon), 'regular', level_of(mon, 0), mon[t.tc_column['regular', d]])
    for mid in distinct(area, 'umon' if d == 0 else 'nmon'):
        if mid in t.monsters:
            mon = t.monsters[mid]
            add(mid, monster_name(t, mon), 'champion', level_of(mon, 2), mon[t.tc_column['champion', d]])
            add(mid, monster_name(t, mon), 'unique', level_of(mon, 3), mon[t.tc_column['unique', d]])
            add_minions(mid, minions_of(mon, True))
    return out


def distinct(area, prefix):
    seen = []
    for i in range(1, 11):
        mid = area.get('%s%d' % (prefix, i), '')
        if mid and mid not in seen:
            seen.append(mid)
    return seen


def expected(t, sources, players, party):
    """{(source id, kind, difficulty, area id, rune): (chance, source row)}."""
    calc = Calculator(t, players, party)
    out = {}
    for src in sources:
        tc = src[7]
        if tc not in t.tcs:
            continue
        for code, chance in calc.final(tc).items():
            if chance > 0:
                out.setdefault((src[0], src[2], DIFFICULTIES[src[3]], src[4], code), (chance, src))
    return out, calc.mixed_picks


def program(exe, tables, players, party):
    args = [exe, '--rune-drops', 'all', '--difficulty', 'all', '--players', str(players), '--party', str(party)]
    if tables:
        args += ['--tables', tables]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if run.returncode != 0:
        raise RuntimeError('%s ended with %d: %s' % (' '.join(args), run.returncode, run.stderr.decode()))
    reader = csv.reader(io.StringIO(run.stdout.decode('utf-8')))
    head = next(reader)
    col = {name: i for i, name in enumerate(head)}
    out = {}
    for cells in reader:
        key = (cells[col['source id']], cells[col['kind']], cells[col['difficulty']], cells[col['area id']],
               cells[col['item code']])
        if key in out:
            key += ('written again',)
        out[key] = cells
    return out, col


def compare(t, sources, exe, tables, players, party, tolerance, show):
    mine, mixed = expected(t, sources, players, party)
    theirs, col = program(exe, tables, players, party)
    faults = {}

    def fault(kind, text):
        faults.setdefault(kind, []).append(text)

    for key in sorted(set(mine) | set(theirs)):
        if key not in theirs:
            fault('row missing', '%s chance %r' % (key, mine[key][0]))
            continue
        cells = theirs[key]
        if key[-1] == 'written again':
            fault('row written twice', '%s chance %s' % (key[:-1], cells[col['chance']]))
            continue
        if key not in mine:
            fault('row not expected', '%s chance %s' % (key, cells[col['chance']]))
            continue
        chance, src = mine[key]
        got = float(cells[col['chance']])
        if abs(got - chance) > tolerance * max(abs(chance), abs(got)):
            fault('chance', '%s: program %r, expected %r (relative %.3g)'
                  % (key, got, chance, abs(got - chance) / chance))
        others = (('players', str(players)), ('party', str(party)), ('monster level', str(src[6])),
                  ('treasure class', src[7]), ('source name', src[1]), ('area name', src[5]))
        for column, want in others:
            if cells[col[column]] != want:
                fault(column, '%s: program %r, expected %r' % (key, cells[col[column]], want))
        one_in = float(cells[col['1-in-N']])
        if abs(one_in * got - 1) > 1e-12:
            fault('1-in-N', '%s: %r is not 1 / %r' % (key, one_in, got))
    print('players %d party %d: %d rows expected, %d written, %s'
          % (players, party, len(mine), len(theirs),
             ', '.join('%d %s' % (len(v), k) for k, v in faults.items()) or 'all agree'))
    for kind, lines in faults.items():
        for line in lines[:show]:
            print('  %s %s' % (kind, line))
    if mixed:
        print('  (ways with different pick counts to one rune: %d, e.g. %s)' % (len(mixed), sorted(mixed)[0]))
    return not faults


# The drops README's figures (Resurrected 3.2, /players 1, party 1), to the digits it gives: a check
# of this calculator itself before it judges the program.
README_FIGURES = (
    (('The Countess', 'superunique', 'hell', 'Act 1 - Crypt 3 E', 'r24'), 0.0042397),
    (('baalcrab', 'boss', 'hell', 'Act 5 - World Stone', 'r30'), 0.000016025),
    (('hellbovine', 'regular', 'hell', 'Act 1 - Moo Moo Farm', 'r33'), 0.0000003905),
)


def check_readme_figures(t, sources):
    mine, _ = expected(t, sources, 1, 1)
    ok = True
    for key, figure in README_FIGURES:
        chance = mine.get(key, (0.0,))[0]
        if abs(chance - figure) > 0.5e-4 * figure:
            print('this calculator gives %r for %s, the README %r' % (chance, key, figure))
            ok = False
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--tamberlow', required=True)
    ap.add_argument('--tables', default=None)
    ap.add_argument('--names', default=None)
    ap.add_argument('--placements', default=None)
    ap.add_argument('--players', default='1,2,3,5,8')
    ap.add_argument('--party', default='ends', choices=('ends', 'all'))
    ap.add_argument('--tolerance', type=float, default=1e-9)
    ap.add_argument('--show', type=int, default=20)
    a = ap.parse_args()
    folder = a.tables or os.path.join(SHIPPED, 'resurrected-3.2')
    names = a.names or next((d for d in (folder, os.path.dirname(folder.rstrip('/')))
                             if os.path.exists(os.path.join(d, 'names-levels.tsv'))),
                            os.path.join(SHIPPED, 'resurrected-3.2'))
    placements = a.placements or next((p for p in (os.path.join(folder, 'placements.tsv'),
                                                   os.path.join(os.path.dirname(folder.rstrip('/')),
                                                                'placements.tsv'))
                                       if os.path.exists(p)), os.path.join(SHIPPED, 'placements.tsv'))
    t = Tables(folder, names, placements)
    sources = build_sources(t)
    if not a.tables and not check_readme_figures(t, sources):
        return 1
    ok = True
    for n in [int(x) for x in a.players.split(',')]:
        parties = range(1, n + 1) if a.party == 'all' else sorted({1, n})
        for m in parties:
            ok = compare(t, sources, a.tamberlow, a.tables, n, m, a.tolerance, a.show) and ok
    print('agree' if ok else 'DISAGREE')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
