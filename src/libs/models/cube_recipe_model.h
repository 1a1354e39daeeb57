#pragma once
// The Cube's recipes as a two-level model: a row for each group ("Runes (33)"), in the order of
// the groups, the group's recipes under it in the table's order; then, apart, the rows the table
// does not enable, under "Not enabled in this table". A column says what the stash's runes
// make of a recipe: "You have the runes for this", and for a rune upgrade how many times it can
// be done now, in the column beside the output.

#include "libs/cube/cube_recipe.h"

#include <QAbstractItemModel>

#include <optional>
#include <vector>

class CubeRecipeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // What the stash makes of a recipe stands beside its output, where a player looks first.
    enum Column { InputsColumn, OutputColumn, StashColumn, AddsColumn, VersionsColumn, SeasonsColumn, DifficultyColumn, ColumnCount };
    enum Role {
        SearchRole = Qt::UserRole + 1, // the recipe's words folded for the search (recipe rows only)
        EnabledRole,                   // whether the row is a recipe the table enables (recipe rows only)
        GroupRole,                     // true on a group's row
    };

    explicit CubeRecipeModel(QObject *parent = nullptr);

    void setRecipes(std::vector<cube::Recipe> recipes);
    // The stash's runes; none: nothing is marked.
    void setCounts(std::optional<cube::RuneCounts> counts);

    const std::vector<cube::Recipe> &recipes() const { return m_recipes; }
    // The recipe of a recipe row; null for a group's row.
    const cube::Recipe *recipeAt(const QModelIndex &index) const;
    // What the stash column says of a recipe.
    QString stashText(const cube::Recipe &recipe) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString notEnabledTitle();

private:
    struct Section {
        QString title;
        std::vector<int> recipes; // indexes into m_recipes
    };
    QVariant groupData(int section, int column, int role) const;
    QVariant recipeData(const cube::Recipe &recipe, int column, int role) const;
    QString cellText(const cube::Recipe &recipe, int column) const;

    std::vector<cube::Recipe> m_recipes;
    std::vector<QString> m_search; // folded, by recipe
    std::vector<Section> m_sections;
    std::optional<cube::RuneCounts> m_counts;
};
