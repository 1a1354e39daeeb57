/*
 * Asks the Windows shell for a folder path, without checking that the folder exists.
 */
#include "libs/platform/known_folders.h"

#include <QDir>

#include "libs/platform/win32.h"
#ifdef Q_OS_WIN
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace platform {

QString savedGamesFolder()
{
#ifdef Q_OS_WIN
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_SavedGames, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    // Freed after a failed call too, as the shell requires; null is harmless.
    CoTaskMemFree(path);
    return folder;
#else
    return QString();
#endif
}

} // namespace platform
