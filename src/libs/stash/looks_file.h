#pragma once
// The rune stash's looks, kept beside the stash: column widths, the window's size, the split
// between the runeword table and the detail pane, the pane's page. Only looks: read as INI
// (a value out of range is passed over by the reader), written whole and atomically.

#include "libs/common/atomic_file.h"

#include <QMap>
#include <QString>

namespace stash {

// Group -> key -> value, as "[Group]\r\nKey=Value\r\n" lines; names and values plain ASCII.
using Looks = QMap<QString, QMap<QString, int>>;

// The file's text: the groups and keys in the order of their names, CR LF line ends.
QByteArray looksFileBytes(const Looks &looks);

// What a looks file's text holds: "[Group]" lines and "Key=number" lines under them; any
// other line, and a value that is no whole number, is passed over (only looks).
Looks parseLooksFile(const QByteArray &bytes);

// Writes the whole file through `writer` (every step checked); `error` says why not.
bool writeLooksFile(const QString &path, const Looks &looks, QString *error = nullptr,
                    const files::AtomicWriter &writer = files::systemWriter());

// More than any looks file holds: a larger one is not read.
inline constexpr qint64 kMaxLooksFileBytes = 256 * 1024;

} // namespace stash
