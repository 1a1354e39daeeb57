#include "runewords/finder_window.h"

#include "shell/identity.h"

Form5::Form5(Navigation &navigation)
    : SectionWindow(navigation, WindowId::Form5, QSize(10185, 7650), identity::creditedTitle(113))
{
    // "Options" frame at 8520, 5640; its buttons sit at 120, 960 and 120, 1320 inside it.
    addBackAndExitButtons(QPoint(8520 + 120, 5640 + 960), QPoint(8520 + 120, 5640 + 1320), nullptr,
                          ImageButton::Plate::Inert, ImageButton::kLabelCovers, ImageButton::kFinderCaptionPoints);
}
