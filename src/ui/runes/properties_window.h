#pragma once
// The rune properties window: 33 rune buttons in three frames by rarity; a click on a
// rune's button shows what the rune gives per slot and the level it requires.

#include "libs/runes/rune_property_table.h"
#include "ui/shell/section_window.h"

#include <array>

class Clickable;
class QGroupBox;
class QLabel;
class QLineEdit;

class Form3 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form3(Navigator &navigation);

    // The frames by rune group: Frame3 Common, Frame2 Semi Rare, Frame1 Very Rare.
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;

    // Indexed by rune number - 1. Rune n uses the button picture Picture(35 + n) with the
    // caption label Label(7 + n) inside it, and the rune picture Picture(n) beside it.
    std::array<Clickable *, runeprops::kRowCount> buttonPicture{};
    std::array<Clickable *, runeprops::kRowCount> buttonLabel{};
    std::array<QLabel *, runeprops::kRowCount> runePicture{};

    QLineEdit *Text1 = nullptr; // weapon
    QLineEdit *Text2 = nullptr; // armor
    QLineEdit *Text3 = nullptr; // helm
    QLineEdit *Text4 = nullptr; // shield
    QLineEdit *Text5 = nullptr; // level required, editable

    // Fills the five boxes with the rune's texts, each replaced whole.
    void ShowRune(int runeNumber, runeprops::ClickTarget target);

private:
    QGroupBox *addFrame(const char *name, const QString &title, int leftTwips, int firstRune);
    QLineEdit *addReadOut(const char *name, const QString &caption, int topTwips, bool editable);
};
