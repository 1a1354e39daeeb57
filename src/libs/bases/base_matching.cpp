/*
 * Decides by type and socket count which bases fit a runeword and which runewords fit a base.
 * wordNeeds() boils a record's text and flags down to a WordNeeds, and the matching then reads
 * that and an ItemBase without parsing text again. Types are compared as 64-bit masks:
 * itemTypeBits() turns words into bits through typeCodeBit(), the same numbering that fills a
 * base's typeMask. basesFor() runs matchBase() over the table and wordsFor() runs takesType() over
 * the words; neither keeps state between calls.
 */
#include "libs/bases/base_matching.h"

#include "libs/common/runes.h"

#include <QStringList>

#include <algorithm>
#include <bit>

namespace bases {
namespace {

// An unknown code gives 0, an empty mask, since shifting by the -1 of typeCodeBit() would be
// undefined.
quint64 bitOf(const char *code) noexcept
{
    const int bit = typeCodeBit(code);
    return bit < 0 ? 0 : quint64(1) << bit;
}

struct TypeWord {
    const char *word;
    const char *code;
};

// Item-kind words stand for the kind's own type (Bows: bows and crossbows); the other words
// for the game's type of that name.
constexpr TypeWord kTypeWords[] = {
    {"Weapons", "weap"},          {"Melee Weapons", "mele"},     {"Missile Weapons", "miss"},
    {"Body Armor", "tors"},       {"Armors", "tors"},            {"Helms", "helm"},
    {"Shields", "shld"},          {"Paladin Shields", "ashd"},   {"Auric Shields", "ashd"},
    {"Shrunken Heads", "head"},   {"Voodoo Heads", "head"},      {"Necromancer Heads", "head"},
    {"Grimoires", "grim"},        {"Barbarian Helms", "phlm"},   {"Primal Helms", "phlm"},
    {"Druid Pelts", "pelt"},      {"Pelts", "pelt"},             {"Circlets", "circ"},
    {"Swords", "swor"},           {"Maces", "mace"},             {"Staves", "staf"},
    {"Orbs", "orb"},              {"Sorceress Orbs", "orb"},     {"Axes", "axe"},
    {"Bows", "miss"},             {"Crossbows", "xbow"},         {"Amazon Bows", "abow"},
    {"Spears", "spea"},           {"Amazon Spears", "aspe"},     {"Claws", "h2h"},
    {"Clubs", "club"},            {"Daggers", "knif"},           {"Hammers", "hamm"},
    {"Polearms", "pole"},         {"Scepters", "scep"},          {"Wands", "wand"},
    {"Javelins", "jave"},         {"Amazon Javelins", "ajav"},   {"Throwing Weapons", "thro"},
    {"Throwing Axes", "taxe"},    {"Throwing Knives", "tkni"},
};

// The lines of a text; CR LF, a lone CR or a lone LF each end one.
QList<QStringView> linesOf(QStringView text)
{
    // The lines are views into the caller's text, which must outlive them. An empty text still
    // gives one empty line, and a text ending in a line break gives an empty last one.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r' || text[i] == u'\n') {
            lines.append(text.sliced(start, i - start).trimmed());
            // Step over the LF of a CR LF pair, or it would end a second, empty line.
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

// The N of "N Socket" / "N Sockets", else 0.
int socketLine(QStringView line) noexcept
{
    // "N Socket" is 8 characters, so the length test also guards the two index reads. Only one
    // digit fits: in "12 Sockets" the second character is no blank and the line is refused.
    if (line.size() < 8 || !line[0].isDigit() || line[1] != u' ')
        return 0;
    const QStringView word = line.sliced(2);
    return word.compare(u"Socket", Qt::CaseInsensitive) == 0 || word.compare(u"Sockets", Qt::CaseInsensitive) == 0
               ? line[0].digitValue()
               : 0;
}

// The N of "Required Level: N", else -1.
int levelLine(QStringView line) noexcept
{
    constexpr QStringView key = u"Required Level:";
    if (!line.startsWith(key, Qt::CaseInsensitive))
        return -1;
    const QStringView digits = line.sliced(key.size()).trimmed();
    // At most three digits, so toInt() cannot overflow. "Required Level: 49" gives 49; a sign, a
    // blank or a letter among the digits gives -1.
    if (digits.isEmpty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return -1;
    return digits.toInt();
}

// The rune count of a first line such as "Sol + Um + Um"; 0 when a part is not a rune's name.
int runeCount(QStringView line)
{
    // Each part between plus signs must name a rune, and repeats count again: "Sol + Um + Um"
    // gives 3. One unknown part makes the whole line count as 0, so ordinary text is not half
    // counted.
    int n = 0;
    for (QStringView part : line.split(u'+')) {
        bool rune = false;
        for (int r = 1; r <= runes::kRuneCount && !rune; ++r)
            rune = part.trimmed().compare(runes::name(r), Qt::CaseInsensitive) == 0;
        if (!rune)
            return 0;
        ++n;
    }
    return n;
}

bool partTakes(const WordNeeds::Part &p, quint64 tree) noexcept
{
    return (tree & p.accept) != 0 && (tree & p.exclude) == 0;
}

} // namespace

// The first row with the word wins, and the result has at most one bit set. A kTypeWords code that
// kTypeCodes lacks would give 0 too, and callers would take the word for an unknown one.
quint64 itemTypeBits(QStringView word) noexcept
{
    const QStringView w = word.trimmed();
    for (const TypeWord &t : kTypeWords)
        if (w.compare(QLatin1StringView(t.word), Qt::CaseInsensitive) == 0)
            return bitOf(t.code);
    return 0;
}

bool parseItemLine(QStringView line, std::vector<WordNeeds::Part> &parts)
{
    // Parts gather in a local vector and move to the caller's at the end, so a failure halfway
    // leaves `parts` as it was.
    std::vector<WordNeeds::Part> read;
    for (QStringView part : line.split(u'/')) {
        part = part.trimmed();
        WordNeeds::Part p;
        const qsizetype open = part.indexOf(u"(not ", 0, Qt::CaseInsensitive);
        if (open >= 0) {
            if (!part.endsWith(u')'))
                return false;
            // The list starts 5 characters after the bracket, past "(not ", and leaves off the
            // closing bracket, 6 in all. In "Weapons (not Orbs)" the bracket is at 8 of 18
            // characters, so sliced(13, 4) is "Orbs".
            for (QStringView excluded : part.sliced(open + 5, part.size() - open - 6).split(u',')) {
                const quint64 bits = itemTypeBits(excluded);
                if (!bits)
                    return false;
                p.exclude |= bits;
            }
            // What stands before the bracket is the accepted type; itemTypeBits() trims the blank
            // left at its end.
            part = part.first(open);
        }
        p.accept = itemTypeBits(part);
        if (!p.accept)
            return false;
        read.push_back(p);
    }
    parts = std::move(read);
    return true;
}

bool WordNeeds::takesType(const ItemBase &base) const noexcept
{
    // The kinds are a gate that the item line cannot widen: with the kind's bit unset, no part is
    // looked at. Past it, one fitting part is enough.
    if (!(kinds & runewords::kindBit(base.kind)))
        return false;
    if (parts.empty())
        return true;
    return std::any_of(parts.begin(), parts.end(), [&](const Part &p) { return partTakes(p, base.typeMask); });
}

WordNeeds wordNeeds(const runewords::RunewordTable &table, int row)
{
    WordNeeds w;
    w.kinds = table.kindMask(row);
    // The lines below are views into this string, so it has to stay alive, unchanged, to the end
    // of the function.
    const QString text = table.recipeText(row);
    const QList<QStringView> lines = linesOf(text);
    bool pastPatch = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (line.startsWith(u"Patch", Qt::CaseInsensitive))
            pastPatch = true; // the stat lines follow: none of them is an item line
        // 0 means not found yet, so the first line that gives a count or a level is kept. Both are
        // looked for in the lines after "Patch" as well.
        if (w.sockets == 0)
            w.sockets = socketLine(line);
        // levelLine() gives -1 for other lines; max() keeps that out of `level`, where 0 stands
        // for not given.
        if (w.level == 0)
            w.level = std::max(0, levelLine(line));
        // The first line is left out because it is the rune line that runeCount() reads. A line
        // that does not parse leaves the parts empty, so the next one is tried, and the first that
        // parses is kept.
        if (!pastPatch && i > 0 && w.parts.empty() && !line.isEmpty())
            parseItemLine(line, w.parts);
    }
    if (w.sockets == 0 && !lines.isEmpty())
        w.sockets = runeCount(lines.front());
    // Last resort, as a set bit counts once however often its rune is used. If this gives 0 too,
    // the word fits no base, because itemLevelForSockets() refuses 0 sockets.
    if (w.sockets == 0)
        w.sockets = std::popcount(table.runeMask(row));
    return w;
}

std::vector<WordNeeds> wordNeeds(const runewords::RunewordTable &table)
{
    std::vector<WordNeeds> out;
    out.reserve(size_t(table.count()));
    for (int row = 0; row < table.count(); ++row)
        out.push_back(wordNeeds(table, row));
    return out;
}

int itemLevelForSockets(const ItemBase &base, int sockets) noexcept
{
    if (sockets < 1 || sockets > kMaxSockets)
        return 0;
    // The starts must ascend for the first hit to be the lowest level. With starts 1, 26 and 41,
    // caps 3/4/6, own level 30 and no tighter limit, 4 sockets give 30 and 5 sockets give 41.
    for (int start : kSocketRangeStart) {
        const int level = std::max(start, base.itemLevel);
        if (base.socketLimit(level) >= sockets)
            return level;
    }
    return 0;
}

// `out` is written only after both tests have passed, so a false result leaves it as it was.
bool matchBase(const WordNeeds &word, const BaseTable &table, int row, BaseMatch &out) noexcept
{
    const ItemBase &base = table.at(row);
    if (!word.takesType(base))
        return false;
    const int from = itemLevelForSockets(base, word.sockets);
    if (from == 0)
        return false;
    out = BaseMatch{};
    out.base = row;
    out.sockets = word.sockets;
    out.itemLevelFrom = from;
    // Larzuk gives the full limit: the levels whose limit is exactly the word's sockets.
    for (size_t r = 0; r < kSocketRangeStart.size(); ++r) {
        const int start = std::max(kSocketRangeStart[r], base.itemLevel);
        const int end = r + 1 < kSocketRangeStart.size() ? kSocketRangeStart[r + 1] - 1 : kMaxItemLevel;
        // A range that ends below the base's own level holds no such item: own level 45 makes
        // 26-40 into start 45, end 40, which is skipped. Elsewhere one test at the start will do,
        // as the limit is constant within a range.
        if (start > end || base.socketLimit(start) != word.sockets)
            continue;
        if (out.larzukFrom == 0)
            out.larzukFrom = start;
        // Neighbouring ranges with the same limit merge. With limits 3, 4, 4 and starts 1, 26, 41,
        // a word of 4 sockets keeps from at 26 while to moves from 40 to kMaxItemLevel.
        out.larzukTo = end;
    }
    out.requiredLevel = std::max(base.requiredLevel, word.level);
    out.requiredStrength = base.requiredStrength;
    out.requiredDexterity = base.requiredDexterity;
    return true;
}

void basesFor(const WordNeeds &word, const BaseTable &table, std::vector<BaseMatch> &out)
{
    out.clear();
    // One BaseMatch serves all rows: matchBase() resets it before filling it, so nothing carries
    // over from the row before.
    BaseMatch m;
    for (int row = 0; row < table.count(); ++row)
        if (matchBase(word, table, row, m))
            out.push_back(m);
}

std::vector<BaseMatch> basesFor(const WordNeeds &word, const BaseTable &table)
{
    std::vector<BaseMatch> out;
    basesFor(word, table, out);
    return out;
}

int wordsFor(const std::vector<WordNeeds> &words, const ItemBase &base, int sockets, std::vector<bool> &carries)
{
    // Sized and cleared before the early return, so carries[i] can be read for each word even when
    // the result is 0.
    carries.assign(words.size(), false);
    // The base in hand has `sockets` sockets: it must be able to have them, and each word must
    // need exactly that many.
    if (sockets < 1 || sockets > base.maxSockets())
        return 0;
    const quint32 kind = runewords::kindBit(base.kind);
    int found = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const WordNeeds &w = words[i];
        // The two cheap tests come first and spare most of the work of walking the parts in
        // takesType().
        if (w.sockets != sockets || !(w.kinds & kind))
            continue;
        if (w.takesType(base)) {
            carries[i] = true;
            ++found;
        }
    }
    return found;
}

std::vector<int> wordsFor(const std::vector<WordNeeds> &words, const ItemBase &base, int sockets)
{
    std::vector<bool> carries;
    wordsFor(words, base, sockets, carries);
    std::vector<int> out;
    for (size_t i = 0; i < carries.size(); ++i)
        if (carries[i])
            out.push_back(int(i));
    return out;
}

QString itemLevelText(const BaseMatch &match)
{
    return match.itemLevelFrom > 0 ? QStringLiteral("from item level %1").arg(match.itemLevelFrom) : QString();
}

QString larzukText(const BaseMatch &match)
{
    if (match.larzukFrom == 0)
        return {};
    // Tested before the single-level case, so a span of just kMaxItemLevel reads "and up" rather
    // than as one level.
    if (match.larzukTo >= kMaxItemLevel)
        return QStringLiteral("item level %1 and up").arg(match.larzukFrom);
    if (match.larzukFrom == match.larzukTo)
        return QStringLiteral("item level %1").arg(match.larzukFrom);
    return QStringLiteral("item level %1-%2").arg(match.larzukFrom).arg(match.larzukTo);
}

} // namespace bases
