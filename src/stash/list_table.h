#pragma once
// The look and behaviour the stash's read-only tables share.

class QTableView;

namespace stash {

// Whole rows, one at a time, never edited; one line per row at the font's height with a
// little air, no row numbers; Tab leaves the table instead of moving between its cells.
void setUpListTable(QTableView *table);

} // namespace stash
