#pragma once
// What each of the 33 runes gives when socketed into a weapon, a body armor, a helm and a
// shield, and the character level it requires. The texts are shown exactly as they stand,
// odd spacing and capitals included.

#include <QString>

namespace runeprops {

inline constexpr int kRowCount = 33;

// Where a rune's button was clicked: its caption label or the button picture around it.
// A row may give the picture a weapon text of its own; today every row shows the same texts
// from both.
enum class ClickTarget { Label, Picture };

struct RuneRow {
    QString caption;       // the button's caption ("El Rune", "Tir Rune " ...)
    QString weapon;        // Text1, for a click on the caption label
    QString pictureWeapon; // Text1, for a click on the button picture
    QString armor;         // Text2
    QString helm;          // Text3
    QString shield;        // Text4
    QString level;         // Text5, the required character level as stored
};

// The row of rune n (1..33); an out-of-range number gives an empty row.
const RuneRow &row(int runeNumber);

// The five texts a click shows, in the order of the boxes Text1..Text5.
struct ShownTexts {
    QString weapon, armor, helm, shield, level;
    bool operator==(const ShownTexts &) const = default;
};
ShownTexts shown(int runeNumber, ClickTarget target);

} // namespace runeprops
