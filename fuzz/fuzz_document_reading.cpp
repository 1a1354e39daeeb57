// Arbitrary bytes as a document supplied beside the program: reading it must end, keep one
// character per byte, and the text shown must never hold a stray carriage return.

#include "shell/platform/document_file.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("tamberlow-fuzz-%1.box").arg(getpid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const platform::DocumentText document = platform::readDocument(path);
    if (!document.ok) {
        if (document.notice.isEmpty())
            std::abort();
        return 0;
    }
    if (document.text.size() != qsizetype(size))
        std::abort();
    const QString shown = platform::displayLines(document.text);
    if (shown.contains(QLatin1Char('\r')))
        std::abort();
    return 0;
}
