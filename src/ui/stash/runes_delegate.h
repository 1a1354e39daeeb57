#pragma once

#include <QStyledItemDelegate>

// Paints the runes column: the runes not owned in the error colour, without their brackets.
class RunesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The width of the runes as painted (the brackets left out, the missing ones bold).
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
