#pragma once
// The runeword finder: the user ticks the runes at hand and the kinds of item, and
// "Show Recipes" lists every runeword of the table those runes make in those items.

#include "ui/runewords/file_chooser.h"
#include "libs/runewords/place_choice.h"
#include "libs/runewords/runeword_search.h"
#include "libs/runewords/runeword_table.h"
#include "ui/shell/section_window.h"

#include <QCheckBox>
#include <QPointer>

#include <array>

class Clickable;
class QGroupBox;
class QLabel;
class QActionGroup;
class QLineEdit;
class QListWidget;
class QMenu;
class QListWidgetItem;
class QPlainTextEdit;

// A check box whose caption wraps at its blanks onto further lines, as "Only Active
// Words" does in its narrow box. The whole box (indicator and caption) takes the click.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

class Form5 : public SectionWindow {
    Q_OBJECT
public:
    // `place` is where the player plays, shared with the other windows that follow it; without
    // one the finder keeps its own, read from the same file.
    explicit Form5(Navigator &navigation, runewords::PlaceChoice *place = nullptr);

    // The controls, by their written names.
    std::array<QLabel *, 33> RuneLabel{};
    std::array<QCheckBox *, 33> Check1{};
    std::array<Clickable *, 33> Picture1{};
    QPlainTextEdit *Text1 = nullptr;
    QListWidget *List1 = nullptr;
    QLineEdit *Text2 = nullptr;
    WrappingCheckBox *Check2 = nullptr;

    QGroupBox *RunesFrame = nullptr;
    QGroupBox *TypeFrame = nullptr;
    QGroupBox *GroupFrame = nullptr;
    QGroupBox *OptionsFrame = nullptr;

    // File > "Where You Play": one checkable entry per place (the fixed layout has no room
    // for a control, so the choice lives in the menu).
    QMenu *mnuPlace = nullptr;
    runewords::PlaceChoice &placeChoice() const { return *m_place; }

    ImageButton *cmdAll = nullptr;
    ImageButton *cmdArmor = nullptr;
    ImageButton *cmdWeapon = nullptr;
    ImageButton *cmdMelee = nullptr;
    ImageButton *cmdMissile = nullptr;
    ImageButton *cmdCommon = nullptr;
    ImageButton *cmdSemiRare = nullptr;
    ImageButton *cmdVeryRare = nullptr;
    ImageButton *cmdAllRunes = nullptr;
    ImageButton *cmdShowRecipes = nullptr;
    ImageButton *cmdClearFields = nullptr;

    // The runeword table.
    const runewords::RunewordTable &table() const { return m_table; }
    int RunewordCount() const { return m_table.count(); }
    bool TableLoaded = false;

    // The file chooser while it is open.
    frmOpen *openChooser() const { return m_chooser.data(); }

    void LoadRunewordTable();
    void CheckRuneSelection();
    void ShowMatchingRunewords();
    void ClearRuneBoxes();
    void TickRuneGroup(int firstRune, int lastRune);
    void ToggleItemKinds(runewords::ItemFamily family);

    // The selection the controls show.
    runewords::Selection selection() const;

protected:
    void load() override;
    void menuCommand(MenuKey key) override;

private:
    void buildRuneFrame();
    void buildKindList();
    void buildTypeFrame();
    void buildGroupFrame();
    void buildOptionsFrame();
    void setKeyboardOrder();
    void showFileChooser();
    void reloadFromChosenFile(const QString &chooserFolder);
    void toggleKindEntry(QListWidgetItem *item);
    void buildPlaceMenu();
    void showPlace();
    void tellPlaceProblem();

    runewords::RunewordTable m_table;
    runewords::PlaceChoice *m_place = nullptr;
    QActionGroup *m_placeEntries = nullptr;
    QPointer<frmOpen> m_chooser;
};
