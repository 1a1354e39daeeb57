/*
 * Bounds a message in three passes, each working on the result of the last: the middle of an
 * over-long text is cut out, surplus lines are dropped from the end, and long unbroken runs get
 * zero-width spaces at which they can wrap.
 */
#include "shell/platform/message_text.h"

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

} // namespace

QString boundedMessage(const QString &text)
{
    QString bounded = text;
    if (bounded.size() > kMaxMessageChars) {
        const qsizetype head = safeCut(bounded, kMaxMessageChars / 2);
        // The gap's 5 characters come out of the tail's half, so head, gap and tail together stay
        // at about kMaxMessageChars.
        const qsizetype tail = safeCut(bounded, bounded.size() - (kMaxMessageChars / 2 - kGap.size()));
        bounded = bounded.left(head) + kGap + bounded.mid(tail);
    }

    QStringList lines = bounded.split(QLatin1Char('\n'));
    if (lines.size() > kMaxMessageLines) {
        // One line fewer is kept, so that "..." becomes the last of exactly kMaxMessageLines.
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
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c.isSpace() || c == QChar(0x200B)) {
                run = 0;
            } else if (run >= kMessageWordChars && !c.isLowSurrogate()) {
                // The break goes in before `c`; a low surrogate waits, which keeps its pair whole.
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
