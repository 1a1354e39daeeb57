#pragma once
// The rune stash kept between runs: the owned count of each rune as a small INI text,
//
//   [Stash]
//   Format=1
//   El=3
//   ...
//
// written whole and atomically. A file that is not such a text is never written over: the
// caller moves it aside and starts empty. A later format may add lines of its own; the
// "Format" line says which one a file is.

#include "stash/planner.h"

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace stash {

// Where the stash lives: "stash.ini" in the program's data folder (datafiles::appDataFolder).
// `shown`, when given, gets the path as the user reads it. Empty when the folder cannot be
// reached.
QString stashFilePath(QString *shown = nullptr);

// The text of a stash file for these counts (every rune named, CR LF line ends).
QByteArray stashFileBytes(const RuneCounts &counts);

struct StashRead {
    enum class Outcome {
        Absent,     // no file: an empty stash
        Read,       // `counts` holds what the file says
        Unreadable, // damaged, foreign or not readable: `problem` says why
    };
    Outcome outcome = Outcome::Absent;
    RuneCounts counts{};
    QString problem;
};

// Reads the text of a stash file (a UTF-8 byte-order mark in front is passed over). Anything
// else than the section "[Stash]", "Format=1" and one "Name=count" line (0 to 9999) for each
// of the 33 runes makes it unreadable; so do a rune left out (a file cut short), blank-free
// junk, a repeated key and a file larger than any stash.
StashRead parseStashFile(const QByteArray &bytes);

// Reads the file at `path`. Something there that is not an ordinary file (a named pipe, a
// device, a folder) is never opened for reading and is unreadable.
StashRead readStashFile(const QString &path);

// Writes the counts to `path` atomically, making its folder first. Every write is checked:
// when any fails (a full disk), the file that was there is kept as it was, and the result is
// false with `error` set to the system's reason.
bool writeStashFile(const QString &path, const RuneCounts &counts, QString *error = nullptr);

// Removes what a save of `path` that was cut off (the program killed before the rename)
// left beside it: the temporary files QSaveFile names "<stash name>.XXXXXX". Nothing else.
void removeSaveLeftovers(const QString &path);

namespace testing {
// Stands in for writing the bytes into the open temporary file, so that a test can make it
// fail as a full disk does on a system where it cannot fill one. Null: the real write.
using StashWrite = bool (*)(QFileDevice &file, const QByteArray &bytes, QString *error);
void setStashWrite(StashWrite write);
} // namespace testing

// Renames an unreadable file aside: "stash.ini.bad", or "stash.ini.2.bad" and so on when
// that name is taken. The new path, or empty when it could not be renamed.
QString moveStashAside(const QString &path);

inline constexpr qint64 kMaxStashFileBytes = 64 * 1024;

} // namespace stash
