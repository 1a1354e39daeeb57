/*
 * Sets up two windows of the same size and title, which differ in their placement and in the plate
 * given to their buttons.
 */
#include "crafting/recipe_window.h"

#include "shell/identity.h"

Form6::Form6(Navigation &navigation)
    : SectionWindow(navigation, WindowId::Form6, QSize(6915, 7500), identity::creditedTitle(59),
                    Frame::FixedMaximisable)
{
    addBackAndExitButtons(QPoint(5520, 6600), QPoint(5520, 7080), nullptr, ImageButton::Plate::Inert);
}

Form9::Form9(Navigation &navigation)
    : SectionWindow(navigation, WindowId::Form9, QSize(6915, 7500), identity::creditedTitle(59),
                    Frame::FixedMaximisable)
{
    // Form6 makes no such call and keeps the placement it has from SectionWindow.
    setPlacement({Placement::Kind::Centred, {}});
    addBackAndExitButtons(QPoint(5520, 6600), QPoint(5520, 7080));
}
