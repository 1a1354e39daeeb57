/*
 * Passes a fixed size in twips and a title with 31 blanks between name and version.
 */
#include "shell/about_window.h"

#include "shell/identity.h"

frmAbout::frmAbout(Navigation &navigation)
    : SectionWindow(navigation, WindowId::frmAbout, QSize(5190, 5115),
                    QStringLiteral("About ") + identity::kProgramName + QString(31, QLatin1Char(' ')) + identity::kVersion)
{
    setPlacement({Placement::Kind::At, QPoint(2685, 1170)});
}
