#pragma once
// The rune stash kept between runs: the owned count of each rune as a small INI text,
//
//   [Stash]
//   Format=1
//   El=3
//   ...
//
// written whole and atomically. A file that is not such a text is never written over: the
// caller moves it aside and starts empty.

#include "runewords/planner.h"

#include <QByteArray>
#include <QString>

namespace runewords {

// Where the stash lives: "stash.ini" in the program's data folder.
QString stashFilePath();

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

// Reads the text of a stash file. Runes it does not name count 0. Anything else than the
// section "[Stash]", "Format=1" and one "Name=count" line (0 to 9999) per rune makes it
// unreadable; so do blank-free junk, a repeated key and a file larger than any stash.
StashRead parseStashFile(const QByteArray &bytes);

// Reads the file at `path`.
StashRead readStashFile(const QString &path);

// Writes the counts to `path` atomically, making its folder first. False with `error` set
// when it could not.
bool writeStashFile(const QString &path, const RuneCounts &counts, QString *error = nullptr);

// Renames an unreadable file aside: "stash.ini.bad", or "stash.ini.2.bad" and so on when
// that name is taken. The new path, or empty when it could not be renamed.
QString moveStashAside(const QString &path);

inline constexpr qint64 kMaxStashFileBytes = 64 * 1024;

} // namespace runewords
