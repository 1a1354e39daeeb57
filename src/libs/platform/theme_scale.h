#pragma once
// The scale at which the system's own theme draws the parts of controls.

#include <QtGlobal>

namespace platform {

// On Windows the theme draws a check box, a radio button or a spin box's arrows at their
// own size for the system's dots per inch, whatever room it is given: Qt's own scale factor
// (QT_SCALE_FACTOR) is not part of it. Returns that scale, the system's dots per inch over
// 96. Elsewhere the styles draw at Qt's scale: returns `ratio` (the device pixel ratio drawn
// at) itself.
qreal themeScale(qreal ratio);

} // namespace platform
