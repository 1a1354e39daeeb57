/*
 * Declares a section window that is built from a Navigation reference.
 */
#pragma once
// The runeword finder.

#include "shell/section_window.h"

class Form5 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form5(Navigation &navigation);
};
