#pragma once
// The focus mark of the program's own buttons and boxes (an underlined caption, an
// outline): shown while a control has the keyboard focus and the user is working with the
// keyboard, that is when the focus came by Tab, Backtab or a shortcut, or a key was pressed
// since the last click. A click gives a control the focus without marking it, so the last
// clicked button never looks chosen.

#include <functional>

class QLabel;
class QWidget;

namespace focusmark {

// Whether `widget` shows its focus mark now.
bool shown(const QWidget *widget);

// Calls `show` with shown(widget) whenever that may have changed: when the widget gains or
// loses the focus, and when the user turns from the mouse to the keyboard or back. Lives
// as long as the widget.
void track(QWidget *widget, std::function<void(bool)> show);

// Underlines `caption` while `widget` shows its focus mark; `caption` may go before the
// widget does.
void underlineCaption(QWidget *widget, QLabel *caption);

} // namespace focusmark
