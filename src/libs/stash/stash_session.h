#pragma once
// What the rune stash works on, without a window: the runewords of the table with their stars,
// the item bases and what each word needs of a base, the rune counts and each word's plan
// from them, the filter and which words it shows, the base in hand, and what the shown plans
// leave over and need. Each change is told by a signal,
// so that a window, its models and the windows that ask the stash follow it.
//
// Many counts set at once (cleared, taken from the finder, read from saves) are planned once.
// While planning is held (the window is being made) counts are only taken; resumePlanning()
// then plans them once.

#include "libs/bases/base_matching.h"
#include "libs/stash/planner.h"
#include "libs/runewords/runeword_table.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace stash {

class StashSession : public QObject {
    Q_OBJECT
public:
    explicit StashSession(QObject *parent = nullptr);

    // The words of `table`, starred as the favourites say, all shown, planned unless held.
    void setTable(runewords::RunewordTable table);
    const runewords::RunewordTable &table() const { return m_table; }
    const std::vector<PlanWord> &words() const { return m_words; }
    const std::vector<WordPlan> &plans() const { return m_plans; }
    // By word: whether the filter shows it.
    const std::vector<bool> &shown() const { return m_shown; }

    // The item bases, and what each runeword of the table needs of a base (by record).
    void setBases(bases::BaseTable bases);
    const bases::BaseTable &bases() const { return m_bases; }
    const std::vector<bases::WordNeeds> &wordNeeds() const { return m_wordNeeds; }

    const RuneCounts &counts() const { return m_counts; }
    // One count, kept within 0 to 9,999.
    void setCount(int rune, int count);
    // Every count at once: one plan, one countsChanged.
    void setCounts(const RuneCounts &counts);

    void holdPlanning() { m_held = true; }
    void resumePlanning();
    bool planningHeld() const { return m_held; }

    // The starred names, sorted: also names the table does not have now.
    QStringList favouriteNames() const;
    void setFavouriteNames(const QStringList &names);
    // Stars or unstars a word (by its index in words()), and every word of the same name.
    // True when that changed what the filter shows.
    bool setFavourite(int word, bool favourite);

    // Applies `filter`; `baseKey` names the state of the Base filter, and `narrowByBase`
    // hides further what the base in hand cannot carry.
    using BaseNarrowing = std::function<void(const std::vector<PlanWord> &, std::vector<bool> &)>;
    void setFilter(const WordFilter &filter, quint64 baseKey = 0, const BaseNarrowing &narrowByBase = {});
    const WordFilter &filter() const { return m_filter; }

    // The row of the item bases table of the base in hand, or -1.
    int baseInHand() const { return m_baseInHand; }
    void setBaseInHand(int row) { m_baseInHand = row; }

    // The word the user has chosen now (an index of words()), or -1.
    int chosenWord() const { return m_chosen; }
    void setChosenWord(int word) { m_chosen = word; }

    struct Summary {
        int shown = 0;
        int canMake = 0;
        int afterUpgrades = 0;
        std::vector<int> tradeAway; // rune numbers
        std::vector<GemUse> gems;
    };
    Summary summary() const;

    // The runes a word's plan still misses, by rune number; and those of every shown word.
    QList<int> missingRunes(int word) const;
    QList<int> missingOfShown() const;

signals:
    void wordsReset();
    void countsChanged();
    void plansChanged();
    void favouritesChanged(const std::vector<int> &words);

private:
    void replan();
    void markFavourites();

    runewords::RunewordTable m_table;
    std::vector<PlanWord> m_words;
    std::vector<WordPlan> m_plans;
    std::vector<bool> m_shown;
    SearchIndex m_searchIndex;
    bases::BaseTable m_bases;
    std::vector<bases::WordNeeds> m_wordNeeds; // by record of m_table
    RuneCounts m_counts{};
    QSet<QString> m_favourites;                     // starred names, kept in the stash file
    QHash<QString, std::vector<int>> m_wordsByName; // the words of each name: those a star is on
    WordFilter m_filter;
    quint64 m_baseKey = 0; // the Base filter's state when m_shown was made
    int m_baseInHand = -1;
    int m_chosen = -1;
    bool m_held = false;
};

} // namespace stash
