#include "libs/platform/message_text.h"

#include <QStringList>

namespace platform {
namespace {

const QString kGap = QStringLiteral(" ... ");

// Never cut between the two halves of a surrogate pair.
qsizetype safeCut(const QString &text, qsizetype at)
{
    if (at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate())
        return at - 1;
    return at;
}

// True when the run without blanks from `at` holds a folder separator: a path, which is
// read (and copied) as a whole. The box itself breaks one too wide for it anywhere.
bool startsPath(const QString &line, qsizetype at)
{
    for (qsizetype i = at; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.isSpace() || c == QChar(0x200B))
            return false;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return true;
    }
    return false;
}

} // namespace

QString boundedMessage(const QString &text)
{
    QString bounded = text;
    if (bounded.size() > kMaxMessageChars) {
        const qsizetype head = safeCut(bounded, kMaxMessageChars / 2);
        const qsizetype tail = safeCut(bounded, bounded.size() - (kMaxMessageChars / 2 - kGap.size()));
        bounded = bounded.left(head) + kGap + bounded.mid(tail);
    }

    QStringList lines = bounded.split(QLatin1Char('\n'));
    if (lines.size() > kMaxMessageLines) {
        lines = lines.mid(0, kMaxMessageLines - 1);
        lines << QStringLiteral("...");
    }

    QString out;
    out.reserve(bounded.size() + bounded.size() / kMessageWordChars + lines.size());
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (l > 0)
            out += QLatin1Char('\n');
        const QString &line = lines.at(l);
        qsizetype run = 0;
        bool runStart = true;
        bool inPath = false; // the run without blanks names a file or folder
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c.isSpace() || c == QChar(0x200B)) {
                run = 0;
                runStart = true;
                out += c;
                continue;
            }
            if (runStart) {
                inPath = startsPath(line, i);
                runStart = false;
            }
            if (run >= kMessageWordChars && !inPath && !c.isLowSurrogate()) {
                out += QChar(0x200B);
                run = 0;
            }
            out += c;
            ++run;
        }
    }
    return out;
}

} // namespace platform
