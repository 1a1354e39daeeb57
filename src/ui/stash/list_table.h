#pragma once
// The look and behaviour the stash's read-only tables and notes share.

#include <QString>

class QHeaderView;
class QLabel;
class QWidget;
class QTableView;

namespace stash {

// Whole rows, one at a time, never edited; one line per row at the font's height with a
// little air, no row numbers; Tab leaves the table instead of moving between its cells. The
// chosen row stays marked in the highlight colour while the table or its window lacks the focus.
void setUpListTable(QTableView *table);

// The least width at which the heading of `section` shows its whole text clear of the sort
// indicator (beside it, or under it in a style that puts it at the top), in the header's own
// style, in the bold face some styles give the headings of a chosen row.
int headingWidth(const QHeaderView *header, int section);

// Widens every section that is narrower than its heading needs.
void makeRoomForHeadings(QHeaderView *header);

// A note named `name`: plain text that wraps and can be selected with the mouse to copy it.
QLabel *noteLabel(const QString &name, QWidget *parent);

} // namespace stash
