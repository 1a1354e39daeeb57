#pragma once
// Where the game keeps its save files on this system: the Windows "Saved Games" folders of
// the Resurrected and the classic game, and on other systems the same folders inside the
// Wine and Steam (Proton) prefixes of the user's home.

#include <QProcessEnvironment>
#include <QStringList>

namespace platform {

// The save folders that exist, each once, the Resurrected game's first, then any of its
// mods' folders, then the classic game's. Looked for first under `savedGames`, when given,
// then under the Saved Games folder of USERPROFILE on Windows, and in the Wine prefixes of
// HOME and WINEPREFIX elsewhere.
QStringList gameSaveFolders(const QProcessEnvironment &environment, const QString &savedGames = QString());

// The user's Saved Games folder as Windows knows it, which the user may have moved away from
// the profile folder. Empty where there is no such folder (other systems).
QString savedGamesFolder();

// As above, for this process's environment and Saved Games folder.
QStringList gameSaveFolders();

} // namespace platform
