#pragma once
// Reading the documents supplied beside the program (RunicInfo.box, AllRunicItems.box,
// Help.txt): the whole file as Windows-1252 text, unchanged.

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

// The text as a text box shows it: CR LF and a lone LF end a line, and so does a lone CR.
QString displayLines(const QString &text);

} // namespace platform
