/*
 * Filters the drop rows by search words and difficulty and sorts them by kSortRole, taking both
 * from the source model's roles instead of the displayed text.
 */
#include "libs/models/drops_proxy_model.h"

#include "libs/common/replace_value.h"
#include "libs/models/drops_table_model.h"

namespace dropsui {

DropsProxyModel::DropsProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(kSortRole);
}

void DropsProxyModel::setSearch(const QString &text)
{
    // Folded by the same function as the texts under kSearchRole, so a plain contains() is enough
    // later. Text of nothing but spaces leaves no words, and then no row is turned away by the
    // search.
    QStringList words = foldedForSearch(text).split(u' ', Qt::SkipEmptyParts);
    if (replaceValue(m_words, std::move(words)))
        invalidateFilter();
}

void DropsProxyModel::setDifficulty(int difficulty)
{
    if (replaceValue(m_difficulty, difficulty))
        invalidateFilter();
}

bool DropsProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_difficulty >= 0 && index.data(kDifficultyRole).toInt() != m_difficulty)
        return false;
    if (m_words.isEmpty())
        return true;
    const QString names = index.data(kSearchRole).toString();
    // The words may stand anywhere and in any order, even inside longer words.
    for (const QString &word : m_words)
        if (!names.contains(word))
            return false;
    return true;
}

} // namespace dropsui
