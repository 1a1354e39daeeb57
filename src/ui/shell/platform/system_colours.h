#pragma once
// The system colours some windows are drawn in. On Windows they are the system's own
// colours; elsewhere the nearest colours of the application's palette stand in.

#include <QColor>
#include <QPalette>

namespace platform {

// The colour of inactive window borders. Elsewhere: the window colour of the palette's
// inactive group, which is what that border colour matches in the classic Windows scheme.
QColor inactiveBorderColour(const QPalette &palette);

// The colour of scroll-bar tracks. Elsewhere: the palette's button colour, which the
// classic scheme also gives to the scroll-bar track.
QColor scrollBarColour(const QPalette &palette);

} // namespace platform
