#pragma once
// Bringing the runes read from the game's save files into the stash: the owned (loose) runes
// of every file that could be read, summed, then put in place of the stash's counts or added
// to them, each capped at what the stash keeps. Runes in sockets are never counted.
//
// Also where the stash remembers the saves it reads again each time its window opens.

#include "libs/common/atomic_file.h"
#include "libs/saves/save_runes.h"
#include "libs/stash/planner.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace stash {

enum class ImportMode { Replace, Add };

// The save files in a folder that the reader may know: *.d2s, *.d2i, *.sss and *.d2x (any
// letter case), plain files only, in name order. The folder is only listed.
QStringList saveFilesIn(const QString &folder);

// The loose runes of the files that were read, summed (a sum beyond the stash's bound stays
// beyond it, so that the capping can be said); files that could not be read add nothing.
using FoundCounts = std::array<qint64, 34>;
FoundCounts ownedRunes(const std::vector<saves::SaveRunes> &files);

// What the reader said of a file as a sentence ("This save could not be read: ...."), or
// "Read" (with, in a mod's save, how many of the mod's items were stepped over).
QString readNote(const saves::SaveRunes &file);

// Why the remembered saves were not read again, `file` being the first that could not be.
QString notReadAgainNote(const QString &file, const saves::SaveRunes &read);

struct CombinedCounts {
    RuneCounts counts{};
    std::vector<int> capped; // rune numbers whose count went above kMaxRuneCount
};

// The stash's counts after the import: `found` in place of `current`, or added to it.
CombinedCounts combineCounts(const RuneCounts &current, const FoundCounts &found, ImportMode mode);

// The saves read again when the stash window opens, and how (only ever Replace: adding the
// same runes at every opening would count them again and again).
struct RememberedImport {
    bool again = false;
    QStringList files;
};

// "saves.ini" beside the stash file; empty when the folder cannot be reached.
QString rememberedImportPath(const QString &stashPath);

struct RememberedRead {
    RememberedImport import;
    QString problem; // set when a file was there but could not be read
};

// A missing file is "nothing remembered"; one that is not such a file is unreadable.
RememberedRead readRememberedImport(const QString &path);

// Written atomically through `writer`, each step checked; false with `error` set when it could
// not be, and then the file that was there stays as it was.
bool writeRememberedImport(const QString &path, const RememberedImport &import, QString *error = nullptr,
                           const files::AtomicWriter &writer = files::systemWriter());

} // namespace stash
