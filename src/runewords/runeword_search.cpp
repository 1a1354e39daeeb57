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
    if (!kindMet)
        return false;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (record.Runes[n] && !selection.runes[n])
            return false;
    return true;
}

QString matchingRunewordsText(const std::vector<RunewordRecord> &records, const Selection &selection)
{
    static const QString kHyphens = QStringLiteral("----------------\r\n");
    static const QString kCrLf = QStringLiteral("\r\n");

    std::vector<const RunewordRecord *> found;
    qsizetype size = 0;
    for (const RunewordRecord &r : records) {
        if (matches(r, selection)) {
            found.push_back(&r);
            size += 2 * kHyphens.size() + r.Name.size() + r.RecipeText.size() + 2 * kCrLf.size();
        }
    }
    if (found.empty())
        return kNoMatchText;

    QString text;
    text.reserve(size);
    for (const RunewordRecord *r : found) {
        text += kHyphens;
        text += r->Name;
        text += kCrLf;
        text += kHyphens;
        text += r->RecipeText;
        text += kCrLf;
    }
    return text;
}

} // namespace runewords
