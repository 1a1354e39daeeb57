#include "ui/shell/text_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <utility>

namespace textfit {

QRect labelTextRect(const QLabel *label)
{
    const int margin = label->margin();
    QRect r = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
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
    const QStringList lines = label->text().split(QRegularExpression(QStringLiteral("\r\n|\n")));
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, lineWidth(font, line));
    return widest <= r.width() && QFontMetrics(font).lineSpacing() * lines.size() <= r.height();
}

bool fitsLabelBeside(const QLabel *label, const QRect &obstacle)
{
    const QRect r = labelTextRect(label);
    const QString text = label->text();
    // The lines as the label breaks them, placed in the parent. Each line's letters stand
    // inside the rect down to their baseline (the place of a two-line note is designed so
    // that the last line's descenders reach its edge).
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    bool clear = true;
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(r.width());
        const qreal width = lineWidth(label->font(), text.mid(line.textStart(), line.textLength()).trimmed());
        const QRectF drawn(r.left() + label->x(), r.top() + label->y() + y, width, line.height());
        if (width > r.width() || y + line.ascent() > r.height()
            || drawn.intersects(QRectF(obstacle).adjusted(-2, 0, 0, 0)))
            clear = false;
        y += line.height();
    }
    layout.endLayout();
    return clear;
}

void fitLabel(QLabel *label, const QFont &base)
{
    QFont font = base;
    const qreal smallest = base.pointSizeF() * kSmallestShare;
    while (!fitsLabel(label, font) && font.pointSizeF() - 0.25 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

void showSetting(QLabel *label, const QString &before, const QString &value, const QString &after,
                 const std::function<bool(const QLabel *)> &fits)
{
    const QString whole = before + value + after;
    label->setText(whole);
    label->setToolTip(QString());
    if (fits(label))
        return;
    label->setToolTip(whole);
    for (qsizetype keep = value.size() - 1; keep > 0; --keep) {
        label->setText(before + value.left(keep).trimmed() + QChar(0x2026) + after);
        if (fits(label))
            return;
    }
    label->setText(before + QChar(0x2026) + after);
}

QString paddedTitle(const QString &lead, int blanks, const QString &tail,
                    const std::function<qreal(const QString &)> &width, qreal room)
{
    const auto fits = [&](const QString &title) { return width(title) <= room; };
    if (blanks > 0 && fits(lead + QLatin1Char(' ') + tail)) {
        // The most blanks that fit, found by halving.
        int fitting = 1;
        int tooMany = blanks + 1;
        while (tooMany - fitting > 1) {
            const int tried = (fitting + tooMany) / 2;
            if (fits(lead + QString(tried, QLatin1Char(' ')) + tail))
                fitting = tried;
            else
                tooMany = tried;
        }
        return lead + QString(fitting, QLatin1Char(' ')) + tail;
    }
    const QString whole = (lead + QLatin1Char(' ') + tail).trimmed();
    if (fits(whole))
        return whole;
    // Cut so that the whole of what is left, with the ellipsis, fits.
    const QString ellipsis(QChar(0x2026));
    for (qsizetype keep = whole.size() - 1; keep > 0; --keep) {
        const QString cut = whole.left(keep).trimmed() + ellipsis;
        if (fits(cut))
            return cut;
    }
    return ellipsis;
}

qreal lineWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const qreal hinted = metrics.horizontalAdvance(text);
    // The unhinted width is the sum of the letters' design advances. The font gives them
    // itself when asked for design metrics, except where it rounds every advance to whole
    // pixels (full hinting). A width with a fraction was not rounded; nor was a whole one
    // whose letters are all the font's own when the alphabet comes out with a fraction in
    // it. Then no second font needs loading.
    static const QTextOption designMetrics = [] {
        QTextOption option;
        option.setUseDesignMetrics(true);
        return option;
    }();
    const auto hasFraction = [](qreal width) { return width != std::floor(width); };
    qreal unhinted = metrics.horizontalAdvance(text, designMetrics);
    bool exact = hasFraction(unhinted);
    if (!exact && !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [&metrics](QChar c) { return !c.isSurrogate() && metrics.inFont(c); })) {
        static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        exact = hasFraction(metrics.horizontalAdvance(alphabet, designMetrics));
    }
    if (!exact) {
        QFont unhintedFont = font;
        unhintedFont.setHintingPreference(QFont::PreferNoHinting);
        unhinted = QFontMetricsF(unhintedFont).horizontalAdvance(text);
    }
    return std::max(hinted, unhinted);
}

namespace {

qreal capHeightOf(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.capHeight() > 0 ? metrics.capHeight() : metrics.ascent() * 0.7;
}

// The two lines of `text` whose wider one is the narrowest, split at a blank, with the lines'
// widths as `widthOf` gives them; and that width.
template <class WidthOf>
std::pair<QStringList, qreal> splitInTwo(const QString &text, WidthOf widthOf)
{
    QStringList best{text};
    qreal bestWidth = widthOf(text);
    for (qsizetype i = text.indexOf(u' '); i > 0; i = text.indexOf(u' ', i + 1)) {
        const QString first = text.left(i).trimmed();
        const QString second = text.mid(i + 1).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const qreal width = std::max(widthOf(first), widthOf(second));
        if (best.size() == 1 || width < bestWidth) {
            best = QStringList{first, second};
            bestWidth = width;
        }
    }
    return {best, bestWidth};
}

QStringList splitInTwo(const QFont &font, const QString &text)
{
    return splitInTwo(text, [&font](const QString &line) { return lineWidth(font, line); }).first;
}

// Whether `text` fits `width` in `font` at every screen scale, as lineWidth tells: the hinted
// width first, so that the unhinted one, which may need a font of its own, is measured only
// where the text may fit.
bool fitsWidth(const QFont &font, const QString &text, qreal width)
{
    return QFontMetricsF(font).horizontalAdvance(text) <= width && lineWidth(font, text) <= width;
}

// The first of `count` candidates, ordered from the widest (0) to the narrowest, for which
// `fitsAt` holds, or the last when none does: the answer of trying them in turn from the
// first, since a text grows wider with its size and its stretch. It starts at `guess`, so
// that only the candidates about the answer are tried: each one tried loads a font, which
// costs a good part of a millisecond.
template <class FitsAt>
int firstFitting(int count, int guess, FitsAt fitsAt)
{
    int i = std::clamp(guess, 0, count - 1);
    if (fitsAt(i)) {
        while (i > 0 && fitsAt(i - 1))
            --i;
        return i;
    }
    while (i < count - 1 && !fitsAt(i + 1))
        ++i;
    return std::min(i + 1, count - 1);
}

// The index of the first candidate, from `top` down in steps of `step`, at or below `wanted`.
int guessFor(qreal top, qreal step, qreal wanted)
{
    if (!(wanted < top)) // also when the text takes no width
        return 0;
    return int(std::min(1000.0, std::ceil((top - wanted) / step - 1e-6)));
}

// The parts of the room's width and height that a text takes in a font (above 1: too wide or
// too high), from which the first size to try is guessed.
struct Taken {
    qreal width = 0;
    qreal height = 0;
};

// Narrows, then shrinks `font` down to the smallest share until `fits` holds; the last
// font tried when nothing does. `taken` tells how much of the room the text takes in a font.
template <class Fits, class TakenIn>
QFont shrinkUntil(QFont font, Fits fits, TakenIn takenIn, bool keepSize, int narrowest)
{
    if (fits(font))
        return font;
    const qreal smallest = font.pointSizeF() * kSmallestShare;
    const Taken taken = takenIn(font);
    if (font.stretch() == QFont::AnyStretch)
        font.setStretch(QFont::Unstretched);
    const int widest = font.stretch();
    if (widest > narrowest) {
        // widest, widest - step, ..., narrowest; narrower letters do not lower a text that is
        // too high.
        const int step = keepSize ? 1 : 5;
        const int count = 1 + (widest - narrowest + step - 1) / step;
        const auto stretchAt = [&](int i) { return std::max(narrowest, widest - i * step); };
        const int guess = taken.height > 1 ? count - 1 : guessFor(widest, step, widest / taken.width);
        const int chosen = firstFitting(count, guess, [&](int i) {
            QFont candidate = font;
            candidate.setStretch(stretchAt(i));
            return fits(candidate);
        });
        font.setStretch(stretchAt(chosen));
    }
    if (!keepSize && font.pointSizeF() - 0.25 >= smallest - 1e-6 && !fits(font)) {
        // size, size - 0.25, ..., down to the smallest share
        const qreal largest = font.pointSizeF();
        const int count = 1 + int(std::floor((largest - smallest + 1e-6) / 0.25));
        const Taken sizeTaken = takenIn(font);
        const auto sizeAt = [&](int i) { return largest - 0.25 * i; };
        const qreal wanted = largest / std::max(sizeTaken.width, sizeTaken.height);
        const int chosen = firstFitting(count, guessFor(largest, 0.25, wanted), [&](int i) {
            QFont candidate = font;
            candidate.setPointSizeF(sizeAt(i));
            return fits(candidate);
        });
        font.setPointSizeF(sizeAt(chosen));
    }
    return font;
}

// The distance between the baselines of a two-line caption in `room`: as close as the room
// needs, but never so close that the capitals of the second line touch the first.
qreal twoLinePitch(const QFont &font, QSizeF room)
{
    const QFontMetricsF metrics(font);
    const qreal cap = capHeightOf(font);
    return std::clamp(room.height() - cap - metrics.descent() / 2, cap * 1.2, metrics.lineSpacing());
}

qreal twoLineHeight(const QFont &font, QSizeF room)
{
    return capHeightOf(font) + twoLinePitch(font, room) + QFontMetricsF(font).descent() / 2;
}

// Whether `lines` in `font` fit `room` at every screen scale: one line by its width, two by
// their height first (which needs only the hinted font), then their widths.
bool linesFit(const QFont &font, const QStringList &lines, QSizeF room)
{
    if (lines.size() == 1)
        return fitsWidth(font, lines.first(), room.width());
    if (twoLineHeight(font, room) > room.height())
        return false;
    return std::all_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return lineWidth(font, line) <= room.width(); });
}

struct Known {
    int stretch;
    double points;
    QStringList lines;
};

QHash<QString, Known> &knownFits()
{
    static QHash<QString, Known> fits;
    return fits;
}

FitObserver fitObserver = nullptr;

} // namespace

Caption searchCaption(const QFont &base, const QString &text, QSizeF room, bool keepSize)
{
    const int narrowest = keepSize ? int(kSmallestShare * 100) : kNarrowestStretch;
    // The guesses go by the hinted widths, which need no further font.
    const auto oneLine = [&](const QFont &f) { return fitsWidth(f, text, room.width()); };
    const auto oneLineTaken = [&](const QFont &f) {
        return Taken{QFontMetricsF(f).horizontalAdvance(text) / room.width(), 0};
    };
    Caption caption;
    caption.lines = QStringList{text};
    caption.font = shrinkUntil(base, oneLine, oneLineTaken, keepSize, narrowest);
    caption.pitch = QFontMetricsF(caption.font).lineSpacing();
    if (oneLine(caption.font) || !text.contains(u' '))
        return caption;

    // Two lines, each as wide as the room allows, closer set when the room is low.
    const auto fits = [&](const QFont &f) {
        // The height first: it needs only the hinted font.
        if (twoLineHeight(f, room) > room.height())
            return false;
        return linesFit(f, splitInTwo(f, text), room);
    };
    const auto twoLineTaken = [&](const QFont &f) {
        const QFontMetricsF hinted(f);
        const qreal widest = splitInTwo(text, [&hinted](const QString &line) { return hinted.horizontalAdvance(line); }).second;
        return Taken{widest / room.width(), twoLineHeight(f, room) / room.height()};
    };
    QFont font = base;
    font.setStretch(QFont::AnyStretch);
    font = shrinkUntil(font, fits, twoLineTaken, keepSize, narrowest);
    if (keepSize && !fits(font)) {
        // Two lines of this size are too high for the room: one line, narrower still.
        caption.font = shrinkUntil(base, oneLine, oneLineTaken, true, 50);
        return caption;
    }
    caption.font = font;
    caption.lines = splitInTwo(caption.font, text);
    caption.pitch = twoLinePitch(caption.font, room);
    return caption;
}


bool captionFits(const Caption &caption, QSizeF room)
{
    return linesFit(caption.font, caption.lines, room);
}

void addKnownFits(const KnownFit *fits, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        const KnownFit &fit = fits[i];
        knownFits().insert(QString::fromUtf8(fit.key),
                           {fit.stretch, fit.points, QString::fromUtf8(fit.lines).split(QLatin1Char('\n'))});
    }
}

QString fitKey(const QFont &base, const QString &text, QSizeF room, bool keepSize)
{
    return base.key() + QLatin1Char('|') + QString::number(std::lround(QFontMetricsF(base).fontDpi())) + QLatin1Char('|') + QString::number(room.width(), 'g', 17)
           + QLatin1Char('x') + QString::number(room.height(), 'g', 17) + QLatin1Char('|')
           + QLatin1String(keepSize ? "keep" : "shrink") + QLatin1Char('|') + text;
}

void setFitObserver(FitObserver observer)
{
    fitObserver = observer;
}

Caption fitCaption(const QFont &base, const QString &text, QSizeF room, bool keepSize)
{
    if (!knownFits().isEmpty()) {
        const auto known = knownFits().constFind(fitKey(base, text, room, keepSize));
        if (known != knownFits().constEnd()) {
            Caption caption;
            caption.font = base;
            if (known->stretch != base.stretch())
                caption.font.setStretch(known->stretch);
            if (known->points != base.pointSizeF())
                caption.font.setPointSizeF(known->points);
            caption.lines = known->lines;
            if (linesFit(caption.font, caption.lines, room)) {
                caption.pitch = caption.lines.size() > 1 ? twoLinePitch(caption.font, room)
                                                         : QFontMetricsF(caption.font).lineSpacing();
                if (fitObserver)
                    fitObserver({base, text, room, keepSize}, caption, true);
                return caption;
            }
        }
    }
    const Caption caption = searchCaption(base, text, room, keepSize);
    if (fitObserver)
        fitObserver({base, text, room, keepSize}, caption, false);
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
    qreal baseline = rect.top() + (rect.height() - block) / 2.0 + cap;
    for (const QString &line : caption.lines) {
        const qreal x = rect.left() + (rect.width() - metrics.horizontalAdvance(line)) / 2.0;
        painter.drawText(QPointF(x, baseline), line);
        baseline += caption.pitch;
    }
}

} // namespace textfit
