#pragma once
// The composition root: the one place that knows every window of the program.

#include "ui/shell/window_id.h"

class Navigation;
class SectionWindow;

namespace app {

// Makes the program's window of the given id.
SectionWindow *createWindow(WindowId id, Navigation &navigation);

} // namespace app
