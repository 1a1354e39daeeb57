#pragma once
// A row of the Cube recipe table as a player reads it: what goes into the Cube, what comes out,
// what it adds, in which versions of the game and ladder seasons it works and from which
// difficulty on; its group; and the runes it takes, so that a stash's counts can say whether,
// and how many times, it can be done now.
//
// Words: an item is named ("Perfect Topaz", "Full Helm"), a count in front when more than one
// ("3 Flawless Topaz"); a type reads "any ..." ("any normal weapon without sockets", "3 of any
// healing potion"). A code or qualifier the program cannot name is shown as it stands in the
// table and listed in `unnamed`, never left out.

#include "libs/cube/cube_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace cube {

enum class Group { Runes, Gems, Sockets, RerollsAndUpgrades, Crafting, QuestAndPortals, Others };
inline constexpr int kGroupCount = 7;

// "Runes", "Gems", "Sockets", "Rerolls and upgrades", "Crafting", "Quest and portals", "Others".
QString groupName(Group group);

// Owned copies of the 33 runes, El ([0]) to Zod ([32]).
using RuneCounts = std::array<int, 33>;

struct RuneNeed {
    int rune = 0;  // 1..33
    int count = 0; // copies one making takes
};

struct Recipe {
    int line = 0;         // the row's line in the table's file
    QString description;  // the table's own text
    bool enabled = false;
    QString enabledCell;  // as the table marks the row: "1", "0" or empty
    Group group = Group::Others;
    QStringList inputs;   // each input in words, in the table's order
    QString output;       // the output in words
    QStringList adds;     // the modifiers in words, then the output's item level
    QString versions;     // "Classic and Lord of Destruction", "Lord of Destruction"
    QString seasons;      // "Ladder and non-ladder", "Ladder only in seasons 1-2, everywhere since season 3"
    QString difficulty;   // the lowest difficulty: "Normal", "Nightmare", "Hell"
    std::vector<RuneNeed> runes; // the runes it takes, each rune once, in the order of the inputs
    int upgradesRune = 0; // for a rune upgrade: the rune it turns into the next; 0 otherwise
    bool takesGems = false;
    QStringList unnamed;  // the codes and qualifiers it could not name, as the table writes them

    QString inputsText() const;  // the inputs joined by " + "
    QString addsText() const;    // the adds joined by "; "
    // Whether the recipe can be done with these runes, and how many times; the items that are
    // not runes are taken to be there. -1 for a recipe that takes no runes.
    int timesPossible(const RuneCounts &counts) const;
};

Recipe describe(const CubeRow &row);

// Whether the search text (as typed: "Perfect Topaz", "socket", "ber") is found in the recipe's
// inputs, output or what it adds, letter case and apostrophes aside, from the start of a word:
// "Ber" finds the Ber Rune and not an amber, "socket" finds "sockets". An empty search finds all.
bool matchesSearch(const Recipe &recipe, QStringView search);
// The words matchesSearch looks in, folded as it folds them.
QString searchText(const Recipe &recipe);
QString foldForSearch(QStringView text);
// matchesSearch on texts folded already.
bool searchFinds(QStringView foldedText, QStringView foldedSearch);
std::vector<Recipe> describeAll(const std::vector<CubeRow> &rows);

// The texts of the columns that are not inputs or outputs.
QString versionText(int version);
QString seasonText(int first, int last);
QString difficultyText(int minDifficulty);

} // namespace cube
