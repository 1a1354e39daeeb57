#pragma once
// Where the game keeps its save files on this system: the Windows "Saved Games" folders of
// the Resurrected and the classic game, and on other systems the same folders inside the
// Wine and Steam (Proton) prefixes of the user's home.

#include <QProcessEnvironment>
#include <QStringList>

namespace platform {

// The save folders that exist, each once, the Resurrected game's first, then any of its
// mods' folders, then the classic game's. Read from USERPROFILE on Windows; from HOME and
// WINEPREFIX elsewhere.
QStringList gameSaveFolders(const QProcessEnvironment &environment);

// As above, for this process's environment.
QStringList gameSaveFolders();

} // namespace platform
