/*
 * Filters runeword records by the ticked runes and kinds and writes the matches as one string. A
 * first pass over the records keeps pointers to the matches and adds up the text size, and a
 * second pass writes the text. The pointers refer into the caller's vector, so it must not change
 * during the call.
 */
#include "runewords/runeword_search.h"

#include "common/runes.h"

namespace runewords {

bool matches(const RunewordRecord &record, const Selection &selection) noexcept
{
    if (selection.activeOnly && !record.Active)
        return false;
    bool kindMet = false;
    for (int k = 1; k <= kItemKindCount && !kindMet; ++k)
        kindMet = selection.kinds[k] && record.Kinds[k];
    // With no kind ticked nothing matches, even if every rune is ticked.
    if (!kindMet)
        return false;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (record.Runes[n] && !selection.runes[n])
            return false;
    return true;
}

namespace {

constexpr int kMatchesPerParagraph = 8;

// Appends `part` with each CR LF made `lineBreak`.
void appendBroken(QString &text, const QString &part, QChar lineBreak)
{
    const QStringView view(part);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = view.indexOf(QLatin1String("\r\n"), from);
        if (at < 0) {
            text += view.sliced(from);
            return;
        }
        text += view.sliced(from, at - from);
        text += lineBreak;
        // Steps over both characters of the CR LF; a CR or LF on its own is copied unchanged.
        from = at + 2;
    }
}

} // namespace

QString matchingRunewordsText(const std::vector<RunewordRecord> &records, const Selection &selection,
                              LineBreaks breaks)
{
    static const QString kHyphens = QStringLiteral("----------------");
    static const QString kCrLf = QStringLiteral("\r\n");

    std::vector<const RunewordRecord *> found;
    qsizetype size = 0;
    for (const RunewordRecord &r : records) {
        if (matches(r, selection)) {
            found.push_back(&r);
            // Room for one match: a name of 5 and a recipe of 100 characters give 2 * 16 + 5 + 100
            // + 4 * 2 = 145. With one-character line breaks this is an upper bound.
            size += 2 * kHyphens.size() + r.Name.size() + r.RecipeText.size() + 4 * kCrLf.size();
        }
    }
    if (found.empty())
        return kNoMatchText;

    QString text;
    text.reserve(size);
    if (breaks == LineBreaks::CrLf) {
        for (const RunewordRecord *r : found) {
            text += kHyphens;
            text += kCrLf;
            text += r->Name;
            text += kCrLf;
            text += kHyphens;
            text += kCrLf;
            text += r->RecipeText;
            text += kCrLf;
        }
        return text;
    }
    const QChar line(QChar::LineSeparator);
    for (size_t i = 0; i < found.size(); ++i) {
        const RunewordRecord *r = found[i];
        text += kHyphens;
        text += line;
        appendBroken(text, r->Name, line);
        text += line;
        text += kHyphens;
        text += line;
        appendBroken(text, r->RecipeText, line);
        // With 10 matches a paragraph ends after the eighth (i = 7) and after the tenth (i = 9).
        const bool paragraphEnds = (i + 1) % kMatchesPerParagraph == 0 || i + 1 == found.size();
        text += paragraphEnds ? QChar(u'\n') : line;
    }
    return text;
}

} // namespace runewords
