#pragma once
// The drop chances as the windows show them ("1 in 62,401", "0.0016%"), the rows of "where does
// this rune drop" and the few best places for a rune. No widgets: the stash's pane and the drops
// window both read from here.

#include "libs/drops/drop_engine.h"

#include <QList>
#include <QString>

#include <vector>

namespace dropsui {

// "1 in 62,401" (English digit groups); under 1 in 10 with one decimal, "1 in 2.5"; "never" for 0.
QString oneInText(double chance);
// The chance as a percent with three significant digits, never in exponent form: "0.424%",
// "0.0000391%", "12.5%".
QString percentText(double chance);
// The difficulty as a heading says it: "Normal", "Nightmare", "Hell".
QString difficultyName(drops::Difficulty difficulty);
// "The Countess, Hell"; a monster met in many areas with its area: "Hell Cow (The Secret Cow
// Level), Hell"; a minion with its leader: "Council Member (minion of Ismail Vilehand), Hell".
QString sourceLabel(const drops::DropEngine &engine, int sourceIndex);

struct DropRow {
    int source = 0;     // index among the engine's sources
    int rune = 0;       // 1..33
    double chance = 0;  // per kill, of at least one
};

// Every source of the given difficulties that can drop one of `runes`, one row per source and
// rune, highest chance first (ties in the sources' order). Rows of chance 0 are left out.
std::vector<DropRow> dropRows(const drops::DropEngine &engine, const QList<int> &runes,
                              const QList<drops::Difficulty> &difficulties, int players, int party);

// The `count` best places to find `rune` over all difficulties, quest kills left out (a quest
// kill is had once per game's quest, not farmed), highest chance first.
std::vector<DropRow> bestPlaces(const drops::DropEngine &engine, int rune, int players, int party, int count);

// "Izual, Hell, 1 in 54,781 kills"
QString placeText(const drops::DropEngine &engine, const DropRow &row);

} // namespace dropsui
