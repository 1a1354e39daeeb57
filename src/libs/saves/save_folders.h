#pragma once
// Where the game keeps its save files on this system: the Windows "Saved Games" folders of
// the Resurrected and the classic game, and on other systems the same folders inside the
// Wine and Steam (Proton) prefixes of the user's home.

#include <QProcessEnvironment>
#include <QStringList>

namespace saves {

// Where to look: the user's profile as Windows has it, or the Wine and Proton prefixes of a
// home folder as other systems have them.
enum class SaveSystem { Windows, WinePrefixes };

// The system this program runs on (a Windows program under Wine too).
SaveSystem thisSystem();

// The save folders that exist, each once, the Resurrected game's first, then any of its
// mods' folders, then the classic game's. Looked for first under `savedGames`, when given,
// then under the Saved Games folder of USERPROFILE on Windows, and in the Wine prefixes of
// HOME and WINEPREFIX elsewhere.
QStringList gameSaveFolders(const QProcessEnvironment &environment, const QString &savedGames = QString(),
                            SaveSystem system = thisSystem());

// As above, for this process's environment and the system's Saved Games folder.
QStringList gameSaveFolders();

} // namespace saves
