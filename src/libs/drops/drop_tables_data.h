#pragma once
// What DropTables holds, for the engine and the tests; the windows use the public accessors.

#include "libs/drops/drop_source.h"

#include <QList>

#include <QHash>
#include <QString>

#include <vector>

namespace drops {

struct TcEntry {
    int treasureClass = -1; // index of the TC it names, or -1 for an item code
    QString code;           // the item code (before any comma), or the TC's name
    int prob = 0;
};

struct TreasureClass {
    QString name;
    QString group;  // empty when in no group
    int level = 0;
    int picks = 0;
    int noDrop = 0;
    std::vector<TcEntry> entries;
    int line = 0;   // in treasureclassex.txt, for messages
};

struct TablesData {
    QString folder;
    TableLayout layout = TableLayout::Resurrected;
    std::vector<TreasureClass> treasureClasses; // in the file's order
    QHash<QString, int> treasureClassIndex;
    std::vector<int> nextInGroup;               // per TC: the next TC of its group, or -1
    QList<DropSource> sources;
    std::vector<int> sourceTreasureClass;       // per source: index of the TC it drops from
};

} // namespace drops
