#!/usr/bin/env python3
"""Writes the seeds of fuzz_runeword_loader that hold thousands of records, so that its corpus
reaches tables at and past the loader's record limit (32,766) from the first run instead of
growing towards them a few bytes at a time.

  python3 fuzz/make_loader_seeds.py      (from the top of the source tree; the output is committed)

Each seed starts with 0xFE 0xED and a count n: the target repeats the rest n * 256 times, up to
4 MiB in all (fuzz/fuzz_table_input.h). The records are the supplied table's, then short ones
made here with every kind of field the loader meets: flags written "WAHR", "wahr", "FALSCH" or
left empty, numbers out of range, blank and Windows-1252 names, texts with CR LF inside.
"""

import random
from pathlib import Path

FIELDS = 54
ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "fuzz" / "corpus" / "fuzz_runeword_loader"

RUNES = ("El Eld Tir Nef Eth Ith Tal Ral Ort Thul Amn Sol Shael Dol Hel Io Lum Ko Fal Lem Pul Um Mal "
         "Ist Gul Vex Ohm Lo Sur Ber Jah Cham Zod").split()
KINDS = 17


def supplied_records():
    """The records of data/Runewords.csv, whole, each ending in CR LF."""
    data = (ROOT / "data" / "Runewords.csv").read_bytes()
    records, start, fields = [], 0, 0
    i = 0
    while i < len(data):
        if data[i:i + 1] == b";":
            fields += 1
        elif data[i:i + 2] == b"\r\n" and fields == FIELDS - 1:
            records.append(data[start:i + 2])
            start, fields = i + 2, 0
            i += 1
        i += 1
    return records


def flag(rng, true):
    if true:
        return rng.choice([b"WAHR", b"WAHR", b"wahr", b"Wahr"])
    # Mostly empty, so that thousands of records stay short enough to be repeated past the limit.
    return b"FALSCH" if rng.random() < 0.04 else b""


def made_record(rng, number):
    runes = rng.sample(range(1, len(RUNES) + 1), rng.randint(0, 6))
    kinds = set(rng.sample(range(1, KINDS + 1), rng.randint(0, 4)))
    name = rng.choice([b"Word %d" % number, b"", b" ", b"Caf\xe9 %d" % number, b"\x80\x9f%d" % number,
                       b"N%d" % number])
    first = b" + ".join(RUNES[r - 1].encode() for r in runes) or b"no runes"
    text = rng.choice([first, first, b"", first + b"\r\n%d Sockets\r\nRequired Level: %d" %
                       (len(runes), rng.randint(0, 99)), first + b"\r\n+%d%% Damage" % number])
    numbers = [b"%d" % number, b"-1", b"99999999999", b"", b"0x10", b" %d " % number]
    fields = [rng.choice(numbers) if rng.random() < 0.05 else b"%d" % number, name, text,
              flag(rng, rng.random() < 0.9)]
    fields += [flag(rng, r in runes) for r in range(1, len(RUNES) + 1)]
    fields += [flag(rng, k in kinds) for k in range(1, KINDS + 1)]
    assert len(fields) == FIELDS
    return b";".join(fields) + b"\r\n"


def table(count, supplied, seed):
    rng = random.Random(seed)
    records = supplied_records()[:supplied]
    while len(records) < count:
        records.append(made_record(rng, len(records) + 1))
    return b"".join(records), count


MOST = 4 * 1024 * 1024  # as fileBytes caps it
LIMIT = 32766


def write(name, count_byte, unit_and_records):
    unit, records = unit_and_records
    times = min(count_byte * 256, MOST // len(unit))
    (OUT / name).write_bytes(bytes([0xFE, 0xED, count_byte]) + unit)
    print(f"{name}: {len(unit)} bytes, {records} records, repeated {times} times: {records * times} records")
    return records * times


if __name__ == "__main__":
    # 2,048 records (the supplied table's among them), repeated as often as 4 MiB allows: past
    # the limit.
    assert write("thousands_past_the_limit.bin", 1, table(2048, 24, 1)) > LIMIT
    # 127 records repeated 256 times: 32,512 records, just under the limit, so that a few more
    # records in a mutation cross it.
    assert write("thousands_under_the_limit.bin", 1, table(127, 0, 2)) < LIMIT
