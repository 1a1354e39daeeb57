// "Show Recipes": a selection (the first 7 bytes: 33 rune bits, 17 item-kind bits, the
// active-only bit, 5 bits of the place: 0 off ladder, else that ladder season) and a runeword
// table (the rest, as the file). The answer must be exactly what the rules give, computed
// here the plain way from the decoded records (a word's ladder status as the status function
// gives it, which its own test holds to the game's table); the text for the
// box must hold the same characters with no line and no paragraph longer than its bounds, and
// the pieces must add up to the whole.

#include "fuzz_input.h"
#include "fuzz_table_input.h"

#include "libs/runewords/runeword_search.h"
#include "libs/runewords/runeword_table.h"

#include <algorithm>
#include <cstdint>

using fuzzinput::check;

namespace {

bool plainMatch(const runewords::RunewordRecord &r, const runewords::Selection &s)
{
    if (s.activeOnly && !r.Active)
        return false;
    bool kind = false;
    for (int k = 1; k <= 17; ++k)
        kind = kind || (r.Kinds[size_t(k)] && s.kinds[size_t(k)]);
    if (!kind)
        return false;
    for (int n = 1; n <= 33; ++n)
        if (r.Runes[size_t(n)] && !s.runes[size_t(n)])
            return false;
    return true;
}

QString bare(QString s)
{
    s.remove(QChar::LineSeparator);
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\r'));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 7)
        return 0;
    runewords::Selection selection;
    const auto bit = [data](int i) { return (data[i / 8] >> (i % 8)) & 1; };
    for (int n = 1; n <= 33; ++n)
        selection.runes[size_t(n)] = bit(n - 1);
    for (int k = 1; k <= 17; ++k)
        selection.kinds[size_t(k)] = bit(32 + k);
    selection.activeOnly = bit(50);
    selection.place.season = data[6] >> 3;
    const runewords::TableLoad load = runewords::parseRunewordTable(fuzztable::fileBytes(data + 7, size - 7, 512 * 1024),
                                                                    QStringLiteral("Runewords.csv"));
    const runewords::RunewordTable &table = load.records;

    QString expected;
    int expectedMatches = 0;
    int hidden = 0;
    int lastSeason = 0;
    for (int row = 0; row < table.count(); ++row)
        lastSeason = std::max({lastSeason, table.record(row).Ladder.firstSeason, table.record(row).Ladder.lastSeason});
    for (int row = 0; row < table.count(); ++row) {
        const runewords::RunewordRecord r = table.record(row);
        const bool match = plainMatch(r, selection);
        check(match == runewords::matches(table, row, selection), "mask match differs from the plain rule");
        if (!match)
            continue;
        const runewords::LadderStatus status = runewords::ladderStatus(r.Ladder, selection.place, lastSeason);
        check(r.Ladder.present || (status.makeable && status.text().isEmpty()), "a record as written has a status");
        if (selection.activeOnly && !status.makeable) {
            ++hidden;
            continue;
        }
        ++expectedMatches;
        expected += QStringLiteral("----------------\r\n") + r.Name + QStringLiteral("\r\n----------------\r\n")
                    + r.RecipeText + QStringLiteral("\r\n");
        if (!status.text().isEmpty())
            expected += status.lineFor(selection.place) + QStringLiteral("\r\n");
    }
    if (expectedMatches == 0)
        expected = runewords::kNoMatchText + QString(hidden ? QStringLiteral("\r\n") : QString());
    if (hidden)
        expected += runewords::hiddenMatchesText(hidden, selection.place) + QStringLiteral("\r\n");

    const QString crlf = runewords::matchingRunewordsText(table, selection);
    check(crlf == expected, "the answer is not what the rules give");

    QString box;
    const int found = runewords::writeMatchingRunewords(table, selection, runewords::LineBreaks::TextBox,
                                                        [&box](const QString &piece) {
                                                            check(!piece.isEmpty(), "an empty piece");
                                                            box += piece;
                                                        },
                                                        64 + data[0]);
    check(found == expectedMatches, "the number of matches differs");
    check(box == runewords::matchingRunewordsText(table, selection, runewords::LineBreaks::TextBox),
          "the pieces do not add up to the text");
    check(bare(box) == bare(crlf), "the box text holds other characters");
    check(!box.contains(QLatin1Char('\r')), "a carriage return in the box text");
    if (found > 0 || hidden > 0)
        check(box.endsWith(QLatin1Char('\n')), "the box text does not close its last paragraph");
    qsizetype line = 0, paragraph = 0;
    for (qsizetype i = 0; i < box.size(); ++i) {
        const QChar c = box[i];
        if (c == QChar::LineSeparator || c == QLatin1Char('\n')) {
            // Decoded texts hold whole pairs only, so a high surrogate before a break was split.
            check(i == 0 || !box[i - 1].isHighSurrogate(), "a surrogate pair broken");
            line = 0;
            paragraph = c == QLatin1Char('\n') ? 0 : paragraph + 1;
            check(paragraph <= runewords::kParagraphChars + runewords::kLongestShownLine, "a paragraph too long");
            continue;
        }
        ++line;
        ++paragraph;
        check(line <= runewords::kLongestShownLine, "a line longer than the box takes");
        check(paragraph <= runewords::kParagraphChars + runewords::kLongestShownLine, "a paragraph too long");
    }
    return 0;
}
