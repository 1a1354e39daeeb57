// Arbitrary bytes as the bases table file: the loader must end, never read past the buffer,
// and either read every record or name the fault; every base it keeps must be sound, and the
// matching of a few runewords to the bases it kept must follow the socket rules worked out
// plainly here.

#include "fuzz_input.h"

#include "libs/bases/base_matching.h"
#include "libs/bases/item_bases.h"

#include <QSet>

#include <cstdint>

using fuzzinput::check;

namespace {

// Runewords of several shapes: broad types with restrictions, a class line, kinds alone.
std::vector<bases::WordNeeds> someWords()
{
    const struct {
        const char *line;
        int sockets;
        quint32 kinds;
    } shapes[] = {
        {"Weapons (not Orbs, Claws, Clubs, Daggers, Wands)/Shields", 4, 0x3FFFE},
        {"Melee Weapons (not Wands)", 3, 0x3FFFE},
        {"Paladin Shields", 4, 1u << 9},
        {"Grimoires/Shields/Shrunken Heads/Paladin Shields", 2, 1u << 9},
        {"", 6, 0x3FFFE},
        {"Barbarian Helms", 3, 1u << 2},
    };
    std::vector<bases::WordNeeds> words;
    for (const auto &s : shapes) {
        bases::WordNeeds w;
        w.sockets = s.sockets;
        w.kinds = s.kinds;
        w.level = 40;
        bases::parseItemLine(QString::fromLatin1(s.line), w.parts);
        words.push_back(w);
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy the exact size of the input, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bases::BaseLoad load = bases::parseBaseTable(bytes, QStringLiteral("Bases.csv"));
    const bases::BaseTable &table = load.bases;

    check(table.count() <= bases::kMaxRecords, "more bases than the table takes");
    check(load.kept == table.count(), "kept and count differ");
    check(load.complete() == load.problem.isEmpty(), "a problem without a fault or a fault without a problem");
    check(load.complete() || load.message().contains(QLatin1String("\"Bases.csv\"")), "the message names no file");
    check(load.outcome != bases::BaseLoad::Outcome::Failed || table.isEmpty(), "a failed load kept bases");
    check(!load.complete() || !table.isEmpty(), "a complete load of no bases");
    // The column names and each record end with CR LF; a record has 21 semicolons.
    check(qsizetype(table.count()) * 23 <= bytes.size(), "bases from too few bytes");

    QSet<QString> names;
    for (const bases::ItemBase &b : table.all()) {
        check(!b.name.trimmed().isEmpty(), "a base without a name");
        check(!names.contains(b.name.toCaseFolded()), "a name twice");
        names.insert(b.name.toCaseFolded());
        check(b.kind >= 1 && b.kind <= 17, "a kind outside 1..17");
        check(b.typeTree.value(0) == b.type, "a tree not starting with the type");
        check(b.itemLevel >= 1 && b.itemLevel <= bases::kMaxItemLevel, "an item level out of range");
        check(b.maxSockets() <= b.ownSockets && b.maxSockets() <= b.invWidth * b.invHeight, "a limit above its bounds");
        for (int level = 1; level <= bases::kMaxItemLevel; ++level) {
            const int limit = b.socketLimit(level);
            check(limit >= 0 && limit <= bases::kMaxSockets, "a limit out of range");
            check(limit <= b.maxSockets(), "a limit above the most");
        }
        check(!b.defense.present || b.defense.min <= b.defense.max, "a range the wrong way round");
    }

    const std::vector<bases::WordNeeds> words = someWords();
    std::vector<bases::BaseMatch> matches;
    for (const bases::WordNeeds &w : words) {
        bases::basesFor(w, table, matches);
        for (const bases::BaseMatch &m : matches) {
            const bases::ItemBase &b = table.at(m.base);
            check(w.takesType(b), "a match of the wrong type");
            check(m.itemLevelFrom >= b.itemLevel, "an item level below the base's own");
            check(b.socketLimit(m.itemLevelFrom) >= w.sockets, "too few sockets at the level shown");
            check(m.itemLevelFrom == b.itemLevel || b.socketLimit(m.itemLevelFrom - 1) < w.sockets,
                  "a lower item level would do");
            if (m.larzukFrom > 0)
                check(b.socketLimit(m.larzukFrom) == w.sockets && b.socketLimit(m.larzukTo) == w.sockets,
                      "Larzuk gives another count");
            check(m.requiredLevel == std::max(b.requiredLevel, w.level), "the wrong required level");
        }
    }
    // The words a base carries are the words whose list holds it.
    for (int row = 0; row < table.count() && row < 64; ++row) {
        const bases::ItemBase &b = table.at(row);
        for (int sockets = 1; sockets <= bases::kMaxSockets; ++sockets) {
            std::vector<bool> carries;
            bases::wordsFor(words, b, sockets, carries);
            for (size_t i = 0; i < words.size(); ++i) {
                bases::BaseMatch m;
                const bool listed = words[i].sockets == sockets && bases::matchBase(words[i], table, row, m);
                check(carries[i] == listed, "the words of a base and the bases of a word differ");
            }
        }
    }
    return 0;
}
