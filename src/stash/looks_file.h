#pragma once
// The rune stash's looks, kept beside the stash: column widths, the window's size, the split
// between the runeword table and the detail pane, the pane's page. Only looks: read as INI
// (a value out of range is passed over by the reader), written whole and atomically.

#include <QMap>
#include <QString>

namespace stash {

// Group -> key -> value, as "[Group]\r\nKey=Value\r\n" lines; names and values plain ASCII.
using Looks = QMap<QString, QMap<QString, int>>;

// The file's text: the groups and keys in the order of their names, CR LF line ends.
QByteArray looksFileBytes(const Looks &looks);

// Writes through a temporary file that replaces the old one only when every step (write,
// flush, commit) worked; `error` says why not.
bool writeLooksFile(const QString &path, const Looks &looks, QString *error = nullptr);

} // namespace stash
