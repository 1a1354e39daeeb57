#pragma once
// The crafted recipe finders: the current recipes (Form6) and those of game versions 1.07
// and 1.08 (Form9). Both are one design: three lists pick a recipe family, an item type and
// a rune; choosing an entry looks the three texts up in the window's own table and shows the
// recipe in two frames.

#include "libs/crafting/recipe_lookup.h"
#include "ui/shell/section_window.h"

class QComboBox;
class QGroupBox;
class QLabel;

class RecipeWindow : public SectionWindow {
    Q_OBJECT
public:
    crafting::CraftedRecipeTable table() const { return m_table; }

    QComboBox *Combo1 = nullptr; // recipe family
    QComboBox *Combo2 = nullptr; // item type
    QComboBox *Combo3 = nullptr; // rune
    QLabel *Picture3 = nullptr;  // the Horadric Cube
    QGroupBox *Frame2 = nullptr; // "First Recipe"
    QGroupBox *Frame1 = nullptr; // "Secondary Recipe"
    QLabel *Label1 = nullptr;    // captions of the first frame
    QLabel *Label2 = nullptr;
    QLabel *Label6 = nullptr;    // captions of the second frame
    QLabel *Label7 = nullptr;
    QLabel *lbl1 = nullptr;      // first recipe: ingredients, preset mods
    QLabel *lbl2 = nullptr;
    QLabel *lbl3 = nullptr;      // secondary recipe: ingredients, preset mods
    QLabel *lbl4 = nullptr;
    QLabel *Label5 = nullptr;    // the version notice; only the old recipe finder has one

protected:
    // What tells the two finders apart.
    struct Design {
        WindowId id;
        crafting::CraftedRecipeTable table;
        bool centred = false;                               // centred on the screen when first shown
        ImageButton::Plate plate = ImageButton::Plate::Reacts; // whether the button plates react
        QString notice;                                     // text of Label5; none when empty
    };

    RecipeWindow(Navigator &navigation, const Design &design);

private:
    QComboBox *addList(const char *name, int left, QStringView prompt, const QStringList &entries,
                       const QString &accessibleName);
    QGroupBox *addFrame(const char *name, const QString &title, int top, QLabel *&ingredientsCaption,
                        QLabel *&presetCaption, QLabel *&ingredients, QLabel *&presetMods);

    void combo1Click();
    void combo2Click();
    void combo3Click();
    void showMatchingRecipe();

    crafting::CraftedRecipeTable m_table;
};

class Form6 : public RecipeWindow {
    Q_OBJECT
public:
    explicit Form6(Navigator &navigation);
};

class Form9 : public RecipeWindow {
    Q_OBJECT
public:
    explicit Form9(Navigator &navigation);
};
