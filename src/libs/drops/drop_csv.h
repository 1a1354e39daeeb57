#pragma once
// The drop chances as CSV: one line per source, area and rune, after a heading line. The command
// line writes it to standard output and the drops window to a file, the same bytes.

#include "libs/drops/drop_engine.h"

#include <QIODevice>
#include <QList>
#include <QString>

namespace drops {

struct CsvRequest {
    QList<int> runes;                // rune numbers 1..33, in the order wanted
    QList<Difficulty> difficulties;  // the sources of these difficulties
    int players = 1;
    int party = 1;
    QList<int> sourceIndexes;        // only these sources (in this order); empty: every source
};

// "source id,source name,kind,difficulty,players,party,area id,area name,monster level,
// treasure class,item code,chance,1-in-N"
QString csvHeading();

// Writes the heading and the lines, "\n" after each; sources are taken in the table's order, runes
// in the request's order. A rune a source cannot drop gets no line. The chance is written in full
// (the shortest text that reads back as the same double), and so is 1-in-N. False when `out`
// refused a write.
bool writeDropsCsv(QIODevice &out, const DropEngine &engine, const CsvRequest &request);

} // namespace drops
