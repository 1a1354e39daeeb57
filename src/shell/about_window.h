/*
 * A section window that adds nothing of its own beyond a constructor.
 */
#pragma once
// The about box.

#include "shell/section_window.h"

class frmAbout : public SectionWindow {
    Q_OBJECT
public:
    explicit frmAbout(Navigation &navigation);
};
