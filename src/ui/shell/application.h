#pragma once

#include <QString>

class QApplication;

namespace application {

// Names the application, sets its icon and maps the Windows font names the windows use
// to fonts installed from Debian's packages.
void setUp(QApplication &app);

// The name of the style the windows are drawn in, as QStyleFactory knows it.
QString styleName();

} // namespace application
