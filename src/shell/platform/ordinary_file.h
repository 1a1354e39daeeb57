#pragma once
// Opening a file the program reads and rewrites itself (the rune stash) so that whatever
// stands at its name can never make the program wait: a named pipe or a device is not
// opened at all, only looked at. Writing such a file whole, and putting one aside that
// could not be read.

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

struct BoundedRead {
    enum class Outcome {
        Read,       // `bytes` holds the whole file
        Absent,     // nothing has that name
        TooLarge,   // the file is larger than the bound
        Unreadable, // `problem` says why, as a message says it after "could not be read: "
    };
    Outcome outcome = Outcome::Absent;
    QByteArray bytes;
    QString problem;
};

// Reads an ordinary file whole when it holds at most `maxBytes`: opened first (openOrdinaryFile),
// then the open file is looked at, so that nothing put at the name meanwhile is read.
BoundedRead readOrdinaryFile(const QString &path, qint64 maxBytes);

// Writes `bytes` to `path` atomically (QSaveFile), making its folder first. The write, the
// flush and the commit are each checked: when one fails (a full disk) the file that was
// there stays as it was, and the result is false with `error` set to the reason.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Renames a file that could not be read aside: "<name>.bad", or "<name>.2.bad" and so on
// when that name is taken. The new path, or empty when it could not be renamed.
QString moveAside(const QString &path);

} // namespace platform
