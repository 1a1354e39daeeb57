#pragma once
// The game's table of Horadric Cube recipes (cubemain.txt, supplied beside the program), and
// its reader.
//
// File format: the game's own table, as its data files hold it: a first line naming the
// columns, then one recipe a line; cells separated by tabs, lines ended by LF or CR LF; a cell
// may stand between double quotes (a list such as "hpot,qty=3"), "" standing for one quote
// inside. Windows-1252 text, or UTF-8 when it starts with a UTF-8 byte-order mark. The columns
// are found by their names, so that a table with more columns (the game's whole table) reads as
// well; "description", "enabled", "version", "input 1" and "output" must be there, the others
// ("firstLadderSeason", "lastLadderSeason", "min diff", "input 2".."input 7", "lvl", "plvl",
// "ilvl", "mod 1".."mod 5" with "mod N param", "mod N min" and "mod N max") may be left out,
// as older tables do, and read as empty.
//
// A damaged table is refused whole: no recipes, and one message that names the file, the line
// and the fault. A recipe list with rows silently missing would tell a player a recipe does
// not exist.

#include <QByteArray>
#include <QString>

#include <vector>

namespace cube {

inline const QString kCubeFileName = QStringLiteral("cubemain.txt");

// The game's table is some 100 KB and a thousand rows at most; the bounds keep a foreign or
// runaway file from being read at all.
inline constexpr qint64 kMaxFileBytes = qint64(2) * 1024 * 1024;
inline constexpr int kMaxRows = 4096;
inline constexpr int kMaxColumns = 512;
inline constexpr int kMaxCellChars = 1000;
inline constexpr int kInputColumns = 7;
inline constexpr int kModColumns = 5;

struct CubeMod {
    QString code;  // the property code, "res-fire"
    QString param; // its parameter (a skill number), or empty
    int min = 0;
    int max = 0;
};

struct CubeRow {
    int line = 0;         // the row's line in the file (the column names are line 1)
    QString description;  // the table's own text; shown nowhere as the recipe's words
    QString enabledCell;  // the "enabled" cell as written: "1", "0" or empty
    int version = 0;      // 0: every version of the game; 100: Lord of Destruction only
    int firstLadderSeason = 0; // 0: none
    int lastLadderSeason = 0;  // 0: none
    int minDifficulty = -1;    // 0 Normal, 1 Nightmare, 2 Hell; -1: the cell is empty
    std::vector<QString> inputs; // the input cells that are not empty, in column order
    QString output;
    int lvl = -1;  // the output's item level, its share (%) of the character's and of the
    int plvl = -1; // first input's; -1: the cell is empty
    int ilvl = -1;
    std::vector<CubeMod> mods;

    bool enabled() const { return enabledCell == QLatin1String("1"); }
};

struct CubeLoad {
    std::vector<CubeRow> rows; // empty when the table was refused
    QString problem;           // names the file and, for a damaged line, the line and the fault

    bool ok() const { return problem.isEmpty(); }
};

// Reads the bytes of a whole table; `fileName` is only used in the problem text.
CubeLoad parseCubeTable(const QByteArray &bytes, const QString &fileName);

// Reads the file (never creating it, never more than kMaxFileBytes; something there that is
// not an ordinary file is not opened) and parses it.
CubeLoad readCubeTable(const QString &path);

} // namespace cube
