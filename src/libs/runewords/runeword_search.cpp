/*
 * Finds the runewords that fit a selection and writes them as one text, handed over in pieces. The
 * ticks are first folded into bit masks, so that each row costs only a few comparisons; rows that
 * pass are then checked against the place of play. AnswerWriter collects the text, breaks lines in
 * the manner the receiver needs and passes a piece on when it is long enough. For a text box it
 * also counts characters, to limit the length of lines and paragraphs.
 */
#include "libs/runewords/runeword_search.h"

#include "libs/common/runes.h"
#include "libs/common/text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runewords {

SelectionMasks masksOf(const Selection &selection) noexcept
{
    SelectionMasks m;
    // The two masks run opposite ways: a ticked rune clears its bit in untickedRunes, a ticked
    // kind sets its bit in tickedKinds. Both count from 1, so index 0 is not read.
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (selection.runes[size_t(n)])
            m.untickedRunes &= ~runeBit(n);
    for (int k = 1; k <= kItemKindCount; ++k)
        if (selection.kinds[size_t(k)])
            m.tickedKinds |= kindBit(k);
    m.activeOnly = selection.activeOnly;
    return m;
}

bool matches(const RunewordRecord &record, const Selection &selection) noexcept
{
    return masksOf(selection).matches(record.runeMask(), record.kindMask(), record.Active);
}

// Builds the masks afresh at each call, so a loop over many rows should call masksOf() once
// itself, as writeMatchingRunewords() does.
bool matches(const RunewordTable &table, int row, const Selection &selection) noexcept
{
    return masksOf(selection).matches(table.runeMask(row), table.kindMask(row), table.active(row));
}

namespace {

// The first carriage return or line feed from `p` on, or `end`.
const char *findLineBreak(const char *p, const char *end) noexcept
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Takes 16 bytes at a time while that many are left, so nothing past `end` is read; the loop
    // below does the rest. The load needs no alignment.
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        // Bit n of `hits` stands for byte n of the block, so the lowest set bit is the first
        // break: bits 5 and 6 for a CR LF at offset 5 give p + 5.
        if (hits)
            return p + __builtin_ctz(unsigned(hits));
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n')
            return p;
    return end;
}

qsizetype findLineBreak(QStringView s, qsizetype from) noexcept
{
    for (qsizetype i = from; i < s.size(); ++i)
        if (s[i] == u'\r' || s[i] == u'\n')
            return i;
    return s.size();
}

// Puts the answer together piece by piece.
class AnswerWriter {
public:
    // `write` is held by reference and must outlive the writer. At least 64 characters make a
    // piece, however small the number asked for.
    AnswerWriter(LineBreaks breaks, const std::function<void(const QString &)> &write, qsizetype pieceChars)
        : m_box(breaks == LineBreaks::TextBox), m_write(write), m_pieceChars(std::max<qsizetype>(pieceChars, 64))
    {
        m_piece.reserve(m_pieceChars + 64);
    }

    void hyphenLine()
    {
        static const QLatin1String kHyphens("----------------");
        m_piece += kHyphens;
        m_line += kHyphens.size();
        m_paragraph += kHyphens.size();
        lineBreak();
    }

    // A name or recipe text, then the line break after it. `last` closes the paragraph.
    void field(const RunewordTable &table, QByteArrayView bytes, bool last = false)
    {
        // Bytes of an ANSI table that need no decoding are appended as Latin-1 directly, which
        // spares a temporary string for each field.
        const bool latin1 = table.encoding() == TextEncoding::Ansi && !needsAnsiDecoding(bytes);
        if (!m_box) {
            if (latin1)
                m_piece += QLatin1String(bytes.data(), bytes.size());
            else
                m_piece += table.decode(bytes);
        } else if (latin1) {
            boxLines(bytes);
        } else {
            boxLines(QStringView(table.decode(bytes)));
        }
        lineBreak(last);
    }

    // Neither counts nor breaks, so what follows must begin with a line break of its own or be the
    // end of the answer.
    void text(const QString &s)
    {
        m_piece += s;
    }

    // A line of the program's own (short, no line break in it).
    void line(const QString &s, bool last = false)
    {
        m_piece += s;
        m_line += s.size();
        m_paragraph += s.size();
        lineBreak(last);
    }

    void flush()
    {
        if (!m_piece.isEmpty())
            m_write(m_piece);
        // Unlike assigning a new string, this is meant for reuse: the receiver gets the piece by
        // reference and must copy what it wants to keep before returning.
        m_piece.resize(0);
    }

private:
    // Within a box paragraph, lines are parted by a line separator; a real '\n' comes only when
    // the paragraph is to close or has grown to kParagraphChars. Pieces are handed over here, at a
    // break, so a piece never ends inside a line; only the closing flush() can do that.
    void lineBreak(bool closeParagraph = false)
    {
        if (!m_box) {
            m_piece += QLatin1String("\r\n");
        } else if (closeParagraph || m_paragraph >= kParagraphChars) {
            m_piece += QChar(u'\n');
            m_paragraph = 0;
        } else {
            // The separator counts: a text of nothing but line breaks must close paragraphs too.
            m_piece += QChar(QChar::LineSeparator);
            ++m_paragraph;
        }
        m_line = 0;
        if (m_piece.size() >= m_pieceChars)
            flush();
    }

    // The lines of a text for the box: every kind of line break becomes one, and over-long
    // lines are broken.
    void boxLines(QByteArrayView bytes)
    {
        const char *p = bytes.data();
        const char *const end = p + bytes.size();
        for (;;) {
            const char *br = findLineBreak(p, end);
            boxLine(p, br - p);
            // No break after the last line: field() adds it, since it knows whether the paragraph
            // closes.
            if (br == end)
                return;
            // CR LF is skipped as one break, so "a\r\nb" gives two lines, while "a\n\rb" gives
            // three with an empty one between.
            p = (*br == '\r' && br + 1 < end && br[1] == '\n') ? br + 2 : br + 1;
            lineBreak();
        }
    }

    void boxLine(const char *p, qsizetype n)
    {
        // If the limit were 1000, a text of 2500 characters on a fresh line would give lines of
        // 1000, 1000 and 500. A text that just fits is not broken. m_line needs no update in the
        // loop, as lineBreak() sets it to 0.
        while (m_line + n > kLongestShownLine) {
            const qsizetype take = kLongestShownLine - m_line;
            m_piece += QLatin1String(p, take);
            m_paragraph += take;
            p += take;
            n -= take;
            lineBreak();
        }
        m_piece += QLatin1String(p, n);
        m_line += n;
        m_paragraph += n;
    }

    void boxLines(QStringView s)
    {
        qsizetype from = 0;
        for (;;) {
            const qsizetype br = findLineBreak(s, from);
            boxLine(s.sliced(from, br - from));
            if (br == s.size())
                return;
            from = (s[br] == u'\r' && br + 1 < s.size() && s[br + 1] == u'\n') ? br + 2 : br + 1;
            lineBreak();
        }
    }

    void boxLine(QStringView s)
    {
        while (m_line + s.size() > kLongestShownLine) {
            // Can be 0 when the line is already full; then only a break is written, and the test
            // below must not look at s[-1].
            qsizetype take = kLongestShownLine - m_line;
            // A surrogate pair stays on one line.
            if (take > 0 && s[take - 1].isHighSurrogate())
                --take;
            m_piece += s.first(take);
            m_paragraph += take;
            s = s.sliced(take);
            lineBreak();
        }
        m_piece += s;
        m_line += s.size();
        m_paragraph += s.size();
    }

    const bool m_box;
    const std::function<void(const QString &)> &m_write;
    const qsizetype m_pieceChars;
    QString m_piece;
    qsizetype m_line = 0;      // characters since the last line break
    qsizetype m_paragraph = 0; // characters since the last paragraph break (box only)
};

} // namespace

int writeMatchingRunewords(const RunewordTable &table, const Selection &selection, LineBreaks breaks,
                           const std::function<void(const QString &)> &write, qsizetype pieceChars)
{
    const SelectionMasks masks = masksOf(selection);
    AnswerWriter out(breaks, write, pieceChars);
    const int count = table.count();
    const int lastSeason = table.lastNamedSeason();
    int found = 0;
    int hidden = 0;
    // Holding one match back also means that nothing after the loop has to be taken back from a
    // piece already sent.
    int previous = -1; // the last match is written when the next is found, so that it can close the paragraph
    QString previousLine; // its ladder line
    const auto writeMatch = [&](int row, const QString &ladderLine, bool last) {
        out.hyphenLine();
        out.field(table, table.nameBytes(row));
        out.hyphenLine();
        // Just one of the two lines may close the paragraph: the ladder line if there is one, else
        // the recipe.
        out.field(table, table.recipeTextBytes(row), last && ladderLine.isEmpty());
        if (!ladderLine.isEmpty())
            out.line(ladderLine, last);
    };
    for (int row = 0; row < count; ++row) {
        if (!masks.matches(table.runeMask(row), table.kindMask(row), table.active(row)))
            continue;
        const LadderStatus status = ladderStatus(table.ladder(row), selection.place, lastSeason);
        // With the tick set, a word that fits but cannot be made here is only counted. Without it,
        // the word is shown and its ladder line says why. The returned number leaves the counted
        // ones out.
        if (selection.activeOnly && !status.makeable) {
            ++hidden;
            continue;
        }
        if (previous >= 0)
            writeMatch(previous, previousLine, false);
        previous = row;
        previousLine = status.lineFor(selection.place);
        ++found;
    }
    // If a note about hidden words follows, that note closes the paragraph instead.
    if (previous >= 0)
        writeMatch(previous, previousLine, hidden == 0);
    else
        out.text(kNoMatchText);
    if (hidden > 0) {
        // The no-match text has no break after it, so an empty line supplies one before the note.
        if (previous < 0)
            out.line(QString());
        out.line(hiddenMatchesText(hidden, selection.place), true);
    }
    out.flush();
    return found;
}

// Expects at least 1. For 3 words in season 14 it begins "3 more runewords match but cannot be
// made in ladder season 14".
QString hiddenMatchesText(int hidden, PlayPlace place)
{
    const QString where = place.onLadder() ? QStringLiteral("in ladder season %1").arg(place.season)
                                           : QStringLiteral("offline or non-ladder");
    return (hidden == 1 ? QStringLiteral("1 more runeword matches but cannot be made ")
                        : QStringLiteral("%1 more runewords match but cannot be made ").arg(hidden))
           + where + QStringLiteral(": untick \"Only Active Words\" to see them (File > Where You Play).");
}

QString matchingRunewordsText(const RunewordTable &table, const Selection &selection, LineBreaks breaks)
{
    QString all;
    QString *into = &all;
    // Pieces arrive in order, so appending them gives the full answer, held in memory at once.
    writeMatchingRunewords(table, selection, breaks, [into](const QString &piece) { *into += piece; });
    return all;
}

} // namespace runewords
