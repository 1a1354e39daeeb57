#pragma once
// The gem socketing calculator.

#include "shell/section_window.h"

class Form7 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form7(Navigation &navigation);
};
