#pragma once

class QApplication;

namespace application {

// Names the application, sets its icon and maps the Windows font names the windows use
// to fonts installed from Debian's packages.
void setUp(QApplication &app);

} // namespace application
