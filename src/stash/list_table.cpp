/*
 * Gives a table view passed in by the caller one fixed set of selection, editing and row settings.
 */
#include "stash/list_table.h"

#include <QHeaderView>
#include <QTableView>

namespace stash {

void setUpListTable(QTableView *table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Measured once from the current font; after a font change the rows keep this height until it
    // is set again.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
}

} // namespace stash
