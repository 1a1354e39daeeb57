#pragma once
// Where a runeword can be made: the game's ladder columns of a word (its ladder-only seasons
// and whether it may be made on ladder or off it at all) read for the place the player plays.
//
// The rule, per word (F..L its ladder-only seasons, C the last season the table names):
// - In a ladder season before F the word is not in the game yet.
// - In F..L (from F on when L is empty) it is made on ladder only.
// - After L it is made everywhere, except where a flag says it may not be made on ladder
//   (or off it) any more. A word without seasons follows its flags alone.
// - Offline and non-ladder play is the game as its table stands, in season C: a word whose
//   ladder-only seasons reach C (or have no end) is not made there yet.
// A word without the columns (an older table) is taken as written: made everywhere, its
// recipe text says the rest.

#include "libs/runewords/runeword_table.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace runewords {

// Where the player plays: offline or non-ladder (season 0), or ladder season N (N >= 1).
struct PlayPlace {
    int season = 0;

    bool onLadder() const noexcept { return season > 0; }
    bool operator==(const PlayPlace &) const = default;

    static PlayPlace offLadder() noexcept { return {}; }
    static PlayPlace ladder(int season) noexcept { return {season}; }
};

// "Offline or non-ladder", "Ladder, season 14"; and back (nullopt for any other text).
QString placeText(PlayPlace place);
std::optional<PlayPlace> placeFromText(QStringView text);

// The places to offer: off ladder, then every ladder season up to the last the table names
// and the next few (kSeasonsAhead), and `keep` when it lies beyond them.
inline constexpr int kSeasonsAhead = 4;
QList<PlayPlace> offeredPlaces(int lastNamedSeason, PlayPlace keep = {});

struct LadderStatus {
    enum class Why : quint8 {
        AsWritten,           // no ladder columns: as the recipe text says
        NoRule,              // made everywhere, the table names no rule
        NotYet,              // "Not in the game before season F"
        LadderOnlySeasons,   // "Ladder only (seasons F-L)" / "(season F)"
        LadderOnlySince,     // "Ladder only since season F"
        LadderOnly,          // "Ladder only"
        EverywhereSince,     // "Made everywhere since season L+1"
        OffLadderOnlySince,  // "Made off ladder only since season L+1"
        OffLadderOnly,       // "Made off ladder only"
        NotOnLadderSince,    // "Cannot be made on ladder since season L+1"
        NotOnLadder,         // "Cannot be made on ladder"
        NowhereSince,        // "Cannot be made since season L+1"
        Nowhere,             // "Cannot be made"
    };

    bool makeable = true;    // can be made where the player plays
    bool ladderOnly = false; // where and when the player plays, it is made on ladder only
    Why why = Why::AsWritten;
    int first = 0;           // the seasons the text names
    int last = 0;

    // The short text of the status; empty for AsWritten and NoRule.
    QString text() const;
    // The text for a place: the status text, and when the word cannot be made there, which
    // place: "Not made here (Offline or non-ladder): Ladder only (seasons 3-14)". Empty when
    // the text is.
    QString lineFor(PlayPlace place) const;
};

LadderStatus ladderStatus(const LadderColumns &columns, PlayPlace place, int lastNamedSeason) noexcept;

// The records of the table that cannot be made at the place, in table order.
QList<int> rowsNotMade(const RunewordTable &table, PlayPlace place);

} // namespace runewords
