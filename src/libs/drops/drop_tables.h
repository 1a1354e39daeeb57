#pragma once
// The game's drop tables (treasure classes, monsters, superuniques, areas), read from a folder in
// either layout the game has used: Resurrected's columns or classic 1.10-1.14's. What they hold
// becomes the list of sources a player can kill; DropEngine answers the chances.

#include "libs/drops/drop_source.h"

#include <QList>
#include <QString>

#include <memory>

namespace drops {

struct TablesData;

// The tables as read, and the sources they give. Made only by loadDropTables.
class DropTables {
public:
    explicit DropTables(std::unique_ptr<TablesData> data);
    ~DropTables();
    DropTables(const DropTables &) = delete;
    DropTables &operator=(const DropTables &) = delete;

    QString folder() const;
    TableLayout layout() const;
    const QList<DropSource> &sources() const;
    const TablesData &data() const { return *m_data; }

private:
    std::unique_ptr<TablesData> m_data;
};

struct DropTablesLoad {
    std::shared_ptr<const DropTables> tables; // null when the folder was refused
    QString error;                            // then: one line naming the file (and line) and why
};

// Reads treasureclassex.txt, monstats.txt, superuniques.txt and levels.txt from `folder`; the
// layout is known by their headings. The English names (names-levels.tsv, names-monsters.tsv)
// and placements.tsv are taken from `folder` or the folder above it; when neither has them, from
// `fallbackNamesAndPlacementsFolder` or the folder above that (pass a shipped tables folder, so
// that a mod's `excel` folder takes the shipped names and placements).
DropTablesLoad loadDropTables(const QString &folder, const QString &fallbackNamesAndPlacementsFolder);

enum class GameTables { Resurrected32, Classic114d };

// The folder of the tables supplied with the program ("drops/resurrected-3.2", "drops/classic-1.14d"),
// found as the other data files are: in the current folder first, then beside the program, then in
// the installed data folder. When found nowhere, the relative name itself.
QString shippedTablesFolder(GameTables game);

} // namespace drops
