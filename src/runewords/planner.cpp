/*
 * Turns the records of the runeword table into plan words, and works out what a set of rune counts
 * makes of them. planWords reads the texts once; planAll then fills one plan per word and has to
 * run again when the counts or the words change. Words, plans and the caller's shown flags are
 * matched by index, so the three lists must keep the same order. Rune numbers start at 1, so place
 * 0 of the arrays and masks stays unused.
 */
#include "runewords/planner.h"

#include "common/runes.h"

#include <algorithm>

namespace runewords {
namespace {

bool isWordChar(QChar c) noexcept
{
    return c.isLetterOrNumber();
}

// The lines of a record's text; CR LF, a lone CR or a lone LF each end a line.
QList<QStringView> linesOf(QStringView text)
{
    // The views point into the caller's text and must not outlive it.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // What follows the last break is a line too, so a text ending in a break yields an empty last
    // line.
    lines.append(text.mid(start));
    return lines;
}

// Accepts either spelling of a rune, in any letter case; 0 means no such rune.
int runeNamed(QStringView name)
{
    for (int n = 1; n <= runes::kRuneCount; ++n) {
        if (name.compare(runes::name(n), Qt::CaseInsensitive) == 0
            || name.compare(runes::recipeName(n), Qt::CaseInsensitive) == 0)
            return n;
    }
    return 0;
}

int statusRank(WordPlan::Status s) noexcept
{
    switch (s) {
    case WordPlan::Status::CanMake: return 0;
    case WordPlan::Status::AfterUpgrades: return 1;
    case WordPlan::Status::Missing: return 2;
    case WordPlan::Status::NoRunes: return 3;
    }
    return 3;
}

template <typename T>
int compareValues(T a, T b) noexcept
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// All or nothing: one part that names no rune empties the result, and planWords then turns to the
// rune flags. Order and repeats are kept, so "Sol+Um+Um" gives three entries.
std::vector<std::uint8_t> parseRuneSequence(QStringView firstLine)
{
    std::vector<std::uint8_t> sequence;
    for (QStringView part : firstLine.split(u'+')) {
        const int rune = runeNamed(part.trimmed());
        if (rune == 0)
            return {};
        sequence.push_back(std::uint8_t(rune));
    }
    return sequence;
}

// Reads the number after the first "Required Level:". The result is 0 when the key is absent or no
// digit follows it.
int requiredLevel(QStringView text)
{
    static const QString key = QStringLiteral("Required Level:");
    const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    qsizetype i = at + key.size();
    while (i < text.size() && text[i] == u' ')
        ++i;
    int level = 0;
    // The bound ends the loop once the value has six digits, so a long run of digits cannot
    // overflow the int.
    for (; i < text.size() && text[i].isDigit() && level < 100000; ++i)
        level = level * 10 + text[i].digitValue();
    return level;
}

// The first line that begins with "Patch" decides alone; without one the word is not ladder only.
bool isLadderOnly(QStringView text)
{
    for (QStringView line : linesOf(text)) {
        if (line.trimmed().startsWith(u"Patch", Qt::CaseInsensitive))
            return line.contains(u"Ladder only when added", Qt::CaseInsensitive);
    }
    return false;
}

QStringList statLines(QStringView text)
{
    const QList<QStringView> lines = linesOf(text);
    // Without a "Patch" line the stats begin at the second line, after the rune sequence.
    qsizetype first = 1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().startsWith(u"Patch", Qt::CaseInsensitive)) {
            first = i + 1;
            break;
        }
    }
    QStringList out;
    for (qsizetype i = first; i < lines.size(); ++i)
        out.append(lines[i].toString());
    return out;
}

// Puts one blank before each word, the first included, and drops what is no letter or digit: "+30%
// Fire Resist" becomes " 30 fire resist". passes() relies on that blank to tell where a word
// starts.
QString searchableWords(const QString &text)
{
    const QString folded = text.toCaseFolded();
    QString out;
    out.reserve(folded.size() + 1);
    bool inWord = false;
    for (QChar c : folded) {
        if (isWordChar(c)) {
            if (!inWord)
                out += u' ';
            out += c;
            inWord = true;
        } else {
            inWord = false;
        }
    }
    return out;
}

std::vector<PlanWord> planWords(const std::vector<RunewordRecord> &table)
{
    std::vector<PlanWord> words;
    words.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const RunewordRecord &r = table[i];
        PlanWord w;
        w.name = r.Name;
        const QStringView text(r.RecipeText);
        const QList<QStringView> lines = linesOf(text);
        w.runes = parseRuneSequence(lines.value(0));
        if (w.runes.empty()) {
            // A first line that is no rune sequence: the rune flags, one of each.
            for (int n = 1; n <= runes::kRuneCount; ++n)
                if (r.Runes[size_t(n)])
                    w.runes.push_back(std::uint8_t(n));
        }
        for (int k = 1; k <= kItemKindCount; ++k)
            if (r.Kinds[size_t(k)])
                w.kinds |= 1u << k;
        w.level = requiredLevel(text);
        w.ladderOnly = isLadderOnly(text);
        w.tableIndex = int(i);
        // The blanks keep the last word of one line apart from the first word of the next.
        w.searchText = searchableWords(r.Name + u' ' + statLines(text).join(u' '));
        words.push_back(std::move(w));
    }
    return words;
}

QString wordText(const std::vector<RunewordRecord> &table, const PlanWord &word)
{
    return word.tableIndex >= 0 && size_t(word.tableIndex) < table.size() ? table[size_t(word.tableIndex)].RecipeText
                                                                          : QString();
}

// A step done several times needs as many gems, so its times serve as the gem count.
std::vector<GemNeed> WordPlan::gems() const
{
    std::vector<GemNeed> out;
    for (const UpgradeStep &s : steps) {
        const RuneUpgrade &u = upgradeFrom(s.from);
        if (u.withGem)
            out.push_back({u.gem, s.times});
    }
    return out;
}

// Plans a single copy when the word cannot be made outright: what the owned runes leave short is
// made from spare lower runes. The vectors in `out` are cleared, not replaced, so a plan used
// again can keep their storage.
void planWord(const PlanWord &word, const RuneCounts &counts, WordPlan &out)
{
    out.steps.clear();
    out.missing.clear();
    out.copies = 0;
    out.upgrades = 0;
    out.missingCount = 0;
    out.spent = 0;
    out.runesAtHand = 0;

    std::array<int, 34> need{};
    int highest = 0;
    for (std::uint8_t r : word.runes) {
        if (r >= 1 && r <= runes::kRuneCount) {
            ++need[r];
            highest = std::max(highest, int(r));
        }
    }
    if (highest == 0) {
        out.status = WordPlan::Status::NoRunes;
        return;
    }
    const int sockets = word.sockets();

    // Starts above the largest count so that the first needed rune sets it; the scarcest rune then
    // decides. For two Um and one Sol, with 5 Um and 3 Sol at hand, it is min(5 / 2, 3 / 1) = 2
    // copies.
    int copies = kMaxRuneCount + 1;
    for (int r = 1; r <= highest; ++r)
        if (need[r] > 0)
            copies = std::min(copies, clampRuneCount(counts[size_t(r)]) / need[r]);
    if (copies >= 1) {
        out.status = WordPlan::Status::CanMake;
        out.copies = copies;
        out.runesAtHand = sockets;
        return;
    }

    // The owned runes serve the word's own sockets first; what is left may be upgraded.
    std::array<qint64, 34> avail{};
    std::array<int, 34> shortfall{};
    for (int r = 1; r <= highest; ++r) {
        avail[r] = clampRuneCount(counts[size_t(r)]);
        const int take = int(std::min<qint64>(avail[r], need[r]));
        avail[r] -= take;
        shortfall[r] = need[r] - take;
    }

    std::array<qint64, 34> upgrades{};
    // Going down from the top gives the higher rune first call on the spares; a lower one sees
    // what is left in avail. Rune 1 has nothing below it to be made from.
    for (int r = highest; r >= 2; --r) {
        if (shortfall[r] == 0)
            continue;
        // How many copies of r the runes below could make, all of them upgraded upwards.
        qint64 carry = 0;
        // Remainders are dropped at each level. If an upgrade takes three, 3 spares of rune 2 and
        // 2 of rune 3 give 3 / 3 = 1, then (2 + 1) / 3 = 1 copy of rune 4.
        for (int k = 1; k < r; ++k)
            carry = (avail[k] + carry) / upgradeFrom(k).count;
        // Part of a shortfall may be made while the rest stays missing, so a Missing plan can hold
        // steps as well.
        const qint64 make = std::min<qint64>(shortfall[r], carry);
        if (make == 0)
            continue;
        // Make them from the rune below, taking what is owned there before going lower.
        qint64 lacking = make;
        // In the same example one rune 4 takes 3 of rune 3; 2 are owned, so 1 is lacking and takes
        // 3 of rune 2. As make is at most carry, lacking reaches 0 before the runes run out.
        for (int k = r - 1; k >= 1 && lacking > 0; --k) {
            upgrades[k] += lacking;
            const qint64 required = lacking * upgradeFrom(k).count;
            const qint64 use = std::min(avail[k], required);
            avail[k] -= use;
            lacking = required - use;
        }
        shortfall[r] -= int(make);
    }

    // Lowest rune first, the order in which the steps can be carried out, since one step's result
    // may feed the next.
    for (int k = 1; k < highest; ++k) {
        if (upgrades[k] > 0) {
            out.steps.push_back({k, int(upgrades[k])});
            out.upgrades += int(upgrades[k]);
            out.spent |= std::uint64_t(1) << k;
        }
    }
    // Rising order matters: compareByReadiness takes the last entry as the highest missing rune.
    for (int r = 1; r <= highest; ++r) {
        if (shortfall[r] > 0) {
            out.missing.push_back({r, shortfall[r]});
            out.missingCount += shortfall[r];
        }
    }
    out.status = out.missingCount == 0 ? WordPlan::Status::AfterUpgrades : WordPlan::Status::Missing;
    out.runesAtHand = sockets - out.missingCount;
}

WordPlan planWord(const PlanWord &word, const RuneCounts &counts)
{
    WordPlan plan;
    planWord(word, counts, plan);
    return plan;
}

void planAll(const std::vector<PlanWord> &words, const RuneCounts &counts, std::vector<WordPlan> &out)
{
    out.resize(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        planWord(words[i], counts, out[i]);
}

// Steps of a Missing plan do not appear here, though stepLines lists them. A missing rune gets a
// number when more than one is lacking, as in "Missing: Sol, 2 Um".
QString statusText(const WordPlan &plan)
{
    switch (plan.status) {
    case WordPlan::Status::CanMake: return QStringLiteral("Can make %1").arg(plan.copies);
    case WordPlan::Status::AfterUpgrades: {
        QString text = QStringLiteral("After upgrades: ");
        for (size_t i = 0; i < plan.steps.size(); ++i) {
            if (i > 0)
                text += QStringLiteral(", ");
            text += upgradeText(plan.steps[i].from, plan.steps[i].times);
        }
        return text;
    }
    case WordPlan::Status::Missing: {
        QString text = QStringLiteral("Missing: ");
        for (size_t i = 0; i < plan.missing.size(); ++i) {
            if (i > 0)
                text += QStringLiteral(", ");
            if (plan.missing[i].count > 1)
                text += QString::number(plan.missing[i].count) + u' ';
            text += runes::name(plan.missing[i].rune);
        }
        return text;
    }
    case WordPlan::Status::NoRunes: return QStringLiteral("No runes listed");
    }
    return {};
}

QStringList stepLines(const WordPlan &plan)
{
    QStringList lines;
    for (const UpgradeStep &s : plan.steps)
        lines.append(upgradeText(s.from, s.times));
    return lines;
}

// Bit i stands for the rune at index i. Repeats use up the count from the left: with one Um owned,
// "Sol Um Um" marks the first Um but not the second. Runes that upgrades could make do not count.
std::uint64_t ownedPositions(const PlanWord &word, const RuneCounts &counts)
{
    std::array<int, 34> seen{};
    std::uint64_t owned = 0;
    for (size_t i = 0; i < word.runes.size() && i < 64; ++i) {
        const int r = word.runes[i];
        if (r < 1 || r > runes::kRuneCount)
            continue;
        if (++seen[size_t(r)] <= clampRuneCount(counts[size_t(r)]))
            owned |= std::uint64_t(1) << i;
    }
    return owned;
}

// Negative when `a` comes first. Past the first test both plans have the same status, so the
// switch on a.status holds for both.
int compareByReadiness(const WordPlan &a, const WordPlan &b) noexcept
{
    if (const int c = compareValues(statusRank(a.status), statusRank(b.status)))
        return c;
    switch (a.status) {
    // The arguments are swapped so that more copies come first.
    case WordPlan::Status::CanMake: return compareValues(b.copies, a.copies);
    case WordPlan::Status::AfterUpgrades: return compareValues(a.upgrades, b.upgrades);
    case WordPlan::Status::Missing: {
        // Fewer missing runes come first, then the plan whose highest missing rune is lower, then
        // the one with fewer upgrades.
        if (const int c = compareValues(a.missingCount, b.missingCount))
            return c;
        const int highestA = a.missing.empty() ? 0 : a.missing.back().rune;
        const int highestB = b.missing.empty() ? 0 : b.missing.back().rune;
        if (const int c = compareValues(highestA, highestB))
            return c;
        return compareValues(a.upgrades, b.upgrades);
    }
    case WordPlan::Status::NoRunes: return 0;
    }
    return 0;
}

// The query is folded and split as the search text was, so the two can be compared directly.
QStringList WordFilter::wordsOf(const QString &query)
{
    return searchableWords(query).split(u' ', Qt::SkipEmptyParts);
}

// A filter value of 0 switches off the kind, sockets or level test. A word without a stated level
// has level 0 and so passes any positive limit. All the search words must be found.
bool passes(const PlanWord &word, const WordFilter &filter)
{
    if (filter.kind != 0 && !word.hasKind(filter.kind))
        return false;
    if (filter.sockets != 0 && word.sockets() != filter.sockets)
        return false;
    if (filter.maxLevel != 0 && word.level > filter.maxLevel)
        return false;
    if (!filter.showLadderOnly && word.ladderOnly)
        return false;
    for (const QString &w : filter.searchWords) {
        // The word must begin a word of the text: found right after a blank.
        bool found = false;
        // A hit inside a word is passed over and the search goes on: "res" skips "fires" and is
        // found in "resist".
        for (qsizetype at = word.searchText.indexOf(w); at >= 0; at = word.searchText.indexOf(w, at + 1)) {
            if (at > 0 && word.searchText[at - 1] == u' ') {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// A rune is kept when a shown word contains it or the upgrades of a shown AfterUpgrades plan
// consume it; the other owned runes are returned in rising order. A word without a shown flag
// counts as hidden.
std::vector<int> runesToTradeAway(const std::vector<PlanWord> &words, const std::vector<WordPlan> &plans,
                                  const std::vector<bool> &shown, const RuneCounts &counts)
{
    std::uint64_t used = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i >= shown.size() || !shown[i])
            continue;
        for (std::uint8_t r : words[i].runes)
            used |= std::uint64_t(1) << r;
        if (i < plans.size() && plans[i].status == WordPlan::Status::AfterUpgrades)
            used |= plans[i].spent;
    }
    std::vector<int> out;
    for (int r = 1; r <= runes::kRuneCount; ++r)
        if (clampRuneCount(counts[size_t(r)]) > 0 && !(used >> r & 1u))
            out.push_back(r);
    return out;
}

std::vector<GemUse> gemsForShownPlans(const std::vector<WordPlan> &plans, const std::vector<bool> &shown)
{
    // Gathered by the rune upgraded, which also sets the order of the result.
    std::array<GemUse, kUpgradeCount + 1> byRune{};
    for (size_t i = 0; i < plans.size(); ++i) {
        if (i >= shown.size() || !shown[i] || plans[i].status != WordPlan::Status::AfterUpgrades)
            continue;
        for (const UpgradeStep &s : plans[i].steps) {
            if (!upgradeFrom(s.from).withGem)
                continue;
            GemUse &use = byRune[size_t(s.from)];
            ++use.words;
            // The largest need of one plan, not the sum, as each plan is worked out from the full
            // counts. Plans needing 2 and 3 gems give words = 2 and most = 3.
            use.most = std::max(use.most, s.times);
        }
    }
    std::vector<GemUse> out;
    for (int k = 1; k <= kUpgradeCount; ++k) {
        if (byRune[size_t(k)].words > 0) {
            GemUse use = byRune[size_t(k)];
            use.gem = upgradeFrom(k).gem;
            out.push_back(use);
        }
    }
    return out;
}

} // namespace runewords
