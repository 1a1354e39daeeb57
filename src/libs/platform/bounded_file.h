#pragma once
// Reading a file the program loads whole (its tables, documents, settings, the stash and the
// game's saves) so that whatever stands at its name can neither hold the program nor fill its
// memory: the name is opened first, without waiting, and then the open file itself is looked
// at, never the name again (it may name something else by then); only an ordinary file is
// read, and never more than a bound.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace files {

enum class OrdinaryOpen {
    Opened,      // `file` is open for reading
    Absent,      // nothing has that name
    Folder,      // a folder has that name
    NotOrdinary, // a named pipe, a device, a socket ...
    Failed,      // it could not be opened: `error` says why
};

// Opens `file` (its fileName()) for reading, unbuffered, when it is an ordinary file.
OrdinaryOpen openOrdinaryFile(QFile &file, QString *error = nullptr);

struct BoundedRead {
    enum class Outcome { Read, Absent, Folder, NotOrdinary, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray bytes; // Read: the whole file
    qint64 size = 0;  // TooLarge: the size the open file had (within the bound when it grew meanwhile)
    QString error;    // Failed: the system's reason
    bool ok() const { return outcome == Outcome::Read; }
};

// The bytes of the ordinary file at `path`, at most `maxBytes` of them: a larger file, also
// one that grows while it is read, is TooLarge and not read on. ReadOnly never creates it.
BoundedRead readBoundedFile(const QString &path, qint64 maxBytes);

// Why a read that is neither Read nor Absent was not read, in a reader's words ("it is a
// folder, not a file"); `tooLarge` says it for TooLarge, as each file has its own.
QString whyUnread(const BoundedRead &read, const QString &tooLarge);

// Renames a file that could not be read aside, so that it is kept and never written over:
// "<name>.bad", or "<name>.2.bad" and so on when that name is taken. The new path, or empty
// when it could not be renamed.
QString moveAside(const QString &path);

} // namespace files
