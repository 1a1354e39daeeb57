/*
 * Filters the recipe tree by the search and by whether a recipe is enabled. The setters refilter
 * when replaceValue reports a change, and filterAcceptsRow reads what it needs from the source
 * model's roles.
 */
#include "libs/models/cube_recipe_proxy.h"

#include "libs/common/replace_value.h"
#include "libs/cube/cube_recipe.h"
#include "libs/models/cube_recipe_model.h"

CubeRecipeProxy::CubeRecipeProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    // A group's own row never matches: it is shown for the recipes under it that do.
    setRecursiveFilteringEnabled(true);
}

void CubeRecipeProxy::setSearch(const QString &search)
{
    const QString folded = cube::foldForSearch(search);
    if (replaceValue(m_search, folded))
        invalidateFilter();
}

void CubeRecipeProxy::setShowNotEnabled(bool show)
{
    if (replaceValue(m_showNotEnabled, show))
        invalidateFilter();
}

bool CubeRecipeProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Column 0 stands for the whole row: the roles read here do not depend on the column.
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // Settled first, because a group's row has no data for the two roles read below.
    if (index.data(CubeRecipeModel::GroupRole).toBool())
        return false;
    if (!m_showNotEnabled && !index.data(CubeRecipeModel::EnabledRole).toBool())
        return false;
    return cube::searchFinds(index.data(CubeRecipeModel::SearchRole).toString(), m_search);
}
