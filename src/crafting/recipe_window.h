#pragma once
// The crafted recipe finders: the current recipes and those of game versions 1.07 and 1.08.

#include "shell/section_window.h"

class Form6 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form6(Navigation &navigation);
};

class Form9 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form9(Navigation &navigation);
};
