#include "libs/platform/document_file.h"

#include "libs/platform/bounded_file.h"
#include "libs/common/text.h"
#include "libs/platform/data_files.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

DocumentText failure(const QString &name, const QString &reason)
{
    DocumentText result;
    result.notice = name + QStringLiteral(" could not be read: ") + reason;
    return result;
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

DocumentText readDocument(const QString &name)
{
    const QString path = datafiles::locate(name);
    using Outcome = files::BoundedRead::Outcome;
    const files::BoundedRead file = files::readBoundedFile(path, kMaxDocumentBytes);
    switch (file.outcome) {
    case Outcome::Read: break;
    case Outcome::Absent: return failure(name, QStringLiteral("the file was not found."));
    case Outcome::Folder:
    case Outcome::NotOrdinary: return failure(name, QStringLiteral("it is not a plain file."));
    case Outcome::TooLarge:
        return failure(name, QStringLiteral("the file is larger than %1 MB.").arg(kMaxDocumentBytes / (1024 * 1024)));
    case Outcome::Failed:
        // The system's reason as a sentence: Windows' own messages already end in a full stop.
        return failure(name, file.error.endsWith(QLatin1Char('.')) ? file.error : file.error + QLatin1Char('.'));
    }

    DocumentText result;
    result.ok = true;
    result.text = decodeDocument(file.bytes);
    return result;
}

QString decodeDocument(const QByteArray &bytes)
{
    return text::decodeAnsi(bytes);
}

DisplayText displayLines(const QString &text, int maxLineChars, qsizetype maxLines)
{
    const int limit = std::max(1, maxLineChars);
    const qsizetype lineCap = std::max<qsizetype>(1, maxLines);
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();

    // Every added break follows at least half a line's worth of characters (or one).
    const qsizetype capacity = size + size / std::max(1, limit / 2) + 2;
    QString shown(capacity, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(shown.data());
    qsizetype n = 0;         // characters written
    qsizetype lineStart = 0; // where the line being written starts in `out`
    qsizetype afterBlank = -1; // just after the last blank of that line, or -1
    qsizetype lines = 1;     // lines in `out`, the one being written included
    DisplayText result;

    // Ends the line being written at `at` (<= n); false when the box has no room for another.
    const auto breakAt = [&](qsizetype at) {
        if (lines == lineCap)
            return false;
        std::memmove(out + at + 1, out + at, size_t(n - at) * sizeof(char16_t));
        out[at] = u'\n';
        ++n;
        ++lines;
        lineStart = at + 1;
        afterBlank = -1;
        return true;
    };

    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && in[i + 1] == u'\n')
                ++i;
            if (!breakAt(n)) {
                result.cut = i + 1 < size;
                break;
            }
            continue;
        }
        if (n - lineStart == limit) {
            // The line is full: break after its last blank when that keeps at least half of
            // it, else right here, but never between the two halves of a surrogate pair.
            qsizetype at = n;
            if (afterBlank > lineStart + limit / 2)
                at = afterBlank;
            else if (QChar::isHighSurrogate(out[n - 1]) && QChar::isLowSurrogate(c) && n - 1 > lineStart)
                at = n - 1;
            if (!breakAt(at)) {
                result.cut = true;
                break;
            }
        }
        out[n++] = c;
        if (isBlank(c))
            afterBlank = n;
    }
    shown.truncate(n);
    result.text = std::move(shown);
    return result;
}

} // namespace platform
