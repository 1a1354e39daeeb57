/*
 * Turns a folder of tab-separated game tables into the list of sources a player can kill. One
 * loader runs in a fixed order: names, treasure classes, monsters, superuniques, areas,
 * placements. The later tables refer to rows of the earlier ones by name, and each name is looked
 * up in an index the earlier step filled. Treasure classes go straight into TablesData, while the
 * other rows are gathered in SourceTables and handed to buildSources at the end. The first fault
 * stops the load with one message, and the caller then gets no tables.
 */
#include "libs/drops/drop_tables.h"

#include "libs/common/text.h"
#include "libs/drops/drop_tables_data.h"
#include "libs/drops/table_rows.h"
#include "libs/drops/tsv_table.h"
#include "libs/platform/data_files.h"

#include <QDir>
#include <QFileInfo>

#include <initializer_list>

namespace drops {
namespace {

// Deeper than any game table's (44 in Resurrected 3.2), and a bound on a hostile one.
constexpr int kMaxDepth = 256;
// The most sources buildSources may give before run() refuses the whole folder.
constexpr int kMaxSources = 100000;
// Counts both the Item/Prob pairs of a treasure class and the monster columns of each list in
// levels.txt (mon1 to mon10, and likewise nmon and umon).
constexpr int kItemColumns = 10;

using Names = QHash<QString, QString>;

// A name from a table, as a message quotes it: on one line whatever bytes it holds.
QString quoted(const QString &name)
{
    return QLatin1Char('\'') + text::printable(name) + QLatin1Char('\'');
}

// The columns named, in order; false with the message when one is missing.
bool findColumns(const TsvTable &table, std::initializer_list<QByteArray> headings, std::vector<int> &out,
                 QString &error)
{
    // The list starts afresh on each call, so callers that need more columns collect them in a
    // second list and append that to the first.
    out.clear();
    for (const QByteArray &heading : headings) {
        const int column = table.column(heading);
        if (column < 0) {
            error = table.fault(-1, QStringLiteral("it has no column %1").arg(quoted(QString::fromLatin1(heading))));
            return false;
        }
        out.push_back(column);
    }
    return true;
}

// A blank cell is read as 0 and is no fault, and a negative number passes too, so a caller that
// cannot take one has to test for it afterwards.
bool readCount(const TsvTable &table, int row, int column, int &value, QString &error)
{
    if (parseCount(table.field(row, column), value))
        return true;
    error = table.fault(row, QStringLiteral("%1 is not a whole number of at most a billion")
                                 .arg(quoted(table.text(row, column))));
    return false;
}

// An item entry as the game reads it: without the quotes around it, and the code before any comma.
QString entryCode(QString cell)
{
    // The quotes go only as a pair, and the size test keeps a cell holding a lone quote from
    // counting as both. They go before the comma is looked for, so "abc,x=5" in quotes becomes
    // abc,x=5 and then abc.
    if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
        cell = cell.mid(1, cell.size() - 2);
    const qsizetype comma = cell.indexOf(QLatin1Char(','));
    return comma < 0 ? cell : cell.left(comma);
}

// Serves one load. Its steps share the index maps below, and a step that returns false has put its
// message in `error`. It writes into the caller's TablesData by reference, so that object must
// outlive it.
class Loader {
public:
    Loader(const QString &folder, const QString &fallback, TablesData &data)
        : m_folder(folder), m_fallback(fallback), m_data(data) {}
    bool run();
    QString error;

private:
    QString m_folder;
    QString m_fallback;
    TablesData &m_data;
    // The index maps below hold positions in these vectors, and minions, superuniques and
    // placements store such positions too. Rows are therefore only appended, never moved or
    // removed.
    SourceTables m_rows;
    // English text by key; filled before the tables are read, since a row takes its name at the
    // moment it is read.
    Names m_names;
    QHash<QString, int> m_monsterIndex;
    QHash<QString, int> m_superuniqueIndex;
    QHash<QString, int> m_areaIndex;

    QString tablePath(const char *name) const { return QDir(m_folder).filePath(QString::fromLatin1(name)); }
    QString extraPath(const QString &name, bool *own) const;
    bool readNames();
    bool readTreasureClasses();
    bool readTreasureClassRow(const TsvTable &table, int row, const std::vector<int> &columns, std::vector<int> &depth);
    bool readMonsters();
    bool readMonsterRow(const TsvTable &table, int row, const std::vector<int> &columns, TableLayout layout);
    bool treasureClassName(const TsvTable &table, int row, int column, QString &name);
    bool readSuperuniques();
    bool readAreas();
    bool readAreaRow(const TsvTable &table, int row, const std::vector<int> &columns);
    bool readPlacements();
    // A key without a text stands for itself, so a non-empty key never gives an empty name.
    // readMonsterRow relies on that.
    QString name(const QString &key) const { return m_names.value(key, key); }
};

// Names and placements: beside the tables or in the folder above, else beside the fallback
// tables or above them. `own` says whether the tables' own folders had it. Empty: nowhere.
QString Loader::extraPath(const QString &name, bool *own) const
{
    // The order is the order of preference, and extraPath tells own from fallback by position: 0
    // and 1 are the tables' own folders, 2 and 3 the fallback's.
    const QStringList folders = {m_folder, m_folder + QStringLiteral("/.."), m_fallback,
                                 m_fallback + QStringLiteral("/..")};
    for (int i = 0; i < folders.size(); ++i) {
        // An empty fallback still makes a non-empty "/.." in the last place, which would be looked
        // up from the root of the file system; hence the test on m_fallback itself.
        if (folders[i].isEmpty() || (i >= 2 && m_fallback.isEmpty()))
            continue;
        const QString path = QDir::cleanPath(QDir(folders[i]).filePath(name));
        if (QFileInfo(path).isFile()) {
            if (own)
                *own = i < 2;
            return path;
        }
    }
    return {};
}

// Missing name files are no fault, but a file that is there must be readable and have both
// columns.
bool Loader::readNames()
{
    for (const char *file : {"names-levels.tsv", "names-monsters.tsv"}) {
        const QString path = extraPath(QString::fromLatin1(file), nullptr);
        if (path.isEmpty())
            continue; // the keys stand for the names
        TsvTable table;
        std::vector<int> columns;
        if (!table.read(path, error) || !findColumns(table, {"Key", "enUS"}, columns, error))
            return false;
        for (int row = 0; row < table.rowCount(); ++row) {
            const QString key = table.text(row, columns[0]);
            const QString text = table.text(row, columns[1]).trimmed();
            // The first filled text of a key wins, within a file and across the two, so a key
            // found in both keeps the text from names-levels.tsv. Blank texts are left out so that
            // the key can stand in for them.
            if (!key.isEmpty() && !text.isEmpty() && !m_names.contains(key))
                m_names.insert(key, text);
        }
    }
    return true;
}

// Goes over the rows twice, first to number the classes and then to fill them, and at the end
// links the classes that share a group.
bool Loader::readTreasureClasses()
{
    TsvTable table;
    if (!table.read(tablePath("treasureclassex.txt"), error))
        return false;
    std::vector<int> columns;
    if (!findColumns(table, {"Treasure Class", "group", "level", "Picks", "NoDrop"}, columns, error))
        return false;
    // After the five fixed columns the pairs follow in turn, so for i counted from 0 Item is at 5
    // + 2i and Prob at 6 + 2i. Item3 is thus at 9 and Prob3 at 10, which is how
    // readTreasureClassRow finds them.
    for (int i = 1; i <= kItemColumns; ++i) {
        std::vector<int> pair;
        if (!findColumns(table, {"Item" + QByteArray::number(i), "Prob" + QByteArray::number(i)}, pair, error))
            return false;
        columns.insert(columns.end(), pair.begin(), pair.end());
    }
    // Every name first, so that an entry naming a TC below its own row is known as one.
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString name = table.text(row, columns[0]);
        if (!name.isEmpty() && !m_data.treasureClassIndex.contains(name)) {
            m_data.treasureClassIndex.insert(name, int(m_data.treasureClasses.size()));
            // Only the name and the line are set here. The line later tells the row that owns the
            // class from a second row of the same name.
            m_data.treasureClasses.push_back({name, {}, 0, 0, 0, {}, table.lineOf(row)});
        }
    }
    // Per class, how many levels of other classes lie beneath it; 0 when it holds item codes
    // alone. Shared by all the row calls, since each builds on the results of rows above it.
    std::vector<int> depth(m_data.treasureClasses.size(), 0);
    for (int row = 0; row < table.rowCount(); ++row)
        if (!readTreasureClassRow(table, row, columns, depth))
            return false;
    // Makes a forward chain through each group in the file's order. If classes 3, 5 and 9 share a
    // group, nextInGroup gives 5 for 3, 9 for 5 and -1 for 9. A class without a group also has -1.
    QHash<QString, int> lastOfGroup;
    m_data.nextInGroup.assign(m_data.treasureClasses.size(), -1);
    for (size_t i = 0; i < m_data.treasureClasses.size(); ++i) {
        const QString &group = m_data.treasureClasses[i].group;
        if (group.isEmpty())
            continue;
        // The link is set on the earlier class once the next one of its group turns up, so the
        // last of a group keeps its -1.
        if (const int last = lastOfGroup.value(group, -1); last >= 0)
            m_data.nextInGroup[size_t(last)] = int(i);
        lastOfGroup.insert(group, int(i));
    }
    return true;
}

// Fills the class that the first pass numbered. It counts on being called from the top row down:
// an entry may only name a class above it, so the depth of that class is already final.
bool Loader::readTreasureClassRow(const TsvTable &table, int row, const std::vector<int> &columns,
                                  std::vector<int> &depth)
{
    const QString name = table.text(row, columns[0]);
    const int index = m_data.treasureClassIndex.value(name, -1);
    // The blank name must be tested first, because its index is -1 and would reach outside the
    // vector. Every other name was indexed by the first pass.
    if (name.isEmpty() || m_data.treasureClasses[size_t(index)].line != table.lineOf(row))
        return true; // a blank row, or a second row of the same name, which the game never reaches
    TreasureClass &tc = m_data.treasureClasses[size_t(index)];
    tc.group = table.text(row, columns[1]).trimmed();
    // A group of 0 means the same as a blank one; without this all such classes would be chained
    // together as one group.
    if (tc.group == QLatin1String("0"))
        tc.group.clear();
    // Level and picks keep a negative number as it stands; only NoDrop, and Prob below, are
    // refused under zero.
    if (!readCount(table, row, columns[2], tc.level, error) || !readCount(table, row, columns[3], tc.picks, error)
        || !readCount(table, row, columns[4], tc.noDrop, error))
        return false;
    if (tc.noDrop < 0) {
        error = table.fault(row, QStringLiteral("NoDrop %1 is below zero").arg(tc.noDrop));
        return false;
    }
    for (int i = 0; i < kItemColumns; ++i) {
        TcEntry entry;
        entry.code = entryCode(table.text(row, columns[size_t(5 + 2 * i)]));
        // Blank entries leave no gap in the list, so a position in `entries` need not match the
        // number of the Item column. The Prob beside a blank Item is not read at all, so its
        // contents cannot fail the load.
        if (entry.code.isEmpty())
            continue;
        if (!readCount(table, row, columns[size_t(6 + 2 * i)], entry.prob, error))
            return false;
        if (entry.prob < 0) {
            error = table.fault(row, QStringLiteral("Prob%1 %2 is below zero").arg(i + 1).arg(entry.prob));
            return false;
        }
        // What is not the name of a class is taken for an item code and kept with -1; no table of
        // items is consulted here, so an unknown code is no fault.
        entry.treasureClass = m_data.treasureClassIndex.value(entry.code, -1);
        // Class 7 may name 0 to 6, but neither itself nor a later one. That rules out cycles, so
        // following entries from class to class comes to an end. An item code has -1 and passes,
        // as index is never below 0.
        if (entry.treasureClass >= index) {
            error = table.fault(row, QStringLiteral("Item%1 names the treasure class %2 of line %3, which does not "
                                                    "stand above it (a treasure class can only hold those above it)")
                                         .arg(i + 1).arg(quoted(entry.code))
                                         .arg(m_data.treasureClasses[size_t(entry.treasureClass)].line));
            return false;
        }
        // One more than the deepest class it holds: with A holding only items, B holding A and C
        // holding B, the depths are 0, 1 and 2.
        if (entry.treasureClass >= 0)
            depth[size_t(index)] = std::max(depth[size_t(index)], depth[size_t(entry.treasureClass)] + 1);
        tc.entries.push_back(std::move(entry));
    }
    // Exactly kMaxDepth is still accepted. Tested once the entries are in, when the depth of this
    // class can no longer grow.
    if (depth[size_t(index)] > kMaxDepth) {
        error = table.fault(row, QStringLiteral("its treasure classes nest more than %1 deep").arg(kMaxDepth));
        return false;
    }
    return true;
}

// A blank cell passes and leaves the name empty, meaning no treasure class. The name itself is
// stored, not its index, but after this check it is known to be in treasureClassIndex.
bool Loader::treasureClassName(const TsvTable &table, int row, int column, QString &name)
{
    name = table.text(row, column);
    if (name.isEmpty() || m_data.treasureClassIndex.contains(name))
        return true;
    error = table.fault(row, QStringLiteral("the treasure class %1 is not in treasureclassex.txt").arg(quoted(name)));
    return false;
}

// Must follow readTreasureClasses, against which the treasure class cells are checked. It also
// sets the layout that DropTables reports.
bool Loader::readMonsters()
{
    TsvTable table;
    if (!table.read(tablePath("monstats.txt"), error))
        return false;
    // The numbered heading decides: a table that has both kinds of heading is read as classic.
    const bool classic = table.column("TreasureClass1") >= 0;
    if (!classic && table.column("TreasureClass") < 0) {
        error = table.fault(-1, QStringLiteral("it has neither a column 'TreasureClass' (Resurrected) nor "
                                               "'TreasureClass1' (classic)"));
        return false;
    }
    m_data.layout = classic ? TableLayout::Classic : TableLayout::Resurrected;
    std::vector<int> columns;
    if (!findColumns(table, {"Id", "NameStr", "Level", "Level(N)", "Level(H)", "minion1", "minion2"}, columns, error))
        return false;
    // Appends four columns per difficulty after the seven fixed ones, in the order of TcColumn, so
    // column k of difficulty d is at 7 + 4d + k. For Hell's second column (d = 2, k = 1) that is
    // 16. Both layouts fill the same places, so readMonsterRow need not tell them apart.
    for (const char *suffix : {"", "(N)", "(H)"}) {
        std::vector<int> tcs;
        const bool found = classic ? findColumns(table, {QByteArray("TreasureClass1") + suffix,
                                                         QByteArray("TreasureClass2") + suffix,
                                                         QByteArray("TreasureClass3") + suffix,
                                                         QByteArray("TreasureClass4") + suffix}, tcs, error)
                                   : findColumns(table, {QByteArray("TreasureClass") + suffix,
                                                         QByteArray("TreasureClassChamp") + suffix,
                                                         QByteArray("TreasureClassUnique") + suffix,
                                                         QByteArray("TreasureClassQuest") + suffix}, tcs, error);
        if (!found)
            return false;
        columns.insert(columns.end(), tcs.begin(), tcs.end());
    }
    // All Ids are numbered before any row is read, since a monster may have a minion that stands
    // further down.
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString id = table.text(row, columns[0]);
        if (!id.isEmpty() && !m_monsterIndex.contains(id)) {
            m_monsterIndex.insert(id, int(m_rows.monsters.size()));
            // The name stays empty until readMonsterRow has been there, and that marks the row as
            // not yet read.
            m_rows.monsters.push_back({id, {}, {}, {}, {}});
        }
    }
    for (int row = 0; row < table.rowCount(); ++row)
        if (!readMonsterRow(table, row, columns, m_data.layout))
            return false;
    return true;
}

bool Loader::readMonsterRow(const TsvTable &table, int row, const std::vector<int> &columns, TableLayout)
{
    const QString id = table.text(row, columns[0]);
    const int index = m_monsterIndex.value(id, -1);
    // Only a blank Id gets here, as the loop in readMonsters indexed all the others.
    if (index < 0)
        return true;
    MonsterRow &m = m_rows.monsters[size_t(index)];
    // Holds because the name set below is never empty: it is the English text, else the key, else
    // the Id. The first row of an Id therefore wins.
    if (!m.name.isEmpty())
        return true; // a second row of the same Id
    const QString key = table.text(row, columns[1]);
    m.name = key.isEmpty() ? id : name(key);
    for (int d = 0; d < kDifficultyCount; ++d) {
        if (!readCount(table, row, columns[size_t(2 + d)], m.level[size_t(d)], error))
            return false;
        for (int k = 0; k < kTcColumns; ++k)
            if (!treasureClassName(table, row, columns[size_t(7 + 4 * d + k)], m.treasureClass[size_t(d)][size_t(k)]))
                return false;
    }
    // Both columns are kept as they are: one monster named in both gives its index twice. An
    // unknown minion refuses the table, so buildSources gets only valid indexes.
    for (const int column : {columns[5], columns[6]}) {
        const QString minion = table.text(row, column);
        if (minion.isEmpty())
            continue;
        const int which = m_monsterIndex.value(minion, -1);
        if (which < 0) {
            error = table.fault(row, QStringLiteral("its minion %1 is not in monstats.txt").arg(quoted(minion)));
            return false;
        }
        m.minions.push_back(which);
    }
    return true;
}

// Needs the monsters and the treasure classes to be read already: the Class of a row becomes an
// index of the monsters, and its TC names are checked against the classes.
bool Loader::readSuperuniques()
{
    TsvTable table;
    std::vector<int> c;
    if (!table.read(tablePath("superuniques.txt"), error)
        || !findColumns(table, {"Superunique", "Name", "Class", "MaxGrp", "TC", "TC(N)", "TC(H)"}, c, error))
        return false;
    for (int row = 0; row < table.rowCount(); ++row) {
        SuperuniqueRow s;
        s.id = table.text(row, c[0]);
        const QString monster = table.text(row, c[2]);
        if (s.id.isEmpty() || monster.isEmpty() || m_superuniqueIndex.contains(s.id))
            continue; // a heading row such as "Expansion", or a second row of the same name
        s.monster = m_monsterIndex.value(monster, -1);
        if (s.monster < 0) {
            error = table.fault(row, QStringLiteral("its Class %1 is not in monstats.txt").arg(quoted(monster)));
            return false;
        }
        const QString key = table.text(row, c[1]);
        s.name = key.isEmpty() ? s.id : name(key);
        if (!readCount(table, row, c[3], s.maxGroup, error))
            return false;
        for (int d = 0; d < kDifficultyCount; ++d)
            if (!treasureClassName(table, row, c[size_t(4 + d)], s.treasureClass[size_t(d)]))
                return false;
        // The size before the push is the position the row will get. The id is copied into the
        // index first, because the move on the next line takes it out of `s`.
        m_superuniqueIndex.insert(s.id, int(m_rows.superuniques.size()));
        m_rows.superuniques.push_back(std::move(s));
    }
    return true;
}

// Needs the monster index, since the monster lists are turned into positions in it.
bool Loader::readAreas()
{
    TsvTable table;
    if (!table.read(tablePath("levels.txt"), error))
        return false;
    // Told from this table's own headings, not from the layout found in monstats.txt.
    const bool classic = table.column("MonLvl2Ex") >= 0;
    std::vector<int> columns;
    // Either way the five columns are id, name key and the levels of the three difficulties in
    // order, so readAreaRow uses one set of positions.
    const bool found = classic ? findColumns(table, {"Name", "LevelName", "MonLvl1Ex", "MonLvl2Ex", "MonLvl3Ex"},
                                             columns, error)
                               : findColumns(table, {"Name", "LevelName", "MonLvlEx", "MonLvlEx(N)", "MonLvlEx(H)"},
                                             columns, error);
    if (!found)
        return false;
    // The lists come in the order of MonsterList, ten columns each after the first five. The third
    // column of the second list, nmon3, is therefore at 5 + 1 * 10 + 2 = 17.
    for (const char *list : {"mon", "nmon", "umon"}) {
        for (int i = 1; i <= kItemColumns; ++i) {
            std::vector<int> one;
            if (!findColumns(table, {QByteArray(list) + QByteArray::number(i)}, one, error))
                return false;
            columns.push_back(one[0]);
        }
    }
    for (int row = 0; row < table.rowCount(); ++row)
        if (!readAreaRow(table, row, columns))
            return false;
    return true;
}

// A blank or repeated name is passed over, so the first row of an area wins. The area is indexed
// only after all its cells have been accepted.
bool Loader::readAreaRow(const TsvTable &table, int row, const std::vector<int> &columns)
{
    AreaRow area;
    area.id = table.text(row, columns[0]);
    if (area.id.isEmpty() || m_areaIndex.contains(area.id))
        return true;
    const QString key = table.text(row, columns[1]).trimmed(); // classic writes one key with a blank after it
    area.name = key.isEmpty() ? area.id : name(key);
    for (int d = 0; d < kDifficultyCount; ++d)
        if (!readCount(table, row, columns[size_t(2 + d)], area.level[size_t(d)], error))
            return false;
    for (int list = 0; list < kMonsterLists; ++list) {
        for (int i = 0; i < kItemColumns; ++i) {
            const QString id = table.text(row, columns[size_t(5 + list * kItemColumns + i)]);
            if (id.isEmpty())
                continue;
            const int monster = m_monsterIndex.value(id, -1);
            if (monster < 0) {
                error = table.fault(row, QStringLiteral("the monster %1 is not in monstats.txt").arg(quoted(id)));
                return false;
            }
            auto &monsters = area.monsters[size_t(list)];
            // Keeps each monster once per list, in the order of its first column. A list has ten
            // columns at most, so a plain search will do.
            if (std::find(monsters.begin(), monsters.end(), monster) == monsters.end())
                monsters.push_back(monster);
        }
    }
    m_areaIndex.insert(area.id, int(m_rows.areas.size()));
    m_rows.areas.push_back(std::move(area));
    return true;
}

// Where bosses, superuniques and an extra spawn are, and which areas are Hell's alone. Taken from
// the fallback folder, a line naming what these tables lack is passed over.
bool Loader::readPlacements()
{
    bool own = false;
    const QString path = extraPath(QStringLiteral("placements.tsv"), &own);
    // Without a placements file the load still succeeds, with no placements and no area marked as
    // Hell's alone.
    if (path.isEmpty())
        return true;
    TsvTable table;
    std::vector<int> c;
    if (!table.read(path, error) || !findColumns(table, {"Kind", "Monster", "Level"}, c, error))
        return false;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString kind = table.text(row, c[0]);
        const QString who = table.text(row, c[1]);
        // An unknown level gives -1 here and is judged further down, since whether it is a fault
        // depends on the folder the file came from.
        const int area = m_areaIndex.value(table.text(row, c[2]), -1);
        PlacementRow p;
        p.area = area;
        // This kind marks an area and makes no placement; its Monster cell is not looked at.
        if (kind == QLatin1String("hell-only level")) {
            if (area >= 0)
                m_rows.areas[size_t(area)].hellOnly = true;
            else if (own)
                return (error = table.fault(row, QStringLiteral("the level is not in levels.txt")), false);
            continue;
        }
        // `who` is a position among the superuniques for this kind and among the monsters for the
        // other two, so it means nothing without `kind`.
        if (kind == QLatin1String("superunique")) {
            p.kind = PlacementRow::Kind::Superunique;
            p.who = m_superuniqueIndex.value(who, -1);
        } else if (kind == QLatin1String("boss") || kind == QLatin1String("regular")) {
            p.kind = kind == QLatin1String("boss") ? PlacementRow::Kind::Boss : PlacementRow::Kind::Regular;
            p.who = m_monsterIndex.value(who, -1);
        } else {
            // An unknown kind is refused from the fallback folder as well: it is a fault of the
            // file, not something these tables lack.
            error = table.fault(row, QStringLiteral("the kind %1 is none of boss, superunique, regular and "
                                                    "hell-only level").arg(quoted(kind)));
            return false;
        }
        // Only rows with both indexes valid are kept. Otherwise a file found with the tables is at
        // fault, while a fallback file may well speak of monsters or levels they do not have.
        if (p.who >= 0 && area >= 0)
            m_rows.placements.push_back(p);
        else if (own)
            return (error = table.fault(row, QStringLiteral("%1 or its level is not in these tables").arg(quoted(who))),
                    false);
    }
    return true;
}

bool Loader::run()
{
    // The order matters, as each step looks things up in what the earlier ones filled. The chain
    // stops at the first failure, so `error` keeps the message of that step.
    if (!readNames() || !readTreasureClasses() || !readMonsters() || !readSuperuniques() || !readAreas()
        || !readPlacements())
        return false;
    // Runs last because it needs all the rows at once. It gives no message of its own, only false
    // for too many, so the message is written here.
    if (!buildSources(m_rows, m_data, kMaxSources)) {
        error = QStringLiteral("The drop tables in %1 cannot be read: they give more than %2 sources to kill, "
                               "more than any game has.").arg(QDir::toNativeSeparators(m_folder)).arg(kMaxSources);
        return false;
    }
    return true;
}

} // namespace

DropTables::DropTables(std::unique_ptr<TablesData> data) : m_data(std::move(data)) {}
// Defined here rather than in the header, where TablesData is only declared: the unique_ptr needs
// the full type to delete it.
DropTables::~DropTables() = default;
QString DropTables::folder() const { return m_data->folder; }
TableLayout DropTables::layout() const { return m_data->layout; }
// The reference is good only as long as this DropTables is, so a caller must hold on to the shared
// pointer while using the list.
const QList<DropSource> &DropTables::sources() const { return m_data->sources; }

// On failure the half-filled data is dropped with the local pointer, so the caller gets either
// complete tables or an error.
DropTablesLoad loadDropTables(const QString &folder, const QString &fallbackNamesAndPlacementsFolder)
{
    auto data = std::make_unique<TablesData>();
    data->folder = folder;
    // The loader fills *data in place. Moving the unique_ptr afterwards hands over the same
    // object, and the loader is no longer used by then.
    Loader loader(folder, fallbackNamesAndPlacementsFolder, *data);
    if (!loader.run())
        return {nullptr, loader.error};
    return {std::make_shared<const DropTables>(std::move(data)), {}};
}

// Only puts the path together; whether the subfolder exists shows when the tables are loaded.
QString shippedTablesFolder(GameTables game)
{
    const QString folder = datafiles::locate(QStringLiteral("drops"));
    return folder + (game == GameTables::Resurrected32 ? QStringLiteral("/resurrected-3.2")
                                                       : QStringLiteral("/classic-1.14d"));
}

} // namespace drops
