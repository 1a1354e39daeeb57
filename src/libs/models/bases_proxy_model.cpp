/*
 * Narrows a bases table to one character class and sorts it by the source model's keys.
 */
#include "libs/models/bases_proxy_model.h"

#include "libs/models/bases_table_model.h"

BasesProxyModel::BasesProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(BasesTableModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void BasesProxyModel::setCharacterClass(const QString &characterClass)
{
    if (characterClass == m_class)
        return;
    // Set before the filter is run again, because filterAcceptsRow() reads it.
    m_class = characterClass;
    invalidateFilter();
}

bool BasesProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_class.isEmpty())
        return true;
    const QString only = sourceModel()->index(sourceRow, 0, sourceParent).data(BasesTableModel::ClassRole).toString();
    // An empty class on the row means that no class restricts the base.
    return only.isEmpty() || only == m_class;
}
