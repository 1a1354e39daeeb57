/*
 * Turns rows of the Cube recipe table into the words a player reads, then answers two questions
 * about the result: how often given runes allow it, and whether a search finds it. `describe`
 * drives the work: `readCell` takes each input and the output apart into a `Cell`, the word
 * builders phrase it, and `groupOf` picks a group from the output and the modifiers. The builders
 * share the recipe's `unnamed` list by reference, each appending what it could not name. Searching
 * compares folded text, so both sides must pass through `foldForSearch` before `searchFinds` sees
 * them.
 */
#include "libs/cube/cube_recipe.h"

#include "libs/cube/cube_codes.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace cube {

namespace {

// How a qualifier of an input or output reads: an adjective before the noun (ordered by
// `rank`: ethereal, then tier, then quality, as "exceptional unique weapon") or a phrase after it.
struct Qualifier {
    const char *code;
    const char *words;
    int rank; // 0..2 an adjective; 3 a phrase after the noun
};

// A new adjective needs a rank from 0 to 2: `readCell` puts those before the noun, sorted by rank,
// and sends rank 3 behind it in the order the cell gives.
constexpr Qualifier kQualifiers[] = {
    {"eth", "ethereal", 0},
    {"bas", "normal-tier", 1}, {"exc", "exceptional", 1}, {"eli", "elite", 1},
    {"low", "low quality", 2}, {"nor", "normal", 2}, {"hiq", "superior", 2}, {"mag", "magic", 2},
    {"rar", "rare", 2}, {"set", "set", 2}, {"uni", "unique", 2}, {"crf", "crafted", 2}, {"tmp", "tempered", 2},
    {"nos", "without sockets", 3}, {"sock", "with sockets", 3}, {"noe", "not ethereal", 3},
    {"nru", "not a runeword", 3}, {"upg", "(or its exceptional or elite version)", 3},
};

// What an output qualifier does to the item that comes out of the Cube.
constexpr Qualifier kChanges[] = {
    {"rep", "repaired", 3}, {"rch", "recharged", 3}, {"mod", "its modifiers kept", 3},
    {"uns", "its sockets emptied (what was in them is destroyed)", 3},
};

// The result points into one of the constant tables above, so nobody frees it; null means no code
// equals the text exactly, letter case included.
const Qualifier *qualifier(const Qualifier *begin, const Qualifier *end, QStringView code)
{
    const auto it = std::find_if(begin, end, [code](const Qualifier &q) { return code == QLatin1String(q.code); });
    return it == end ? nullptr : it;
}

// Reads "key=number". A missing '=', a negative number or text that is no number gives nothing, so
// "qty=-1" or "qty=x" ends among the unknown parts in `readCell` and stays visible to the player.
std::optional<int> valueOf(QStringView part, QStringView key)
{
    // The size test must come before `part[key.size()]`, which would otherwise read past the end
    // for a part that is just the key, such as "sock".
    if (!part.startsWith(key) || part.size() <= key.size() || part[key.size()] != u'=')
        return std::nullopt;
    bool ok = false;
    const int value = part.sliced(key.size() + 1).toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

QString socketsText(int n)
{
    return n == 1 ? QStringLiteral("1 socket") : QStringLiteral("%1 sockets").arg(n);
}

// One cell of the table ("weap,nor,nos", "hpot,qty=3") taken apart.
struct Cell {
    QString code;
    int count = 1;
    std::vector<std::pair<int, QString>> adjectives; // (rank, words)
    QStringList after;   // phrases after the noun
    QStringList changes; // what an output qualifier does (only for outputs)
    // -1 marks a part the cell does not carry; 0 is a value `valueOf` accepts, so tests for
    // presence are written `>= 0`.
    int prefix = -1, suffix = -1, sockets = -1, level = -1;
    bool refill = false; // qty=255 on an output: the stack filled up
    QStringList unknown;

    // Asks by the displayed words, not by the table's code. `groupOf` relies on this, so rewording
    // "crafted", "exceptional", "elite" or the emptied-sockets phrase in the tables above needs
    // the same change there, or recipes move to another group with no compile error.
    bool has(const char *words) const
    {
        return std::any_of(adjectives.begin(), adjectives.end(), [words](const auto &a) { return a.second == QLatin1String(words); })
            || after.contains(QLatin1String(words)) || changes.contains(QLatin1String(words));
    }
};

// The first part is the code and the rest are qualifiers in any order. "weap,nor,nos" gives code
// "weap", adjective "normal" and the phrase "without sockets". `output` widens what is understood:
// the refill quantity and the `kChanges` words count only there.
Cell readCell(const QString &text, bool output)
{
    Cell cell;
    const QStringList parts = text.split(u',');
    cell.code = parts.value(0).trimmed();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty())
            continue;
        if (const auto n = valueOf(part, u"qty")) {
            // 255 means a refill only on an output; on an input it stays a plain count. Other
            // quantities are raised to at least 1, which also keeps the division in
            // `Recipe::timesPossible` away from zero.
            if (output && *n == 255)
                cell.refill = true;
            else
                cell.count = std::max(1, *n);
        } else if (const auto p = valueOf(part, u"pre")) {
            cell.prefix = *p;
        } else if (const auto s = valueOf(part, u"suf")) {
            cell.suffix = *s;
        } else if (const auto k = valueOf(part, u"sock")) {
            cell.sockets = *k;
        } else if (const auto l = valueOf(part, u"lvl")) {
            // A bare "sock" has no '=' and so fails the value test above, falling through to
            // `kQualifiers`, where it reads "with sockets".
            cell.level = *l;
        } else if (const Qualifier *q = qualifier(std::begin(kQualifiers), std::end(kQualifiers), part)) {
            if (q->rank < 3)
                cell.adjectives.emplace_back(q->rank, QString::fromUtf8(q->words));
            else
                cell.after << QString::fromUtf8(q->words);
        } else if (const Qualifier *c = output ? qualifier(std::begin(kChanges), std::end(kChanges), part) : nullptr) {
            cell.changes << QString::fromUtf8(c->words);
        } else {
            // An output-only word such as "rep" on an input also ends here, since `kChanges` is
            // not consulted for inputs.
            cell.unknown << part;
        }
    }
    // Puts adjectives in reading order whatever order the cell has: "weap,uni,exc" holds ranks 2
    // and 1 and comes out as exceptional, then unique. Being stable, the sort leaves words of
    // equal rank as the cell lists them.
    std::stable_sort(cell.adjectives.begin(), cell.adjectives.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    if (cell.sockets >= 0)
        cell.after << QStringLiteral("with %1").arg(socketsText(cell.sockets));
    return cell;
}

QString adjectivesOf(const Cell &cell)
{
    QString words;
    for (const auto &[rank, text] : cell.adjectives)
        words += text + u' ';
    return words;
}

// "3 Flawless Topaz", "magic Full Helm (or its ...)", "any normal weapon without sockets",
// "3 of any healing potion"; a code without a name stands as it is.
QString inputWords(const Cell &cell, QStringList &unnamed)
{
    // An item name wins over a type name, and only a type gets "any". The raw code is the last
    // resort, and it is the one case that goes into `unnamed` here.
    QString noun = itemName(cell.code);
    bool type = false;
    if (noun.isEmpty()) {
        noun = typeName(cell.code);
        type = !noun.isEmpty();
    }
    if (noun.isEmpty()) {
        noun = cell.code;
        unnamed << cell.code;
    }
    QString words = adjectivesOf(cell) + noun;
    // The count reads differently for the two kinds: "hpot,qty=3" becomes "3 of any healing
    // potion", while a named item just takes "3 " in front.
    if (type)
        words = (cell.count > 1 ? QStringLiteral("%1 of any ").arg(cell.count) : QStringLiteral("any ")) + words;
    else if (cell.count > 1)
        words = QStringLiteral("%1 ").arg(cell.count) + words;
    for (const QString &phrase : cell.after)
        words += u' ' + phrase;
    for (const QString &u : cell.unknown) {
        words += QStringLiteral(" [%1]").arg(u);
        unnamed << u;
    }
    return words;
}

QString affixPhrase(bool prefix, int id, QStringList &unnamed)
{
    const QString name = affixName(prefix, id);
    const QString kind = prefix ? QStringLiteral("prefix") : QStringLiteral("suffix");
    if (name.isEmpty()) {
        // Rebuilds the qualifier as the table writes it, for example "pre=12", so the entry in
        // `unnamed` can be found in the file; the visible phrase says "with prefix 12".
        unnamed << QStringLiteral("%1=%2").arg(prefix ? QStringLiteral("pre") : QStringLiteral("suf")).arg(id);
        return QStringLiteral("with %1 %2").arg(kind).arg(id);
    }
    return QStringLiteral("with the %1 \"%2\"").arg(kind, name);
}

// The noun phrase of an output: "the same item", "a new magic item of the same base",
// "magic Amulet", "a magic polearm (any base)", "Red Portal to the Colossal Summit".
QString outputNoun(const Cell &cell, QStringList &unnamed)
{
    // The two codes that refer back to an input are handled before any name lookup. Adjectives are
    // left out for "useitem" because `outputWords` adds them as changes, whereas "usetype" takes
    // them into the noun.
    if (cell.code == u"useitem")
        return QStringLiteral("the same item");
    if (cell.code == u"usetype")
        return QStringLiteral("a new %1item of the same base").arg(adjectivesOf(cell));
    if (isPortal(cell.code)) {
        QString words = itemName(cell.code);
        // For a portal, the level is the number of the area it leads to, which is why
        // `outputWords` leaves portals out when it writes an item level.
        if (cell.level >= 0) {
            const QString area = areaName(cell.level);
            if (area.isEmpty())
                unnamed << QStringLiteral("lvl=%1").arg(cell.level);
            words += QStringLiteral(" to ") + (area.isEmpty() ? QStringLiteral("area %1").arg(cell.level) : area);
        }
        return words;
    }
    if (QString item = itemName(cell.code); !item.isEmpty())
        return (cell.count > 1 ? QStringLiteral("%1 ").arg(cell.count) : QString()) + adjectivesOf(cell) + item;
    if (QString type = typeName(cell.code); !type.isEmpty())
        return QStringLiteral("a %1%2 (any base)").arg(adjectivesOf(cell), type);
    unnamed << cell.code;
    return adjectivesOf(cell) + cell.code;
}

QString outputWords(const Cell &cell, QStringList &unnamed)
{
    // The noun comes first and everything else follows as comma-separated parts: "useitem,exc,rep"
    // gives "the same item, made exceptional, repaired".
    QStringList parts{outputNoun(cell, unnamed)};
    if (cell.code == u"useitem") {
        // On the item kept, a quality or tier is what it is made into.
        for (const auto &[rank, text] : cell.adjectives)
            parts << QStringLiteral("made %1").arg(text);
    }
    parts << cell.after << cell.changes;
    if (cell.refill)
        parts << QStringLiteral("its quantity refilled");
    if (cell.level >= 0 && !isPortal(cell.code))
        parts << QStringLiteral("item level %1").arg(cell.level);
    if (cell.prefix >= 0)
        parts << affixPhrase(true, cell.prefix, unnamed);
    if (cell.suffix >= 0)
        parts << affixPhrase(false, cell.suffix, unnamed);
    for (const QString &u : cell.unknown) {
        parts << QStringLiteral("[%1]").arg(u);
        unnamed << u;
    }
    return parts.join(QStringLiteral(", "));
}

// "Item level: 50% of the character's level + 50% of the item's level".
QString itemLevelText(const CubeRow &row)
{
    // Each share is optional and only values above 0 count, so both an empty cell, read as -1, and
    // a written 0 drop out. With none left the result is empty and `describe` adds no line.
    QStringList parts;
    if (row.lvl > 0)
        parts << QString::number(row.lvl);
    if (row.plvl > 0)
        parts << QStringLiteral("%1% of the character's level").arg(row.plvl);
    if (row.ilvl > 0)
        parts << QStringLiteral("%1% of the item's level").arg(row.ilvl);
    return parts.isEmpty() ? QString() : QStringLiteral("Item level: ") + parts.join(QStringLiteral(" + "));
}

// The first matching rule decides, so the order matters. A "usetype" output that also adds sockets
// goes to Sockets because that test stands before the reroll test, and a "useitem" with a given
// prefix is Crafting even if the row adds sockets.
Group groupOf(const Cell &out, const CubeRow &row)
{
    if (isPortal(out.code) || isQuestItem(out.code))
        return Group::QuestAndPortals;
    if (runeOf(out.code))
        return Group::Runes;
    if (isGem(out.code))
        return Group::Gems;
    if (out.has("crafted") || out.code.startsWith(QLatin1String("Crafted ")) || (out.code == u"useitem" && out.prefix >= 0))
        return Group::Crafting;
    const bool sockets = std::any_of(row.mods.begin(), row.mods.end(), [](const CubeMod &m) { return m.code == u"sock"; });
    if (sockets || out.sockets >= 0 || out.has("its sockets emptied (what was in them is destroyed)"))
        return Group::Sockets;
    // A reroll leaves the affixes open; a "usetype" output with a fixed prefix or suffix does not
    // count as one and falls through to Others, unless an earlier rule took it.
    if (out.code == u"usetype" && out.prefix < 0 && out.suffix < 0)
        return Group::RerollsAndUpgrades;
    if (out.code == u"useitem" && (out.has("exceptional") || out.has("elite")))
        return Group::RerollsAndUpgrades;
    return Group::Others;
}

} // namespace

QString groupName(Group group)
{
    switch (group) {
    case Group::Runes: return QStringLiteral("Runes");
    case Group::Gems: return QStringLiteral("Gems");
    case Group::Sockets: return QStringLiteral("Sockets");
    case Group::RerollsAndUpgrades: return QStringLiteral("Rerolls and upgrades");
    case Group::Crafting: return QStringLiteral("Crafting");
    case Group::QuestAndPortals: return QStringLiteral("Quest and portals");
    case Group::Others: return QStringLiteral("Others");
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new group lacks a name.
    return {};
}

// The table reader turns an empty version cell into 0, so such a row reads as working in both
// games.
QString versionText(int version)
{
    if (version == 0)
        return QStringLiteral("Classic and Lord of Destruction");
    if (version == 100)
        return QStringLiteral("Lord of Destruction");
    return QStringLiteral("Version %1").arg(version);
}

// 0 or less means that end is not set. With 1 and 2 the text is "Ladder only in seasons 1-2,
// everywhere since season 3"; with 0 and 5 it is "Ladder only up to season 5, everywhere since
// season 6".
QString seasonText(int first, int last)
{
    if (first <= 0 && last <= 0)
        return QStringLiteral("Ladder and non-ladder");
    if (last <= 0)
        return QStringLiteral("Ladder only, from season %1").arg(first);
    const QString since = QStringLiteral(", everywhere since season %1").arg(last + 1);
    if (first <= 0)
        return QStringLiteral("Ladder only up to season %1").arg(last) + since;
    if (first == last)
        return QStringLiteral("Ladder only in season %1").arg(first) + since;
    return QStringLiteral("Ladder only in seasons %1-%2").arg(first).arg(last) + since;
}

QString difficultyText(int minDifficulty)
{
    // An empty cell arrives as -1 and shares the default with 0.
    switch (minDifficulty) {
    case 1: return QStringLiteral("Nightmare");
    case 2: return QStringLiteral("Hell");
    default: return QStringLiteral("Normal");
    }
}

QString Recipe::inputsText() const
{
    return inputs.join(QStringLiteral(" + "));
}

QString Recipe::addsText() const
{
    return adds.join(QStringLiteral("; "));
}

int Recipe::timesPossible(const RuneCounts &counts) const
{
    if (runes.empty())
        return -1;
    // Starts at the largest int so that the first rune sets the limit, and the scarcest rune then
    // decides. Needing 3 of one rune with 7 owned and 1 of another with 5 owned gives min(7 / 3, 5
    // / 1) = 2. A negative count is taken as 0.
    int times = INT_MAX;
    for (const RuneNeed &need : runes)
        times = std::min(times, std::max(0, counts[size_t(need.rune - 1)]) / need.count);
    return times;
}

Recipe describe(const CubeRow &row)
{
    Recipe r;
    r.line = row.line;
    r.description = row.description;
    r.enabled = row.enabled();
    r.enabledCell = row.enabledCell;
    for (const QString &text : row.inputs) {
        const Cell cell = readCell(text, false);
        r.inputs << inputWords(cell, r.unnamed);
        if (const int rune = runeOf(cell.code)) {
            // Merges repeated runes into one need: inputs "r01" and "r01,qty=2" become a single
            // entry with count 3. Separate entries would each be checked against the full stock in
            // `timesPossible` and overstate the result.
            auto need = std::find_if(r.runes.begin(), r.runes.end(), [rune](const RuneNeed &n) { return n.rune == rune; });
            if (need == r.runes.end())
                r.runes.push_back({rune, cell.count});
            else
                need->count += cell.count;
        }
        r.takesGems = r.takesGems || isGem(cell.code) || isGemType(cell.code);
    }
    const Cell out = readCell(row.output, true);
    r.output = outputWords(out, r.unnamed);
    for (const CubeMod &mod : row.mods) {
        QString words = modText(mod);
        // Without words for the modifier, its code, parameter and range are shown raw, so the
        // player still sees that the recipe adds something.
        if (words.isEmpty()) {
            words = mod.param.isEmpty() ? QStringLiteral("%1 %2").arg(mod.code, rangeText(mod.min, mod.max))
                                        : QStringLiteral("%1 (%2) %3").arg(mod.code, mod.param, rangeText(mod.min, mod.max));
            r.unnamed << mod.code;
        }
        r.adds << words;
    }
    if (const QString level = itemLevelText(row); !level.isEmpty())
        r.adds << level;
    r.versions = versionText(row.version);
    r.seasons = seasonText(row.firstLadderSeason, row.lastLadderSeason);
    r.difficulty = difficultyText(row.minDifficulty);
    r.group = groupOf(out, row);
    // Needs the group set just above. One kind of rune must go in and its direct successor come
    // out: three "r01" giving "r02" sets this to 1. Other inputs, such as a gem, do not matter.
    if (r.group == Group::Runes && r.runes.size() == 1 && runeOf(out.code) == r.runes.front().rune + 1)
        r.upgradesRune = r.runes.front().rune;
    // Keeps the first of each entry, so the order stays inputs, output, modifiers.
    r.unnamed.removeDuplicates();
    return r;
}

QString foldForSearch(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text) {
        // Apostrophes of any kind are left out, so that "khalims" finds Khalim's Will.
        if (c == u'\'' || c == u'\u2019' || c == u'\u2018' || c == u'`')
            continue;
        folded += c.toCaseFolded();
    }
    // Trims the ends and turns each run of white space into one blank, so extra blanks typed in a
    // search do no harm.
    return folded.simplified();
}

QString searchText(const Recipe &recipe)
{
    return foldForSearch(QStringList{recipe.inputsText(), recipe.output, recipe.addsText()}.join(u'\n'));
}

bool searchFinds(QStringView text, QStringView wanted)
{
    if (wanted.isEmpty())
        return true;
    // Steps on by one character after a hit inside a word, so a later hit still counts. Seeking
    // "ber" in "amber ber rune", the hit at 2 follows an 'm' and is passed over; the one at 6
    // follows a blank and matches.
    for (qsizetype at = text.indexOf(wanted); at >= 0; at = text.indexOf(wanted, at + 1))
        if (at == 0 || !text[at - 1].isLetterOrNumber())
            return true;
    return false;
}

bool matchesSearch(const Recipe &recipe, QStringView search)
{
    // Folds the whole recipe again on each call; for repeated searches, keep the result of
    // `searchText` and call `searchFinds` with a folded search.
    return searchFinds(searchText(recipe), foldForSearch(search));
}

std::vector<Recipe> describeAll(const std::vector<CubeRow> &rows)
{
    std::vector<Recipe> recipes;
    recipes.reserve(rows.size());
    for (const CubeRow &row : rows)
        recipes.push_back(describe(row));
    return recipes;
}

} // namespace cube
