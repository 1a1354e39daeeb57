/*
 * Sets up a titled section window and places its back and exit buttons.
 */
#include "runes/properties_window.h"

#include "shell/identity.h"

Form3::Form3(Navigation &navigation)
    : SectionWindow(navigation, WindowId::Form3, QSize(7395, 7530), identity::creditedTitle(67))
{
    addBackAndExitButtons(QPoint(6000, 6600), QPoint(6000, 7080));
}
