#pragma once
// Fonts that come with the program instead of with the system.

#include <QStringList>

namespace platform {

// The folder, beside the program, of the fonts it ships: on Windows, the free display font
// that stands in for "Niagara Engraved" where that is not installed. On other systems the
// fonts are installed packages, and there is no such folder.
QString shippedFontsFolder();

// Makes the fonts of shippedFontsFolder() known to the program; the families they add.
// Nothing elsewhere.
QStringList loadShippedFonts();

} // namespace platform
