#pragma once
// The rune stash kept between runs: the owned count of each rune and the starred runewords
// as a small INI text,
//
//   [Stash]
//   Format=2
//   El=3
//   ...
//   Zod=0
//   [Favourites]
//   Count=2
//   Word="Call to Arms"
//   Word="Kingslayer"
//
// written whole and atomically. A file that is not such a text is never written over: the
// caller moves it aside and starts empty. The "Format" line says which one a file is; a
// format 1 file (the counts alone, no favourites) is still read.
//
// Favourites are kept by name, since the runeword table may change under them: a name the
// table no longer has stays starred. A name is written between double quotes, its UTF-8
// bytes as they are where they are printable ASCII, and as %XX (two hex digits) for '%', '"'
// and every other byte, so that any name (blanks at its ends, line breaks, letters beyond
// ASCII) reads back exactly and the file stays ASCII. The count in front and the closing
// quote make a file cut short anywhere in its favourites damaged, not a shorter list.

#include "libs/common/atomic_file.h"
#include "libs/stash/planner.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace stash {

// Where the stash lives: "stash.ini" in the program's data folder (datafiles::appDataFolder).
// `shown`, when given, gets the path as the user reads it. Empty when the folder cannot be
// reached.
QString stashFilePath(QString *shown = nullptr);

// The text of a stash file for these counts and favourites (every rune named, the favourites
// in the order of their names, CR LF line ends).
QByteArray stashFileBytes(const RuneCounts &counts, const QStringList &favourites);

// A favourite's name as the file writes it, quotes included, and back. fromFavouriteText
// gives a null string for a text that is not such a name (no quotes, a bare '"', a '%' not
// followed by two hex digits, bytes that are not UTF-8).
QByteArray favouriteText(const QString &name);
QString fromFavouriteText(QByteArrayView text);

struct StashRead {
    enum class Outcome {
        Absent,     // no file: an empty stash
        Read,       // `counts` holds what the file says
        Unreadable, // damaged, foreign or not readable: `problem` says why
    };
    Outcome outcome = Outcome::Absent;
    int format = 0;         // the format the file said it is (1 or 2), when read
    RuneCounts counts{};
    QStringList favourites; // sorted, each name once
    QString problem;
};

// Reads the text of a stash file (a UTF-8 byte-order mark in front is passed over). Anything
// else than the section "[Stash]", "Format=1" or "Format=2" and one "Name=count" line (0 to
// 9999) for each of the 33 runes, and in format 2 then the section "[Favourites]" with
// "Count=N" and exactly N "Word=<name>" lines of distinct names, makes it unreadable; so do a
// rune left out or a favourites part missing or short (a file cut short), blank-free junk, a
// repeated key and a file larger than any stash.
StashRead parseStashFile(const QByteArray &bytes);

// Reads the file at `path`. Something there that is not an ordinary file (a named pipe, a
// device, a folder) is never opened for reading and is unreadable.
StashRead readStashFile(const QString &path);

// Writes the counts and favourites to `path` through `writer`, atomically, making its folder
// first. Every write is checked: when any fails (a full disk), the file that was there is kept
// as it was, and the result is false with `error` set to the system's reason. More favourites
// than a stash file may hold are not written either (the reader would refuse the file).
bool writeStashFile(const QString &path, const RuneCounts &counts, const QStringList &favourites,
                    QString *error = nullptr, const files::AtomicWriter &writer = files::systemWriter());

// Makes the folder the stash file `path` is kept in (the lock needs it before the first save).
// Empty when it is there; else the sentence that says it could not be made, and why, naming
// it as `shown` (the path as the user reads it) spells it.
QString makeStashFolder(const QString &path, const QString &shown);

// Removes what a save of `path` that was cut off (the program killed before the rename)
// left beside it: the temporary files QSaveFile names "<stash name>.XXXXXX", made since
// `since`, when the program that was cut off took the stash's lock. Nothing else: a file so
// named from before then ("stash.ini.backup") is the user's own.
void removeSaveLeftovers(const QString &path, const QDateTime &since);

// What stands at the name of the stash's lock (QLockFile's file) before the lock is taken.
enum class LockLeftover {
    None,       // nothing, or a file that names a process: QLockFile decides
    NamesNoOne, // an ordinary file that names no process (empty or cut short by a crash, other text)
                // and is older than a moment, so that no program is still writing it
    NotAFile,   // a folder, a named pipe (QLockFile would wait on it for good), a device, a link
                // to nothing ...
};
LockLeftover lockLeftover(const QString &lockPath);

// Renames an unreadable file aside: "stash.ini.bad", or "stash.ini.2.bad" and so on when
// that name is taken. The new path, or empty when it could not be renamed.
QString moveStashAside(const QString &path);

// Room for a favourite for each of the largest table's runewords, with long names.
inline constexpr qint64 kMaxStashFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxFavourites = 32766;

} // namespace stash
