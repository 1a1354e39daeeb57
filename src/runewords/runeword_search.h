#pragma once
// The finder's search: which records of the table the ticked runes and item kinds make,
// and the text that lists them.

#include "runewords/runeword_table.h"

#include <array>
#include <vector>

namespace runewords {

struct Selection {
    std::array<bool, 34> runes{}; // by rune number 1..33
    std::array<bool, 18> kinds{}; // by item kind 1..17
    bool activeOnly = false;
};

// A record matches when (with activeOnly) it is active, at least one of its item kinds is
// ticked, and every rune it needs is ticked. Ticked runes it does not need do not matter.
bool matches(const RunewordRecord &record, const Selection &selection) noexcept;

inline const QString kNoMatchText = QStringLiteral("No Runewords with selected Runes found");

// How the lines of the result are broken.
enum class LineBreaks {
    CrLf,    // CR LF, as the result is written
    TextBox, // for a QPlainTextEdit: the same line breaks as line separators (U+2028), with a
             // paragraph break after every eighth match and after the last. The box shows them
             // alike and gives them back as LF, but holds a huge result in a few thousand
             // paragraphs instead of half a million, so that it takes it at once.
};

// Every match in table order as a line of sixteen hyphens, the name, another hyphen line and
// the recipe text, each followed by a line break; "No Runewords with selected Runes found"
// when nothing matches. Built in one buffer of the right size.
QString matchingRunewordsText(const std::vector<RunewordRecord> &records, const Selection &selection,
                              LineBreaks breaks = LineBreaks::CrLf);

} // namespace runewords
