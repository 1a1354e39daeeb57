#pragma once
// The finder's search: which records of the table the ticked runes and item kinds make,
// and the text that lists them.

#include "libs/runewords/ladder_status.h"
#include "libs/runewords/runeword_table.h"

#include <QString>

#include <array>
#include <functional>

namespace runewords {

struct Selection {
    std::array<bool, 34> runes{}; // by rune number 1..33
    std::array<bool, 18> kinds{}; // by item kind 1..17
    bool activeOnly = false;      // also leaves out what cannot be made at `place`
    PlayPlace place;              // where the player plays
};

// A selection as masks: a record matches when it needs no unticked rune, is made in at least
// one ticked item kind, and (with activeOnly) is active.
struct SelectionMasks {
    quint64 untickedRunes = kAllRunes;
    quint32 tickedKinds = 0;
    bool activeOnly = false;

    bool matches(quint64 runeMask, quint32 kindMask, bool active) const noexcept
    {
        return (runeMask & untickedRunes) == 0 && (kindMask & tickedKinds) != 0 && (active || !activeOnly);
    }
};
SelectionMasks masksOf(const Selection &selection) noexcept;

// A record matches when (with activeOnly) it is active, at least one of its item kinds is
// ticked, and every rune it needs is ticked. Ticked runes it does not need do not matter.
bool matches(const RunewordRecord &record, const Selection &selection) noexcept;
bool matches(const RunewordTable &table, int row, const Selection &selection) noexcept;

// The search words' rule for apostrophes: one inside a word joins its parts, so that "King's"
// is the word "kings" both in a text and in what is typed ("kings" finds King's Grace,
// "king's" finds Kingslayer). The typewriter apostrophe, the right single quotation mark and
// the modifier letter apostrophe count.
constexpr bool isApostrophe(char16_t c) noexcept
{
    return c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

inline const QString kNoMatchText = QStringLiteral("No Runewords with selected Runes found");

// How the lines of the result are broken.
enum class LineBreaks {
    CrLf,    // CR LF, as the result is written
    TextBox, // for the finder's text box, which shows every line break of a text, whether CR LF, a
             // lone line feed or a lone carriage return, as a line separator (U+2028) inside a
             // paragraph. A paragraph (LF) closes at the first line break after it has grown past
             // kParagraphChars, and after the last match; a line longer than kLongestShownLine
             // is broken there. The box lays a paragraph out whole, and a line without a break
             // costs time that grows with the square of its length, so a huge result or a
             // megabyte-long text line still shows at once. The box gives every line break
             // back as LF.
};

// Lines of a text longer than this are shown broken after this many characters. A line of
// a realistic recipe text is well under a hundred characters; the box shows about forty
// on a line.
inline constexpr qsizetype kLongestShownLine = 2000;
inline constexpr qsizetype kParagraphChars = 4000;

// Writes the answer of "Show Recipes": every match in table order as a line of sixteen
// hyphens, the name, another hyphen line and the recipe text, each followed by a line break,
// and for a word with ladder seasons one line more, its status where the player plays
// (LadderStatus::lineFor); "No Runewords with selected Runes found" when nothing matches.
// With activeOnly, the words that cannot be made where the player plays are left out, and
// a last line says how many (hiddenMatchesText). The text is handed to
// `write` in pieces of about `pieceChars` characters (a longer text line may make a piece
// longer), so that it can go straight into a text document. Returns the number of matches.
int writeMatchingRunewords(const RunewordTable &table, const Selection &selection, LineBreaks breaks,
                           const std::function<void(const QString &piece)> &write, qsizetype pieceChars = 1 << 16);

// "2 more runewords match but cannot be made offline or non-ladder ...": what a place left
// out of an answer.
QString hiddenMatchesText(int hidden, PlayPlace place);

// The whole answer as one text.
QString matchingRunewordsText(const RunewordTable &table, const Selection &selection,
                              LineBreaks breaks = LineBreaks::CrLf);

} // namespace runewords
