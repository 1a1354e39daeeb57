#pragma once
// The runes a Diablo II save file holds: a character (.d2s), a shared stash of the
// Resurrected game (.d2i), or a PlugY stash of the classic game (shared .sss, personal
// .d2x). The file is recognised by its first bytes, not its name.
//
// Loose runes are the ones a player owns as items of their own: in the inventory, the
// private stash, the Horadric Cube, a shared-stash tab or page (a material-tab entry adds
// the count it stacks, which may be 0), and, though the game never leaves one there, on a
// corpse, the mercenary or the Iron Golem. Runes sitting in the sockets of an item are
// counted apart and are never owned loose runes.
//
// A file is read whole or not at all: anything the reader cannot account for, down to the
// last byte of every item list, refuses the file with one message and no counts. So does an
// item whose code no item of the game has (a damaged code would otherwise be read as some
// other item, a rune lost without a word), except in the saves of a mod, which has items of
// its own: those are stepped over as plain items, and counted as such.

#include "libs/common/runes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace saves {

// Counts by rune number, 1 (El) to 33 (Zod); index 0 is unused and stays 0.
using SaveRuneCounts = std::array<int, runes::kRuneCount + 1>;

enum class SaveKind {
    Unknown,       // not recognised as a save
    Character,     // .d2s
    SharedStash,   // .d2i
    PlugyShared,   // PlugY .sss
    PlugyPersonal, // PlugY .d2x
};

struct SaveRunes {
    enum class Outcome {
        Read,               // every item accounted for; the counts are the file's
        UnsupportedVersion, // a save, but of a version this program does not read
        Unreadable,         // not a save, damaged, too large or not opened
    };
    Outcome outcome = Outcome::Unreadable;
    SaveKind kind = SaveKind::Unknown;
    qint64 version = 0; // the save's version as the file gives it (96, 99, 105; PlugY 1 or 2)
    SaveRuneCounts loose{};    // owned runes
    SaveRuneCounts socketed{}; // runes in sockets, not owned
    QString message;           // empty when read; else one sentence saying why not
    QString reason;            // the same without "this save could not be read": the why alone
    int steppedOver = 0;       // items of a mod, not the game's, read as plain items

    bool ok() const { return outcome == Outcome::Read; }
};

// No save comes near this; a larger file is refused before it is read.
inline constexpr qint64 kMaxSaveBytes = 16 * 1024 * 1024;

// What an item code no item of the game has means.
enum class UnknownItems {
    Refuse,   // the file is damaged: the game's own saves
    StepOver, // an item of a mod: read as a plain item, counted in steppedOver
};

// The runes in a save's bytes. Never reads past the end, whatever the bytes.
SaveRunes readSaveRunes(QByteArrayView bytes, UnknownItems unknown = UnknownItems::Refuse);

// A save of a mod: the game keeps them under "mods\<mod>\" (any letter case; either slash).
bool isModSave(const QString &path);

struct SaveFileBytes {
    bool ok = false;
    QByteArray bytes;
    QString message; // when !ok: why the file was not read
};

// The whole file, opened only for reading. Something other than a plain file (a folder, a
// named pipe, a device) is refused without being opened, and so is a file larger than
// kMaxSaveBytes.
SaveFileBytes readSaveFileBytes(const QString &path);

// readSaveFileBytes, then readSaveRunes, stepping over unknown items where isModSave(path).
SaveRunes readSaveFile(const QString &path);

} // namespace saves
