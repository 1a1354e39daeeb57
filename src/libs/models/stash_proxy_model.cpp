/*
 * Filters by word, not by position: filterAcceptsRow asks the model which word a source row holds
 * and looks up that word's flag in the session; a word without a flag stays hidden.
 */
#include "libs/models/stash_proxy_model.h"

StashProxyModel::StashProxyModel(StashTableModel &model, const stash::StashSession &session, QObject *parent)
    : QSortFilterProxyModel(parent), m_model(model), m_shown(session.shown())
{
}

bool StashProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (sourceRow < 0 || sourceRow >= m_model.rowCount())
        return false;
    const size_t word = size_t(m_model.wordAt(sourceRow));
    return word < m_shown.size() && m_shown[word];
}

void StashProxyModel::sort(int column, Qt::SortOrder order)
{
    m_model.sort(column, order);
}
