#pragma once
// A writer of the program's files that, while `failure` is set, fills the temporary file
// halfway and then fails as a full disk does; otherwise it writes as the program does.

#include "libs/common/atomic_file.h"

#include <QFileDevice>
#include <QString>

class FullDiskWriter : public files::AtomicWriter {
public:
    explicit FullDiskWriter(QString failure = QStringLiteral("No space left on device")) : failure(std::move(failure)) {}
    QString failure;

protected:
    bool fill(QFileDevice &file, const QByteArray &bytes, QString *error) const override
    {
        if (failure.isEmpty())
            return AtomicWriter::fill(file, bytes, error);
        file.write(bytes.left(bytes.size() / 2));
        file.flush();
        if (error)
            *error = failure;
        return false;
    }
};
