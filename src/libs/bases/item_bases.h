#pragma once
// The item bases table: one record per weapon, body armor, helm and shield base of the game
// (Bases.csv), and its loader.
//
// File format: Windows-1252 text (UTF-8 when it starts with a UTF-8 byte-order mark), one
// record per line, fields separated by semicolons, every line ended by CR LF, no quoting. The
// first line names the 22 columns (kColumns); each line after it is one base. Flags read
// "WAHR" or "FALSCH" in any letter case; a range reads "min-max"; an empty cell is "none".
//
// The socket limit of one item is the smallest of the base's own maximum, its item type's cap
// for the item's level (item levels 1-25, 26-40, 41 and up) and the squares it covers.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace bases {

inline constexpr int kColumnCount = 22;
// The column names of the first line, in order.
extern const std::array<const char *, kColumnCount> kColumns;

// The game holds under 500 bases; the bounds leave room for a modded list and keep a foreign
// or runaway file from being read at all.
inline constexpr int kMaxRecords = 4096;
inline constexpr qint64 kMaxFileBytes = qint64(1024) * 1024;

inline constexpr int kMaxItemLevel = 99;
inline constexpr int kMaxSockets = 6;
// The item levels at which the type caps' three ranges start.
inline constexpr std::array<int, 3> kSocketRangeStart{1, 26, 41};

// The file beside the program, found as the other supplied files are (datafiles::locate).
inline const QString kBasesFileName = QStringLiteral("Bases.csv");

enum class Tier : quint8 { Normal, Exceptional, Elite };
QString tierText(Tier tier); // "Normal", "Exceptional", "Elite"

// A "min-max" cell; `present` is false for an empty one.
struct Range {
    int min = 0;
    int max = 0;
    bool present = false;
    QString text() const; // "8-11", or empty
};

// Bit of a game item-type code ("weap", "mele", "ashd", ...) in ItemBase::typeMask; -1 for a
// code the matching does not know. Every code of the game's weapon and armor types is known.
int typeCodeBit(QByteArrayView code) noexcept;

struct ItemBase {
    QString name;      // "Crystal Sword"
    QString code;      // the game's three-character code, "crs"
    QString type;      // its game item type, "swor"
    int kind = 0;      // item kind 1..17 of the runeword table ("Swords" is 3)
    QString className; // "Swords", "Paladin Shields", "Barbarian Helms", "Grimoires", ...
    QStringList typeTree; // the type and all its ancestors, nearest first
    quint64 typeMask = 0; // bit typeCodeBit(c) for each code c of typeTree
    Tier tier = Tier::Normal;
    int itemLevel = 1;     // the base's own level: no item of it has a lower item level
    int requiredLevel = 0; // 0: none
    int requiredStrength = 0;
    int requiredDexterity = 0;
    int ownSockets = 0; // the base's own maximum
    int invWidth = 1;
    int invHeight = 1;
    std::array<int, 3> typeCaps{}; // the type's caps for item levels 1-25, 26-40, 41 and up
    bool canBeEthereal = false;
    QString classOnly; // the character class that alone can use it ("Paladin"), or empty
    bool expansionOnly = false;
    Range defense;
    int block = -1; // shields; -1: none
    Range damage1h;
    Range damage2h;
    Range damageThrown;

    // The most sockets an item of this base can have in item-level range 0..2 (1-25, 26-40,
    // 41 and up): the least of its own maximum, the type's cap and its squares.
    int socketLimitInRange(int range) const noexcept;
    // The same at `itemLevel`; a level below the base's own counts as its own, since no item
    // of the base has a lower one.
    int socketLimit(int itemLevel) const noexcept;
    // The most at any item level.
    int maxSockets() const noexcept;
};

class BaseTable {
public:
    BaseTable() = default;
    explicit BaseTable(std::vector<ItemBase> bases) : m_bases(std::move(bases)) {}

    int count() const noexcept { return int(m_bases.size()); }
    bool isEmpty() const noexcept { return m_bases.empty(); }
    const ItemBase &at(int row) const { return m_bases[size_t(row)]; }
    const std::vector<ItemBase> &all() const noexcept { return m_bases; }
    // The row of the base of that name, letter case and apostrophes aside; -1 when there is none.
    int indexOf(QStringView name) const noexcept;

private:
    std::vector<ItemBase> m_bases;
};

struct BaseLoad {
    enum class Outcome {
        Complete, // every record was read
        Partial,  // the records before a fault were read; `problem` says which record and why
        Failed,   // nothing could be read; `problem` says why
    };

    BaseTable bases;
    Outcome outcome = Outcome::Complete;
    QString problem; // names the file and, for a bad record, its number, its column and the fault
    int kept = 0;

    bool complete() const noexcept { return outcome == Outcome::Complete; }
    // The one message for the user: the problem and what was kept. Empty for a complete load.
    QString message() const;
};

// Parses the bytes of a whole file; `fileName` is only used in the problem text.
BaseLoad parseBaseTable(const QByteArray &bytes, const QString &fileName);

// Reads the file in one go (never creating it, never more than kMaxFileBytes) and parses it.
BaseLoad readBaseTable(const QString &path);

} // namespace bases
