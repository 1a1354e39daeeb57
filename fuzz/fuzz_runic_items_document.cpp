// The document "All Runic Items" made from any runeword table (the bytes as the file): it
// must end, hold one block per record, count them truly, and its file bytes must be one
// Windows-1252 byte per character.

#include "fuzz_input.h"
#include "fuzz_table_input.h"

#include "libs/runewords/runic_items_document.h"
#include "libs/runewords/runeword_table.h"

#include <cstdint>

using fuzzinput::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const runewords::TableLoad load =
        runewords::parseRunewordTable(fuzztable::fileBytes(data, size, 512 * 1024), QStringLiteral("Runewords.csv"));
    const runewords::RunewordTable &table = load.records;
    if (table.count() > 4000)
        return 0; // the document is quadratic in nothing, but big tables only slow the search down

    const QString document = runewords::runicItemsDocument(table);
    check(document.startsWith(QLatin1String("ALL RUNIC ITEMS\r\n")), "the title is missing");
    check(document.endsWith(QLatin1String("\r\n")), "the document does not end with CR LF");
    check(document.contains(QStringLiteral("\r\n%1 runewords in all.\r\n").arg(table.count())), "the count is wrong");
    qsizetype from = 0;
    QStringList names;
    for (int row = 0; row < table.count(); ++row)
        names << table.name(row).replace(QLatin1String("\r\n"), QLatin1String(" "));
    names.sort(Qt::CaseInsensitive);
    // One block per record in name order, each name followed by its underline.
    for (const QString &name : names) {
        const QString heading = QStringLiteral("\r\n") + name + QStringLiteral("\r\n") + QString(name.size(), u'-')
                                + QStringLiteral("\r\n");
        const qsizetype at = document.indexOf(heading, from);
        check(at >= 0, "a runeword's block is missing or out of order");
        from = at + heading.size() - 2;
    }
    const QByteArray file = runewords::runicItemsFile(table);
    check(file.size() == document.size(), "the file is not one byte per character");
    return 0;
}
