// Arbitrary bytes as a document supplied beside the program, read from memory as the load
// step reads a file's bytes, up to the text the box is given. The first two bytes choose
// small bounds for the line length and the line count (so that short inputs reach every
// branch of the breaking and the cut); the text is then also shaped with the box's own
// bounds. Invariants: one character per byte; no carriage return reaches the box; no
// line is longer than its bound and there are no more lines than the bound; taking the
// added breaks away gives back the text with '\n' line ends (a line within the bound is
// never broken); a cut is reported exactly when text was left out.

#include "fuzz_input.h"

#include "libs/platform/document_file.h"

#include <QList>
#include <QStringView>

#include <cstdint>

namespace {

// The document's own lines: CR LF, a lone LF and a lone CR end a line.
QList<QStringView> sourceLines(const QString &text, QString &normalized)
{
    normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringView(normalized).split(QLatin1Char('\n'));
}

void check(const QString &text, int maxChars, qsizetype maxLines)
{
    const platform::DisplayText shown = platform::displayLines(text, maxChars, maxLines);
    fuzzinput::check(!shown.text.contains(QLatin1Char('\r')), "a carriage return reached the box");
    const QList<QStringView> pieces = QStringView(shown.text).split(QLatin1Char('\n'));
    fuzzinput::check(pieces.size() <= maxLines, "more lines than the bound");
    for (QStringView piece : pieces)
        fuzzinput::check(piece.size() <= maxChars, "a line longer than the bound");

    // Walk the document's lines, taking as many pieces as make up each one.
    QString normalized;
    const QList<QStringView> lines = sourceLines(text, normalized);
    qsizetype p = 0;
    qsizetype l = 0;
    for (; l < lines.size() && p < pieces.size(); ++l) {
        const QStringView line = lines[l];
        QString joined = pieces[p++].toString();
        while (joined.size() < line.size() && p < pieces.size()) {
            fuzzinput::check(!pieces[p].isEmpty() || line.size() == joined.size(), "an empty piece inside a line");
            joined += pieces[p++];
        }
        if (p == pieces.size() && shown.cut) {
            // The last line shown may be the start of a line that was cut.
            fuzzinput::check(line.startsWith(joined), "the last line shown is not the start of its line");
            ++l;
            break;
        }
        fuzzinput::check(joined == line, "a line changed on its way to the box");
        if (line.size() <= maxChars)
            fuzzinput::check(joined.size() == line.size() && p >= 1 && pieces[p - 1].size() == line.size(),
                             "a line within the bound was broken");
    }
    fuzzinput::check(p == pieces.size(), "pieces left over");
    // Without a cut everything was shown, but for the empty line after a last line end.
    const bool allShown = l == lines.size() || (l + 1 == lines.size() && lines.last().isEmpty());
    if (!shown.cut)
        fuzzinput::check(allShown, "text left out without a cut");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = platform::decodeDocument(bytes);
    fuzzinput::check(text.size() == bytes.size(), "not one character per byte");

    if (size >= 2)
        check(platform::decodeDocument(bytes.mid(2)), 1 + data[0] % 64, 1 + data[1] % 64);
    check(text, platform::kMaxDisplayLineChars, platform::kMaxDisplayLines);
    return 0;
}
