#!/usr/bin/env python3
"""Makes the save files of tests/saves/data whose names start with "made-".

They are written from the format as ../shared/reference/saves-notes.md sets it out, with the
stat widths of ../shared/reference/itemstatcost.json, and hold items no published save has
in such numbers: unidentified set and unique items of version 105, each with its Chronicle
data. The same seeds give the same bytes.

    python3 scripts/make_save_fixtures.py [OUTPUT FOLDER]   (default: tests/saves/data)
"""
import json, os, random, struct, sys

HERE = os.path.dirname(os.path.abspath(__file__))
ISC = {}
for v in json.load(open(os.path.join(HERE, '..', '..', 'shared', 'reference', 'itemstatcost.json'))).values():
    ISC[v['*ID']] = v

def sbits(i): return ISC[i].get('Save Bits', 0) or 0
def spbits(i): return ISC[i].get('Save Param Bits', 0) or 0
def csv(i): return ISC[i].get('CSvBits', 0) or 0

PACKED = {17: [17, 18], 48: [48, 49], 50: [50, 51], 52: [52, 53], 54: [54, 55, 56], 57: [57, 58, 59]}
FOLLOWERS = {18, 49, 51, 53, 55, 56, 58, 59}
RESISTS = {36, 37, 39, 41, 43, 45}  # widths differ in doubtful ways for classic; kept out there
ITEM_STATS = [i for i in ISC if sbits(i) > 0 and i not in FOLLOWERS and i != 0x1FF]

HUFF = {' ': '10', '0': '11111011', '1': '1111100', '2': '001100', '3': '1101101', '4': '11111010',
        '5': '00010110', '6': '1101111', '7': '01111', '8': '000100', '9': '01110', 'a': '11110',
        'b': '0101', 'c': '01000', 'd': '110001', 'e': '110000', 'f': '010011', 'g': '11010',
        'h': '00011', 'i': '1111110', 'j': '000101110', 'k': '010010', 'l': '11101', 'm': '01101',
        'n': '001101', 'o': '1111111', 'p': '11001', 'q': '11011001', 'r': '11100', 's': '0010',
        't': '01100', 'u': '00001', 'v': '1101110', 'w': '00000', 'x': '00111', 'y': '0001010',
        'z': '11011000'}


class Bits:
    def __init__(self): self.b = []
    def put(self, v, n):
        assert 0 <= v < (1 << n) or n == 0, (v, n)
        for i in range(n): self.b.append((v >> i) & 1)
    def raw(self, s):
        for ch in s: self.b.append(1 if ch == '1' else 0)
    def tobytes(self):
        out = bytearray((len(self.b) + 7) // 8)
        for i, bit in enumerate(self.b):
            if bit: out[i >> 3] |= 1 << (i & 7)
        return bytes(out)


def rune_code(n): return 'r%02d' % n

# A few item codes of each class, taken from what the notes say of them (tomes, keys,
# javelins) and ordinary game knowledge of base codes.
ARMOUR = ['cap', 'lea', 'plt', 'uap', 'xtp', 'hlm', 'lgl', 'mbt', 'tbl', 'ush', 'pa1', 'dr1']
WEAPON = ['lsd', 'crs', 'axe', 'mau', 'sst', 'wnd', '9ws', '7cr', 'bst', 'lbw']
STACK_WEAPON = ['jav', 'tax', 'gps', 'opl']
MISC_EXT = ['amu', 'rin', 'cm1', 'cm2', 'cm3', 'jew', 'key']   # key: stackable
TOMES = ['tbk', 'ibk']
SIMPLE = ['gcv', 'gfw', 'skz', 'rvl', 'hp1', 'mp5', 'isc', 'tsc', 'pk1', 'toa', 'yps']


class Truth:
    def __init__(self):
        self.loose = [0] * 34
        self.sock = [0] * 34
    def add(self, other):
        for i in range(34):
            self.loose[i] += other.loose[i]; self.sock[i] += other.sock[i]


class Writer:
    def __init__(self, version, rng):
        self.v = version
        self.classic = version <= 96
        self.rng = rng
        self.truth = Truth()

    def code(self, bits, code):
        code = (code + '    ')[:4]
        if self.classic:
            for ch in code: bits.put(ord(ch), 8)
        else:
            for ch in code: bits.raw(HUFF[ch])

    def header(self, bits, flags, location, slot, x, y, panel):
        bits.put(flags, 32)
        bits.put(101 if self.classic else 5, 10 if self.classic else 3)
        bits.put(location, 3); bits.put(slot, 4); bits.put(x & 15, 4); bits.put(y & 15, 4); bits.put(panel, 3)

    def start(self):
        return bytearray(b'JM') if self.classic else bytearray()

    def flags(self, identified=True, socketed=False, ear=False, simple=False, ethereal=False,
              personalized=False, runeword=False):
        f = 0
        if identified: f |= 1 << 4
        if socketed: f |= 1 << 11
        if ear: f |= 1 << 16
        if simple: f |= 1 << 21
        if ethereal: f |= 1 << 22
        if personalized: f |= 1 << 24
        if runeword: f |= 1 << 26
        # an unnamed flag bit or two, as real items have
        if self.rng.random() < 0.5: f |= 1 << 13
        return f

    # --- simple items -------------------------------------------------------------
    def simple(self, code, location=0, panel=5, x=0, y=0, trailer=None):
        b = Bits()
        self.header(b, self.flags(simple=True), location, 0, x, y, panel)
        self.code(b, code)
        b.put(0, 3 if self.classic else 1)
        if self.v >= 105:
            if trailer is not None:
                b.put(1, 1); b.put(trailer, 8)
            else:
                b.put(0, 1)
        return bytes(self.start() + b.tobytes())

    def rune(self, n, where='loose', material=False, trailer=None, **kw):
        if where == 'loose':
            self.truth.loose[n] += trailer if material else 1
        else:
            self.truth.sock[n] += 1
        if self.v >= 105 and trailer is None and not material and self.rng.random() < 0.3:
            trailer = self.rng.randrange(256)   # outside the material tab it is no count
        return self.simple(rune_code(n), trailer=trailer, **kw)

    # --- extended items -----------------------------------------------------------
    def stat_list(self, b, n):
        pool = [i for i in ITEM_STATS if not (self.classic and (i in RESISTS or i > 358))]
        for i in self.rng.sample(pool, n):
            b.put(i, 9)
            for k in PACKED.get(i, [i]):
                if spbits(k): b.put(self.rng.randrange(1 << spbits(k)), spbits(k))
                b.put(self.rng.randrange(1 << sbits(k)), sbits(k))
        b.put(0x1FF, 9)

    def extended(self, code, children=(), quality=None, identified=True, ethereal=False,
                 personal=None, runeword=False, nstats=None, location=0, panel=5, x=0, y=0,
                 sockets=None, setmask=None, chronicle=None, slot=0, trailer=None):
        r = self.rng
        kind = ('armour' if code in ARMOUR else 'weapon' if code in WEAPON + STACK_WEAPON else
                'tome' if code in TOMES else 'misc')
        stackable = code in STACK_WEAPON or code in TOMES or code == 'key'
        socketed = len(children) > 0 or (sockets is not None and sockets > 0)
        if quality is None:
            quality = r.choice([1, 2, 3, 4, 5, 6, 7, 8])
        b = Bits()
        self.header(b, self.flags(identified=identified, socketed=socketed, ethereal=ethereal,
                                  personalized=personal is not None, runeword=runeword),
                    location, slot, x, y, panel)
        self.code(b, code)
        b.put(len(children), 3)
        b.put(r.getrandbits(32), 32); b.put(r.randrange(1, 100), 7); b.put(quality, 4)
        if r.random() < 0.5: b.put(1, 1); b.put(r.randrange(8), 3)
        else: b.put(0, 1)
        if r.random() < 0.3: b.put(1, 1); b.put(r.randrange(1 << 11), 11)
        else: b.put(0, 1)
        if quality in (1, 3): b.put(r.randrange(8), 3)
        elif quality == 4: b.put(r.randrange(1 << 11), 11); b.put(r.randrange(1 << 11), 11)
        elif quality in (5, 7): b.put(r.randrange(1 << 12), 12)
        elif quality in (6, 8):
            b.put(r.randrange(256), 8); b.put(r.randrange(256), 8)
            for _ in range(6):
                if r.random() < 0.5: b.put(1, 1); b.put(r.randrange(1 << 11), 11)
                else: b.put(0, 1)
        if runeword: b.put(r.randrange(1 << 12), 12); b.put(5, 4)
        if personal is not None:
            cb = 8 if self.v >= 98 else 7
            for ch in personal: b.put(ord(ch), cb)
            b.put(0, cb)
        if kind == 'tome': b.put(r.randrange(32), 5)
        b.put(r.randrange(2), 1)
        if kind == 'armour': b.put(r.randrange(1 << sbits(31)), sbits(31))
        if kind in ('armour', 'weapon'):
            maxd = r.choice([0, r.randrange(1, 1 << sbits(73))])
            b.put(maxd, sbits(73))
            if maxd > 0: b.put(r.randrange(1 << sbits(72)), sbits(72))
        if self.v >= 105: b.put(r.randrange(2), 1)
        if stackable: b.put(r.randrange(512), 9)
        if socketed:
            b.put(sockets if sockets is not None else max(len(children), r.randrange(len(children), 7)), 4)
        if quality == 5:
            mask = r.randrange(32) if setmask is None else setmask
            b.put(mask, 5)
        else:
            mask = 0
        self.stat_list(b, r.randrange(0, 12) if nstats is None else nstats)
        for i in range(5):
            if mask & (1 << i): self.stat_list(b, r.randrange(1, 5))
        if runeword: self.stat_list(b, r.randrange(1, 8))
        if self.v >= 105:
            if not identified and quality in (5, 7):
                b.put(r.randrange(1 << 16), 16); b.put(r.getrandbits(32), 32); b.put(r.randrange(16), 4)
            t = trailer if trailer is not None else (r.randrange(256) if r.random() < 0.3 else None)
            if t is None: b.put(0, 1)
            else: b.put(1, 1); b.put(t, 8)
        out = bytes(self.start() + b.tobytes())
        for c in children: out += c
        return out

    def socket_child(self, idx, kind='rune', n=None):
        """A child at location 6, socket index idx: a rune, a gem or a jewel."""
        if kind == 'rune':
            return self.rune(n, where='sock', location=6, panel=0, x=idx)
        if kind == 'gem':
            return self.simple(self.rng.choice(['gcv', 'gfw', 'skz', 'gpb']), location=6, panel=0, x=idx)
        return self.extended('jew', location=6, panel=0, x=idx, quality=self.rng.choice([4, 6, 7]))

    def item_list(self, items):
        return b'JM' + struct.pack('<H', len(items)) + b''.join(items)


# --- files ----------------------------------------------------------------------------
def checksum(data):
    s = 0
    for i, byte in enumerate(data):
        if 12 <= i < 16: byte = 0
        s = (((s << 1) | (s >> 31)) + byte) & 0xFFFFFFFF
    return s


def finish_character(buf):
    buf[8:12] = struct.pack('<I', len(buf))
    buf[12:16] = b'\0\0\0\0'
    buf[12:16] = struct.pack('<I', checksum(buf))
    return bytes(buf)


def character(version, rng, name='Holdout', expansion=True, player=(), corpses=(), merc=None,
              golem=None, demon=False):
    """player/corpses/merc: lists of item bytes; golem: one item's bytes or None."""
    v105 = version >= 105
    stats_at = 833 if v105 else 765
    buf = bytearray(stats_at)
    buf[0:4] = struct.pack('<I', 0xAA55AA55)
    buf[4:8] = struct.pack('<I', version)
    nm = name.encode()[:15]
    if version <= 97: buf[20:20 + len(nm)] = nm
    elif v105: buf[299:299 + len(nm)] = nm
    else: buf[267:267 + len(nm)] = nm
    status = 0x20 if expansion else 0
    if v105: buf[20] = status
    else: buf[36] = status
    shift = 68 if v105 else 0
    buf[335 + shift:339 + shift] = b'Woo!'
    buf[633 + shift:635 + shift] = b'WS'
    buf[714 + shift:716 + shift] = b'w4'
    buf += b'gf'
    b = Bits()
    for sid, val in [(0, 30), (1, 25), (2, 20), (3, 25), (4, 5), (5, 1), (6, 9000), (7, 9000), (8, 4000),
                     (9, 4000), (10, 3000), (11, 3000), (12, 55), (13, 123456789), (14, 5000), (15, 250000)]:
        b.put(sid, 9); b.put(val, csv(sid))
    b.put(0x1FF, 9)
    buf += b.tobytes()
    buf += b'if' + bytes(rng.randrange(21) for _ in range(30))
    buf += b'JM' + struct.pack('<H', len(player)) + b''.join(player)
    buf += b'JM' + struct.pack('<H', len(corpses))
    for c in corpses:
        buf += bytes(12) + b'JM' + struct.pack('<H', len(c)) + b''.join(c)
    if expansion or v105:
        buf += b'jf'
        if merc is not None:
            buf += b'JM' + struct.pack('<H', len(merc)) + b''.join(merc)
        buf += b'kf'
        if golem is not None:
            buf += b'\x01' + golem
        else:
            buf += b'\x00'
        if v105 and demon:
            buf += b'\x01\x00lf' + bytes(rng.randrange(256) for _ in range(40))
    return finish_character(buf)


def d2i_section(version, items_bytes, count, kind=0, gold=0, hardcore=False, raw=None):
    body = raw if raw is not None else b'JM' + struct.pack('<H', count) + items_bytes
    h = bytearray(64)
    h[0:4] = struct.pack('<I', 0xAA55AA55)
    h[4:8] = struct.pack('<I', 0 if hardcore else (2 if version >= 105 else 1))
    h[8:12] = struct.pack('<I', version)
    h[12:16] = struct.pack('<I', gold)
    h[16:20] = struct.pack('<I', 64 + len(body))
    if version >= 105: h[20] = kind
    return bytes(h) + body



def unidentified_stash(out):
    """40 unidentified set and unique items in the first of 3 tabs, a rune after each."""
    rng = random.Random(40)
    w = Writer(105, rng)
    items = []
    for i in range(40):
        items.append(w.extended(rng.choice(['cap', 'amu', 'rin', 'lgl']), quality=rng.choice([5, 7]),
                                identified=False, panel=5, nstats=2, x=i % 10, y=i // 10))
        items.append(w.rune(1 + i % 33, panel=5, x=i % 10, y=i // 10))
    secs = [d2i_section(105, b''.join(items), len(items))] + [d2i_section(105, b'', 0) for _ in range(2)]
    with open(os.path.join(out, 'made-v105-unidentified-40.d2i'), 'wb') as f:
        f.write(b''.join(secs))


def unidentified_character(out):
    """80 unidentified set and unique armour pieces and a Zod in a character's stash."""
    rng = random.Random(80)
    w = Writer(105, rng)
    items = [w.extended(rng.choice(ARMOUR), quality=rng.choice([5, 7]), identified=False, panel=5)
             for _ in range(80)] + [w.rune(33)]
    with open(os.path.join(out, 'made-v105-unidentified-80.d2s'), 'wb') as f:
        f.write(character(105, rng, player=items))


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'tests', 'saves', 'data')
    unidentified_stash(out)
    unidentified_character(out)
