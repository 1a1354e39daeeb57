// Arbitrary bytes as the runeword table file: the loader must end, never read past the
// buffer, and either read every record or name the fault.

#include "runewords/runeword_table.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy the exact size of the input, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const runewords::TableLoad load = runewords::parseRunewordTable(bytes, QStringLiteral("Runewords.csv"));

    if (load.records.size() > size_t(runewords::kMaxRecords))
        std::abort();
    if (load.complete() != load.problem.isEmpty())
        std::abort();
    if (!load.complete() && !load.message().contains(QLatin1String("Runewords.csv")))
        std::abort();
    if (load.outcome == runewords::TableLoad::Outcome::Failed && !load.records.empty())
        std::abort();
    // Every record holds 54 fields, each ended by one byte: no record can come from fewer bytes.
    if (load.records.size() * size_t(runewords::kFieldCount) > size + 1)
        std::abort();
    return 0;
}
