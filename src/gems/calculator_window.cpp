/*
 * Sets up a centred window with its back and exit buttons one above the other.
 */
#include "gems/calculator_window.h"

#include "shell/identity.h"

Form7::Form7(Navigation &navigation)
    : SectionWindow(navigation, WindowId::Form7, QSize(6930, 4650), identity::creditedTitle(59))
{
    setPlacement({Placement::Kind::Centred, {}});
    addBackAndExitButtons(QPoint(5520, 3720), QPoint(5520, 4200));
}
