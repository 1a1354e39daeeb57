// Arbitrary bytes as the runeword table file: the loader must end, never read past the
// buffer, and either read every record or name the fault; every record it keeps must be
// what the file holds.

#include "fuzz_input.h"
#include "fuzz_table_input.h"

#include "libs/runewords/runeword_table.h"

#include <cstdint>

using fuzzinput::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzztable::fileBytes(data, size);
    const qsizetype length = bytes.size();
    const runewords::TableLoad load = runewords::parseRunewordTable(QByteArray(bytes), QStringLiteral("Runewords.csv"));
    const runewords::RunewordTable &table = load.records;

    check(table.count() <= runewords::kMaxRecords, "more records than the table holds");
    check(load.kept == table.count(), "kept and count differ");
    check(load.complete() == load.problem.isEmpty(), "a problem without a fault or a fault without a problem");
    check(load.complete() || load.message().contains(QLatin1String("Runewords.csv")), "the message names no file");
    check(load.outcome != runewords::TableLoad::Outcome::Failed || table.isEmpty(), "a failed load kept records");
    // Every record holds 54 fields, each ended by one byte: no record can come from fewer bytes.
    check(qsizetype(table.count()) * runewords::kFieldCount <= length + 1, "records from too few bytes");
    // The texts take no more than the file; the entries at most one per 54 bytes.
    check(table.bytesHeld() <= length + (length / runewords::kFieldCount + 2) * 32, "the table holds more than the file");
    if (load.outcome == runewords::TableLoad::Outcome::Partial && table.count() > 0)
        check(load.message().contains(QLatin1String("before it")), "a partial load does not say what it kept");

    // Each record's name and text are in the file as a field pair: name ';' text ';'. The first
    // and the last thousand records are looked at closely, so that tables of tens of thousands
    // of records still run quickly.
    qsizetype from = 0;
    for (int row = 0; row < table.count(); ++row) {
        if (row == 1000 && table.count() > 2000) {
            row = table.count() - 1000;
            from = qsizetype(row) * runewords::kFieldCount; // each record before it takes 54 bytes at least
        }
        check((table.runeMask(row) & ~runewords::kAllRunes) == 0, "a rune bit outside 1..33");
        check((table.kindMask(row) & ~runewords::kAllKinds) == 0, "a kind bit outside 1..17");
        const QByteArray pair = table.nameBytes(row).toByteArray() + ';' + table.recipeTextBytes(row).toByteArray() + ';';
        const qsizetype at = bytes.indexOf(pair, from);
        check(at >= from, "a record's texts are not in the file in order");
        from = at + pair.size();
        const runewords::LadderColumns ladder = table.ladder(row);
        check(ladder.present || ladder == runewords::LadderColumns{}, "ladder columns of a record without them");
        check(ladder.firstSeason >= 0 && ladder.lastSeason <= runewords::kMaxLadderSeason
                  && (ladder.lastSeason == 0 || (ladder.firstSeason >= 1 && ladder.firstSeason <= ladder.lastSeason)),
              "ladder seasons that make no sense");
        const runewords::RunewordRecord r = table.record(row);
        check(r.runeMask() == table.runeMask(row) && r.kindMask() == table.kindMask(row), "decoded flags differ");
        check(r.Name.size() <= table.nameBytes(row).size() && r.RecipeText.size() <= table.recipeTextBytes(row).size(),
              "a decoded text is longer than its bytes");
    }
    return 0;
}
