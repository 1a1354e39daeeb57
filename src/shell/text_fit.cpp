#include "shell/text_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>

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

void fitLabel(QLabel *label, const QFont &base)
{
    QFont font = base;
    const qreal smallest = base.pointSizeF() * kSmallestShare;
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

} // namespace textfit
