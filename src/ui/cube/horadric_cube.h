#pragma once
// The Horadric Cube window: every recipe of the game's Cube table (cubemain.txt), grouped and
// searchable by what goes in and what comes out, with what it adds, the game versions, ladder
// seasons and lowest difficulty where it works. The rows the table does not enable are left out
// of the recipes and shown apart, marked as the table marks them, only when asked for.
//
// With the rune stash: the recipes whose runes the stash holds are marked, and the rune upgrades
// say how many times the stash could do them now. The window does not own the counts: it asks
// its source for them each time it is shown or brought to the front. The stash holds runes only,
// so a recipe's gems and other items are taken to be there.

#include "libs/cube/cube_recipe.h"
#include "ui/shell/section_window.h"

#include <functional>

class CubeRecipeModel;
class CubeRecipeProxy;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeView;

class HoradricCube : public SectionWindow {
    Q_OBJECT
public:
    // The stash's runes, El first; empty when there is no stash to ask.
    using RuneCountsSource = std::function<cube::RuneCounts()>;

    explicit HoradricCube(Navigator &navigator, RuneCountsSource stashRunes = {});

    QLabel *picCube = nullptr;
    QLabel *lblStashNote = nullptr;
    QLineEdit *txtSearch = nullptr;
    QCheckBox *chkNotEnabled = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblProblem = nullptr; // shown when the table could not be read
    QTreeView *tvRecipes = nullptr;

    CubeRecipeModel *model() const { return m_model; }
    CubeRecipeProxy *proxy() const { return m_proxy; }

    // Asks the source for the stash's runes again and marks the recipes anew.
    void refreshStash();

    // The note on how the stash's runes and a recipe's gems are counted.
    static QString stashNote();

protected:
    void load() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void searchChanged();
    void showFound();
    void updateCount();

    RuneCountsSource m_stashRunes;
    CubeRecipeModel *m_model = nullptr;
    CubeRecipeProxy *m_proxy = nullptr;
    QString m_problem;
    bool m_problemSaid = false;
};
