/*
 * Fits text into a given room in two ways. fitLabel lowers a label's point size until fitsLabel
 * accepts it, measuring against the rectangle labelTextRect works out. fitCaption first narrows
 * and shrinks a single line, and turns to two lines only when that fails. Its font, lines and
 * pitch are worked out together, so drawCaption needs them as one unchanged Caption.
 */
#include "shell/text_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace textfit {

QRect labelTextRect(const QLabel *label)
{
    const int margin = label->margin();
    QRect r = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    // An unset indent counts only on a framed label, as in QLabel's own layout: with an "x" 8
    // pixels wide and a margin of 1 it is 8 / 2 - 1 = 3.
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

int wrappedHeight(const QFont &font, int width, const QString &text)
{
    // The height of 100000 is merely too large to matter; only the width makes lines wrap. The
    // font is measured with and without hinting and the larger height is used, so that the
    // estimate errs towards too high.
    const auto height = [&](const QFont &f) {
        return QFontMetrics(f).boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap, text).height();
    };
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    return std::max(height(font), height(unhinted));
}

bool fitsLabel(const QLabel *label, const QFont &font)
{
    const QRect r = labelTextRect(label);
    if (label->wordWrap())
        return wrappedHeight(font, r.width(), label->text()) <= r.height();
    // Without word wrap only the text's own line ends count. An empty text still splits into one
    // line, so it needs the height of one.
    const QStringList lines = label->text().split(QRegularExpression(QStringLiteral("\r\n|\n")));
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, lineWidth(font, line));
    return widest <= r.width() && QFontMetrics(font).lineSpacing() * lines.size() <= r.height();
}

void fitLabel(QLabel *label, const QFont &base)
{
    QFont font = base;
    const qreal smallest = base.pointSizeF() * kSmallestShare;
    // Testing the next size before taking it keeps the font from going below `smallest`. At that
    // floor the font is set even if the text still does not fit.
    while (!fitsLabel(label, font) && font.pointSizeF() - 0.25 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

qreal lineWidth(const QFont &font, const QString &text)
{
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    return std::max(QFontMetricsF(font).horizontalAdvance(text), QFontMetricsF(unhinted).horizontalAdvance(text));
}

namespace {

qreal capHeightOf(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // Some fonts report no capital height; 0.7 of the ascent then stands in, 14 for an ascent of
    // 20.
    return metrics.capHeight() > 0 ? metrics.capHeight() : metrics.ascent() * 0.7;
}

// The two lines of `text` whose wider one is the narrowest, split at a blank.
QStringList splitInTwo(const QFont &font, const QString &text)
{
    QStringList best{text};
    qreal bestWidth = lineWidth(font, text);
    for (qsizetype i = text.indexOf(u' '); i > 0; i = text.indexOf(u' ', i + 1)) {
        const QString first = text.left(i).trimmed();
        const QString second = text.mid(i + 1).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const qreal width = std::max(lineWidth(font, first), lineWidth(font, second));
        // The first usable split replaces the single line; later ones must be strictly narrower,
        // so the earliest wins a tie. With letters of equal width, "Back To Main" is 7 wide either
        // way and stays "Back" over "To Main".
        if (best.size() == 1 || width < bestWidth) {
            best = QStringList{first, second};
            bestWidth = width;
        }
    }
    return best;
}

// Narrows, then shrinks `font` down to the smallest share until `fits` holds; the last
// font tried when nothing does.
template <class Fits>
QFont shrinkUntil(QFont font, Fits fits, bool keepSize, int narrowest)
{
    if (fits(font))
        return font;
    const qreal smallest = font.pointSizeF() * kSmallestShare;
    // AnyStretch is 0, so without this the loop below would end at once and nothing would be
    // narrowed.
    if (font.stretch() == QFont::AnyStretch)
        font.setStretch(QFont::Unstretched);
    // Narrowing goes all the way before the size is touched. The steps are 5 percent, or 1 when
    // narrowing is the only means, and std::max stops the last one at `narrowest`.
    while (font.stretch() > narrowest && !fits(font))
        font.setStretch(std::max(narrowest, font.stretch() - (keepSize ? 1 : 5)));
    // The 1e-6 absorbs rounding, so that a size lying exactly on the limit is still tried.
    while (!keepSize && font.pointSizeF() - 0.25 >= smallest - 1e-6 && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

} // namespace

Caption fitCaption(const QFont &base, const QString &text, QSizeF room, bool keepSize)
{
    const int narrowest = keepSize ? int(kSmallestShare * 100) : kNarrowestStretch;
    const auto oneLine = [&](const QFont &f) { return lineWidth(f, text) <= room.width(); };
    Caption caption;
    caption.lines = QStringList{text};
    caption.font = shrinkUntil(base, oneLine, keepSize, narrowest);
    caption.pitch = QFontMetricsF(caption.font).lineSpacing();
    if (lineWidth(caption.font, text) <= room.width() || !text.contains(u' '))
        return caption;

    // Two lines, each as wide as the room allows, closer set when the room is low, but
    // never so close that the capitals of the second line touch the first.
    const auto pitchFor = [&room](const QFont &f) {
        const QFontMetricsF metrics(f);
        const qreal cap = capHeightOf(f);
        // With capitals 10 high, a descent of 4 and a line spacing of 18, a room of 26 gives 26 -
        // 10 - 2 = 14. A room of 20 gives 8, raised to 12, and `fits` then refuses the font, since
        // 10 + 12 + 2 is more than 20.
        return std::clamp(room.height() - cap - metrics.descent() / 2, cap * 1.2, metrics.lineSpacing());
    };
    const auto fits = [&](const QFont &f) {
        // Split anew for each font tried, since the best blank can change with the letters'
        // widths.
        const QStringList lines = splitInTwo(f, text);
        if (std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return lineWidth(f, line) > room.width(); }))
            return false;
        return capHeightOf(f) + pitchFor(f) + QFontMetricsF(f).descent() / 2 <= room.height();
    };
    QFont font = base;
    font.setStretch(QFont::AnyStretch);
    font = shrinkUntil(font, fits, keepSize, narrowest);
    // `caption.lines` still holds the single line here, and its pitch has no effect on where
    // drawCaption puts it.
    if (keepSize && !fits(font)) {
        // Two lines of this size are too high for the room: one line, narrower still.
        caption.font = shrinkUntil(base, oneLine, true, 50);
        return caption;
    }
    caption.font = font;
    caption.lines = splitInTwo(caption.font, text);
    caption.pitch = pitchFor(caption.font);
    return caption;
}

void drawCaption(QPainter &painter, const QRectF &rect, const Caption &caption)
{
    painter.setFont(caption.font);
    const QFontMetricsF metrics(caption.font);
    const qreal cap = capHeightOf(caption.font);
    // The last line's descenders count half, so that the block sits a little high.
    const qreal block = cap + caption.pitch * qreal(caption.lines.size() - 1)
                        + (caption.lines.size() > 1 ? metrics.descent() / 2 : 0);
    // In a height of 30, two lines with capitals of 10, a pitch of 14 and a descent of 4 make a
    // block of 26, so the baselines lie 12 and 26 below the top.
    qreal baseline = rect.top() + (rect.height() - block) / 2.0 + cap;
    for (const QString &line : caption.lines) {
        const qreal x = rect.left() + (rect.width() - metrics.horizontalAdvance(line)) / 2.0;
        painter.drawText(QPointF(x, baseline), line);
        baseline += caption.pitch;
    }
}

} // namespace textfit
