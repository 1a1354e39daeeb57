#pragma once
// The rune properties window.

#include "shell/section_window.h"

class Form3 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form3(Navigation &navigation);
};
