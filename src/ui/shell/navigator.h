#pragma once
// What a section window may ask of the navigation that owns it: the system services,
// going to another window, ending the program and handling its close box. Windows see
// only this, so the window model can own them without the two including each other.

#include "libs/platform/services.h"
#include "ui/shell/window_id.h"

class QWidget;

class Navigator {
public:
    virtual platform::Services &services() = 0;

    // Shows `target` (creating it first if need be) and hides `from`, unless it is the target.
    virtual void goTo(WindowId target, QWidget *from) = 0;

    // Ends the whole program at once.
    virtual void endProgram() = 0;

    // A window's title-bar close box was used; true when the window may close.
    virtual bool closeRequested(WindowId id) = 0;

protected:
    ~Navigator() = default;
};
