/*
 * Turns runeword records into plan words, works out what the owned runes can make of each,
 * directly or through upgrades, and sorts, filters and summarises the results. Words, plans and
 * shown flags are matched by position alone, so planAll, the filters and the summaries have to be
 * given lists in the same order. Record texts and search queries go through the same folding,
 * which lets the search compare plain bytes. SearchIndex stores positions in the word list it was
 * built from and has to be rebuilt when that list or its search texts change. The bit sets of
 * runes use bit n for rune n, so they need 64 bits.
 */
#include "libs/stash/planner.h"

#include "libs/common/runes.h"
#include "libs/runewords/runeword_search.h"

#include <algorithm>
#include <cstring>
#include <bit>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace stash {
using namespace runewords;
namespace {

bool isWordChar(QChar c) noexcept
{
    return c.isLetterOrNumber();
}

// The lines of a record's text; CR LF, a lone CR or a lone LF each end a line.
QList<QStringView> linesOf(QStringView text)
{
    // The views point into the caller's text, which must outlive the list.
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
    // The rest is added even when empty, so the list has at least one line: "a\n" gives "a" and
    // "", and an empty text gives one empty line.
    lines.append(text.mid(start));
    return lines;
}

int runeNamed(QStringView name)
{
    // The names made once: this runs for every rune of every record.
    static const std::array<QString, size_t(2) * runes::kRuneCount> names = [] {
        std::array<QString, size_t(2) * runes::kRuneCount> out;
        for (int n = 1; n <= runes::kRuneCount; ++n) {
            out[size_t(n - 1)] = runes::name(n);
            out[size_t(runes::kRuneCount + n - 1)] = runes::recipeName(n);
        }
        return out;
    }();
    // The first half of the table holds the plain names and the second half the recipe names, so
    // the remainder gives the rune for both. With 33 runes, index 34 is the second recipe name: 34
    // % 33 + 1 = 2.
    for (size_t i = 0; i < names.size(); ++i)
        if (name.compare(names[i], Qt::CaseInsensitive) == 0)
            return int(i % runes::kRuneCount) + 1;
    return 0;
}

// Appends the folded words of `text` to `out`, each after one blank, in UTF-8. The ASCII
// letters (nearly all of them) are written straight into the buffer.
void appendSearchableWords(QStringView text, QByteArray &out)
{
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size() + 1); // the most ASCII can take: a blank before each letter
    char *p = out.data() + start;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // Skipping without touching inWord joins the parts around an apostrophe, so "Tal's"
        // becomes "tals" in texts and queries alike.
        if (isApostrophe(u))
            continue; // the word goes on
        if (u < 0x80) {
            const bool letterOrDigit = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
            if (!letterOrDigit) {
                inWord = false;
                continue;
            }
            if (!inWord)
                *p++ = ' ';
            *p++ = char(u >= 'A' && u <= 'Z' ? u + 32 : u);
            inWord = true;
        } else if (isWordChar(c)) {
            // Rare: fold it and make room for its UTF-8 bytes.
            const QByteArray folded = QString(c.toCaseFolded()).toUtf8();
            // The resize may move the buffer, so the write position is kept as an offset and the
            // pointer made anew. The growth covers the folded bytes and a blank, which leaves the
            // room reserved for the remaining characters untouched.
            const qsizetype at = p - out.data();
            out.resize(out.size() + folded.size() + 1);
            p = out.data() + at;
            if (!inWord)
                *p++ = ' ';
            std::memcpy(p, folded.constData(), size_t(folded.size()));
            p += folded.size();
            inWord = true;
        } else {
            inWord = false;
        }
    }
    out.resize(p - out.data());
}

// Index of the line that starts with "Patch", or -1.
qsizetype patchLine(const QList<QStringView> &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().startsWith(u"Patch", Qt::CaseInsensitive))
            return i;
    return -1;
}


int statusRank(WordPlan::Status s) noexcept
{
    // The rank becomes the top field of readinessKey, so it must stay within 0..3 for the key to
    // stay below 2^46.
    switch (s) {
    case WordPlan::Status::CanMake: return 0;
    case WordPlan::Status::AfterUpgrades: return 1;
    case WordPlan::Status::Missing: return 2;
    case WordPlan::Status::NoRunes: return 3;
    }
    return 3;
}

} // namespace

std::vector<std::uint8_t> parseRuneSequence(QStringView firstLine)
{
    std::vector<std::uint8_t> sequence;
    for (QStringView part : firstLine.split(u'+')) {
        const int rune = runeNamed(part.trimmed());
        // One unknown name discards the whole sequence. An empty result is what makes planWords
        // turn to the table's rune flags, where a partial one would pass for a shorter word.
        if (rune == 0)
            return {};
        sequence.push_back(std::uint8_t(rune));
    }
    return sequence;
}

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
    // The bound stops long digit runs before they overflow: the last step taken starts from at
    // most 99,999 and so ends at 999,999 or less.
    for (; i < text.size() && text[i].isDigit() && level < 100000; ++i)
        level = level * 10 + text[i].digitValue();
    return level;
}

namespace {
bool saysLadderOnly(const QList<QStringView> &lines, qsizetype patch)
{
    return patch >= 0 && lines[patch].contains(u"Ladder only when added", Qt::CaseInsensitive);
}
} // namespace

bool isLadderOnly(QStringView text)
{
    const QList<QStringView> lines = linesOf(text);
    return saysLadderOnly(lines, patchLine(lines));
}

QStringList statLines(QStringView text)
{
    const QList<QStringView> lines = linesOf(text);
    const qsizetype patch = patchLine(lines);
    // Without a patch line, index 1 skips the line that holds the runes. planWords picks its
    // search lines by the same rule, and the two must stay alike.
    const qsizetype first = patch >= 0 ? patch + 1 : 1;
    QStringList out;
    for (qsizetype i = first; i < lines.size(); ++i)
        out.append(lines[i].toString());
    return out;
}

QByteArray searchableWords(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 1);
    appendSearchableWords(text, out);
    return out;
}

std::vector<PlanWord> planWords(const RunewordTable &table)
{
    std::vector<PlanWord> words;
    words.reserve(size_t(table.count()));
    for (int i = 0; i < table.count(); ++i) {
        PlanWord w;
        w.name = table.name(i);
        const QString recipeText = table.recipeText(i);
        // The lines and the patch index below refer to this view, so recipeText has to live until
        // the search text is built.
        const QStringView text(recipeText);
        const QList<QStringView> lines = linesOf(text);
        w.runes = parseRuneSequence(lines.value(0));
        if (w.runes.empty()) {
            // A first line that is no rune sequence: the rune flags, one of each.
            for (int n = 1; n <= runes::kRuneCount; ++n)
                if (table.needsRune(i, n))
                    w.runes.push_back(std::uint8_t(n));
        }
        // Bits outside the known item kinds are masked off before hasKind tests the set.
        w.kinds = table.kindMask(i) & kAllKinds;
        w.level = requiredLevel(text);
        const qsizetype patch = patchLine(lines);
        w.ladderOnly = saysLadderOnly(lines, patch);
        w.ladder = table.ladder(i);
        w.tableIndex = int(i);
        w.searchText.reserve(w.name.size() + text.size());
        appendSearchableWords(w.name, w.searchText);
        for (qsizetype l = patch >= 0 ? patch + 1 : 1; l < lines.size(); ++l)
            appendSearchableWords(lines[l], w.searchText);
        w.searchText.squeeze();
        words.push_back(std::move(w));
    }
    return words;
}

QString wordText(const RunewordTable &table, const PlanWord &word)
{
    // An index outside the table, such as the -1 of a word made without one, gives an empty text.
    return word.tableIndex >= 0 && word.tableIndex < table.count() ? table.recipeText(word.tableIndex) : QString();
}

std::vector<GemNeed> WordPlan::gems() const
{
    std::vector<GemNeed> out;
    // Each step that takes a gem gives its own entry; two steps that use the same gem are not
    // added together.
    for (const UpgradeStep &s : steps) {
        const RuneUpgrade &u = upgradeFrom(s.from);
        if (u.withGem)
            out.push_back({u.gem, s.times});
    }
    return out;
}

namespace {

// How many runes of n one upgrade into n + 1 takes, by n (index 0 and 33 unused), as the
// Cube's upgrades say.
constexpr std::array<int, 34> kCost = [] {
    std::array<int, 34> cost{};
    for (int n = 1; n <= kUpgradeCount; ++n)
        cost[size_t(n)] = upgradeFrom(n).count;
    return cost;
}();

static_assert([] {
    for (int n = 1; n <= kUpgradeCount; ++n)
        if (kCost[size_t(n)] != 2 && kCost[size_t(n)] != 3)
            return false;
    return true;
}(), "per() knows the costs 2 and 3 only");

// x / cost for the two costs there are, without a division instruction.
inline int per(int x, int cost) noexcept
{
    // The shift equals division by 2 because the counts passed in are not negative: per(7, 3) is 2
    // and per(7, 2) is 3.
    return cost == 3 ? x / 3 : x >> 1;
}

} // namespace

// Fills each shortfall, from the highest rune down, with what the runes below it can be
// upgraded into; `upgrades[k]` counts the upgrades of rune k that takes.
static void upgradeFromBelow(int highest, std::array<int, 34> &avail, std::array<int, 34> &shortfall,
                             std::array<int, 34> &upgrades)
{
    std::array<int, 34> carry; // carry[r]: copies of r the runes below could make, all upgraded upwards
    bool carryKnown = false;   // made anew only after the runes below were spent
    // Going down from the highest rune gives it first claim on the stock below. The loop ends at 2
    // because nothing can be upgraded into rune 1, so a shortfall there stays.
    for (int r = highest; r >= 2; --r) {
        if (shortfall[size_t(r)] == 0)
            continue;
        if (!carryKnown) {
            // c carries the copies made so far up to the next rune. At a cost of 3, ten of rune 1
            // and one of rune 2 give carry[2] = 3 and carry[3] = (1 + 3) / 3 = 1.
            int c = 0;
            for (int k = 1; k < highest; ++k) {
                c = per(avail[size_t(k)] + c, kCost[size_t(k)]);
                carry[size_t(k) + 1] = c;
            }
            carryKnown = true;
        }
        // Capping at the carry means the walk below can cover the whole amount by the time it
        // reaches rune 1. What cannot be made stays in the shortfall and is later reported as
        // missing.
        const int make = std::min(shortfall[size_t(r)], carry[size_t(r)]);
        if (make == 0)
            continue;
        carryKnown = false;
        // Make them from the rune below, taking what is owned there before going lower.
        int lacking = make;
        // To make one of rune 3 at a cost of 3, owning one spare of rune 2 and ten of rune 1: rune
        // 2 needs 3, uses 1 and lacks 2; rune 1 then needs 6 and uses 6. That records one upgrade
        // of rune 2 and two of rune 1, leaving four of rune 1 for lower shortfalls.
        for (int k = r - 1; k >= 1 && lacking > 0; --k) {
            upgrades[size_t(k)] += lacking;
            const int required = lacking * kCost[size_t(k)];
            const int use = std::min(avail[size_t(k)], required);
            avail[size_t(k)] -= use;
            lacking = required - use;
        }
        shortfall[size_t(r)] -= make;
    }
}

void planWord(const PlanWord &word, const RuneCounts &counts, WordPlan &out)
{
    // The caller reuses out, so all results of the last word must be reset before the early
    // returns below. Clearing the vectors keeps their storage; the status is set on each path out.
    out.steps.clear();
    out.missing.clear();
    out.copies = 0;
    out.upgrades = 0;
    out.missingCount = 0;
    out.spent = 0;
    out.uses = 0;
    out.runesAtHand = 0;

    std::array<int, 34> need{};
    int highest = 0;
    std::uint64_t uses = 0;
    for (std::uint8_t r : word.runes) {
        if (r >= 1 && r <= runes::kRuneCount) {
            ++need[r];
            uses |= std::uint64_t(1) << r;
            highest = std::max(highest, int(r));
        }
    }
    out.uses = uses;
    if (highest == 0) {
        out.status = WordPlan::Status::NoRunes;
        return;
    }
    const int sockets = word.sockets();

    // Starting one above the largest count lets the first rune set the limit. Three Sol and five
    // Um for Sol Um Um give min(3 / 1, 5 / 2) = 2 copies.
    int copies = kMaxRuneCount + 1;
    // m &= m - 1 clears the lowest set bit, so the loop visits each distinct rune once, in
    // ascending order, and need is not zero for any of them.
    for (std::uint64_t m = uses; m; m &= m - 1) {
        const int r = std::countr_zero(m);
        copies = std::min(copies, clampRuneCount(counts[size_t(r)]) / need[size_t(r)]);
    }
    if (copies >= 1) {
        out.status = WordPlan::Status::CanMake;
        out.copies = copies;
        out.runesAtHand = sockets;
        return;
    }

    // The owned runes serve the word's own sockets first; what is left may be upgraded.
    // (Every figure stays below 10,000 * 33: plain ints do.)
    std::array<int, 34> avail;
    // Entries above the highest rune stay unset in both arrays, and upgradeFromBelow must not read
    // them.
    std::array<int, 34> shortfall;
    for (int r = 1; r <= highest; ++r) {
        const int owned = clampRuneCount(counts[size_t(r)]);
        // With three Um owned and two needed, one is left to upgrade and nothing is short. A rune
        // that is short has no spare copies, so an upgrade never takes a rune the word itself
        // still needs.
        const int take = std::min(owned, need[size_t(r)]);
        avail[size_t(r)] = owned - take;
        shortfall[size_t(r)] = need[size_t(r)] - take;
    }

    std::array<int, 34> upgrades{};
    upgradeFromBelow(highest, avail, shortfall, upgrades);

    // Ascending order matters: the runes spent in one step may be the product of the step before
    // it.
    for (int k = 1; k < highest; ++k) {
        if (upgrades[size_t(k)] > 0) {
            out.steps.push_back({k, upgrades[size_t(k)]});
            out.upgrades += upgrades[size_t(k)];
            out.spent |= std::uint64_t(1) << k;
        }
    }
    // The bits are walked upwards, so the last entry is the highest missing rune; readinessKey
    // relies on that.
    for (std::uint64_t m = uses; m; m &= m - 1) {
        const int r = std::countr_zero(m);
        if (shortfall[size_t(r)] > 0) {
            out.missing.push_back({r, shortfall[size_t(r)]});
            out.missingCount += shortfall[size_t(r)];
        }
    }
    out.status = out.missingCount == 0 ? WordPlan::Status::AfterUpgrades : WordPlan::Status::Missing;
    // The upgrades that help are part of the plan even while runes are missing: trading
    // away what they spend would undo them.
    out.uses |= out.spent;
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
    // Resizing keeps the plans already there with their vectors' storage, which planWord then
    // fills again.
    out.resize(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        planWord(words[i], counts, out[i]);
}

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

std::uint64_t ownedPositions(const PlanWord &word, const RuneCounts &counts)
{
    std::array<int, 34> seen{};
    std::uint64_t owned = 0;
    for (size_t i = 0; i < word.runes.size() && i < 64; ++i) {
        const int r = word.runes[i];
        if (r < 1 || r > runes::kRuneCount)
            continue;
        // Counting appearances as they come marks the earliest ones as owned. For Sol Um Um with
        // one Sol and one Um, positions 0 and 1 are set and position 2 is not, giving 3. Runes
        // obtained by upgrading don't count here.
        if (++seen[size_t(r)] <= clampRuneCount(counts[size_t(r)]))
            owned |= std::uint64_t(1) << i;
    }
    return owned;
}

std::uint64_t readinessKey(const WordPlan &plan) noexcept
{
    // Values are clamped to their field, since a larger one would spill into the field above and
    // upset the order.
    auto bits = [](qint64 value, int width) {
        const qint64 top = (qint64(1) << width) - 1;
        return std::uint64_t(value < 0 ? 0 : (value > top ? top : value));
    };
    const std::uint64_t rank = std::uint64_t(statusRank(plan.status));
    std::uint64_t payload = 0;
    switch (plan.status) {
    // Subtracting puts more copies first: two copies give 9997 and one gives 9998. Fourteen bits
    // hold up to 16,383, enough for the largest count.
    case WordPlan::Status::CanMake: payload = bits(kMaxRuneCount - plan.copies, 14); break;
    case WordPlan::Status::AfterUpgrades: payload = bits(plan.upgrades, 20); break;
    case WordPlan::Status::Missing: {
        const int highest = plan.missing.empty() ? 0 : plan.missing.back().rune;
        // The missing count takes bits 26 to 37, the highest missing rune bits 20 to 25 and the
        // upgrades bits 0 to 19, so a lower field decides only when those above it are equal. The
        // whole stays clear of the rank at bit 44.
        payload = bits(plan.missingCount, 12) << 26 | bits(highest, 6) << 20 | bits(plan.upgrades, 20);
        break;
    }
    case WordPlan::Status::NoRunes: break;
    }
    return rank << 44 | payload;
}

void WordFilter::setSearch(const QString &query)
{
    // Folding puts a blank before the first word, hence the empty part to skip. A query without
    // letters or digits leaves no words, and the search then lets everything through. Both lists
    // must be filled together, as narrows reads one and the matching reads the other.
    m_words = QString::fromUtf8(searchableWords(query)).split(u' ', Qt::SkipEmptyParts);
    m_needles.clear();
    for (const QString &w : m_words)
        m_needles.push_back(w.toUtf8());
}

bool WordFilter::narrows(const WordFilter &wider) const
{
    // These settings must be equal, even where a stricter value would also narrow. Only the
    // filters are compared, so a changed word list or favourite mark goes unnoticed here.
    if (kind != wider.kind || sockets != wider.sockets || maxLevel != wider.maxLevel
        || showLadderOnly != wider.showLadderOnly || onlyFavourites != wider.onlyFavourites || place != wider.place
        || lastNamedSeason != wider.lastNamedSeason)
        return false;
    // Each word of the wider search must begin some word of this one.
    for (const QString &w : wider.m_words) {
        // "res all" narrows "re" because "res" begins with it; going back from "res" to "re" does
        // not narrow, as more words may match.
        if (std::none_of(m_words.cbegin(), m_words.cend(), [&](const QString &mine) { return mine.startsWith(w); }))
            return false;
    }
    return true;
}

bool WordFilter::admits(const PlanWord &word) const noexcept
{
    // Zero switches off the kind, socket and level tests.
    if ((kind != 0 && !word.hasKind(kind)) || (sockets != 0 && word.sockets() != sockets)
        || (maxLevel != 0 && word.level > maxLevel) || (onlyFavourites && !word.favourite))
        return false;
    if (!word.ladder.present) // a table without the ladder columns: as its text says
        return showLadderOnly || !word.ladderOnly;
    const runewords::LadderStatus status = ladderStatus(word);
    // Being makeable at the chosen place is required even when ladder-only words are shown.
    return status.makeable && (showLadderOnly || !status.ladderOnly);
}

bool passes(const PlanWord &word, const WordFilter &filter)
{
    if (!filter.admits(word))
        return false;
    // A search word must begin a word of the text: found right after a blank. (The standard
    // library's find looks for the first letter with memchr, which is quick on these texts.)
    const std::string_view text(word.searchText.constData(), size_t(word.searchText.size()));
    for (const QByteArray &needle : filter.m_needles) {
        const std::string_view n(needle.constData(), size_t(needle.size()));
        bool found = false;
        // A hit inside a word is passed over and the search goes on: in " fire resist", "re" is
        // first found at 3, after an 'i', then at 6, after a blank. The texts start with a blank,
        // so no word begins at 0.
        for (size_t at = text.find(n); at != std::string_view::npos; at = text.find(n, at + 1)) {
            if (at > 0 && text[at - 1] == ' ') {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

SearchIndex::SearchIndex(const std::vector<PlanWord> &words)
{
    // Each distinct token gets a number; each runeword the numbers of its tokens, once each.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    // These views point into the words' search texts, so the words must stay unchanged until the
    // tokens are copied into m_tokens at the end.
    std::vector<std::string_view> tokens;
    std::vector<std::uint32_t> perWord;      // token numbers, runeword after runeword
    std::vector<std::uint32_t> wordStart{0}; // perWord[wordStart[i] .. wordStart[i + 1])
    std::vector<std::uint32_t> mine;
    for (const PlanWord &word : words) {
        const std::string_view text(word.searchText.constData(), size_t(word.searchText.size()));
        mine.clear();
        size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && text[at] == ' ')
                ++at;
            size_t end = at;
            while (end < text.size() && text[end] != ' ')
                ++end;
            if (end > at) {
                const auto [it, added] = ids.try_emplace(text.substr(at, end - at), std::uint32_t(tokens.size()));
                if (added)
                    tokens.push_back(it->first);
                mine.push_back(it->second);
            }
            at = end;
        }
        // Without removing repeats, a runeword whose text has a token twice would be listed twice
        // under it.
        std::sort(mine.begin(), mine.end());
        mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
        perWord.insert(perWord.end(), mine.begin(), mine.end());
        wordStart.push_back(std::uint32_t(perWord.size()));
    }

    // The tokens in alphabetical order, and for each the runewords it appears in.
    std::vector<std::uint32_t> order(tokens.size());
    std::iota(order.begin(), order.end(), 0u);
    // filter() searches the finished list by binary search, so this order must agree with that of
    // QByteArray; both compare bytes as unsigned values.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return tokens[a] < tokens[b]; });
    std::vector<std::uint32_t> rankOf(tokens.size());
    for (size_t r = 0; r < order.size(); ++r)
        rankOf[order[r]] = std::uint32_t(r);
    // Counts go one place to the right so that the running sum turns them into starts: tokens with
    // 2, 1 and 3 runewords give 0, 2, 1, 3 and then 0, 2, 3, 6.
    std::vector<std::uint32_t> counts(tokens.size() + 1, 0);
    for (std::uint32_t t : perWord)
        ++counts[rankOf[t] + 1];
    for (size_t r = 1; r < counts.size(); ++r)
        counts[r] += counts[r - 1];
    // The starts are copied now because the loop below moves counts forward as write positions.
    m_postingStart = counts;
    m_postings.resize(perWord.size());
    for (size_t w = 0; w + 1 < wordStart.size(); ++w)
        for (std::uint32_t p = wordStart[w]; p < wordStart[w + 1]; ++p)
            m_postings[counts[rankOf[perWord[p]]]++] = std::uint32_t(w);
    m_tokens.reserve(tokens.size());
    for (std::uint32_t t : order)
        m_tokens.emplace_back(tokens[t].data(), qsizetype(tokens[t].size()));
}

void SearchIndex::filter(const std::vector<PlanWord> &words, const WordFilter &filter, std::vector<bool> &shown,
                         bool onlyShown) const
{
    const size_t n = words.size();
    // When the sizes differ, the old flags can't belong to these words, so everything is tested
    // again even with onlyShown.
    if (!onlyShown || shown.size() != n)
        shown.assign(n, true);
    // The search first: the runewords each search word reaches, through the range of tokens it begins.
    std::vector<bool> hit;
    for (const QByteArray &needle : filter.m_needles) {
        hit.assign(n, false);
        // Tokens with the same beginning lie side by side in the sorted list. For "re" among
        // "fire", "red", "res" and "sol", the search lands on "red" and the loop stops at "sol".
        const auto first = std::lower_bound(m_tokens.begin(), m_tokens.end(), needle);
        for (auto t = first; t != m_tokens.end() && t->startsWith(needle); ++t) {
            const size_t token = size_t(t - m_tokens.begin());
            for (std::uint32_t p = m_postingStart[token]; p < m_postingStart[token + 1]; ++p)
                hit[m_postings[p]] = true;
        }
        // A runeword has to be reached by each search word, so the hits of one needle are combined
        // with what the earlier ones left.
        for (size_t i = 0; i < n; ++i)
            shown[i] = shown[i] && hit[i];
    }
    for (size_t i = 0; i < n; ++i) {
        if (!shown[i])
            continue;
        shown[i] = filter.admits(words[i]);
    }
}

std::vector<int> runesToTradeAway(const std::vector<WordPlan> &plans, const std::vector<bool> &shown,
                                  const RuneCounts &counts)
{
    std::uint64_t used = 0;
    const size_t n = std::min(plans.size(), shown.size());
    for (size_t i = 0; i < n; ++i)
        if (shown[i])
            used |= plans[i].uses;
    std::vector<int> out;
    // The shift binds before the &, so this tests bit r of the runes in use. When no plan is
    // shown, all owned runes are listed.
    for (int r = 1; r <= runes::kRuneCount; ++r)
        if (clampRuneCount(counts[size_t(r)]) > 0 && !(used >> r & 1u))
            out.push_back(r);
    return out;
}

std::vector<GemUse> gemsForShownPlans(const std::vector<WordPlan> &plans, const std::vector<bool> &shown)
{
    // Entries are kept by the rune spent, not by gem, so a gem that serves two upgrades appears
    // once for each.
    std::array<GemUse, kUpgradeCount + 1> byRune{};
    for (size_t i = 0; i < plans.size(); ++i) {
        if (i >= shown.size() || !shown[i] || plans[i].status != WordPlan::Status::AfterUpgrades)
            continue;
        for (const UpgradeStep &s : plans[i].steps) {
            if (!upgradeFrom(s.from).withGem)
                continue;
            GemUse &use = byRune[size_t(s.from)];
            ++use.words;
            // This is a maximum, not a sum: plans that need 3 and 1 give words = 2 and most = 3.
            // planWord makes at most one step per rune, so words counts plans.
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

} // namespace stash
