/*
 * Holds the words, rune counts, stars and filter of the stash in vectors that share one index:
 * word w has its plan at m_plans[w] and its visibility at m_shown[w]. A change of counts runs
 * through replan(), which plans every word again unless planning is held; a new table resets the
 * words and then plans them through resumePlanning(). Stars are kept by name and copied onto the
 * words, so they outlive a change of table.
 */
#include "libs/stash/stash_session.h"

#include "libs/common/runes.h"

#include <array>
#include <utility>

namespace stash {

StashSession::StashSession(QObject *parent) : QObject(parent) {}

void StashSession::setTable(runewords::RunewordTable table)
{
    m_table = std::move(table);
    m_words = planWords(m_table);
    m_searchIndex = SearchIndex(m_words);
    // The old filter's result cannot be kept, as its indexes belong to the former words; all are
    // shown until setFilter() runs again.
    m_shown.assign(m_words.size(), true);
    m_chosen = -1;
    markFavourites();
    if (!m_held)
        resumePlanning();
}

// Call after setTable(): the needs are worked out from the table in place now, and setTable() does
// not work them out again.
void StashSession::setBases(bases::BaseTable bases)
{
    m_bases = std::move(bases);
    m_wordNeeds = bases::wordNeeds(m_table);
}

// Also the last step of setTable(), hence wordsReset rather than plansChanged: the words
// themselves may be new.
void StashSession::resumePlanning()
{
    m_held = false;
    m_plans.clear();
    planAll(m_words, m_counts, m_plans);
    emit wordsReset();
}

void StashSession::replan()
{
    if (m_held)
        return; // planned once planning resumes
    planAll(m_words, m_counts, m_plans);
    emit plansChanged();
}

void StashSession::setCount(int rune, int count)
{
    // The range test comes first, so a bad rune never indexes the array. Comparing the clamped
    // value means that 12000 set over 9999 changes nothing and sends no signal.
    if (rune < 1 || rune > runes::kRuneCount || m_counts[size_t(rune)] == clampRuneCount(count))
        return;
    m_counts[size_t(rune)] = clampRuneCount(count);
    emit countsChanged();
    replan();
}

void StashSession::setCounts(const RuneCounts &counts)
{
    RuneCounts clamped{};
    for (int n = 1; n <= runes::kRuneCount; ++n)
        clamped[size_t(n)] = clampRuneCount(counts[size_t(n)]);
    m_counts = clamped;
    // Sent before replan(), so a listener here sees the new counts beside the old plans.
    emit countsChanged();
    replan();
}

// --- Favourites ---------------------------------------------------------------------------

QStringList StashSession::favouriteNames() const
{
    QStringList names(m_favourites.cbegin(), m_favourites.cend());
    names.sort();
    return names;
}

void StashSession::setFavouriteNames(const QStringList &names)
{
    m_favourites = QSet<QString>(names.cbegin(), names.cend());
    markFavourites();
}

void StashSession::markFavourites()
{
    m_wordsByName.clear();
    m_wordsByName.reserve(qsizetype(m_words.size()));
    for (size_t w = 0; w < m_words.size(); ++w) {
        m_wordsByName[m_words[w].name].push_back(int(w));
        m_words[w].favourite = m_favourites.contains(m_words[w].name);
    }
}

// A star belongs to a name: words of the same name (a table may list one twice) share it.
bool StashSession::setFavourite(int word, bool favourite)
{
    if (word < 0 || size_t(word) >= m_words.size())
        return false;
    const QString name = m_words[size_t(word)].name;
    if (favourite)
        m_favourites.insert(name);
    else
        m_favourites.remove(name);
    std::vector<int> changed;
    // A starred name the table lacks gives an empty list; favouritesChanged is still sent, with no
    // words.
    for (int w : m_wordsByName.value(name)) {
        if (m_words[size_t(w)].favourite != favourite) {
            m_words[size_t(w)].favourite = favourite;
            changed.push_back(w);
        }
    }
    const bool reshown = m_filter.onlyFavourites && !changed.empty();
    if (reshown)
        for (int w : changed)
            m_shown[size_t(w)] = passes(m_words[size_t(w)], m_filter);
    emit favouritesChanged(changed);
    return reshown;
}

// --- The filter ---------------------------------------------------------------------------

void StashSession::setFilter(const WordFilter &filter, quint64 baseKey, const BaseNarrowing &narrowByBase)
{
    // Typing on in the search box only narrows what is shown: test just the words shown.
    const bool narrower = m_shown.size() == m_words.size() && filter.narrows(m_filter) && baseKey == m_baseKey;
    m_filter = filter;
    m_baseKey = baseKey;
    m_searchIndex.filter(m_words, m_filter, m_shown, narrower);
    if (narrowByBase)
        narrowByBase(m_words, m_shown);
}

// --- What the shown words say -------------------------------------------------------------

StashSession::Summary StashSession::summary() const
{
    Summary s;
    // While planning is held there may be fewer plans than words, so the shorter length ends the
    // loop.
    for (size_t i = 0; i < m_shown.size() && i < m_plans.size(); ++i) {
        if (!m_shown[i])
            continue;
        ++s.shown;
        s.canMake += m_plans[i].status == WordPlan::Status::CanMake;
        s.afterUpgrades += m_plans[i].status == WordPlan::Status::AfterUpgrades;
    }
    s.tradeAway = runesToTradeAway(m_plans, m_shown, m_counts);
    s.gems = gemsForShownPlans(m_plans, m_shown);
    return s;
}

QList<int> StashSession::missingRunes(int word) const
{
    QList<int> runes;
    if (word >= 0 && size_t(word) < m_plans.size())
        for (const RuneShortfall &m : m_plans[size_t(word)].missing)
            runes << m.rune;
    return runes;
}

QList<int> StashSession::missingOfShown() const
{
    // Indexed by rune number, slot 0 unused. Marking removes duplicates and sorts: words missing
    // 30, 8 and 30 give 8, 30.
    std::array<bool, 34> any{};
    for (size_t w = 0; w < m_shown.size() && w < m_plans.size(); ++w)
        if (m_shown[w])
            for (const RuneShortfall &m : m_plans[w].missing)
                any[size_t(m.rune)] = true;
    QList<int> runes;
    for (int rune = 1; rune <= runes::kRuneCount; ++rune)
        if (any[size_t(rune)])
            runes << rune;
    return runes;
}

} // namespace stash
