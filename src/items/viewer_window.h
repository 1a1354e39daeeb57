#pragma once
// The set and unique item viewer.

#include "shell/section_window.h"

class frmSetItem : public SectionWindow {
    Q_OBJECT
public:
    explicit frmSetItem(Navigation &navigation);
};
