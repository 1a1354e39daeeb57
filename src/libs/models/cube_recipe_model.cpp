/*
 * Arranges a flat list of Cube recipes as a two-level tree, groups above and recipes under them.
 * setRecipes sorts the recipes' positions into sections; the internal id of an index then tells
 * data() whether to answer from a section or, through recipeAt, from a recipe. The rune counts
 * arrive separately through setCounts and touch only the stash column, so they can change without
 * a model reset. Sections and search texts refer to recipes by their position in m_recipes, so all
 * of them are rebuilt together.
 */
#include "libs/models/cube_recipe_model.h"

#include <QFont>

namespace {

// A recipe row's internal id is its section's number + 1; a group row's is 0.
constexpr quintptr kGroupRow = 0;

QString timesText(int times)
{
    return times == 1 ? QStringLiteral("1 time now") : QStringLiteral("%1 times now").arg(times);
}

} // namespace

CubeRecipeModel::CubeRecipeModel(QObject *parent) : QAbstractItemModel(parent) {}

QString CubeRecipeModel::notEnabledTitle()
{
    return QStringLiteral("Not enabled in this table");
}

void CubeRecipeModel::setRecipes(std::vector<cube::Recipe> recipes)
{
    beginResetModel();
    m_recipes = std::move(recipes);
    m_search.clear();
    m_sections.clear();
    // One bucket per group, indexed by the group's value, so an enabled recipe's group must lie in
    // 0..kGroupCount - 1. A recipe that is not enabled goes to `apart` whatever its group.
    std::vector<Section> groups(cube::kGroupCount);
    Section apart{notEnabledTitle(), {}};
    for (size_t i = 0; i < m_recipes.size(); ++i) {
        const cube::Recipe &r = m_recipes[i];
        // One text per recipe, in the order of m_recipes: recipeData finds it by the recipe's
        // position.
        m_search.push_back(cube::searchText(r));
        (r.enabled ? groups[size_t(r.group)] : apart).recipes.push_back(int(i));
    }
    // An empty group gets no section, so a section's number is not its group's number: if only
    // groups 0 and 2 have recipes, group 2 becomes section 1.
    for (int g = 0; g < cube::kGroupCount; ++g) {
        if (groups[size_t(g)].recipes.empty())
            continue;
        groups[size_t(g)].title = cube::groupName(cube::Group(g));
        m_sections.push_back(std::move(groups[size_t(g)]));
    }
    if (!apart.recipes.empty())
        m_sections.push_back(std::move(apart));
    endResetModel();
}

void CubeRecipeModel::setCounts(std::optional<cube::RuneCounts> counts)
{
    // Rows and sections stay as they are, so open groups and the selection survive new counts.
    // dataChanged covers a range under a single parent, hence one signal per section; it names no
    // roles, so the bold font is refreshed along with the text.
    m_counts = counts;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const int last = int(m_sections[size_t(s)].recipes.size()) - 1;
        if (last >= 0)
            emit dataChanged(index(0, StashColumn, index(s, 0)), index(last, StashColumn, index(s, 0)));
    }
}

const cube::Recipe *CubeRecipeModel::recipeAt(const QModelIndex &index) const
{
    // An index of a proxy must be mapped to this model first, as its internal id means something
    // else. The group check has to come before the subtraction below: 0 - 1 would wrap round to a
    // huge section number.
    if (!index.isValid() || index.model() != this || index.internalId() == kGroupRow)
        return nullptr;
    const Section &section = m_sections[size_t(index.internalId() - 1)];
    return &m_recipes[size_t(section.recipes[size_t(index.row())])];
}

QString CubeRecipeModel::stashText(const cube::Recipe &recipe) const
{
    // Answered before the counts are looked at: a recipe that is not enabled says so even with no
    // stash loaded.
    if (!recipe.enabled)
        return recipe.enabledCell.isEmpty() ? QStringLiteral("Not enabled: the table leaves \"enabled\" empty")
                                            : QStringLiteral("Not enabled: the table marks it \"enabled\" %1").arg(recipe.enabledCell);
    if (!m_counts)
        return {};
    const int times = recipe.timesPossible(*m_counts);
    // A rune upgrade gives its number even at zero: 2 reads "You have the runes for this: 2 times
    // now", 0 reads "0 times now". Any other recipe stays blank at zero.
    if (recipe.upgradesRune > 0)
        return times > 0 ? QStringLiteral("You have the runes for this: ") + timesText(times) : timesText(0);
    return times > 0 ? QStringLiteral("You have the runes for this") : QString();
}

QModelIndex CubeRecipeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(m_sections.size()) ? createIndex(row, column, kGroupRow) : QModelIndex();
    // Only group rows have children, so a recipe row as the parent gives an invalid index.
    if (parent.internalId() != kGroupRow || parent.row() >= int(m_sections.size()))
        return {};
    if (row >= int(m_sections[size_t(parent.row())].recipes.size()))
        return {};
    // The id carries the parent's row: a recipe under section 2 gets id 3, and parent() takes 1
    // off to find row 2 again.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex CubeRecipeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kGroupRow)
        return {};
    // The parent is given in column 0, the one column under which rowCount reports children.
    return createIndex(int(child.internalId() - 1), 0, kGroupRow);
}

int CubeRecipeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_sections.size());
    if (parent.internalId() != kGroupRow || parent.column() != 0)
        return 0;
    return int(m_sections[size_t(parent.row())].recipes.size());
}

int CubeRecipeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QString CubeRecipeModel::cellText(const cube::Recipe &recipe, int column) const
{
    switch (column) {
    case InputsColumn: return recipe.inputsText();
    case OutputColumn: return recipe.output;
    case AddsColumn: return recipe.addsText();
    case VersionsColumn: return recipe.versions;
    case SeasonsColumn: return recipe.seasons;
    case DifficultyColumn: return recipe.difficulty;
    case StashColumn: return stashText(recipe);
    }
    return {};
}

QVariant CubeRecipeModel::groupData(int section, int column, int role) const
{
    const Section &s = m_sections[size_t(section)];
    // The number counts the whole section, not the rows a filter leaves visible.
    const QString title = QStringLiteral("%1 (%2)").arg(s.title).arg(s.recipes.size());
    switch (role) {
    case Qt::DisplayRole:
        // The title stands in the first column only, while the tooltip and the bold font answer
        // for the whole row.
        return column == InputsColumn ? QVariant(title) : QVariant();
    case Qt::ToolTipRole:
        return title;
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case GroupRole:
        return true;
    }
    return {};
}

// `recipe` must be a reference into m_recipes, not a copy: SearchRole works out the position from
// its address.
QVariant CubeRecipeModel::recipeData(const cube::Recipe &recipe, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return cellText(recipe, column);
    case Qt::ToolTipRole: {
        // The whole text, one input or modifier a line, whatever the column's width.
        if (column == InputsColumn)
            return recipe.inputs.join(u'\n');
        if (column == AddsColumn)
            return recipe.adds.join(u'\n');
        const QString text = cellText(recipe, column);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::FontRole:
        // Bold marks what the stash's runes allow now. The enabled test keeps it off the "Not
        // enabled" texts that share this column.
        if (column == StashColumn && recipe.enabled && m_counts && recipe.timesPossible(*m_counts) > 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case SearchRole:
        return m_search[size_t(&recipe - m_recipes.data())];
    case EnabledRole:
        return recipe.enabled;
    case GroupRole:
        return false;
    }
    return {};
}

QVariant CubeRecipeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    if (index.internalId() == kGroupRow)
        return groupData(index.row(), index.column(), role);
    const cube::Recipe *recipe = recipeAt(index);
    return recipe ? recipeData(*recipe, index.column(), role) : QVariant();
}

QVariant CubeRecipeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case InputsColumn: return QStringLiteral("Into the Cube");
    case OutputColumn: return QStringLiteral("Out of it");
    case AddsColumn: return QStringLiteral("What it adds");
    case VersionsColumn: return QStringLiteral("Game versions");
    case SeasonsColumn: return QStringLiteral("Ladder seasons");
    case DifficultyColumn: return QStringLiteral("Lowest difficulty");
    case StashColumn: return QStringLiteral("With your stash");
    }
    return {};
}
