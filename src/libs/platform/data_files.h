#pragma once
// Finding the files supplied beside the program.

#include <QByteArray>
#include <QString>

namespace datafiles {

// The path under which a supplied file is read. A name with a folder part is used as
// given. A bare name is looked for in the current directory first; when it is not there,
// beside the executable, then in the installed data folder. When it is found nowhere,
// the bare name itself is returned, so that the caller's error names the file the user knows.
QString locate(const QString &name);

// A path through which Qt reaches the folder that the file system names by `nativePath`.
// Qt reads file names as UTF-8, so a folder whose name holds other bytes cannot be named
// by a QString at all; on Linux such a folder is then opened once and reached through
// its descriptor (/proc/self/fd/N), elsewhere its name is decoded as well as it can be.
QString folderPath(const QByteArray &nativePath);

// Makes the folder that the file system names by `nativePath` (and its parents) and gives
// the path through which Qt reaches it (as folderPath does). Empty when it could not be made.
QString makeFolder(const QByteArray &nativePath);

// The program's data folder (QStandardPaths::AppDataLocation). On Unix a data home
// (XDG_DATA_HOME, or .local/share in HOME) whose name is not valid UTF-8 is reached through
// makeFolder instead of the
// name Qt decodes from it, which would lead to another folder. `shown`, when given, gets
// the folder's name as the user reads it. Empty when such a folder could not be made.
QString appDataFolder(QString *shown = nullptr);

// The folder of the running executable, as the file system names it.
QByteArray executableFolder();

} // namespace datafiles
