/*
 * A section window that adds only its constructor.
 */
#pragma once
// The credits window.

#include "shell/section_window.h"


class Form10 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form10(Navigation &navigation);
};
