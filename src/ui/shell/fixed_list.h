#pragma once
// The drop-down lists of the fixed windows. Each keeps its designed width; to make room for
// its texts its arrow is narrower than the style's, and where a prompt or an entry is still
// wider than the field, the field shows that text with its letters narrowed and then
// shrunk, never below about four fifths of their size, until it fits; the open list is as
// wide as its widest entry. A list takes the mouse wheel only
// while it has the keyboard focus, and the wheel does not give it the focus: turning the
// wheel over a window never changes an entry that the pointer happens to pass.

#include <QStringList>

class QComboBox;
class QFont;

namespace fixedlist {

// Readies `list`; call it once its entries and its first text are in place. `moreTexts`
// are other texts it will show (prompts the window sets later).
void setUp(QComboBox *list, const QStringList &moreTexts = {});

// The room in pixels for a text in the field of `list` at its width, as the field lays it
// out: the field's width less its inner margins.
int textRoom(const QComboBox *list);

// The width a text needs in the field when drawn in `font`, the caret's pixel included.
int textNeed(const QFont &font, const QString &text);

} // namespace fixedlist
