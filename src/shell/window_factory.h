#pragma once

#include "shell/window_id.h"

class Navigation;
class SectionWindow;

// Makes the program's window of the given id.
SectionWindow *createWindow(WindowId id, Navigation &navigation);
