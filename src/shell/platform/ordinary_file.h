#pragma once
// Opening a file the program reads and rewrites itself (the rune stash) so that whatever
// stands at its name can never make the program wait: a named pipe or a device is not
// opened at all, only looked at.

#include <QFile>
#include <QString>

namespace platform {

enum class OrdinaryOpen {
    Opened,      // `file` is open for reading
    Absent,      // nothing has that name
    Folder,      // a folder has that name
    NotOrdinary, // a named pipe, a device, a socket ...
    Failed,      // it could not be opened: `error` says why
};

// Opens `file` (its fileName()) for reading when it is an ordinary file.
OrdinaryOpen openOrdinaryFile(QFile &file, QString *error = nullptr);

} // namespace platform
