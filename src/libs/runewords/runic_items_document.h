#pragma once
// The document "All Runic Items" (AllRunicItems.box): every runeword of the table with its
// runes, sockets, item types and required level, one block per runeword, from A to Z.
// It is made from Runewords.csv by a small tool, so the two files always agree.

#include "libs/runewords/runeword_table.h"

#include <QByteArray>
#include <QString>

namespace runewords {

// The document's text, lines joined by CR LF, ending with CR LF.
QString runicItemsDocument(const RunewordTable &table);

// The document's bytes as the file holds them: Windows-1252.
QByteArray runicItemsFile(const RunewordTable &table);

// Windows-1252 bytes of the text; a character the code page lacks becomes '?'.
QByteArray encodeAnsi(const QString &text);

} // namespace runewords
