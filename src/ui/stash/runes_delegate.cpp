/*
 * Draws a cell of space-separated rune names token by token, so that those in square brackets can
 * lose the brackets and stand out in bold, underlined type. paint lets the style draw the cell
 * without its text and then lays the names over it, and sizeHint adds up the same widths. The two
 * must measure alike: a change to the font or the gap in one has to be made in the other, or
 * columns sized from the hint will cut names off.
 */
#include "ui/stash/runes_delegate.h"

#include <QApplication>
#include <QPainter>

void RunesDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The text was kept above; with it cleared the style draws the background and selection but no
    // plain, bracketed copy under the names.
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(2, 0, -2, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    // The colours of the group the style drew the cell in: a table without the focus has its
    // selection in the inactive colours (on Windows the window colour, with the plain text colour).
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active)  ? QPalette::Active
                                                                             : QPalette::Inactive;
    const QColor plain = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor missing = selected ? plain : QColor(170, 20, 20);
    // The view paints its other cells with the same painter, so the clip, font and pen set below
    // must not outlast this call.
    painter->save();
    painter->setClipRect(area);
    int x = area.left();
    const QFontMetrics plainMetrics(opt.font);
    QFont boldFont = opt.font;
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    for (const QString &token : text.split(u' ', Qt::SkipEmptyParts)) {
        const bool isMissing = token.startsWith(u'[');
        // "[Ber]" has 5 characters, so mid(1, 3) gives "Ber".
        const QString name = isMissing ? token.mid(1, token.size() - 2) : token;
        painter->setFont(isMissing ? boldFont : opt.font);
        painter->setPen(isMissing ? missing : plain);
        const QFontMetrics &m = isMissing ? boldMetrics : plainMetrics;
        painter->drawText(QRect(x, area.top(), area.right() - x + 1, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, name);
        if (isMissing) // underlined too, so that the mark does not rest on colour alone
            painter->drawLine(x, area.center().y() + m.ascent() / 2 + 1, x + m.horizontalAdvance(name),
                              area.center().y() + m.ascent() / 2 + 1);
        x += m.horizontalAdvance(name) + plainMetrics.horizontalAdvance(u' ');
    }
    painter->restore();
}

QSize RunesDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QFontMetrics plainMetrics(opt.font);
    QFont boldFont = opt.font;
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    int width = 0;
    for (const QString &token : opt.text.split(u' ', Qt::SkipEmptyParts)) {
        const bool isMissing = token.startsWith(u'[');
        width += (isMissing ? boldMetrics : plainMetrics).horizontalAdvance(isMissing ? token.mid(1, token.size() - 2) : token)
                 + plainMetrics.horizontalAdvance(u' ');
    }
    // Only the height is taken from here; its width is for the raw text, brackets and all, in the
    // plain font.
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return {width + 12, base.height()};
}
