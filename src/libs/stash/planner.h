#pragma once
// The rune planner: from the counts of the runes a player owns, for every runeword whether
// it can be made now and how many times, whether it can be made after upgrading runes in
// the Horadric Cube (and how, at the least cost), or which runes are still missing.
//
// The planner works on its own small list of words, made from the runeword table by one
// adapter (planWords), so that it does not depend on how the table keeps its records.
//
// Rules:
// - A word needs each rune of its sequence once per appearance (Bone = Sol Um Um needs two
//   Um). Copies now: the least, over its runes, of owned / needed.
// - Upgrades only go up one rune at a time (rune n into rune n + 1, see rune_upgrades.h), so
//   the upgrades a word needs are forced: from the highest rune down, the copies a rune lacks
//   (for the word itself and for the upgrades above it) must be made from the rune below.
//   The owned runes serve the word's own sockets first; only the rest is upgraded. That plan
//   has the fewest upgrades and spends the lowest runes possible; its steps are listed from
//   the lowest rune up, in the order the Cube must do them.
// - When no plan exists, the shortfall of the highest rune is made up first from what can be
//   upgraded, then the next lower one; what is left is "missing".

#include "libs/runewords/ladder_status.h"
#include "libs/runewords/runeword_table.h"
#include "libs/stash/rune_upgrades.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace stash {

inline constexpr int kMaxRuneCount = 9999;

// Owned copies of runes 1..33 ([0] unused), each 0..kMaxRuneCount.
using RuneCounts = std::array<int, 34>;

// A count brought into 0..kMaxRuneCount.
constexpr int clampRuneCount(qint64 count) noexcept
{
    return count < 0 ? 0 : (count > kMaxRuneCount ? kMaxRuneCount : int(count));
}

struct PlanWord {
    QString name;
    std::vector<std::uint8_t> runes; // the socketing order, rune numbers 1..33, repeats included
    std::uint32_t kinds = 0;         // bit k set for item kind k (1..17)
    int level = 0;                   // "Required Level: N"; 0 when the text has none
    bool ladderOnly = false;         // its patch line says "Ladder only when added"
    runewords::LadderColumns ladder; // the table's ladder columns (none: the text says)
    int tableIndex = -1;             // the record of the runeword table it was made from
    QByteArray searchText;           // the words of its name and stat lines, folded, " w1 w2 ..." in UTF-8
    bool favourite = false;          // starred by the player (kept in the stash file, by name)

    int sockets() const noexcept { return int(runes.size()); }
    bool hasKind(int kind) const noexcept { return kind >= 1 && kind <= 31 && (kinds >> kind & 1u); }
};

// The one adapter from the runeword table: one word per record, in table order.
std::vector<PlanWord> planWords(const runewords::RunewordTable &table);
// The full text of the word's record, for showing it.
QString wordText(const runewords::RunewordTable &table, const PlanWord &word);

// The pieces the adapter reads from a record's text, usable on their own.
// The rune sequence of the first line ("Sol + Um + Um"); empty when a name is not a rune's.
std::vector<std::uint8_t> parseRuneSequence(QStringView firstLine);
// The N of a "Required Level: N" line, else 0.
int requiredLevel(QStringView text);
// True when the line that starts with "Patch" says "Ladder only when added".
bool isLadderOnly(QStringView text);
// The lines the search looks at: those after the "Patch" line (the stat lines); when the
// text has no such line, all lines but the first.
QStringList statLines(QStringView text);
// The folded words of `text`, each preceded by one blank, in UTF-8.
QByteArray searchableWords(const QString &text);

struct UpgradeStep {
    int from = 0;  // the rune spent
    int times = 0; // how many upgrades of it into the next rune
};

struct GemNeed {
    Gem gem;
    int count = 0;
};

struct RuneShortfall {
    int rune = 0;
    int count = 0;
};

struct WordPlan {
    enum class Status {
        CanMake,       // makeable now, `copies` times
        AfterUpgrades, // makeable after the `steps`
        Missing,       // even with upgrades, `missing` runes are lacking
        NoRunes,       // the word lists no rune
    };

    Status status = Status::NoRunes;
    int copies = 0;                   // copies makeable now
    std::vector<UpgradeStep> steps;   // AfterUpgrades: lowest rune first; Missing: the upgrades that help
    int upgrades = 0;                 // the number of Cube transmutes of `steps`
    std::vector<RuneShortfall> missing; // Missing: by rune number
    int missingCount = 0;             // Missing: sum of the counts
    int runesAtHand = 0;              // how many of the word's runes are owned or made: sockets - missingCount
    std::uint64_t spent = 0;          // bit n: rune n is spent by an upgrade of `steps`
    std::uint64_t uses = 0;           // bit n: rune n is in the word, or spent by an upgrade of `steps`

    std::vector<GemNeed> gems() const;
};

// The plan of one word; `out` is reused so that planning every word allocates once.
void planWord(const PlanWord &word, const RuneCounts &counts, WordPlan &out);
WordPlan planWord(const PlanWord &word, const RuneCounts &counts);

// Plans of every word, index for index; `out` keeps its storage between calls.
void planAll(const std::vector<PlanWord> &words, const RuneCounts &counts, std::vector<WordPlan> &out);

// "Can make 2", "After upgrades: 3 Ral -> Ort, 3 Ort -> Thul", "Missing: Ber, 2 Jah",
// "No runes listed".
QString statusText(const WordPlan &plan);

// The steps one per line, for the detail pane.
QStringList stepLines(const WordPlan &plan);

// For each rune of the word's sequence, whether an owned copy stands for it (the first
// `owned` appearances of a rune count as owned): bit i for position i (0..63).
std::uint64_t ownedPositions(const PlanWord &word, const RuneCounts &counts);

// The default order as a number, smaller first: makeable now (most copies first), then after
// upgrades (fewest upgrades first), then missing (fewest runes missing, then the lowest
// highest missing rune, then the fewest upgrades that help), words without runes last.
// Below 2^46, so that a caller can add a tie-break below it.
std::uint64_t readinessKey(const WordPlan &plan) noexcept;

struct WordFilter {
    int kind = 0;                 // item kind 1..17; 0 for any
    int sockets = 0;              // 2..6 (any number); 0 for any
    int maxLevel = 0;             // highest required level shown; 0 for any
    bool showLadderOnly = true;   // also the words made on ladder only where the player plays
    bool onlyFavourites = false;
    runewords::PlayPlace place;   // the words that cannot be made there are hidden
    int lastNamedSeason = 0;      // of the runeword table

    // The word's ladder status where the player plays.
    runewords::LadderStatus ladderStatus(const PlanWord &word) const noexcept
    {
        return runewords::ladderStatus(word.ladder, place, lastNamedSeason);
    }

    // The search: every word of it must begin a word of the name or the stat lines, in any
    // letter case.
    void setSearch(const QString &query);
    const QStringList &searchWords() const { return m_words; }

    // True when every word this filter shows is also shown by `wider` (the same filter with
    // fewer or shorter search words), so that only the words `wider` shows need testing.
    bool narrows(const WordFilter &wider) const;

    // Every test but the search: item kind, sockets, level, where the player plays, ladder
    // only, favourites.
    bool admits(const PlanWord &word) const noexcept;

private:
    friend bool passes(const PlanWord &word, const WordFilter &filter);
    friend class SearchIndex;
    QStringList m_words;              // folded
    std::vector<QByteArray> m_needles; // the words in UTF-8
};

bool passes(const PlanWord &word, const WordFilter &filter);

// The words of every runeword's search text, each with the runewords it appears in, in
// alphabetical order: a search word then finds the words it begins as one range, and the
// runewords through them, without reading every text again.
class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(const std::vector<PlanWord> &words);

    // shown[i] = passes(words[i], filter), for all words at once. With `onlyShown`, a word
    // not shown before stays hidden (for a filter that narrows the last one).
    void filter(const std::vector<PlanWord> &words, const WordFilter &filter, std::vector<bool> &shown,
                bool onlyShown = false) const;

private:
    std::vector<QByteArray> m_tokens;          // distinct, sorted
    std::vector<std::uint32_t> m_postingStart; // m_postings[m_postingStart[t] .. m_postingStart[t + 1])
    std::vector<std::uint32_t> m_postings;     // runeword numbers, ascending within a token
};

// The owned runes that no word passing the filter uses, in its sequence or in the upgrades of
// its plan (also the upgrades that help a word still missing runes): runes to trade away, by
// rune number.
std::vector<int> runesToTradeAway(const std::vector<WordPlan> &plans, const std::vector<bool> &shown,
                                  const RuneCounts &counts);

struct GemUse {
    Gem gem;
    int words = 0;   // how many shown plans need it
    int most = 0;    // the most of it one plan needs
};

// The gems the shown plans (after upgrades) need, in the order of the upgrades.
std::vector<GemUse> gemsForShownPlans(const std::vector<WordPlan> &plans, const std::vector<bool> &shown);

} // namespace stash
