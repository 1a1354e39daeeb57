#pragma once
// The fonts that stand in for the Windows ones the windows name ("MS Sans Serif", "Arial",
// "Arial Black", "Niagara Engraved"), from Debian's font packages.

#include <QString>
#include <QStringList>

namespace fonts {

// Makes Qt take the stand-ins wherever a window names a Windows font; `shippedDisplayFonts`,
// the families of the display fonts shipped with the program (on Windows), stand in last for
// the image buttons' font.
void insertStandIns(const QStringList &shippedDisplayFonts = {});

// `family` when it is installed, else the first of its stand-ins that is, else `family`. A font
// named so gives the same text as one named `family`, without Qt first looking for a family
// that is not there: fontconfig's list of fallbacks for a missing name costs most of a
// millisecond.
QString installedFamily(const QString &family);

} // namespace fonts
