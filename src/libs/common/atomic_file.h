#pragma once
// Writing a file the program keeps (the stash, its column widths, the remembered saves) whole
// or not at all: the bytes go into a temporary file beside it, which takes the file's name
// only when every step worked. QSaveFile's commit() alone does not see a buffered write that
// failed (a full disk) and would put the short file in place, so the write and the flush are
// each checked first.

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace files {

class AtomicWriter {
public:
    virtual ~AtomicWriter() = default;

    // Writes `bytes` as the whole file at `path`, making its folder first. False, with `error`
    // set to the system's reason, when any step failed: then the file that was there stays as
    // it was and no temporary file is left.
    bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr) const;

protected:
    // Puts the bytes into the open temporary file and flushes it. A test's writer fails here
    // as a full disk does, on a system where it cannot fill one.
    virtual bool fill(QFileDevice &file, const QByteArray &bytes, QString *error) const;
};

// The writer of the real files.
const AtomicWriter &systemWriter();

// Why `folder` could not be made, as a clause: "/home/ann/.local/share is a file, not a
// folder", the blocking place named as `shownFolder` spells it.
QString whyNoFolder(const QString &folder, const QString &shownFolder);

} // namespace files
