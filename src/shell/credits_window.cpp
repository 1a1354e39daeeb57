/*
 * Builds a section window with a fixed frame and no menu, at a set position.
 */
#include "shell/credits_window.h"

Form10::Form10(Navigation &navigation)
    : SectionWindow(navigation, WindowId::Form10, QSize(4395, 5280), QStringLiteral("Credits"), Frame::Fixed,
                    /*withMenu=*/false)
{
    setPlacement({Placement::Kind::At, QPoint(3885, 2505)});
}
