#pragma once
// Reading the documents supplied beside the program (RunicInfo.box, AllRunicItems.box,
// Help.txt): the whole file as Windows-1252 text, unchanged, and the text as the box shows it.

#include <QByteArray>
#include <QString>

namespace platform {

struct DocumentText {
    bool ok = false;
    QString text;   // the file's text, line ends as the file holds them
    QString notice; // when !ok: one line that names the file and says why it was not read
};

// Documents larger than this are not read; they would only make the window unusable.
inline constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

// Reads the document `name`, found as the other supplied files are (datafiles::locate).
// Never blocks on something that is not a plain file, such as a named pipe.
DocumentText readDocument(const QString &name);

// The text of a document's bytes: one Windows-1252 character per byte.
QString decodeDocument(const QByteArray &bytes);

// A text box lays out each line whole, and a line without blanks costs it time that grows
// with the square of its length; every line also costs it a fixed amount. So the box is
// given lines of at most this many characters (a longer line is broken, at its last blank
// when there is one in the last half, else where it reaches the bound) and at most this
// many lines. Real documents stay far below both.
inline constexpr int kMaxDisplayLineChars = 4096;
inline constexpr qsizetype kMaxDisplayLines = 100000;

struct DisplayText {
    QString text;      // lines ended by '\n', no carriage return left
    bool cut = false;  // true when lines past the last one shown were left out
};

// The text as a text box shows it: CR LF and a lone LF end a line, and so does a lone CR;
// lines longer than `maxLineChars` are broken, and lines past `maxLines` are left out.
// Taking the breaks it added away gives back the text with '\n' line ends.
DisplayText displayLines(const QString &text, int maxLineChars = kMaxDisplayLineChars,
                         qsizetype maxLines = kMaxDisplayLines);

} // namespace platform
