#pragma once
// Keeping a window where it was first shown.

class QWidget;

namespace platform {

// Asks the window system to keep the shown window where it is. On Windows the window loses
// the Move entry of its system menu, so it can be dragged neither by its title bar nor from
// the menu or the keyboard: returns true. Elsewhere there is no such request: returns false,
// and the caller undoes moves itself.
bool keepWindowInPlace(QWidget *window);

} // namespace platform
